#pragma once
// Window placement: keeping a window above every ordinary window, and the
// place for a dialog beside a block so that it does not cover it. This is
// the one place windows are made topmost.
#include <QPoint>
#include <QRect>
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
// (beside) or left edge (below, above); then kept on the screen. A dialog
// larger than the screen ends flush with its right or bottom edge.
QPoint PlaceBesideBlock(const QRect &block, const QSize &dialog, const QRect &screen, int gap = kPlacementGap);
