/*
 * Starts the main window with a recorder in place of message boxes and file dialogs, and checks
 * its start values, its closing, its panel layout and the cutting of long texts. The fixture
 * installs a hook before calling Main, so that the program's end is counted instead of carried out
 * and requests to terminate a run are counted too. The closing tests queue answers in the
 * recorder, then close, exit or end the session. They compare the boxes asked, the shutdown count
 * and the modified flag: a cancelled question or a failed save must leave everything open, and any
 * other way out shuts down once.
 */
#include "board/board_link.h"
#include "controls/tcroll_bar.h"
#include "editor/main_window.h"
#include "editor/main_window_run.h"
#include "editor/recent_files_window.h"
#include "editor/startup.h"
#include "model/flowchart_file.h"
#include "model/program_state.h"
#include "support/printers.h"
#include "support/recording_ui.h"
#include "support/shown_bounds.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using platform::MsgResult;

namespace {

// The double space and the line breaks belong to the text; the window's string has to match it
// character by character.
const QString kQuestion = QStringLiteral("Project  isn't saved!\r\n\r\nSave changes?");

// Members are destroyed in reverse order, so the window goes while the state it refers to and the
// recorder still exist. Keep both declared before it.
struct MainWindow : ::testing::Test {
    RecordingUi ui;
    ProgramState state;
    std::unique_ptr<frmMain> window;
    int ends = 0;
    int terminations = 0;

    void SetUp() override
    {
        startupHooks() = {};
        // Main creates the window itself, so the hook has to be in place before the call; one
        // added later would miss this window.
        startupHooks().windowCreated.push_back([this](frmMain &w) {
            w.endProgram = [this] { ++ends; };
            QObject::connect(&w, &frmMain::TerminateExecutionRequested, [this] { ++terminations; });
        });
        StartOptions options;
        options.splashMs = 0;
        options.maximized = false;
        window = Main(state, options);
    }
    // The hooks outlive the fixture and the one installed above captures this, so they are emptied
    // before the fixture goes away.
    void TearDown() override { startupHooks() = {}; }

    // A modified, untitled flowchart of two joined blocks.
    void modify()
    {
        // Adding a shape sets gModified by itself, which is what makes the window ask before it
        // closes.
        state.theBlockCollection.AddShape(0, "id1", 100, 100);
        state.theBlockCollection.AddShape(0, "id2", 100, 200);
        state.theLineCollection.AddLine("id1", "id2", "");
        // A failed ASSERT returns only from this helper; the test that called it would carry on.
        ASSERT_TRUE(state.gModified);
    }
};

} // namespace

TEST_F(MainWindow, StartUpGivesTheStartValues)
{
    frmMain &w = *window;
    EXPECT_EQ(state.gSelectedShape, -1);
    EXPECT_EQ(state.gPreviousShape, -1);
    EXPECT_EQ(state.gDraggedShape, -1);
    EXPECT_TRUE(state.gLoadGui);
    // Start-up must not count as a change, or closing an untouched window would ask to save.
    EXPECT_FALSE(state.gModified);
    EXPECT_FALSE(state.mShuttingDown);
    EXPECT_EQ(state.gVersion, "5.6");
    EXPECT_TRUE(w.mPendingTool.isEmpty());
    EXPECT_FALSE(w.mAutoConnect);
    EXPECT_TRUE(w.mShowConnectMessages);
    EXPECT_EQ(w.mGridStep, 10);
    EXPECT_TRUE(w.mSnapToGrid);
    EXPECT_FALSE(w.mPanelHidden);
    EXPECT_FALSE(w.mBoardConnected);
    EXPECT_EQ(w.mMenuCaptions[0], "Temperature");
    EXPECT_EQ(w.mMenuCaptions[4], "Soil Moisture");
    EXPECT_EQ(w.picMenu->size(), QSize(220, 170));
    for (ctlTcrollBar *bar : {w.VScroll1, w.HScroll1}) {
        EXPECT_EQ(bar->Max(), 500);
        EXPECT_EQ(bar->LargeChange(), 10);
        EXPECT_EQ(bar->WheelChange(), 10);
        EXPECT_EQ(bar->Value(), 0);
    }
    EXPECT_EQ(w.scroll_ExecutionDelay->Value(), 1);
    EXPECT_EQ(w.Timer15->interval(), 3000);
    EXPECT_EQ(w.Timer16->interval(), 180);
    // The intervals are already set, but neither timer may run until something starts it.
    EXPECT_FALSE(w.Timer15->isActive() || w.Timer16->isActive());
    EXPECT_EQ(w.cmbMouseWheel->currentText(), "Idle");
    EXPECT_EQ(w.WorkSpace->gridStep(), 10);
}

