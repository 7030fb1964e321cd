#pragma once
// Lets events run (sleeping while none come) until the condition holds or
// `ms` milliseconds pass; whether it holds.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>

inline bool waitUntil(const std::function<bool()> &condition, int ms = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > ms)
            return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}
