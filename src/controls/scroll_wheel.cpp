#include "controls/scroll_wheel.h"

#include "controls/tcroll_bar.h"

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>
#include <vector>

namespace {

constexpr std::size_t kMaxTargets = 128;
constexpr std::size_t kMaxWindows = 32;

struct WheelTarget {
    QPointer<QWidget> hWnd;
    QPointer<ctlTcrollBar> bar;
    bool RequireShift = false;
};

struct SubclassedWindow {
    QPointer<QWidget> hWnd;
};

std::vector<WheelTarget> &gWheelTargets()
{
    static std::vector<WheelTarget> targets;
    return targets;
}

std::vector<SubclassedWindow> &gSubclassedWindows()
{
    static std::vector<SubclassedWindow> windows;
    return windows;
}

bool isSubclassed(const QWidget *w)
{
    for (const SubclassedWindow &s : gSubclassedWindows())
        if (s.hWnd == w)
            return true;
    return false;
}

// The widget under the cursor as the event saw it: the deepest visible
// child of `window` at the event's position, or whatever lies there on the
// screen when the position is outside the window.
QWidget *widgetUnder(QWidget *window, const QWheelEvent *wheel)
{
    const QPoint pos = wheel->position().toPoint();
    if (window->rect().contains(pos)) {
        QWidget *child = window->childAt(pos);
        return child ? child : window;
    }
    return QApplication::widgetAt(wheel->globalPosition().toPoint());
}

void WheelWndProc(QWidget *window, QWheelEvent *wheel)
{
    // Shift turns the wheel sideways on some systems: the distance then
    // arrives as a horizontal one.
    const QPoint angle = wheel->angleDelta();
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    const int notches = WheelNotches(delta);
    if (notches == 0)
        return;
    const bool shift = wheel->modifiers() & Qt::ShiftModifier;
    QWidget *under = widgetUnder(window, wheel);
    if (!under)
        return;
    // Only the hooked window nearest to the widget under the cursor acts:
    // the same turn reaching a hooked parent later moves nothing again.
    QWidget *nearest = under;
    while (nearest && !isSubclassed(nearest))
        nearest = nearest->parentWidget();
    if (nearest != window)
        return;
    for (const WheelTarget &t : gWheelTargets()) {
        if (!t.bar || !t.hWnd || t.RequireShift != shift)
            continue;
        if (t.hWnd == under || t.hWnd->isAncestorOf(under)) {
            t.bar->NotifyMouseWheel(notches);
            return;
        }
    }
}

// The hook itself: sees every event of a hooked window first and lets all
// of them through.
class WheelHook : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Wheel && watched->isWidgetType())
            WheelWndProc(static_cast<QWidget *>(watched), static_cast<QWheelEvent *>(event));
        return false;
    }
};

WheelHook *hook()
{
    static QPointer<WheelHook> theHook;
    if (!theHook)
        theHook = new WheelHook; // lives for the program
    return theHook;
}

void SubclassWindow(QWidget *window)
{
    auto &windows = gSubclassedWindows();
    // A window that is gone frees its place.
    std::erase_if(windows, [](const SubclassedWindow &s) { return s.hWnd.isNull(); });
    if (!window || isSubclassed(window) || windows.size() >= kMaxWindows)
        return;
    windows.push_back({window});
    window->installEventFilter(hook());
}

} // namespace

void RegisterWheelTarget(QWidget *window, ctlTcrollBar *bar, bool requireShift)
{
    if (!bar)
        return;
    auto &targets = gWheelTargets();
    for (WheelTarget &t : targets) {
        if (t.bar == bar) {
            t.hWnd = window;
            t.RequireShift = requireShift;
            SubclassWindow(window);
            return;
        }
    }
    if (targets.size() >= kMaxTargets)
        return;
    targets.push_back({window, bar, requireShift});
    SubclassWindow(window);
}

void UnregisterWheelTarget(ctlTcrollBar *bar)
{
    auto &targets = gWheelTargets();
    for (auto it = targets.begin(); it != targets.end(); ++it) {
        if (it->bar.data() == bar) {
            targets.erase(it);
            return;
        }
    }
}

void UnsubclassAll()
{
    for (SubclassedWindow &s : gSubclassedWindows()) {
        if (s.hWnd)
            s.hWnd->removeEventFilter(hook());
        s.hWnd = nullptr;
    }
    gSubclassedWindows().clear();
    gWheelTargets().clear();
}

int WheelNotches(int delta)
{
    const int notches = delta / 120;
    if (notches != 0)
        return notches;
    return (delta > 0) - (delta < 0);
}

int WheelTargetCount()
{
    return static_cast<int>(gWheelTargets().size());
}

int SubclassedWindowCount()
{
    return static_cast<int>(gSubclassedWindows().size());
}