TEST_F(MainWindow, CaptionAndStatusTextsAfterStartUp)
{
    frmMain &w = *window;
    EXPECT_EQ(w.windowTitle(), "Quellon 6 Build: 06232026 Version 5.6");
    EXPECT_EQ(w.Label16->text(), "Quellon 6 Ver 5.6 ");
    EXPECT_EQ(w.Label17->text(), "Corvale Edition  ");
    ASSERT_GE(w.List1->count(), 2);
    EXPECT_EQ(w.List1->item(0)->text(), "Pemblic...");
    EXPECT_EQ(w.List1->item(1)->text(), "Telegram Idle");
    EXPECT_EQ(w.cmbComPort->currentText(), "No Board");
    EXPECT_EQ(w.Frame1->title(), "Program Execution");
    EXPECT_EQ(w.Frame3->title(), "Recent Project Files");
}

// Builds the window without Main, so that load and activation can be called one at a time and the
// caption looked at after each.
TEST(MainWindowLoad, CaptionsFollowTheOrderOfTheStart)
{
    RecordingUi ui;
    ProgramState state;
    frmMain w(state);
    w.endProgram = [] {};
    int detections = 0;
    // Replaces the search for a board and reports success, which is why the port box must not read
    // "No Board" further down.
    w.DetectBoardPort = [&] { ++detections; return true; };
    w.Form_Load();
    EXPECT_EQ(w.windowTitle(), "Quellon 6  Build: 06223026 Version 5.6");
    w.Form_Activate();
    // The load leaves two spaces before "Build" and the first activation one, so the spacing tells
    // which step wrote the caption.
    EXPECT_EQ(w.windowTitle(), "Quellon 6 Build: 06223026 Version 5.6");
    EXPECT_NE(w.cmbComPort->currentText(), "No Board");
    // A caption of the test's own shows whether a second activation writes over it.
    state.setCaption("other");
    w.Form_Activate();
    EXPECT_EQ(detections, 1) << "later activations neither detect nor reload";
    EXPECT_EQ(w.windowTitle(), "other");
    w.Form_Unload();
}

TEST_F(MainWindow, StartPageHookRunsAtTheEnd)
{
    ProgramState other;
    QString captionSeen;
    // The hook keeps the caption it sees. Finding the finished text there proves that it ran after
    // the caption was set, not merely that it ran.
    startupHooks().showStartPage = [&](frmMain &) { captionSeen = other.caption(); };
    StartOptions options;
    options.splashMs = 0;
    options.maximized = false;
    auto w = Main(other, options);
    w->endProgram = [] {};
    EXPECT_EQ(captionSeen, "Quellon 6 Build: 06232026 Version 5.6");
    w->Form_Unload();
}

TEST_F(MainWindow, CancelKeepsEverything)
{
    modify();
    ui.boxAnswers = {MsgResult::Cancel};
    // QWidget::close returns false when the close event is ignored, so Cancel shows up here as a
    // refused close.
    EXPECT_FALSE(window->close());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].title, "Save changes?");
    EXPECT_EQ(ui.boxes[0].text, kQuestion);
    EXPECT_EQ(ui.boxes[0].buttons, platform::MsgButtons::YesNoCancel);
    EXPECT_EQ(ui.boxes[0].icon, platform::MsgIcon::Question);
    EXPECT_EQ(window->safeShutdownRuns(), 0);
    EXPECT_FALSE(state.mShuttingDown);
    EXPECT_TRUE(state.gModified);
    EXPECT_EQ(state.theBlockCollection.count(), 2);
    EXPECT_EQ(state.theLineCollection.count(), 1);
    EXPECT_EQ(ends, 0);
}

