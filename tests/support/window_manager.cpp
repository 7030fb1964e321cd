#include "support/window_manager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

bool waitForFrame(QWidget *window, int ms)
{
    if (!window)
        return false;
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return window->isVisible();
    QElapsedTimer timer;
    timer.start();
    QRect last;
    int steady = 0;
    while (timer.elapsed() <= ms) {
        const QWindow *handle = window->windowHandle();
        const QRect frame = window->frameGeometry();
        const bool frameless = window->windowFlags().testFlag(Qt::FramelessWindowHint);
        const bool framed = window->isVisible() && handle && handle->isExposed()
                            && (frameless || frame.size() != window->size());
        steady = framed && frame == last ? steady + 1 : 0;
        last = frame;
        if (steady >= 2)
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return false;
}
