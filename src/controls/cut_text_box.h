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
//   replacement. A masked box, whose own undo only clears it, has the cut
//   put back by the watch.
// - A copy is what the box stands for: a copy of the whole selection (Ctrl+C,
//   the context menu, the selection of the window system, a drag) gives the
//   whole text, and one across a mark the characters the mark stands for
//   (platform::textShownAt). A mark never reaches the clipboard.
// - A box given another text (a dialog switching its page, a list entry
//   picked into a combo box) is editable again.
//
// The box knows which cut it holds; nothing finds it out by comparing
// texts, since two texts may be cut to look alike. The owner says which cut
// it gave the box through `givenCut`: the box holds that cut while its text
// is the very string the owner gave it (isTheText), or, for an owner that
// fills the box itself, while the box is not edited since. The watch asks
// whenever it matters (as the box is shown, gets the focus, is clicked,
// typed or dropped into, its text changes, a copy is made, and when the
// owner calls refresh), so a box filled with its signals blocked is guarded
// all the same before the user can touch it. An undo that takes the box back
// to where it held a cut the user replaced brings that cut back: the box's
// own history says so (it is not modified since it was filled, and the
// replacement can be redone).
//
// A box with a length limit below the whole text takes as long a text as
// the whole it stands for, so that a paste over it is never cut short.
//
// A copy is the text of the box it was made in: the box with the focus
// (a key, its context menu, a selection by keys or the mouse in it) or the
// box a drag starts from. A copy whose box cannot be known is left as the
// box made it.
//
// Works on a QLineEdit (a dialog's text box, a run-time text box), the line
// edit of an editable QComboBox (the keys arrive at the combo box, which
// hands them on; both are watched) and a QPlainTextEdit (a multi-line box,
// a run-time text area).
#include "platform/shown_text.h"

#include <QString>
#include <functional>
#include <memory>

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

using CutPtr = std::shared_ptr<const Cut>;

// The cut the owner gave the box, or null when its text is not one the
// owner gave it as a cut. Asked often: an identity check, not a comparison.
using GivenCut = std::function<CutPtr()>;

// Whether `text` is the very string `given` (it shares its characters), as
// a box hands back the string it was given until it is edited: not a text
// that merely reads the same.
inline bool isTheText(const QString &text, const QString &given)
{
    return !text.isEmpty() && text.size() == given.size() && text.constData() == given.constData();
}

// Watches the box from now on (a second watch replaces the first) and
// guards it at once if it holds a cut.
void watch(QWidget *box, GivenCut givenCut);
// Asks the box's owner again: the owner has just given it a text.
void refresh(QWidget *box);
// Whether the box is read-only because it holds a cut (asked anew).
bool isGuarded(QWidget *box);
// The cut the box holds now (asked anew), or null.
CutPtr heldCut(QWidget *box);
// Whether the user edited the text box (a QLineEdit or QPlainTextEdit)
// since it was last filled, as its own history counts: an undo back to
// where it was filled makes it unedited again.
bool editedSinceFilled(const QWidget *box);
// The tooltip of a guarded box, and the note of a refused key.
QString note(qsizetype wholeLength);

} // namespace cutTextBox
