/*
 * Paints blocks into in-memory images and compares single pixels with the colours each block was
 * given. The fixture adds a block through the program state's collection, gives border, fill,
 * caption and window four different colours, and lets PaintMe draw into an image of the block's
 * own size. A separate test checks how WinColor turns Windows colour values into QColor.
 */
#include "model/helpers.h"
#include "model/program_state.h"
#include "platform/win_color.h"
#include "support/printers.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

constexpr QRgb kWindow = 0xFFFFFFFF;

struct Painting : ::testing::Test {
    ProgramState state;

    // Must be set before a block is added: block() dereferences element(), and a block added with
    // this flag off has none.
    void SetUp() override { state.gLoadGui = true; }

    BlockPtr block(int shape, int w, int h)
    {
        BlockPtr b = state.theBlockCollection.AddShape(shape, state.theBlockCollection.getFreeTagID(), 100, 100);
        b->setShapeWidth(w);
        b->setShapeHeight(h);
        b->BorderColor = RGB(255, 0, 0);
        b->bgColor = RGB(0, 0, 255);
        b->TextColor = RGB(0, 255, 0);
        b->element()->backColor = RGB(255, 255, 255);
        return b;
    }

    QImage paint(const cBlock &b)
    {
        QImage image(b.shapeWidth(), b.shapeHeight(), QImage::Format_ARGB32);
        // Black is none of the block's colours, so a pixel that PaintMe leaves alone matches
        // neither kWindow, kRed nor kBlue.
        image.fill(Qt::black);
        QPainter p(&image);
        b.PaintMe(p);
        p.end();
        return image;
    }
};

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);

} // namespace

TEST_F(Painting, RectangleHasAOnePixelBorderAndIsFilledInside)
{
    const BlockPtr b = block(0, 90, 30);
    const QImage img = paint(*b);
    for (int x = 0; x < 90; ++x) {
        EXPECT_EQ(img.pixel(x, 0), kRed) << x;
        EXPECT_EQ(img.pixel(x, 29), kRed) << x;
    }
    for (int y = 0; y < 30; ++y) {
        EXPECT_EQ(img.pixel(0, y), kRed) << y;
        EXPECT_EQ(img.pixel(89, y), kRed) << y;
    }
    int fillPixels = 0;
    for (int y = 1; y <= 28; ++y)
        for (int x = 1; x <= 88; ++x)
            fillPixels += img.pixel(x, y) == kBlue;
    EXPECT_EQ(fillPixels, 88 * 28);
}

TEST_F(Painting, RectangleCaptionIsDrawnCentredInTextColour)
{
    const BlockPtr b = block(0, 90, 30);
    b->sCaption = "START";
    const QImage img = paint(*b);
    // The bounds start inside out. If no pixel differs from the fill, maxX stays -1 and the
    // assertion below stops the test before a centre is computed.
    int minX = 90, maxX = -1, minY = 30, maxY = -1;
    for (int y = 1; y <= 28; ++y)
        for (int x = 1; x <= 88; ++x)
            if (img.pixel(x, y) != kBlue) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    ASSERT_GE(maxX, 0) << "no caption drawn";
    // The centre of columns 0 to 89 is 44.5 and that of rows 0 to 29 is 14.5; the tolerances leave
    // room for the shapes of the letters.
    EXPECT_NEAR((minX + maxX) / 2.0, 44.5, 3);
    EXPECT_NEAR((minY + maxY) / 2.0, 14.5, 4);
}

TEST_F(Painting, DiamondCornersRoundHalvesToEven)
{
    const BlockPtr b = block(92, 100, 80);
    const QImage img = paint(*b);
    // The middle of columns 0 to 99 is 49.5 and that of rows 0 to 79 is 39.5; their even
    // neighbours are 50 and 40.
    EXPECT_EQ(img.pixel(50, 0), kRed);
    EXPECT_EQ(img.pixel(99, 40), kRed);
    EXPECT_EQ(img.pixel(50, 79), kRed);
    EXPECT_EQ(img.pixel(0, 40), kRed);
    // Outside the diamond the window shows, inside it the fill.
    EXPECT_EQ(img.pixel(2, 2), kWindow);
    EXPECT_EQ(img.pixel(97, 77), kWindow);
    EXPECT_EQ(img.pixel(50, 40), kBlue);
}

