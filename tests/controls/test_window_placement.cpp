#include "controls/window_placement.h"

#include <QWidget>
#include <gtest/gtest.h>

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
    // A dialog larger than the screen ends flush with its right and bottom edges.
    EXPECT_EQ(PlaceBesideBlock({10, 10, 20, 20}, QSize(2000, 1200), screen), QPoint(-400, -200));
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
