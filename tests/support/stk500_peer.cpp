/*
 * Plays the bootloader's side of a programming session in memory. The constructor opens a
 * pseudo-terminal and starts a thread, which takes one command after another from the master end,
 * works on the two memories and replies. The test's thread reads the flash under a lock, while the
 * stop flag and the session count are atomic. Separately, a parser turns Intel HEX text into a
 * flash image to compare with what was programmed.
 */
#include "support/stk500_peer.h"

#include "support/test_settings.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr int kFlashSize = 32768;
constexpr int kEepromSize = 1024;

// STK500 version 1, as a bootloader speaks it.
constexpr unsigned char kInSync = 0x14;
constexpr unsigned char kOk = 0x10;
constexpr unsigned char kNoSync = 0x15;
constexpr unsigned char kEndOfCommand = 0x20;

enum Command : unsigned char {
    GetSync = 0x30,
    GetParameter = 0x41,
    SetDevice = 0x42,
    SetDeviceExt = 0x45,
    EnterProgMode = 0x50,
    LeaveProgMode = 0x51,
    LoadAddress = 0x55,
    Universal = 0x56,
    ProgPage = 0x64,
    ReadPage = 0x74,
    ReadSignature = 0x75,
};

} // namespace

Stk500Peer::Stk500Peer(Mode mode)
    : mMode(mode), mFlash(kFlashSize, '\xFF'), mEeprom(kEepromSize, '\xFF')
{
    char name[256] = {};
    if (openpty(&mMaster, &mSlave, name, nullptr, nullptr) != 0) {
        ADD_FAILURE() << "openpty failed: " << strerror(errno);
        return;
    }
    termios tio{};
    tcgetattr(mSlave, &tio);
    // Raw mode keeps the terminal from echoing bytes, translating line ends or acting on control
    // characters, any of which would corrupt the binary protocol.
    cfmakeraw(&tio);
    tcsetattr(mSlave, TCSANOW, &tio);
    // The peer keeps the programmer's end open too, so that its own end
    // does not hang up each time a programmer closes the port.
    fcntl(mSlave, F_SETFD, FD_CLOEXEC);
    fcntl(mMaster, F_SETFD, FD_CLOEXEC);
    mDevicePath = QString::fromLocal8Bit(name);
    // Started last, since the thread uses the descriptor and the memories at once.
    mThread = std::thread([this] { run(); });
}

Stk500Peer::~Stk500Peer()
{
    // The order matters: the flag ends the thread's loops, the join waits for it, and only then
    // are the descriptors it uses closed. After a failed openpty no thread was started, hence the
    // joinable check.
    mStop = true;
    if (mThread.joinable())
        mThread.join();
    if (mMaster >= 0)
        ::close(mMaster);
    if (mSlave >= 0)
        ::close(mSlave);
    unmap();
}

void Stk500Peer::mapAs(int comNumber, const QString &deviceName)
{
    unmap();
    mComNumber = comNumber;
    writeSetting(QStringLiteral("Ports/COM%1").arg(comNumber), mDevicePath);
    if (!deviceName.isEmpty())
        writeSetting(QStringLiteral("PortNames/COM%1").arg(comNumber), deviceName);
}

void Stk500Peer::unmap()
{
    if (!mComNumber)
        return;
    // The empty braces make an invalid QVariant, which removes the entry.
    writeSetting(QStringLiteral("Ports/COM%1").arg(mComNumber), {});
    writeSetting(QStringLiteral("PortNames/COM%1").arg(mComNumber), {});
    mComNumber = 0;
}

QByteArray Stk500Peer::flash() const
{
    std::lock_guard<std::mutex> lock(mMemoryLock);
    return mFlash;
}

bool Stk500Peer::readByte(unsigned char &byte)
{
    while (!mStop) {
        pollfd p{mMaster, POLLIN, 0};
        const int ready = poll(&p, 1, 50);
        // A timeout, or a wake-up without input, goes round again, so a waiting thread looks at
        // mStop about every 50 ms.
        if (ready <= 0 || !(p.revents & POLLIN))
            continue;
        const ssize_t n = ::read(mMaster, &byte, 1);
        if (n == 1)
            return true;
    }
    return false;
}

bool Stk500Peer::readBytes(char *into, int count)
{
    for (int i = 0; i < count; ++i) {
        unsigned char byte = 0;
        if (!readByte(byte))
            return false;
        into[i] = static_cast<char>(byte);
    }
    return true;
}

void Stk500Peer::reply(const QByteArray &bytes)
{
    qsizetype done = 0;
    // A write may take only part of the bytes, so the rest is sent from where it ended.
    while (done < bytes.size() && !mStop) {
        const ssize_t n = ::write(mMaster, bytes.constData() + done, bytes.size() - done);
        if (n > 0)
            done += n;
        else if (n < 0 && errno != EINTR && errno != EAGAIN)
            return;
    }
}

