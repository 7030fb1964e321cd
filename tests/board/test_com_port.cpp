// The main window's serial port over a simulated board on a pseudo-terminal.
#include "board/com_port.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "support/printers.h"
#include "support/simulated_board.h"
#include "support/temporary_data_root.h"
#include "support/test_settings.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Counts the entries of /proc/self/fd, which has one link per open descriptor. QDir::System makes
// it list links with no file behind them too, such as those of pipes and sockets. The listing's
// own descriptor is counted as well, so only the difference between two calls means anything.
int openDescriptors()
{
    return static_cast<int>(QDir(QStringLiteral("/proc/self/fd"))
                                .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                                .size());
}

// The members are built in this order and destroyed in reverse: the temporary data root exists
// before the board and the port and outlives both.
class ComPortTest : public ::testing::Test {
protected:
    void SetUp() override { board.mapAs(7); }
    void TearDown() override { port.SerClose(); }

    TemporaryDataRoot home;
    SimulatedBoard board;
    ComPort port;
};

} // namespace

TEST_F(ComPortTest, OpensTheMappedPortAndStartsEmpty)
{
    ASSERT_TRUE(port.SerOpen(7)) << port.SerLastErrorText().toStdString();
    EXPECT_GT(port.mComHandle, 0);
    EXPECT_EQ(port.mRxRing.size(), ComPort::kRingSize);
    EXPECT_EQ(port.mRxCount, 0);
    EXPECT_EQ(port.mRxCarry, "");
    EXPECT_EQ(port.SerReadLine(), "");
}

// One row of the framing table. batches and lines must have the same length, because the test uses
// one index for both.
struct FramingCase {
    const char *name;
    std::vector<QByteArray> batches; // one batch before each read
    QStringList lines;               // what each read returns
};

class Framing : public ::testing::TestWithParam<FramingCase> {};

TEST_P(Framing, ReturnsTheNewestCompleteLine)
{
    TemporaryDataRoot home;
    SimulatedBoard board;
    board.mapAs(7);
    ComPort port;
    ASSERT_TRUE(port.SerOpen(7));
    const FramingCase &c = GetParam();
    for (size_t i = 0; i < c.batches.size(); ++i) {
        ASSERT_TRUE(board.send(c.batches[i]));
        EXPECT_EQ(port.SerReadLine(), c.lines[static_cast<qsizetype>(i)]) << "read " << i + 1;
    }
}

