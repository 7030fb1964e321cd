#pragma once
// The mouse and the keys as the window system sends them: to the window's
// QWindow, at a point of it, so that the program routes them as it does for
// a person (to the focused control, through shortcuts, an editable combo
// box handing them to its line edit, the focus-out code of the control
// left). A key sent to an inner widget would skip all that.
#include <QPoint>
#include <QString>
#include <Qt>

class QWidget;

namespace userInput {

// A click of `button` at `at` in the widget (its middle when not given).
void click(QWidget *widget, Qt::MouseButton button = Qt::LeftButton, QPoint at = QPoint(-1, -1));
// A key pressed and let go in the widget's window.
void key(QWidget *inWindow, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// The text typed into the widget's window, key by key (Latin-1).
void type(QWidget *inWindow, const QString &text);

} // namespace userInput
