// Port listing and board detection over recorded sysfs trees and settings.
#include "board/port_chooser.h"
#include "platform/serial_ports.h"
#include "platform/settings.h"
#include "support/fake_sysfs.h"
#include "support/printers.h"
#include "support/test_settings.h"
#include "support/simulated_board.h"
#include "support/temporary_data_root.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks how serial ports are listed under COM numbers and how a board is picked among them, with
// settings entries and a fake device tree in place of the machine's own. A test lays out its
// devices, usually scans, then calls one of the detecting methods and reads the chooser's list,
// text and button state. Settings and tree are read anew by these calls, so ports can be added
// between them. Status texts arrive by signal and are gathered by the fixture with the last
// colour.
class PortChooserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sysfs = std::make_unique<FakeSysfs>();
        QObject::connect(&chooser, &PortChooser::statusText,
                         [this](const QString &text, std::uint32_t colour) {
                             statuses << text;
                             lastColour = colour;
                         });
    }
    void TearDown() override { sysfs.reset(); }

    // A settings entry COMn for an existing file, optionally named.
    void addPort(const QString &key, const QString &name = {})
    {
        const QString path = devices.filePath(key);
        QFile f(path);
        // This ASSERT leaves only the helper: the calling test is marked as failed but goes on
        // without the port.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        writeSetting("Ports/" + key, path);
        if (!name.isEmpty())
            writeSetting("PortNames/" + key, name);
    }

    TemporaryDataRoot home;
    // Held by pointer so that a test can drop one tree and build the next while the chooser lives
    // on.
    std::unique_ptr<FakeSysfs> sysfs;
    QTemporaryDir devices;
    PortChooser chooser;
    QStringList statuses;
    std::uint32_t lastColour = 0xFFFFFFFF;
};

} // namespace

TEST_F(PortChooserTest, ListsByNumberAndSelectsTheFirst)
{
    // Added out of order. Sorted as text, COM10 would come before COM2, so the expected list
    // proves a comparison by number.
    addPort("COM10");
    addPort("COM2");
    addPort("COM1");
    QSignalSpy changed(&chooser, &PortChooser::changed);
    chooser.ScanComPorts();
    EXPECT_EQ(chooser.portList(), (QStringList{"COM1", "COM2", "COM10"}));
    EXPECT_EQ(chooser.portText(), "COM1");
    EXPECT_TRUE(chooser.connectEnabled());
    EXPECT_GE(changed.count(), 1);
    EXPECT_TRUE(statuses.isEmpty()) << "the listing reports no status";
}

TEST_F(PortChooserTest, ListingIsRebuiltAndHasNoDuplicates)
{
    addPort("COM3");
    addPort("com3");
    // No settings entry gives this device a number, so it gets COM4, COM3 being taken by the two
    // entries that count as one.
    sysfs->addUsbSerial("ttyACM0", "2341", "0043", "Arduino Uno", "1", "1-1");
    chooser.ScanComPorts();
    EXPECT_EQ(chooser.portList(), (QStringList{"COM3", "COM4"}));
    chooser.ScanComPorts();
    EXPECT_EQ(chooser.portList(), (QStringList{"COM3", "COM4"}));
}

TEST_F(PortChooserTest, NoPortsGiveNoBoardAndNoConnect)
{
    // Enabled by hand first, so that the button found disabled below is the work of the scan and
    // not a start value.
    chooser.setConnectEnabled(true);
    chooser.ScanComPorts();
    EXPECT_TRUE(chooser.portList().isEmpty());
    EXPECT_EQ(chooser.portText(), "No Board");
    EXPECT_FALSE(chooser.connectEnabled());
}

TEST_F(PortChooserTest, DetectsANamedCh340AndAddsItsPort)
{
    addPort("COM1");
    chooser.ScanComPorts();
    // Added after the scan, so the click has to find the port itself, put it in the list and move
    // the text away from COM1.
    addPort("COM7", "USB-SERIAL CH340");
    chooser.cport_click();
    EXPECT_EQ(chooser.detectedPort(), "COM7");
    EXPECT_EQ(chooser.portText(), "COM7");
    EXPECT_EQ(chooser.portList(), (QStringList{"COM1", "COM7"}));
    EXPECT_TRUE(chooser.connectEnabled());
    EXPECT_EQ(statuses, QStringList{"Port found"});
    EXPECT_EQ(lastColour, PortChooser::kBlack);
}

