// What one message costs while a loop at delay 0 reports on every pass (a
// misspelt variable): ShowMessage of "Variable: zz - not defined!" into the
// message window, shown (offscreen), whose text is kept within its bound.
//
//   MessageIntoFullWindow  the window already holds its bound of text (the
//                          log at about 1 MiB; the oldest lines go as new
//                          ones come): the time of one message, trimming
//                          included; vs_plain_box is that time over the
//                          baseline's, timed in turn with it (goal: about 1,
//                          however long the run has gone on)
//   MessageIntoEmptyWindow the same into a window emptied with OK every 100
//                          messages, for comparison
//
// The baseline is the plainest bounded box Qt has: a QPlainTextEdit without
// undo whose maximumBlockCount keeps as many lines as the full window
// holds, appendPlainText and its scroll bar to the end.
// The ratio compares the processor time of this thread.
#include "interpreter/message_window.h"
#include "model/helpers.h"
#include "model/message_log.h"
#include "model/program_state.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <ctime>

namespace {

QApplication &application()
{
    static int argc = 1;
    static char name[] = "bench_message_window";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

const QString kMessage = QStringLiteral("Variable: zz - not defined!");

void MessageIntoFullWindow(benchmark::State &bm)
{
    application();
    ProgramState state;
    frm_mBox box(state);
    // Past the bound once, so the window holds a trimmed tail from here on.
    while (state.messages.text().size() + kMessage.size() + 2 <= MessageLog::kMaxChars)
        ShowMessage(state, kMessage);
    const int lines = box.txtMessage()->document()->blockCount();

    QPlainTextEdit plain;
    plain.document()->setUndoRedoEnabled(false);
    plain.setReadOnly(true);
    plain.setMaximumBlockCount(lines);
    plain.resize(box.txtMessage()->size());
    plain.show();
    for (int i = 0; i < lines; ++i)
        plain.appendPlainText(kMessage);

    constexpr int kBatch = 1000;
    double windowSeconds = 0, plainSeconds = 0;
    for (auto _ : bm) {
        const double start = threadSeconds();
        for (int i = 0; i < kBatch; ++i)
            ShowMessage(state, kMessage);
        windowSeconds += threadSeconds() - start;
        bm.PauseTiming();
        const double plainStart = threadSeconds();
        for (int i = 0; i < kBatch; ++i) {
            plain.appendPlainText(kMessage);
            plain.verticalScrollBar()->setValue(plain.verticalScrollBar()->maximum());
        }
        plainSeconds += threadSeconds() - plainStart;
        bm.ResumeTiming();
    }
    if (state.messages.text().size() > MessageLog::kMaxChars)
        bm.SkipWithError("the log outgrew its bound");
    bm.SetItemsProcessed(bm.iterations() * kBatch);
    bm.counters["log_chars"] = static_cast<double>(state.messages.text().size());
    bm.counters["box_lines"] = box.txtMessage()->document()->blockCount();
    if (plainSeconds > 0)
        bm.counters["vs_plain_box"] = windowSeconds / plainSeconds;
}
BENCHMARK(MessageIntoFullWindow)->Unit(benchmark::kMillisecond);

void MessageIntoEmptyWindow(benchmark::State &bm)
{
    application();
    ProgramState state;
    frm_mBox box(state);
    constexpr int kBatch = 1000;
    for (auto _ : bm) {
        for (int i = 0; i < kBatch; ++i) {
            if (i % 100 == 0)
                box.cmdOK_click();
            ShowMessage(state, kMessage);
        }
    }
    bm.SetItemsProcessed(bm.iterations() * kBatch);
}
BENCHMARK(MessageIntoEmptyWindow)->Unit(benchmark::kMillisecond);

} // namespace