void Stk500Peer::answer(const QByteArray &data)
{
    reply(QByteArray(1, char(kInSync)) + data + QByteArray(1, char(kOk)));
}

void Stk500Peer::run()
{
    unsigned char command = 0;
    while (readByte(command)) {
        if (mMode == Mode::WrongSync) {
            reply(QByteArray(1, char(kNoSync)));
            continue;
        }
        if (command == kEndOfCommand)
            continue; // the end of a command already answered, or line noise
        char args[300];
        unsigned char end = 0;
        QByteArray data;
        switch (command) {
        case GetSync:
        case EnterProgMode:
        case LeaveProgMode:
        case ReadSignature:
            break;
        case GetParameter:
            if (!readBytes(args, 1))
                return;
            // Parameter 0x81 gives 8, 0x82 gives 0 and any other 3. The constants are cast to char
            // because a signed char holding 0x81 is negative and would not equal the int.
            data = QByteArray(1, char(args[0] == char(0x81) ? 8 : args[0] == char(0x82) ? 0 : 3));
            break;
        case SetDevice:
            if (!readBytes(args, 20))
                return;
            break;
        case LoadAddress:
            if (!readBytes(args, 2))
                return;
            // The low byte comes first and the address counts words, so it is doubled: bytes 0x00
            // 0x01 are word 256, byte 512.
            mAddress = ((static_cast<unsigned char>(args[0])) | (static_cast<unsigned char>(args[1]) << 8)) * 2;
            break;
        case Universal:
            if (!readBytes(args, 4))
                return;
            data = QByteArray(1, '\0');
            break;
        case ProgPage:
        case ReadPage: {
            if (!readBytes(args, 3))
                return;
            // Unlike the address, the length has its high byte first: 0x00 0x80 is 128.
            const int length = (static_cast<unsigned char>(args[0]) << 8) | static_cast<unsigned char>(args[1]);
            const bool isFlash = args[2] == 'F';
            QByteArray bytes;
            if (command == ProgPage) {
                bytes.resize(length);
                if (length > 0 && !readBytes(bytes.data(), length))
                    return;
            }
            // Locked only once the page has arrived, so that flash() does not wait on the
            // terminal.
            std::lock_guard<std::mutex> lock(mMemoryLock);
            QByteArray &memory = isFlash ? mFlash : mEeprom;
            for (int i = 0; i < length; ++i) {
                // Past the end of the memory, writes are dropped and reads give 0xFF. mAddress
                // does not advance, so the next page needs its own load address.
                const int at = mAddress + i;
                if (command == ProgPage && at < memory.size())
                    memory[at] = bytes[i];
                else if (command == ReadPage)
                    data.append(at < memory.size() ? memory[at] : '\xFF');
            }
            break;
        }
        default:
            // The extension of set device and anything unknown: take what
            // comes up to the end of the command.
            while (readByte(end) && end != kEndOfCommand) {
            }
            if (mStop)
                return;
            answer();
            // The loop above already took the end byte, so the check below must be skipped.
            continue;
        }
        if (!readByte(end))
            return;
        if (end != kEndOfCommand) {
            reply(QByteArray(1, char(kNoSync)));
            continue;
        }
        if (command == EnterProgMode)
            ++mSessions;
        if (command == ReadSignature)
            data = QByteArray("\x1E\x95\x0F", 3);
        answer(data);
    }
}

QByteArray flashFromIntelHex(const QByteArray &hex)
{
    QByteArray flash(kFlashSize, '\xFF');
    // Added to the address of each data record that follows; a type 2 record sets it to its value
    // times 16, so 0x0100 gives 4096.
    int base = 0;
    for (QByteArray line : hex.split('\n')) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        if (!line.startsWith(':'))
            return {};
        const QByteArray record = QByteArray::fromHex(line.mid(1));
        // Five bytes surround the data: count, two of address, type and checksum. A record with 16
        // data bytes is thus 21 long.
        if (record.size() < 5 || record.size() != 5 + static_cast<unsigned char>(record[0]))
            return {};
        unsigned char sum = 0;
        for (char c : record)
            sum += static_cast<unsigned char>(c);
        // The checksum makes all bytes add up to 0 modulo 256, as 0x01 + 0xFF do in the end record
        // 00000001FF.
        if (sum != 0)
            return {};
        const int count = static_cast<unsigned char>(record[0]);
        const int address = (static_cast<unsigned char>(record[1]) << 8) | static_cast<unsigned char>(record[2]);
        const int type = static_cast<unsigned char>(record[3]);
        if (type == 1)
            break;
        if (type == 2) {
            base = ((static_cast<unsigned char>(record[4]) << 8) | static_cast<unsigned char>(record[5])) * 16;
            continue;
        }
        if (type != 0)
            continue;
        for (int i = 0; i < count; ++i) {
            const int at = base + address + i;
            if (at >= kFlashSize)
                return {};
            flash[at] = record[4 + i];
        }
    }
    return flash;
}
