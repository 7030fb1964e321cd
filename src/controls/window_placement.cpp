#include "controls/window_placement.h"

#include <QApplication>
#include <QEvent>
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

// The visible windows that share the owner of `window` (every other
// visible window when it has none), other than `window` and the owner
// itself; frameless windows (a drop-down menu) do not count.
QList<const QWidget *> ownedWindowsBeside(const QWidget *window)
{
    const QWidget *owner = ownerOf(window);
    QList<const QWidget *> found;
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (other == window || other == owner || !other->isVisible() || other->isMinimized()
            || other->windowType() == Qt::Popup || other->windowType() == Qt::ToolTip
            || other->windowFlags().testFlag(Qt::FramelessWindowHint))
            continue;
        if (owner && ownerOf(other) != owner)
            continue;
        found << other;
    }
    return found;
}

// A window beside `window` of the same kind that the desktop has framed.
const QWidget *framedSibling(const QWidget *window)
{
    for (const QWidget *other : ownedWindowsBeside(window))
        if (other->windowType() == window->windowType() && other->frameGeometry().size() != other->size())
            return other;
    return nullptr;
}

// Gives a window laid out by a layout the size it will open with.
void sizeBeforeShowing(QWidget *window)
{
    if (!window->testAttribute(Qt::WA_Resized) && window->layout())
        window->adjustSize();
}

// Keeps a window placed before the desktop framed it inside its placement
// area once the frame is there: the frame placed was a guess (the frame of
// a window of the same kind, or of the owner), and a frame larger than the
// guess could reach past the area's edge. It looks once, at the first show
// or move after the frame came, and is gone then (or with the window).
class KeepInsideOnceFramed : public QObject {
public:
    explicit KeepInsideOnceFramed(QWidget *window) : QObject(window) { window->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type t = event->type();
        if (watched == parent() && t == QEvent::Show) // the frame comes once the window shows
            QMetaObject::invokeMethod(this, &KeepInsideOnceFramed::look, Qt::QueuedConnection);
        else if (watched == parent() && (t == QEvent::Move || t == QEvent::Resize))
            look();
        return false;
    }

private:
    void look()
    {
        auto *window = static_cast<QWidget *>(parent());
        const QRect frame = window->frameGeometry();
        if (!window->isVisible() || frame.size() == window->size())
            return; // not framed yet
        window->removeEventFilter(this);
        deleteLater();
        const QPoint inside = KeepInside(frame.topLeft(), frame.size(), placementArea(window));
        if (inside != frame.topLeft())
            window->move(inside);
    }
};

