// The main window and the interpreter's timers: the monitor's openers, the
// first row cleared with the virtual outputs, the ticks stopped at shutdown.
#include "editor_fixture.h"

#include "editor/main_window_run.h"
#include "interpreter/interpreter.h"
#include "interpreter/timer_monitor_window.h"
#include "support/fake_clock.h"

#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

namespace {

// Adds nothing to MainWindowTest; it only gives these tests a suite name of their own.
struct TimerWindowsTest : MainWindowTest {};

} // namespace

TEST_F(TimerWindowsTest, TheMenuItemAndTheToolbarPictureShowTheOneMonitor)
{
    auto *item = window->findChild<QAction *>("mnuTimer");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "Timer Monitoring Window");
    QStringList view;
    for (QAction *a : rc().mnuView->actions())
        view << a->objectName();
    // indexOf gives -1 for an absent name, so a missing mnuTimer cannot pass: the right side is at
    // least 0.
    EXPECT_EQ(view.indexOf("mnuTimer"), view.indexOf("mnuStack") + 1);
    ASSERT_NE(rc().Image27, nullptr);
    EXPECT_EQ(rc().Image27->toolTip(), "On Delay Timer Monitoring");

    EXPECT_EQ(rc().timerMonitor(), nullptr);
    item->trigger();
    Form9 *monitor = rc().timerMonitor();
    ASSERT_NE(monitor, nullptr);
    EXPECT_TRUE(monitor->isVisible());
    EXPECT_FALSE(monitor->isModal());
    EXPECT_EQ(monitor->parentWidget(), window.get());
    rc().Image27->click();
    EXPECT_EQ(rc().timerMonitor(), monitor);

    // Closed, it is gone with its texts; the next opener makes a new one.
    FakeClock clock;
    // In the texts read here, timer n has its elapsed seconds in Text(3n + 2) and its state in
    // Text(3n + 3), so timer 4 uses 14 and 15.
    run().timers.start(4, 2);
    run().timers.tick(4);
    EXPECT_EQ(monitor->Text(15)->text(), "OFF");
    monitor->close();
    // The closed window goes only with its deferred delete. No event loop runs here, so the event
    // is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(rc().timerMonitor(), nullptr);
    rc().Image27->click();
    ASSERT_NE(rc().timerMonitor(), nullptr);
    // Timer 4 is still running, but a new window stays blank until the next tick writes to it.
    EXPECT_EQ(rc().timerMonitor()->Text(15)->text(), "");
    clock.advanceSeconds(0.5);
    run().timers.tick(4);
    // The half second counts from the start made before the first window closed, so the timing
    // does not live in the window.
    EXPECT_EQ(rc().timerMonitor()->Text(14)->text(), "0.5");
}

TEST_F(TimerWindowsTest, ClearVisualIoBitsClearsTheMonitorsFirstRowOnly)
{
    FakeClock clock;
    rc().mnuTimer_Click();
    run().timers.start(0, 5);
    run().timers.start(1, 5);
    clock.advanceSeconds(1);
    run().timers.tick(0);
    run().timers.tick(1);
    window->mnuCL->trigger();
    Form9 *monitor = rc().timerMonitor();
    EXPECT_EQ(monitor->Text(1)->text(), "");
    EXPECT_EQ(monitor->Text(2)->text(), "");
    EXPECT_EQ(monitor->Text(3)->text(), "OFF");
    EXPECT_EQ(monitor->Text(5)->text(), "1");
    // Clearing empties the display only; timer 0 runs on, and timer 1 keeps its "1".
    EXPECT_TRUE(run().timers.isRunning(0));
}

TEST_F(TimerWindowsTest, TheShutdownStopsTheTimersAndTheStopwatch)
{
    run().timers.start(0, 100);
    run().timers.start(9, 100);
    run().stopwatch.start();
    window->SafeShutdown();
    for (int n = 3; n <= 13; ++n) {
        // The ticks are found by object name, Timer3 to Timer13, so renaming one fails the
        // assertion below.
        auto *tick = run().findChild<QTimer *>(QStringLiteral("Timer%1").arg(n));
        ASSERT_NE(tick, nullptr) << n;
        EXPECT_FALSE(tick->isActive()) << n;
    }
}
