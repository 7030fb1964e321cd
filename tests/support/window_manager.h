#pragma once
// The tests that measure where windows open run on a display with a window
// manager, since only a window manager gives windows frames, places them
// and lets one hide another. test.sh starts Xvfb with openbox
// (scripts/window_manager.sh) and names the display in TARNWICK_WM_DISPLAY;
// `tarnwick_test(... WINDOW_MANAGER <filter>)` registers the tests the
// filter names a second time, labelled window_manager, with
// TARNWICK_UNDER_WINDOW_MANAGER=1. The test main then gives such a run that
// display and the xcb platform, or skips all its tests when no display is
// named. Every other run stays on the offscreen platform.
#include <QByteArray>
#include <QtGlobal>

class QPoint;
class QWidget;

// This run was registered to run under the window manager.
inline bool askedForWindowManager()
{
    return qgetenv("TARNWICK_UNDER_WINDOW_MANAGER") == "1";
}

// This run has the window manager's display.
inline bool underWindowManager()
{
    return askedForWindowManager() && !qgetenv("TARNWICK_WM_DISPLAY").isEmpty();
}

// Waits (events running) until a shown window has the frame the window
// manager gives it: exposed, its frame known and no longer changing over
// two passes of the event loop (a window without a frame: exposed and no
// longer moving). On the offscreen platform it is so at once.
// Whether it came within `ms` milliseconds.
bool waitForFrame(QWidget *window, int ms = 5000);

// A click of the left mouse button at a point of the screen, as a user's
// click comes: through the X server (its XTEST extension), which gives it
// to the window it finds under the point, also a window lying over
// another. QTest's clicks go straight to the window a test names, so they
// cannot show which window takes a click. The pointer moves there first.
// Sent on the program's own connection, after every request the program
// has made, so a window just shown lies there for the click. Runs no
// events. Only under the window manager (xcb); whether the server did it.
bool clickThroughServer(const QPoint &globalPos);
// Moves the pointer there the same way.
bool movePointerThroughServer(const QPoint &globalPos);
