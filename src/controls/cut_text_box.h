#pragma once
// A text box showing a text too long to edit whole. An editable box shows a
// text whole within platform::kEditableLineChars / kEditableChars
// (platform/shown_text.h); a longer one it can show only cut, and an edit of
// the cut form would store the cut, mark and all, in place of the text. So
// while the box holds the cut form it is read-only: the user can read,
// scroll, select and copy it, and its tooltip says how long the whole text
// is. Whoever filled it keeps the whole text and reads that back while the
// box holds the cut.
//
// Select all and type (or paste, Backspace, Delete) replaces the whole text,
// as in any box: the box is emptied and takes the key as typed, and it is
// editable from then on. A box given another text (a dialog switching its
// page, a list entry picked into a combo box) is editable again too.
//
// The owner says whether the box holds a cut through `cutLength`, asked
// whenever it matters: as the box is shown, gets the focus, is clicked,
// typed or dropped into, and when the owner calls refresh. So a box filled
// with its signals blocked is guarded all the same before the user can
// touch it.
//
// Works on a QLineEdit (a dialog's text box, an editable combo box's line
// edit, a run-time text box) and a QPlainTextEdit (a multi-line box, a
// run-time text area).
#include <QString>
#include <functional>

class QWidget;

namespace cutTextBox {

// The length of the whole text when the box holds the cut form of one,
// else -1.
using CutLength = std::function<qsizetype()>;

// Watches the box from now on (a second watch replaces the first) and
// guards it at once if it holds a cut.
void watch(QWidget *box, CutLength cutLength);
// Asks the box's owner again: the owner has just given it a text.
void refresh(QWidget *box);
// Whether the box is read-only because it holds a cut (asked anew).
bool isGuarded(QWidget *box);
// The tooltip of a guarded box.
QString note(qsizetype wholeLength);

} // namespace cutTextBox
