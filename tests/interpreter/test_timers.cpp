// The on-delay timers, TIMER, TIMESET1 and the stopwatch, on a fake clock
// whose ticks the tests call directly.
#include "block_run.h"
#include "model/numbers.h"
#include "interpreter/on_delay_timers.h"
#include "interpreter/stopwatch.h"
#include "interpreter/timer_monitor_window.h"
#include "platform/win_color.h"
#include "support/fake_clock.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Harness for the timer tests: a block run whose time comes from a fake clock. Time passes only
// when a test advances the clock or sets a step per read, so exact elapsed values can be expected.
struct TimerRun : BlockRun {
    FakeClock clock;
    OnDelayTimers &timers = run.timers;

    TimerRun()
    {
        // TEST_CLOCK seconds: the clock moves on, then every running tick runs once.
        run.blocks().replaceBlock("TEST_CLOCK", [this](Interpreter &r, cBlock &b) {
            // The clock moves before the ticks, which then see the new time. This lets time pass
            // between two blocks of one chart, while after() does the same from outside a run.
            clock.advanceSeconds(b.zParam[1].toDouble());
            tickAll();
            r.leaveBy();
        });
    }
    void tickAll()
    {
        // Every row is ticked, running or not, so tick() itself has to ignore rows that were not
        // started or have already fired.
        for (int k = 0; k < OnDelayTimers::kCount; ++k)
            timers.tick(k);
        run.stopwatch.Timer13_Timer();
    }
    // Moves the clock on and lets the timers tick.
    void after(double seconds)
    {
        clock.advanceSeconds(seconds);
        tickAll();
    }
    // A chain START -> blocks -> STOP, run to its end.
    void runChain(std::initializer_list<std::pair<QString, std::initializer_list<QString>>> blocks)
    {
        // Each new block is linked to the one before it, so the list order is the order of
        // execution. An empty list gives START joined straight to STOP.
        QString previous = flow.block("START");
        for (const auto &[type, params] : blocks) {
            const QString key = flow.block(type, params);
            flow.line(previous, key);
            previous = key;
        }
        flow.line(previous, flow.block("STOP"));
        run.Run();
    }
};

} // namespace

// ---- TON and the ticks ----

TEST(OnDelayTimers, TonSetsZeroAtOnceAndOneOnceTheWholeSecondsOfThePresetPassed)
{
    // The preset is cut to whole seconds: 2.9 fires at 2 s, not at 2.9 s. The row still shows the
    // preset as it was given.
    TimerRun t;
    t.runBlock("TON", {"TM3", "2.9"});
    EXPECT_EQ(t.messages(), "");
    EXPECT_EQ(t.value("TM3"), "0");
    EXPECT_TRUE(t.timers.isRunning(3));
    EXPECT_EQ(t.timers.row(3).status, "OFF");
    EXPECT_EQ(t.timers.row(3).statusColor, OnDelayTimers::kOffColor);

    t.after(1.0);
    EXPECT_EQ(t.timers.row(3).preset, "2.9");
    EXPECT_EQ(t.timers.row(3).elapsed, "1");
    t.after(0.99);
    EXPECT_EQ(t.value("TM3"), "0");
    // 1.99 s need not be exact in single precision, so the shown text is compared with the
    // formatted elapsed value, and the value itself only gets a lower bound.
    EXPECT_EQ(t.timers.row(3).elapsed, SingleText(t.timers.elapsed(3)));
    EXPECT_GT(t.timers.elapsed(3), 1.98f);
    t.after(0.01); // 2 s: the preset 2.9 counts as 2
    EXPECT_EQ(t.value("TM3"), "1");
    EXPECT_EQ(t.timers.row(3).elapsed, "2");
    EXPECT_EQ(t.timers.row(3).status, "ON");
    EXPECT_EQ(t.timers.row(3).statusColor, OnDelayTimers::kOnColor);
    EXPECT_FALSE(t.timers.isRunning(3));
    // A fired timer costs nothing: further ticks change nothing.
    t.run.setVar("TM3", "x");
    // The variable was overwritten with "x" just before; a tick that still wrote its result would
    // turn it back into "1".
    t.after(5);
    EXPECT_EQ(t.value("TM3"), "x");
    EXPECT_EQ(t.timers.row(3).elapsed, "2");
    // The other rows were never touched.
    EXPECT_EQ(t.timers.row(4).status, "");
    EXPECT_EQ(t.timers.row(4).statusColor, OnDelayTimers::kIdleColor);
}

