#include "controls/window_placement.h"

#include <QApplication>
#include <QEvent>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <tuple>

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

// A window beside `window` of the same kind that the desktop has framed (a
// frame is larger than its window; a window just shown may report less),
// of a fixed size too if `window` has one (the desktop may give a window
// that can be resized a grip along its bottom), else any of the same kind.
const QWidget *framedSibling(const QWidget *window)
{
    auto fixedSize = [](const QWidget *w) { return w->minimumSize() == w->maximumSize(); };
    const QWidget *found = nullptr;
    for (const QWidget *other : ownedWindowsBeside(window)) {
        const QSize frame = other->frameGeometry().size();
        if (other->windowType() != window->windowType() || frame == other->size()
            || frame.expandedTo(other->size()) != frame)
            continue;
        if (fixedSize(other) == fixedSize(window))
            return other;
        if (!found)
            found = other;
    }
    return found;
}

// Gives a window laid out by a layout the size it will open with.
void sizeBeforeShowing(QWidget *window)
{
    if (!window->testAttribute(Qt::WA_Resized) && window->layout())
        window->adjustSize();
}

// The helper object of type T that `window` holds, if any (the helpers
// below have no meta-object of their own, so findChild cannot tell them).
template <class T>
T *helperOf(const QWidget *window)
{
    for (QObject *child : window->children())
        if (auto *helper = dynamic_cast<T *>(child))
            return helper;
    return nullptr;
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

// Which of the windows placed here stands above which: each is stamped
// when it shows and when it becomes active (the desktop raises it then), and
// a later stamp stands above an earlier one. A window placed elsewhere has
// none, and is taken to stand above and below every other.
class StackingStamp : public QObject {
public:
    explicit StackingStamp(QWidget *window) : QObject(window)
    {
        window->installEventFilter(this);
        if (window->isVisible())
            stamp = ++sLast;
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate))
            stamp = ++sLast;
        return false;
    }

    static quint64 of(const QWidget *window)
    {
        const auto *s = helperOf<StackingStamp>(window);
        return s ? s->stamp : 0;
    }

    quint64 stamp = 0;

private:
    static inline quint64 sLast = 0;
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
    if (window->isWindow() && !framed && !helperOf<KeepInsideOnceFramed>(window))
        new KeepInsideOnceFramed(window);
    if (window->isWindow() && !helperOf<StackingStamp>(window))
        new StackingStamp(window);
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

double hiddenShare(const QRect &below, const QRegion &above)
{
    if (below.isEmpty())
        return 0.0;
    qint64 hidden = 0;
    for (const QRect &r : above.intersected(below))
        hidden += qint64(r.width()) * r.height();
    return double(hidden) / (double(below.width()) * below.height());
}

double hiddenTitleShare(const QRect &titleBar, const QRegion &above)
{
    if (titleBar.isEmpty())
        return 0.0;
    // The columns the windows above touch, merged from left to right.
    QList<std::pair<int, int>> columns;
    for (const QRect &r : above.intersected(titleBar))
        columns.push_back({r.left(), r.right() + 1});
    std::sort(columns.begin(), columns.end());
    int hidden = 0;
    int end = titleBar.left();
    for (const auto &[from, to] : columns) {
        hidden += std::max(0, to - std::max(from, end));
        end = std::max(end, to);
    }
    return double(hidden) / titleBar.width();
}

QRect titleBarOf(const QWidget *window)
{
    if (!window)
        return {};
    const QRect frame = window->frameGeometry();
    return QRect(frame.left(), frame.top(), frame.width(), window->geometry().top() - frame.top());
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
    // The windows open beside this one, as the desktop framed them, each
    // with what the windows above it already cover of it. This one will
    // open above them all.
    struct Open {
        QRect frame;
        QRect titleBar;
        quint64 stamp;
        QRegion covered;
        double hidden = 0.0; // of the frame, by what covers it
        bool titleHidden = false;
    };
    QList<Open> open;
    for (const QWidget *other : ownedWindowsBeside(window))
        open.push_back({other->frameGeometry(), titleBarOf(other), StackingStamp::of(other), {}});
    for (Open &o : open) {
        for (const Open &other : open)
            if (&other != &o && (o.stamp == 0 || other.stamp == 0 || other.stamp > o.stamp))
                o.covered += other.frame.intersected(o.frame);
        o.hidden = hiddenShare(o.frame, o.covered);
        o.titleHidden = hiddenTitleShare(o.titleBar, o.covered) > 0.5;
    }

    // How much a place would hide of the open windows it touches: of how
    // many it hides more than half of the title bar, and of how many more
    // than half of the whole, counting what the windows above them cover,
    // that were more than half in sight before; and the share of them it
    // takes from sight, added up. A place that shares the corner it is
    // aligned by (its top right against the panel, its top left otherwise)
    // or its other top corner with an open window hides that window's title
    // bar. A place is free when it leaves every window it touches, and its
    // title bar, more than half in sight.
    struct Hidden {
        bool free = true;
        int titleBars = 0;
        int mostly = 0;
        double taken = 0.0;
        // Free places first, then the fewest title bars, windows and share.
        bool operator<(const Hidden &o) const
        {
            return std::tie(o.free, titleBars, mostly, taken) < std::tie(free, o.titleBars, o.mostly, o.taken);
        }
    };
    auto hiddenBy = [&](QPoint place) {
        const QRect rect(place, frame);
        Hidden h;
        for (const Open &o : open) {
            if (!rect.intersects(o.frame))
                continue;
            const bool sameCorner = o.frame.topRight() == rect.topRight() || o.frame.topLeft() == rect.topLeft();
            const QRegion covered = o.covered + rect.intersected(o.frame);
            const double after = hiddenShare(o.frame, covered);
            const bool titleHidden = sameCorner || hiddenTitleShare(o.titleBar, covered) > 0.5;
            h.titleBars += titleHidden && !o.titleHidden ? 1 : 0;
            h.mostly += after > 0.5 && o.hidden <= 0.5 ? 1 : 0;
            h.taken += after - o.hidden;
            h.free = h.free && after <= 0.5 && !titleHidden;
        }
        return h;
    };

    // The places in the order they are tried: cascades that go down one
    // step and one step away from the side panel at a time, each further
    // cascade starting a step further away along the top, until the area
    // ends. The first free place is taken. When the area holds none (many
    // windows open), the places against the edges of the open windows and
    // every place of the area a step apart are looked at too, and the one
    // that hides the fewest title bars, then the fewest windows mostly, then
    // the least, is taken.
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
        return bestHidden.free;
    };
    bool found = bestHidden.free;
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
    // The places that touch the edges of the open windows and of the area
    // first: a free gap between windows is found there.
    QList<int> xs{lastX, area.x()};
    QList<int> ys{area.y(), lastY};
    for (const Open &o : open) {
        xs << o.frame.x() - frame.width() << o.frame.x() + o.frame.width();
        ys << o.frame.y() - frame.height() << o.frame.y() + o.frame.height() << o.frame.y() + o.titleBar.height();
    }
    for (int y : ys)
        for (int x : xs)
            if (!found)
                found = consider({x, y});
    for (int y = area.y(); !found && y <= lastY; y += step)
        for (int x = lastX; !found && x >= area.x(); x -= step)
            found = consider({x, y});
    moveFrameTo(window, best);
}
