/*
 * Places blocks on an in-memory canvas, connects them and checks where the line, its arrow head,
 * end dot and caption land. Blocks get their geometry first, because adding a line routes it at
 * once; later moves take effect through updateLine. The canvas elements of a line are looked up by
 * its theObjectLine index, and the canvas revision tells whether anything was redrawn. The choice
 * of side and the inverse trigonometric functions are also tested on their own, without a canvas.
 */
#include "model/program_state.h"
#include "model/run_error.h"
#include "model/trigofunc.h"
#include "support/printers.h"

#include <gtest/gtest.h>
#include <cmath>

namespace {

struct Routing : ::testing::Test {
    ProgramState state;

    // With gLoadGui off updateLine leaves the canvas alone, so the routing tests need it on before
    // they connect anything.
    void SetUp() override { state.gLoadGui = true; }

    // The default size of 90 by 30 is behind most expected numbers: a block at 100, 100 has its
    // centre at 145, 115, its right edge at 190 and its bottom at 130.
    BlockPtr place(const QString &key, double left, double top, double w = 90, double h = 30)
    {
        BlockPtr b = state.theBlockCollection.AddShape(0, key, 0, 0);
        b->setShapeLeft(left);
        b->setShapeTop(top);
        b->setShapeWidth(w);
        b->setShapeHeight(h);
        return b;
    }
    LinePtr connect(const QString &from, const QString &to, const QString &caption = {})
    {
        return state.theLineCollection.AddLine(from, to, caption);
    }
};

std::uint8_t side(int cx, int cy, int w, int h, int px, int py)
{
    // Starts at 0, which is none of the expected sides, so a call that left the result unset would
    // fail the comparison.
    std::uint8_t s = 0;
    cLine::SuitableSide(cx, cy, w, h, px, py, s);
    return s;
}

} // namespace

TEST_F(Routing, OneAboveTheOtherRunsBottomToTopWithTheArrowHead)
{
    place("id1", 100, 100);
    place("id2", 100, 200);
    const LinePtr line = connect("id1", "id2");
    const int i = line->theObjectLine;
    const LineElement &ln = *state.canvas.ln(i);
    EXPECT_DOUBLE_EQ(ln.x1, 145);
    EXPECT_DOUBLE_EQ(ln.y1, 130);
    EXPECT_DOUBLE_EQ(ln.x2, 145);
    EXPECT_DOUBLE_EQ(ln.y2, 200);

    const LineElement &up = *state.canvas.arrUp(i);
    const LineElement &down = *state.canvas.arrDown(i);
    // Both strokes start at the tip, 145, 200. Each is 9 long and 30 degrees off the line: 9 * sin
    // 30 = 4.5 sideways and 9 * cos 30 = 7.79 back, hence 140.5 or 149.5 and 192.21.
    EXPECT_DOUBLE_EQ(up.x1, 145);
    EXPECT_DOUBLE_EQ(up.y1, 200);
    EXPECT_NEAR(up.x2, 140.5, 0.01);
    EXPECT_NEAR(up.y2, 192.21, 0.01);
    EXPECT_DOUBLE_EQ(down.x1, 145);
    EXPECT_DOUBLE_EQ(down.y1, 200);
    EXPECT_NEAR(down.x2, 149.5, 0.01);
    EXPECT_NEAR(down.y2, 192.21, 0.01);

    // The dot is stored by its top left corner, so half its size is added to compare its centre
    // with the tip.
    const DotElement &dot = *state.canvas.aDot(i);
    EXPECT_DOUBLE_EQ(dot.left + dot.width / 2, 145);
    EXPECT_DOUBLE_EQ(dot.top + dot.height / 2, 200);
    EXPECT_TRUE(dot.visible && up.visible && down.visible && ln.visible);
    // The head is stacked over the segment, the dot over the strokes.
    EXPECT_GT(up.z, ln.z);
    EXPECT_GT(dot.z, down.z);
}

