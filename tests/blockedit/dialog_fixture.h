#pragma once
// The editor's window with the real property dialogs installed. A dialog
// shown modally is shown and made active as the user meets it, then runs
// the next queued script (which works its controls and clicks OK or Exit
// with the mouse) in place of waiting for the user. A click moves the focus
// as it does for the user, so the focus-out code of the box left runs.
#include "blockedit/block_dialogs.h"
#include "blockedit/property_dialog.h"
#include "controls/xp_button.h"
#include "editor/editor_fixture.h"
#include "model/block.h"

#include <QTest>
#include <functional>

// Shows the dialog as its modal showing does and waits until it is active.
inline void showActive(QWidget &dialog)
{
    dialog.show();
    dialog.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog)) << dialog.objectName().toStdString();
}

// A left click in the middle of the widget, as the user clicks.
inline void clickWidget(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(w->width() / 2, w->height() / 2));
}

struct DialogTest : EditorTest {
    BlockDialogs *host = nullptr;
    std::deque<std::function<void(PropertyDialog &)>> scripts;
    QStringList shownForms; // dialogs shown, in order

    // Installs the dialogs under test; the device dialogs' tests add theirs.
    virtual BlockDialogs &install(frmMain &window) { return installBlockDialogs(window); }

    void SetUp() override
    {
        EditorTest::SetUp();
        host = &install(w());
        host->runModal = [this](PropertyDialog &d) {
            shownForms << d.formName();
            if (scripts.empty()) {
                ADD_FAILURE() << "no script for " << d.formName().toStdString();
                d.Command1_click();
                return;
            }
            auto script = std::move(scripts.front());
            scripts.pop_front();
            showActive(d);
            script(d);
        };
    }

    // Queues a script for the next dialog shown, which must be a T.
    template <class T>
    void onShow(std::function<void(T &)> script)
    {
        scripts.push_back([script](PropertyDialog &d) {
            auto *t = dynamic_cast<T *>(&d);
            if (!t) {
                ADD_FAILURE() << "unexpected dialog " << d.formName().toStdString();
                d.Command1_click();
                return;
            }
            script(*t);
        });
    }
    static void ok(PropertyDialog &d) { clickWidget(d.cmdOK); }
    static void exit(PropertyDialog &d) { clickWidget(d.Command1); }

    // Selects a block by clicking it.
    void select(const BlockPtr &b) { click(middle(b)); }
    void edit(const BlockPtr &b)
    {
        select(b);
        w().propertyDialogs().EditSelectedBlock(w());
    }
    void duplicate(const BlockPtr &b)
    {
        select(b);
        w().propertyDialogs().mnukil_Click(w());
    }
};

// Everything a dialog may change in a block, for byte-for-byte comparisons.
inline QStringList blockContents(const cBlock &b)
{
    QStringList all{b.zAction, b.sCaptionUp, b.sCaption, QString::number(b.shapeWidth())};
    for (int i = 1; i <= 15; ++i)
        all << b.zParam[i];
    return all;
}
