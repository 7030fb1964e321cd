// Run, Stop, Pause, Continue, the step delay and the waits.
#include "run_fixture.h"

#include "model/selection_frame.h"

#include <QTimer>

class RunControlTest : public RunFixture {};

TEST_F(RunControlTest, RunClearsAndPushesTheBottomFrame)
{
    run.setVar("old", "1");
    flow.chain({flow.block("START"), flow.block("STOP")});
    run.Run();
    // Before the first step (delay 1: the timer has not ticked yet).
    EXPECT_TRUE(run.timerRunnerEnabled());
    EXPECT_EQ(stackTop(5), (QStringList{"IP-OS", "CS-OS", "RET-OS", "PAR-OS", "PARAM"}));
    EXPECT_EQ(run.vars.columnCount(), 2);
    EXPECT_EQ(run.gCurrentBlock->zAction, "START");
    // The host records each change of the menus: false when the run starts, and a true added when
    // it ends.
    EXPECT_EQ(host.menus, QList<bool>{false});
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(host.menus, (QList<bool>{false, true}));
}

TEST_F(RunControlTest, CancellingTheSaveQuestionLeavesEverything)
{
    flow.chain({flow.block("START"), flow.block("STOP")});
    run.setVar("kept", "1");
    // Stands for the user cancelling. Run has to ask before it clears anything, or kept would be
    // gone and the stack filled.
    host.confirmSave = false;
    run.Run();
    EXPECT_EQ(host.saveQuestions, 1);
    EXPECT_FALSE(run.timerRunnerEnabled());
    EXPECT_EQ(run.getVar("kept"), "1");
    EXPECT_TRUE(run.stack.isEmpty());
}

