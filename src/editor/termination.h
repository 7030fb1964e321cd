#pragma once
// Ends the program safely when the desktop session ends or the process is
// told to terminate (SIGTERM, SIGHUP, SIGINT): the main window shuts down
// exactly once, as when it is closed, and the event loop ends whatever other
// windows are open (the start page too). A second signal ends the process
// at once.
//
// The program's start catches the signals first thing
// (InstallTerminationSignals), so that none ends it by the default action
// while the splash, the loading or the start page is up; a signal caught
// before the main window takes them (InstallTerminationHandler) waits and
// is acted on as the window takes them, before the start opens a flowchart
// or shows the start page. After the start, the program does not enter its
// event loop when the window has already shut down.
class frmMain;

// Catches the three signals for the program; safe to call more than once.
void InstallTerminationSignals();
// Makes the main window act on caught signals and on the session's end.
void InstallTerminationHandler(frmMain &window);
