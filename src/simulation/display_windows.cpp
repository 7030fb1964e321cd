#include "simulation/display_windows.h"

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
    const int left = (screenW - winW - rightTwips) / kTwipsPerPixel;
    const int top = ((screenH - winH) / std::max(1, topDivisor)) / kTwipsPerPixel;
    const int maxLeft = std::max(0, screenArea.width() - window.width());
    const int maxTop = std::max(0, screenArea.height() - window.height());
    return screenArea.topLeft() + QPoint(std::clamp(left, 0, maxLeft), std::clamp(top, 0, maxTop));
}
