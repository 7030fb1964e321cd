// The COMn port map over recorded sysfs trees and settings entries.
#include "platform/paths.h"
#include "platform/serial_ports.h"
#include "support/fake_sysfs.h"
#include "support/printers.h"
#include "support/temporary_data_root.h"
#include "support/test_settings.h"

#include <QFile>
#include <QTemporaryFile>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// The fake device tree is created after the data root and removed before it, so the settings
// folder exists for as long as the tree does.
class SerialPorts : public ::testing::Test {
protected:
    void SetUp() override { sysfs = std::make_unique<FakeSysfs>(); }
    void TearDown() override { sysfs.reset(); }

    static void setPort(const QString &key, const QString &path) { writeSetting(QStringLiteral("Ports/") + key, path); }

    // "COM3 ttyACM0 USB-SERIAL CH340" per port.
    static QStringList listing()
    {
        // Asks serialPorts() anew at each call, so a test can change the devices and list again.
        // Only the last part of the device path is kept, which keeps the expected lines short.
        QStringList out;
        for (const SerialPortInfo &p : serialPorts())
            out << p.portName() + ' ' + p.devicePath.section('/', -1) + ' ' + p.deviceName;
        return out;
    }

    TemporaryDataRoot home;
    std::unique_ptr<FakeSysfs> sysfs;
};

} // namespace

TEST_F(SerialPorts, DevicesGetTheLowestFreeNumbersFromThree)
{
    sysfs->addUsbSerial("ttyUSB0", "1a86", "7523", "USB Serial", "", "1-2");
    sysfs->addUsbSerial("ttyACM0", "2341", "0043", "Arduino Uno", "7573", "1-1");
    sysfs->addPlatformSerial("ttyS0", 4);
    sysfs->addPlatformSerial("ttyS1", 0); // no UART behind it
    // ttyUSB0 was added first, yet ttyACM0 gets COM3, so the numbers don't follow the order of
    // adding. The built-in port comes after both USB devices.
    EXPECT_EQ(listing(), (QStringList{"COM3 ttyACM0 Arduino Uno", "COM4 ttyUSB0 USB-SERIAL CH340",
                                      "COM5 ttyS0 Communications Port"}));
    EXPECT_EQ(serialDevicePath(4), "/dev/ttyUSB0");
    // A number without a device gives an empty path.
    EXPECT_EQ(serialDevicePath(6), "");
}

TEST_F(SerialPorts, ADeviceKeepsItsNumberAcrossUnplugAndNewTtyNames)
{
    sysfs->addUsbSerial("ttyACM0", "2341", "0043", "Arduino Uno", "7573", "1-1");
    sysfs->addUsbSerial("ttyUSB0", "1a86", "7523", "", "", "1-2");
    // This listing is more than a check: it hands COM3 to ttyACM0 and COM4 to ttyUSB0, and the
    // steps below rely on those numbers being remembered. It has to run before the unplugging.
    ASSERT_EQ(listing().size(), 2);

    // Unplugged; another board comes: COM3 stays kept for the first.
    sysfs->unplug("ttyACM0");
    sysfs->addUsbSerial("ttyACM1", "10c4", "ea60", "CP2102", "0001", "1-3");
    // COM3 is missing from the list but not free, so the new board gets COM5.
    EXPECT_EQ(listing(), (QStringList{"COM4 ttyUSB0 USB-SERIAL CH340",
                                      "COM5 ttyACM1 Silicon Labs CP210x USB to UART Bridge"}));

    // The first board comes back in another socket under another name.
    sysfs->addUsbSerial("ttyACM2", "2341", "0043", "Arduino Uno", "7573", "2-4");
    // The board is known again by vendor 2341, product 0043 and serial number 7573, although its
    // tty name and socket have both changed.
    EXPECT_EQ(listing().first(), "COM3 ttyACM2 Arduino Uno");
}