// "ab\nc" returns "ab" and leaves "c" in the carry, so "d\n" completes "cd". "E512@\r\nS1~\r\n"
// holds two complete lines and the older is dropped. "abc\n\n" ends in an empty line, so the read
// gives "" and does not fall back to "abc". Trimming takes blanks from both ends and stops at a
// tab, and just one carriage return goes with the line feed.
INSTANTIATE_TEST_SUITE_P(
    ComPort, Framing,
    ::testing::Values(
        FramingCase{"LineWithoutLineFeedWaits", {"E512@S1", "~\r\n"}, {"", "E512@S1~"}},
        FramingCase{"RestIsCarriedToTheNextLine", {"ab\nc", "d\n"}, {"ab", "cd"}},
        FramingCase{"TwoLinesInOneBatchGiveTheSecond", {"E512@\r\nS1~\r\n"}, {"S1~"}},
        FramingCase{"OneTrailingCarriageReturnGoes", {"x\r\r\n"}, {"x\r"}},
        FramingCase{"SpacesTrimmedTabsKept", {"  \tP12& \t  \n"}, {"\tP12& \t"}},
        FramingCase{"EmptyNewestLineIsNoLine", {"abc\n\n"}, {""}},
        FramingCase{"NothingPendingIsNoLine", {"", "E1@\n", ""}, {"", "E1@", ""}},
        FramingCase{"BytesAreWindows1252", {"R21\xB0!\n"}, {QString::fromUtf8("R21°!")}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ComPortTest, MoreThanTheRingBetweenTwoReadsKeepsTheFirst8192Bytes)
{
    ASSERT_TRUE(port.SerOpen(7));
    // 6 + 9000 + 6 bytes: the ring keeps "first\n" and 8186 of the a's; the
    // rest, with the newest line, is lost.
    ASSERT_TRUE(board.send("first\n" + QByteArray(9000, 'a') + "\nlast\n"));
    EXPECT_EQ(port.SerReadLine(), "first");
    EXPECT_EQ(port.mRxCarry, QString(8186, 'a'));
    ASSERT_TRUE(board.send("\n"));
    EXPECT_EQ(port.SerReadLine(), QString(8186, 'a'));
}

TEST_F(ComPortTest, TextWithoutLineFeedIsCappedDroppingTheOldest)
{
    ASSERT_TRUE(port.SerOpen(7));
    ASSERT_TRUE(board.send(QByteArray(5000, 'a')));
    EXPECT_EQ(port.SerReadLine(), "");
    ASSERT_TRUE(board.send(QByteArray(5000, 'b')));
    EXPECT_EQ(port.SerReadLine(), "");
    // 10000 characters have arrived without a line feed and the carry holds at most 8192, so the
    // oldest 1808 go: of the 5000 a's 3192 remain, followed by all the b's.
    EXPECT_EQ(port.mRxCarry.size(), ComPort::kRingSize);
    ASSERT_TRUE(board.send("\n"));
    EXPECT_EQ(port.SerReadLine(), QString(3192, 'a') + QString(5000, 'b'));
}

TEST_F(ComPortTest, WritesTheTextsBytesAndNothingForEmptyText)
{
    ASSERT_TRUE(port.SerOpen(7));
    port.SerWrite(QString());
    port.SerWrite(QStringLiteral("*\n"));
    port.SerWrite(QString::fromUtf8("LCD1°C\n"));
    EXPECT_TRUE(SimulatedBoard::waitFor([&] { return board.receivedLines().size() == 2; }));
    // The degree sign leaves as the single byte B0. The literal is split because "\xB0C" would be
    // read as one longer hex escape.
    EXPECT_EQ(board.received(), QByteArray("*\nLCD1\xB0" "C\n"));
}

TEST_F(ComPortTest, NothingIsWrittenWithoutAnOpenPort)
{
    // Text written while the port is closed is dropped, not kept for later: of the three writes
    // here, just the one after the second open arrives.
    port.SerWrite(QStringLiteral("*\n"));
    ASSERT_TRUE(port.SerOpen(7));
    port.SerClose();
    port.SerWrite(QStringLiteral("*\n"));
    ASSERT_TRUE(port.SerOpen(7));
    port.SerWrite(QStringLiteral("A\n"));
    EXPECT_TRUE(SimulatedBoard::waitFor([&] { return !board.received().isEmpty(); }));
    EXPECT_EQ(board.received(), QByteArray("A\n"));
}

TEST_F(ComPortTest, AWriteTheBoardNeverTakesEndsAfterItsTimeOut)
{
    ASSERT_TRUE(port.SerOpen(7));
    // The board reads nothing while the write runs: the pseudo-terminal fills
    // and the write gives up instead of hanging the program.
    port.SerWrite(QString(1 << 20, 'x'));
    // Giving up on a write is not a lost device: the port stays open, although the board gets less
    // than the 1048576 characters offered.
    EXPECT_TRUE(port.isOpen());
    EXPECT_LT(board.received().size(), 1 << 20);
}

TEST_F(ComPortTest, CloseForgetsTheCarriedTextAndClosingTwiceDoesNothing)
{
    ASSERT_TRUE(port.SerOpen(7));
    ASSERT_TRUE(board.send("E51"));
    EXPECT_EQ(port.SerReadLine(), "");
    EXPECT_EQ(port.mRxCarry, "E51");
    port.SerClose();
    EXPECT_EQ(port.mComHandle, 0);
    EXPECT_EQ(port.mRxCarry, "");
    EXPECT_EQ(port.mRxCount, 0);
    port.SerClose();
    EXPECT_EQ(port.SerReadLine(), "");
    // Reopened, nothing of the old text comes back.
    ASSERT_TRUE(port.SerOpen(7));
    // With "E51" still carried, the next read would give "E512@".
    ASSERT_TRUE(board.send("2@\n"));
    EXPECT_EQ(port.SerReadLine(), "2@");
}

TEST_F(ComPortTest, MissingPortsFailWithoutLeakingADescriptor)
{
    QTemporaryFile notATerminal;
    ASSERT_TRUE(notATerminal.open());
    writeSetting("Ports/COM20", "/dev/does-not-exist");
    writeSetting("Ports/COM21", notATerminal.fileName());
    // Taken once the temporary file is open, so its descriptor is in both counts. COM21 matters
    // most here: an ordinary file can be opened, and whatever was opened must be closed again when
    // the port is refused.
    const int before = openDescriptors();
    for (std::int16_t n : {std::int16_t(99), std::int16_t(20), std::int16_t(21), std::int16_t(0)}) {
        EXPECT_FALSE(port.SerOpen(n)) << n;
        EXPECT_EQ(port.mComHandle, 0) << n;
        EXPECT_EQ(port.SerLastErrorText(), "COM port not found (Error 2)") << n;
    }
    EXPECT_EQ(openDescriptors(), before);
}

TEST_F(ComPortTest, OpeningASecondPortClosesTheFirst)
{
    SimulatedBoard second;
    second.mapAs(8);
    ASSERT_TRUE(port.SerOpen(7));
    ASSERT_TRUE(port.SerOpen(8));
    ComPort other;
    EXPECT_TRUE(other.SerOpen(7)) << "COM7 is still held";
    other.SerClose();

    // A failing open leaves no port open at all.
    EXPECT_FALSE(port.SerOpen(99));
    EXPECT_FALSE(port.isOpen());
    EXPECT_TRUE(other.SerOpen(8)) << "COM8 is still held";
}

// Two pipes keep parent and child in step. The child sends one byte on ready after taking the
// port, then blocks on release; the parent checks the refusal in between and then lets it go.
TEST_F(ComPortTest, APortHeldElsewhereIsAccessDenied)
{
    int ready[2];
    int release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    // Worked out before the fork, so the child needs no allocation or Qt call to get the path.
    const QByteArray path = board.devicePath().toLocal8Bit();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Another program holding the port as this one does: only system
        // calls from here on.
        const int fd = open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (fd > 0) {
            flock(fd, LOCK_EX | LOCK_NB);
            ioctl(fd, TIOCEXCL);
        }
        const char ok = fd > 0 ? 'y' : 'n';
        (void)!write(ready[1], &ok, 1);
        char c;
        (void)!read(release[0], &c, 1);
        // _exit skips destructors and exit handlers, so the child does not run the parent's
        // clean-up a second time.
        _exit(0);
    }
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    EXPECT_EQ(ok, 'y');

    EXPECT_FALSE(port.SerOpen(7));
    EXPECT_EQ(port.mComHandle, 0);
    EXPECT_EQ(port.SerLastErrorText(), "Access denied - port already in use (Error 5)");

    (void)!write(release[1], "x", 1);
    int status = 0;
    // The child's lock goes when its descriptor closes at exit, so its end is awaited before the
    // port is tried again.
    waitpid(child, &status, 0);
    for (int fd : {ready[0], ready[1], release[0], release[1]})
        close(fd);
    EXPECT_TRUE(port.SerOpen(7)) << "free again once the other program ends";

    // Within this program too, one port is held once.
    ComPort second;
    EXPECT_FALSE(second.SerOpen(7));
    EXPECT_EQ(second.SerLastErrorText(), "Access denied - port already in use (Error 5)");
}

TEST_F(ComPortTest, AHungUpBoardIsReportedGoneOnceAndLeftAlone)
{
    ASSERT_TRUE(port.SerOpen(7));
    QSignalSpy gone(&port, &ComPort::portGone);
    ASSERT_TRUE(board.send("S1~\nE5"));
    EXPECT_EQ(port.SerReadLine(), "S1~");
    board.hangUp();

    // "E5" was still unfinished when the board went, and it is not handed out as a line.
    EXPECT_EQ(port.SerReadLine(), "");
    EXPECT_TRUE(port.isGone());
    EXPECT_EQ(gone.count(), 1);
    EXPECT_EQ(port.SerLastErrorText(), "Device not attached (Error 31)");
    // Further reads and writes on a gone port are quiet: the signal count must stay at 1.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(port.SerReadLine(), "");
        port.SerWrite(QStringLiteral("*\n"));
    }
    EXPECT_EQ(gone.count(), 1);
    EXPECT_TRUE(port.isOpen()) << "closing is the owner's decision";
    port.SerClose();
    EXPECT_FALSE(port.isGone());
}

