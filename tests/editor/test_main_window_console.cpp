// The main window's test console button: it gives the board up, holds a
// running flowchart and shows the console; afterwards the main window stays
// disconnected.
#include "board/board_link.h"
#include "board_windows/test_console_window.h"
#include "controls/tcroll_bar.h"
#include "controls/xp_button.h"
#include "editor/main_window.h"
#include "interpreter/interpreter.h"
#include "model/program_state.h"
#include "platform/clock.h"
#include "support/fake_sysfs.h"
#include "support/flow_builder.h"
#include "support/printers.h"
#include "support/recording_ui.h"
#include "support/simulated_board.h"
#include "support/temporary_data_root.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

struct MainWindowConsole : ::testing::Test {
    TemporaryDataRoot home;
    FakeSysfs sysfs;
    RecordingUi ui;
    SimulatedBoard board;
    ProgramState state;
    std::unique_ptr<frmMain> window;
    // Taken while the fixture is constructed, before SetUp assigns its own hook. TearDown puts it
    // back, because that hook captures this fixture and must not outlive it.
    std::function<void(arduinoCB &)> savedRun = arduinoCB::modalRun();

    // What the console found when it was shown.
    int shown = 0;
    // This flag and the ones below start at the value expectReleased rejects, so a hook that never
    // ran cannot pass.
    bool mainPortOpenWhileShown = true;
    bool consoleCouldOpenThePort = false;
    QString consoleTitle;
    bool pointerWasDefault = false;

    void SetUp() override
    {
        // The same 7 is typed as COM7 below and opened by the console in the hook.
        board.mapAs(7, "USB-SERIAL CH340");
        window = std::make_unique<frmMain>(state);
        window->Form_Load();
        window->board().handshakeSeconds = 0.5;
        window->cmbComPort->setEditText("COM7");
        arduinoCB::modalRun() = [this](arduinoCB &console) {
            ++shown;
            consoleTitle = console.windowTitle();
            pointerWasDefault = QGuiApplication::overrideCursor() == nullptr;
            // Read before the console opens port 7 itself, so the two results stay apart: first
            // that the main window has let go, then that another owner can take the port.
            mainPortOpenWhileShown = window->board().port.isOpen();
            consoleCouldOpenThePort = console.console().SerOpen(7);
            console.close();
        };
    }
    void TearDown() override { arduinoCB::modalRun() = savedRun; }