TEST_F(Painting, ParallelogramCorners)
{
    const BlockPtr b = block(91, 80, 35);
    const QImage img = paint(*b);
    // The slant is 10 pixels: the top edge runs from 10 to 79 and the bottom edge from 0 to 69,
    // which leaves two corners to the window.
    EXPECT_EQ(img.pixel(10, 0), kRed);
    EXPECT_EQ(img.pixel(79, 0), kRed);
    EXPECT_EQ(img.pixel(69, 34), kRed);
    EXPECT_EQ(img.pixel(0, 34), kRed);
    EXPECT_EQ(img.pixel(2, 1), kWindow);
    EXPECT_EQ(img.pixel(78, 33), kWindow);
    EXPECT_EQ(img.pixel(40, 17), kBlue);
}

TEST_F(Painting, HexagonOvalAndCircleAreFilledInside)
{
    struct Case {
        int shape, w, h;
    } cases[] = {{93, 90, 30}, {2, 90, 30}, {3, 40, 40}, {2, 60, 80}};
    for (const Case &c : cases) {
        const BlockPtr b = block(c.shape, c.w, c.h);
        const QImage img = paint(*b);
        EXPECT_EQ(img.pixel(c.w / 2, c.h / 2), kBlue) << c.shape;
        EXPECT_EQ(img.pixel(0, 0), kWindow) << c.shape;
    }
    // The hexagon's bevels: the top edge starts 10 pixels in.
    const QImage hex = paint(*block(93, 90, 30));
    EXPECT_EQ(hex.pixel(10, 0), kRed);
    EXPECT_EQ(hex.pixel(0, 15), kRed);
    // The left bevel goes from (10,0) to (0,15), so in row 2 it lies near x = 8.7 and x = 5 is
    // still outside.
    EXPECT_EQ(hex.pixel(5, 2), kWindow);
}

TEST_F(Painting, UnknownOutlineIsReportedOnceAndDrawsNoOutline)
{
    const BlockPtr b = block(0, 90, 30);
    b->setShape(1);
    const QImage first = paint(*b);
    paint(*b);
    paint(*b);
    EXPECT_EQ(state.messages.text(), "wrong setting to Shape property: 1\r\n");
    EXPECT_EQ(first.pixel(0, 0), kWindow);
    EXPECT_EQ(first.pixel(45, 15), kWindow);
}

TEST_F(Painting, BlockWithoutElementDrawsNothing)
{
    state.gLoadGui = false;
    const BlockPtr b = state.theBlockCollection.AddShape(0, "x", 0, 0);
    QImage img(10, 10, QImage::Format_ARGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    b->PaintMe(p);
    p.end();
    EXPECT_EQ(img.pixel(5, 5), qRgb(0, 0, 0));
    EXPECT_TRUE(state.messages.text().isEmpty());
}

TEST(WinColor, ResolvesRgbAndSystemColourReferences)
{
    EXPECT_EQ(WinColor(RGB(1, 2, 3)), QColor(1, 2, 3));
    // A set high bit marks a Windows system colour whose index is in the low bits; 5 is the window
    // background and 15 the button face.
    EXPECT_EQ(WinColor(0x80000005), QColor(255, 255, 255));
    EXPECT_EQ(WinColor(0x80000008), QColor(0, 0, 0));
    EXPECT_EQ(WinColor(0x8000000E), QColor(255, 255, 255));
    EXPECT_EQ(WinColor(0x8000000F), QColor(240, 240, 240));
}
