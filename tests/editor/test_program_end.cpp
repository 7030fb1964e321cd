// The program ends when its main window closes or when it is told to end,
// whatever other windows are open at the time.
#include "board/avrdude_runner.h"
#include "board/fake_programs.h"
#include "editor/main_window.h"
#include "editor/main_window_run.h"
#include "editor/start_page.h"
#include "editor/startup.h"
#include "editor/termination.h"
#include "model/helpers.h"
#include "interpreter/interpreter.h"
#include "model/program_state.h"
#include "support/flow_builder.h"
#include "support/local_web_server.h"
#include "support/processes.h"
#include "support/recording_ui.h"
#include "support/test_settings.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>

namespace {

struct ProgramEnd : ::testing::Test {
    RecordingUi ui;
    ProgramState state;
    std::unique_ptr<frmMain> window;

    void SetUp() override
    {
        startupHooks() = {};
        StartOptions options;
        options.splashMs = 0;
        options.maximized = false;
        window = Main(state, options); // with the program's own end
    }
    void TearDown() override { startupHooks() = {}; }

    // Every tool window there is: console, variables, stack, messages, the
    // LCD and each virtual project.
    void openEveryToolWindow()
    {
        RunControl &run = window->runControl();
        run.mnuconsole_Click();
        run.mnuVariable_Click();
        run.mnuStack_Click();
        ShowMessage(state, QStringLiteral("a message"));
        window->Image7_MouseDown();
        for (int i = 0; i < window->Combo1->count(); ++i) {
            window->Combo1->setCurrentIndex(i);
            window->Combo1_Click();
        }
        QCoreApplication::processEvents();
    }

    static int visibleWindows()
    {
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            n += w->isVisible();
        return n;
    }

    // Runs the event loop as the program does; 99 when it did not end (a
    // guard against a hang, long enough for a loaded machine).
    static int runUntilTheProgramEnds()
    {
        QTimer neverEnded;
        neverEnded.setSingleShot(true);
        QObject::connect(&neverEnded, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        neverEnded.start(60000);
        return QApplication::exec();
    }
};

} // namespace

TEST_F(ProgramEnd, ClosingTheMainWindowEndsItWithEveryToolWindowOpen)
{
    openEveryToolWindow();
    ASSERT_GE(visibleWindows(), 9);
    QTimer::singleShot(0, window.get(), [this] { window->close(); });
    EXPECT_EQ(runUntilTheProgramEnds(), 0);
    EXPECT_EQ(visibleWindows(), 0);
    EXPECT_EQ(window->safeShutdownRuns(), 1);
}

TEST_F(ProgramEnd, ExitEndsItWithEveryToolWindowOpen)
{
    openEveryToolWindow();
    QTimer::singleShot(0, window.get(), [this] { window->mnuExit_Click(); });
    EXPECT_EQ(runUntilTheProgramEnds(), 0);
    EXPECT_EQ(visibleWindows(), 0);
}

TEST_F(ProgramEnd, TerminationSignalsEndItWithEveryToolWindowOpen)
{
    InstallTerminationHandler(*window);
    openEveryToolWindow();
    state.theBlockCollection.AddShape(0, QStringLiteral("id1"), 100, 100); // modified: still no question
    QTimer::singleShot(0, [] { std::raise(SIGTERM); });
    EXPECT_EQ(runUntilTheProgramEnds(), 0);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(visibleWindows(), 0);
    EXPECT_EQ(window->safeShutdownRuns(), 1);
}

// A firmware upload's avrdude, and what it started, end with the program.
TEST_F(ProgramEnd, TheShutdownEndsARunningAvrdudeAndItsChildren)
{
    QTemporaryDir folder;
    const QString pidFile = folder.filePath("child");
    const QString fake = writeProgram(folder.filePath("avrdude"), startALongChild(pidFile) + "wait\n");
    ASSERT_TRUE(QFileInfo(fake).isExecutable());
    AvrdudeRunner runner;
    runner.pollMs = 20;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (childStarted(pidFile)) {
            closer.stop();
            window->SafeShutdown();
        }
    });
    closer.start(10);
    QString output;
    EXPECT_EQ(runner.RunAvrdudeWithCapture(fake, {}, folder.path(), 120, output, nullptr, 5), AvrdudeRunner::kStopped);
    const pid_t child = pidFromFile(pidFile);
    ASSERT_GT(child, 0);
    EXPECT_TRUE(processEnds(child)) << "avrdude's child still runs";
}

// A flowchart that loops for ever at delay 0 runs its steps in a loop that
// lets events in: closing the window inside it still ends the program.
TEST_F(ProgramEnd, ClosingDuringAnEndlessRunEndsIt)
{
    openEveryToolWindow();
    FlowBuilder flow(state);
    const QString start = flow.block(QStringLiteral("START"));
    const QString count =
        flow.block(QStringLiteral("ADD"), {QStringLiteral("i"), QStringLiteral("1"), QStringLiteral("i")});
    flow.line(start, count).line(count, count);
    state.gModified = false;
    window->interpreter().scroll_ExecutionDelay_Change(0);
    QTimer::singleShot(0, window.get(), [this] { window->runControl().Run(); });
    // Closed once the run has made steps, however slow the machine is.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, window.get(), [this, &closer] {
        if (window->interpreter().ifVarGetValue(QStringLiteral("i")).toInt() > 0) {
            closer.stop();
            window->close();
        }
    });
    closer.start(1);
    EXPECT_EQ(runUntilTheProgramEnds(), 0);
    EXPECT_GT(window->interpreter().ifVarGetValue(QStringLiteral("i")).toInt(), 0) << "the run ran";
    EXPECT_FALSE(window->interpreter().timerRunnerEnabled());
    EXPECT_EQ(visibleWindows(), 0);
}

