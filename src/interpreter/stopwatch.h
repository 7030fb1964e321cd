#pragma once
// The interpreter's one stopwatch, started and stopped by the StopWatch
// block. While it runs, its tick (`Timer13`, 1 ms) measures the seconds
// since the start on the platform clock (seconds since local midnight,
// single precision, across midnight) and shows them in the stopwatch
// display when one is attached. "sStop" stores the value of the last tick;
// nothing clears the measurement, so a stop without a start gives the last
// value (0 at first). Run and Stop leave it alone; ticks return at once
// while the program shuts down.
//
// The display window (Form15) attaches itself with `setDisplay` and
// detaches on close; its load and its Close button call `switchOff`. The
// tick writes only into an attached display, so the stopwatch also
// measures while no display exists. Tests call `Timer13_Timer` directly on
// a fake clock.
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

class ProgramState;

class Stopwatch : public QObject {
    Q_OBJECT
public:
    explicit Stopwatch(ProgramState &state, QObject *parent = nullptr);

    // "sStart": the tick on, the start at the clock; a running stopwatch
    // measures from zero again. The elapsed value changes at the next tick.
    void start();
    // "sStop": the tick off; the seconds the last tick measured.
    float stop();
    // The display's load and its Close button: the tick off, nothing stored.
    void switchOff() { mTick.stop(); }
    // The tick.
    void Timer13_Timer();

    bool isRunning() const { return mTick.isActive(); }
    float startTime() const { return mStopwatchStart; }
    float elapsed() const { return mStopwatchElapsed; }

    // Where the tick shows the seconds (the display's label); an empty
    // function detaches.
    using Display = std::function<void(const QString &)>;
    void setDisplay(Display display) { mDisplay = std::move(display); }
    bool hasDisplay() const { return static_cast<bool>(mDisplay); }

    // The seconds as the display shows them: rounded to four decimals
    // (halves to even), at most 7 significant digits (12.3438, 1234.568).
    static QString displayText(float seconds);

private:
    ProgramState &mState;
    QTimer mTick;
    float mStopwatchStart = 0;
    float mStopwatchElapsed = 0;
    Display mDisplay;
};
