// Reading and writing large flowcharts: the parser, the writer and a whole
// load that builds the model with pictures and captions.
#include "model/flowchart_file.h"
#include "model/program_state.h"

#include <benchmark/benchmark.h>

namespace {

FlowchartData largeFlowchart(int blocks)
{
    FlowchartData d;
    for (int i = 1; i <= blocks; ++i) {
        BlockRecord b;
        b.key = QStringLiteral("id%1").arg(i);
        b.shape = i % 3 == 0 ? 92 : 0;
        b.left = 12.5f * (i % 40);
        b.top = 60.0f * (i / 40);
        b.width = 90;
        b.height = 30;
        b.bgColor = 16777215;
        b.zAction = i % 3 == 0 ? QStringLiteral("IF_LESS") : QStringLiteral("OUTPUT");
        b.zParam[1] = QStringLiteral("counter value\r\nnext line %1").arg(i);
        b.zParam[2] = QStringLiteral("v%1").arg(i);
        d.blocks.push_back(b);
        if (i > 1)
            d.lines.push_back({QStringLiteral("id%1").arg(i - 1), b.key, QStringLiteral("YES")});
    }
    return d;
}

void BM_Format(benchmark::State &state)
{
    const FlowchartData d = largeFlowchart(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(formatFlowchart(d));
}
BENCHMARK(BM_Format)->Arg(100)->Arg(2000);

void BM_Parse(benchmark::State &state)
{
    const QByteArray bytes = formatFlowchart(largeFlowchart(static_cast<int>(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(parseFlowchart(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_Parse)->Arg(100)->Arg(2000);

void BM_ApplyWithPictures(benchmark::State &state)
{
    const FlowchartData d = largeFlowchart(static_cast<int>(state.range(0)));
    ProgramState program;
    program.gLoadGui = true;
    for (auto _ : state)
        applyFlowchart(program, d);
}
BENCHMARK(BM_ApplyWithPictures)->Arg(100)->Arg(2000);

} // namespace
