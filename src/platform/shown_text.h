#pragma once
// What the screen shows of a text. Laying out one unbroken run of letters
// costs time that grows faster than its length: a name of half a million
// letters quoted in one message held the program for half a minute, and a
// 15 MiB parameter took seconds to measure for its caption. A screen shows
// a few hundred characters of a line, so every place that lays out a
// run-time value or a text read from a file (the message window, message
// boxes, the log list, captions, tooltips, the console, the variable and
// stack grids, run-time windows, the LCD, the chat views, the property
// dialogs) shows it through here: each line at most kShownLineChars
// characters, the whole at most kShownChars, and every cut is marked, so
// the user sees that there is more.
//
// A long line keeps its end in sight as well as its start: a message says
// what went wrong after what it quotes ("Data file not written: <a name of
// half a million letters> (File name too long)"). A line cut to 2 000
// characters shows its first 1 500, the mark "… (N more characters) …"
// and its last 500 (three quarters and a quarter of the bound). The whole
// text's bound is an end-cut: what comes after it is not shown, and the
// mark "… (N more characters)" ends the text.
//
// Only what is shown is cut. The value itself keeps every character:
// variables, the message log, data files, what is sent to a web service and
// the flowchart's parameters stay whole.
#include <QString>
#include <vector>

namespace platform {

// The most characters shown of one line (about ten screen widths).
constexpr qsizetype kShownLineChars = 2000;
// The most characters shown of a whole text: a label, a message box, a
// tooltip, a cell.
constexpr qsizetype kShownChars = 20000;

// A place where a shown text leaves characters out: its mark, the
// `markChars` characters from `at` of the shown text, stands for the
// characters from `from` to `to` of the text.
struct LeftOut {
    qsizetype at = 0;
    qsizetype markChars = 0;
    qsizetype from = 0;
    qsizetype to = 0;
};
using LeftOuts = std::vector<LeftOut>;

// The text as the screen shows it: each line (ended by CR, LF, CR LF or a
// Unicode line or paragraph separator) longer than `lineChars` characters
// shows its first three quarters of them, shownLineCutMark and its last
// quarter; the whole is cut to about `totalChars`, followed by
// shownTextMark. Each mark counts exactly the characters left out there.
// A text within both bounds comes back as it is, without a copy; a cut
// never splits a surrogate pair (the start and the end of what is left out
// both fall between characters). The same text always gives the same
// shown text. Costs time in the shown length only, plus one scan of the
// text for line ends. `leftOut`, when given, receives where the shown text
// leaves characters out, in order.
QString shownText(const QString &text, qsizetype lineChars = kShownLineChars, qsizetype totalChars = kShownChars,
                  LeftOuts *leftOut = nullptr);
// Each line cut, however many lines: for a box that holds a bounded log.
inline QString shownLines(const QString &text)
{
    return shownText(text, kShownLineChars, -1);
}
// Whether shownText leaves the text as it is.
bool isShownWhole(const QString &text, qsizetype lineChars = kShownLineChars, qsizetype totalChars = kShownChars);
// The mark after a cut: "… (N more characters)".
QString shownTextMark(qsizetype leftOut);
// The mark within a cut line, between its start and its end:
// "… (N more characters) …".
QString shownLineCutMark(qsizetype leftOut);

// The characters of `text` that the characters from `from` to `to` of its
// shown form stand for: those shown as they are, and for a mark, whole or
// in part, all the characters it leaves out. What a copy of a part of a
// shown text gives, so that no mark is ever taken for the text.
QString textShownAt(const QString &text, const LeftOuts &leftOut, qsizetype from, qsizetype to);

// One line cut so that it fits within `chars` characters with its mark: its
// start (three quarters of what is kept), shownLineCutMark counting exactly
// the characters left out, and its end. For a holder that keeps such a line
// as the screen shows it (the message log keeps an over-long message so):
// a box showing the result with the same bound shows it unchanged, one mark
// and no second cut. A line within `chars` comes back as it is. The line is
// taken as one line whatever it holds; the cut never splits a surrogate
// pair. With `chars` shorter than the mark, only the mark is left.
QString lineCutWithin(const QString &line, qsizetype chars = kShownLineChars);

// What a box the user can edit shows whole. Such a box must hold what it
// stands for, so that every character can be reached and an edit anywhere
// keeps the rest; it shows a text whole up to these bounds, where laying it
// out still costs little (bench/bench_text_layout.cpp): one unbroken run of
// letters in a word-wrapping box costs with the square of its length, 40 to
// 100 ms a keystroke at 32 768 characters and 150 to 360 ms at twice that;
// lines of words and short lines cost in proportion, and a box of 2 Mi
// characters of short lines fills in about a second. Beyond them the box
// shows the text cut as shownText cuts it with these bounds, read-only
// (controls/cut_text_box.h), and the whole text is kept.
constexpr qsizetype kEditableLineChars = 32768;
constexpr qsizetype kEditableChars = 2097152;

// Whether an editable box shows the text whole.
inline bool isEditableWhole(const QString &text)
{
    return isShownWhole(text, kEditableLineChars, kEditableChars);
}

// A one-line box (QLineEdit) lays its whole text out as one line, whatever
// line ends it holds: it shows a text whole within kEditableLineChars in
// all (256 Ki characters of short lines cost it about 100 ms a keystroke).
inline bool isEditableInOneLine(const QString &text)
{
    return text.size() <= kEditableLineChars;
}
inline QString editableOneLineText(const QString &text, LeftOuts *leftOut = nullptr)
{
    return shownText(text, kEditableLineChars, kEditableLineChars, leftOut);
}

} // namespace platform
