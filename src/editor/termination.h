#pragma once
// Ends the program safely when the desktop session ends or the process is
// told to terminate (SIGTERM, SIGHUP, SIGINT): the main window shuts down
// exactly once, as when it is closed.
class frmMain;

void InstallTerminationHandler(frmMain &window);
