/*
 * Plays a serial board over a pseudo-terminal: the master end is the board, and the path of the
 * slave end is what mapAs() stores in the settings under a COM number. Incoming bytes wake the
 * notifier, and readPending() gathers them and hands complete lines to `mOnLine`. Outgoing bytes
 * pass through send(), called directly or by the script that play() fills and playNext() works
 * through. After hangUp() both ends are closed and the board stays silent.
 */
#include "support/simulated_board.h"

#include "support/wait.h"

#include "platform/serial_device.h"
#include "support/test_settings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

SimulatedBoard::SimulatedBoard()
{
    char name[256] = {};
    if (openpty(&mMaster, &mSlave, name, nullptr, nullptr) != 0) {
        ADD_FAILURE() << "openpty failed: " << strerror(errno);
        mMaster = -1;
        return;
    }
    // Raw until the program sets its own line, so nothing is echoed back.
    termios tio{};
    tcgetattr(mSlave, &tio);
    cfmakeraw(&tio);
    tcsetattr(mSlave, TCSANOW, &tio);
    // The board keeps a descriptor of the program's end (it never reads it):
    // with no end open there, its own end would report a hang-up without
    // pause and keep the event loop busy.
    fcntl(mSlave, F_SETFD, FD_CLOEXEC);
    // readPending() reads until nothing is left, so on a blocking descriptor its last read would
    // hang the test.
    fcntl(mMaster, F_SETFL, fcntl(mMaster, F_GETFL) | O_NONBLOCK);
    // A child process that inherited this end would keep the terminal alive after hangUp(), and
    // the program would not notice the hang-up.
    fcntl(mMaster, F_SETFD, FD_CLOEXEC);
    mDevicePath = QString::fromLocal8Bit(name);

    mNotifier = new QSocketNotifier(mMaster, QSocketNotifier::Read, this);
    connect(mNotifier, &QSocketNotifier::activated, this, [this] { readPending(); });
    mTimer = new QTimer(this);
    mTimer->setSingleShot(true);
    connect(mTimer, &QTimer::timeout, this, [this] { playNext(); });
}

SimulatedBoard::~SimulatedBoard()
{
    hangUp();
    unmap();
}

void SimulatedBoard::unmap()
{
    if (!mComNumber)
        return;
    writeSetting(QStringLiteral("Ports/COM%1").arg(mComNumber), {});
    writeSetting(QStringLiteral("PortNames/COM%1").arg(mComNumber), {});
    mComNumber = 0;
}

void SimulatedBoard::mapAs(int comNumber, const QString &deviceName)
{
    // Removes the earlier settings first, so a board holds at most one COM number at a time.
    unmap();
    mComNumber = comNumber;
    writeSetting(QStringLiteral("Ports/COM%1").arg(comNumber), mDevicePath);
    if (!deviceName.isEmpty())
        writeSetting(QStringLiteral("PortNames/COM%1").arg(comNumber), deviceName);
}

bool SimulatedBoard::send(const QByteArray &bytes)
{
    // A partial write counts as failure.
    return mMaster >= 0 && platform::serial::writeWithin(mMaster, bytes, 2000) == bytes.size();
}

void SimulatedBoard::play(const QList<Step> &steps)
{
    const bool idle = mScript.isEmpty();
    mScript.append(steps);
    if (idle)
        playNext();
}

void SimulatedBoard::playNext()
{
    // Runs steps back to back until a silence longer than 0 ms, which starts the timer and
    // returns; the timeout then calls this again for the rest. With bytes A, silence 50, bytes B,
    // A goes out at once and B about 50 ms later.
    while (!mScript.isEmpty()) {
        const Step step = mScript.takeFirst();
        switch (step.kind) {
        case Step::Kind::Bytes:
            send(step.bytes);
            break;
        case Step::Kind::HangUp:
            hangUp();
            break;
        case Step::Kind::Silence:
            if (step.ms > 0) {
                mTimer->start(step.ms);
                return;
            }
            break;
        }
    }
}

void SimulatedBoard::hangUp()
{
    if (mMaster < 0)
        return;
    // Collects what the program wrote last, which would be lost once the terminal is closed.
    readPending();
    // The notifier must go before its descriptor is closed, or it would watch a number that is
    // invalid or already reused.
    delete mNotifier;
    mNotifier = nullptr;
    ::close(mMaster);
    mMaster = -1;
    ::close(mSlave);
    mSlave = -1;
}

void SimulatedBoard::readPending()
{
    if (mMaster < 0)
        return;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(mMaster, buffer, sizeof buffer);
        if (n > 0) {
            mReceived.append(buffer, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break; // EAGAIN: nothing more; EIO: the program's end is closed
    }
    if (!mOnLine)
        return;
    for (qsizetype nl; (nl = mReceived.indexOf('\n', mLinesSeen)) >= 0;) {
        const QByteArray line = mReceived.mid(mLinesSeen, nl - mLinesSeen);
        // Moves on before the callback runs, so a callback that calls received() does not get the
        // same line again. With "ab", LF, "cd" the callback gets "ab", the position becomes 3, and
        // "cd" waits for its line feed.
        mLinesSeen = nl + 1;
        mOnLine(line);
    }
}

QByteArray SimulatedBoard::received()
{
    readPending();
    return mReceived;
}

QList<QByteArray> SimulatedBoard::receivedLines()
{
    QList<QByteArray> lines = received().split('\n');
    lines.removeLast(); // the unfinished rest (or "" after the last line feed)
    return lines;
}

void SimulatedBoard::clearReceived()
{
    // Reads first, so bytes already waiting in the terminal are dropped too and do not turn up
    // later as new.
    readPending();
    mReceived.clear();
    mLinesSeen = 0;
}

bool SimulatedBoard::waitFor(const std::function<bool()> &condition, int ms)
{
    return waitUntil(condition, ms);
}
