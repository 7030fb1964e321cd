#pragma once
// The ten on-delay timers TM0..TM9 that run beside a flowchart, and the
// texts of their monitor "Time ON Delay" (Form9). Headless: the window only
// shows the rows (timer_monitor_window.h).
//
// TON starts timer k (`start`): its tick (`Timer3`..`Timer12`, 1 ms) then
// measures the seconds since the start on the platform clock (seconds since
// local midnight, single precision, across midnight) and, once the preset
// rounded down to a whole number is reached, sets the flowchart variable
// "TMk" to "1", turns its status green "ON" and stops. TRESET (`reset`) sets
// the variable to "0" and the status red "OFF" and leaves a running timer
// running. Run and Stop leave the timers alone: a timer started by one run
// fires in the next.
//
// Every running timer writes its preset and elapsed texts on every tick,
// whether the monitor is shown or not; `rowChanged` tells the window. A
// fired timer costs nothing. Ticks return at once while the program shuts
// down. Tests call `tick(k)` directly on a fake clock (tests/support/
// fake_clock.h) instead of waiting for the timers.
#include <QObject>
#include <QString>
#include <QTimer>
#include <array>
#include <cstdint>

class ProgramState;
class VariableStore;

class OnDelayTimers : public QObject {
    Q_OBJECT
public:
    static constexpr int kCount = 10;
    // Status box colours (Windows RGB): never used, started or reset, fired.
    static constexpr std::uint32_t kIdleColor = 0xC0FFFF; // light yellow
    static constexpr std::uint32_t kOffColor = 255;       // red
    static constexpr std::uint32_t kOnColor = 65280;      // green

    // One row of the monitor: preset ("SET "), elapsed ("Value"), status.
    struct Row {
        QString preset, elapsed, status;
        std::uint32_t statusColor = kIdleColor;
    };

    OnDelayTimers(ProgramState &state, VariableStore &vars, QObject *parent = nullptr);

    // The timer a name stands for: exactly "TM0".."TM9" (letter case
    // counts); -1 for any other text.
    static int timerIndex(const QString &name);
    // "TM0".."TM9".
    static QString timerName(int k);

    // TON of timer k with its preset (already converted): the tick on (a
    // running timer goes on ticking), the start at the clock, status red
    // "OFF". The elapsed time and the two texts keep their old contents
    // until the first tick.
    void start(int k, float preset);
    // TRESET of timer k: status red "OFF", the variable "0"; the tick, the
    // start, the preset and the elapsed time stay as they are.
    void reset(int k);
    // The tick of timer k (`Timer3_Timer` .. `Timer12_Timer`).
    void tick(int k);

    bool isRunning(int k) const { return mTimers[index(k)].tick.isActive(); }
    float startTime(int k) const { return mTimers[index(k)].start; }
    float elapsed(int k) const { return mTimers[index(k)].elapsed; }
    float preset(int k) const { return mTimers[index(k)].preset; }

    // ---- The monitor's texts ----
    const Row &row(int k) const { return mRows[index(k)]; }
    // "Clear Visual IO Bits": row 0's preset and elapsed empty, its status
    // red "OFF"; timer TM0 and its variable are not touched.
    void clearRow0();
    // The user closed the monitor: its texts are gone; the next write
    // starts from empty rows.
    void discardMonitor();

signals:
    // Row k's texts or colour changed.
    void rowChanged(int k);

private:
    struct Timer {
        QTimer tick;
        float start = 0;
        float elapsed = 0;
        float preset = 0;
        QString presetText; // the preset as the monitor shows it
    };

    static std::size_t index(int k);
    void setStatus(int k, bool on);

    ProgramState &mState;
    VariableStore &mVars;
    std::array<Timer, kCount> mTimers;
    std::array<Row, kCount> mRows;
};
