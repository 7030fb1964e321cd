// The main window's board controls over a simulated board: connect and
// disconnect through the button and the "Comm" menu, the lamp and text, the
// readings frame, the shutdown, and a run that drives the board.
#include "board/board_link.h"
#include "board/board_readings_frame.h"
#include "board_windows/uploader_window.h"
#include "controls/xp_button.h"
#include "editor/main_window.h"
#include "interpreter/interpreter.h"
#include "model/program_state.h"
#include "support/flow_builder.h"
#include "support/printers.h"
#include "support/recording_ui.h"
#include "support/simulated_board.h"
#include "support/temporary_data_root.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// A loaded main window beside a simulated board mapped as port 7. The window is declared last and
// so destroyed first, while the board and the state are still there.
struct MainWindowBoard : ::testing::Test {
    TemporaryDataRoot home;
    RecordingUi ui;
    SimulatedBoard board;
    ProgramState state;
    std::unique_ptr<frmMain> window;

    void SetUp() override
    {
        // Mapped before the load, because the load fills the list of ports and COM7 has to be in
        // it.
        board.mapAs(7);
        window = std::make_unique<frmMain>(state);
        window->Form_Load();
        // Keeps the wait for the board's answer short.
        window->board().handshakeSeconds = 0.5;
        window->cmbComPort->setEditText("COM7");
    }
};

} // namespace

