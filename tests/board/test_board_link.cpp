// The connect handshake, the status-line reader and the ways the main
// window gives up the port, over a simulated board.
#include "board/board_link.h"
#include "model/program_state.h"
#include "support/printers.h"
#include "support/recording_ui.h"
#include "support/simulated_board.h"
#include "support/temporary_data_root.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Names COM7, the port that the fixture maps to the simulated board; a test that fails on another
// port needs a text of its own.
const QString kNoAnswer = "Unable to communicate with the board on COM7.\r\n"
                          "Try unplugging and reconnecting the board, then click '?' and reopen the port.";

class BoardLinkTest : public ::testing::Test {
protected:
    TemporaryDataRoot home;
    SimulatedBoard board;
    ProgramState program;
    BoardLink link{program};
    RecordingUi ui;

    BoardLinkTest()
    {
        board.mapAs(7);
        // The scan comes before the text is set, because listing the ports also chooses the first
        // one and would replace "COM7".
        link.chooser.ScanComPorts();
        link.chooser.setPortText("COM7");
        link.handshakeSeconds = 0.6; // the full 4 s wait has a test of its own
    }
    // Shuts the link down while the simulated board, destroyed later, still exists.
    ~BoardLinkTest() override { link.shutdown(); }

    // Connects to a board that answers the query with a board number.
    void connectBoard()
    {
        // The answer stays set afterwards, so a test can connect again without calling
        // `answerQuery`. Call this only while disconnected: the same click closes an open
        // connection.
        board.answerQuery("S1~");
        // Returns when the handshake is over, so the result can be checked at once.
        link.cmdOpenCom_Click();
        ASSERT_TRUE(link.state.mBoardConnected);
    }

    QString boxTexts() const
    {
        QStringList texts;
        for (const RecordedBox &b : ui.boxes)
            texts << b.text;
        // The separator makes a second box visible: comparing the result with one message also
        // proves that no other box came up.
        return texts.join("\n--\n");
    }
};

} // namespace

TEST_F(BoardLinkTest, ConnectsToABoardThatAnswersAfterTheFullWait)
{
    link.handshakeSeconds = 4.0;
    board.answerQuery("E100@S1~", 300);
    QSignalSpy display(&link, &BoardLink::displayChanged);
    QString textDuringWait;
    std::uint32_t lampDuringWait = 0;
    bool buttonsDuringWait = true;
    // The answer arrives after 300 ms and this looks at 1000 ms. That the text is still
    // "Verifying..." shows that an early answer does not cut the wait short.
    QTimer::singleShot(1000, [&] {
        textDuringWait = link.chooser.portText();
        lampDuringWait = link.lampColour();
        // Joined by "or", so the result is false only if all three controls are disabled.
        buttonsDuringWait = link.cportEnabled() || link.image6Enabled() || link.chooser.connectEnabled();
    });

    QElapsedTimer t;
    t.start();
    link.cmdOpenCom_Click();
    const qint64 took = t.elapsed();

    EXPECT_GE(took, 3990) << "the handshake always waits its 4 seconds";
    EXPECT_LT(took, 5500);
    EXPECT_EQ(textDuringWait, "Verifying...");
    EXPECT_EQ(lampDuringWait, RGB(0, 255, 255));
    EXPECT_FALSE(buttonsDuringWait);

    EXPECT_TRUE(link.state.mBoardConnected);
    EXPECT_TRUE(link.boardConnected());
    EXPECT_TRUE(link.isOpen());
    EXPECT_TRUE(link.Timer14.isActive());
    EXPECT_EQ(link.lampColour(), RGB(0, 255, 0));
    EXPECT_EQ(link.lastStatusText(), "Connected");
    EXPECT_EQ(link.lastStatusColour(), RGB(0, 0, 0));
    EXPECT_EQ(link.mnuOpenCaption(), "Close");
    EXPECT_TRUE(link.connectedPicture());
    EXPECT_FALSE(link.cportEnabled()) << "the ? button stays disabled while connected";
    EXPECT_TRUE(link.image6Enabled());
    EXPECT_TRUE(link.chooser.connectEnabled());
    EXPECT_EQ(link.chooser.portText(), "COM7");
    EXPECT_EQ(link.state.readings.BoardId, "1");
    // The reading came in the same answer as the board number, so values received during the
    // handshake are kept.
    EXPECT_EQ(link.state.readings.Analog0, "100");
    EXPECT_EQ(board.receivedLines(), QList<QByteArray>{"*"}) << "the query goes out once";
    EXPECT_TRUE(ui.boxes.empty()) << boxTexts().toStdString();
    EXPECT_GT(display.count(), 0);
}