TEST(OnDelayTimers, PresetsOfZeroHalfAndMinusOneFireOnTheFirstTick)
{
    // Cut to whole seconds, these presets come to zero or less, so an elapsed time of 0 already
    // reaches them. The last one also shows that blanks around the number are accepted.
    for (const char *preset : {"0", "0.5", "-1", "-0.5", " 0.9 "}) {
        TimerRun t;
        t.runBlock("TON", {"TM0", preset});
        EXPECT_EQ(t.value("TM0"), "0") << preset;
        // Ticks without moving the clock. TON itself only stores "0"; even a preset of zero needs
        // a tick to become "1".
        t.after(0);
        EXPECT_EQ(t.value("TM0"), "1") << preset;
        EXPECT_EQ(t.timers.row(0).status, "ON") << preset;
    }
}

TEST(OnDelayTimers, ATimerStartedBeforeMidnightFiresAfterIt)
{
    TimerRun t;
    // The start is second 86398 of the day. Once the clock has wrapped to 2.99, the start is moved
    // back by 86400 to -2, so elapsed is 2.99 + 2 = 4.99, still short of 5.
    t.clock.setTime(QTime(23, 59, 58));
    t.runBlock("TON", {"TM2", "5"});
    t.after(4.99); // 00:00:02.99
    EXPECT_EQ(t.value("TM2"), "0");
    EXPECT_LT(t.timers.startTime(2), 0.0f); // moved back by a day
    t.after(0.01); // 00:00:03
    EXPECT_EQ(t.value("TM2"), "1");
    EXPECT_EQ(t.timers.row(2).elapsed, "5");
}

TEST(OnDelayTimers, TresetOfARunningTimerShowsOffAndTheTimerStillFires)
{
    TimerRun t;
    // TRESET writes the variable and the row but leaves the tick and the start time alone, so the
    // timer fires 3 s after its TON: 1 s in the chart and 2 s after it.
    t.runChain({{"TON", {"TM1", "3"}}, {"TEST_CLOCK", {"1"}}, {"TRESET", {"TM1"}}});
    EXPECT_EQ(t.value("TM1"), "0");
    EXPECT_TRUE(t.timers.isRunning(1));
    t.after(2);
    EXPECT_EQ(t.value("TM1"), "1");
    EXPECT_EQ(t.timers.row(1).status, "ON");

    // TRESET after firing: "0", red "OFF", no timer runs.
    TimerRun u;
    // The preset of 0 fires at the TEST_CLOCK tick, so TRESET finds a timer that is already "ON"
    // and no longer ticking.
    u.runChain({{"TON", {"TM1", "0"}}, {"TEST_CLOCK", {"0"}}, {"TRESET", {"TM1"}}});
    EXPECT_EQ(u.value("TM1"), "0");
    EXPECT_EQ(u.timers.row(1).status, "OFF");
    EXPECT_EQ(u.timers.row(1).statusColor, OnDelayTimers::kOffColor);
    EXPECT_FALSE(u.timers.isRunning(1));
}

TEST(OnDelayTimers, TresetOfATimerNeverStartedShowsOffAndStartsNothing)
{
    TimerRun t;
    t.runBlock("TRESET", {"TM6"});
    EXPECT_EQ(t.value("TM6"), "0");
    EXPECT_EQ(t.timers.row(6).status, "OFF");
    EXPECT_FALSE(t.timers.isRunning(6));
    // A name that is no timer: nothing at all.
    TimerRun u;
    // Timer names are matched with their letter case, so "tm6" is not TM6. "(none)" is what
    // value() gives for a variable that was never set.
    u.runBlock("TRESET", {"tm6"});
    EXPECT_EQ(u.value("tm6"), "(none)");
    EXPECT_EQ(u.messages(), "");
}

