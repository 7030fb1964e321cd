#include "interpreter/on_delay_timers.h"

#include "interpreter/variable_store.h"
#include "model/numbers.h"
#include "model/program_state.h"
#include "platform/clock.h"

#include <cmath>
#include <stdexcept>

namespace {

// The clock as the timers read it: seconds since local midnight, single
// precision.
float clockSeconds()
{
    return static_cast<float>(platform::clock().secondsSinceMidnight());
}

constexpr float kSecondsPerDay = 86400.0f;

} // namespace

OnDelayTimers::OnDelayTimers(ProgramState &state, VariableStore &vars, QObject *parent)
    : QObject(parent), mState(state), mVars(vars)
{
    setObjectName(QStringLiteral("OnDelayTimers"));
    for (int k = 0; k < kCount; ++k) {
        QTimer &tick = mTimers[index(k)].tick;
        // Timer3 for TM0 up to Timer12 for TM9: the names the shutdown
        // stops them by.
        tick.setParent(this);
        tick.setObjectName(QStringLiteral("Timer%1").arg(k + 3));
        tick.setTimerType(Qt::PreciseTimer);
        tick.setInterval(1);
        connect(&tick, &QTimer::timeout, this, [this, k] { this->tick(k); });
    }
}

std::size_t OnDelayTimers::index(int k)
{
    if (k < 0 || k >= kCount)
        throw std::out_of_range("no on-delay timer of this number");
    return static_cast<std::size_t>(k);
}

int OnDelayTimers::timerIndex(const QString &name)
{
    for (int k = 0; k < kCount; ++k) {
        if (name == timerName(k))
            return k;
    }
    return -1;
}

QString OnDelayTimers::timerName(int k)
{
    return QStringLiteral("TM") + QString::number(k);
}

void OnDelayTimers::setStatus(int k, bool on)
{
    Row &row = mRows[index(k)];
    row.status = on ? QStringLiteral("ON") : QStringLiteral("OFF");
    row.statusColor = on ? kOnColor : kOffColor;
}

void OnDelayTimers::start(int k, float preset)
{
    Timer &timer = mTimers[index(k)];
    if (!timer.tick.isActive())
        timer.tick.start();
    timer.start = clockSeconds();
    timer.preset = preset;
    timer.presetText = SingleText(preset);
    setStatus(k, false);
    emit rowChanged(k);
}

void OnDelayTimers::reset(int k)
{
    setStatus(k, false);
    mVars.setVar(timerName(k), QStringLiteral("0"));
    emit rowChanged(k);
}

void OnDelayTimers::tick(int k)
{
    if (mState.mShuttingDown)
        return;
    Timer &timer = mTimers[index(k)];
    if (!timer.tick.isActive())
        return; // a timer that fired, or never started, does nothing
    const float now = clockSeconds();
    if (now < timer.start)
        timer.start -= kSecondsPerDay; // midnight has passed since the start
    timer.elapsed = now - timer.start;
    Row &row = mRows[index(k)];
    row.preset = timer.presetText;
    row.elapsed = SingleText(timer.elapsed);
    // The preset counts in whole seconds, rounded down (2.9 fires at 2,
    // -0.5 at -1).
    if (std::floor(timer.preset) <= timer.elapsed) {
        timer.tick.stop();
        try {
            mVars.setVar(timerName(k), QStringLiteral("1"));
        } catch (...) {
            // A store that is full takes no variable; the status still shows it.
        }
        setStatus(k, true);
    }
    emit rowChanged(k);
}

void OnDelayTimers::clearRow0()
{
    Row &row = mRows[0];
    row.preset.clear();
    row.elapsed.clear();
    setStatus(0, false);
    emit rowChanged(0);
}

void OnDelayTimers::discardMonitor()
{
    for (int k = 0; k < kCount; ++k) {
        mRows[index(k)] = Row{};
        emit rowChanged(k);
    }
}
