// The simulation scan runs every millisecond while a panel is open (and
// sleeps otherwise), so a tick must cost next to nothing: with no panel
// open (the cost of the one tick before it sleeps), and with
// the four picture panels open while outputs change on every tick (each
// lamp is reassigned every tick and repainted only when it changes), then
// with the repaint that the change causes; and the same with all nine
// panels open (the outputs that change start no animation).
#include "board/board_state.h"
#include "model/program_state.h"
#include "simulation/simulation.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

QApplication &application()
{
    static int argc = 1;
    static char name[] = "bench_simulation_scan";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

struct Setup {
    ProgramState program;
    BoardState board;
    QWidget owner;
    Simulation simulation{program, board, &owner};
    Setup() { simulation.scan.driveByHand(); }
};

void NoPanelOpen(benchmark::State &state)
{
    application();
    Setup s;
    for (auto _ : state)
        s.simulation.scan.Timer1_Timer();
}
BENCHMARK(NoPanelOpen);

void FourPanelsOpenOutputsChanging(benchmark::State &state)
{
    application();
    Setup s;
    for (const char *item : {"Traffic Light", "Light Wheel", "Flashing Tree", "7-Segment"})
        s.simulation.projects.Combo1_Click(QString::fromLatin1(item));
    int k = 0;
    for (auto _ : state) {
        s.board.setVirtualOutput(k % 8, !s.board.virtualOutputOn(k % 8));
        ++k;
        s.simulation.scan.Timer1_Timer();
    }
    QApplication::processEvents();
}
BENCHMARK(FourPanelsOpenOutputsChanging);

// Counts the paint events of every panel, to show the repaints happen.
struct PaintCounter : QObject {
    long paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// As above, and the repaint each tick causes is delivered and drawn before
// the next tick, as the event loop does between two ticks: the whole cost of
// a tick. The goal is under 0.5 ms, half the scan's period.
void FourPanelsOpenTickWithRepaint(benchmark::State &state)
{
    application();
    Setup s;
    PaintCounter counter;
    for (const char *item : {"Traffic Light", "Light Wheel", "Flashing Tree", "7-Segment"})
        s.simulation.projects.Combo1_Click(QString::fromLatin1(item));
    for (QWidget *w : QApplication::topLevelWidgets())
        w->installEventFilter(&counter);
    QApplication::processEvents();
    counter.paints = 0;
    int k = 0;
    for (auto _ : state) {
        s.board.setVirtualOutput(k % 8, !s.board.virtualOutputOn(k % 8));
        ++k;
        s.simulation.scan.Timer1_Timer();
        QApplication::processEvents();
    }
    state.counters["paints_per_tick"] = static_cast<double>(counter.paints) / static_cast<double>(state.iterations());
}
BENCHMARK(FourPanelsOpenTickWithRepaint)->Unit(benchmark::kMicrosecond);

// All nine panels with a scan step open (the robot maze has none). The
// outputs that change are those that start no animation (a barrier
// movement, a fill or a flight waits for hundreds of milliseconds): O0
// lights the toll plaza's red lamp and is set off by it, O4..O7 light the
// LED board, the wheel, the tree and the seven segments.
constexpr int kNonAnimatingOutputs[] = {0, 4, 5, 6, 7};

void openNinePanels(Setup &s)
{
    for (const QString &item : virtualProjectItems())
        if (item != QLatin1String("Robot Maze"))
            s.simulation.projects.Combo1_Click(item);
}

void NinePanelsOpenOutputsChanging(benchmark::State &state)
{
    application();
    Setup s;
    openNinePanels(s);
    int k = 0;
    for (auto _ : state) {
        const int output = kNonAnimatingOutputs[k++ % 5];
        s.board.setVirtualOutput(output, !s.board.virtualOutputOn(output));
        s.simulation.scan.Timer1_Timer();
    }
    QApplication::processEvents();
}
BENCHMARK(NinePanelsOpenOutputsChanging);

void NinePanelsOpenTickWithRepaint(benchmark::State &state)
{
    application();
    Setup s;
    PaintCounter counter;
    openNinePanels(s);
    for (QWidget *w : QApplication::topLevelWidgets())
        w->installEventFilter(&counter);
    QApplication::processEvents();
    counter.paints = 0;
    int k = 0;
    for (auto _ : state) {
        const int output = kNonAnimatingOutputs[k++ % 5];
        s.board.setVirtualOutput(output, !s.board.virtualOutputOn(output));
        s.simulation.scan.Timer1_Timer();
        QApplication::processEvents();
    }
    state.counters["paints_per_tick"] = static_cast<double>(counter.paints) / static_cast<double>(state.iterations());
}
BENCHMARK(NinePanelsOpenTickWithRepaint)->Unit(benchmark::kMicrosecond);

} // namespace
