// The main window's run control: toolbar, menus, keys and the delay slider
// drive the window's interpreter; the run's windows open from their commands.
#include "editor_fixture.h"

#include "controls/tcroll_bar.h"
#include "controls/xp_button.h"
#include "editor/main_window_run.h"
#include "interpreter/console_window.h"
#include "interpreter/interpreter.h"
#include "interpreter/message_window.h"
#include "interpreter/stack_window.h"
#include "interpreter/vars_window.h"
#include "platform/clock.h"
#include "support/flow_builder.h"
#include "support/wait.h"

#include <QTemporaryDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// The fixture's members work on one shared state: flow puts blocks and lines into the collections
// of the state that the window's run reads, so a test builds its flowchart first and then starts
// it. As a base class is constructed before its derived class's members, state exists by the time
// flow is bound to it.
struct RunControlTest : MainWindowTest {
    FlowBuilder flow{state};

    // ClosingTheWindowEndsAStepThatWaits also calls this itself, once for each kind of wait, so it
    // has to work when repeated on the same fixture.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        startEmpty();
    }

    // START -> OUTPUT "Hello" -> a counting loop to `to` -> STOP.
    void countingFlowchart(int to)
    {
        // ADD comes before the test, so the loop's body runs at least once. With `to` = 5, i
        // becomes 1, 2, 3 and 4, each less than 5 and sent back by YES; at 5 the test fails, NO
        // leads to STOP and i stays 5. Tests that need a run still going when they act on it pass
        // 1000000.
        const QString add = flow.block("ADD", {"i", "1", "i"});
        const QString test = flow.block("IF_LESS", {"i", QString::number(to)});
        flow.chain({flow.block("START"), flow.block("OUTPUT", {"Hello"}), flow.block("DEFINITION", {"i", "0"}), add,
                    test});
        flow.line(test, add, "YES").line(test, flow.block("STOP"), "NO");
        // A run started on a modified flowchart first asks whether to save, which would put a box
        // into ui.boxes and hold up tests about something else.
        state.gModified = false;
    }

    // The leading :: picks the free function; without it this method would call itself without
    // end.
    bool waitUntil(const std::function<bool()> &condition, int ms = 10000) { return ::waitUntil(condition, ms); }

    // Hands the event straight to the canvas, wherever the keyboard focus is. sendEvent returns
    // after the event has been handled, so callers can check the run's state on the next line, and
    // the event may live on the stack.
    void key(int k)
    {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QCoreApplication::sendEvent(window->WorkSpace, &e);
    }

    // Looks for the action's object name, not the text shown in the menu. An unknown name gives
    // null.
    QAction *menuItem(const QString &name) { return window->findChild<QAction *>(name); }
};

} // namespace

TEST_F(RunControlTest, TheRunButtonRunsTheFlowchartToItsStop)
{
    countingFlowchart(5);
    window->Image11->performClick();
    ASSERT_TRUE(waitUntil([&] { return !run().isRunActive(); }));
    EXPECT_EQ(run().console.line(0), "Hello");
    EXPECT_EQ(run().getVar("i"), "5");
    EXPECT_EQ(state.messages.text(), "");
}

TEST_F(RunControlTest, KeysAndButtonsPauseContinueAndStop)
{
    countingFlowchart(1000000);
    // With a delay above 0 the steps come from a timer, so the key press returns while the run is
    // still going. At 0 the whole run would take place inside the call.
    window->scroll_ExecutionDelay->setValue(5);
    key(Qt::Key_F5);
    EXPECT_TRUE(run().timerRunnerEnabled());
    EXPECT_TRUE(window->isRunning());
    // Existence shows that DEFINITION has run, and a value other than 0 that the loop has begun to
    // count.
    ASSERT_TRUE(waitUntil([&] { return run().getVar("i") != "0" && run().vars.exists("i"); }));

    key(Qt::Key_F7);
    // A pause only halts the timer; the run stays active and keeps its variables. That is what
    // tells it from a stop, which clears both flags.
    EXPECT_FALSE(run().timerRunnerEnabled());
    EXPECT_TRUE(run().isRunActive());
    const QString paused = run().getVar("i");
    // Gives a timer that was wrongly left on the chance to move i before the value is compared.
    platform::pumpEventsFor(30);
    EXPECT_EQ(run().getVar("i"), paused);

    key(Qt::Key_F8);
    EXPECT_TRUE(run().timerRunnerEnabled());
    ASSERT_TRUE(waitUntil([&] { return run().getVar("i") != paused; }));

    // The same pause and continue as F7 and F8, now through the toolbar: Image14 pauses, Image15
    // continues.
    window->Image14->performClick();
    EXPECT_FALSE(run().timerRunnerEnabled());
    window->Image15->performClick();
    EXPECT_TRUE(run().timerRunnerEnabled());

    key(Qt::Key_F6);
    EXPECT_FALSE(run().isRunActive());
    EXPECT_EQ(window->Label27->text(), "NOT Connected");
    EXPECT_EQ(window->List1->item(window->List1->count() - 1)->text(), "=== Bot STOPPED ===");
}

