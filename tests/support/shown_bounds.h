#pragma once
// Every text a window lays out, for tests that fill the program with a long
// value and check that nothing on screen holds more than the screen's bound
// (platform/shown_text.h; editable boxes are held to the editable bound
// below): window titles, tooltips, labels, buttons, text
// boxes, the lines of multi-line boxes, list, table and tree cells, combo
// box entries, menu entries and tab texts, of a window and all its children.
// Controls that draw their own texts (the canvas, the console, the LCD, the
// program's own buttons) are checked through their own accessors.
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

// What holds more than the bound, one line each ("QLabel lblValue of frmVars:
// 524288 characters in one line"); empty when every text is within it.
QStringList overlongTexts(const QWidget *window);
// The same for every top-level window of the application.
QStringList overlongTextsOfAllWindows();
// Whether a text is within the shown bound (a cut's mark allowed for).
// `wholeBound`: false for a box that holds a bounded log, whose lines are
// bounded but not their number.
bool withinShownBound(const QString &text, bool wholeBound = true);
// How many characters the first line cut's mark ("… (N more characters) …")
// in a shown text says were left out; -1 when it holds none.
qsizetype leftOutByLineCutMark(const QString &shown);

// A box the user can edit shows a text whole as far as it can be edited
// without stalling (platform::kEditableLineChars, kEditableChars), and so
// does one that shows a cut read-only (controls/cut_text_box.h): they are
// held to that bound; a read-only box of any other kind is a display and is
// held to the shown bound.
bool editableBox(const QWidget *box, bool readOnly);
bool withinEditableBound(const QString &text);

// A text too long to show whole, as the tests give it to a window.
struct LongText {
    const char *what;
    QString text;
};
// One word of 524 288 letters (a text joined to itself nineteen times), one
// of 600 000 letters and, with `manyLines`, 60 000 short lines.
std::vector<LongText> longTexts(bool manyLines = true);
