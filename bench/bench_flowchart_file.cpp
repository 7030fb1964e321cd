// Loading and saving flowcharts, each against the plainest code for the
// same work on the same file, in the same run:
//
//   LoadAgainstReadLines/N    a whole load_FILE of a chain of N blocks (500,
//                             5000 and 32 767, the most a flowchart holds):
//                             read, parse, the old flowchart unloaded, every
//                             block made with its picture and caption, every
//                             line added and routed. Its baseline reads the
//                             same file's lines into a QStringList with a
//                             plain QTextStream::readLine loop.
//                             vs_read_lines: the load over the read (goal:
//                             at most 3)
//   SaveAgainstWriteLines/N   a whole SAVE_FILE of the 5000-block flowchart
//                             (the file's text made from the blocks, written
//                             into a new file beside the old one, synced,
//                             renamed over it, the folder synced). Its
//                             baseline writes the same lines, made before,
//                             with a plain loop into a new file, syncs it,
//                             renames it over the old one and syncs the
//                             folder. vs_write_lines: the save over the write
//                             (goal: at most 3)
//   LoadLineBreaksAgainstPlain/N
//                             a whole load_FILE of one OUTPUT block whose
//                             message holds N line breaks, stored as "[\n]"
//                             (200 000: a line of 1.2 MB). Its baseline
//                             loads a file of the same size whose message
//                             holds none, the same characters but for the
//                             marks. vs_plain: the load with breaks over
//                             the one without (goal: at most 5, whatever N)
//
// How the figures are kept honest:
// - Each benchmark writes its own file into a folder of its own and reads it
//   once before it is timed, so no benchmark finds a file or a page cache
//   another one left.
// - The work and its baseline take turns within every iteration, and so
//   does a second timing of the baseline (the "copy"); the order rotates
//   from one iteration to the next. copy_check is the copy over the
//   baseline: about 1 shows that the baseline is timed steadily, whatever
//   ran before it.
// - The heap keeps what is freed (no memory handed back to the system
//   between iterations), so neither side pays for page faults that depend
//   on what ran before it.
// - Each ratio is the median time of the one over the median time of the
//   other (processor time of this thread, reads and writes in the kernel
//   included; for the saves, which wait for the disk, the wall-clock time,
//   and their processor times as vs_write_lines_cpu).
//
// After the benchmarks the program prints each ratio as the median of the
// repetitions (./build/bench/bench_flowchart_file --benchmark_repetitions=5).
//
//   Parse, Format, ApplyWithPictures   the parts of a load and a save alone,
//                                      for finding where the time goes
#include "model/flowchart_file.h"
#include "model/program_state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <malloc.h>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The captions of a load are measured in the program's font, as in the
// program: one offscreen GUI application for the whole benchmark.
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "bench_flowchart_file";
    static char *argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication *app = QCoreApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
    (void)app;
}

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

// ---- The baselines -----------------------------------------------------------
// Each is timed twice in every iteration (the second timing is the
// "copy"), so that the one checks the other. They are as fast as such plain code gets: the file is Windows-1252,
// read and written here as Latin-1 (the same characters for these files),
// which Qt converts fastest.

QStringList readLines(const QString &path)
{
    QStringList lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Latin1);
    while (!in.atEnd())
        lines.append(in.readLine());
    return lines;
}

void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool writeLines(const QStringList &lines, const QString &path)
{
    const QString temporary = path + QStringLiteral(".new");
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (const QString &line : lines) {
        file.write(line.toLatin1());
        file.write("\r\n", 2);
    }
    if (!file.flush() || ::fsync(file.handle()) != 0)
        return false;
    file.close();
    if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0)
        return false;
    syncFolder(QFileInfo(path).absolutePath());
    return true;
}

// ---- Timing in turns -----------------------------------------------------------

// The processor time of this thread so far, in seconds.
double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double wallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t mid = v.size() / 2;
    return v.size() % 2 ? v[mid] : (v[mid - 1] + v[mid]) / 2;
}

// The work, its baseline and the baseline's copy, each timed in turn in
// every iteration, in an order that rotates. A side that returns false
// ends the benchmark with an error.
struct Turns {
    std::array<std::function<bool()>, 3> sides; // work, baseline, copy
    std::array<std::vector<double>, 3> cpu, wall;

    bool run(benchmark::State &bm)
    {
        std::size_t round = 0;
        for (auto _ : bm) {
            for (std::size_t k = 0; k < 3; ++k) {
                const std::size_t side = (round + k) % 3;
                const double c0 = threadSeconds(), w0 = wallSeconds();
                if (!sides[side]()) {
                    bm.SkipWithError("a side failed");
                    return false;
                }
                cpu[side].push_back(threadSeconds() - c0);
                wall[side].push_back(wallSeconds() - w0);
            }
            ++round;
        }
        return true;
    }

    double ratio(const std::array<std::vector<double>, 3> &times, std::size_t over, std::size_t under) const
    {
        const double u = median(times[under]);
        return u > 0 ? median(times[over]) / u : 0;
    }

