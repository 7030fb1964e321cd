#pragma once
// A clock that tests set and move by hand. It installs itself as the
// platform clock for as long as it lives (and puts the system clock back),
// so waits, time-outs, timer ticks and time-of-day blocks read it instead
// of the real time. The tick count, the seconds since midnight and the date
// and time stand still until the test moves them, and then move together,
// in whole milliseconds.
//
//   FakeClock clock;                  // 12:00:00, tick count 1000
//   clock.setTime(QTime(23, 59, 58));
//   timers.start(3, 5);
//   clock.advanceSeconds(5);          // 00:00:03 of the next day
//   timers.tick(3);
//
// A wait that polls the tick count (Pause, TIMER) would spin forever on a
// clock that stands still: `stepPerRead` moves the clock on by that many
// milliseconds at every read of the tick count (`stepPerNowRead` likewise
// at every read of the date and time).
#include "platform/clock.h"

#include <QDateTime>
#include <cmath>
#include <cstdint>

class FakeClock : public platform::Clock {
public:
    explicit FakeClock(QTime time = QTime(12, 0), QDate date = QDate(2024, 3, 14))
        : mNow(date, time, Qt::UTC) // UTC: no summer-time jumps
    {
        platform::setClock(this);
    }
    ~FakeClock() override { platform::setClock(nullptr); }
    FakeClock(const FakeClock &) = delete;
    FakeClock &operator=(const FakeClock &) = delete;

    // The tick count (wraps at 2^32 like the real one).
    std::uint32_t ticks = 1000;

    // Moves the clock on by milliseconds.
    void advance(std::uint32_t ms)
    {
        ticks += ms;
        mNow = mNow.addMSecs(ms);
    }
    // Moves the clock on by seconds, rounded to milliseconds.
    void advanceSeconds(double seconds) { advance(static_cast<std::uint32_t>(std::llround(seconds * 1000.0))); }
    // Sets the time of day: the clock moves on by the difference, to the
    // next day when the time lies before the current one.
    void setTime(QTime time)
    {
        std::int64_t ms = mNow.time().msecsTo(time);
        if (ms < 0)
            ms += 24LL * 3600 * 1000;
        advance(static_cast<std::uint32_t>(ms));
    }

    // Milliseconds the clock moves on at each read of the tick count, and
    // of the date and time.
    std::uint32_t stepPerRead = 0;
    std::uint32_t stepPerNowRead = 0;
    int tickReads = 0;

    std::uint32_t tickCount() override
    {
        ++tickReads;
        const std::uint32_t t = ticks;
        if (stepPerRead)
            advance(stepPerRead);
        return t;
    }
    double secondsSinceMidnight() override { return mNow.time().msecsSinceStartOfDay() / 1000.0; }
    QDateTime now() override
    {
        const QDateTime t = mNow;
        if (stepPerNowRead)
            advance(stepPerNowRead);
        return t;
    }

private:
    QDateTime mNow;
};
