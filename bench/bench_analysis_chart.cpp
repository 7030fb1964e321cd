// The analysis chart redraws all of itself on every sampling tick, 40 times
// a second at the default 25 ms: the cost of one DrawChart with four lanes
// of 600 points each (every trace drawn twice), on the chart's picture at
// its design size (449 x 237) and on a large window's (1200 x 700), and of
// a whole tick (the captions read, the samples shifted, the drawing). The
// share of the 25 ms tick that a drawing takes is reported as "of_tick".
#include "simulation/analysis_chart.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>

namespace {

QApplication &application()
{
    static int argc = 1;
    static char name[] = "bench_analysis_chart";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// Four visible channels full of moving values.
void fill(AnalysisChart &chart, double height)
{
    chart.mLineEnabled = {true, true, true, true};
    chart.LayoutLanes(height);
    for (int k = 0; k < kChartSamples; ++k) {
        chart.AdvanceSample();
        for (int c = 1; c <= kChartChannels; ++c)
            chart.StoreSample(c, 500 + 400 * std::sin(k / (9.0 + 4 * c)) + (k * 37 % 23));
    }
}

void DrawChartFourLanes(benchmark::State &state)
{
    application();
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    AnalysisChart chart;
    fill(chart, h);
    QImage picture(w, h, QImage::Format_RGB32);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        chart.DrawChart(picture);
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    // The share of the default 25 ms tick that one drawing takes.
    state.counters["of_tick"] = spent.count() / static_cast<double>(state.iterations()) / 0.025;
}
BENCHMARK(DrawChartFourLanes)->Args({449, 237})->Args({1200, 700})->Unit(benchmark::kMicrosecond);

void TickFourLanes(benchmark::State &state)
{
    application();
    AnalysisChart chart;
    fill(chart, 237);
    QImage picture(449, 237, QImage::Format_RGB32);
    int k = 0;
    for (auto _ : state) {
        chart.Tick(QString::number(k % 1000), QString::number(999 - k % 1000), picture);
        ++k;
    }
}
BENCHMARK(TickFourLanes)->Unit(benchmark::kMicrosecond);

} // namespace
