#pragma once
// Window placement: keeping a window above every ordinary window, the place
// for a dialog beside a block, and where the windows the main window owns
// stand. This is the one place windows are made topmost and the one place a
// window's position is kept on the screen.
//
// Every window the program opens is owned by the main window: a tool window
// or dialog whose parent is the main window, which the desktop keeps above
// its owner and minimises with it. Where such a window stands:
//   - A window with a place of its own (a formula on the screen's size)
//     computes it and moves there through `placeWindow`, which keeps the
//     whole frame on the owner's free area.
//   - A window without one opens through `placeBesideCanvas`: over the
//     canvas, right-aligned against the side panel; each further window
//     steps down and away from the panel until it leaves every window
//     already open more than half in sight, title bar and all (see there).
// The free area is the screen's available area less the band of the owner's
// menu bar and toolbar strip (`WindowPlaces`, which the main window
// implements); a window whose owner is not the main window gets the
// screen's available area. Tests replace nothing here: they give the
// program a screen of the size they want.
#include <QFlags>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>

class QWidget;

// True keeps the window above every ordinary window, false lets it go back
// among them. Either way the window keeps its place and size, is shown, and
// does not take the focus from the active window.
void SetTopMost(QWidget *window, bool onTop);

// The gap between a block and a dialog placed beside it (120 twips).
inline constexpr int kPlacementGap = 8;

// Where a dialog of `dialog` size goes beside `block` (both in screen
// pixels) on `screen`: right of the block, else left of it, else below it,
// else above it, each `gap` pixels away and aligned with the block's top
// (beside) or left edge (below, above); then kept on the screen
// (`KeepInside`).
QPoint PlaceBesideBlock(const QRect &block, const QSize &dialog, const QRect &screen, int gap = kPlacementGap);

// The one clamp: the top left corner nearest to `topLeft` at which a frame
// of `frame` size lies inside `area`. A frame larger than the area keeps
// its top left corner (and so its title bar) on the area.
QPoint KeepInside(QPoint topLeft, QSize frame, const QRect &area);

// What the main window tells about itself to the windows it owns.
class WindowPlaces {
public:
    virtual ~WindowPlaces() = default;
    // The screen area an owned window may cover: the available area of the
    // owner's screen, less the band of its menu bar and toolbar strip (the
    // larger part above or below the band).
    virtual QRect ownedWindowArea() const = 0;
    // The free part of the canvas on the screen (left of the side panel,
    // above the scroll bar), where windows without a place of their own open.
    virtual QRect canvasArea() const = 0;
};

// The area a window may stand in: its owner's free area when the owner (or
// its window) is a WindowPlaces, else the available area of the window's
// screen.
QRect placementArea(const QWidget *window);

// The frame a window will have: its frame once the desktop has given it
// one, else its size with the frame margins of its owner's window.
QSize expectedFrameSize(const QWidget *window);

// Moves a window's frame to `topLeft`, kept inside its placement area.
void placeWindow(QWidget *window, QPoint topLeft);

// Places a window without a place of its own over its owner's canvas: the
// first place, right-aligned against the side panel half a step below the
// canvas's top, when it is free; else down and away from the panel, one
// step (a title bar of the frames the desktop really gives) at a time, in
// cascades that start a step further from the panel each, the first place
// that leaves more than half of each window open beside it in sight, and
// more than half of its title bar, with what the other windows cover of it
// counted, and shares no top corner with one; when the area holds no such place (many windows
// open), the place that hides the least. The frame stays in the placement
// area. Without a WindowPlaces owner the cascade starts at the top left of
// the available area, a step in from its corner, and goes right.
void placeBesideCanvas(QWidget *window);

// The share (0 to 1) of `below` that the windows over it, `above`, hide.
double hiddenShare(const QRect &below, const QRegion &above);

// The share (0 to 1) of a title bar that the windows over it, `above`,
// hide: the share of its columns in which they cover any of it, since a
// title bar half covered along its length shows neither its title nor its
// buttons.
double hiddenTitleShare(const QRect &titleBar, const QRegion &above);

// The band of a window's frame that its title bar takes, on the screen
// (empty while the desktop has not framed it).
QRect titleBarOf(const QWidget *window);

// The kind of window every owned window is: a tool window with a title bar
// and a close box, which the desktop keeps above its owner (so a click on
// the canvas does not hide it). A window adds what it needs beyond that
// (a fixed size, the minimise and maximise boxes).
inline constexpr Qt::WindowFlags kOwnedWindowFlags = Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// The cascade step between windows placed beside the canvas while no frame
// of the desktop's is known (no window manager).
inline constexpr int kCascadeStep = 28;
