// The block context menu, built afresh at each right click on a block and
// shown at the pointer through the window's pop-up seam (showPopupMenu).
// The chosen command runs after the menu has closed; Escape or a click
// outside runs nothing. Items are named after the handlers they call.
//
//   id  text                                      handler
//    1  "Connect Line", tab, "Ctrl+C"             mnucline_Click      (Connect_Line)
//       ---
//    2  "Delete Line", tab, "Ctrl+D"              mnuDelLine_Click    (delete_line)
//    3  "Delete Block", tab, "Ctrl+X"             mnuDelBlock_Click   (DeleteSelectedBlock)
//       ---
//    4  "Duplicate Block - Copy Block", tab, "Ctrl+V"   mnukil_Click
//       ---
//       "Change Color" >
//    5      "Change Back Color"                   mnuChangeBackColor_Click
//    6      "Change Text Color"                   mnuChangeTextColor_Click
//    7      "Change Border Color"                 mnuChangeBorderColor_Click
//    8  "Change Block Size"                       mnuChangeSize_Click
//    9  "Add Caption to Line"                     mnuCaptionline_Click (AddCaptionToSelectedLine)
//       ---
//   10  "Edit Block", tab, "Ctrl+E"               mnuedit_Click
#include "editor/main_window.h"

#include <QAction>
#include <QMenu>

namespace {

enum class Place { Menu, ColourSubmenu };

struct ContextItem {
    int id;
    const char *name;
    const char *text;
    Place place;
    bool separatorAfter;
    void (frmMain::*handler)();
};

const ContextItem kContextItems[] = {
    {1, "mnucline", "Connect Line\tCtrl+C", Place::Menu, true, &frmMain::Connect_Line},
    {2, "mnuDelLine", "Delete Line\tCtrl+D", Place::Menu, false, &frmMain::delete_line},
    {3, "mnuDelBlock", "Delete Block\tCtrl+X", Place::Menu, true, &frmMain::DeleteSelectedBlock},
    {4, "mnukil", "Duplicate Block - Copy Block\tCtrl+V", Place::Menu, true, &frmMain::mnukil_Click},
    {5, "mnuChangeBackColor", "Change Back Color", Place::ColourSubmenu, false, &frmMain::mnuChangeBackColor_Click},
    {6, "mnuChangeTextColor", "Change Text Color", Place::ColourSubmenu, false, &frmMain::mnuChangeTextColor_Click},
    {7, "mnuChangeBorderColor", "Change Border Color", Place::ColourSubmenu, false,
     &frmMain::mnuChangeBorderColor_Click},
    {8, "mnuChangeSize", "Change Block Size", Place::Menu, false, &frmMain::mnuChangeSize_Click},
    {9, "mnuCaptionline", "Add Caption to Line", Place::Menu, true, &frmMain::AddCaptionToSelectedLine},
    {10, "mnuedit", "Edit Block\tCtrl+E", Place::Menu, false, &frmMain::mnuedit_Click},
};

} // namespace

void frmMain::ShowBlockContextMenu(QWidget *owner)
{
    int chosen = 0;
    {
        QMenu menu(owner ? owner : this);
        menu.setObjectName(QStringLiteral("blockContextMenu"));
        QMenu *colours = nullptr;
        for (const ContextItem &item : kContextItems) {
            QMenu *target = &menu;
            if (item.place == Place::ColourSubmenu) {
                if (!colours) {
                    colours = menu.addMenu(QStringLiteral("Change Color"));
                    colours->setObjectName(QStringLiteral("mnuChangeColor"));
                }
                target = colours;
            }
            QAction *a = target->addAction(QString::fromLatin1(item.text));
            a->setObjectName(QString::fromLatin1(item.name));
            connect(a, &QAction::triggered, &menu, [&chosen, id = item.id] { chosen = id; });
            if (item.separatorAfter)
                menu.addSeparator();
        }
        showPopupMenu(menu);
    } // the menu goes before its command runs
    for (const ContextItem &item : kContextItems) {
        if (item.id == chosen)
            (this->*item.handler)();
    }
}