TEST_F(Routing, SideBySideRunsRightMiddleToLeftMiddle)
{
    place("id1", 100, 100);
    place("id2", 300, 100);
    const LinePtr line = connect("id1", "id2");
    const int i = line->theObjectLine;
    const LineElement &ln = *state.canvas.ln(i);
    EXPECT_DOUBLE_EQ(ln.x1, 190);
    EXPECT_DOUBLE_EQ(ln.y1, 115);
    EXPECT_DOUBLE_EQ(ln.x2, 300);
    EXPECT_DOUBLE_EQ(ln.y2, 115);
    // Entering from the left: the strokes open back towards the start.
    const LineElement &up = *state.canvas.arrUp(i);
    const LineElement &down = *state.canvas.arrDown(i);
    EXPECT_NEAR(up.x2, 300 - 7.79, 0.01);
    EXPECT_NEAR(down.x2, 300 - 7.79, 0.01);
    // The strokes end 4.5 on either side of the line, 9 apart. The absolute value leaves open
    // which of them is the upper one.
    EXPECT_NEAR(std::fabs(up.y2 - down.y2), 9.0, 0.01);
    const DotElement &dot = *state.canvas.aDot(i);
    EXPECT_DOUBLE_EQ(dot.left + dot.width / 2, 300);
    EXPECT_DOUBLE_EQ(dot.top + dot.height / 2, 115);
}

TEST_F(Routing, LineWhoseEndsDidNotMoveIsNotRedrawn)
{
    place("id1", 100, 100);
    BlockPtr b = place("id2", 100, 200);
    const LinePtr line = connect("id1", "id2", "YES");
    const std::uint64_t before = state.canvas.revision();
    // A copy, not a reference, so that it keeps the old coordinates if the element is redrawn.
    const LineElement upBefore = *state.canvas.arrUp(line->theObjectLine);
    line->updateLine();
    EXPECT_EQ(state.canvas.revision(), before);

    // Moving less than a pixel keeps every whole coordinate: still nothing.
    b->setShapeTop(200.4);
    // Read again after the block has moved, so that the comparison covers only what updateLine
    // does.
    const std::uint64_t afterMove = state.canvas.revision();
    line->updateLine();
    EXPECT_EQ(state.canvas.revision(), afterMove);
    EXPECT_DOUBLE_EQ(state.canvas.arrUp(line->theObjectLine)->y2, upBefore.y2);

    // A real move re-routes and redraws.
    b->setShapeTop(260);
    line->updateLine();
    EXPECT_GT(state.canvas.revision(), afterMove);
    // The revision above is compared with a value from before this move, so the end at 260 is what
    // shows that the line itself followed the block.
    EXPECT_DOUBLE_EQ(state.canvas.ln(line->theObjectLine)->y2, 260);
}

TEST_F(Routing, CaptionLabelIsCentredOnTheSegment)
{
    place("id1", 100, 100);
    place("id2", 100, 200);
    const LinePtr line = connect("id1", "id2", "YES");
    const LabelElement &label = *state.canvas.lblLineCap(line->theObjectLine);
    EXPECT_TRUE(label.visible);
    EXPECT_DOUBLE_EQ(label.left + label.width / 2, 145);
    // The segment runs from 130 down to 200, and its middle is (130 + 200) / 2 = 165.
    EXPECT_DOUBLE_EQ(label.top + label.height / 2, 165);
}

TEST_F(Routing, LineToItselfIsAPointOnTheLeftMiddle)
{
    place("id1", 100, 100);
    // Both ends share one centre, for which SuitableSide answers 1, the left side; its middle is
    // 100, 100 + 30 / 2 = 115.
    const LinePtr line = connect("id1", "id1");
    const int i = line->theObjectLine;
    const LineElement &ln = *state.canvas.ln(i);
    EXPECT_DOUBLE_EQ(ln.x1, 100);
    EXPECT_DOUBLE_EQ(ln.y1, 115);
    EXPECT_DOUBLE_EQ(ln.x2, 100);
    EXPECT_DOUBLE_EQ(ln.y2, 115);
    // The first placement counts as a move (the element started at 0, 0).
    const LineElement &up = *state.canvas.arrUp(i);
    const LineElement &down = *state.canvas.arrDown(i);
    // A line without length has no direction to turn the head by. The strokes go 4.5 along both
    // axes, in opposite directions from the point.
    EXPECT_NEAR(up.x2, 104.5, 1e-9);
    EXPECT_NEAR(up.y2, 110.5, 1e-9);
    EXPECT_NEAR(down.x2, 95.5, 1e-9);
    EXPECT_NEAR(down.y2, 119.5, 1e-9);
}