TEST_F(MainWindow, ClosingShutsDownExactlyOnce)
{
    // An unmodified flowchart closes without a box; a modified one asks once and closes on No.
    // Both have to shut down one time.
    struct Case {
        bool modified;
        std::deque<MsgResult> answers;
        size_t boxes;
    } cases[] = {{false, {}, 0}, {true, {MsgResult::No}, 1}};
    for (const Case &c : cases) {
        // Each case has its own recorder, so its count of boxes starts at 0.
        RecordingUi caseUi;
        ProgramState s;
        StartOptions options;
        options.splashMs = 0;
        options.maximized = false;
        auto w = Main(s, options);
        int ended = 0;
        // Replaces the counter that the fixture's hook gave this window, so each case counts its
        // own end.
        w->endProgram = [&] { ++ended; };
        if (c.modified)
            s.theBlockCollection.AddShape(0, "id1", 100, 100);
        caseUi.boxAnswers = c.answers;
        EXPECT_TRUE(w->close());
        EXPECT_EQ(caseUi.boxes.size(), c.boxes);
        EXPECT_EQ(w->safeShutdownRuns(), 1);
        EXPECT_TRUE(s.mShuttingDown);
        EXPECT_EQ(ended, 1);
        // Whatever comes later (the application's end) does not shut down again.
        w->Form_Unload();
        EXPECT_EQ(w->safeShutdownRuns(), 1);
    }
}

TEST_F(MainWindow, FailedOrCancelledSaveKeepsTheProgramOpen)
{
    modify();
    ui.boxAnswers = {MsgResult::Yes};
    ui.fileAnswers = {""}; // Save As cancelled
    EXPECT_FALSE(window->close());
    EXPECT_EQ(ui.fileDialogs.size(), 1);
    EXPECT_EQ(window->safeShutdownRuns(), 0);
    EXPECT_TRUE(state.gModified);

    // A folder that does not exist makes the save fail.
    ui.boxAnswers = {MsgResult::Yes};
    // This time a path is chosen and the writing fails. The close must therefore go by the result
    // of the save, not by whether the dialog was answered.
    ui.fileAnswers = {QDir::tempPath() + "/no/such/folder/x.wkz"};
    EXPECT_FALSE(window->close());
    EXPECT_EQ(window->safeShutdownRuns(), 0);
    EXPECT_EQ(state.theBlockCollection.count(), 2);
}

TEST_F(MainWindow, SavingOnCloseWritesTheFileAndCloses)
{
    modify();
    QTemporaryDir dir;
    const QString path = dir.path() + "/closing.wkz";
    // The flowchart has no file yet, so Yes leads on to the file dialog, which takes the queued
    // path.
    ui.boxAnswers = {MsgResult::Yes};
    ui.fileAnswers = {path};
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(window->safeShutdownRuns(), 1);
    EXPECT_EQ(terminations, 1);
}

TEST_F(MainWindow, ExitAsksLikeTheCloseBox)
{
    modify();
    ui.boxAnswers = {MsgResult::Cancel};
    window->mnuExit_Click();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].title, "Save changes?");
    EXPECT_EQ(ui.boxes[0].text, kQuestion);
    EXPECT_EQ(window->safeShutdownRuns(), 0);
    EXPECT_EQ(ends, 0);

    ui.boxAnswers = {MsgResult::No};
    window->mnuExit_Click();
    // The recorder still holds the cancelled question, so 2 means one question for each exit.
    EXPECT_EQ(ui.boxes.size(), 2u) << "the close handler asks no second time";
    EXPECT_EQ(window->safeShutdownRuns(), 1);
    EXPECT_EQ(ends, 1);
}

TEST_F(MainWindow, TerminationShutsDownOnceWithoutAsking)
{
    modify();
    // With 3 the window shuts down at once, although the flowchart is modified; with 2, in the
    // next test, it asks first and Cancel stops it.
    window->SessionEnd(3);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(window->safeShutdownRuns(), 1);
    EXPECT_EQ(ends, 1);
}

TEST_F(MainWindow, SessionEndAsksAndMayBeCancelled)
{
    modify();
    ui.boxAnswers = {MsgResult::Cancel};
    window->SessionEnd(2);
    EXPECT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(window->safeShutdownRuns(), 0);
    ui.boxAnswers = {MsgResult::No};
    window->SessionEnd(2);
    EXPECT_EQ(window->safeShutdownRuns(), 1);
    EXPECT_EQ(ends, 1);
}