TEST_F(PortChooserTest, DetectsBoardsByTheirUsbIdentity)
{
    struct Case {
        const char *vendor, *product, *productString;
        bool board;
    };
    // The ids decide, not the product text: `1a86:5523` without a text is a board, while
    // `1234:5678` that calls itself an Arduino clone is none.
    const Case cases[] = {
        {"1a86", "7523", "USB Serial", true},  {"1a86", "5523", "", true},
        {"067b", "2303", "", true},            {"0403", "6001", "FT232R USB UART", true},
        {"10c4", "ea60", "CP2102", true},      {"2341", "0043", "Arduino Uno", true},
        {"2a03", "0042", "Mega 2560", true},   {"1234", "5678", "Arduino clone", false},
        {"12d1", "1001", "Modem", false},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.vendor) + ":" + c.product);
        const QString tty = QStringLiteral("ttyUSB%1").arg(n++);
        sysfs.reset(); // one recorded tree at a time
        sysfs = std::make_unique<FakeSysfs>();
        // The numbers given to devices are kept in this file. Removing it lets each row's device
        // start at COM3 again, whatever the row before was given.
        QFile::remove(platform::comPortAssignmentsFile());
        sysfs->addUsbSerial(tty, c.vendor, c.product, c.productString, {}, "1-1");
        chooser.ScanComPorts();
        EXPECT_EQ(chooser.DetectBoardPort(), c.board);
        // The same chooser serves all rows, so a row without a board also shows that the port
        // found earlier is forgotten.
        EXPECT_EQ(chooser.detectedPort(), c.board ? "COM3" : "");
    }
}

TEST_F(PortChooserTest, TheFirstMatchingDeviceWins)
{
    sysfs->addUsbSerial("ttyACM0", "12d1", "1001", "Modem", "", "1-1");
    sysfs->addUsbSerial("ttyUSB0", "1a86", "7523", "", "", "1-2");
    sysfs->addUsbSerial("ttyUSB1", "0403", "6001", "FT232R USB UART", "A9", "1-3");
    chooser.ScanComPorts();
    EXPECT_EQ(chooser.portText(), "COM3");
    // Detection passes over the modem and stops at the first match, though the device on COM5
    // would match too.
    ASSERT_TRUE(chooser.DetectBoardPort());
    EXPECT_EQ(chooser.portText(), "COM4") << "COM3 is the modem";
}

TEST_F(PortChooserTest, OnlyOtherDevicesGiveNoArduinoInRed)
{
    sysfs->addPlatformSerial("ttyS0", 4);
    sysfs->addUsbSerial("ttyACM0", "12d1", "1001", "Modem", "", "1-1");
    chooser.ScanComPorts();
    ASSERT_TRUE(chooser.connectEnabled());
    // The scan enabled the button for whatever serial line it found. The click looks for a board,
    // finds none and disables it, but leaves the list as it was.
    chooser.cport_click();
    EXPECT_EQ(chooser.detectedPort(), "");
    EXPECT_EQ(chooser.portText(), "No Board");
    EXPECT_FALSE(chooser.connectEnabled());
    EXPECT_EQ(chooser.portList(), (QStringList{"COM3", "COM4"}));
    EXPECT_EQ(statuses, QStringList{"No Arduino UNO"});
    EXPECT_EQ(lastColour, PortChooser::kRed);
}

TEST_F(PortChooserTest, AnUnreadableDeviceListIsAFailedScan)
{
    addPort("COM5");
    // The settings entry needs no device tree, so COM5 is still listed; detection does need the
    // tree and fails.
    writeSetting("Board/sysfsRoot", "/nonexistent/sys");
    chooser.ScanComPorts();
    EXPECT_EQ(chooser.portText(), "COM5");
    EXPECT_FALSE(chooser.DetectBoardPort());
    EXPECT_EQ(chooser.portText(), "No Board");
    EXPECT_FALSE(chooser.connectEnabled());
    ASSERT_EQ(statuses.size(), 1);
    EXPECT_TRUE(statuses[0].startsWith("WMI scan failed: ")) << statuses[0].toStdString();
    EXPECT_EQ(lastColour, PortChooser::kRed);

    chooser.cport_click();
    EXPECT_EQ(statuses.last(), "No Arduino UNO");
}

TEST_F(PortChooserTest, FirstActivationWithoutABoardOnlyChangesTheText)
{
    sysfs->addPlatformSerial("ttyS0", 4);
    chooser.ScanComPorts();
    // Unlike cport_click, this call reports no status when it finds nothing and leaves the button
    // as the scan set it.
    chooser.detectOnFirstActivation();
    EXPECT_EQ(chooser.portText(), "No Board");
    EXPECT_EQ(chooser.portList(), QStringList{"COM3"});
    EXPECT_TRUE(chooser.connectEnabled());
    EXPECT_TRUE(statuses.isEmpty());
}

TEST_F(PortChooserTest, ASimulatedBoardCanBeDetected)
{
    SimulatedBoard board;
    board.mapAs(9, "Arduino Uno");
    chooser.ScanComPorts();
    chooser.detectOnFirstActivation();
    EXPECT_EQ(chooser.portText(), "COM9");
}

TEST(PortChooserHelpers, TrimAtNullCutsAtNulOrTrimsSpaces)
{
    EXPECT_EQ(PortChooser::TrimAtNull(QStringLiteral("COM3") + QChar(0) + "junk"), "COM3");
    // When there is a NUL, the text before it comes back as it is, with its spaces; trimming is
    // for texts without one.
    EXPECT_EQ(PortChooser::TrimAtNull(QStringLiteral(" COM3 ") + QChar(0)), " COM3 ");
    EXPECT_EQ(PortChooser::TrimAtNull(" COM4  "), "COM4");
}
