// How fast the interpreter steps, headless.
//
//   StepsAtDelayZero      a chain of 10 000 FUNCTION blocks (the built-in FIX)
//                         run at delay 0: steps per second and the cost of
//                         one step, event-loop pass included; vs_bare_pass is
//                         that cost over one bare event-loop pass (goal: at
//                         most 1.5)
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
// The bare event-loop pass is what the run's loop at delay 0 does between
// two steps and nothing else: QCoreApplication::processEvents() in a plain
// loop. It is timed in the same iterations as the runs, once before and once
// after each run, in two copies written independently (the second calls the
// thread's event dispatcher itself); copy_vs_bare is the one over the other
// and shows how far two timings of the same work differ. vs_bare_pass takes
// the faster copy. Every run is timed after one run that is not, so that
// what a first run builds once (the successors of the blocks, the names of
// the variables) and what the process does first (fonts, the event
// dispatcher's first pass) is the same whichever benchmark runs first;
// first_run_vs_bare is that first run over the bare passes timed with it.
//
// The times are the processor time of this thread, which a busy machine
// does not stretch as it does the wall-clock time.
#include "interpreter/interpreter.h"
#include "model/program_state.h"
#include "platform/clock.h"

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <algorithm>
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

// A text of its own, as every block read from a file has its own texts.
QString ownCopy(const QString &text)
{
    return text.isEmpty() ? QString() : QString(text.constData(), text.size());
}

QString addBlock(ProgramState &state, const QString &type, const QString &p1 = {}, const QString &p2 = {},
                 const QString &p3 = {})
{
    const QString key = QStringLiteral("id%1").arg(state.theBlockCollection.count() + 1);
    const BlockPtr b = state.theBlockCollection.AddShape(0, key, 0, 0);
    b->zAction = ownCopy(type);
    b->zParam[1] = ownCopy(p1);
    b->zParam[2] = ownCopy(p2);
    b->zParam[3] = ownCopy(p3);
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

// The bare event-loop pass, `passes` times: the plainest loop that does
// what the run's loop at delay 0 does between two steps.
void barePasses(std::int64_t passes)
{
    for (std::int64_t i = 0; i < passes; ++i)
        QCoreApplication::processEvents();
}

// The same passes written again without QCoreApplication in between: the
// thread's event dispatcher asked directly.
void barePassesCopy(std::int64_t passes)
{
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    for (std::int64_t i = 0; i < passes; ++i)
        dispatcher->processEvents(QEventLoop::AllEvents);
}

// The processor time that `work` takes on this thread, in seconds.
template <class Work>
double timed(Work &&work)
{
    const double start = threadSeconds();
    work();
    return threadSeconds() - start;
}

// Times each run (`run` returns false when it went wrong) of `steps` steps,
// and with it, outside the benchmark's own time, as many bare passes of each
// copy, one copy before the run and the other after it, in turns.
template <class Run>
void runsAgainstBarePasses(benchmark::State &bm, std::int64_t steps, Run run)
{
    // What an earlier benchmark left to do is done before anything is timed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    barePasses(steps);
    double firstRun = 0;
    double firstBare = timed([&] { barePasses(steps); });
    bool ok = true;
    firstRun = timed([&] { ok = run(); });
    firstBare += timed([&] { barePassesCopy(steps); });
    if (!ok)
        return;

    double runSeconds = 0, bareSeconds = 0, copySeconds = 0;
    bool copyFirst = false;
    for (auto _ : bm) {
        bm.PauseTiming();
        (copyFirst ? copySeconds : bareSeconds) += timed([&] {
            copyFirst ? barePassesCopy(steps) : barePasses(steps);
        });
        bm.ResumeTiming();
        runSeconds += timed([&] { ok = run(); });
        if (!ok)
            return;
        bm.PauseTiming();
        (copyFirst ? bareSeconds : copySeconds) += timed([&] {
            copyFirst ? barePasses(steps) : barePassesCopy(steps);
        });
        copyFirst = !copyFirst;
        bm.ResumeTiming();
    }
    reportSteps(bm, steps);
    if (bareSeconds > 0 && copySeconds > 0) {
        bm.counters["vs_bare_pass"] = runSeconds / std::min(bareSeconds, copySeconds);
        bm.counters["copy_vs_bare"] = copySeconds / bareSeconds;
    }
    if (firstBare > 0)
        bm.counters["first_run_vs_bare"] = firstRun / (firstBare / 2);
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
        QCoreApplication::processEvents();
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
