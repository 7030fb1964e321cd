#pragma once
// The COM port numbers of Linux serial devices.
//
// The program speaks of COMn everywhere; this map turns COMn into a device:
//  1. entries of the settings file's [Ports] group ("COM7=/dev/pts/4"), for
//     tests and for unusual devices; [PortNames] may name such a port
//     ("COM7=USB-SERIAL CH340"), as the device manager would;
//  2. the serial devices Linux lists (ttyACM*, ttyUSB*, and the ttyS* that
//     have a UART behind them), found under the sysfs root (the setting
//     "Board/sysfsRoot", "/sys" by default). Each device gets the lowest
//     free number from 3 and keeps it afterwards, also while unplugged, as
//     Windows does; the assignments are kept in "ComPorts.txt" under the data
//     root. A USB device is known by its vendor, product and serial number
//     (by the USB socket when it has no serial number), so a board keeps its
//     COM number whatever ttyACM name Linux gives it.
//
// Device names follow the names Windows drivers give the common USB-serial
// chips ("USB-SERIAL CH340", "Silicon Labs CP210x USB to UART Bridge", ...),
// so that board detection can match them by name.
#include <QList>
#include <QString>

namespace platform {

struct SerialPortInfo {
    int number = 0;      // the n of COMn
    QString devicePath;  // "/dev/ttyACM0"
    QString deviceName;  // "USB-SERIAL CH340"

    QString portName() const { return QStringLiteral("COM") + QString::number(number); }
    // The name the device manager shows: "USB-SERIAL CH340 (COM7)".
    QString displayName() const { return deviceName + QStringLiteral(" (") + portName() + ')'; }
};

// The sysfs root, with no trailing "/".
QString sysfsRoot();
// The file that keeps the numbers given to devices.
QString comPortAssignmentsFile();

// The serial ports present now, ordered by number: the settings entries
// whose device exists and the devices found in sysfs. Numbers new devices.
// `error` (when given) receives a description when the sysfs device list
// could not be read, else "".
QList<SerialPortInfo> serialPorts(QString *error = nullptr);

// The device of COMn: its settings entry (even when the device is missing),
// else the present device with that number; "" when there is none.
QString serialDevicePath(int number);

// The Windows driver's name for a USB-serial device, from its vendor and
// product ids (four hex digits) and its product string.
QString usbSerialDeviceName(const QString &vendorId, const QString &productId,
                            const QString &productString);

} // namespace platform
