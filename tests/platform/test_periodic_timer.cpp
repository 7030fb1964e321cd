// The kernel-paced step timer: it ticks, stops, and keeps its interval.
#include "platform/periodic_timer.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using platform::PeriodicTimer;

TEST(PeriodicTimer, TicksUntilStoppedAndDropsAPendingTick)
{
    PeriodicTimer timer;
    EXPECT_TRUE(timer.kernelPaced());
    EXPECT_FALSE(timer.isActive());
    QSignalSpy ticks(&timer, &PeriodicTimer::timeout);
    timer.start(1);
    EXPECT_TRUE(timer.isActive());
    ASSERT_TRUE(ticks.wait(5000));
    ASSERT_TRUE(ticks.wait(5000));
    timer.stop();
    const qsizetype count = ticks.count();
    // Nothing comes after the stop, also no tick that had expired already.
    EXPECT_FALSE(ticks.wait(20));
    EXPECT_EQ(ticks.count(), count);
    EXPECT_FALSE(timer.isActive());
}

TEST(PeriodicTimer, SetIntervalKeepsAStoppedTimerStopped)
{
    PeriodicTimer timer;
    timer.setInterval(250);
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(timer.interval(), 250);
    timer.start();
    EXPECT_TRUE(timer.isActive());
    timer.setInterval(7);
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), 7);
}
