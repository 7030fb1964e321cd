/*
 * Keeps the state behind a port selector: the list of COM ports, the chosen port's text, whether
 * connecting is allowed, and a status line. ScanComPorts rebuilds the list from the ports present,
 * while DetectBoardPort looks for a board by device name and adds its port if needed. Both set the
 * fields first and then emit changed() once, so a listener sees them in agreement.
 */
#include "board/port_chooser.h"

#include "model/helpers.h"
#include "model/numbers.h"
#include "platform/serial_ports.h"

namespace {

const QString kNoBoard = QStringLiteral("No Board");

// The texts in a device name that show a board's USB-serial chip.
const QStringList kBoardNameTexts{
    QStringLiteral("USB-SERIAL CH340"), QStringLiteral("USB-SERIAL CH341"),
    QStringLiteral("Prolific"),         QStringLiteral("FTDI"),
    QStringLiteral("CP210"),            QStringLiteral("Arduino"),
};

// The leading number of a port name after "COM" (0 when there is none).
double portNumberOf(const QString &entry)
{
    // Skips the three letters, so "COM12" gives 12.
    return ReadNumber(entry.mid(3));
}

} // namespace

PortChooser::PortChooser(QObject *parent)
    : QObject(parent)
{
}

void PortChooser::setPortText(const QString &text)
{
    // An unchanged value emits nothing, so a listener that writes the same text back does not set
    // off another round.
    if (mPortText == text)
        return;
    mPortText = text;
    emit changed();
}

void PortChooser::setConnectEnabled(bool enabled)
{
    if (mConnectEnabled == enabled)
        return;
    mConnectEnabled = enabled;
    emit changed();
}

// Has no check for an unchanged text: repeating a message emits it again.
void PortChooser::report(const QString &text, std::uint32_t colour)
{
    mStatusText = TranslateText(text);
    mStatusColour = colour;
    emit statusText(mStatusText, colour);
}

QString PortChooser::TrimAtNull(const QString &text)
{
    // With a null character, the text before it is returned untrimmed; blanks are stripped only
    // when there is none.
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        return text.left(nul);
    return text.trimmed();
}

bool PortChooser::ComPortListed(const QString &text) const
{
    const QString wanted = text.toUpper();
    for (const QString &entry : mPortList)
        if (entry.toUpper() == wanted)
            return true;
    return false;
}

// Sorts by number, since text order would put COM10 before COM3. From COM10, COM3, COM4 the first
// pass swaps to COM3, COM10, COM4 and the second to COM3, COM4, COM10. It emits no signal; the
// caller does.
void PortChooser::SortComPortList()
{
    for (qsizetype i = 0; i + 1 < mPortList.size(); ++i)
        for (qsizetype j = i + 1; j < mPortList.size(); ++j)
            if (portNumberOf(mPortList[j]) < portNumberOf(mPortList[i]))
                mPortList.swapItemsAt(i, j);
}

void PortChooser::ScanComPorts()
{
    mPortList.clear();
    for (const platform::SerialPortInfo &port : platform::serialPorts()) {
        const QString name = TrimAtNull(port.portName());
        // Names that do not start with COM are dropped, as are repeats that differ only in case.
        if (name.left(3).toUpper() == QStringLiteral("COM") && !ComPortListed(name))
            mPortList << name;
    }
    if (mPortList.isEmpty()) {
        mPortText = TranslateText(kNoBoard);
        mConnectEnabled = false;
    } else {
        SortComPortList();
        // Selects the lowest port number, replacing whatever was chosen before.
        mPortText = mPortList.first();
        mConnectEnabled = true;
    }
    emit changed();
}

bool PortChooser::DetectBoardPort()
{
    mDetectedPort.clear();
    QString error;
    const QList<platform::SerialPortInfo> ports = platform::serialPorts(&error);
    if (!error.isEmpty()) {
        mPortText = TranslateText(kNoBoard);
        mConnectEnabled = false;
        emit changed();
        report(QStringLiteral("WMI scan failed: ") + error, kRed);
        return false;
    }
    // The first device with both a known chip text and a "(COMn)" part wins. In "USB-SERIAL CH340
    // (COM5)" the brackets are at 17 and 22, so mid(18, 4) yields "COM5".
    for (const platform::SerialPortInfo &port : ports) {
        const QString name = port.displayName();
        bool candidate = false;
        for (const QString &text : kBoardNameTexts)
            candidate = candidate || name.contains(text, Qt::CaseInsensitive);
        if (!candidate)
            continue;
        const qsizetype open = name.indexOf(QStringLiteral("(COM"));
        const qsizetype close = open < 0 ? -1 : name.indexOf(')', open);
        if (open < 0 || close <= open)
            continue;
        mDetectedPort = name.mid(open + 1, close - open - 1);
        if (!ComPortListed(mDetectedPort))
            mPortList << mDetectedPort;
        mPortText = mDetectedPort;
        mConnectEnabled = true;
        emit changed();
        return true;
    }
    // Finding no board leaves the port text and the connect button alone; the callers decide what
    // to show.
    return false;
}

void PortChooser::cport_click()
{
    if (DetectBoardPort()) {
        report(QStringLiteral("Port found"), kBlack);
        return;
    }
    mPortText = TranslateText(kNoBoard);
    mConnectEnabled = false;
    emit changed();
    report(QStringLiteral("No Arduino UNO"), kRed);
}

void PortChooser::detectOnFirstActivation()
{
    // Unlike cport_click, this writes no status message of its own for a missing board and leaves
    // the connect button as it is.
    if (!DetectBoardPort())
        setPortText(TranslateText(kNoBoard));
}
