/*
 * Measures time by subtracting a stored start from the platform clock on each timer tick. start()
 * sets that start, and Timer13_Timer() computes the elapsed seconds and hands their text to the
 * display. stop() reads no clock; it returns what the last tick left.
 */
#include "interpreter/stopwatch.h"

#include "model/numbers.h"
#include "model/program_state.h"
#include "platform/clock.h"

#include <cmath>

Stopwatch::Stopwatch(ProgramState &state, QObject *parent) : QObject(parent), mState(state)
{
    setObjectName(QStringLiteral("Stopwatch"));
    // The name the shutdown stops it by.
    mTick.setParent(this);
    mTick.setObjectName(QStringLiteral("Timer13"));
    mTick.setTimerType(Qt::PreciseTimer);
    mTick.setInterval(1);
    connect(&mTick, &QTimer::timeout, this, &Stopwatch::Timer13_Timer);
}

void Stopwatch::start()
{
    if (!mTick.isActive())
        mTick.start();
    mStopwatchStart = static_cast<float>(platform::clock().secondsSinceMidnight());
}

float Stopwatch::stop()
{
    mTick.stop();
    return mStopwatchElapsed;
}

void Stopwatch::Timer13_Timer()
{
    // A tick that arrives after stop() must not change the value stop() has already returned.
    if (mState.mShuttingDown || !mTick.isActive())
        return;
    const float now = static_cast<float>(platform::clock().secondsSinceMidnight());
    // Start 86399.5 and now 0.5 give a start of -0.5 and 1 second elapsed; the shifted start is
    // kept, so later ticks don't shift again.
    if (now < mStopwatchStart)
        mStopwatchStart -= 86400.0f; // midnight has passed
    mStopwatchElapsed = now - mStopwatchStart;
    if (mDisplay)
        mDisplay(displayText(mStopwatchElapsed));
}

QString Stopwatch::displayText(float seconds)
{
    // nearbyint rounds halves to even in the default rounding mode.
    const double rounded = std::nearbyint(static_cast<double>(seconds) * 10000.0) / 10000.0;
    return SingleText(static_cast<float>(rounded));
}
