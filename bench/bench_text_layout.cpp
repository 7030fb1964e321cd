// What an editable box costs when it holds a long text whole: the dialogs'
// one-line boxes and the run-time window's TBOX (QLineEdit), the dialogs'
// multi-line box (a word-wrapping QPlainTextEdit) and the run-time TAREA (a
// QPlainTextEdit with NoWrap), each shown offscreen.
//
// Why the bound is where it is: the worst text, one unbroken run of letters
// in a word-wrapping box, costs time with the square of its length; at
// 32 768 characters a line a keystroke at its end still takes about 40 ms,
// under 50, and twice as long a run takes four times that. Any other text
// costs about linearly, and short lines cost little each, so 2 097 152
// characters in all fill a box in about a second and leave typing free.
//
//   Fill/BOX/TEXT/N  setText or setPlainText of the text into the emptied
//                    box, then the posted events (the scroll bars that
//                    appear) and a repaint, which lay out what is shown
//   Key/BOX/TEXT/N   one key typed at the end of the text (press and
//                    release sent to the box, then the posted events and a
//                    repaint), the relayout it causes included; a
//                    Backspace, not timed, takes it back after each
//
// BOX is LineEdit, Wrap (word-wrapping QPlainTextEdit) or NoWrap; TEXT is
// Run (one unbroken run of letters), Words (one line of words), Lines
// (lines of 8 letters) or RunLines (unbroken runs, each as long as a line
// may be shown whole); N is the text's length in characters.
//
// The baseline is the same box, timed in turn with it, filled with the text
// as it was shown before: each line cut to 2 000 characters and the whole
// to 20 000 (platform::shownText). cut_ms is its time and vs_cut the time
// of the whole text over it. Times are this thread's processor time, so
// that other work on a shared machine weighs less (it still can double
// them: compare runs).
#include "platform/shown_text.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <benchmark/benchmark.h>
#include <ctime>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// The bounds of a text shown whole in an editable box.
using platform::kEditableChars;
using platform::kEditableLineChars;

QApplication &application()
{
    static int argc = 1;
    static char name[] = "bench_text_layout";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: the key events register Qt's input devices in a
    // list that is itself destroyed at exit before an application made
    // earlier would be, and deleting the devices then would crash.
    static auto *app = new QApplication(argc, argv);
    return *app;
}

double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

enum class BoxKind { LineEdit, Wrap, NoWrap };
enum class TextKind { Run, Words, Lines, RunLines };

const char *name(BoxKind kind)
{
    static const char *const names[] = {"LineEdit", "Wrap", "NoWrap"};
    return names[static_cast<int>(kind)];
}

const char *name(TextKind kind)
{
    static const char *const names[] = {"Run", "Words", "Lines", "RunLines"};
    return names[static_cast<int>(kind)];
}

// `length` characters of the kind: letters cycling through the alphabet,
// broken by a space after every word of 2 to 9 letters (Words), by a line
// end after every 8 letters (Lines) or after every kEditableLineChars
// letters (RunLines).
QString makeText(TextKind kind, qsizetype length)
{
    QString text(length, Qt::Uninitialized);
    qsizetype sinceBreak = 0;
    qsizetype word = 0;
    for (qsizetype i = 0; i < length; ++i) {
        QChar c(u'a' + static_cast<char16_t>(i % 26));
        if (kind == TextKind::Words && sinceBreak == 2 + word % 8) {
            c = u' ';
            ++word;
        } else if ((kind == TextKind::Lines && sinceBreak == 8) || (kind == TextKind::RunLines && sinceBreak == kEditableLineChars)) {
            c = u'\n';
        }
        sinceBreak = (c == u' ' || c == u'\n') ? 0 : sinceBreak + 1;
        text[i] = c;
    }
    return text;
}

// A box of the kind, shown at about the size the program gives it.
std::unique_ptr<QWidget> makeBox(BoxKind kind)
{
    std::unique_ptr<QWidget> box;
    if (kind == BoxKind::LineEdit) {
        auto line = std::make_unique<QLineEdit>();
        // By default a QLineEdit drops what passes 32 767 characters.
        line->setMaxLength(std::numeric_limits<int>::max());
        line->resize(300, 24);
        box = std::move(line);
    } else {
        auto edit = std::make_unique<QPlainTextEdit>();
        edit->setLineWrapMode(kind == BoxKind::Wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        edit->resize(400, 200);
        box = std::move(edit);
    }
    box->show();
    QApplication::processEvents();
    return box;
}

void setText(QWidget *box, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->setText(text);
    else
        static_cast<QPlainTextEdit *>(box)->setPlainText(text);
}

QString text(QWidget *box)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        return line->text();
    return static_cast<QPlainTextEdit *>(box)->toPlainText();
}

// What follows a change before the user sees it: the posted events (the
// scroll bars shown or hidden, which narrows a wrapping box and lays its
// text out again) and a repaint.
void show(QWidget *box)
{
    QApplication::processEvents();
    box->repaint();
}

