// How fast the interpreter steps, headless.
//
//   StepsAtDelayZero      a chain of 10 000 FUNCTION blocks (the built-in FIX)
//                         run at delay 0: steps per second and the cost of
//                         one step, event-loop pass included; vs_bare_pass is
//                         that cost over one bare event-loop pass, timed in
//                         turn with the runs (goal: at most 1.5)
//   BareEventLoopPass     one pass of the event loop alone, for comparison
//   StepsAtDelayOneMs     a loop run at delay 1 ms for 2 seconds: steps per
//                         second achieved, and their share of the ideal 1000
//                         (the goal is at least 0.97)
//   BareQtTimerOneMs      a bare re-armed 1 ms Qt timer for 2 seconds, for
//                         comparison: its ticks per second and share
//   CountingLoop          DEFINITION, then ADD, OUTPUT and IF_LESS counting
//                         to N at delay 0, the console drawing each line:
//                         the time of the whole run and of one step, and
//                         vs_bare_pass as above (goal: at most 1.5)
//
// vs_bare_pass compares the processor time of this thread, which a busy
// machine does not stretch as it does the wall-clock time.
#include "interpreter/interpreter.h"
#include "model/program_state.h"
#include "platform/clock.h"

#include <QGuiApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <ctime>

namespace {

// Timers and events need an application object, and the console's drawing
// needs fonts: one offscreen GUI application for the whole program.
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "bench_interpreter";
    static char *argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication *app = QCoreApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
    (void)app;
}

QString addBlock(ProgramState &state, const QString &type, const QString &p1 = {}, const QString &p2 = {},
                 const QString &p3 = {})
{
    const QString key = QStringLiteral("id%1").arg(state.theBlockCollection.count() + 1);
    const BlockPtr b = state.theBlockCollection.AddShape(0, key, 0, 0);
    b->zAction = type;
    b->zParam[1] = p1;
    b->zParam[2] = p2;
    b->zParam[3] = p3;
    return key;
}

