#pragma once
// A recorded sysfs tree for tests of port listing and board detection: the
// class/tty entries of serial devices and the USB descriptors above them,
// laid out as the kernel lays them out, in a temporary folder that the
// setting "Board/sysfsRoot" points to while the object lives.
#include <QString>
#include <QTemporaryDir>

class FakeSysfs {
public:
    FakeSysfs();
    ~FakeSysfs(); // the setting goes back to the real /sys

    QString root() const { return mDir.path(); }

    // A USB-serial device: ttyUSBn below an adapter's interface, or ttyACMn
    // on a CDC interface. `usbPort` is the USB socket ("1-1.2"); an empty
    // serial number leaves the descriptor out, as for the cheap adapters.
    void addUsbSerial(const QString &tty, const QString &vendorId, const QString &productId,
                      const QString &product = {}, const QString &serial = {},
                      const QString &usbPort = QStringLiteral("1-1"));
    // A ttyS node; `uartType` 0 is a port with no UART behind it.
    void addPlatformSerial(const QString &tty, int uartType);
    // Removes a device's class/tty entry (the device was unplugged).
    void unplug(const QString &tty);

private:
    void write(const QString &path, const QString &text);
    void linkTty(const QString &tty, const QString &ttyDir, const QString &deviceDir);

    QTemporaryDir mDir;
};
