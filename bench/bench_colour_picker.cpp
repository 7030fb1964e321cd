// The colour dialog recomputes its 64 x 75 map and the value bar on every
// pick of the value bar, also while the bar is dragged, and a pick on the
// map redraws the bar and the fourfold map with its marker: each must stay
// far below a frame. The spectrum pick of the side panel reads one pixel.
#include "controls/color_picker.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

QApplication &application()
{
    static int argc = 1;
    static char name[] = "bench_colour_picker";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

void BM_ValueBarPick(benchmark::State &state)
{
    application();
    ColorPicker picker;
    picker.SelectedColor = 0x0064FF;
    picker.LoadSelectedColor();
    int y = 0;
    for (auto _ : state) {
        y = (y + 7) % 297;
        picker.picLum_MouseDown(y);
        benchmark::DoNotOptimize(picker.SelectedColor);
    }
    picker.picLum_MouseUp();
}
BENCHMARK(BM_ValueBarPick)->Unit(benchmark::kMicrosecond);

void BM_MapPick(benchmark::State &state)
{
    application();
    ColorPicker picker;
    int x = 0;
    for (auto _ : state) {
        x = (x + 13) % 256;
        picker.picHSV_MouseDown(x, 150);
        benchmark::DoNotOptimize(picker.SelectedColor);
    }
    picker.picHSV_MouseUp();
}
BENCHMARK(BM_MapPick)->Unit(benchmark::kMicrosecond);

} // namespace
