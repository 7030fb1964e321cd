// The main window's About box and USB driver installers.
#include "editor/main_window.h"

#include "editor/about_box.h"
#include "editor/driver_installers.h"
#include "model/file_commands.h"
#include "model/program_state.h"

void frmMain::mnuAbout_Click()
{
    frmAbout::showModal(this, mState.gVersion);
}

// The installers are looked for in the folder the window's own files come
// from (the program folder; tests use one of their own).
bool frmMain::RunDriverInstaller32()
{
    return RunDriverInstaller(files().programFolder(), QString::fromLatin1(kDriverInstallers[0].fileName));
}

bool frmMain::RunDriverInstaller64()
{
    return RunDriverInstaller(files().programFolder(), QString::fromLatin1(kDriverInstallers[1].fileName));
}

bool frmMain::RunDriverInstaller340()
{
    return RunDriverInstaller(files().programFolder(), QString::fromLatin1(kDriverInstallers[2].fileName));
}
