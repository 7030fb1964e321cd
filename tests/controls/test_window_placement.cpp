#include "controls/window_placement.h"

#include <QCoreApplication>
#include <QRegion>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <vector>

TEST(Placement, BesideTheBlockLeftRightBelowOrAbove)
{
    const QRect screen(0, 0, 1600, 1000);
    const QSize dialog(484, 350);
    struct Row {
        const char *what;
        QRect block;
        QPoint expected;
    };
    const Row rows[] = {
        {"room on the right", {100, 200, 90, 30}, {198, 200}},
        {"at the right edge: on the left", {1400, 200, 90, 30}, {1400 - 484 - 8, 200}},
        {"room on neither side: below", {300, 100, 1000, 30}, {300, 138}},
        {"near the bottom edge: above", {300, 900, 1000, 30}, {300, 900 - 350 - 8}},
        {"above, off the top: clamped", {300, 200, 1000, 700}, {300, 0}},
    };
    for (const Row &r : rows)
        EXPECT_EQ(PlaceBesideBlock(r.block, dialog, screen), r.expected) << r.what;
    // Below the block but past the right edge of a small screen: moved in.
    EXPECT_EQ(PlaceBesideBlock({450, 100, 300, 30}, dialog, QRect(0, 0, 800, 600)), QPoint(800 - 484, 138));
    // The gap is 8 pixels (120 twips) on the right too.
    EXPECT_EQ(PlaceBesideBlock({100, 200, 90, 30}, dialog, screen).x() - 190, kPlacementGap);
    // A dialog larger than the screen keeps its top left corner, and so its
    // title bar, on the screen.
    EXPECT_EQ(PlaceBesideBlock({10, 10, 20, 20}, QSize(2000, 1200), screen), QPoint(0, 0));
    // A second screen to the right of the first.
    EXPECT_EQ(PlaceBesideBlock({3000, 200, 90, 30}, dialog, QRect(1600, 0, 1600, 1000)), QPoint(3000 - 492, 200));
}

TEST(Placement, TopMostKeepsThePlaceAndTheFocus)
{
    QWidget active;
    active.show();
    active.activateWindow();
    QWidget panel;
    panel.setGeometry(120, 140, 200, 100);
    SetTopMost(&panel, true);
    EXPECT_TRUE(panel.isVisible());
    EXPECT_TRUE(panel.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(panel.testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(panel.size(), QSize(200, 100));
    const QPoint place = panel.pos();

    SetTopMost(&panel, false);
    EXPECT_TRUE(panel.isVisible());
    EXPECT_FALSE(panel.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(panel.pos(), place);
    EXPECT_EQ(panel.size(), QSize(200, 100));
    SetTopMost(nullptr, true); // nothing to do
}

TEST(Placement, KeepInsideMovesTheWholeFrameOntoTheArea)
{
    // An area below a band of 100 pixels on a second screen.
    const QRect area(1366, 100, 1366, 668);
    struct Row {
        const char *what;
        QPoint topLeft;
        QSize frame;
        QPoint expected;
    };
    const Row rows[] = {
        {"inside: unchanged", {1500, 300}, {200, 100}, {1500, 300}},
        {"over the band: below it", {1500, 20}, {200, 100}, {1500, 100}},
        {"past the right edge", {2700, 300}, {200, 100}, {2732 - 200, 300}},
        {"past the bottom edge", {1500, 700}, {200, 100}, {1500, 768 - 100}},
        {"left of the area", {0, 300}, {200, 100}, {1366, 300}},
        {"exactly the area", {1000, 0}, {1366, 668}, {1366, 100}},
        {"wider and taller than the area: top left on it", {1400, 150}, {1506, 720}, {1366, 100}},
    };
    for (const Row &r : rows)
        EXPECT_EQ(KeepInside(r.topLeft, r.frame, area), r.expected) << r.what;
}

namespace {

// An owner that tells where the windows it owns stand, as the main window
// does: its free area below a band of menus, and its canvas.
class PlacesOwner : public QWidget, public WindowPlaces {
public:
    QRect area{0, 100, 1366, 668};
    QRect canvas{80, 100, 1100, 640};
    QRect ownedWindowArea() const override { return area; }
    QRect canvasArea() const override { return canvas; }
};

} // namespace

TEST(Placement, WindowsBesideTheCanvasCascadeInsideTheOwnersArea)
{
    PlacesOwner owner;
    std::vector<std::unique_ptr<QWidget>> windows;
    std::set<std::pair<int, int>> corners;
    for (int k = 0; k < 24; ++k) {
        auto w = std::make_unique<QWidget>(&owner, Qt::Tool);
        w->resize(300, 200);
        placeBesideCanvas(w.get());
        w->show();
        QCoreApplication::processEvents(); // the frame comes
        const QRect frame = w->frameGeometry();
        if (k == 0) // right-aligned against the side panel, a half step in
            EXPECT_EQ(frame.topLeft(), QPoint(80 + 1100 - 300 - kCascadeStep / 2, 100 + kCascadeStep / 2));
        EXPECT_TRUE(owner.area.contains(frame)) << k << " " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height() << " size " << w->width() << "x" << w->height();
        EXPECT_TRUE(corners.emplace(frame.x(), frame.y()).second) << k << " stands exactly on another";
        windows.push_back(std::move(w));
    }

    // With the area full, a window still takes a place of its own.
    EXPECT_EQ(corners.size(), windows.size());

    // A window larger than the area keeps its title bar on it.
    QWidget large(&owner, Qt::Tool);
    large.resize(1400, 700);
    placeBesideCanvas(&large);
    EXPECT_EQ(large.pos(), owner.area.topLeft());

    // Without such an owner: a step in from the corner of the screen's
    // available area.
    windows.clear();
    QWidget alone(nullptr, Qt::Tool);
    alone.resize(300, 200);
    placeBesideCanvas(&alone);
    EXPECT_EQ(alone.pos(), alone.screen()->availableGeometry().topLeft() + QPoint(kCascadeStep, kCascadeStep));
}

TEST(Placement, AWindowPlacedBeforeItsFrameCameIsKeptInsideOnceItComes)
{
    // A window with controls in it, placed in the corner of the area before
    // the desktop framed it: the frame it then gets is larger than the
    // window, and the whole frame is moved back onto the area.
    PlacesOwner owner;
    QWidget w(&owner, Qt::Tool);
    new QWidget(&w); // a control
    w.resize(300, 200);
    placeWindow(&w, QPoint(5000, 5000));
    w.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.frameGeometry().size() != w.size(); }, 2000))
        << "this platform gives windows no frame";
    QTest::qWait(50); // the frame is looked at once it came
    EXPECT_TRUE(owner.area.contains(w.frameGeometry()))
        << w.frameGeometry().x() << "," << w.frameGeometry().y() << " " << w.frameGeometry().width() << "x"
        << w.frameGeometry().height();
}

