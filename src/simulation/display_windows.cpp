/*
 * Works out in twips where a display window loads, then turns the place into pixels and moves it
 * inside the screen area.
 */
#include "simulation/display_windows.h"

#include "controls/window_placement.h"
#include <algorithm>

namespace {

constexpr int kTwipsPerPixel = 15;

} // namespace

QPoint displayWindowPlacement(const QRect &screenArea, const QSize &window, int rightTwips)
{
    return displayWindowPlacement(screenArea, window, rightTwips, 7);
}

QPoint displayWindowPlacement(const QRect &screenArea, const QSize &window, int rightTwips, int topDivisor)
{
    const int screenW = screenArea.width() * kTwipsPerPixel, screenH = screenArea.height() * kTwipsPerPixel;
    const int winW = window.width() * kTwipsPerPixel, winH = window.height() * kTwipsPerPixel;
    // On a 1920 pixel wide screen, a 465 pixel window with 8500 twips at its right gets (28800 -
    // 6975 - 8500) / 15 = 888.
    const int left = (screenW - winW - rightTwips) / kTwipsPerPixel;
    const int top = ((screenH - winH) / std::max(1, topDivisor)) / kTwipsPerPixel;
    return KeepInside(screenArea.topLeft() + QPoint(left, top), window, screenArea);
}