    // The counters of the turns as `times` measured them: the work against
    // the baseline (named `vs`), the copy against the baseline (copy_check)
    // and the medians of both sides in milliseconds.
    void count(benchmark::State &bm, const std::array<std::vector<double>, 3> &times, const char *vs,
               const char *workMs, const char *baselineMs) const
    {
        bm.counters[vs] = ratio(times, 0, 1);
        bm.counters["copy_check"] = ratio(times, 2, 1);
        bm.counters[workMs] = median(times[0]) * 1e3;
        bm.counters[baselineMs] = median(times[1]) * 1e3;
    }
};

// One OUTPUT block whose message is `lines` lines of "ab" and, when
// `breaks` is false, the same number of characters with no line break.
FlowchartData outputMessage(int lines, bool breaks)
{
    FlowchartData d;
    BlockRecord b;
    b.key = QStringLiteral("id1");
    b.shape = 0;
    b.width = 90;
    b.height = 35;
    b.bgColor = 16777215;
    b.zAction = QStringLiteral("OUTPUT");
    b.zParam[1] = (breaks ? QStringLiteral("ab\r\n") : QStringLiteral("ab----")).repeated(lines);
    d.blocks.push_back(b);
    return d;
}

// A folder of the benchmark's own, removed when it ends.
struct OwnFolder {
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }
};

// Writes the flowchart to `file`; says why the benchmark stops when it
// cannot.
bool writeFlowchart(benchmark::State &bm, const QString &file, const FlowchartData &flowchart)
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(formatFlowchart(flowchart)) < 0) {
        bm.SkipWithError("the file could not be written");
        return false;
    }
    return true;
}

void LoadAgainstReadLines(benchmark::State &bm)
{
    ensureApplication();
    const int blocks = static_cast<int>(bm.range(0));
    OwnFolder folder;
    const QString file = folder.path(QStringLiteral("chain.wkz"));
    if (!writeFlowchart(bm, file, largeFlowchart(blocks)))
        return;
    ProgramState program;
    program.gLoadGui = true;
    // Once each before the timing: the file's pages are in memory for both.
    const qsizetype lineCount = readLines(file).size();
    if (!load_FILE(program, file) || lineCount != 2 + 27 * blocks + 2 + 3 * (blocks - 1)) {
        bm.SkipWithError("the file did not load");
        return;
    }

    Turns turns;
    turns.sides = {[&] { return load_FILE(program, file); },
                   [&] {
                       const QStringList lines = readLines(file);
                       return lines.size() == lineCount;
                   },
                   [&] {
                       const QStringList lines = readLines(file);
                       return lines.size() == lineCount;
                   }};
    if (!turns.run(bm))
        return;
    turns.count(bm, turns.cpu, "vs_read_lines", "load_ms", "read_lines_ms");
}
BENCHMARK(LoadAgainstReadLines)->Arg(500)->Arg(5000)->MinTime(1.0)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadAgainstReadLines)->Arg(32767)->MinTime(4.0)->Unit(benchmark::kMillisecond);

void LoadLineBreaksAgainstPlain(benchmark::State &bm)
{
    ensureApplication();
    const int lines = static_cast<int>(bm.range(0));
    OwnFolder folder;
    const QString broken = folder.path(QStringLiteral("breaks.wkz"));
    const QString plain = folder.path(QStringLiteral("plain.wkz"));
    const FlowchartData withBreaks = outputMessage(lines, true);
    if (!writeFlowchart(bm, broken, withBreaks) || !writeFlowchart(bm, plain, outputMessage(lines, false)))
        return;
    if (QFileInfo(broken).size() != QFileInfo(plain).size()) {
        bm.SkipWithError("the two files differ in size");
        return;
    }
    ProgramState program;
    program.gLoadGui = true;
    // Once each before the timing: the files' pages are in memory for both,
    // and the breaks come back as the CR LF they were saved from.
    const auto message = [&] { return program.theBlockCollection.Item(1)->zParam[1]; };
    if (!load_FILE(program, plain) || !load_FILE(program, broken)
        || message() != withBreaks.blocks[0].zParam[1]) {
        bm.SkipWithError("a file did not load as saved");
        return;
    }

    Turns turns;
    turns.sides = {[&] { return load_FILE(program, broken); }, [&] { return load_FILE(program, plain); },
                   [&] { return load_FILE(program, plain); }};
    if (!turns.run(bm))
        return;
    turns.count(bm, turns.cpu, "vs_plain", "load_ms", "load_plain_ms");
}
BENCHMARK(LoadLineBreaksAgainstPlain)->Arg(200000)->MinTime(1.0)->Unit(benchmark::kMillisecond);

