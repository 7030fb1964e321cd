/*
 * Ties five simulated project windows to the board through scan steps. Registration gives each
 * project's caption, open flag and window factory to the project list, keeps the handle it gets
 * back, and adds steps that look the window up through that handle. The steps turn window or flag
 * state into input levels, and board outputs into pictures and animations; Home Automation and the
 * LED board do both in one output step. Flags in the shared simulation state carry edges from one
 * tick to the next. A window can vanish during an animation, so its result is checked before the
 * window is used again.
 */
#include "simulation/project_panels.h"

#include "board/board_state.h"
#include "simulation/home_panel.h"
#include "simulation/launcher_panel.h"
#include "simulation/led_board_panel.h"
#include "simulation/simulation_scan.h"
#include "simulation/simulation_state.h"
#include "simulation/steam_process_panel.h"
#include "simulation/toll_plaza_panel.h"
#include "simulation/virtual_projects.h"

namespace {

using Handle = QPointer<SimulationPanel>;

// The panel while its flag is set and its window is there and not closed.
template <class Panel>
Panel *openPanel(bool open, const Handle &handle)
{
    // A QPointer turns null when its window is destroyed, so it is tested before isClosed() is
    // called through it.
    if (!open || !handle || handle->isClosed())
        return nullptr;
    // The cast is unchecked: Panel has to be the class that this handle's factory makes, as paired
    // up in registerProjectPanels.
    return static_cast<Panel *>(handle.data());
}

void tollPlazaInput(SimulationState &sim, frmtoll *panel)
{
    if (panel)
        sim.setLevel(0, panel->SEG1_34() != frmtoll::Switch::Image3_1);
}

void tollPlazaOutput(BoardState &board, frmtoll *panel)
{
    if (!panel)
        return;
    if (board.boardOutput(6) || board.virtualOutputOn(0)) {
        panel->rg();
        board.setVirtualOutput(0, false);
    }
    if (board.boardOutput(7) || board.virtualOutputOn(1)) {
        panel->cg();
        board.setVirtualOutput(1, false);
    }
    if (board.boardOutput(8) || board.virtualOutputOn(2)) {
        // The request is cleared before the result is acted on, so a panel closed during the
        // movement leaves no request behind to raise the barrier again. Output 3 then keeps its
        // request for a later tick.
        const bool open = panel->Barup();
        board.setVirtualOutput(2, false);
        if (!open)
            return;
    }
    if (board.boardOutput(9) || board.virtualOutputOn(3)) {
        panel->bardn();
        board.setVirtualOutput(3, false);
    }
}

void steamProcessInput(SimulationState &sim)
{
    if (sim.gWaterFlowOpen) {
        // Levels are the inverse of the flags: gWaterStart true gives level 5 false, and with no
        // flag set all four levels are true.
        sim.setLevel(5, !sim.gWaterStart);
        sim.setLevel(4, !sim.gWaterStop);
        sim.setLevel(0, !sim.gLevelHigh);
        sim.setLevel(1, !sim.gLevelLow);
    } else {
        // With the heater and valve flags cleared, an output that is still on counts as a new
        // rising edge once the window is open again.
        sim.gWaterStart = false;
        sim.gWaterStop = false;
        sim.gLevelHigh = false;
        sim.gLevelLow = false;
        sim.gHeaterOn = false;
        sim.gValveOpen = false;
    }
}

void steamProcessOutput(SimulationState &sim, const BoardState &board, WaterFlow *panel)
{
    if (!panel)
        return;
    using Valve = WaterFlow::ValvePicture;
    using Heater = WaterFlow::HeaterPicture;
    // gValveOpen remembers what the panel shows, so an output that stays on starts one fill only.
    // It is set even when the panel closed meanwhile; steamProcessInput clears it while the
    // window's flag is off.
    if (board.virtualOutputOn(3) && !sim.gValveOpen) {
        panel->setValve(Valve::vopen);
        const bool open = panel->waterUP();
        sim.gWaterStart = false;
        sim.gValveOpen = true;
        if (!open)
            return;
    }
    // The output is read again here, so one that went off during the fill shuts the valve in the
    // same pass.
    if (sim.gValveOpen && !board.virtualOutputOn(3)) {
        panel->setValve(Valve::Vclosed);
        sim.gValveOpen = false;
    }
    if (board.virtualOutputOn(1) && !sim.gHeaterOn) {
        panel->setHeater(Heater::HEATER_ON);
        const bool open = panel->waterDN();
        sim.gWaterStop = false;
        sim.gHeaterOn = true;
        if (!open)
            return;
    }
    if (sim.gHeaterOn && !board.virtualOutputOn(1)) {
        panel->setHeater(Heater::HEATER_OFF);
        sim.gHeaterOn = false;
    }
}

void rocketLauncherInput(SimulationState &sim, const BoardState &board, const Handle &handle)
{
    if (!sim.gLauncherOpen) {
        sim.gLaunchPressed = false;
        return;
    }
    sim.setLevel(0, !sim.gLaunchPressed);
    Form10 *panel = openPanel<Form10>(sim.gLauncherOpen, handle);
    if (!panel)
        return;
    if (board.virtualOutputOn(0))
        panel->hideImage4();
    // Output 1 stays on: the next tick launches again (a rocket at the end
    // of its flight only shows the message again).
    if (board.virtualOutputOn(1))
        panel->Launch();
}

void homeAutomationOutput(SimulationState &sim, BoardState &board, const Handle &handle,
                          const std::function<void()> &playAlarm)
{
    auto *panel = openPanel<HomeAutomation>(sim.gHomeAutomationOpen, handle);
    if (!panel)
        return;
    using House = HomeAutomation::HousePicture;
    panel->setImage1(board.virtualOutputOn(0) ? House::Home_LightON : House::Home_lightOFF);
    if (board.virtualOutputOn(1)) {
        // Off first: the alarm plays once per setting, also when it fails.
        board.setVirtualOutput(1, false);
        if (playAlarm)
            playAlarm();
        // Loading the sound runs events: the panel may have gone meanwhile.
        panel = openPanel<HomeAutomation>(sim.gHomeAutomationOpen, handle);
        if (!panel)
            return;
    }
    sim.setLevel(0, panel->MD() != HomeAutomation::DetectorPicture::LED_ON);
}

void ledBoardOutput(SimulationState &sim, const BoardState &board, LEDCIRCUIT *panel)
{
    if (!panel)
        return;
    // Index k joins switch, level, output and LED. A switch at TLoff gives a true level, any other
    // picture a false one.
    for (int k = 0; k < LEDCIRCUIT::kLeds; ++k)
        sim.setLevel(k, panel->TS(k) == LEDCIRCUIT::SwitchPicture::TLoff);
    const auto lit = panel->Lon();
    for (int k = 0; k < LEDCIRCUIT::kLeds; ++k)
        panel->setImage3(k, board.virtualOutputOn(k) ? lit : LEDCIRCUIT::LedPicture::loff);
}

} // namespace