// The run keys belong to the canvas: while a block picture has the keyboard
// focus (after a click on the block) F5 to F8 do nothing; after a click on
// the empty canvas they run, stop, pause and continue.
TEST_F(RunControlTest, RunKeysDoNothingWhileABlockHasTheFocus)
{
    // The phases are derived from two flags: no active run is Stopped, an active run with its
    // timer on is Running, and one with its timer off is Paused.
    enum Phase { Stopped, Running, Paused };
    countingFlowchart(1000000);
    window->scroll_ExecutionDelay->setValue(5);
    // This test depends on real focus, which a mouse click moves between block and canvas, so the
    // window has to be on screen first.
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto phase = [&] {
        if (!run().isRunActive())
            return Stopped;
        return run().timerRunnerEnabled() ? Running : Paused;
    };
    // Uses the toolbar buttons, so that reaching a phase does not depend on the keys under test.
    // Paused is reached from Stopped in two steps: Image11 starts the run, then Image14 pauses it.
    // The assertion at the end leaves only this lambda when it fails, not the test.
    auto bringTo = [&](Phase p) {
        if (p == Stopped) {
            if (run().isRunActive())
                window->Image13->performClick();
        } else {
            if (!run().isRunActive())
                window->Image11->performClick();
            if (p == Running && phase() == Paused)
                window->Image15->performClick();
            if (p == Paused && phase() == Running)
                window->Image14->performClick();
        }
        ASSERT_EQ(phase(), p);
    };
    // Points are given in flowchart coordinates; toView turns them into the widget's own, which
    // mouseClick expects.
    auto clickCanvas = [&](QPointF at) {
        QTest::mouseClick(window->WorkSpace, Qt::LeftButton, {}, window->WorkSpace->toView(at).toPoint());
    };
    const ShapeElement *start = state.theBlockCollection.Item(1)->element();
    ASSERT_NE(start, nullptr);
    const QPointF onBlock(start->left + start->width / 2, start->top + start->height / 2);
    // A spot 300 to the right of the block's right edge: for a block at left 100 and 80 wide, x is
    // 480. The focus check in the loop fails if a block should lie there.
    const QPointF empty(start->left + start->width + 300, start->top + 5);

    struct Row {
        Qt::Key key;
        bool blockFocused;
        Phase before, after;
    };
    // Each key starts from a phase it would change if it were obeyed: F5 from Stopped, F6 and F7
    // from Running, F8 from Paused. An unchanged phase in the first four rows therefore means that
    // the key was ignored.
    const Row rows[] = {
        {Qt::Key_F5, true, Stopped, Stopped},   {Qt::Key_F6, true, Running, Running},
        {Qt::Key_F7, true, Running, Running},   {Qt::Key_F8, true, Paused, Paused},
        {Qt::Key_F5, false, Stopped, Running},  {Qt::Key_F7, false, Running, Paused},
        {Qt::Key_F8, false, Paused, Running},   {Qt::Key_F6, false, Running, Stopped},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(QTest::toString(QKeySequence(r.key).toString()));
        SCOPED_TRACE(r.blockFocused ? "block focused" : "canvas focused");
        clickCanvas(r.blockFocused ? onBlock : empty);
        ASSERT_EQ(window->blockHasFocus(), r.blockFocused);
        bringTo(r.before);
        QTest::keyClick(window->WorkSpace, r.key);
        EXPECT_EQ(phase(), r.after);
        // The next row clicks before it sets its phase, so that click has to find the flowchart
        // stopped.
        bringTo(Stopped);
    }
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(RunControlTest, TheRunMenuAndThePopupRunAndStop)
{
    countingFlowchart(1000000);
    window->scroll_ExecutionDelay->setValue(5);
    menuItem("mnu_Run")->trigger();
    EXPECT_TRUE(run().isRunActive());
    menuItem("mnu_Stop")->trigger();
    EXPECT_FALSE(run().isRunActive());

    window->editor().mRun->trigger();
    EXPECT_TRUE(run().isRunActive());
    window->editor().mnustop->trigger(); // TerminateExecution only
    EXPECT_FALSE(run().isRunActive());

    // The pop-up's Run says so when there is no START.
    state.theBlockCollection.clear();
    state.theLineCollection.clear();
    window->editor().mRun->trigger();
    // One box in all, so the four starts and stops before it asked nothing.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "No START block found. Please add a START block to your program.");
}

TEST_F(RunControlTest, MenusAndSliderFollowTheRun)
{
    countingFlowchart(1000000);
    ctlTcrollBar *slider = window->scroll_ExecutionDelay;
    slider->setValue(250);
    EXPECT_EQ(run().executionDelay(), 250);
    EXPECT_EQ(window->Text1->text(), "250");

    window->Image11->performClick();
    EXPECT_FALSE(window->mnufile->menuAction()->isEnabled());
    EXPECT_FALSE(window->mnuOption->menuAction()->isEnabled());
    // This run began with a delay of 250, so the slider's lower end rises from 0 to 1 while it
    // lasts. The 0 set next comes out as 1, and stopping brings the lower end back to 0.
    EXPECT_EQ(slider->Min(), 1);
    slider->setValue(0); // not below 1 during a run
    EXPECT_EQ(run().executionDelay(), 1);
    window->Image13->performClick();
    EXPECT_TRUE(window->mnufile->menuAction()->isEnabled());
    EXPECT_TRUE(window->mnuOption->menuAction()->isEnabled());
    EXPECT_EQ(slider->Min(), 0);

    // A run at delay 0 disables the slider until it ends.
    state.theBlockCollection.clear();
    state.theLineCollection.clear();
    slider->setValue(0);
    bool disabledDuring = false;
    // At delay 0 the run is over when performClick returns, so the slider has to be looked at from
    // inside a step. PROBE does this and then leaves for the next block, which lets the run reach
    // STOP. It refers to locals of this test and may run only while they exist.
    run().blocks().replaceBlock("PROBE", [&](Interpreter &r, cBlock &) {
        disabledDuring = !slider->Enabled();
        r.leaveBy();
    });
    flow.chain({flow.block("START"), flow.block("PROBE"), flow.block("STOP")});
    state.gModified = false;
    window->Image11->performClick();
    EXPECT_FALSE(run().isRunActive());
    EXPECT_TRUE(disabledDuring);
    EXPECT_TRUE(slider->Enabled());
}

TEST_F(RunControlTest, RunAsksToSaveFirstAndCancelRunsNothing)
{
    countingFlowchart(3);
    state.gModified = true;
    // A marker from before the click: a cancelled start must leave the console's contents alone.
    run().console.printLine("kept");
    // The answer is queued beforehand because the box is asked and answered within the click.
    ui.boxAnswers.push_back(platform::MsgResult::Cancel);
    window->Image11->performClick();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].title, "Save changes?");
    EXPECT_FALSE(run().isRunActive());
    EXPECT_EQ(run().console.line(0), "kept");
}

