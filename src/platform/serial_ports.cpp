/*
 * Builds the list of COM ports from three sources: the settings entries, the devices in sysfs and
 * the file of numbers given earlier. serialPorts takes the settings entries first, since their
 * numbers outrank the others, then matches found devices to them or to a remembered identity, and
 * numbers the rest. New numbers are written back before absent settings entries are dropped and
 * names from the settings are laid over. Nothing is cached between calls, so listing reads the
 * sources again and may rewrite the file.
 */
#include "platform/serial_ports.h"

#include "platform/file_writer.h"
#include "platform/paths.h"
#include "platform/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace platform {
namespace {

// The search for a free number starts here; 1 and 2 reach a port only through the settings or a
// line already in the assignments file.
constexpr int kFirstFreeNumber = 3;
constexpr int kLastNumber = 256;

const QString kPlainPortName = QStringLiteral("Communications Port");
const QString kUsbPortName = QStringLiteral("USB Serial Device");

// "COM7" (any case) to 7; 0 when the text is not a port name.
int portNumberOf(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^COM(\\d{1,3})$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(name.trimmed());
    if (!m.hasMatch())
        return 0;
    // Three digits cannot overflow, but they can leave the range: "COM0" and "COM300" both give 0,
    // while "com007" gives 7.
    const int n = m.captured(1).toInt();
    return n >= 1 && n <= kLastNumber ? n : 0;
}

QString readSysfsText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Sysfs values end in a line break, which the trim removes. An unreadable file and an empty
    // one both give "".
    return QString::fromUtf8(f.read(4096)).trimmed();
}

QString samePath(const QString &path)
{
    // Links are resolved, so a settings entry that links to /dev/ttyACM0 matches that device. A
    // path that does not exist has no canonical form and is compared by its cleaned spelling.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

// A serial device found in sysfs.
struct FoundDevice {
    QString tty;       // "ttyACM0"
    // This text is the key in the assignments file; a change in how it is built would give known
    // devices new numbers.
    QString identity;  // what keeps its number
    QString name;      // the driver's name
};

// Sort key: ttyACM before ttyUSB before ttyS, then by number.
std::pair<int, int> ttyOrder(const QString &tty)
{
    static const QStringList kinds{QStringLiteral("ttyACM"), QStringLiteral("ttyUSB"),
                                   QStringLiteral("ttyS")};
    for (int k = 0; k < kinds.size(); ++k)
        if (tty.startsWith(kinds[k]))
            return {k, tty.mid(kinds[k].size()).toInt()};
    return {kinds.size(), 0};
}

// The USB facts of a tty node: walks up from the node's device to the
// directory that holds the USB descriptors.
bool describeUsb(const QString &root, const QString &node, FoundDevice &device)
{
    const QString start = QFileInfo(node + QStringLiteral("/device")).canonicalFilePath();
    // The root is resolved too, because the walk compares it with the start of a resolved path; a
    // root reached through a link would not match otherwise.
    const QString top = QFileInfo(root).canonicalFilePath();
    if (start.isEmpty() || top.isEmpty())
        return false;
    // The directory just left on the way up. When the descriptors turn up in "1-1", it holds the
    // interface below, such as "1-1:1.0".
    QString child;
    for (QString dir = start; dir.startsWith(top) && dir.size() > top.size();
         dir = QFileInfo(dir).path()) {
        if (QFileInfo::exists(dir + QStringLiteral("/idVendor"))) {
            const QString vendor = readSysfsText(dir + QStringLiteral("/idVendor")).toLower();
            const QString product = readSysfsText(dir + QStringLiteral("/idProduct")).toLower();
            const QString serial = readSysfsText(dir + QStringLiteral("/serial"));
            // The interface ("1-1:1.0" gives "1.0"), for adapters with several ports.
            const QString iface = child.section(':', 1);
            // With a serial number of 55 this gives "usb:2341:0043:55/1.0"; without one the socket
            // stands in, as in "usb:1a86:7523@1-1/1.0". That keeps two equal adapters apart, but
            // moving one to another socket makes it a new device.
            device.identity = QStringLiteral("usb:%1:%2").arg(vendor, product)
                              + (serial.isEmpty() ? '@' + QFileInfo(dir).fileName() : ':' + serial)
                              + (iface.isEmpty() ? QString() : '/' + iface);
            device.name = usbSerialDeviceName(vendor, product,
                                              readSysfsText(dir + QStringLiteral("/product")));
            return true;
        }
        child = QFileInfo(dir).fileName();
    }
    return false;
}

QList<FoundDevice> findDevices(const QString &root, QString *error)
{
    static const QRegularExpression wanted(QStringLiteral("^tty(ACM|USB|S)\\d+$"));
    QList<FoundDevice> found;
    const QDir ttys(root + QStringLiteral("/class/tty"));
    if (!ttys.exists() || !ttys.isReadable()) {
        // The empty list goes back along with the error, so the caller can still offer the ports
        // from the settings.
        if (error)
            *error = QStringLiteral("cannot read the serial device list ") + ttys.path();
        return found;
    }
    QStringList names = ttys.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const QString &n) { return !wanted.match(n).hasMatch(); }),
                names.end());
    // New numbers are dealt in this order. With nothing assigned yet, ttyACM0, ttyUSB0 and ttyS0
    // get 3, 4 and 5, however the directory lists them.
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return ttyOrder(a) < ttyOrder(b); });
    for (const QString &tty : names) {
        const QString node = ttys.filePath(tty);
        // These values hold unless describeUsb replaces them: a device without USB descriptors is
        // known by its tty name.
        FoundDevice device{tty, QStringLiteral("tty:") + tty, kPlainPortName};
        if (tty.startsWith(QStringLiteral("ttyS"))) {
            // Every possible 8250 port has a node; only those with a UART count.
            const QString type = readSysfsText(node + QStringLiteral("/type"));
            if (!QFileInfo::exists(node + QStringLiteral("/device")) || type.isEmpty()
                || type == QStringLiteral("0"))
                continue;
        } else if (!describeUsb(root, node, device)) {
            device.name = kUsbPortName;
        }
        found << device;
    }
    return found;
}