TEST_F(MainWindowBoard, ConnectAndDisconnectShowOnTheControls)
{
    frmMain &w = *window;
    EXPECT_EQ(w.Label27->text(), "NOT Connected");
    EXPECT_TRUE(w.cmbComPort->findText("COM7") >= 0) << "the load lists the ports";
    w.cmbComPort->setEditText("COM7");

    // The reply has to be ready before the click, since connecting queries the board. Its E77
    // shows as 77 in Text9, and its A1 lights indicator 0.
    board.answerQuery("S1~E77@A1");
    w.cmdOpenCom->click();
    EXPECT_TRUE(w.mBoardConnected);
    EXPECT_EQ(w.Label27->text(), "Connected");
    EXPECT_EQ(w.Label27->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    EXPECT_TRUE(w.Shape3->styleSheet().contains("#00ff00"));
    EXPECT_EQ(w.mnuOpen->text(), "Close");
    EXPECT_FALSE(w.cmdDetect->isEnabled());
    EXPECT_TRUE(w.Image6->isEnabled());
    EXPECT_EQ(w.cmbComPort->currentText(), "COM7");
    EXPECT_EQ(w.boardReadings->box("Text9")->text(), "77");
    EXPECT_EQ(w.boardReadings->box("Text8")->text(), "1");
    EXPECT_TRUE(w.boardReadings->indicator(0)->styleSheet().contains("#00ff00"));

    // While connected, the menu entry reads "Close", and the same action that opens the port now
    // closes it.
    w.mnuOpen->trigger();
    EXPECT_FALSE(w.mBoardConnected);
    // A deliberate disconnect has its own text, different from the "NOT Connected" shown after the
    // load.
    EXPECT_EQ(w.Label27->text(), "Dis-Connected");
    EXPECT_EQ(w.Label27->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_TRUE(w.Shape3->styleSheet().contains("#e0e0e0"));
    EXPECT_TRUE(w.cmdDetect->isEnabled());
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(MainWindowBoard, ShutdownClosesThePort)
{
    board.answerQuery("S1~");
    window->cmdOpenCom->click();
    ASSERT_TRUE(window->mBoardConnected);
    window->SafeShutdown();
    EXPECT_FALSE(window->mBoardConnected);
    // The link is asked too: the window's flag alone would not show that the port and the link's
    // timer have really stopped.
    EXPECT_FALSE(window->board().isOpen());
    EXPECT_FALSE(window->board().Timer14.isActive());
}

TEST_F(MainWindowBoard, ARunDrivesTheConnectedBoard)
{
    Interpreter run(state);
    window->connectBoardTo(run);
    board.answerQuery("S1~");
    window->cmdOpenCom->click();
    ASSERT_TRUE(window->mBoardConnected);
    // Connecting has already sent something to the board; without this the count of lines below
    // would include it.
    board.clearReceived();

    FlowBuilder flow(state);
    // Two outputs of different kinds: ArDIO-ON with 7 sends the single line "c" to the board,
    // while DIO-ON with O1 only switches a virtual output in the link's state and sends nothing.
    flow.chain({flow.block("START"), flow.block("ArDIO-ON", {"7"}), flow.block("DIO-ON", {"O1"}),
                flow.block("STOP")});
    run.Run();
    ASSERT_TRUE(SimulatedBoard::waitFor([&] { return !run.isRunActive(); }, 5000));
    // The line may reach the board after the run has ended, so its arrival is waited for
    // separately.
    ASSERT_TRUE(SimulatedBoard::waitFor([&] { return board.receivedLines().size() == 1; }));
    EXPECT_EQ(board.received(), "c\n");
    EXPECT_TRUE(window->board().state.boardOutput(7));
    EXPECT_TRUE(window->board().state.virtualOutputOn(1));
}

TEST_F(MainWindowBoard, UploadFirmwareGivesTheBoardUpAndOpensTheUploader)
{
    frmMain &w = *window;
    board.answerQuery("S1~");
    w.cmdOpenCom->click();
    ASSERT_TRUE(w.mBoardConnected);
    ASSERT_EQ(w.mnuUpload->text(), "Upload Firmware...");
    EXPECT_TRUE(w.mnuComm->actions().contains(w.mnuUpload));

    bool opened = false;
    // The uploader is modal, so the trigger further down does not return until it closes. The shot
    // is set up beforehand and fires inside the uploader's event loop, where it finds the window
    // and closes it.
    QTimer::singleShot(0, [&] {
        if (auto *uploader = qobject_cast<frmreguploader *>(QApplication::activeModalWidget())) {
            opened = true;
            uploader->close();
        }
    });
    w.mnuUpload->trigger();

    EXPECT_TRUE(opened);
    EXPECT_FALSE(w.mBoardConnected);
    // The port must really be closed here, not just shown as such, so that it is free for the
    // upload.
    EXPECT_FALSE(w.board().port.isOpen());
    EXPECT_EQ(w.Label27->text(), "NOT Connected");
    EXPECT_TRUE(w.cmdOpenCom->isEnabled());
}

// No panel is open, so the simulation scan sleeps: INP still reads inputs
// 0..3 as the inverted digital inputs the board reports at that moment.
TEST_F(MainWindowBoard, INPReadsTheConnectedBoardsInputsWhileTheScanSleeps)
{
    Interpreter run(state);
    window->connectBoardTo(run);
    board.answerQuery("S1~A1B0C1D0");
    window->cmdOpenCom->click();
    ASSERT_TRUE(window->mBoardConnected);
    auto *scanTimer = window->findChild<QTimer *>(QStringLiteral("Timer1"));
    ASSERT_TRUE(scanTimer);
    // The scan has to be asleep for this test to mean anything: the inputs must come from the
    // board's report, not from a scan.
    EXPECT_FALSE(scanTimer->isActive());

    FlowBuilder flow(state);
    flow.chain({flow.block("START"), flow.block("INP", {"", "i0"}), flow.block("INP", {"", "i1"}),
                flow.block("INP", {"", "i2"}), flow.block("INP", {"", "i3"}), flow.block("INP", {"", "i4"}),
                flow.block("STOP")});
    const auto readInputs = [&] {
        run.Run();
        // The lambda returns a value, so the fatal ASSERT macros can't be used in it and EXPECT
        // takes their place.
        EXPECT_TRUE(SimulatedBoard::waitFor([&] { return !run.isRunActive(); }, 5000));
        QString read;
        for (int k = 0; k <= 4; ++k)
            read += run.getVar(QStringLiteral("i%1").arg(k));
        return read;
    };
    // The report arrives through the event loop; a run started earlier could still read the old
    // inputs.
    EXPECT_TRUE(SimulatedBoard::waitFor([&] { return window->board().state.mDigitalInputs[0] == 1; }));
    // The board reports 1, 0, 1, 0, which inverted is 0101; i4 does not come from the board and
    // adds the last 1.
    EXPECT_EQ(readInputs(), "01011");

    // A line the board sends unasked must change the inputs too: 0, 1, 0, 1 now reads as 1010,
    // again followed by i4's 1.
    board.sendLine("A0B1C0D1");
    EXPECT_TRUE(SimulatedBoard::waitFor([&] { return window->board().state.mDigitalInputs[0] == 0; }));
    EXPECT_EQ(readInputs(), "10101");
    EXPECT_FALSE(scanTimer->isActive());

    window->mnuOpen->trigger();
    ASSERT_FALSE(window->mBoardConnected);
    EXPECT_EQ(readInputs(), "11111") << "the panels' levels again";
}