TEST(OnDelayTimers, TonOfARunningTimerStartsItAgainWithTheNewPreset)
{
    TimerRun t;
    // The second TON comes at 1.5 s and replaces both start time and preset. Had the first start
    // still counted, the 3.5 s reached below would have passed the new preset of 3.
    t.runChain({{"TON", {"TM5", "2"}}, {"TEST_CLOCK", {"1.5"}}, {"TON", {"TM5", "3"}}});
    t.after(2); // 3.5 s after the first start, 2 s after the second
    EXPECT_EQ(t.value("TM5"), "0");
    EXPECT_EQ(t.timers.row(5).preset, "3");
    t.after(1);
    EXPECT_EQ(t.value("TM5"), "1");
}

TEST(OnDelayTimers, TwoTimersFireApartAndSetOnlyTheirOwnVariables)
{
    TimerRun t;
    t.runChain({{"TON", {"TM7", "1"}}, {"TON", {"TM8", "3"}}});
    t.after(1);
    EXPECT_EQ(t.value("TM7"), "1");
    EXPECT_EQ(t.value("TM8"), "0");
    t.after(2);
    EXPECT_EQ(t.value("TM8"), "1");
}

TEST(OnDelayTimers, APresetIsAnOperand)
{
    TimerRun t;
    // The preset "p" is looked up as a variable holding 2, so TON accepts a name where a number
    // could stand.
    t.runBlock("TON", {"TM4", "p"}, {{"p", "2"}});
    EXPECT_EQ(t.timers.preset(4), 2.0f);
}

TEST(OnDelayTimers, ABadPresetEndsTheRunAndChangesNothing)
{
    // 1e39 is a valid number but beyond the range of single precision, so it gives another error
    // than text that is no number.
    const struct {
        const char *preset;
        int error;
    } cases[] = {{"abc", 13}, {"", 13}, {"1e39", 6}};
    for (const auto &c : cases) {
        TimerRun t;
        // The preset is checked before anything is written: TM4 stays unset, its row stays idle,
        // and the run ends before the TEST_SET behind it.
        t.runChain({{"TON", {"TM4", c.preset}}, {"TEST_SET", {"after", "yes"}}});
        EXPECT_EQ(t.errorNumber(), c.error) << c.preset;
        EXPECT_FALSE(t.run.isRunActive());
        EXPECT_EQ(t.value("after"), "(none)");
        EXPECT_EQ(t.value("TM4"), "(none)") << c.preset;
        EXPECT_FALSE(t.timers.isRunning(4)) << c.preset;
        EXPECT_EQ(t.timers.row(4).status, "") << c.preset;
        EXPECT_EQ(t.timers.row(4).statusColor, OnDelayTimers::kIdleColor);
    }
}

TEST(OnDelayTimers, ANameThatIsNoTimerStartsNothingAndEmptiesThatVariable)
{
    // Wrong case, a number past the last timer, an inner blank and an empty name: none of them
    // selects a timer.
    for (const char *name : {"tm1", "TM10", "TM 1", ""}) {
        TimerRun t;
        // "abc" would end the run with an error if it were read as a preset; an empty message list
        // therefore proves that the name is checked first. TM1 starts with "7" so that emptying it
        // can be seen.
        t.runChain({{"TEST_SET", {"TM1", "7"}}, {"TON", {name, "abc"}}});
        EXPECT_EQ(t.messages(), "") << name; // the preset is not read
        if (QString::fromLatin1(name).compare("tm1", Qt::CaseInsensitive) == 0)
            EXPECT_EQ(t.value("TM1"), ""); // letter case is ignored by the store
        else
            EXPECT_EQ(t.value(name), "") << name;
        for (int k = 0; k < OnDelayTimers::kCount; ++k)
            EXPECT_FALSE(t.timers.isRunning(k)) << name;
    }
}