TEST_F(RunControlTest, TheRunsWindowsOpenFromTheirCommands)
{
    frmScreen *screen = rc().screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->isVisible());
    menuItem("mnuconsole")->trigger();
    EXPECT_TRUE(screen->isVisible());
    // Closing only hides the window, so the same pointer stays good and the button can show it
    // again.
    screen->close();
    EXPECT_FALSE(screen->isVisible());
    rc().Image24->click();
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(rc().Image24->toolTip(), "Screen Console");
    EXPECT_EQ(screen->parentWidget(), window.get());

    menuItem("mnuVariable")->trigger();
    EXPECT_TRUE(rc().varsWindow()->isVisible());
    rc().varsWindow()->close();
    rc().Image26->click();
    EXPECT_TRUE(rc().varsWindow()->isVisible());
    menuItem("mnuStack")->trigger();
    EXPECT_TRUE(rc().stackWindow()->isVisible());

    // View stands between File and Option; Run after them.
    QStringList menus;
    // Menu texts mark their shortcut letter with &, which has to go before they can be compared
    // with plain names.
    for (QAction *a : window->menuBar()->actions())
        menus << a->text().remove('&');
    EXPECT_LT(menus.indexOf("File"), menus.indexOf("View"));
    EXPECT_EQ(menus.indexOf("View") + 1, menus.indexOf("Option"));
    EXPECT_GT(menus.indexOf("Run"), menus.indexOf("Option"));
}

