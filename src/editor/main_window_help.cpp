// The main window's Help menu.
#include "editor/main_window.h"

#include "internet/code_viewer.h"

#include <QMenu>
#include <QMenuBar>

// addMenu appends to the menu bar, so Help stands to the right of whatever menus were added before
// this call and left of later ones.
void frmMain::buildHelpMenu()
{
    mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuGS = addNamedAction(mnuHelp, QStringLiteral("mnuGS"), QStringLiteral("Google Sheet App Script"));
    connect(mnuGS, &QAction::triggered, this, &frmMain::mnuGS_Click);
}

void frmMain::mnuGS_Click()
{
    frmCodeViewer::showModal(this);
}
