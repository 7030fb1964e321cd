// Reading and writing large flowcharts: the parser, the writer and a whole
// load that builds the model with pictures, captions and routed lines.
//
// Loading must grow linearly with the flowchart. After the benchmarks the
// program prints two kinds of ratios at 500, 5000 and 32 767 blocks (the
// most a flowchart can hold), from the median processor time of the
// repetitions (--benchmark_repetitions=5 steadies them on a busy machine):
//   load / read lines   a whole load_FILE next to reading the same file's
//                       lines into a list with a plain QTextStream::readLine
//                       loop; the goal is at most 3
//   growth              the load time at one size next to the one before;
//                       linear loading makes it about the growth in blocks
#include "model/flowchart_file.h"
#include "model/program_state.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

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

// One file of each size on the disk for the whole program.
QString fileOf(int blocks)
{
    static QTemporaryDir dir;
    static std::map<int, QString> files;
    auto found = files.find(blocks);
    if (found != files.end())
        return found->second;
    const QString path = dir.filePath(QStringLiteral("large%1.wkz").arg(blocks));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(formatFlowchart(largeFlowchart(blocks)));
    return files[blocks] = path;
}

// The plainest reading of the file's lines: a QTextStream::readLine loop
// that puts every line into a list, the baseline of a whole load.
void BM_ReadLines(benchmark::State &state)
{
    const QString path = fileOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            state.SkipWithError("the file did not open");
        QTextStream in(&f);
        QStringList lines;
        while (!in.atEnd())
            lines.append(in.readLine());
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_ReadLines)->Arg(500)->Arg(5000)->Arg(32767)->Unit(benchmark::kMillisecond);

// A whole load as File > Open does it: read, parse, unload the old
// flowchart, create every block with its picture and caption, add and
// route every line.
void BM_LoadFile(benchmark::State &state)
{
    const QString path = fileOf(static_cast<int>(state.range(0)));
    ProgramState program;
    program.gLoadGui = true;
    for (auto _ : state) {
        if (!load_FILE(program, path))
            state.SkipWithError("the file did not load");
    }
}
BENCHMARK(BM_LoadFile)->Arg(500)->Arg(5000)->Arg(32767)->Unit(benchmark::kMillisecond);

// The console output, and the processor time of one iteration of every run
// kept for the ratios (a busy machine stretches the wall-clock time of the
// one more than of the other).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            if (run.iterations > 0 && run.run_type == Run::RT_Iteration)
                seconds[run.run_name.str()].push_back(run.cpu_accumulated_time / static_cast<double>(run.iterations));
    }

    void printRatios() const
    {
        const int sizes[] = {500, 5000, 32767};
        std::printf("\nLoading, load / read lines (goal: at most 3):\n");
        for (int n : sizes) {
            const double load = time("BM_LoadFile", n), read = time("BM_ReadLines", n);
            if (load > 0 && read > 0)
                std::printf("  %5d blocks: %6.2f  (load %.2f ms, read lines %.2f ms)\n", n, load / read,
                            load * 1e3, read * 1e3);
        }
        std::printf("Loading, growth (linear: about the growth in blocks):\n");
        for (int i = 1; i < 3; ++i) {
            const double before = time("BM_LoadFile", sizes[i - 1]), after = time("BM_LoadFile", sizes[i]);
            if (before > 0 && after > 0)
                std::printf("  %5d -> %5d blocks (x%.2f): time x%.2f\n", sizes[i - 1], sizes[i],
                            static_cast<double>(sizes[i]) / sizes[i - 1], after / before);
        }
    }

private:
    // The median over the repetitions (--benchmark_repetitions).
    double time(const char *name, int n) const
    {
        const auto found = seconds.find(std::string(name) + "/" + std::to_string(n));
        if (found == seconds.end() || found->second.empty())
            return 0;
        std::vector<double> times = found->second;
        std::sort(times.begin(), times.end());
        const size_t mid = times.size() / 2;
        return times.size() % 2 ? times[mid] : (times[mid - 1] + times[mid]) / 2;
    }
    std::map<std::string, std::vector<double>> seconds;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