// A run whose web request gets no answer: closing the window ends the
// request, the run and the program at once, and nothing is logged.
TEST_F(ProgramEnd, ClosingDuringAWebRequestThatGetsNoAnswerEndsItAtOnce)
{
    LocalWebServer server;
    ASSERT_TRUE(server.listening());
    server.answer("", LocalWebServer::Answer::stall());
    writeSetting(QStringLiteral("Internet/blynk"), server.baseUrl());
    FlowBuilder flow(state);
    flow.chain({flow.block(QStringLiteral("START")),
                flow.block(QStringLiteral("BlynkREAD"), {QStringLiteral("tok"), QStringLiteral("v"), QStringLiteral("V1")}),
                flow.block(QStringLiteral("STOP"))});
    state.gModified = false;
    QTimer::singleShot(0, window.get(), [this] { window->runControl().Run(); });
    QElapsedTimer sinceClose;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, window.get(), [&] {
        if (!server.requests.isEmpty()) {
            closer.stop();
            sinceClose.start();
            window->close();
        }
    });
    closer.start(1);
    const int logLines = window->List1->count();
    EXPECT_EQ(runUntilTheProgramEnds(), 0);
    EXPECT_LT(sinceClose.elapsed(), 1000); // the request's time-out is 10 s
    EXPECT_EQ(server.requests.size(), 1);
    EXPECT_EQ(window->List1->count(), logLines) << "nothing logged after the end";
    EXPECT_FALSE(window->interpreter().isRunActive());
    writeSetting(QStringLiteral("Internet/blynk"), {});
}

// A termination signal while the modal start page is up goes through the
// main window's shutdown: the page closes, the shutdown runs once and the
// program is asked to end, whichever of the three signals it is.
TEST(ProgramStart, ATerminationSignalWhileTheStartPageIsUpEndsTheProgramThroughItsShutdown)
{
    RecordingUi ui;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        startupHooks() = {};
        int endsAsked = 0;
        bool pageWasUp = false;
        bool pageStayed = false;
        startupHooks().windowCreated.push_back([&endsAsked](frmMain &w) { w.endProgram = [&endsAsked] { ++endsAsked; }; });
        startupHooks().windowStarted.push_back([](frmMain &w) { InstallTerminationHandler(w); });
        startupHooks().showStartPage = [&](frmMain &w) {
            QTimer::singleShot(0, [&, signal] {
                pageWasUp = qobject_cast<Form7 *>(QApplication::activeModalWidget()) != nullptr;
                std::raise(signal);
            });
            // A page the signal did not close fails here rather than hanging.
            QTimer::singleShot(30000, [&] {
                if (QWidget *page = QApplication::activeModalWidget()) {
                    pageStayed = true;
                    page->close();
                }
            });
            ShowStartPage(w);
        };
        ProgramState state;
        StartOptions options;
        options.splashMs = 0;
        options.maximized = false;
        std::unique_ptr<frmMain> window = Main(state, options);
        EXPECT_TRUE(pageWasUp) << signal;
        EXPECT_FALSE(pageStayed) << signal;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << signal;
        EXPECT_TRUE(state.mShuttingDown) << signal;
        EXPECT_EQ(window->safeShutdownRuns(), 1) << signal;
        EXPECT_EQ(endsAsked, 1) << signal;
        EXPECT_TRUE(ui.boxes.empty()) << signal;
    }
    startupHooks() = {};
}

// The main window closed before the start page comes up (the user closes it
// while the start's first activation still looks for the board): neither
// the start page nor the file to open comes up, and the program is to end.
TEST(ProgramStart, AMainWindowClosedDuringTheStartShowsNeitherTheStartPageNorTheFile)
{
    RecordingUi ui;
    QTemporaryDir folder;
    const QString flowchart = folder.filePath("mine.wkz");
    ASSERT_TRUE(QFile::copy(TARNWICK_SOURCE_DIR "/System/NEW_TEMPLATE.wkz", flowchart));
    for (const QString &file : {QString(), flowchart}) {
        startupHooks() = {};
        int endsAsked = 0;
        bool pageShown = false;
        startupHooks().windowCreated.push_back([&endsAsked](frmMain &w) { w.endProgram = [&endsAsked] { ++endsAsked; }; });
        startupHooks().windowStarted.push_back([](frmMain &w) { w.close(); });
        startupHooks().showStartPage = [&pageShown](frmMain &) { pageShown = true; };
        ProgramState state;
        StartOptions options;
        options.splashMs = 0;
        options.maximized = false;
        options.fileToOpen = file;
        std::unique_ptr<frmMain> window = Main(state, options);
        EXPECT_FALSE(pageShown) << file.toStdString();
        EXPECT_NE(state.gCurrentFile, flowchart) << file.toStdString();
        EXPECT_TRUE(state.mShuttingDown) << file.toStdString();
        EXPECT_EQ(window->safeShutdownRuns(), 1) << file.toStdString();
        EXPECT_EQ(endsAsked, 1) << file.toStdString();
        EXPECT_TRUE(ui.boxes.empty()) << file.toStdString();
    }
    startupHooks() = {};
}