void cursorToEnd(QWidget *box)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->end(false);
    else
        static_cast<QPlainTextEdit *>(box)->moveCursor(QTextCursor::End);
    show(box);
}

void typeKey(QWidget *box, int key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(box, &release);
    show(box);
}

// The time of setting the text into the emptied box and showing it.
double fillSeconds(QWidget *box, const QString &text)
{
    setText(box, QString());
    show(box);
    const double start = threadSeconds();
    setText(box, text);
    show(box);
    return threadSeconds() - start;
}

// The time of one key typed at the end; a Backspace, not timed, takes it
// back.
double keySeconds(QWidget *box)
{
    const double start = threadSeconds();
    typeKey(box, Qt::Key_X, QStringLiteral("x"));
    const double seconds = threadSeconds() - start;
    typeKey(box, Qt::Key_Backspace, QString());
    return seconds;
}

// Times `seconds(box)` on the box with the whole text and, in turn, on the
// box with the text cut, and checks that the box still holds the whole.
template <typename Seconds>
void timeAgainstCut(benchmark::State &bm, QWidget *box, QWidget *cutBox, const QString &whole, Seconds seconds)
{
    double wholeSeconds = 0, cutSeconds = 0;
    for (auto _ : bm) {
        const double one = seconds(box);
        bm.SetIterationTime(one);
        wholeSeconds += one;
        cutSeconds += seconds(cutBox);
    }
    if (text(box) != whole)
        bm.SkipWithError("the box does not hold the whole text");
    bm.counters["chars"] = static_cast<double>(whole.size());
    if (bm.iterations() > 0)
        bm.counters["cut_ms"] = cutSeconds * 1e3 / static_cast<double>(bm.iterations());
    if (cutSeconds > 0)
        bm.counters["vs_cut"] = wholeSeconds / cutSeconds;
}

enum class Cost { Fill, Key };

void TextLayout(benchmark::State &bm, Cost cost, BoxKind boxKind, TextKind textKind, qsizetype length)
{
    application();
    const QString whole = makeText(textKind, length);
    const QString cut = platform::shownText(whole);
    const auto box = makeBox(boxKind);
    const auto cutBox = makeBox(boxKind);
    if (cost == Cost::Fill) {
        timeAgainstCut(bm, box.get(), cutBox.get(), whole,
                       [&](QWidget *into) { return fillSeconds(into, into == box.get() ? whole : cut); });
        return;
    }
    setText(box.get(), whole);
    cursorToEnd(box.get());
    setText(cutBox.get(), cut);
    cursorToEnd(cutBox.get());
    // The key lands at the end, and the Backspace takes it back.
    typeKey(box.get(), Qt::Key_X, QStringLiteral("x"));
    const bool typedAtEnd = text(box.get()) == whole + u'x';
    typeKey(box.get(), Qt::Key_Backspace, QString());
    if (!typedAtEnd || text(box.get()) != whole) {
        bm.SkipWithError("the key did not land at the end");
        return;
    }
    timeAgainstCut(bm, box.get(), cutBox.get(), whole, keySeconds);
}

// Around the line bound for texts of one line; up to the whole bound for
// lines. An unbroken run much past 64 Ki in a wrapping box takes a second
// or more a keystroke and is left out.
[[maybe_unused]] const int kRegistered = [] {
    const qsizetype oneLine[] = {8 * 1024, 16 * 1024, 32 * 1024, 48 * 1024, 64 * 1024};
    const qsizetype manyLines[] = {256 * 1024, 1024 * 1024, kEditableChars};
    for (const BoxKind box : {BoxKind::LineEdit, BoxKind::Wrap, BoxKind::NoWrap}) {
        for (const TextKind text : {TextKind::Run, TextKind::Words, TextKind::Lines, TextKind::RunLines}) {
            const bool lines = text == TextKind::Lines || text == TextKind::RunLines;
            // A one-line box lays out all its lines as one: lines of 8
            // letters up to an eighth of the whole bound show what that
            // costs (the run-time TBOX, given lines by a flowchart, takes
            // the line bound in all).
            if (box == BoxKind::LineEdit && text == TextKind::RunLines)
                continue;
            std::vector<qsizetype> lengths;
            if (text == TextKind::RunLines)
                lengths = {kEditableChars};
            else if (box == BoxKind::LineEdit && lines)
                lengths = {32 * 1024, 256 * 1024};
            else if (lines)
                lengths.assign(std::begin(manyLines), std::end(manyLines));
            else
                lengths.assign(std::begin(oneLine), std::end(oneLine));
            for (const qsizetype length : lengths) {
                const std::string suffix = std::string(name(box)) + "/" + name(text) + "/" + std::to_string(length);
                for (const Cost cost : {Cost::Fill, Cost::Key}) {
                    const std::string prefix = cost == Cost::Fill ? "Fill/" : "Key/";
                    benchmark::RegisterBenchmark((prefix + suffix).c_str(), TextLayout, cost, box, text, length)
                        ->UseManualTime()
                        ->MinTime(0.2)
                        ->Unit(benchmark::kMillisecond);
                }
            }
        }
    }
    return 0;
}();

} // namespace
