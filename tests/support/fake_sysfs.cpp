/*
 * Builds device folders with small text files in a temporary tree, and links them under class/tty
 * so that a reader can go from a tty name to its device. The constructor must make class/tty
 * first, since creating a link does not create its folder. The setting is changed back before the
 * member that owns the folder is destroyed.
 */
#include "support/fake_sysfs.h"

#include "support/test_settings.h"

#include <QDir>
#include <QFile>

FakeSysfs::FakeSysfs()
{
    QDir().mkpath(root() + QStringLiteral("/class/tty"));
    writeSetting(QStringLiteral("Board/sysfsRoot"), root());
}

FakeSysfs::~FakeSysfs()
{
    writeSetting(QStringLiteral("Board/sysfsRoot"), {});
}

void FakeSysfs::write(const QString &path, const QString &text)
{
    QDir().mkpath(path.left(path.lastIndexOf('/')));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(text.toUtf8() + '\n');
}

// Following class/tty/<tty>/device ends in deviceDir. Callers put ttyDir inside deviceDir, so the
// one mkpath creates both. Existing links are not replaced.
void FakeSysfs::linkTty(const QString &tty, const QString &ttyDir, const QString &deviceDir)
{
    QDir().mkpath(ttyDir);
    QFile::link(deviceDir, ttyDir + QStringLiteral("/device"));
    QFile::link(ttyDir, root() + QStringLiteral("/class/tty/") + tty);
}

void FakeSysfs::addUsbSerial(const QString &tty, const QString &vendorId, const QString &productId,
                             const QString &product, const QString &serial, const QString &usbPort)
{
    // Devices added with the same usbPort share this folder, and the later one overwrites the ids,
    // so give each its own.
    const QString usb = root() + QStringLiteral("/devices/pci0000:00/0000:00:14.0/usb1/") + usbPort;
    write(usb + QStringLiteral("/idVendor"), vendorId);
    write(usb + QStringLiteral("/idProduct"), productId);
    if (!product.isEmpty())
        write(usb + QStringLiteral("/product"), product);
    if (!serial.isEmpty())
        write(usb + QStringLiteral("/serial"), serial);
    const QString iface = usb + '/' + usbPort + QStringLiteral(":1.0");
    write(iface + QStringLiteral("/bInterfaceNumber"), QStringLiteral("00"));
    // A ttyUSB has a port folder of its own below the interface (1-1:1.0/ttyUSB0/tty/ttyUSB0),
    // which puts the descriptors two levels above its device; for other names the device is the
    // interface itself, one level below them.
    if (tty.startsWith(QStringLiteral("ttyUSB"))) {
        const QString port = iface + '/' + tty;
        linkTty(tty, port + QStringLiteral("/tty/") + tty, port);
    } else {
        linkTty(tty, iface + QStringLiteral("/tty/") + tty, iface);
    }
}

void FakeSysfs::addPlatformSerial(const QString &tty, int uartType)
{
    const QString device = root() + QStringLiteral("/devices/platform/serial8250");
    const QString ttyDir = device + QStringLiteral("/tty/") + tty;
    linkTty(tty, ttyDir, device);
    write(ttyDir + QStringLiteral("/type"), QString::number(uartType));
}

// Removes only the link; the device folder stays, so adding the tty again brings it back.
void FakeSysfs::unplug(const QString &tty)
{
    QFile::remove(root() + QStringLiteral("/class/tty/") + tty);
}
