#pragma once
// A text box showing a text too long to edit whole. An editable box shows a
// text whole within platform::kEditableLineChars / kEditableChars
// (platform/shown_text.h); a longer one it can show only cut, and an edit of
// the cut form would store the cut, mark and all, in place of the text. So
// while the box holds the cut form it is read-only: the user can read,
// scroll, select and copy it, and its tooltip says how long the whole text
// is. A key that would edit a part of it is refused, with that note shown
// where the user types. Whoever filled the box keeps the whole text and
// reads that back while the box holds the cut.
//
// Every box behaves the same, whatever widget it is:
// - Select all, then a letter, a paste, a cut, Backspace or Delete replaces
//   the whole text, as in any box: the box is editable again and takes the
//   key over its selection, as one edit, so one undo brings the cut back
//   (guarded again, the owner reading the whole text again) and redo the
//   replacement.
// - A copy is what the box stands for: a copy of the whole selection (Ctrl+C,
//   the context menu, the selection of the window system, a drag) gives the
//   whole text, and one across a mark the characters the mark stands for
//   (platform::textShownAt). A mark never reaches the clipboard.
// - A box given another text (a dialog switching its page, a list entry
//   picked into a combo box) is editable again.
//
// The owner says which cut the box holds through `heldCut`, asked whenever
// it matters: as the box is shown, gets the focus, is clicked, typed or
// dropped into, its text changes, a copy is made, and when the owner calls
// refresh. So a box filled with its signals blocked is guarded all the same
// before the user can touch it.
//
// Works on a QLineEdit (a dialog's text box, a run-time text box), the line
// edit of an editable QComboBox (the keys arrive at the combo box, which
// hands them on; both are watched) and a QPlainTextEdit (a multi-line box,
// a run-time text area).
#include "platform/shown_text.h"

#include <QString>
#include <functional>

class QWidget;

namespace cutTextBox {

// What a box holding a cut stands for, as the box holds it: `shown` is the
// box's text (a QPlainTextEdit's line breaks one character each, as its
// positions count them), `whole` the text it stands for, in the same form
// (what a copy of it gives), and `leftOut` where `shown` leaves characters
// of `whole` out.
struct Cut {
    QString shown;
    QString whole;
    platform::LeftOuts leftOut;
};

// The cut the box holds now, or null when its text is its own. The pointer
// is used at once and not kept.
using HeldCut = std::function<const Cut *()>;

// Watches the box from now on (a second watch replaces the first) and
// guards it at once if it holds a cut.
void watch(QWidget *box, HeldCut heldCut);
// Asks the box's owner again: the owner has just given it a text.
void refresh(QWidget *box);
// Whether the box is read-only because it holds a cut (asked anew).
bool isGuarded(QWidget *box);
// The tooltip of a guarded box, and the note of a refused key.
QString note(qsizetype wholeLength);

} // namespace cutTextBox
