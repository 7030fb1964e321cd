#pragma once
// A note beside the caret: what a box shows where the user types when it
// refuses a key (a read-only box holding a cut, controls/cut_text_box.h),
// in place of a tooltip. A tooltip is a window of its own that takes the
// click meant for what lies under it, a button of the window the user types
// in, say, for as long as it stays. The note never does: a press anywhere,
// on a button under the note too, does what it does without the note, and
// the note goes. It never takes the focus or activates its window, so the
// box keeps the keys and its window stays the active one.
//
// It looks like a tooltip (the toolkit's tooltip palette and font, a thin
// frame) and lies with its top left corner where it is asked, moved only as
// far as it takes to lie whole on the available area of its owner's screen.
// There is one note at a time; it goes
//   - at a press of a mouse button anywhere in the program,
//   - at a key pressed in the program (a box that refuses the key and
//     shows the note again as it handles it keeps the note shown),
//   - when its owner hides, or the owner's window hides, closes or stops
//     being the active window,
//   - with its owner,
//   - by itself, after as long as the toolkit shows a tooltip of its
//     length: ten seconds, 40 milliseconds more for each character past
//     the first 100.
//
// A box refusing a key calls `show` as it handles the key; tests find the
// note through `shown`.
#include <QString>

class QPoint;
class QWidget;

namespace keyNote {

// Shows `text` (one line or more) as the note for the box `owner`, its top
// left corner at `globalPos` and kept whole on the owner's screen; a note
// already shown goes first.
void show(QWidget *owner, const QPoint &globalPos, const QString &text);
// Takes the note away, if one is shown.
void hide();
// The note while it is shown, else null.
QWidget *shown();

} // namespace keyNote
