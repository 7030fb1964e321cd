/*
 * Renders the work space to an 800 by 600 image and compares single pixels with known colours.
 * Blocks and lines are put straight into the model, without mouse input, and a red border on a
 * blue fill tells a block's edge, its inside, a grid dot and the bare canvas apart. Scrolling has
 * to move what is drawn while stored positions and saved text stay the same, and clicks have to
 * map back to canvas coordinates.
 */
#include "controls/tcroll_bar.h"
#include "editor_fixture.h"
#include "editor/main_window.h"
#include "editor/startup.h"
#include "model/flowchart_file.h"
#include "model/program_state.h"
#include "platform/win_color.h"
#include "support/printers.h"
#include "support/recording_ui.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

struct WorkSpaceView : MainWindowTest {
    BlockPtr rectangle(const QString &key, double left, double top)
    {
        BlockPtr b = state.theBlockCollection.AddShape(0, key, 0, 0);
        b->setShapeLeft(left);
        b->setShapeTop(top);
        b->setShapeWidth(90);
        b->setShapeHeight(30);
        b->BorderColor = RGB(255, 0, 0);
        b->bgColor = RGB(0, 0, 255);
        return b;
    }
    // A fixed size keeps the pixel positions independent of how large the window happens to be.
    QImage view() { return window->WorkSpace->render(QSize(800, 600)); }
};

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kDot = qRgb(224, 224, 224);
const QRgb kWhite = qRgb(255, 255, 255);

} // namespace

TEST_F(WorkSpaceView, DrawsBlocksOverTheDotGrid)
{
    rectangle("id1", 200, 100);
    const QImage img = view();
    EXPECT_EQ(img.pixel(200, 100), kRed);
    // The block's last column and row: 200 + 90 - 1 = 289 and 100 + 30 - 1 = 129.
    EXPECT_EQ(img.pixel(289, 129), kRed);
    EXPECT_EQ(img.pixel(210, 110), kBlue);
    EXPECT_EQ(img.pixel(0, 0), kDot);
    EXPECT_EQ(img.pixel(10, 20), kDot);
    EXPECT_EQ(img.pixel(15, 20), kWhite);
}

TEST_F(WorkSpaceView, LinesArrowHeadsAndDotsAreDrawn)
{
    rectangle("id1", 100, 100);
    rectangle("id2", 100, 200);
    state.theLineCollection.AddLine("id1", "id2", "");
    const QImage img = view();
    // The segment runs down the middle between the blocks, in the theme's
    // connector colour (62, 62, 66), drawn smoothly.
    const QColor mid = img.pixelColor(145, 165);
    EXPECT_LT(mid.red(), 160);
    EXPECT_EQ(img.pixel(160, 165), kWhite);
    // One stroke of the head, near its far end.
    const QColor stroke = img.pixelColor(141, 193);
    EXPECT_LT(stroke.red(), 200);
}

TEST_F(WorkSpaceView, ScrollingMovesTheViewButNotTheStoredPositions)
{
    const BlockPtr b = rectangle("id1", 200, 100);
    window->VScroll1->setValue(10); // 30 pixels
    window->HScroll1->setValue(20); // 60 pixels
    EXPECT_FLOAT_EQ(b->shapeLeft(), 200);
    EXPECT_FLOAT_EQ(b->shapeTop(), 100);
    const QImage img = view();
    // The corner stored at 200, 100 is drawn at 200 - 60 = 140 and 100 - 30 = 70.
    EXPECT_EQ(img.pixel(140, 70), kRed);
    EXPECT_EQ(img.pixel(150, 80), kBlue);
    EXPECT_NE(img.pixel(200, 100), kRed);
    // The grid stays put under the sliding flowchart.
    EXPECT_EQ(img.pixel(0, 0), kDot);

    // What a save writes is the same at any scroll position.
    const QByteArray scrolled = formatFlowchart(captureFlowchart(state));
    window->VScroll1->setValue(0);
    window->HScroll1->setValue(0);
    EXPECT_EQ(formatFlowchart(captureFlowchart(state)), scrolled);

    // Clicks map back to canvas coordinates.
    window->VScroll1->setValue(10);
    // With the vertical bar at 10, a click at y 5 lies at 5 + 30 = 35 on the canvas. Likewise 205,
    // 75 in the view is 205, 105 on the canvas, inside the block.
    EXPECT_EQ(window->WorkSpace->toCanvas(QPointF(5, 5)), QPointF(5, 35));
    EXPECT_EQ(window->WorkSpace->shapeIndexAt(QPointF(205, 75)), b->theObjectShape);
}

TEST_F(WorkSpaceView, RepaintsWhenTheModelChanges)
{
    int repaints = 0;
    // Counts the canvas's changed signals, not actual paints.
    QObject::connect(&state.canvas, &::Canvas::changed, [&] { ++repaints; });
    const BlockPtr b = rectangle("id1", 200, 100);
    EXPECT_GT(repaints, 0);
    b->setShapeLeft(300);
    EXPECT_EQ(view().pixel(300, 100), kRed);
}