TEST_F(RunControlTest, ClearShowsTheConsoleAndMessagesShowTheirWindow)
{
    flow.chain({flow.block("START"), flow.block("FUNCTION", {"CLEAR"}), flow.block("OUTPUT", {"x", "nothing"}),
                flow.block("STOP")});
    state.gModified = false;
    window->scroll_ExecutionDelay->setValue(0);
    window->Image11->performClick();
    EXPECT_FALSE(run().isRunActive());
    EXPECT_TRUE(rc().screen()->isVisible());
    // A variable that is not defined prints as 0 and the run goes on to STOP; the complaint goes
    // to the messages, whose window opens by itself.
    EXPECT_EQ(run().console.line(0), "x 0");
    ASSERT_NE(rc().messageWindow(), nullptr);
    EXPECT_TRUE(rc().messageWindow()->isVisible());
    EXPECT_EQ(state.messages.text(), "Variable: nothing - not defined!\r\n");
}

TEST_F(RunControlTest, AnInputIsAnsweredInTheConsoleWindow)
{
    const QString input = flow.block("INPUT", {"Name?", "name"});
    flow.chain({flow.block("START"), input, flow.block("OUTPUT", {"Hello", "name"}), flow.block("STOP")});
    state.gModified = false;
    window->scroll_ExecutionDelay->setValue(1);
    // The input waits inside a step: the answer comes from an event.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (!run().console.inputWaiting())
            return;
        // Stopped before typing, as a further tick while the keys are handled would type the
        // answer again.
        answer.stop();
        rc().mnuconsole_Click();
        QTest::keyClicks(rc().screen(), "Ada");
        QTest::keyClick(rc().screen(), Qt::Key_Return);
    });
    answer.start(5);
    window->Image11->performClick();
    ASSERT_TRUE(waitUntil([&] { return !run().isRunActive(); }));
    EXPECT_EQ(run().console.line(0), "Name? >Ada");
    EXPECT_EQ(run().console.line(1), "Hello Ada");
}

TEST_F(RunControlTest, FileCommandsRefuseWhileAPausedRunIsUnderWay)
{
    countingFlowchart(1000000);
    window->scroll_ExecutionDelay->setValue(500);
    run().Run();
    // A paused run has its timer off but is still active, so the refusal has to go by the run and
    // not by the timer.
    run().PauseRun();
    ASSERT_TRUE(run().isRunActive());
    const int blocks = state.theBlockCollection.count();
    window->mnuNew_Click();
    EXPECT_EQ(state.theBlockCollection.count(), blocks);
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(ui.boxes.back().text, "The flowchart is running. Stop it first, then try again.");
    run().Stop();
}