void SaveAgainstWriteLines(benchmark::State &bm)
{
    ensureApplication();
    const int blocks = static_cast<int>(bm.range(0));
    OwnFolder folder;
    const QString source = folder.path(QStringLiteral("source.wkz"));
    if (!writeFlowchart(bm, source, largeFlowchart(blocks)))
        return;
    ProgramState program;
    program.gLoadGui = true;
    const QString saved = folder.path(QStringLiteral("saved.wkz"));
    if (!load_FILE(program, source) || !SAVE_FILE(program, saved)) {
        bm.SkipWithError("the flowchart did not load and save");
        return;
    }
    // The lines the save writes, ready for the baseline.
    QFile first(saved);
    const QByteArray bytes = first.open(QIODevice::ReadOnly) ? first.readAll() : QByteArray();
    QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    lines.removeLast();
    const QString written = folder.path(QStringLiteral("written.wkz"));
    const QString writtenAgain = folder.path(QStringLiteral("written-again.wkz"));
    // Once each before the timing; both sides write the same bytes.
    if (!writeLines(lines, written) || !writeLines(lines, writtenAgain)) {
        bm.SkipWithError("a first write failed");
        return;
    }
    QFile check(written);
    if (bytes.isEmpty() || !check.open(QIODevice::ReadOnly) || check.readAll() != bytes) {
        bm.SkipWithError("the two sides wrote different bytes");
        return;
    }

    Turns turns;
    turns.sides = {[&] { return SAVE_FILE(program, saved); }, [&] { return writeLines(lines, written); },
                   [&] { return writeLines(lines, writtenAgain); }};
    if (!turns.run(bm))
        return;
    turns.count(bm, turns.wall, "vs_write_lines", "save_ms", "write_lines_ms");
    bm.counters["vs_write_lines_cpu"] = turns.ratio(turns.cpu, 0, 1);
    bm.counters["copy_check_cpu"] = turns.ratio(turns.cpu, 2, 1);
}
BENCHMARK(SaveAgainstWriteLines)->Arg(5000)->MinTime(1.0)->Unit(benchmark::kMillisecond);

// ---- The parts -------------------------------------------------------------------

void Format(benchmark::State &state)
{
    const FlowchartData d = largeFlowchart(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(formatFlowchart(d));
}
BENCHMARK(Format)->Arg(5000)->Unit(benchmark::kMillisecond);

void Parse(benchmark::State &state)
{
    const QByteArray bytes = formatFlowchart(largeFlowchart(static_cast<int>(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(parseFlowchart(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(Parse)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);

void ApplyWithPictures(benchmark::State &state)
{
    ensureApplication();
    const FlowchartData d = largeFlowchart(static_cast<int>(state.range(0)));
    ProgramState program;
    program.gLoadGui = true;
    for (auto _ : state)
        applyFlowchart(program, d);
}
BENCHMARK(ApplyWithPictures)->Arg(5000)->Unit(benchmark::kMillisecond);

// The console output, and the ratios of every repetition, printed at the
// end as their medians.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            for (const auto &[name, counter] : run.counters)
                values[run.run_name.str()][name].push_back(counter.value);
        }
    }

    void printRatios() const
    {
        std::printf("\nMedians of the repetitions (goal: at most 3, for the breaks 5; copy_check about 1):\n");
        for (const char *size : {"500", "5000", "32767"})
            line("LoadAgainstReadLines", size, "blocks", "load / read lines", "vs_read_lines", "load_ms",
                 "read_lines_ms");
        line("SaveAgainstWriteLines", "5000", "blocks", "save / write lines", "vs_write_lines", "save_ms",
             "write_lines_ms");
        line("LoadLineBreaksAgainstPlain", "200000", "breaks", "load / no breaks", "vs_plain", "load_ms",
             "load_plain_ms");
    }

private:
    void line(const char *bench, const char *size, const char *unit, const char *what, const char *ratio,
              const char *work, const char *base) const
    {
        // The run's name is the benchmark, the size and its minimum time.
        const std::string prefix = std::string(bench) + "/" + size + "/";
        const auto found = values.lower_bound(prefix);
        const auto &counters = found != values.end() && found->first.rfind(prefix, 0) == 0 ? found->second : kNone;
        if (counters.empty())
            return;
        std::printf("  %-18s %6s %s: %5.2f  (%s %.2f ms, %s %.2f ms; copy_check %.2f", what, size, unit,
                    medianOf(counters, ratio), work, medianOf(counters, work), base, medianOf(counters, base),
                    medianOf(counters, "copy_check"));
        if (counters.count("vs_write_lines_cpu"))
            std::printf("; processor time %.2f, copy_check %.2f", medianOf(counters, "vs_write_lines_cpu"),
                        medianOf(counters, "copy_check_cpu"));
        std::printf(", %zu repetitions)\n", counters.at(ratio).size());
    }

    static double medianOf(const std::map<std::string, std::vector<double>> &counters, const char *name)
    {
        const auto found = counters.find(name);
        return found == counters.end() ? 0 : median(found->second);
    }

    inline static const std::map<std::string, std::vector<double>> kNone;
    std::map<std::string, std::map<std::string, std::vector<double>>> values;
};

} // namespace

int main(int argc, char **argv)
{
    // The heap keeps the memory given back to it, for the work and its
    // baseline alike. By default glibc hands the top of its heap back to the
    // system once more than a threshold lies free there, and moves that
    // threshold with the largest block freed before; then the same loop
    // pays for faulting its memory in again on some iterations and not on
    // others, depending on what ran before it (the read-lines loop measured
    // up to ten times slower after a load that took less of the heap).
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