// No read comes between the hang-up and the write, so the write has to notice the loss by itself.
TEST_F(ComPortTest, AWriteToAHungUpBoardReportsItGone)
{
    ASSERT_TRUE(port.SerOpen(7));
    QSignalSpy gone(&port, &ComPort::portGone);
    board.hangUp();
    port.SerWrite(QStringLiteral("*\n"));
    EXPECT_EQ(gone.count(), 1);
    EXPECT_TRUE(port.isGone());
}

TEST_F(ComPortTest, ScriptedOutputArrivesWhileTheProgramWaits)
{
    ASSERT_TRUE(port.SerOpen(7));
    // "S" and "1~" come 20 ms apart, so a poll that falls between them finds no line and the
    // halves are joined by the carry.
    board.play({SimulatedBoard::Step::line("E1@"), SimulatedBoard::Step::silence(50),
                SimulatedBoard::Step::bytesOf("S"), SimulatedBoard::Step::silence(20),
                SimulatedBoard::Step::line("1~"), SimulatedBoard::Step::silence(50),
                SimulatedBoard::Step::hangUp()});
    QStringList lines;
    EXPECT_TRUE(SimulatedBoard::waitFor([&] {
        const QString line = port.SerReadLine();
        if (!line.isEmpty())
            lines << line;
        return port.isGone();
    }));
    EXPECT_EQ(lines, (QStringList{"E1@", "S1~"}));
    EXPECT_TRUE(board.scriptDone());
}

TEST_F(ComPortTest, TheBoardCanAnswerEachLineItReceives)
{
    // Set before anything is written, so no line can arrive without an answer. The handler gets
    // the line without its line feed.
    board.onLine([this](const QByteArray &line) {
        if (line == "*")
            board.sendLine("S1~");
    });
    ASSERT_TRUE(port.SerOpen(7));
    port.SerWrite(QStringLiteral("*\n"));
    QString answer;
    EXPECT_TRUE(SimulatedBoard::waitFor([&] { return !(answer = port.SerReadLine()).isEmpty(); }));
    EXPECT_EQ(answer, "S1~");
}