TEST_F(SerialPorts, SettingsEntriesComeFirstAndNameTheirDevice)
{
    // A real file stands in for the device, because an entry whose path doesn't exist isn't
    // listed.
    QTemporaryFile device;
    ASSERT_TRUE(device.open());
    setPort("COM3", device.fileName());
    setPort("com3", "/dev/other");     // the first entry for a number holds
    setPort("COM12", "/dev/ttyUSB0");  // a discovered device under its own number
    setPort("COM9", "/dev/absent");    // not listed while missing, still mapped
    setPort("LPT1", device.fileName()); // not a port name
    writeSetting("PortNames/COM3", "Arduino Uno");
    sysfs->addUsbSerial("ttyUSB0", "0403", "6001", "FT232R USB UART", "A1", "1-1");
    sysfs->addUsbSerial("ttyACM0", "1234", "5678", "Modem", "", "1-2");
    // COM3 is taken by the settings entry and ttyUSB0 is bound to COM12, so ttyACM0 gets the
    // lowest number left, COM4. The list is sorted by number, not as text, so COM12 comes last.
    EXPECT_EQ(listing(), (QStringList{"COM3 " + device.fileName().section('/', -1) + " Arduino Uno",
                                      "COM4 ttyACM0 USB Serial Device",
                                      "COM12 ttyUSB0 FTDI USB Serial Port"}));
    // The lookup by number still answers for a missing device, unlike the listing.
    EXPECT_EQ(serialDevicePath(9), "/dev/absent");
    EXPECT_EQ(serialDevicePath(3), device.fileName());
}

TEST_F(SerialPorts, NoSysfsStillGivesTheSettingsEntriesAndAnError)
{
    QTemporaryFile device;
    ASSERT_TRUE(device.open());
    setPort("COM7", device.fileName());
    // Replaces the fixture's device tree with a folder that does not exist.
    writeSetting("Board/sysfsRoot", "/nonexistent/sys");
    QString error;
    const auto ports = serialPorts(&error);
    ASSERT_EQ(ports.size(), 1);
    EXPECT_EQ(ports.first().displayName(), "Communications Port (COM7)");
    // An error does not mean an empty result: the port from the settings is returned along with
    // the message naming the folder that could not be read.
    EXPECT_TRUE(error.contains("/nonexistent/sys/class/tty")) << error.toStdString();
}

TEST_F(SerialPorts, AGarbledAssignmentsFileIsReadAsFarAsItMakesSense)
{
    QFile f(comPortAssignmentsFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The line without a number and COM0 are passed over. COM3 takes ttyS0, and COM4 is dropped
    // because it names the same device again. COM8 matches the Arduino by vendor, product and
    // serial number, so it is listed there although COM4 is free.
    f.write("rubbish\nCOM0=usb:x\nCOM3=tty:ttyS0\nCOM4=tty:ttyS0\nCOM8=usb:2341:0043:7573/1.0\n");
    // Closed before the first listing, which has to find the complete file.
    f.close();
    sysfs->addUsbSerial("ttyACM0", "2341", "0043", "Arduino Uno", "7573", "1-1");
    sysfs->addPlatformSerial("ttyS0", 4);
    EXPECT_EQ(listing(), (QStringList{"COM3 ttyS0 Communications Port", "COM8 ttyACM0 Arduino Uno"}));
}

TEST(SerialPortNames, FollowTheWindowsDriversNames)
{
    struct Case {
        const char *vendor, *product, *productString, *name;
    };
    // Vendor ids match in either case. An Arduino vendor's product text is used with "Arduino" in
    // front, not doubled if already there, and alone if the text is empty. A known vendor with an
    // unlisted product, 1a86:55d4, gets the general name, and so does an unknown vendor even if
    // its text says Arduino.
    const Case cases[] = {
        {"1a86", "7523", "USB Serial", "USB-SERIAL CH340"},
        {"1A86", "5523", "", "USB-SERIAL CH341"},
        {"067b", "2303", "USB-Serial Controller", "Prolific USB-to-Serial Comm Port"},
        {"0403", "6001", "FT232R USB UART", "FTDI USB Serial Port"},
        {"10c4", "ea60", "CP2102 USB to UART Bridge Controller", "Silicon Labs CP210x USB to UART Bridge"},
        {"2341", "0043", "Arduino Uno", "Arduino Uno"},
        {"2a03", "0043", "Uno", "Arduino Uno"},
        {"2341", "8036", "", "Arduino"},
        {"1a86", "55d4", "USB Single Serial", "USB Serial Device"},
        {"1234", "5678", "Arduino Clone", "USB Serial Device"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(usbSerialDeviceName(c.vendor, c.product, c.productString), c.name) << c.vendor << ':' << c.product;
}
