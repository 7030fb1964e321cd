#pragma once
// The simulation scan: the main window's always-enabled 1 ms timer `Timer1`
// and its handler `Timer1_Timer`, which couples the open virtual-project
// panels to the virtual inputs and outputs. One tick, in this order:
//   1. returns at once while the program shuts down, or while a tick is
//      already running (`mScanBusy`: a panel step inside an animation wait
//      pumps events, so the timer fires inside it);
//   2. the panels' input steps, in their fixed order (switches -> levels);
//   3. inputs from levels: i0..i6 = 0 when the level is true (released),
//      1 when false or unset; i7 = 1 when its level is true, else 0;
//   4. while the board is connected: i0..i3 = 0 when the board's digital
//      input A..D reads 1, else 1;
//   5. the panels' output steps, in their fixed order (outputs -> lamps).
// A failure inside a tick ends that tick quietly; the next starts afresh.
//
// Panels add their steps with `addStep` at the place `ScanOrder` gives
// them; a step tests its own panel's open flag and never creates a window.
//
// The timer runs only while a tick can change what anyone sees: from the
// moment a panel opens (the chooser calls `wake`) until a whole tick has run
// with every panel closed (that tick still runs the closed-panel branches
// that clear the Steam Process and Rocket Launcher flags). With no panel
// open nothing writes the levels, so the inputs depend only on them and on
// the board: INP asks for them through `BoardState::refreshVirtualInputs`,
// which computes them at that moment, as a tick would have. An idle program
// therefore sleeps instead of waking a thousand times a second.
//
// Tests call `driveByHand()` and call `Timer1_Timer()` directly.
#include <QObject>
#include <QTimer>
#include <functional>
#include <vector>

class ProgramState;
struct BoardState;
struct SimulationState;

// The places of the panel steps within a tick.
namespace ScanOrder {
// Input phase.
constexpr int SevenSegmentInput = 10;
constexpr int TollPlazaInput = 20;
constexpr int SteamProcessInput = 30;
constexpr int RocketLauncherInput = 40;
// Output phase.
constexpr int SevenSegmentOutput = 110;
constexpr int TrafficLightOutput = 120;
constexpr int FlashingTreeOutput = 130;
constexpr int LightWheelOutput = 140;
constexpr int TollPlazaOutput = 150;
constexpr int SteamProcessOutput = 160;
constexpr int HomeAutomationOutput = 170;
constexpr int LedBoardOutput = 180;
// Steps below this place run before the inputs are computed.
constexpr int OutputPhase = 100;
} // namespace ScanOrder

class SimulationScan : public QObject {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 1;

    // Timer1 starts with the first panel (`wake`).
    SimulationScan(SimulationState &sim, BoardState &board, ProgramState &program, QObject *parent = nullptr);
    ~SimulationScan() override;

    QTimer Timer1;
    void Timer1_Timer();

    // Starts Timer1 unless it runs, the program shuts down or the ticks are
    // driven by hand. Called when a panel opens.
    void wake();
    // Whether a tick has work: a panel's open flag is set.
    bool needed() const;
    // From now on Timer1 never starts on its own (tests tick the scan).
    void driveByHand();

    // Adds a panel step at its place (ScanOrder); steps at one place run in
    // the order they were added.
    void addStep(int order, std::function<void()> step);

    // -1 while a tick runs, else 0.
    int mScanBusy = 0;
    // Ticks that ran to their end (for benchmarks and tests).
    unsigned long long completedTicks() const { return mCompleted; }

    SimulationState &sim() const { return mSim; }
    BoardState &board() const { return mBoard; }

private:
    struct Step {
        int order;
        std::function<void()> run;
    };
    void inputsFromLevels();
    void refreshInputs();

    SimulationState &mSim;
    BoardState &mBoard;
    ProgramState &mProgram;
    std::vector<Step> mSteps;
    unsigned long long mCompleted = 0;
    bool mDrivenByHand = false;
};
