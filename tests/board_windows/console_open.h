#pragma once
// Clicks OPEN on the test console while a fake clock passes the 5-second
// check: the clock moves on once `ready` holds (by default: the board number
// is shown) or after 3 s of real time, and the port reader is ticked
// directly.
#include "board_windows/test_console_window.h"
#include "controls/xp_button.h"
#include "support/fake_clock.h"

#include <QElapsedTimer>
#include <QTimer>
#include <functional>

inline void openConsoleOnFakeClock(arduinoCB &w, FakeClock &clock, std::function<bool()> ready = {})
{
    if (!ready)
        ready = [&w] { return !w.console().Label3[4].isEmpty(); };
    QElapsedTimer real;
    real.start();
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        TestConsole &c = w.console();
        if (c.Timer3.isActive())
            c.Timer3_Timer();
        if (ready() || real.elapsed() > 3000)
            clock.advance(100);
    });
    ticker.start(1);
    w.cmdOpenCom->performClick();
}