TEST(OnDelayTimers, ATimerLeftRunningByOneRunFiresInTheNext)
{
    TimerRun t;
    t.runBlock("TON", {"TM9", "1"});
    t.run.Run(); // clears the variables again
    EXPECT_EQ(t.value("TM9"), "0"); // this run's TON
    // Clearing the variables does not stop the timer. Its tick needs no existing variable and
    // creates TM9 again when it fires.
    t.run.clearVars();
    t.after(1);
    EXPECT_EQ(t.value("TM9"), "1");
}

TEST(OnDelayTimers, TicksDoNothingWhileTheProgramShutsDown)
{
    TimerRun t;
    t.runBlock("TON", {"TM0", "1"});
    // The real 1 ms tick may already have run once while the block ran; what
    // it showed then must stay as it is.
    const QString shown = t.timers.row(0).elapsed;
    t.state.mShuttingDown = true;
    t.after(2);
    EXPECT_EQ(t.value("TM0"), "0");
    EXPECT_EQ(t.timers.row(0).elapsed, shown);
    // Says outright that the 2 s step did not reach the row, whatever was shown before it.
    EXPECT_NE(t.timers.row(0).elapsed, "2");
}

TEST(OnDelayTimers, TheTicksAreOneMillisecondPreciseTimersNamedForTheShutdown)
{
    TimerRun t;
    for (int k = 0; k < OnDelayTimers::kCount; ++k) {
        // Row k ticks through the QTimer named k + 3, so TM0 has Timer3 and TM9 has Timer12,
        // followed by the stopwatch's Timer13. They are looked up by name among the interpreter's
        // children; a renamed or unparented timer would not be found.
        auto *tick = t.run.findChild<QTimer *>(QStringLiteral("Timer%1").arg(k + 3));
        ASSERT_NE(tick, nullptr) << k;
        EXPECT_EQ(tick->interval(), 1);
        EXPECT_EQ(tick->timerType(), Qt::PreciseTimer);
        EXPECT_FALSE(tick->isActive());
    }
    ASSERT_NE(t.run.findChild<QTimer *>(QStringLiteral("Timer13")), nullptr);
}

TEST(OnDelayTimers, ClearingRowZeroAndDiscardingTheMonitorLeaveTheTimersAlone)
{
    TimerRun t;
    // After 1 s TM1 has fired and TM0 is still running, which gives one row of each kind to clear.
    t.runChain({{"TON", {"TM0", "5"}}, {"TON", {"TM1", "0"}}, {"TEST_CLOCK", {"1"}}});
    t.timers.clearRow0();
    EXPECT_EQ(t.timers.row(0).preset, "");
    EXPECT_EQ(t.timers.row(0).elapsed, "");
    EXPECT_EQ(t.timers.row(0).status, "OFF");
    EXPECT_TRUE(t.timers.isRunning(0));
    EXPECT_EQ(t.value("TM0"), "0");

    // Discarding wipes the texts and colours of the rows only; variables, start times and running
    // ticks are kept.
    t.timers.discardMonitor();
    EXPECT_EQ(t.timers.row(1).status, "");
    EXPECT_EQ(t.timers.row(1).statusColor, OnDelayTimers::kIdleColor);
    EXPECT_EQ(t.value("TM1"), "1");
    t.after(1); // the next write starts from an empty row
    // Elapsed goes on from the original start, 1 + 1 = 2. The status stays empty because an
    // ordinary tick writes no status; that happens at TON, on firing and at TRESET.
    EXPECT_EQ(t.timers.row(0).elapsed, "2");
    EXPECT_EQ(t.timers.row(0).status, "");
}

// ---- TIMER ----

namespace {

// Keeps the event loop busy, so that a wait pumping events never sleeps.
struct BusyLoop {
    // An interval of 0 makes the timer due on every pass of the event loop. It must live as long
    // as the wait it serves.
    QTimer timer;
    BusyLoop() { timer.start(0); }
};

} // namespace

