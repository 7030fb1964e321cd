#pragma once
// A periodic timer paced by the kernel: a Linux timerfd, read through a
// QSocketNotifier on the user-interface thread. Its ticks stay on the grid
// of its interval: a tick that comes late (a long step, a busy event loop)
// does not push the ticks after it back, as a re-armed QTimer does, so a
// 1 ms interval gives nearly 1000 ticks a second. Ticks that were missed
// altogether are not made up: one `timeout` per wake-up.
//
// Used like a QTimer (start, stop, setInterval, timeout); where timerfd is
// missing it is a precise QTimer. Tests call the receiver's handler
// directly rather than wait for ticks.
#include <QObject>
#include <QTimer>

class QSocketNotifier;

namespace platform {

class PeriodicTimer : public QObject {
    Q_OBJECT
public:
    explicit PeriodicTimer(QObject *parent = nullptr);
    ~PeriodicTimer() override;

    // Starts (or restarts) ticking every `ms` milliseconds (at least 1).
    void start(int ms);
    void start() { start(mInterval); }
    void stop();
    bool isActive() const { return mActive; }
    // Takes effect at once while the timer runs.
    void setInterval(int ms);
    int interval() const { return mInterval; }
    // Whether the kernel paces it (false: the QTimer stands in).
    bool kernelPaced() const { return mFd >= 0; }

signals:
    void timeout();

private:
    void arm(int ms);
    void onReadable();

    int mFd = -1;
    QSocketNotifier *mNotifier = nullptr;
    QTimer mFallback;
    int mInterval = 1;
    bool mActive = false;
};

} // namespace platform
