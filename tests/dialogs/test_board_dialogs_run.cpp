// A flowchart made through the board block dialogs, saved, reopened and run
// against a simulated board: the board gets the blocks' commands and the
// input block stores the pin's state.
#include "board/board_link.h"
#include "device_dialog_fixture.h"
#include "dialogs/frm_analog_write.h"
#include "dialogs/frm_arin.h"
#include "dialogs/frm_shift.h"
#include "dialogs/pulse_out.h"
#include "interpreter/interpreter.h"
#include "platform/clock.h"
#include "support/simulated_board.h"
#include "support/temporary_data_root.h"
#include "support/wait.h"

#include <QDir>
#include <QRadioButton>
#include <QToolButton>

namespace {

// A clock that moves 100 ms each time it is read, so the pulse's waits end
// without waiting.
class SteppingClock : public platform::Clock {
public:
    std::uint32_t ticks = 1000;
    // The step is added before the value is returned, so the first reading is 1100, and 500 ms
    // have passed after five more readings.
    std::uint32_t tickCount() override { return ticks += 100; }
    // Reading the seconds does not advance the clock: after a tick count of 1100 it gives 1.1
    // until the next tickCount call.
    double secondsSinceMidnight() override { return ticks / 1000.0; }
    QDateTime now() override { return QDateTime::currentDateTime(); }
};

struct BoardDialogsRun : DeviceDialogTest {
    TemporaryDataRoot home;
    SimulatedBoard board;

    void connectBoard()
    {
        // This number and the COM7 typed below must name the same port.
        board.mapAs(7);
        w().board().handshakeSeconds = 0.5;
        w().cmbComPort->setEditText("COM7");
        // The reply is set up before the click, because the click starts the connection that needs
        // it.
        board.answerQuery("S1~B1");
        w().cmdOpenCom->click();
    }
    QString keyOf(const BlockPtr &b) const { return b->TagID(); }
};

} // namespace

TEST_F(BoardDialogsRun, AFlowchartMadeThroughTheDialogsDrivesTheBoard)
{
    state.theBlockCollection.clear();
    state.theLineCollection.clear();
    const BlockPtr start = block("start", 300, 10, "START", 90, 30);
    start->setCaptionToAction();

    // Each handler is registered before the create call it serves, since create opens the dialog.
    onShow<PulseOUT>([](PulseOUT &d) {
        d.Option1->option(2)->click(); // pin 8
        d.cboxStringOperation->setEditText("0.5");
        ok(d);
    });
    const BlockPtr pulse = create("PulseOUT", {345, 80});
    onShow<FrmSHIFT>([](FrmSHIFT &d) {
        d.Option1->option(5)->click();
        ok(d);
    });
    const BlockPtr shift = create("SHIFTREGISTER", {345, 150});
    onShow<frmAnalogWrite>([](frmAnalogWrite &d) {
        d.Option1->option(2)->click(); // pin 10
        d.Text4->setEditText("200");
        ok(d);
    });
    const BlockPtr pwm = create("ANALOG-WRITE", {345, 220});
    onShow<frmARIN>([](frmARIN &d) {
        d.Option1->option(1)->click(); // pin 3
        ok(d);
    });
    const BlockPtr input = create("ARINPUT", {345, 290});
    // A block that was not created stops the test here, before keyOf dereferences its pointer.
    ASSERT_TRUE(pulse && shift && pwm && input);
    const BlockPtr stop = block("stop", 300, 360, "STOP", 90, 30);
    stop->setCaptionToAction();
    for (const auto &[from, to] : {std::pair{start, pulse}, std::pair{pulse, shift}, std::pair{shift, pwm},
                                   std::pair{pwm, input}, std::pair{input, stop}})
        state.theLineCollection.AddLine(keyOf(from), keyOf(to), QString());

    const QString path = QDir(home.path()).filePath("board.wkz");
    ui.fileAnswers.push_back(path);
    ASSERT_TRUE(w().mnuSave_Click());
    // With both collections emptied, the six blocks counted below (start, four device blocks,
    // stop) can only come from the file.
    state.theBlockCollection.clear();
    state.theLineCollection.clear();
    ASSERT_TRUE(w().openFlowchart(path));
    ASSERT_EQ(state.theBlockCollection.count(), 6);

    connectBoard();
    ASSERT_TRUE(w().mBoardConnected);
    // Drops what the board received while connecting, so only the run's own lines are compared.
    board.clearReceived();
    SteppingClock clock;
    platform::setClock(&clock);
    w().Image11->performClick();
    // The result is kept and asserted only after the clock is reset: a failed ASSERT returns at
    // once and would leave the global clock pointing at a destroyed local.
    const bool ended = waitUntil([&] { return !w().interpreter().isRunActive(); }, 10000);
    platform::setClock(nullptr);
    ASSERT_TRUE(ended);
    ASSERT_TRUE(waitUntil([&] { return board.received().count('\n') >= 4; }));

    QList<QByteArray> commands;
    for (const QByteArray &line : board.receivedLines())
        if (line != "*") // the status query of the reader
            commands << line;
    EXPECT_EQ(commands, (QList<QByteArray>{"e000", "f000", "A5,1", "7200"}));
    // The list above leaves out "*" lines; this check also requires the four commands to arrive
    // back to back, with no query between them.
    EXPECT_TRUE(board.received().contains("e000\nf000\nA5,1\n7200\n"));
    EXPECT_EQ(w().interpreter().getVar("PIN3"), "1");
    EXPECT_TRUE(state.messages.text().isEmpty()) << state.messages.text().toStdString();
}