struct SettingsPort {
    int number;
    QString path;
};

QList<SettingsPort> settingsPorts()
{
    QList<SettingsPort> ports;
    QSet<int> seen; // "COM3" and "com3": the first entry holds
    for (const QString &key : settingKeys(QStringLiteral("Ports"))) {
        const int n = portNumberOf(key);
        const QString path = setting(QStringLiteral("Ports/") + key).toString().trimmed();
        // An entry without a path does not claim its number, so a later spelling of the same key
        // can still fill it.
        if (n && !path.isEmpty() && !seen.contains(n)) {
            seen.insert(n);
            ports << SettingsPort{n, path};
        }
    }
    return ports;
}

// Goes through the keys rather than asking for "COM7" directly, so "com7" is found as well. The
// first matching key decides, even if its value is empty.
QString settingsPortName(int number)
{
    for (const QString &key : settingKeys(QStringLiteral("PortNames")))
        if (portNumberOf(key) == number)
            return setting(QStringLiteral("PortNames/") + key).toString().trimmed();
    return {};
}

// number -> identity, in the file's order.
QList<std::pair<int, QString>> readAssignments()
{
    QList<std::pair<int, QString>> list;
    QFile f(comPortAssignmentsFile());
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return list;
    // Numbers and identities must both be unique, since serialPorts looks up in both directions.
    QSet<int> numbers;
    QSet<QString> identities;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        // The line is split at the first "=", so an identity may itself contain one.
        const int eq = line.indexOf('=');
        if (eq < 0)
            continue;
        const int n = portNumberOf(line.left(eq));
        const QString identity = line.mid(eq + 1);
        if (!n || identity.isEmpty() || numbers.contains(n) || identities.contains(identity))
            continue; // a hand-edited file: the first claim holds
        numbers.insert(n);
        identities.insert(identity);
        list.append({n, identity});
    }
    return list;
}

void writeAssignments(const QList<std::pair<int, QString>> &list)
{
    // The data root may not exist yet when the first device is numbered.
    QDir().mkpath(dataRoot());
    QByteArray text;
    for (const auto &[n, identity] : list)
        text += QStringLiteral("COM%1=%2\n").arg(n).arg(identity).toUtf8();
    // A failure keeps the old file; the numbers hold for this session still.
    replaceFileContents(comPortAssignmentsFile(), text);
}

} // namespace

QString sysfsRoot()
{
    QString root = setting(QStringLiteral("Board/sysfsRoot"), QStringLiteral("/sys")).toString();
    // The length check keeps a root of "/" from becoming empty.
    while (root.size() > 1 && root.endsWith('/'))
        root.chop(1);
    return root;
}

QString comPortAssignmentsFile()
{
    return dataRoot() + QStringLiteral("ComPorts.txt");
}