// `answerQuery` is not called, so the port opens and the query goes out, but nothing comes back.
TEST_F(BoardLinkTest, SilentBoardFailsAfterTheWait)
{
    link.handshakeSeconds = 4.0;
    QElapsedTimer t;
    t.start();
    link.cmdOpenCom_Click();
    EXPECT_GE(t.elapsed(), 3990);

    EXPECT_FALSE(link.state.mBoardConnected);
    EXPECT_FALSE(link.isOpen());
    EXPECT_FALSE(link.Timer14.isActive());
    EXPECT_EQ(link.lampColour(), RGB(224, 224, 224));
    EXPECT_EQ(link.lastStatusText(), "NOT Connected");
    EXPECT_EQ(link.lastStatusColour(), RGB(255, 0, 0));
    EXPECT_FALSE(link.connectedPicture());
    EXPECT_TRUE(link.cportEnabled());
    EXPECT_EQ(link.chooser.portText(), "COM7");
    // An ASSERT, since the next lines index the first box.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, kNoAnswer);
    EXPECT_EQ(ui.boxes[0].title, "Warning");
    EXPECT_EQ(ui.boxes[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(board.receivedLines(), QList<QByteArray>{"*"});
}

TEST_F(BoardLinkTest, BoardNumberZeroOrALateAnswerIsNoBoard)
{
    // The answer arrives in time and is read, as the reading 5 shows, but a board number of 0 does
    // not count as a board.
    board.answerQuery("S0~E5@");
    link.cmdOpenCom_Click();
    EXPECT_FALSE(link.state.mBoardConnected);
    EXPECT_EQ(link.state.readings.Analog0, "5") << "the reader ran during the wait";

    ui.boxes.clear();
    // A valid number, sent 900 ms after the query, while the wait is over after 600 ms.
    board.answerQuery("S1~", 900);
    link.cmdOpenCom_Click();
    EXPECT_FALSE(link.state.mBoardConnected);
    EXPECT_FALSE(link.isOpen());
    EXPECT_EQ(boxTexts(), kNoAnswer);
}

TEST_F(BoardLinkTest, PortTextsThatAreNoComPortAreRefused)
{
    // "com3" shows that the letters must be capitals, and "COM0" that numbering starts at 1. "No
    // Board" and the empty text show that a text without a port gives the same message.
    for (const char *text : {"com3", "COM", "No Board", "COMx", "COM0", ""}) {
        ui.boxes.clear();
        link.chooser.setPortText(text);
        link.cmdOpenCom_Click();
        ASSERT_EQ(ui.boxes.size(), 1u) << text;
        EXPECT_EQ(ui.boxes[0].text, "Select a valid COM port first.\r\n"
                                    "Click the ? button to detect your Arduino board.")
            << text;
        EXPECT_EQ(ui.boxes[0].title, "") << "the program's own title";
        EXPECT_EQ(ui.boxes[0].icon, platform::MsgIcon::Exclamation);
        EXPECT_FALSE(link.isOpen());
        EXPECT_EQ(link.lastStatusText(), "NOT Connected");
    }
    // Blanks around the text are allowed.
    board.answerQuery("S2~");
    link.chooser.setPortText(" COM7 ");
    link.cmdOpenCom_Click();
    EXPECT_TRUE(link.state.mBoardConnected);
    // The blanks are ignored for opening the port, but the text in the box stays as it was
    // entered.
    EXPECT_EQ(link.chooser.portText(), " COM7 ");
}

TEST_F(BoardLinkTest, PortThatCannotOpen)
{
    // No board is mapped to this number, so the text is valid but opening fails; the message
    // differs from the one for a silent board.
    link.chooser.setPortText("COM9");
    link.cmdOpenCom_Click();
    EXPECT_EQ(boxTexts(), "Cannot open port COM9.\r\nPlease ensure the Arduino UNO board is plug in properly.\r\n"
                          "\r\nif yes, Click ? and try to open the port again\r\nIf problem persists, replace board");
    EXPECT_EQ(ui.boxes[0].title, "Warning");
    EXPECT_FALSE(link.state.mBoardConnected);
    EXPECT_FALSE(link.Timer14.isActive());

    // A number past the port numbers' range is reported, not wrapped.
    ui.boxes.clear();
    // Cut down to 16 bits, 70000 would become 4464 and name some other port.
    link.chooser.setPortText("COM70000");
    link.cmdOpenCom_Click();
    EXPECT_EQ(boxTexts(), "COM Port Error: Overflow");
    EXPECT_FALSE(link.isOpen());
}

TEST_F(BoardLinkTest, DisconnectKeepsTheReadings)
{
    connectBoard();
    board.sendLine("P44&R21!");
    // Both readings travel in one line, so once the distance is there the temperature is too, and
    // a single wait is enough.
    ASSERT_TRUE(SimulatedBoard::waitFor([&] { return link.state.readings.SonarDistance == "44"; }));

    // The same click that connects also disconnects when a connection is open.
    link.cmdOpenCom_Click();
    EXPECT_FALSE(link.state.mBoardConnected);
    EXPECT_FALSE(link.isOpen());
    EXPECT_FALSE(link.Timer14.isActive());
    EXPECT_EQ(link.lastStatusText(), "Dis-Connected");
    EXPECT_EQ(link.lastStatusColour(), RGB(255, 0, 0));
    EXPECT_EQ(link.lampColour(), RGB(224, 224, 224));
    EXPECT_TRUE(link.cportEnabled());
    EXPECT_FALSE(link.connectedPicture());
    EXPECT_EQ(link.mnuOpenCaption(), "Close") << "the caption stays after a disconnect";
    EXPECT_EQ(link.state.readings.SonarDistance, "44");
    EXPECT_EQ(link.state.readings.Temperature, "21");
    EXPECT_EQ(link.state.readings.BoardId, "0") << "the board number is reset by each click";
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(BoardLinkTest, ReaderKeepsTheNewestLine)
{
    connectBoard();
    QSignalSpy readings(&link, &BoardLink::readingsChanged);
    // Sent in one piece so that both lines are there at the same reading. The first would leave 1
    // in the first digital input; the second sets it to 0 and the next one to 1.
    board.send("E1@A1\r\nE2@A0B1\r\n");
    // Waits for any change, not for "2". Had the first line been stored on its own, the wait would
    // end at "1" and the check below would fail.
    ASSERT_TRUE(SimulatedBoard::waitFor([&] { return link.state.readings.Analog0 != "0"; }));
    EXPECT_EQ(link.state.readings.Analog0, "2") << "two lines within one tick: the second counts";
    EXPECT_EQ(link.state.mDigitalInputs, (std::array<int, 4>{0, 1, 0, 0}));
    EXPECT_GE(readings.count(), 1);

    // While the program shuts down nothing is read.
    program.mShuttingDown = true;
    board.sendLine("E3@");
    // Nothing is expected to happen, so there is no condition to wait for; 60 ms give a reader
    // that still ran the time to store the 3.
    SimulatedBoard::waitFor([] { return false; }, 60);
    EXPECT_EQ(link.state.readings.Analog0, "2");
}

TEST_F(BoardLinkTest, RefreshGivesUpTheConnectionAndListsThePorts)
{
    connectBoard();
    link.Image6_Click();
    EXPECT_FALSE(link.state.mBoardConnected);
    EXPECT_FALSE(link.isOpen());
    EXPECT_FALSE(link.Timer14.isActive());
    EXPECT_EQ(link.lastStatusText(), "NOT Connected");
    EXPECT_EQ(link.lampColour(), RGB(0, 255, 0)) << "the lamp is left as it was";
    EXPECT_TRUE(link.chooser.portList().contains("COM7"));
    // Listing the ports replaces the "COM7" chosen before, so the test sets it again before it
    // reconnects.
    EXPECT_EQ(link.chooser.portText(), link.chooser.portList().first()) << "the first port is chosen";

    // Connecting again works.
    board.clearReceived();
    link.chooser.setPortText("COM7");
    link.cmdOpenCom_Click();
    EXPECT_TRUE(link.state.mBoardConnected);
    EXPECT_EQ(board.receivedLines(), QList<QByteArray>{"*"});
}

TEST_F(BoardLinkTest, RefreshDuringTheWaitEndsDisconnected)
{
    // The valid answer is in after 50 ms, the refresh comes at 300 ms and the wait ends at 600 ms.
    // A board number alone must therefore not count as connected: the port has to be open still
    // when the wait ends.
    board.answerQuery("S1~", 50);
    QTimer::singleShot(300, [&] { link.mnuReset_Click(); });
    link.cmdOpenCom_Click();
    EXPECT_FALSE(link.state.mBoardConnected);
    EXPECT_FALSE(link.isOpen());
    EXPECT_NE(link.lastStatusText(), "Connected");
    EXPECT_EQ(link.lampColour(), RGB(224, 224, 224));
    EXPECT_EQ(boxTexts(), kNoAnswer);
}

TEST_F(BoardLinkTest, BoardGoneDuringTheWaitEndsDisconnected)
{
    board.answerQuery("S1~", 50);
    // As with the refresh, the board has already answered when it goes; here the loss comes from
    // the device and not from the user.
    QTimer::singleShot(300, [&] { board.hangUp(); });
    link.cmdOpenCom_Click();
    EXPECT_FALSE(link.state.mBoardConnected);
    EXPECT_FALSE(link.isOpen());
    EXPECT_EQ(link.lastStatusText(), "NOT Connected");
    EXPECT_EQ(boxTexts(), kNoAnswer);
}

TEST_F(BoardLinkTest, BoardGoneAfterConnectingShowsNotConnected)
{
    connectBoard();
    board.hangUp();
    // Nothing is clicked: the link has to notice the loss by itself. Unlike a failed connect it
    // shows no message box, just the status and the lamp.
    ASSERT_TRUE(SimulatedBoard::waitFor([&] { return !link.state.mBoardConnected; }));
    EXPECT_FALSE(link.isOpen());
    EXPECT_FALSE(link.Timer14.isActive());
    EXPECT_EQ(link.lastStatusText(), "NOT Connected");
    EXPECT_EQ(link.lastStatusColour(), RGB(255, 0, 0));
    EXPECT_EQ(link.lampColour(), RGB(224, 224, 224));
    EXPECT_TRUE(link.cportEnabled());
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(BoardLinkTest, ReleaseForTheTestConsoleAndTheUploader)
{
    connectBoard();
    // Counts the requests to hold the running program. The count adds up over both releases, hence
    // 1 and then 2.
    QSignalSpy hold(&link, &BoardLink::runHoldRequested);
    link.releaseForTestConsole();
    EXPECT_FALSE(link.state.mBoardConnected);
    EXPECT_FALSE(link.isOpen());
    EXPECT_FALSE(link.Timer14.isActive());
    EXPECT_EQ(link.lastStatusText(), "NOT Connected");
    EXPECT_EQ(link.lampColour(), RGB(224, 224, 224));
    EXPECT_EQ(hold.count(), 1);

    connectBoard();
    // Disabled on purpose, so that finding the button enabled afterwards is the work of
    // `ReleaseComPort`.
    link.chooser.setConnectEnabled(false);
    link.ReleaseComPort();
    EXPECT_FALSE(link.state.mBoardConnected);
    EXPECT_FALSE(link.isOpen());
    EXPECT_TRUE(link.chooser.connectEnabled());
    EXPECT_EQ(hold.count(), 2);
}

TEST_F(BoardLinkTest, ShiftRegisterMenuItem)
{
    link.mnuSH_Click();
    EXPECT_EQ(boxTexts(), "No COM port open. Connect Arduino first.");
    EXPECT_EQ(ui.boxes[0].icon, platform::MsgIcon::Exclamation);

    connectBoard();
    // The query sent by the handshake is removed, or it would count as one of the eight lines.
    board.clearReceived();
    link.mnuSH_Click();
    // Waits for the eighth line before the bytes are compared, as they may arrive in several
    // pieces.
    ASSERT_TRUE(SimulatedBoard::waitFor([&] { return board.receivedLines().size() == 8; }));
    EXPECT_EQ(board.received(), "A0,0\nA1,0\nA2,0\nA3,0\nA4,0\nA5,0\nA6,0\nA7,0\n");
}

TEST(BoardLinkPause, WaitsTheRoundedTimeAndNotAtAllForZero)
{
    QElapsedTimer t;
    t.start();
    // 0.0004 s is 0.4 ms and rounds to 0, so there is no wait; a negative time is treated the same
    // way. The limit of 50 ms covers both calls.
    BoardLink::PauseWithEvents(0.0004);
    BoardLink::PauseWithEvents(-1);
    EXPECT_LT(t.elapsed(), 50);
    t.restart();
    BoardLink::PauseWithEvents(0.2);
    // One millisecond less than the 200 asked for, since the timer and the stopwatch may round
    // differently.
    EXPECT_GE(t.elapsed(), 199);
}
