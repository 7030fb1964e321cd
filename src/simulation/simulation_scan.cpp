#include "simulation/simulation_scan.h"

#include "board/board_state.h"
#include "model/program_state.h"
#include "simulation/simulation_state.h"

#include <algorithm>

SimulationScan::SimulationScan(SimulationState &sim, BoardState &board, ProgramState &program, QObject *parent)
    : QObject(parent), mSim(sim), mBoard(board), mProgram(program)
{
    Timer1.setParent(this);
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setInterval(kIntervalMs);
    connect(&Timer1, &QTimer::timeout, this, &SimulationScan::Timer1_Timer);
    mBoard.refreshVirtualInputs = [this] { refreshInputs(); };
}

SimulationScan::~SimulationScan()
{
    Timer1.stop();
    mBoard.refreshVirtualInputs = nullptr;
}

void SimulationScan::wake()
{
    if (!mDrivenByHand && !mProgram.mShuttingDown && !Timer1.isActive())
        Timer1.start();
}

bool SimulationScan::needed() const
{
    return mSim.anyPanelOpen();
}

void SimulationScan::driveByHand()
{
    mDrivenByHand = true;
    Timer1.stop();
}

// While the timer runs (or the ticks are driven by hand with a panel open),
// the inputs are the last tick's, exactly as before; so are they inside a
// tick and during the shutdown. Otherwise no panel writes the levels and a
// tick would compute just this.
void SimulationScan::refreshInputs()
{
    if (Timer1.isActive() || mScanBusy != 0 || mProgram.mShuttingDown || needed())
        return;
    inputsFromLevels();
}

void SimulationScan::addStep(int order, std::function<void()> step)
{
    const auto at = std::upper_bound(mSteps.begin(), mSteps.end(), order,
                                     [](int o, const Step &s) { return o < s.order; });
    mSteps.insert(at, Step{order, std::move(step)});
}

void SimulationScan::inputsFromLevels()
{
    for (int k = 0; k < 7; ++k)
        mBoard.mVirtualInputs[static_cast<size_t>(k)] = mSim.levelTrue(k) ? 0 : 1;
    mBoard.mVirtualInputs[7] = mSim.levelTrue(7) ? 1 : 0;
    if (mBoard.mBoardConnected) {
        for (int k = 0; k < 4; ++k)
            mBoard.mVirtualInputs[static_cast<size_t>(k)] = mBoard.mDigitalInputs[static_cast<size_t>(k)] == 1 ? 0 : 1;
    }
}

void SimulationScan::Timer1_Timer()
{
    if (mProgram.mShuttingDown || mScanBusy != 0)
        return;
    mScanBusy = -1;
    const bool panelsAtStart = needed();
    try {
        // A step may add or remove nothing while the tick runs, but it may
        // pump events; walk by index so the list stays valid either way.
        size_t i = 0;
        for (; i < mSteps.size() && mSteps[i].order < ScanOrder::OutputPhase; ++i)
            mSteps[i].run();
        inputsFromLevels();
        for (; i < mSteps.size(); ++i)
            mSteps[i].run();
        ++mCompleted;
    } catch (...) {
        // The tick ends here; flags and outputs already changed stay so.
    }
    mScanBusy = 0;
    // A whole tick ran with every panel closed, so the closed-panel branches
    // have cleared what the panels leave behind (also what an animation
    // that outlived its panel set at the end of the tick before): nothing
    // changes any more until a panel opens again.
    if (!panelsAtStart && !needed())
        Timer1.stop();
}