// Steps per second, and the time of one step, over all iterations of runs
// of `steps` steps each.
void reportSteps(benchmark::State &bm, std::int64_t steps)
{
    bm.SetItemsProcessed(bm.iterations() * steps);
    bm.counters["time_per_step"] = benchmark::Counter(
        static_cast<double>(bm.iterations() * steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
        benchmark::Counter::OneK::kIs1000);
}

// The processor time of this thread so far, in seconds.
double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Times each run (`run` returns false when it went wrong) and, between the
// runs and outside the measured time, as many bare event-loop passes as a
// run has steps; vs_bare_pass is the one over the other.
template <class Run>
void runsAgainstBarePasses(benchmark::State &bm, std::int64_t steps, Run run)
{
    double runSeconds = 0, bareSeconds = 0;
    for (auto _ : bm) {
        const double start = threadSeconds();
        if (!run())
            return;
        runSeconds += threadSeconds() - start;
        bm.PauseTiming();
        const double bareStart = threadSeconds();
        for (std::int64_t i = 0; i < steps; ++i)
            platform::pumpEvents();
        bareSeconds += threadSeconds() - bareStart;
        bm.ResumeTiming();
    }
    reportSteps(bm, steps);
    if (bareSeconds > 0)
        bm.counters["vs_bare_pass"] = runSeconds / bareSeconds;
}

void StepsAtDelayZero(benchmark::State &bm)
{
    ensureApplication();
    const int chain = static_cast<int>(bm.range(0));
    ProgramState state;
    Interpreter run(state);
    QString previous = addBlock(state, QStringLiteral("START"));
    for (int i = 0; i < chain; ++i) {
        const QString key = addBlock(state, QStringLiteral("FUNCTION"), QStringLiteral("FIX"),
                                     QStringLiteral("3.7"), QStringLiteral("r"));
        state.theLineCollection.AddLine(previous, key, QString());
        previous = key;
    }
    state.theLineCollection.AddLine(previous, addBlock(state, QStringLiteral("STOP")), QString());
    run.scroll_ExecutionDelay_Change(0);

    runsAgainstBarePasses(bm, chain + 2, [&] {
        run.Run();
        if (state.messages.text().isEmpty() && run.getVar(QStringLiteral("r")) == QStringLiteral("3"))
            return true;
        bm.SkipWithError("the run reported a problem");
        return false;
    });
}
BENCHMARK(StepsAtDelayZero)->Arg(10000)->Arg(100)->Unit(benchmark::kMillisecond);

void BareEventLoopPass(benchmark::State &bm)
{
    ensureApplication();
    for (auto _ : bm)
        platform::pumpEvents();
    bm.SetItemsProcessed(bm.iterations());
}
BENCHMARK(BareEventLoopPass)->Unit(benchmark::kNanosecond);

void StepsAtDelayOneMs(benchmark::State &bm)
{
    ensureApplication();
    ProgramState state;
    Interpreter run(state);
    std::int64_t steps = 0;
    // A built-in call that loops on itself, counted.
    run.blocks().replaceBlock(QStringLiteral("COUNTED"), [&steps](Interpreter &r, cBlock &b) {
        ++steps;
        r.RunBuiltin(b.zParam[1], b.zParam[2], b.zParam[3]);
        r.leaveBy();
    });
    const QString start = addBlock(state, QStringLiteral("START"));
    const QString loop = addBlock(state, QStringLiteral("COUNTED"), QStringLiteral("FIX"), QStringLiteral("3.7"),
                                  QStringLiteral("r"));
    state.theLineCollection.AddLine(start, loop, QString());
    state.theLineCollection.AddLine(loop, loop, QString());
    run.scroll_ExecutionDelay_Change(1);

    double perSecond = 0;
    for (auto _ : bm) {
        steps = 0;
        QElapsedTimer clock;
        clock.start();
        run.Run();
        while (clock.elapsed() < 2000)
            platform::pumpEventsFor(static_cast<int>(2000 - clock.elapsed()));
        run.Stop();
        perSecond = steps * 1000.0 / static_cast<double>(clock.elapsed());
        bm.SetIterationTime(clock.elapsed() / 1000.0);
    }
    bm.counters["steps_per_s"] = perSecond;
    bm.counters["of_ideal"] = perSecond / 1000.0;
}
BENCHMARK(StepsAtDelayOneMs)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BareQtTimerOneMs(benchmark::State &bm)
{
    ensureApplication();
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    std::int64_t ticks = 0;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    double perSecond = 0;
    for (auto _ : bm) {
        ticks = 0;
        QElapsedTimer clock;
        clock.start();
        timer.start(1);
        while (clock.elapsed() < 2000)
            platform::pumpEventsFor(static_cast<int>(2000 - clock.elapsed()));
        timer.stop();
        perSecond = ticks * 1000.0 / static_cast<double>(clock.elapsed());
        bm.SetIterationTime(clock.elapsed() / 1000.0);
    }
    bm.counters["ticks_per_s"] = perSecond;
    bm.counters["of_ideal"] = perSecond / 1000.0;
}
BENCHMARK(BareQtTimerOneMs)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void CountingLoop(benchmark::State &bm)
{
    ensureApplication();
    const int limit = static_cast<int>(bm.range(0));
    ProgramState state;
    Interpreter run(state);
    const QString start = addBlock(state, QStringLiteral("START"));
    const QString define = addBlock(state, QStringLiteral("DEFINITION"), QStringLiteral("i"), QStringLiteral("0"));
    const QString add = addBlock(state, QStringLiteral("ADD"), QStringLiteral("i"), QStringLiteral("1"),
                                 QStringLiteral("i"));
    const QString out = addBlock(state, QStringLiteral("OUTPUT"), QStringLiteral("Count"), QStringLiteral("i"));
    const QString test = addBlock(state, QStringLiteral("IF_LESS"), QStringLiteral("i"), QString::number(limit));
    const QString stop = addBlock(state, QStringLiteral("STOP"));
    Line_Collection &lines = state.theLineCollection;
    lines.AddLine(start, define, QString());
    lines.AddLine(define, add, QString());
    lines.AddLine(add, out, QString());
    lines.AddLine(out, test, QString());
    lines.AddLine(test, add, QStringLiteral("YES"));
    lines.AddLine(test, stop, QStringLiteral("NO"));
    run.scroll_ExecutionDelay_Change(0);

    runsAgainstBarePasses(bm, 3 + 3 * static_cast<std::int64_t>(limit), [&] {
        run.Run();
        if (state.messages.text().isEmpty() && run.getVar(QStringLiteral("i")) == QString::number(limit))
            return true;
        bm.SkipWithError("the run did not count to its end");
        return false;
    });
}
BENCHMARK(CountingLoop)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