void registerProjectPanels(VirtualProjects &projects, SimulationScan &scan, std::function<void()> playAlarm)
{
    SimulationState &sim = projects.sim();
    BoardState &board = projects.board();

    // The steps below capture these handles by reference, so they must stay valid while later
    // projects are added and for as long as scan can run a step. The same holds for sim and board.
    const Handle &toll = projects.addProject(
        {QStringLiteral("Toll Plaza"), &sim.gTollPlazaOpen,
         [&sim](QWidget *owner) { return new frmtoll(owner, &sim.gTollPlazaOpen); }});
    const Handle &home = projects.addProject(
        {QStringLiteral("Home Automation"), &sim.gHomeAutomationOpen,
         [&sim](QWidget *owner) { return new HomeAutomation(owner, &sim.gHomeAutomationOpen); }});
    const Handle &led = projects.addProject(
        {QStringLiteral("Led Board"), &sim.gLedBoardOpen,
         [&sim](QWidget *owner) { return new LEDCIRCUIT(owner, &sim.gLedBoardOpen); }});
    const Handle &steam = projects.addProject({QStringLiteral("Water Flow"), &sim.gWaterFlowOpen,
                                               [&sim](QWidget *owner) { return new WaterFlow(owner, sim); }});
    const Handle &launcher = projects.addProject({QStringLiteral("Rocket Launcher"), &sim.gLauncherOpen,
                                                  [&sim](QWidget *owner) { return new Form10(owner, sim); }});

    scan.addStep(ScanOrder::TollPlazaInput,
                 [&sim, &toll] { tollPlazaInput(sim, openPanel<frmtoll>(sim.gTollPlazaOpen, toll)); });
    scan.addStep(ScanOrder::SteamProcessInput, [&sim] { steamProcessInput(sim); });
    scan.addStep(ScanOrder::RocketLauncherInput,
                 [&sim, &board, &launcher] { rocketLauncherInput(sim, board, launcher); });

    scan.addStep(ScanOrder::TollPlazaOutput,
                 [&sim, &board, &toll] { tollPlazaOutput(board, openPanel<frmtoll>(sim.gTollPlazaOpen, toll)); });
    scan.addStep(ScanOrder::SteamProcessOutput, [&sim, &board, &steam] {
        steamProcessOutput(sim, board, openPanel<WaterFlow>(sim.gWaterFlowOpen, steam));
    });
    scan.addStep(ScanOrder::HomeAutomationOutput, [&sim, &board, &home, alarm = std::move(playAlarm)] {
        homeAutomationOutput(sim, board, home, alarm);
    });
    scan.addStep(ScanOrder::LedBoardOutput,
                 [&sim, &board, &led] { ledBoardOutput(sim, board, openPanel<LEDCIRCUIT>(sim.gLedBoardOpen, led)); });
}
