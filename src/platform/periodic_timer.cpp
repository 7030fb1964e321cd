/*
 * Turns the expirations of a kernel timer into Qt signals, with a plain QTimer in its place when
 * no descriptor could be made. mFd, set in the constructor, decides between the two: start and
 * stop branch on it before they touch the notifier, which exists only beside a valid descriptor.
 */
#include "platform/periodic_timer.h"

#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <sys/timerfd.h>
#include <unistd.h>

namespace platform {

PeriodicTimer::PeriodicTimer(QObject *parent) : QObject(parent)
{
    mFd = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (mFd >= 0) {
        mNotifier = new QSocketNotifier(mFd, QSocketNotifier::Read, this);
        mNotifier->setEnabled(false);
        connect(mNotifier, &QSocketNotifier::activated, this, &PeriodicTimer::onReadable);
    } else {
        mFallback.setTimerType(Qt::PreciseTimer);
        connect(&mFallback, &QTimer::timeout, this, &PeriodicTimer::timeout);
    }
}

PeriodicTimer::~PeriodicTimer()
{
    if (mFd >= 0) {
        // The notifier goes before the descriptor it watches is closed.
        delete mNotifier;
        ::close(mFd);
    }
}

void PeriodicTimer::arm(int ms)
{
    itimerspec spec{};
    // 1500 ms splits into 1 s and 500000000 ns. With 0 the spec stays zero, which disarms the
    // timer.
    if (ms > 0) {
        spec.it_interval.tv_sec = ms / 1000;
        spec.it_interval.tv_nsec = static_cast<long>(ms % 1000) * 1000000L;
        spec.it_value = spec.it_interval;
    }
    ::timerfd_settime(mFd, 0, &spec, nullptr);
}

void PeriodicTimer::start(int ms)
{
    mInterval = std::max(1, ms);
    mActive = true;
    if (mFd < 0) {
        mFallback.start(mInterval);
        return;
    }
    arm(mInterval);
    mNotifier->setEnabled(true);
}

void PeriodicTimer::stop()
{
    mActive = false;
    if (mFd < 0) {
        mFallback.stop();
        return;
    }
    mNotifier->setEnabled(false);
    arm(0);
    // A tick that expired before the stop is dropped with it.
    std::uint64_t expirations = 0;
    [[maybe_unused]] const auto got = ::read(mFd, &expirations, sizeof expirations);
}

void PeriodicTimer::setInterval(int ms)
{
    if (mActive)
        start(ms);
    else
        mInterval = std::max(1, ms);
}

void PeriodicTimer::onReadable()
{
    std::uint64_t expirations = 0;
    // The read fetches the expirations since the last one and clears them; unread, they would keep
    // waking the event loop. A count of 5 still gives one signal.
    if (::read(mFd, &expirations, sizeof expirations) != sizeof expirations || expirations == 0)
        return;
    if (mActive)
        emit timeout();
}

} // namespace platform