QList<SerialPortInfo> serialPorts(QString *error)
{
    if (error)
        error->clear();
    const QList<SettingsPort> fromSettings = settingsPorts();
    const QList<FoundDevice> devices = findDevices(sysfsRoot(), error);

    // Settings entries are present when their device exists or sysfs lists it.
    QList<SerialPortInfo> ports;
    // Runs parallel to ports: the two lists grow together, so one index serves both.
    QList<bool> present;
    QSet<int> taken;
    QHash<QString, int> settingsIndex; // device path -> index in ports
    for (const SettingsPort &s : fromSettings) {
        // The number is taken even when the device is missing, so a found device cannot slip into
        // a COM number that the settings claim.
        taken.insert(s.number);
        settingsIndex.insert(samePath(s.path), ports.size());
        ports << SerialPortInfo{s.number, s.path, kPlainPortName};
        present << QFileInfo::exists(s.path);
    }

    auto assignments = readAssignments();
    QHash<QString, int> numberOf;
    QSet<int> reserved; // numbers kept for devices, present or not
    for (const auto &[n, identity] : assignments) {
        numberOf.insert(identity, n);
        reserved.insert(n);
    }
    bool changed = false;
    for (const FoundDevice &d : devices) {
        const QString path = QStringLiteral("/dev/") + d.tty;
        // A device the settings already name gets no second number. It lends the entry its driver
        // name and makes it count as present, even when the path itself does not exist.
        if (auto it = settingsIndex.find(samePath(path)); it != settingsIndex.end()) {
            ports[*it].deviceName = d.name; // the settings entry names this device
            present[*it] = true;
            continue;
        }
        int n = numberOf.value(d.identity, 0);
        // A remembered number gives way to the settings: if the device had 3 and the settings now
        // claim COM3, it gets a new one.
        if (!n || taken.contains(n)) {
            n = kFirstFreeNumber;
            // Numbers of unplugged devices are passed over. With 3 kept for an absent board and 4
            // in use, a new device gets 5.
            while (n <= kLastNumber && (taken.contains(n) || reserved.contains(n)))
                ++n;
            if (n > kLastNumber) { // every number kept: take one of an absent device
                n = kFirstFreeNumber;
                while (n <= kLastNumber && taken.contains(n))
                    ++n;
                // With 3 to 256 all in use, the device is left out of the list.
                if (n > kLastNumber)
                    continue;
                // The number changes hands, so the line of its former owner must go.
                assignments.erase(std::remove_if(assignments.begin(), assignments.end(),
                                                 [n](const auto &a) { return a.first == n; }),
                                  assignments.end());
            }
            // The device's own older line goes as well. readAssignments keeps the first claim, so
            // a leftover line would win over the one appended below.
            assignments.erase(std::remove_if(assignments.begin(), assignments.end(),
                                             [&d](const auto &a) { return a.second == d.identity; }),
                              assignments.end());
            assignments.append({n, d.identity});
            reserved.insert(n);
            changed = true;
        }
        taken.insert(n);
        ports << SerialPortInfo{n, path, d.name};
        present << true;
    }
    // A listing that hands out no new number leaves the file untouched.
    if (changed)
        writeAssignments(assignments);

    // Entries are dropped only now because settingsIndex holds positions in ports. Going backwards
    // keeps the remaining positions in step with present, which is not shortened.
    for (qsizetype i = ports.size() - 1; i >= 0; --i)
        if (!present[i])
            ports.removeAt(i);
    // The names are looked up by final number, so [PortNames] can rename found devices as well as
    // settings entries.
    for (SerialPortInfo &p : ports) {
        const QString named = settingsPortName(p.number);
        if (!named.isEmpty())
            p.deviceName = named;
    }
    std::sort(ports.begin(), ports.end(),
              [](const SerialPortInfo &a, const SerialPortInfo &b) { return a.number < b.number; });
    return ports;
}

QString serialDevicePath(int number)
{
    // An entry in the settings answers at once, without a look at sysfs or the assignments file.
    for (const SettingsPort &s : settingsPorts())
        if (s.number == number)
            return s.path;
    // This full listing can number new devices and write the file, so even a lookup may change it.
    for (const SerialPortInfo &p : serialPorts())
        if (p.number == number)
            return p.devicePath;
    return {};
}

QString usbSerialDeviceName(const QString &vendorId, const QString &productId,
                            const QString &productString)
{
    const QString vendor = vendorId.toLower();
    const QString product = productId.toLower();
    // Vendor 1a86 is matched by product, and its other products fall through to the general name;
    // the vendors after it match whatever the product.
    if (vendor == QStringLiteral("1a86") && product == QStringLiteral("7523"))
        return QStringLiteral("USB-SERIAL CH340");
    if (vendor == QStringLiteral("1a86") && product == QStringLiteral("5523"))
        return QStringLiteral("USB-SERIAL CH341");
    if (vendor == QStringLiteral("067b"))
        return QStringLiteral("Prolific USB-to-Serial Comm Port");
    if (vendor == QStringLiteral("0403"))
        return QStringLiteral("FTDI USB Serial Port");
    if (vendor == QStringLiteral("10c4"))
        return QStringLiteral("Silicon Labs CP210x USB to UART Bridge");
    if (vendor == QStringLiteral("2341") || vendor == QStringLiteral("2a03")) {
        const QString p = productString.trimmed();
        // "Arduino Uno" stays as it is, "Mega" becomes "Arduino Mega", and an empty string gives
        // plain "Arduino".
        if (p.startsWith(QStringLiteral("Arduino"), Qt::CaseInsensitive))
            return p;
        return p.isEmpty() ? QStringLiteral("Arduino") : QStringLiteral("Arduino ") + p;
    }
    return kUsbPortName;
}

} // namespace platform
