// The simulation scan's tick: inputs from levels, the board override, the
// guards, the order of the steps and failures inside a tick.
#include "simulation_fixture.h"

#include "platform/clock.h"

#include <QTimer>
#include <stdexcept>

TEST_F(SimulationTest, FreshStartInputsZeroToSixReadOneAndSevenReadsZero)
{
    tick();
    for (int k = 0; k <= 6; ++k)
        EXPECT_EQ(inp(k), "1") << "i" << k;
    EXPECT_EQ(inp(7), "0");
    // No panel was made for it.
    EXPECT_TRUE(owner.findChildren<SimulationPanel *>().isEmpty());
}

TEST_F(SimulationTest, InputsFollowTheLevels)
{
    struct Case {
        std::optional<bool> level;
        int low, seven;
    } cases[] = {{std::nullopt, 1, 0}, {false, 1, 0}, {true, 0, 1}};
    for (const Case &c : cases) {
        sim().mVirtualInputLevels.fill(c.level);
        tick();
        for (int k = 0; k <= 6; ++k)
            EXPECT_EQ(board.mVirtualInputs[k], c.low) << k;
        EXPECT_EQ(board.mVirtualInputs[7], c.seven);
    }
}

TEST_F(SimulationTest, ConnectedBoardOverridesInputsZeroToThreeOnly)
{
    // The seven-segment panel off-line with every button released: its
    // levels say 0 for inputs 0..4.
    choose("7-Segment");
    panel<Form5>("7-Segment")->Check1->setChecked(true);
    sim().mVirtualInputLevels.fill(true);
    board.mBoardConnected = true;
    board.mDigitalInputs = {1, 0, 1, 0};
    tick();
    EXPECT_EQ(board.mVirtualInputs[0], 0);
    EXPECT_EQ(board.mVirtualInputs[1], 1);
    EXPECT_EQ(board.mVirtualInputs[2], 0);
    EXPECT_EQ(board.mVirtualInputs[3], 1);
    EXPECT_EQ(board.mVirtualInputs[4], 0); // the panel's
    EXPECT_EQ(board.mVirtualInputs[7], 1); // its level

    // A pressed START changes nothing while the board holds input 0.
    panel<Form5>("7-Segment")->SEG1_Click(Form5::kFirstButton);
    tick();
    EXPECT_EQ(inp(0), "0");

    board.mBoardConnected = false;
    tick();
    EXPECT_EQ(inp(0), "1");
}

TEST_F(SimulationTest, ShuttingDownTicksDoNothing)
{
    tick();
    sim().mVirtualInputLevels.fill(true);
    program.mShuttingDown = true;
    tick();
    EXPECT_EQ(board.mVirtualInputs[0], 1);
    EXPECT_EQ(simulation->scan.completedTicks(), 1u);
}

TEST_F(SimulationTest, StepsRunInTheirOrderAroundTheInputs)
{
    QStringList order;
    SimulationScan &scan = simulation->scan;
    scan.addStep(ScanOrder::LedBoardOutput, [&] { order << "led"; });
    scan.addStep(ScanOrder::TollPlazaInput, [&] {
        order << "toll";
        sim().setLevel(5, true); // computed in the same tick
    });
    scan.addStep(ScanOrder::TrafficLightOutput, [&] { order << QStringLiteral("traffic i5=%1").arg(board.mVirtualInputs[5]); });
    scan.addStep(ScanOrder::SevenSegmentInput, [&] { order << "seven"; });
    tick();
    EXPECT_EQ(order, QStringList({"seven", "toll", "traffic i5=0", "led"}));
}

TEST_F(SimulationTest, TicksInsideAnInterruptedTickReturnAtOnce)
{
    int inner = 0;
    int stepRuns = 0;
    simulation->scan.addStep(ScanOrder::TollPlazaOutput, [&] {
        ++stepRuns;
        if (stepRuns > 1)
            return;
        // A panel animation: the timer keeps firing while events run.
        simulation->scan.Timer1.start();
        const auto start = platform::clock().tickCount();
        while (platform::ticksSince(start) < 30)
            platform::pumpEventsFor(5);
        simulation->scan.Timer1.stop();
        tick();
        ++inner;
    });
    tick();
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(stepRuns, 1);
    EXPECT_EQ(simulation->scan.mScanBusy, 0);
    tick();
    EXPECT_EQ(stepRuns, 2);
}

TEST_F(SimulationTest, AFailingStepEndsOnlyItsTick)
{
    bool fail = true;
    int later = 0;
    simulation->scan.addStep(ScanOrder::SevenSegmentOutput, [&] {
        if (fail)
            throw std::runtime_error("paint failed");
    });
    simulation->scan.addStep(ScanOrder::LedBoardOutput, [&] { ++later; });
    sim().mVirtualInputLevels.fill(true);
    tick();
    EXPECT_EQ(later, 0);
    EXPECT_EQ(simulation->scan.mScanBusy, 0);
    EXPECT_EQ(board.mVirtualInputs[0], 0); // changed before the failure
    fail = false;
    tick();
    EXPECT_EQ(later, 1);
}

TEST_F(SimulationTest, TheTimerScansEveryMillisecond)
{
    simulation->scan.Timer1.start();
    EXPECT_EQ(simulation->scan.Timer1.interval(), 1);
    sim().mVirtualInputLevels.fill(true);
    const auto start = platform::clock().tickCount();
    while (board.mVirtualInputs[0] != 0 && platform::ticksSince(start) < 2000)
        platform::pumpEventsFor(5);
    EXPECT_EQ(board.mVirtualInputs[0], 0);
}

// With no panel open the timer sleeps: INP computes the inputs when it reads
// them, from the levels the panels left and the board of that moment, as a
// tick would have.
TEST_F(SimulationTest, WithNoPanelOpenINPReadsTheInputsOfTheMoment)
{
    struct Case {
        std::optional<bool> level;
        bool connected;
        std::array<int, 4> digital;
        const char *expected; // i0..i7
    } cases[] = {
        {std::nullopt, false, {0, 0, 0, 0}, "11111110"},
        {true, false, {1, 1, 1, 1}, "00000001"},
        {false, true, {1, 0, 1, 0}, "01011110"},
        {true, true, {0, 1, 0, 0}, "10110001"},
    };
    for (const Case &c : cases) {
        sim().mVirtualInputLevels.fill(c.level);
        board.mBoardConnected = c.connected;
        board.mDigitalInputs = c.digital;
        QString read;
        for (int k = 0; k < 8; ++k)
            read += inp(k);
        EXPECT_EQ(read, c.expected);
    }
    EXPECT_EQ(simulation->scan.completedTicks(), 0u);
}

// While a panel is open the scan owns the inputs: INP reads what the last
// tick computed, and a board change shows from the next tick on.
TEST_F(SimulationTest, WithAPanelOpenINPReadsTheLastTick)
{
    choose("Traffic Light");
    board.mBoardConnected = true;
    board.mDigitalInputs = {0, 0, 0, 0};
    tick();
    board.mDigitalInputs = {1, 0, 0, 0};
    EXPECT_EQ(inp(0), "1");
    tick();
    EXPECT_EQ(inp(0), "0");
}