TEST_F(MainWindow, SafeShutdownStopsEveryTimerAndEndsTheRun)
{
    QTimer own(window.get());
    own.start(1000);
    // This timer belongs to a separate top-level widget, so stopping only the main window's own
    // children would leave it running.
    QWidget otherWindow;
    QTimer foreign(&otherWindow);
    foreign.start(1000);
    window->Timer15->start();
    window->SafeShutdown();
    EXPECT_FALSE(own.isActive());
    EXPECT_FALSE(foreign.isActive());
    EXPECT_FALSE(window->Timer15->isActive());
    EXPECT_EQ(terminations, 1);
    EXPECT_TRUE(state.mShuttingDown);
}

TEST_F(MainWindow, LayoutPutsThePanelAtTheRightEdge)
{
    frmMain &w = *window;
    // The size is set and Form_Resize called by hand, so the layout can be checked without the
    // window being shown.
    w.centralWidget()->resize(1000, 700);
    w.Form_Resize();
    // x() is relative to the parent, so the offset of Picture3 is added to get the frame's right
    // edge.
    const int frame1Right = w.Picture3->x() + w.Frame1->x() + w.Frame1->width();
    EXPECT_NEAR(frame1Right, 1000, 1);
    EXPECT_EQ(w.VScroll1->x() + w.VScroll1->width(), w.Frame1->x());
    const QRect vBefore = w.VScroll1->geometry();

    // Hide, show, hide: the same positions each time.
    w.HideShowPanel_Click();
    EXPECT_TRUE(w.mPanelHidden);
    EXPECT_TRUE(w.HideShowPanel->isChecked());
    // isVisibleTo tells whether the frame would show if the window did, so it works for a window
    // that isn't on screen.
    EXPECT_FALSE(w.Frame1->isVisibleTo(&w));
    const QRect vHidden = w.VScroll1->geometry();
    EXPECT_GT(vHidden.x(), vBefore.x());
    w.HideShowPanel_Click();
    EXPECT_EQ(w.VScroll1->geometry(), vBefore);
    // The second hiding must land where the first did; positions worked out from the current ones
    // could drift with each click.
    w.HideShowPanel_Click();
    EXPECT_EQ(w.VScroll1->geometry(), vHidden);

    // A resize while hidden shows the panel again.
    w.Form_Resize();
    EXPECT_FALSE(w.mPanelHidden);
    EXPECT_FALSE(w.HideShowPanel->isChecked());
    EXPECT_EQ(w.VScroll1->geometry(), vBefore);
}

// What the window shows of texts that come from a run, the board or a file
// holds at most what a screen shows, cut with a mark: a line of the log list
// (a service's failure quoting its reply), the status text, and a line of
// the recent-files file in its window, which still chooses the whole line.
TEST_F(MainWindow, TheLogListStatusTextAndRecentFilesShowWhatAScreenShows)
{
    const QString reply(524288, QLatin1Char('r'));
    const QString value(600000, QLatin1Char('v'));
    RunControl &run = window->runControl();
    run.addLogLine(QStringLiteral("Failed: ") + reply);
    const QListWidgetItem *last = window->List1->item(window->List1->count() - 1);
    EXPECT_TRUE(last->text().startsWith(QStringLiteral("Failed: rrrr")));
    EXPECT_TRUE(withinShownBound(last->text())) << last->text().size() << " characters";

    run.setStatusLabel(value, 0x0000FF);
    EXPECT_TRUE(window->Label27->text().startsWith(QStringLiteral("vvvv")));
    EXPECT_EQ(overlongTexts(window.get()), QStringList());
    // The board's signal is a second way into the same label, beside the run's call above, and its
    // text has to be cut as well.
    emit window->board().statusText(reply, 0x000000);
    EXPECT_TRUE(window->Label27->text().startsWith(QStringLiteral("rrrr")));
    EXPECT_EQ(overlongTexts(window.get()), QStringList());

    const QString path = QStringLiteral("/") + value + QStringLiteral(".wkz");
    MRF recent({QStringLiteral("/a.wkz"), path});
    recent.show();
    EXPECT_EQ(overlongTexts(&recent), QStringList());
    // Item views take mouse events on their viewport, so the press goes there, at the middle of
    // the second row.
    QTest::mousePress(recent.List1->viewport(), Qt::LeftButton, {},
                      recent.List1->visualItemRect(recent.List1->item(1)).center());
    // Compared inside EXPECT_TRUE so that a failure prints the length and not the whole path of
    // some 600000 characters.
    EXPECT_TRUE(recent.chosen() == path) << recent.chosen().size() << " characters";
}
