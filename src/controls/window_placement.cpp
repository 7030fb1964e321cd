#include "controls/window_placement.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

void SetTopMost(QWidget *window, bool onTop)
{
    if (!window)
        return;
    // Shown without activation: the window that has the focus keeps it.
    window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop) {
        const QPoint place = window->pos();
        window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop); // hides a shown window
        window->move(place);
    }
    window->show();
}

QPoint KeepInside(QPoint topLeft, QSize frame, const QRect &area)
{
    // Right and bottom edges first, so that a frame larger than the area
    // ends at its left and top edges.
    const int right = area.x() + area.width();
    const int bottom = area.y() + area.height();
    int x = std::min(topLeft.x(), right - frame.width());
    int y = std::min(topLeft.y(), bottom - frame.height());
    x = std::max(x, area.x());
    y = std::max(y, area.y());
    return {x, y};
}

QPoint PlaceBesideBlock(const QRect &block, const QSize &dialog, const QRect &screen, int gap)
{
    // Right and bottom edges as positions just past the last pixel.
    const int screenRight = screen.x() + screen.width();
    const int screenBottom = screen.y() + screen.height();
    const int blockRight = block.x() + block.width();
    const int blockBottom = block.y() + block.height();

    int x = blockRight + gap;
    int y = block.y();
    if (x + dialog.width() > screenRight) {
        x = block.x() - dialog.width() - gap;
        y = block.y();
        if (x < screen.x()) {
            x = block.x();
            y = blockBottom + gap;
            if (y + dialog.height() > screenBottom)
                y = block.y() - dialog.height() - gap;
        }
    }
    return KeepInside({x, y}, dialog, screen);
}

namespace {

// The window that owns `window`: its parent's window, else the window it
// stands above (a window made without a parent and given an owner later).
const QWidget *ownerOf(const QWidget *window)
{
    if (window->parentWidget())
        return window->parentWidget()->window();
    const QWindow *handle = window->windowHandle();
    const QWindow *above = handle ? handle->transientParent() : nullptr;
    if (above) {
        for (const QWidget *w : QApplication::topLevelWidgets())
            if (w->windowHandle() == above)
                return w;
    }
    return nullptr;
}

// The window's owner that tells where owned windows stand, if any.
const WindowPlaces *placesOf(const QWidget *window)
{
    for (const QWidget *w = window ? ownerOf(window) : nullptr; w; w = w->parentWidget()) {
        if (const auto *places = dynamic_cast<const WindowPlaces *>(w))
            return places;
    }
    return nullptr;
}

QRect screenArea(const QWidget *window)
{
    const QWidget *owner = ownerOf(window);
    const QScreen *screen = owner ? owner->screen() : window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// Gives a window laid out by a layout the size it will open with.
void sizeBeforeShowing(QWidget *window)
{
    if (!window->testAttribute(Qt::WA_Resized) && window->layout())
        window->adjustSize();
}

// Moves the frame of `window` to `place`. A window made but not yet framed
// by the desktop (one placing itself as it is shown) would otherwise put its
// inside there, with the title bar above.
void moveFrameTo(QWidget *window, QPoint place)
{
    window->move(place);
    QWindow *handle = window->windowHandle();
    if (handle && window->isWindow() && window->frameGeometry().size() == window->size())
        handle->setFramePosition(place);
}

} // namespace

QRect placementArea(const QWidget *window)
{
    if (!window)
        return {};
    if (const WindowPlaces *places = placesOf(window)) {
        const QRect area = places->ownedWindowArea();
        if (area.isValid())
            return area;
    }
    return screenArea(window);
}

QSize expectedFrameSize(const QWidget *window)
{
    if (!window)
        return {};
    const QSize frame = window->frameGeometry().size();
    if (frame != window->size() || window->windowFlags().testFlag(Qt::FramelessWindowHint))
        return frame;
    // Not framed yet: an owner's frame is the best guess of the desktop's.
    // A maximised owner has a title bar but no borders, which the owned
    // window will have: a few pixels on each side are allowed for them.
    constexpr int kBorderAllowance = 6;
    const QWidget *owner = ownerOf(window);
    if (owner && owner->isVisible()) {
        QSize extra = owner->frameGeometry().size() - owner->size();
        if (owner->isMaximized() || owner->isFullScreen())
            extra += QSize(2 * kBorderAllowance, kBorderAllowance);
        return window->size() + extra;
    }
    return frame;
}

void placeWindow(QWidget *window, QPoint topLeft)
{
    if (!window)
        return;
    moveFrameTo(window, KeepInside(topLeft, expectedFrameSize(window), placementArea(window)));
}

void placeBesideCanvas(QWidget *window)
{
    if (!window)
        return;
    sizeBeforeShowing(window);
    const QSize frame = expectedFrameSize(window);
    const QRect area = placementArea(window);
    const WindowPlaces *places = placesOf(window);
    const QRect canvas = places ? places->canvasArea() : QRect();
    // The first place: right-aligned against the side panel, a step in from
    // the canvas's top; without a canvas, a step in from the area's corner.
    const QPoint first = canvas.isValid()
                             ? QPoint(canvas.x() + canvas.width() - frame.width() - kCascadeStep / 2,
                                      canvas.y() + kCascadeStep / 2)
                             : area.topLeft() + QPoint(kCascadeStep, kCascadeStep);
    auto taken = [window](QPoint place) {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::any_of(windows.begin(), windows.end(), [&](const QWidget *other) {
            return other != window && other->isVisible() && other->frameGeometry().topLeft() == place;
        });
    };
    // Each step goes down and away from the side panel, and back to the top
    // when the steps reach the bottom of the area.
    const int across = canvas.isValid() ? -kCascadeStep : kCascadeStep;
    const int rows = std::max(1, (area.height() - frame.height()) / kCascadeStep + 1);
    QPoint place = KeepInside(first, frame, area);
    for (int step = 1; step < 40 && taken(place); ++step)
        place = KeepInside(first + QPoint(step * across, step % rows * kCascadeStep), frame, area);
    moveFrameTo(window, place);
}