// While a sub-program runs it is the open flowchart, and the main program it
// was called from waits with its unsaved edits; closing the window then must
// still ask about those edits.
TEST_F(RunControlTest, ClosingDuringASubProgramAsksAboutTheMainProgramsEdits)
{
    QTemporaryDir dir;
    // Counts to a thousand million, so the sub-program is certain to be still running when the
    // window is closed.
    writeFlowchart(dir.path(), "sub.wkz", [](FlowBuilder &f) {
        const QString add = f.block("ADD", {"i", "1", "i"});
        const QString test = f.block("IF_LESS", {"i", "1000000000"});
        f.chain({f.block("START"), f.block("DEFINITION", {"i", "0"}), add, test});
        f.line(test, add, "YES").line(test, f.block("STOP"), "NO");
    });
    flow.chain({flow.block("START"), flow.block("FUNCTION", {"sub", "", ""}), flow.block("STOP")});
    // The directory needs its closing slash because file names are appended to it directly.
    state.gCurrentDir = dir.path() + "/";
    state.gCurrentFile = state.gCurrentDir + "main.wkz";
    state.gModified = true;
    window->scroll_ExecutionDelay->setValue(5);
    ui.boxAnswers.push_back(platform::MsgResult::No); // run without saving first
    window->Image11->performClick();
    // One held caller means that the sub-program has taken the main program's place as the open
    // flowchart.
    ASSERT_TRUE(waitUntil([&] { return run().heldCallerCount() == 1; }));
    ASSERT_FALSE(state.gModified); // the sub-program on view is unchanged

    ui.boxAnswers.push_back(platform::MsgResult::Cancel);
    window->close();
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[1].title, "Save changes?");
    EXPECT_EQ(ui.boxes[1].text, "Project main.wkz isn't saved!\r\n\r\nSave changes?");
    // Cancel keeps the window open with the main program back in place: its name, its modified
    // mark and its three blocks, where the sub-program has five.
    EXPECT_EQ(state.gCurrentFile, state.gCurrentDir + "main.wkz");
    EXPECT_TRUE(state.gModified);
    EXPECT_EQ(state.theBlockCollection.count(), 3);
    run().Stop();
}

namespace {

// A clock that moves 100 ms each time it is read.
class SteppingClock : public platform::Clock {
public:
    std::uint32_t ticks = 0;
    // Adds before it returns, so the first reading is 100. A wait of 60 s measured on this clock
    // is over after 600 readings, however little real time has passed.
    std::uint32_t tickCount() override { return ticks += 100; }
    double secondsSinceMidnight() override { return 0; }
    QDateTime now() override { return {}; }
};

} // namespace

TEST_F(RunControlTest, ClosingTheWindowEndsAStepThatWaits)
{
    // An INPUT waiting for its answer, and a minute-long virtual pulse.
    const QList<QStringList> waits = {{"INPUT", "Name?", "name"}, {"vPulseOUT", "0", "60"}};
    for (const QStringList &w : waits) {
        SCOPED_TRACE(w.front().toStdString());
        // Gives each kind of wait an empty flowchart, without the blocks of the one before.
        SetUp();
        const QString waiting = flow.block(w[0], {w[1], w[2]});
        flow.chain({flow.block("START"), waiting, flow.block("STOP")});
        state.gModified = false;
        window->scroll_ExecutionDelay->setValue(1);
        // The close box while the block waits inside its step.
        bool closed = false;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            // inStep is asked first, so the current block is looked at only during a step. The
            // block's id then makes sure that the close falls into the waiting step and not into
            // START.
            if (!run().inStep() || run().gCurrentBlock->TagID() != waiting)
                return;
            closer.stop();
            window->close();
            closed = true;
        });
        closer.start(5);
        SteppingClock clock;
        platform::setClock(&clock);
        window->Image11->performClick();
        // Both parts are needed: before the waiting step begins inStep is false as well, and only
        // closed shows that the step was reached.
        const bool ended = waitUntil([&] { return closed && !run().inStep(); }, 5000);
        // The clock is a local of this pass, so it is taken out before the checks and before it
        // goes out of scope.
        platform::setClock(nullptr);
        EXPECT_TRUE(ended);
        EXPECT_LT(clock.ticks, 60000u); // the step did not sit out its minute
        EXPECT_FALSE(run().isRunActive());
        EXPECT_TRUE(ui.boxes.empty());
        window->Form_Unload();
        // Closing set this flag in the state that all passes share; left on, the next flowchart
        // would start in a program that is already shutting down.
        state.mShuttingDown = false;
    }
}