TEST(TimerBlock, WaitsTheAmountInItsUnit)
{
    BusyLoop busy;
    // M multiplies by 60 and H by 3600, so 0.05 M is 3 s and 0.001 H is 3.6 s. An empty or unknown
    // unit counts as seconds. Negative amounts and those below one millisecond give no wait, and
    // "d" is read as a variable.
    const struct {
        const char *amount;
        const char *unit;
        std::uint32_t ms;
    } cases[] = {
        {"0.25", "S", 250}, {"0.05", "M", 3000}, {"0.001", "H", 3600}, {"2", "s", 2000}, {"1", "", 1000},
        {" 0.5 ", "x", 500}, {"-1", "S", 0}, {"0", "M", 0}, {"0.0004", "S", 0}, {"d", "S", 1500},
    };
    for (const auto &c : cases) {
        TimerRun t;
        // The clock moves 1 ms at every read: a wait of w ms reads it w + 1
        // times (the start, then until w have passed), none for no wait.
        t.clock.stepPerRead = 1;
        std::vector<std::uint32_t> marks;
        t.run.blocks().replaceBlock("TEST_MARK", [&](Interpreter &r, cBlock &) {
            marks.push_back(t.clock.tickCount());
            r.leaveBy();
        });
        t.runChain({{"TEST_SET", {"d", "1.5"}}, {"TEST_MARK", {}}, {"TIMER", {c.amount, c.unit}}, {"TEST_MARK", {}}});
        EXPECT_EQ(t.messages(), "") << c.amount << c.unit;
        ASSERT_EQ(marks.size(), 2u) << c.amount << c.unit;
        // The marks read the same counter, so their difference includes one read of their own. For
        // 250 ms the wait reads 251 times, the marks lie 252 apart, and subtracting 1 leaves 251.
        const std::uint32_t reads = marks[1] - marks[0] - 1;
        EXPECT_EQ(reads, c.ms == 0 ? 0 : c.ms + 1) << c.amount << c.unit;
    }
}

TEST(TimerBlock, AnAmountThatIsNoNumberFailsBeforeAnyWaitAndOneBeyondTheMillisecondRangeOverflows)
{
    // 3e6 S is 3,000,000,000 ms, which would fit an unsigned 32-bit count but not a signed one, so
    // it marks where the limit lies. 1e39 is already too large as a single-precision number.
    const struct {
        const char *amount;
        const char *unit;
        int error;
    } cases[] = {{"abc", "S", 13}, {"", "S", 13}, {"3e6", "S", 6}, {"1e6", "H", 6}, {"1e39", "S", 6}};
    for (const auto &c : cases) {
        TimerRun t;
        t.clock.stepPerRead = 1;
        const int before = t.clock.tickReads;
        t.runChain({{"TIMER", {c.amount, c.unit}}, {"TEST_SET", {"after", "yes"}}});
        EXPECT_EQ(t.errorNumber(), c.error) << c.amount << c.unit;
        EXPECT_EQ(t.value("after"), "(none)");
        // A wait would read the counter repeatedly, so this bound shows that the amount was
        // rejected before any waiting began.
        EXPECT_LE(t.clock.tickReads - before, 1) << c.amount; // the run's seed only
    }
}

TEST(TimerBlock, StopDuringALongDelayEndsTheWaitAndRunStartsAtOnce)
{
    TimerRun t; // the clock stands still: only Stop can end the wait
    QStringList events;
    int waits = 0;
    t.run.blocks().replaceBlock("TEST_MARK", [&](Interpreter &r, cBlock &) {
        events << QStringLiteral("start");
        // Stop and Run while the delay waits; the second time only Stop.
        const bool again = waits++ == 0;
        // A zero-delay shot cannot run inside this block; it waits until events are pumped, which
        // the one-hour TIMER does while it waits. That places the Stop inside the delay.
        QTimer::singleShot(0, [&t, again] {
            t.run.Stop();
            if (again)
                t.run.Run();
        });
        r.leaveBy();
    });
    t.runChain({{"TEST_MARK", {}}, {"TIMER", {"1", "H"}}, {"TEST_SET", {"after", "yes"}}});
    EXPECT_EQ(events, QStringList({"start", "start"}));
    EXPECT_EQ(waits, 2);
    EXPECT_FALSE(t.run.isRunActive());
    EXPECT_EQ(t.value("after"), "(none)"); // a stopped delay leads nowhere
    EXPECT_EQ(t.messages(), "");
}

