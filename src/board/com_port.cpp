/*
 * Moves bytes between one serial device and callers that work in lines of text. Opening sets up
 * the line and allocates the receive ring. Writing converts text to bytes and sends them within a
 * time limit. Reading drains the device into the ring, joins the result to the carried text and
 * returns the newest finished line. A zero handle means closed, and the gone flag stops device
 * reads and writes until the port is closed or opened again.
 */
#include "board/com_port.h"

#include "model/helpers.h"
#include "platform/ansi_codec.h"
#include "platform/serial_device.h"
#include "platform/serial_ports.h"

namespace serial = platform::serial;

ComPortProfile ComPortProfile::testConsole()
{
    ComPortProfile p;
    p.ringSize = 16384;
    p.fullRing = FullRing::PurgeAll;
    p.notFoundText = QStringLiteral("COM port not found (error 2)");
    p.accessDeniedText = QString::fromUtf8("Access denied \u2014 port in use (error 5)");
    p.deviceGoneText = QStringLiteral("Device not attached (error 31)");
    p.otherErrorText = QStringLiteral("Win32 error ");
    // "error 0" would read as a system error where there was none.
    p.noErrorText = QStringLiteral("The port opened but could not be set up for the board");
    return p;
}

ComPort::ComPort(QObject *parent)
    : ComPort(ComPortProfile::mainWindow(), parent)
{
}

ComPort::ComPort(const ComPortProfile &profile, QObject *parent)
    : QObject(parent), mProfile(profile)
{
}

ComPort::~ComPort()
{
    SerClose();
}

void ComPort::resetReceiveState()
{
    mRxReadPos = 0;
    mRxWritePos = 0;
    mRxCount = 0;
    mRxCarry.clear();
}

void ComPort::markGone()
{
    // The flag is set before the signal goes out, so a slot that calls back into the port already
    // finds it gone and the signal is not repeated.
    if (mGone)
        return;
    mGone = true;
    emit portGone();
}

bool ComPort::SerOpen(std::int16_t portNumber)
{
    return openPort(portNumber);
}

bool ComPort::openPort(std::int32_t portNumber)
{
    if (mComHandle != 0)
        SerClose();

    const QString path = platform::serialDevicePath(portNumber);
    if (path.isEmpty()) {
        // No device call has failed at this point, so the code is recorded by hand. Otherwise
        // SerLastErrorText would report whatever was left from earlier.
        serial::setLastSerialError(serial::kNotFound);
        mComHandle = 0;
        return false;
    }
    const int fd = serial::openExclusive(path);
    if (fd <= 0) {
        mComHandle = 0;
        return false;
    }
    mComHandle = fd;

    if (!serial::setBoardLine(fd)) {
        serial::closeDevice(fd);
        mComHandle = 0;
        return false;
    }
    serial::raiseDtr(fd); // a pseudo-terminal has no DTR; that is fine
    serial::purge(fd);

    // The wrap-around in SerReadLine relies on the ring having exactly the profile's size, so both
    // must come from mProfile.ringSize.
    mRxRing = QByteArray(mProfile.ringSize, '\0');
    resetReceiveState();
    mGone = false;
    return true;
}

void ComPort::SerClose()
{
    if (mComHandle == 0)
        return;
    serial::purge(mComHandle);
    serial::closeDevice(mComHandle);
    mComHandle = 0;
    mGone = false;
    resetReceiveState();
}

void ComPort::SerWrite(const QString &text)
{
    if (mComHandle == 0 || text.isEmpty() || mGone)
        return;
    // The error code is looked at only after a failed write, since it may be left over from
    // another call. Other failures, such as a time-out, are dropped without a report.
    if (serial::writeWithin(mComHandle, platform::toAnsi(text), kWriteTimeoutMs) < 0
        && serial::lastSerialError() == serial::kDeviceGone)
        markGone();
}

QString ComPort::SerReadLine()
{
    if (mComHandle == 0)
        return {};

    // Drain the driver into the ring; a full ring drops the newest bytes,
    // or (by the profile) throws away everything and starts afresh.
    const int ringSize = mProfile.ringSize;
    char chunk[256];
    while (!mGone) {
        const long n = serial::readNow(mComHandle, chunk, sizeof chunk);
        if (n <= 0) {
            if (n < 0 && serial::lastSerialError() == serial::kDeviceGone)
                markGone();
            break;
        }
        for (long i = 0; i < n; ++i) {
            // Each read empties the ring, so it fills only when one call takes in more than
            // ringSize bytes. When dropping, the break leaves just this chunk's loop; the outer
            // loop keeps reading, so the surplus is drained and discarded.
            if (mRxCount >= ringSize) {
                if (mProfile.fullRing == ComPortProfile::FullRing::PurgeAll) {
                    serial::purge(mComHandle);
                    resetReceiveState();
                    return {};
                }
                break;
            }
            mRxRing[mRxWritePos] = chunk[i];
            mRxWritePos = (mRxWritePos + 1) % ringSize;
            ++mRxCount;
        }
    }

    if (mRxCarry.isEmpty() && mRxCount == 0)
        return {};

    QByteArray bytes;
    bytes.reserve(mRxCount);
    while (mRxCount > 0) {
        bytes.append(mRxRing.at(mRxReadPos));
        mRxReadPos = (mRxReadPos + 1) % ringSize;
        --mRxCount;
    }
    const QString text = mRxCarry + platform::fromAnsi(bytes);
    mRxCarry.clear();

    // The last line feed and the one before it (-1: the start of the text).
    qsizetype last = -1;
    qsizetype before = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == '\n') {
            before = last;
            last = i;
        }
    }
    if (last < 0) {
        // No line yet: carry it all, but never more than the ring holds, so
        // a device that sends no line feed cannot make it grow without end.
        mRxCarry = text.size() > ringSize ? text.right(ringSize) : text;
        return {};
    }
    // For "12\r\n34\r\n5", before is 3 and last is 7, so the slice is "34\r". The result is "34",
    // "5" is carried over and "12" is dropped.
    QString line = text.mid(before + 1, last - before - 1);
    if (line.endsWith('\r'))
        line.chop(1);
    mRxCarry = text.mid(last + 1);
    return TrimBlanks(line);
}

QString ComPort::SerLastErrorText() const
{
    // The code is read at the moment of asking and is not kept per port, so ask before another
    // serial call can replace it.
    const int code = serial::lastSerialError();
    switch (code) {
    case serial::kNotFound:
        return mProfile.notFoundText;
    case serial::kAccessDenied:
        return mProfile.accessDeniedText;
    case serial::kDeviceGone:
        return mProfile.deviceGoneText;
    case 0:
        // With an empty noErrorText, code 0 falls through and reads as "Win32 Error 0" under the
        // default profile.
        if (!mProfile.noErrorText.isEmpty())
            return mProfile.noErrorText;
        [[fallthrough]];
    default:
        return mProfile.otherErrorText + QString::number(code);
    }
}
