// The test console's serial port: the same layer as the main window's with
// the console's profile (a 16384-byte ring that is purged when it fills, its
// own error texts), over a simulated board.
#include "board/com_port.h"
#include "platform/serial_device.h"
#include "support/printers.h"
#include "support/simulated_board.h"
#include "support/temporary_data_root.h"
#include "support/test_settings.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// The listing itself holds a descriptor on the folder while it runs, so the number is only good
// for comparing with another count taken the same way. QDir::System is needed because links to
// sockets, pipes and devices are left out without it.
int openDescriptors()
{
    return static_cast<int>(QDir(QStringLiteral("/proc/self/fd"))
                                .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                                .size());
}

// Members are destroyed in reverse order, so the port goes before the board and the data root goes
// last; TearDown has closed the port by then.
class ConsolePortTest : public ::testing::Test {
protected:
    void SetUp() override { board.mapAs(5); }
    void TearDown() override { port.SerClose(); }

    TemporaryDataRoot home;
    SimulatedBoard board;
    ComPort port{ComPortProfile::testConsole()};
};

} // namespace

TEST_F(ConsolePortTest, HoldsSixteenKilobytesAndFramesLinesAsTheMainPort)
{
    ASSERT_TRUE(port.openPort(5)) << port.SerLastErrorText().toStdString();
    EXPECT_EQ(port.mRxRing.size(), 16384);
    // Three pieces in one batch: the last complete line is returned, E1@ is passed over, and E5
    // waits in mRxCarry until 12@ and its line end make it E512@.
    ASSERT_TRUE(board.send("E1@\r\nS1~\r\nE5"));
    EXPECT_EQ(port.SerReadLine(), "S1~");
    EXPECT_EQ(port.mRxCarry, "E5");
    ASSERT_TRUE(board.send("12@\r\n"));
    EXPECT_EQ(port.SerReadLine(), "E512@");
}

TEST_F(ConsolePortTest, AFullRingPurgesEverythingAndTheNextLineIsOneSentAfter)
{
    ASSERT_TRUE(port.openPort(5));
    ASSERT_TRUE(board.send("old"));
    EXPECT_EQ(port.SerReadLine(), "");
    EXPECT_EQ(port.mRxCarry, "old");

    // More than the ring holds, pending at a single read. (A pseudo-terminal
    // takes that much only in small writes.)
    const QByteArray burst = "S1~\r\n" + QByteArray(16380, 'x') + "\r\nS2~\r\n";
    // The burst is 5 + 16380 + 2 + 5 = 16392 bytes, eight more than the ring, so it goes out as 64
    // slices of 256 and one of 8.
    for (qsizetype at = 0; at < burst.size(); at += 256)
        ASSERT_TRUE(board.send(burst.mid(at, 256)));
    EXPECT_EQ(port.SerReadLine(), "") << "nothing of the overflowing batch is shown";
    EXPECT_EQ(port.mRxCount, 0);
    EXPECT_EQ(port.mRxReadPos, 0);
    EXPECT_EQ(port.mRxWritePos, 0);
    EXPECT_EQ(port.mRxCarry, "") << "the carried text goes with it";
    // A read that stopped at 16384 bytes would leave the last eight behind, among them S2~ with
    // its line end, and S2~ would be returned here.
    EXPECT_EQ(port.SerReadLine(), "") << "the driver was purged too";

    ASSERT_TRUE(board.send("S3~\r\n"));
    EXPECT_EQ(port.SerReadLine(), "S3~");
}

TEST_F(ConsolePortTest, TextWithoutLineFeedIsCappedAtTheRing)
{
    ASSERT_TRUE(port.openPort(5));
    // Each batch of 9000 fits the ring, so no purge is due, but three make 27000. The carry is cut
    // to 16384 from the front: the newest 9000 characters, all c, must survive.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(board.send(QByteArray(9000, char('a' + i))));
        EXPECT_EQ(port.SerReadLine(), "");
    }
    EXPECT_EQ(port.mRxCarry.size(), 16384);
    EXPECT_TRUE(port.mRxCarry.endsWith(QString(9000, 'c')));
}

TEST_F(ConsolePortTest, ErrorTextsAreTheConsolesOwn)
{
    struct Row {
        int code;
        QString console;
        QString mainWindow;
    };
    const Row rows[] = {
        {2, "COM port not found (error 2)", "COM port not found (Error 2)"},
        {5, QString::fromUtf8("Access denied \u2014 port in use (error 5)"),
         "Access denied - port already in use (Error 5)"},
        {31, "Device not attached (error 31)", "Device not attached (Error 31)"},
        {13, "Win32 error 13", "Win32 Error 13"},
        // No system error recorded: the console does not call that an error 0.
        {0, "The port opened but could not be set up for the board", "Win32 Error 0"},
    };
    ComPort mainPort;
    for (const Row &r : rows) {
        // Both ports take their text from this one recorded code, so neither has to be opened.
        platform::serial::setLastSerialError(r.code);
        EXPECT_EQ(port.SerLastErrorText(), r.console) << r.code;
        EXPECT_EQ(mainPort.SerLastErrorText(), r.mainWindow) << r.code;
    }
}

TEST_F(ConsolePortTest, ABusyPortIsReportedWithTheDash)
{
    ComPort first;
    ASSERT_TRUE(first.SerOpen(5));
    EXPECT_FALSE(port.openPort(5));
    EXPECT_EQ(port.SerLastErrorText(), QString::fromUtf8("Access denied \u2014 port in use (error 5)"));
    EXPECT_EQ(port.mComHandle, 0);
}

TEST_F(ConsolePortTest, ADeviceWithoutALineFailsToOpenAndLeaksNothing)
{
    // /dev/null can be opened but is no terminal, so setting up the line is what fails, when a
    // descriptor is already held. Five tries would make a leak of one each show as five.
    writeSetting("Ports/COM9", "/dev/null");
    const int before = openDescriptors();
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(port.openPort(9));
        EXPECT_EQ(port.mComHandle, 0);
        EXPECT_FALSE(port.isOpen());
    }
    EXPECT_EQ(openDescriptors(), before);
    // The main window's port fails the same way.
    ComPort other;
    EXPECT_FALSE(other.SerOpen(9));
    EXPECT_EQ(openDescriptors(), before);
}