TEST(TimerBlock, PauseDoesNotEndTheWait)
{
    TimerRun t;
    t.clock.stepPerRead = 1;
    // Pause, then Continue, while the delay waits (also keeps the loop busy).
    int phase = 0;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        // Acts only while the TIMER block is the one being carried out, so that the pause and the
        // continue both fall inside the wait. The null test comes before the block's action is
        // read.
        if (!t.run.inStep() || !t.run.gCurrentBlock || t.run.gCurrentBlock->zAction != u"TIMER")
            return;
        if (phase == 0)
            t.run.PauseRun();
        else if (phase == 1)
            t.run.ContinueRun();
        ++phase;
    });
    watcher.start(0);
    t.runChain({{"TIMER", {"0.2", "S"}}, {"TEST_SET", {"after", "yes"}}});
    // Proves that the pause and the continue really happened; without it the test could pass with
    // an undisturbed wait.
    EXPECT_GE(phase, 2);
    EXPECT_EQ(t.value("after"), "yes");
    // 0.2 s at 1 ms per read takes at least 200 reads, so the pause did not cut the wait short.
    EXPECT_GE(t.clock.tickReads, 200);
}

// ---- TIMESET1 ----

TEST(Timeset1Block, ComparesHourAndMinuteAsTextsWithoutLeadingZeros)
{
    // The clock stands at 7:05:30, and its parts are compared as the texts "7" and "5". Equal
    // numbers written otherwise, such as "07" or "7.0", do not match, while variables holding the
    // right texts do.
    const struct {
        const char *hour;
        const char *minute;
        const char *result;
    } cases[] = {
        {"7", "5", "ON"},  {"07", "5", "OFF"}, {"7", "05", "OFF"}, {"7 ", "5", "OFF"},
        {"7", "6", "OFF"}, {"7.0", "5", "OFF"}, {"h", "m", "ON"},   {"", "", "OFF"},
    };
    for (const auto &c : cases) {
        TimerRun t;
        t.clock.setTime(QTime(7, 5, 30));
        t.runBlock("TIMESET1", {c.hour, c.minute, "r", "0"}, {{"h", "7"}, {"m", "5"}});
        EXPECT_EQ(t.value("r"), c.result) << c.hour << ":" << c.minute;
    }
}

TEST(Timeset1Block, ReadsTheClockOnce)
{
    TimerRun t;
    t.clock.stepPerNowRead = 1;
    t.run.blocks().replaceBlock("TEST_CLOCK", [&](Interpreter &r, cBlock &) {
        // Set inside the run, directly before TIMESET1, so that earlier reads cannot carry the
        // clock past the hour. With 1 ms added per reading, a second one would find 8:00 and give
        // minute 0 instead of 59.
        t.clock.setTime(QTime(7, 59, 59, 999));
        r.leaveBy();
    });
    // The hour and the minute of one reading: 7:59, never 7:00.
    t.runChain({{"TEST_CLOCK", {}}, {"TIMESET1", {"7", "59", "r"}}});
    EXPECT_EQ(t.value("r"), "ON");
}

// ---- StopWatch ----

TEST(StopWatchBlock, StopStoresTheSecondsOfTheLastTick)
{
    TimerRun t;
    // The value comes from the tick that TEST_CLOCK makes at 2.5 s. Without a tick between start
    // and stop, the stored time would not have moved on.
    t.runChain({{"StopWatch", {"sStart"}}, {"TEST_CLOCK", {"2.5"}}, {"StopWatch", {"sStop", "t"}}});
    EXPECT_EQ(t.value("t"), "2.5");
    EXPECT_FALSE(t.run.stopwatch.isRunning());
    EXPECT_EQ(t.messages(), "");
}