TEST_F(RunControlTest, PopupRunWithoutStartShowsABoxAndStartsNothing)
{
    flow.block("STOP");
    run.RunFromPopup();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "No START block found. Please add a START block to your program.");
    EXPECT_EQ(ui.boxes[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_FALSE(run.timerRunnerEnabled());
    EXPECT_TRUE(host.menus.isEmpty()); // the menus stay enabled
}

TEST_F(RunControlTest, BoardBlocksWithoutAPortAskFirst)
{
    const struct {
        const char *type;
        bool portOpen;
        bool asked;
    } cases[] = {
        {"SERVO", false, true},
        {"LCDPANEL", false, true},
        {"SERVO", true, false},
        {"DIO-ON", false, false}, // a virtual output needs no board
    };
    for (const auto &c : cases) {
        // A program, interpreter and port of its own for each row; the recorded boxes are shared,
        // so they're emptied below.
        ProgramState s;
        Interpreter r(s);
        RecordingPort p;
        p.open = c.portOpen;
        r.setBoardPort(&p);
        FlowBuilder f(s);
        const QString start = f.block("START");
        f.chain({start, f.block(c.type), f.block("STOP")});
        ui.boxes.clear();
        ui.boxAnswers = {platform::MsgResult::No};
        r.Run();
        EXPECT_EQ(ui.boxes.size(), c.asked ? 1u : 0u) << c.type;
        if (c.asked) {
            EXPECT_EQ(ui.boxes[0].title, "No COM Port Open");
            EXPECT_EQ(ui.boxes[0].buttons, platform::MsgButtons::YesNo);
            EXPECT_TRUE(ui.boxes[0].text.startsWith("This program uses one or more Arduino blocks"));
            // No: START stays framed, the timer stays off.
            EXPECT_FALSE(r.timerRunnerEnabled());
            EXPECT_EQ(r.gCurrentBlock->TagID(), start);
            EXPECT_TRUE(r.delaySlider().enabled);
        } else {
            EXPECT_TRUE(r.timerRunnerEnabled());
        }
        // Ends the run that some rows started while p still exists, since p is destroyed before r.
        r.Stop();
    }
}

TEST_F(RunControlTest, StopEndsTheRunAndResetsTheBotAndPortStatus)
{
    state.gLoadGui = true;
    const QString start = flow.block("START");
    flow.chain({start, flow.block("STOP")});
    run.Run();
    // Stopped before the first tick, so START is still the block that would run next.
    run.Stop();
    EXPECT_FALSE(run.isRunActive());
    EXPECT_FALSE(run.timerRunnerEnabled());
    EXPECT_EQ(host.calls, (QStringList{"option on", "bot timers off", "telegram 0"}));
    EXPECT_EQ(host.log, QStringList{"=== Bot STOPPED ==="});
    EXPECT_EQ(host.statusText, "NOT Connected");
    EXPECT_EQ(host.statusColour, 0x0000FFu);
    EXPECT_EQ(state.canvas.shp_Selector().borderColor, kSelectorStopped);
    // The block that would have run next becomes the selected block.
    EXPECT_EQ(state.gSelectedShape, flow.item(start)->theObjectShape);
    // Stop doesn't unwind the stack, which grows downwards: the five entries that Run pushed are
    // still there.
    EXPECT_EQ(run.Sp(), CallStack::kEmpty - 5);

    // Stop with no run still resets the bot and the label.
    port.connected = true;
    run.Stop();
    EXPECT_EQ(host.statusText, "Connected");
    EXPECT_EQ(host.statusColour, 0u);
    EXPECT_EQ(host.log.size(), 2);
}

TEST_F(RunControlTest, TheDelaySliderDuringARun)
{
    flow.chain({flow.block("START"), flow.block("STOP")});
    run.scroll_ExecutionDelay_Change(5);
    run.Run();
    EXPECT_EQ(run.delaySlider().minimum, 1);
    EXPECT_TRUE(run.delaySlider().enabled);
    // Raised to the minimum of 1 and not ignored, or the delay would still be 5.
    run.scroll_ExecutionDelay_Change(0); // refused during a run
    EXPECT_EQ(run.executionDelay(), 1);
    run.scroll_ExecutionDelay_Change(1000);
    EXPECT_EQ(run.executionDelay(), 1000);
    run.scroll_ExecutionDelay_Change(5000);
    EXPECT_EQ(run.executionDelay(), 1000);
    run.Stop();
    EXPECT_EQ(run.delaySlider().minimum, 0);

    // At delay 0 the slider is off until the run ends.
    bool enabledDuringRun = true;
    // The slider has to be read from inside a step, because Run at delay 0 returns only when the
    // run is over and the slider is on again.
    run.blocks().replaceBlock("TEST_LOOK", [&](Interpreter &r, cBlock &) {
        enabledDuringRun = r.delaySlider().enabled;
        r.leaveBy();
    });
    state.theBlockCollection.clear();
    state.theLineCollection.clear();
    flow.chain({flow.block("START"), flow.block("TEST_LOOK"), flow.block("STOP")});
    run.scroll_ExecutionDelay_Change(0);
    run.Run();
    EXPECT_FALSE(enabledDuringRun);
    EXPECT_TRUE(run.delaySlider().enabled);
}

TEST_F(RunControlTest, DelayZeroRunsToTheEndWhileEventsKeepRunning)
{
    // Halfway, a block posts an event; it must run before the run is over.
    QString seenByEvent = "never";
    run.blocks().replaceBlock("TEST_POST", [&](Interpreter &r, cBlock &) {
        // The event reads n when it runs, not when it's posted, so its text tells how far the run
        // had got by then.
        QTimer::singleShot(0, [&] { seenByEvent = run.ifVarGetValue("n"); });
        r.leaveBy();
    });
    QStringList keys{flow.block("START")};
    // Index 1000 is the posting block, so 1999 blocks count. Indexes 0 to 999 have counted to 1000
    // when the event is posted, and it must see that 1000: events get their turn before the next
    // block counts.
    for (int i = 0; i < 2000; ++i)
        keys << flow.block(i == 1000 ? "TEST_POST" : "TEST_INC", {"n"});
    keys << flow.block("STOP");
    QString previous;
    for (const QString &k : keys) {
        if (!previous.isEmpty())
            flow.line(previous, k);
        previous = k;
    }
    run.scroll_ExecutionDelay_Change(0);
    run.Run(); // returns when the run is over
    EXPECT_FALSE(run.isRunActive());
    EXPECT_EQ(run.getVar("n"), "1999");
    EXPECT_EQ(seenByEvent, "1000");
}

TEST_F(RunControlTest, PauseAndContinueResumeAtTheSameBlock)
{
    // An endless loop at delay 0; the user's Pause, Continue and Stop
    // arrive as events between steps.
    const QString start = flow.block("START");
    const QString inc = flow.block("TEST_INC", {"n"});
    const QString other = flow.block("TEST_INC", {"m"});
    // Two blocks take turns, so the pause may fall on either, and pausedAt is compared with what
    // really runs next.
    flow.line(start, inc).line(inc, other).line(other, inc);
    QString pausedAt;
    double nAtPause = -1, nAfterWait = -1;
    // Run doesn't return by itself in an endless loop; the pause has to come from an event it lets
    // in.
    QTimer::singleShot(20, [&] {
        run.PauseRun();
        pausedAt = run.gCurrentBlock->TagID();
        nAtPause = ReadNumber(run.getVar("n"));
    });
    run.scroll_ExecutionDelay_Change(0);
    run.Run(); // returns at the pause
    EXPECT_TRUE(run.isRunActive());
    EXPECT_FALSE(run.timerRunnerEnabled());
    EXPECT_EQ(run.gCurrentBlock->TagID(), pausedAt);
    // Gives a timer that was left on the time to tick; n must not move.
    platform::pumpEventsFor(20);
    nAfterWait = ReadNumber(run.getVar("n"));
    EXPECT_EQ(nAfterWait, nAtPause);

    executed.clear();
    // Queued before ContinueRun, which at delay 0 returns only once the run stops.
    QTimer::singleShot(20, [&] { run.Stop(); });
    run.ContinueRun();
    ASSERT_FALSE(executed.isEmpty());
    EXPECT_EQ(executed.front(), pausedAt);
    EXPECT_GT(ReadNumber(run.getVar("n")), nAtPause);
    EXPECT_FALSE(run.isRunActive());
}

TEST_F(RunControlTest, PauseAndContinueWithTheTimer)
{
    const QString start = flow.block("START");
    const QString inc = flow.block("TEST_INC", {"n"});
    flow.line(start, inc).line(inc, inc);
    run.Run();
    QElapsedTimer t;
    t.start();
    // The bound of 5 seconds turns a run that never advances into a failed check instead of a
    // hang.
    while (ReadNumber(run.getVar("n")) < 3 && t.elapsed() < 5000)
        platform::pumpEventsFor(2);
    run.PauseRun();
    const QString n = run.getVar("n");
    platform::pumpEventsFor(30);
    EXPECT_EQ(run.getVar("n"), n);
    EXPECT_EQ(run.gCurrentBlock->TagID(), inc);
    run.ContinueRun();
    t.restart();
    while (run.getVar("n") == n && t.elapsed() < 5000)
        platform::pumpEventsFor(2);
    EXPECT_GT(ReadNumber(run.getVar("n")), ReadNumber(n));
    run.Stop();
}

TEST_F(RunControlTest, TicksDuringAWaitInsideAStepDoNotNest)
{
    int depth = 0, deepest = 0, entered = 0;
    run.blocks().replaceBlock("TEST_WAIT", [&](Interpreter &r, cBlock &) {
        ++entered;
        // A tick that started a step inside the waiting one would raise depth to 2 before it falls
        // again, and deepest would keep that.
        deepest = std::max(deepest, ++depth);
        r.Pause(0.05); // ticks of the 1 ms timer arrive meanwhile
        --depth;
        r.leaveBy();
    });
    const QString w1 = flow.block("TEST_WAIT");
    const QString w2 = flow.block("TEST_WAIT");
    flow.chain({flow.block("START"), w1, w2, flow.block("STOP")});
    runToEnd();
    EXPECT_EQ(entered, 2);
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(state.messages.text(), "");
}

namespace {

// A clock that moves 100 ms each time it is read.
class SteppingClock : public platform::Clock {
public:
    // The tick count moves only when it's read, so long waits pass quickly: Pause(60) would need
    // about 600 reads.
    explicit SteppingClock(std::uint32_t start) : ticks(start) {}
    std::uint32_t ticks;
    int reads = 0;
    std::uint32_t tickCount() override
    {
        ++reads;
        const std::uint32_t t = ticks;
        ticks += 100;
        return t;
    }
    double secondsSinceMidnight() override { return 0; }
    QDateTime now() override { return {}; }
};

} // namespace

TEST_F(RunControlTest, PauseWaitsAcrossTheTickCountWrap)
{
    // Starts 501 ticks before the 32-bit count wraps to 0, so the wrap falls early in the wait of
    // 2000.
    SteppingClock clock(0xFFFFFFFFu - 500);
    platform::setClock(&clock);
    run.Pause(2);
    // Unsigned subtraction is modulo 2^32, so the difference is right across the wrap: from
    // 0xFFFFFFFF - 500 to 99 is 600.
    const std::uint32_t waited = clock.ticks - (0xFFFFFFFFu - 500);
    platform::setClock(nullptr);
    // One read is worth 100, so the upper limit allows two reads more than the wait itself needs.
    EXPECT_GE(waited, 2000u);
    EXPECT_LE(waited, 2200u);

    SteppingClock idle(0);
    platform::setClock(&idle);
    // 0.4 ms rounds to 0, and neither this nor a negative time may even read the clock.
    run.Pause(0.0004); // 0 ms
    run.Pause(-1);
    platform::setClock(nullptr);
    EXPECT_EQ(idle.reads, 0);
}

TEST_F(RunControlTest, ClosingTheProgramEndsAWaitInsideAStep)
{
    run.blocks().replaceBlock("TEST_WAIT", [](Interpreter &r, cBlock &) {
        r.Pause(60);
        r.leaveBy();
    });
    const QString wait = flow.block("TEST_WAIT");
    flow.chain({flow.block("START"), wait, flow.block("STOP")});
    SteppingClock clock(0);
    platform::setClock(&clock);
    // The close box during the wait: the shutdown flag, then the end of the run.
    QTimer::singleShot(0, [this] {
        state.mShuttingDown = true;
        run.TerminateExecution();
    });
    // The block is made current by hand and stepped directly, so no START or timer is involved.
    run.gCurrentBlock = flow.item(wait);
    run.timerRunner_Timer();
    platform::setClock(nullptr);
    // Fewer than ten reads: the wait ended through the shutdown and not by its 60000 ticks.
    EXPECT_LT(clock.ticks, 1000u);
    EXPECT_FALSE(run.isRunActive());
}

TEST_F(RunControlTest, AStepWaitingWhileTheRunStartsAfreshLeavesTheNewRunAtStart)
{
    bool restarted = false;
    run.blocks().replaceBlock("TEST_WAIT", [&](Interpreter &r, cBlock &) {
        // Only the first entry restarts the run, or the new run's own TEST_WAIT would restart it
        // again without end.
        if (!restarted) {
            restarted = true;
            // Stop and Run while the block waits; the new run is held at its start.
            QTimer::singleShot(0, [this] {
                run.Stop();
                run.Run();
                run.PauseRun();
            });
            r.Pause(0.05);
        }
        // On the first entry this is reached after the new run has begun; it must not move that
        // run on from START. If it did, STOP would look for a v that START never saved.
        r.leaveBy();
    });
    // START keeps a local variable, which STOP gives back from the stack.
    const QString start = flow.block("START", {"v"});
    flow.chain({start, flow.block("TEST_WAIT"), flow.block("TEST_SET", {"x", "1"}), flow.block("STOP")});
    run.Run();
    QElapsedTimer t;
    t.start();
    // The old step has to return first, so the loop also waits until no step is in progress;
    // checking earlier would miss its late leaveBy.
    while ((!restarted || run.inStep()) && t.elapsed() < 5000)
        platform::pumpEventsFor(2);
    ASSERT_TRUE(run.isRunActive());
    EXPECT_EQ(run.gCurrentBlock->TagID(), start);
    run.ContinueRun();
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(run.getVar("x"), "1");
    EXPECT_EQ(state.messages.text(), "");
}

namespace {

// The system clock, counting how often it is read.
class CountingClock : public platform::Clock {
public:
    // Real time is passed through, so the wait lasts as long as usual and only the tick readings
    // are counted.
    platform::SystemClock system;
    int reads = 0;
    std::uint32_t tickCount() override
    {
        ++reads;
        return system.tickCount();
    }
    double secondsSinceMidnight() override { return system.secondsSinceMidnight(); }
    QDateTime now() override { return system.now(); }
};

} // namespace

TEST_F(RunControlTest, ARunAtDelayZeroStartedDuringAWaitWaitsWithoutSpinning)
{
    CountingClock clock;
    int waits = 0;
    run.blocks().replaceBlock("TEST_WAIT", [&](Interpreter &r, cBlock &) {
        // Only the first run's wait is measured; the new run passes the same block without
        // waiting, which makes waits 2.
        if (waits++ == 0) {
            // Stop, the slider to 0 and Run while the block waits.
            QTimer::singleShot(0, [this] {
                run.Stop();
                run.scroll_ExecutionDelay_Change(0);
                // At delay 0 a run steps in a loop, but the old step is still waiting here, so the
                // new run can't take its first step yet.
                run.Run();
            });
            // Installed just around Pause, so reads made outside the wait don't count.
            platform::setClock(&clock);
            r.Pause(0.2);
            platform::setClock(nullptr);
        }
        r.leaveBy();
    });
    flow.chain({flow.block("START"), flow.block("TEST_WAIT"), flow.block("TEST_INC", {"n"}), flow.block("STOP")});
    run.Run();
    QElapsedTimer t;
    t.start();
    while (run.getVar("n") != "1" && t.elapsed() < 5000)
        platform::pumpEventsFor(5);
    EXPECT_EQ(run.getVar("n"), "1"); // the new run went on after the wait
    EXPECT_EQ(waits, 2);
    // Slices of up to 10 ms over 200 ms: a few dozen reads, not a busy loop.
    EXPECT_LT(clock.reads, 200);
}
