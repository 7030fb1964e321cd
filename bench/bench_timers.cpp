// The on-delay timers tick every millisecond while they run, and every
// running timer rewrites its two monitor boxes on each tick: the cost of
// one tick of all ten running timers, without the monitor, with it shown,
// and with it shown and repainted (one event-loop pass after the ticks).
#include "interpreter/interpreter.h"
#include "interpreter/timer_monitor_window.h"
#include "model/program_state.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

QApplication &application()
{
    static int argc = 1;
    static char name[] = "bench_timers";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

struct TenRunningTimers {
    ProgramState program;
    Interpreter run{program};
    TenRunningTimers()
    {
        // Long presets: none fires while the benchmark runs, and the
        // elapsed text changes with the real clock.
        for (int k = 0; k < OnDelayTimers::kCount; ++k)
            run.timers.start(k, 1e6f);
    }
    void tickAll()
    {
        for (int k = 0; k < OnDelayTimers::kCount; ++k)
            run.timers.tick(k);
    }
};

void TenTimersNoMonitor(benchmark::State &state)
{
    application();
    TenRunningTimers t;
    for (auto _ : state)
        t.tickAll();
}
BENCHMARK(TenTimersNoMonitor);

void TenTimersMonitorShown(benchmark::State &state)
{
    application();
    TenRunningTimers t;
    Form9 monitor(t.run.timers);
    monitor.show();
    QApplication::processEvents();
    for (auto _ : state)
        t.tickAll();
    QApplication::processEvents();
}
BENCHMARK(TenTimersMonitorShown);

void TenTimersMonitorShownAndRepainted(benchmark::State &state)
{
    application();
    TenRunningTimers t;
    Form9 monitor(t.run.timers);
    monitor.show();
    QApplication::processEvents();
    for (auto _ : state) {
        t.tickAll();
        QApplication::processEvents(); // repaints the boxes that changed
    }
}
BENCHMARK(TenTimersMonitorShownAndRepainted);

} // namespace