TEST(StopWatchBlock, StopWithoutStartStoresZeroAndTwiceTheSameValue)
{
    TimerRun t;
    // The 3 s after the first stop are ticked too, yet "c" equals "b": a tick of a stopped watch
    // must leave the elapsed time alone.
    t.runChain({{"StopWatch", {"sStop", "a"}},
                {"StopWatch", {"sStart"}},
                {"TEST_CLOCK", {"1.25"}},
                {"StopWatch", {"sStop", "b"}},
                {"TEST_CLOCK", {"3"}},
                {"StopWatch", {"sStop", "c"}}});
    EXPECT_EQ(t.value("a"), "0");
    EXPECT_EQ(t.value("b"), "1.25");
    EXPECT_EQ(t.value("c"), "1.25");
}

TEST(StopWatchBlock, StartAgainMeasuresFromZero)
{
    TimerRun t;
    // The second start drops the 4 s measured so far; adding up would give 5.
    t.runChain({{"StopWatch", {"sStart"}},
                {"TEST_CLOCK", {"4"}},
                {"StopWatch", {"sStart"}},
                {"TEST_CLOCK", {"1"}},
                {"StopWatch", {"sStop", "t"}}});
    EXPECT_EQ(t.value("t"), "1");
}

TEST(StopWatchBlock, OtherActionsDoNothingAndTheRunMovesOn)
{
    // The action must match exactly, in letter case and without blanks. Anything else neither
    // starts the watch nor writes the variable, and it is not an error.
    for (const char *action : {"start", "SSTART", "sstop", "", " sStart"}) {
        TimerRun t;
        t.runChain({{"StopWatch", {action, "t"}}, {"TEST_SET", {"after", "yes"}}});
        EXPECT_FALSE(t.run.stopwatch.isRunning()) << action;
        EXPECT_EQ(t.value("t"), "(none)") << action;
        EXPECT_EQ(t.value("after"), "yes") << action;
    }
}

TEST(Stopwatch, MeasuresAcrossMidnightAndShowsAnAttachedDisplay)
{
    TimerRun t;
    QStringList shown;
    // Called with the text at each tick. No event loop runs in this test, so the two direct ticks
    // are the only ones and the list can be compared exactly.
    t.run.stopwatch.setDisplay([&](const QString &text) { shown << text; });
    t.clock.setTime(QTime(23, 59, 59));
    t.run.stopwatch.start();
    t.after(0.5);
    // The clock reads second 1 while the start was second 86399, so a day is added: 1 - 86399 +
    // 86400 = 2.
    t.after(1.5); // 00:00:01
    EXPECT_EQ(shown, QStringList({"0.5", "2"}));
    EXPECT_EQ(t.run.stopwatch.elapsed(), 2.0f);
}

TEST(Stopwatch, MeasuresWithoutADisplayAndStopsWhenTheDisplaySwitchesItOff)
{
    TimerRun t;
    EXPECT_FALSE(t.run.stopwatch.hasDisplay());
    t.runChain({{"StopWatch", {"sStart"}}, {"TEST_CLOCK", {"0.75"}}});
    EXPECT_TRUE(t.run.stopwatch.isRunning());
    EXPECT_EQ(t.run.stopwatch.elapsed(), 0.75f);
    // The display's Close button: the tick stops; "sStop" stores the last tick.
    t.run.stopwatch.switchOff();
    // Ticks after the switch-off change nothing, so stop() still returns 0.75 and not 2.75.
    t.after(2);
    EXPECT_EQ(t.run.stopwatch.stop(), 0.75f);
}

