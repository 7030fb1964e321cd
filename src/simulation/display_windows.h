#pragma once
// What the display windows share: the place a window takes on the screen
// when it loads.
#include <QPoint>
#include <QRect>
#include <QSize>

// The top left of a window of that size (pixels) that keeps `rightTwips`
// twips (15 a pixel) from the right edge of the screen area and stands at
// a seventh of the free height: (screen width - window width - right) and
// (screen height - window height) / 7, in twips. Kept on the screen where
// the screen is too small for the formula.
QPoint displayWindowPlacement(const QRect &screenArea, const QSize &window, int rightTwips);
// The same at a `topDivisor`th of the free height (the analysis chart
// stands at a fifth).
QPoint displayWindowPlacement(const QRect &screenArea, const QSize &window, int rightTwips, int topDivisor);
