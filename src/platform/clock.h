#pragma once
// Time and waiting. The millisecond tick count wraps like the Windows one
// (32 bits); waits compare two counts as unsigned differences. A test may
// install a fake clock.
#include <QDateTime>
#include <cstdint>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since some fixed point, wrapping at 2^32.
    virtual std::uint32_t tickCount() = 0;
    // Seconds since local midnight, with fractions.
    virtual double secondsSinceMidnight() = 0;
    virtual QDateTime now() = 0;
};

class SystemClock : public Clock {
public:
    std::uint32_t tickCount() override;
    double secondsSinceMidnight() override;
    QDateTime now() override;
};

Clock &clock();
void setClock(Clock *impl); // nullptr: back to the system clock

// Runs the pending window and timer events once (a "DoEvents").
void pumpEvents();

// Runs pending events, sleeping up to `maxMs` for one to arrive: the slice
// of a wait loop that keeps the interface live without burning a core.
void pumpEventsFor(int maxMs);

// Milliseconds from `start` to now on the tick count, across the wrap.
std::uint32_t ticksSince(std::uint32_t start);

} // namespace platform