TEST_F(Routing, WithoutTheGuiOrAMissingBlockNothingHappens)
{
    place("id1", 100, 100);
    place("id2", 100, 200);
    const LinePtr line = connect("id1", "id2");
    const double y2 = state.canvas.ln(line->theObjectLine)->y2;
    // The block moves far enough that any re-routing would change y2 from its saved value.
    state.theBlockCollection.Item("id2")->setShapeTop(400);
    state.gLoadGui = false;
    line->updateLine();
    EXPECT_DOUBLE_EQ(state.canvas.ln(line->theObjectLine)->y2, y2);
    // Switched on again so that the unknown key, not the flag, is what stops the next update.
    state.gLoadGui = true;
    line->sTo = "id9";
    EXPECT_NO_THROW(line->updateLine());
    EXPECT_DOUBLE_EQ(state.canvas.ln(line->theObjectLine)->y2, y2);
}

TEST(SuitableSide, PicksTheSideFacingThePoint)
{
    // Sides are 1 left, 2 top, 3 right and 4 bottom, divided by the block's diagonals. For 90 by
    // 30 these have a slope of 1/3: the point 115, 105 is 30 left and 10 up, exactly on one, and
    // counts as left; one unit higher it counts as top.
    struct Case {
        int px, py;
        std::uint8_t expected;
        const char *what;
    } cases[] = {
        {45, 115, 1, "straight left"},      {145, 15, 2, "straight above"},
        {245, 115, 3, "straight right"},    {145, 215, 4, "straight below"},
        {115, 105, 1, "on the diagonal up-left belongs to left"},
        {115, 104, 2, "just above the diagonal"},
        {145, 115, 1, "same centre"},       {245, 116, 3, "right and a little below"},
        {245, 114, 3, "right and a little above"},
        {45, 117, 1, "left and a little below"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(side(145, 115, 90, 30, c.px, c.py), c.expected) << c.what;
    // A block without width or height has no usable diagonals. The answer is then 4, even for a
    // point up and to the left.
    EXPECT_EQ(side(145, 115, 0, 30, 0, 0), 4);
    EXPECT_EQ(side(145, 115, 90, 0, 0, 0), 4);
}

TEST(Trigofunc, InverseFunctionsUseTheFourDecimalPi)
{
    using namespace trigofunc;
    // The rounded pi, 3.1416, shows at the ends of the range: 1.5708 is half of it. ArcCos(0) and
    // the values inside the range follow the exact functions instead.
    EXPECT_DOUBLE_EQ(ArcSin(1), 1.5708);
    EXPECT_DOUBLE_EQ(ArcSin(-1), -1.5708);
    EXPECT_DOUBLE_EQ(ArcCos(-1), 3.1416);
    EXPECT_DOUBLE_EQ(ArcCos(1), 0);
    EXPECT_DOUBLE_EQ(ArcCos(0), 2 * std::atan(1.0));
    EXPECT_NEAR(ArcSin(0.5), std::asin(0.5), 1e-12);
    EXPECT_NEAR(ArcCos(-0.5), std::acos(-0.5), 1e-12);
    EXPECT_THROW(ArcSin(1.5), RunError);
    EXPECT_THROW(ArcCos(-1.0001), RunError);
    EXPECT_EQ(toFixed(3.14159265358979), kPi);
    // The value is scaled by 10000 and rounded: -3217.5055 becomes -3218, where cutting towards
    // zero would give -3217.
    EXPECT_EQ(toFixed(-0.32175055), -3218);
}

TEST_F(Routing, FarOffBlocksFromADamagedFileRouteWithoutFailing)
{
    place("id1", 100, 100);
    // These coordinates exceed the largest 32-bit integer, 2147483647, while SuitableSide works on
    // int.
    place("id2", 3.0e9, -3.0e9);
    LinePtr line;
    ASSERT_NO_THROW(line = connect("id1", "id2"));
    // Stops the test here if there is no line, since the next statement dereferences it.
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(state.canvas.ln(line->theObjectLine)->visible);
}
