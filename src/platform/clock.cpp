/*
 * Serves time and event waits through one replaceable clock pointer, which starts at a built-in
 * system clock so callers never meet null. Tick differences go through that pointer; the event
 * waits use Qt's real timers even when a fake clock is installed.
 */
#include "platform/clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

namespace platform {
namespace {

SystemClock gSystem;
Clock *gClock = &gSystem;

} // namespace

std::uint32_t SystemClock::tickCount()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return static_cast<std::uint32_t>(timer.elapsed());
}

double SystemClock::secondsSinceMidnight()
{
    const QTime t = QTime::currentTime();
    return t.msecsSinceStartOfDay() / 1000.0;
}

QDateTime SystemClock::now()
{
    return QDateTime::currentDateTime();
}

Clock &clock()
{
    return *gClock;
}

void setClock(Clock *impl)
{
    gClock = impl ? impl : &gSystem;
}

void pumpEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void pumpEventsFor(int maxMs)
{
    auto *app = QCoreApplication::instance();
    if (!app || maxMs <= 0) {
        pumpEvents();
        if (!app && maxMs > 0)
            QThread::msleep(static_cast<unsigned long>(maxMs));
        return;
    }
    // The timer bounds the wait: without it an idle queue could keep WaitForMoreEvents blocked
    // past maxMs.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    wake.start(maxMs);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

std::uint32_t ticksSince(std::uint32_t start)
{
    // Unsigned subtraction survives one wrap: start 0xFFFFFFF0 and now 0x10 give 0x20, 32 ms.
    return clock().tickCount() - start;
}

} // namespace platform