TEST(Placement, WindowsBesideTheCanvasHideAtMostHalfOfEachOpenWindow)
{
    // Windows of different widths, right-aligned against the side panel,
    // as a lesson opens them: the board readings, the stack, five gauges,
    // the picture viewer, a panel. Each steps down and away from the
    // panel until it hides at most half of every window open before it,
    // and none shares its top right corner with another.
    PlacesOwner owner;
    const QSize sizes[] = {{220, 180}, {260, 330}, {257, 232}, {257, 232}, {257, 232}, {257, 232},
                           {257, 232}, {420, 360}, {330, 420}};
    std::vector<std::unique_ptr<QWidget>> windows;
    for (const QSize &size : sizes) {
        auto w = std::make_unique<QWidget>(&owner, Qt::Tool);
        w->resize(size);
        placeBesideCanvas(w.get());
        w->show();
        QCoreApplication::processEvents(); // the frame comes
        const QRect frame = w->frameGeometry();
        const int k = int(windows.size());
        EXPECT_TRUE(owner.area.contains(frame)) << k << " " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height() << " size " << w->width() << "x" << w->height();
        for (size_t i = 0; i < windows.size(); ++i) {
            const QRect under = windows[i]->frameGeometry();
            EXPECT_NE(under.topRight(), frame.topRight()) << k << " shares its top right corner";
            if (!under.intersects(frame))
                continue;
            // With the windows opened after it, which stand above it.
            QRegion above(frame);
            for (size_t j = i + 1; j < windows.size(); ++j)
                above += windows[j]->frameGeometry();
            EXPECT_LE(hiddenShare(under, above), 0.5) << k << " with the windows above hides most of window " << i;
        }
        windows.push_back(std::move(w));
    }
    // The first stands against the panel, the second steps down and away.
    EXPECT_LT(windows[0]->frameGeometry().right(), 80 + 1100 - 1);
    EXPECT_GE(windows[0]->frameGeometry().right(), 80 + 1100 - 1 - kCascadeStep);
    EXPECT_LT(windows[1]->frameGeometry().right(), windows[0]->frameGeometry().right());
    EXPECT_GT(windows[1]->frameGeometry().top(), windows[0]->frameGeometry().top());

    // What a window hides of another.
    EXPECT_DOUBLE_EQ(hiddenShare(QRect(0, 0, 100, 100), QRect(50, 0, 100, 100)), 0.5);
    EXPECT_DOUBLE_EQ(hiddenShare(QRect(0, 0, 100, 100), QRect(200, 0, 100, 100)), 0.0);
    EXPECT_DOUBLE_EQ(hiddenShare(QRect(0, 0, 100, 100), QRect(-10, -10, 300, 300)), 1.0);
    // Two windows over it: what they hide together, counted once.
    EXPECT_DOUBLE_EQ(hiddenShare(QRect(0, 0, 100, 100), QRegion(0, 0, 60, 100) + QRegion(30, 0, 60, 100)), 0.9);

    // What windows hide of a title bar: every column they touch.
    const QRect titleBar(100, 50, 200, 20);
    struct Row {
        const char *what;
        QRegion above;
        double hidden;
    };
    const Row rows[] = {
        {"nothing over it", QRegion(), 0.0},
        {"its lower rows along its whole length", QRegion(0, 65, 500, 100), 1.0},
        {"its right half", QRegion(200, 0, 300, 300), 0.5},
        {"two windows overlapping on its left", QRegion(50, 60, 100, 100) + QRegion(120, 40, 60, 15) + QRegion(130, 60, 40, 40), 0.4},
        {"beside it", QRegion(301, 0, 100, 100), 0.0},
    };
    for (const Row &r : rows)
        EXPECT_DOUBLE_EQ(hiddenTitleShare(titleBar, r.above), r.hidden) << r.what;
}