TEST(Stopwatch, TheDisplayShowsFourDecimalsAtMostSevenDigits)
{
    // Two limits apply together: four decimals, then seven digits in all. 12.34375 becomes 12.3438
    // by the first, and 1234.5678 loses one more decimal to the second. Trailing zeros are
    // dropped, so 0.00004 shows as "0".
    const struct {
        float seconds;
        const char *text;
    } cases[] = {
        {1.5f, "1.5"}, {12.34375f, "12.3438"}, {0.015625f, "0.0156"}, {1234.5678f, "1234.568"},
        {0.00006f, "0.0001"}, {0.00004f, "0"}, {86399.99f, "86399.99"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Stopwatch::displayText(c.seconds), c.text) << c.seconds;
}

TEST(Stopwatch, TicksDoNothingWhileTheProgramShutsDown)
{
    TimerRun t;
    // Started before the flag is set, so it is the tick that has to check for the shutdown.
    t.run.stopwatch.start();
    t.state.mShuttingDown = true;
    t.after(3);
    EXPECT_EQ(t.run.stopwatch.elapsed(), 0.0f);
}

// ---- The monitor window ----

TEST(TimerMonitor, ShowsEveryRowWithItsColoursAndForgetsItsTextsWhenClosed)
{
    TimerRun t;
    // Created with new because the window deletes itself on close; an object on the stack would be
    // destroyed twice.
    auto *monitor = new Form9(t.timers);
    EXPECT_EQ(monitor->windowTitle(), "Time ON Delay");
    const QColor idle = WinColor(OnDelayTimers::kIdleColor);
    // Row k owns the fields 3k + 1 to 3k + 3 for preset, elapsed and status. TM3 therefore uses
    // 10, 11 and 12, and field 3 is the status of TM0.
    EXPECT_EQ(monitor->Text(12)->palette().color(QPalette::Base), idle);
    EXPECT_EQ(monitor->Text(12)->text(), "");

    t.runBlock("TON", {"TM3", "2.9"});
    EXPECT_EQ(monitor->Text(12)->text(), "OFF");
    EXPECT_EQ(monitor->Text(12)->palette().color(QPalette::Base), QColor(255, 0, 0));
    t.after(1.5);
    EXPECT_EQ(monitor->Text(10)->text(), "2.9");
    EXPECT_EQ(monitor->Text(11)->text(), "1.5");
    t.after(0.5);
    EXPECT_EQ(monitor->Text(11)->text(), "2");
    EXPECT_EQ(monitor->Text(12)->text(), "ON");
    EXPECT_EQ(monitor->Text(12)->palette().color(QPalette::Base), QColor(0, 255, 0));
    EXPECT_EQ(monitor->Text(3)->palette().color(QPalette::Base), idle);

    const QPointer<Form9> closed(monitor);
    monitor->close(); // deletes itself, the texts go with it
    // No event loop is running to carry out the deferred deletion, so it is delivered by hand.
    // Only then does the guarded pointer become null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    EXPECT_EQ(t.timers.row(3).status, "");
    // A new window starts out empty although TM3 has fired, because the texts went with the old
    // one. It is never closed here, so it may live on the stack, and it is destroyed before the
    // timers it refers to.
    Form9 again(t.timers);
    EXPECT_EQ(again.Text(10)->text(), "");
    EXPECT_EQ(again.Text(12)->palette().color(QPalette::Base), idle);
    t.timers.clearRow0();
    EXPECT_EQ(again.Text(3)->text(), "OFF");
    EXPECT_EQ(t.value("TM3"), "1");
}

TEST(TimerMonitor, IsPlacedByTheFormulaButKeptOnTheScreen)
{
    // In the first row x is 1300 - 916.67, cut to 383. The second moves the result by the screen's
    // own origin. In the last two the formula turns negative, and the window is held at the
    // screen's left or top edge instead.
    const struct {
        QRect screen;
        QSize window;
        QPoint at;
    } cases[] = {
        // 1600 - 300 - 13750 / 15 twips; (1000 - 280) / 5.
        {QRect(0, 0, 1600, 1000), QSize(300, 280), QPoint(383, 144)},
        {QRect(100, 20, 1600, 1000), QSize(300, 280), QPoint(483, 164)},
        {QRect(0, 0, 1000, 700), QSize(300, 280), QPoint(0, 84)},
        {QRect(0, 0, 200, 200), QSize(300, 280), QPoint(0, 0)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Form9::Form_Load_position(c.screen, c.window), c.at);
}
