// The simulation scan runs every millisecond for as long as the program
// runs, so a tick must cost next to nothing: with no panel open, and with
// the four picture panels open while outputs change on every tick (each
// lamp is reassigned every tick and repainted only when it changes).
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
    Setup() { simulation.scan.Timer1.stop(); }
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

} // namespace
