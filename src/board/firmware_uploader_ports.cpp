// The uploader's own finding of the board's port: the devices whose names
// look like a USB-serial adapter or an Arduino, else the user's answer. It
// never touches the main window's port list.
#include "board/firmware_uploader.h"

#include "model/helpers.h"
#include "model/numbers.h"
#include "platform/clock.h"
#include "platform/serial_ports.h"
#include "platform/ui.h"
#include "platform/win_color.h"

#include <cmath>

namespace {

constexpr std::uint32_t kBlack = RGB(0, 0, 0);
constexpr std::uint32_t kRed = RGB(255, 0, 0);
constexpr std::uint32_t kFound = RGB(15, 171, 13);

// The names device managers show for the serial ports present
// ("USB-SERIAL CH340 (COM5)"), in the order of their numbers.
QStringList portDeviceNames()
{
    QStringList names;
    for (const platform::SerialPortInfo &port : platform::serialPorts())
        names << port.displayName();
    return names;
}

// "COM5" out of "USB-SERIAL CH340 (COM5)", or "" when the name holds none.
QString portInName(const QString &name)
{
    const qsizetype open = name.indexOf(QStringLiteral("(COM"));
    if (open < 0)
        return {};
    const qsizetype close = name.indexOf(')', open);
    if (close < 0)
        return {};
    return name.mid(open + 1, close - open - 1);
}

} // namespace

bool FirmwareUploader::IsUsbSerialName(const QString &name)
{
    const QString lower = name.toLower();
    for (const char *text : {"usb-serial", "usb2.0-ser", "arduino", "ch341", "ch340"})
        if (lower.contains(QLatin1String(text)))
            return true;
    return false;
}

void FirmwareUploader::btnRefresh_Click()
{
    mDisplay->setRefreshEnabled(false);
    mDisplay->SetUploadStatus(kBlack, QString());
    mDisplay->setHintText(QString());
    mDisplay->setPortResult(TranslateText(QStringLiteral("Scanning for Arduino board...")), kBlack);
    platform::pumpEvents();

    if (DetectBoardPort()) {
        mDisplay->setPortResult(TranslateText(QStringLiteral("> Board found on ")) + mPortName
                                    + TranslateText(QStringLiteral(" - OK")),
                                kFound);
        mBoardFound = true;
        mDisplay->setPortName(mPortName);
    } else {
        mDisplay->setPortResult(TranslateText(QStringLiteral("> No Board. Connect board and click Refresh.")),
                                kRed);
        mBoardFound = false;
    }
    mDisplay->setRefreshEnabled(true);
}

bool FirmwareUploader::DetectBoardPort()
{
    mPortName.clear();
    mPortNumber = 0;
    try {
        // A device list that could not be read in full still offers what it
        // found; with no board among it the user is asked.
        for (const QString &name : portDeviceNames()) {
            if (!IsUsbSerialName(name))
                continue;
            const QString port = portInName(name);
            if (port.isEmpty())
                continue;
            const double number = ReadNumber(port.mid(3));
            if (number < 1 || number > 256)
                break; // a port text whose number cannot be read: ask
            mPortName = port;
            mPortNumber = static_cast<std::int32_t>(number);
            return true;
        }
    } catch (...) {
    }
    mPortName.clear();
    mPortNumber = 0;
    return SelectPortManually();
}

bool FirmwareUploader::SelectPortManually()
{
    try {
        QString listed;
        for (const QString &name : portDeviceNames())
            if (name.contains(QStringLiteral("(COM")))
                listed += name + QStringLiteral("\r\n");
        if (listed.isEmpty()) {
            platform::ui().messageBox(TranslateText(QStringLiteral("No COM ports found on this computer.\r\n"
                                                                   "Check your USB cable and Arduino driver "
                                                                   "installation.")),
                                      platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                                      TranslateText(QStringLiteral("No COM Ports")));
            return false;
        }
        const std::optional<QString> answer = platform::ui().inputBox(
            TranslateText(QStringLiteral("Arduino board not auto-detected.\r\n\r\nAvailable COM ports:\r\n")) + listed
                + TranslateText(QStringLiteral("Type the COM port number (e.g. 3 for COM3):")),
            TranslateText(QStringLiteral("Select COM Port")), QString());
        if (!answer || TrimBlanks(*answer).isEmpty())
            return false;

        QString text = TrimBlanks(*answer);
        if (text.left(3).toUpper() == QStringLiteral("COM"))
            text = text.mid(3);
        // The leading number, to the nearest whole number (ties to even);
        // anything that is not a port from 1 to 256, a huge number too, is
        // refused.
        const double number = ReadNumber(text);
        const std::int32_t port = std::abs(number) < 1e6 ? ToInt32(number) : 0;
        if (port < 1 || port > 256) {
            platform::ui().messageBox(TranslateText(QStringLiteral("Invalid COM port number entered.")),
                                      platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                                      TranslateText(QStringLiteral("Invalid Port")));
            return false;
        }
        mPortNumber = port;
        mPortName = QStringLiteral("COM") + QString::number(mPortNumber);
        return true;
    } catch (...) {
        mPortName.clear();
        mPortNumber = 0;
        return false;
    }
}
