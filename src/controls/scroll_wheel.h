#pragma once
// modScrollWheelSubclass: brings mouse-wheel turns to the program's own
// scroll bars, which have no wheel handling of their own.
//
// A bar registers the window over which the wheel shall move it (the main
// window's work space) and whether Shift must be held; the window gets an
// event filter, the hook. For every wheel event that reaches a hooked
// window the hook counts notches (120 to a notch, any part of a notch one
// notch in its direction), finds the widget under the cursor and tells the
// first registered bar whose window is that widget or one of its ancestors
// and whose Shift choice matches; only that one bar moves. The event is
// never swallowed: the window (and, when it ignores it, its parents) still
// gets it. Qt hands an ignored wheel event on to each parent in turn; only
// the hooked window nearest to the widget under the cursor acts on it, so
// one turn moves a bar once.
//
// Limits as before: 128 registrations and 32 hooked windows; more are
// ignored without a message. A window stays hooked until UnsubclassAll (at
// shutdown), also when no bar names it any longer.
#include <QPointer>

class QWidget;
class ctlTcrollBar;

// A bar registered before keeps its one record, with the new window and
// Shift choice.
void RegisterWheelTarget(QWidget *window, ctlTcrollBar *bar, bool requireShift);
// Removes the bar's record; later records move up. The window stays hooked.
void UnregisterWheelTarget(ctlTcrollBar *bar);
// Unhooks every window and empties both tables.
void UnsubclassAll();

// Notches of a wheel distance: delta / 120 toward zero, and when that is 0
// the sign of delta.
int WheelNotches(int delta);

// The tables' sizes (for tests).
int WheelTargetCount();
int SubclassedWindowCount();
