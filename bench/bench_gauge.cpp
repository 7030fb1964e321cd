// At delay 0 a flowchart may write a new value into a gauge on every step,
// and every new value draws the whole gauge: the cost of one DrawGauge on
// the gauge windows' 249 x 201 surface, and of one VDISPLAY step that moves
// an open gauge (the block case, the value's change and the drawing).
#include "interpreter/interpreter.h"
#include "model/program_state.h"
#include "simulation/display_blocks.h"
#include "simulation/display_state.h"
#include "simulation/gauge_drawing.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

namespace {

QApplication &application()
{
    static int argc = 1;
    static char name[] = "bench_gauge";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

void DrawGauge249x201(benchmark::State &state)
{
    application();
    QImage picture(249, 201, QImage::Format_RGB32);
    const GaugeRow &row = gaugeRow(Gauge::Temperature);
    double value = 0;
    for (auto _ : state) {
        DrawGauge(&picture, value, row.minimum, row.maximum, row.color, QString::fromLatin1(row.gaugeCaption));
        value = value >= 1024 ? 0 : value + 7;
    }
}
BENCHMARK(DrawGauge249x201);

// The block as a step: a new value each time, drawn by a listener as the
// gauge window does.
void VdisplayStepIntoAnOpenGauge(benchmark::State &state)
{
    application();
    ProgramState program;
    Interpreter run(program);
    DisplayState displays;
    registerDisplayBlocks(run.blocks(), displays);
    displays.gTemperatureGaugeOpen = true;
    QImage picture(249, 201, QImage::Format_RGB32);
    const GaugeRow &row = gaugeRow(Gauge::Temperature);
    GaugeValue &gauge = displays.gauge(Gauge::Temperature);
    QObject::connect(&gauge, &GaugeValue::Change, [&] {
        DrawGauge(&picture, gauge.Value(), row.minimum, row.maximum, row.color, QString::fromLatin1(row.gaugeCaption));
    });
    const BlockPtr block = program.theBlockCollection.AddShape(0, QStringLiteral("id1"), 0, 0);
    block->zAction = QStringLiteral("VDISPLAY");
    block->zParam[2] = QStringLiteral("W4");
    const BlockCase *vdisplay = run.blocks().find(QStringLiteral("VDISPLAY"));
    int value = 0;
    for (auto _ : state) {
        block->zParam[1] = QString::number(value);
        (*vdisplay)(run, *block);
        value = value >= 1024 ? 0 : value + 7;
    }
}
BENCHMARK(VdisplayStepIntoAnOpenGauge);

} // namespace