    // Holds for any start, connected or not, as long as the SetUp hook is in place and Image28 was
    // clicked once: a second click would make shown 2.
    void expectReleased()
    {
        frmMain &w = *window;
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(consoleTitle, "Arduino Control Panel");
        EXPECT_TRUE(pointerWasDefault) << "the console's load puts the pointer back";
        EXPECT_FALSE(mainPortOpenWhileShown);
        EXPECT_TRUE(consoleCouldOpenThePort);
        EXPECT_FALSE(w.mBoardConnected);
        EXPECT_FALSE(w.board().isOpen());
        EXPECT_FALSE(w.board().Timer14.isActive());
        EXPECT_EQ(w.Label27->text(), "NOT Connected");
        EXPECT_EQ(w.Label27->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        EXPECT_TRUE(w.Shape3->styleSheet().contains("#e0e0e0")) << w.Shape3->styleSheet().toStdString();
        EXPECT_TRUE(w.cmdDetect->isEnabled());
        EXPECT_TRUE(w.Image6->isEnabled());
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
};

} // namespace

TEST_F(MainWindowConsole, TheButtonGivesTheConnectedBoardUpAndHoldsTheRun)
{
    frmMain &w = *window;
    ASSERT_NE(w.Image28, nullptr);
    EXPECT_EQ(w.Image28->toolTip(), "Arduino control and monitoring panel");
    EXPECT_EQ(w.Image28->cursor().shape(), Qt::PointingHandCursor);

    // The reply is set up before the click, because the connection is already expected on the line
    // after it.
    board.answerQuery("S1~");
    w.cmdOpenCom->click();
    ASSERT_TRUE(w.mBoardConnected);

    FlowBuilder flow(state);
    // i starts at 0 and grows by 1 each round, and YES leads back to the ADD while i is below
    // 1000000000. The run is therefore still going when the console button is clicked.
    const QString add = flow.block("ADD", {"i", "1", "i"});
    const QString test = flow.block("IF_LESS", {"i", "1000000000"});
    flow.chain({flow.block("START"), flow.block("DEFINITION", {"i", "0"}), add, test});
    flow.line(test, add, "YES").line(test, flow.block("STOP"), "NO");
    state.gModified = false;
    w.scroll_ExecutionDelay->setValue(5);
    w.Image11->performClick();
    // Only a timer seen running here gives meaning to its being off after the click.
    ASSERT_TRUE(w.interpreter().timerRunnerEnabled());

    w.Image28->click();

    expectReleased();
    EXPECT_TRUE(w.interpreter().isRunActive()) << "the run is held, not ended";
    EXPECT_FALSE(w.interpreter().timerRunnerEnabled());

    // Nothing reconnects afterwards.
    platform::pumpEventsFor(50);
    EXPECT_FALSE(w.mBoardConnected);
    EXPECT_FALSE(w.board().isOpen());
    // A held run still counts as active, so the test ends it before the window goes.
    w.interpreter().Stop();
}

TEST_F(MainWindowConsole, TheSameDisplayWhenNotConnected)
{
    window->Image28->click();
    expectReleased();
}

TEST_F(MainWindowConsole, AFailureToOpenTheConsoleIsReported)
{
    // This replaces the SetUp hook, so shown stays 0 and expectReleased would not fit; the outcome
    // is checked line by line instead. The exception's text ends up after the colon in the
    // message.
    arduinoCB::modalRun() = [](arduinoCB &) { throw std::runtime_error("no display"); };
    window->Image28->click();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Cannot open Arduino panel: no display");
    EXPECT_EQ(ui.boxes[0].icon, platform::MsgIcon::Critical);
    EXPECT_EQ(window->Label27->text(), "NOT Connected");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Opened from the toolbar, the console finds the board by its port's name
// on its first showing and says so; with no name that fits it asks for the
// port number.
TEST_F(MainWindowConsole, OnOpeningTheConsoleFindsTheBoardByItsPortName)
{
    struct Row {
        const char *device;
        bool found;
        const char *label21;
    };
    // The last name also contains "Serial" yet must not match, so that word alone does not make a
    // board.
    const Row rows[] = {
        {"USB-SERIAL CH340", true, "Click OPEN to connect to Arduino board..."},
        {"Arduino Uno", true, "Click OPEN to connect to Arduino board..."},
        {"USB2.0-Serial", true, "Click OPEN to connect to Arduino board..."},
        {"Standard Serial over Bluetooth link", false, "No Arduino UNO board detected. Check connections."},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.device);
        // Port 7 stays the same in each row; just the name it is listed under changes.
        board.mapAs(7, QString::fromLatin1(r.device));
        // The recorder lives through all rows, so the count of prompts has to start from zero in
        // each.
        ui.inputPrompts.clear();
        QString port, label21, label39;
        // Captures the strings of this pass by reference; the next pass assigns a fresh hook
        // before it clicks.
        arduinoCB::modalRun() = [&](arduinoCB &console) {
            console.show();
            // The search belongs to the first showing, so this hook really shows the console and
            // waits for it. If the wait fails, ASSERT leaves just the lambda: the strings stay
            // empty and the comparisons after the click fail too.
            ASSERT_TRUE(SimulatedBoard::waitFor([&] { return console.console().mShownOnce; }, 5000));
            port = console.cmbComPort->currentText();
            label21 = console.Label21->text();
            label39 = console.Label39->text();
            console.close();
        };
        // Needed in each pass, since the console click of the pass before made the main window
        // give the board up.
        board.answerQuery("S1~");
        window->cmdOpenCom->click(); // the main window holds the board first
        window->Image28->click();
        EXPECT_EQ(label21, QString::fromLatin1(r.label21));
        if (r.found) {
            EXPECT_EQ(port, "COM7");
            EXPECT_EQ(label39, "Click OPEN to connect the port...");
            EXPECT_TRUE(ui.inputPrompts.empty()) << "no question when the name fits";
        } else {
            EXPECT_EQ(port, "No Board");
            EXPECT_EQ(ui.inputPrompts.size(), 1u) << "the port number is asked for";
        }
    }
}
