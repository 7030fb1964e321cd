#pragma once
// A clock a test moves by hand: the tick count and the time of day stand
// still until the test advances them.
#include "platform/clock.h"

#include <QDateTime>
#include <cstdint>

class FakeClock : public platform::Clock {
public:
    FakeClock() { platform::setClock(this); }
    ~FakeClock() override { platform::setClock(nullptr); }
    FakeClock(const FakeClock &) = delete;
    FakeClock &operator=(const FakeClock &) = delete;

    std::uint32_t ticks = 1000;
    void advance(std::uint32_t ms) { ticks += ms; }

    std::uint32_t tickCount() override { return ticks; }
    double secondsSinceMidnight() override { return ticks / 1000.0; }
    QDateTime now() override { return QDateTime(QDate(2024, 1, 1), QTime(0, 0)).addMSecs(ticks); }
};
