#pragma once
// The program's start: the splash for 2 seconds, then the main window is
// loaded, shown and activated, its caption set, and the start page shown.
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class ProgramState;
class frmMain;

struct StartupHooks {
    // Run on the new main window before it loads: other subsystems connect
    // their windows, timers and handlers here.
    std::vector<std::function<void(frmMain &)>> windowCreated;
    // Run once the main window is shown and activated, before the start
    // page or the file to open (the program's end takes over here).
    std::vector<std::function<void(frmMain &)>> windowStarted;
    // The start page, shown modally at the end of the start; none yet.
    std::function<void(frmMain &)> showStartPage;
};

StartupHooks &startupHooks();

struct StartOptions {
    int splashMs = 2000;
    // A flowchart to open in place of the start page ("" for none).
    QString fileToOpen;
    bool maximized = true;
};

// Runs the start and returns the main window, shown. When the window shut
// down meanwhile (closed while the first activation still ran: the board
// detection and the template load let events in), neither the start page
// nor the file comes up, and the program is to end
// (ProgramState::mShuttingDown).
std::unique_ptr<frmMain> Main(ProgramState &state, const StartOptions &options = {});