// Moves the frame of `window` to `place`. A window made but not yet framed
// by the desktop (one placing itself as it is shown) would otherwise put its
// inside there, with the title bar above.
void moveFrameTo(QWidget *window, QPoint place)
{
    window->move(place);
    QWindow *handle = window->windowHandle();
    const bool framed = window->frameGeometry().size() != window->size()
                        || window->windowFlags().testFlag(Qt::FramelessWindowHint);
    if (handle && window->isWindow() && !framed)
        handle->setFramePosition(place);
    if (window->isWindow() && !framed && !window->findChild<KeepInsideOnceFramed *>(QString(), Qt::FindDirectChildrenOnly))
        new KeepInsideOnceFramed(window);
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
    // Not framed yet: the frame the desktop gave a window of the same kind
    // with the same owner is the best guess, then the owner's own frame. A
    // maximised owner has a title bar but no borders, which the owned
    // window will have: a few pixels on each side are allowed for them.
    const QWidget *owner = ownerOf(window);
    if (const QWidget *sibling = framedSibling(window))
        return window->size() + (sibling->frameGeometry().size() - sibling->size());
    constexpr int kBorderAllowance = 6;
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

static int cascadeStep(const QWidget *window)
{
    // One title bar as the desktop really draws it, so that each step
    // down leaves the title bar of the window above in sight.
    const QWidget *framed = window ? framedSibling(window) : nullptr;
    if (!framed && window)
        framed = ownerOf(window);
    const int titleBar = framed ? framed->geometry().top() - framed->frameGeometry().top() : 0;
    return titleBar >= 12 ? std::min(titleBar + 4, 2 * kCascadeStep) : kCascadeStep;
}

double hiddenShare(const QRect &below, const QRect &above)
{
    const QRect hidden = below.intersected(above);
    if (hidden.isEmpty() || below.isEmpty())
        return 0.0;
    return double(hidden.width()) * hidden.height() / (double(below.width()) * below.height());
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
    const int step = cascadeStep(window);
    // The first place: right-aligned against the side panel, half a step in
    // from the canvas's top and from the panel; without a canvas, a step in
    // from the area's corner.
    const QPoint first = canvas.isValid()
                             ? QPoint(canvas.x() + canvas.width() - frame.width() - step / 2, canvas.y() + step / 2)
                             : area.topLeft() + QPoint(step, step);
    // The frames of the windows open beside this one, as the desktop placed
    // them.
    QList<QRect> open;
    for (const QWidget *other : ownedWindowsBeside(window))
        open << other->frameGeometry();

    // How much a place would hide: how many open windows it hides more
    // than half of, and the largest share of one it covers; a place that
    // shares the corner it is aligned by (its top right against the panel,
    // its top left otherwise) or its other top corner with an open window
    // counts as hiding that window whole.
    struct Hidden {
        int mostlyHidden = 0;
        double worst = 0.0;
        bool operator<(const Hidden &o) const
        {
            return mostlyHidden != o.mostlyHidden ? mostlyHidden < o.mostlyHidden : worst < o.worst;
        }
    };
    auto hiddenBy = [&](QPoint place) {
        const QRect rect(place, frame);
        Hidden h;
        for (const QRect &o : open) {
            const bool sameCorner = o.topRight() == rect.topRight() || o.topLeft() == rect.topLeft();
            const double share = sameCorner ? 1.0 : hiddenShare(o, rect);
            h.mostlyHidden += share > 0.5 ? 1 : 0;
            h.worst = std::max(h.worst, share);
        }
        return h;
    };

    // The places in the order they are tried: cascades that go down one
    // step and one step away from the side panel at a time, each further
    // cascade starting a step further away along the top, until the area
    // ends. The first place that hides at most half of every open window is
    // taken. When the area holds none (many windows open), every place of
    // the area a step apart is looked at too, and the one that hides the
    // fewest windows mostly, and of those the least, is taken.
    const int across = canvas.isValid() ? -step : step;
    const int areaRight = area.x() + area.width();
    const int areaBottom = area.y() + area.height();
    QPoint best = KeepInside(first, frame, area);
    Hidden bestHidden = hiddenBy(best);
    auto consider = [&](QPoint place) {
        const QPoint inside = KeepInside(place, frame, area);
        const Hidden hidden = hiddenBy(inside);
        if (hidden < bestHidden) {
            best = inside;
            bestHidden = hidden;
        }
        return bestHidden.worst <= 0.5;
    };
    bool found = bestHidden.worst <= 0.5;
    for (int round = 0; !found && round < 400; ++round) {
        const int x0 = first.x() + round * across;
        if (x0 < area.x() || x0 + frame.width() > areaRight)
            break;
        for (int k = 0; k < 400 && !found; ++k) {
            const QPoint place(x0 + k * across, first.y() + k * step);
            if (place.x() < area.x() || place.x() + frame.width() > areaRight
                || (k > 0 && place.y() + frame.height() > areaBottom))
                break;
            found = consider(place);
        }
    }
    const int lastX = std::max(area.x(), areaRight - frame.width());
    const int lastY = std::max(area.y(), areaBottom - frame.height());
    for (int y = area.y(); !found && y <= lastY; y += step)
        for (int x = lastX; !found && x >= area.x(); x -= step)
            found = consider({x, y});
    moveFrameTo(window, best);
}
