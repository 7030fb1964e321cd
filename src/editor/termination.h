#pragma once
// Ends the program safely when the desktop session ends or the process is
// told to terminate (SIGTERM, SIGHUP, SIGINT): the main window shuts down
// exactly once, as when it is closed, and the event loop ends whatever other
// windows are open. A second signal ends the process at once.
class frmMain;

void InstallTerminationHandler(frmMain &window);
