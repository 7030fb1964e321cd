#pragma once
// The state of the simulated inputs and panels that the main window keeps
// beside the board state (board/board_state.h, which holds the virtual
// outputs O0..O7, the virtual inputs i0..i7 and the board's output pins):
// the switch levels the panels write, the open flag of every virtual
// project panel and the flags the animated panels share with their scan
// steps. Headless; everything starts false or unset and lives as long as
// the program. Everything runs on the user-interface thread.
#include <array>
#include <optional>

struct SimulationState {
    // One level per virtual input 0..7: true while the panel switch is
    // released (off), false while it is pressed (on), unset until a panel
    // writes it (counts as false). Written by the panels' scan steps only.
    std::array<std::optional<bool>, 8> mVirtualInputLevels;

    bool levelTrue(int k) const
    {
        return k >= 0 && k < 8 && mVirtualInputLevels[static_cast<size_t>(k)].value_or(false);
    }
    void setLevel(int k, bool released)
    {
        if (k >= 0 && k < 8)
            mVirtualInputLevels[static_cast<size_t>(k)] = released;
    }

    // Panel open flags: set by the "Virtual Projects" chooser before it
    // shows the panel, cleared by the panel when it is closed. The scan
    // runs a panel's steps only while its flag is set.
    bool gSevenSegmentOpen = false;
    bool gTrafficLightOpen = false;
    bool gFlashingTreeOpen = false;
    bool gLightWheelOpen = false;
    bool gTollPlazaOpen = false;
    bool gWaterFlowOpen = false;
    bool gHomeAutomationOpen = false;
    bool gLedBoardOpen = false;
    bool gLauncherOpen = false;

    // Any panel's flag is set: the scan has work.
    bool anyPanelOpen() const
    {
        return gSevenSegmentOpen || gTrafficLightOpen || gFlashingTreeOpen || gLightWheelOpen || gTollPlazaOpen
            || gWaterFlowOpen || gHomeAutomationOpen || gLedBoardOpen || gLauncherOpen;
    }

    // Shared by the Steam Process panel and its scan steps.
    bool gWaterStart = false; // START latched
    bool gWaterStop = false;  // STOP latched
    bool gLevelHigh = false;  // high-level sensor active
    bool gLevelLow = false;   // low-level sensor active
    bool gHeaterOn = false;   // the scan has switched the heater on
    bool gValveOpen = false;  // the scan has opened the valve

    // The Rocket Launcher's launch button ("Launch - 0"), cleared by its Reset.
    bool gLaunchPressed = false;
};
