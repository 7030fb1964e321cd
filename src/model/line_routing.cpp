// Line routing: which side of each block a line leaves and enters by, the
// segment between the middles of those sides, the caption label centred on
// it, and the arrow head with its end dot at the entering end.
#include "model/line.h"

#include "model/block.h"
#include "model/program_state.h"
#include "model/run_error.h"
#include "model/trigofunc.h"

#include <algorithm>
#include <cmath>
#include <limits>

using trigofunc::fromFixed;
using trigofunc::kPi;
using trigofunc::toFixed;

namespace {

struct Point {
    float x, y;
};

// The middle of a side of the box (1 left, 2 top, 3 right, 4 bottom).
Point sidePoint(std::uint8_t side, const ShapeElement &e)
{
    const float l = static_cast<float>(e.left), t = static_cast<float>(e.top);
    const float w = static_cast<float>(e.width), h = static_cast<float>(e.height);
    switch (side) {
    case 1: return {l, t + h / 2};
    case 2: return {l + w / 2, t};
    case 3: return {l + w, t + h / 2};
    default: return {l + w / 2, t + h};
    }
}

// Whole pixels, halves to even. Positions out of the 32-bit range (only a
// damaged file gives them) are held at its ends instead of failing a load
// half-way.
std::int32_t whole(double v)
{
    const double r = std::nearbyint(v);
    if (!(r >= std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (r > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(r);
}

// The end on `self` of a line towards `other`.
Point endPoint(const ShapeElement &self, const ShapeElement &other)
{
    const std::int32_t cx = whole(self.left + self.width / 2);
    const std::int32_t cy = whole(self.top + self.height / 2);
    const std::int32_t w = whole(self.width);
    const std::int32_t h = whole(self.height);
    const std::int32_t px = whole(other.left + other.width / 2);
    const std::int32_t py = whole(other.top + other.height / 2);
    std::uint8_t side = 0;
    cLine::SuitableSide(cx, cy, w, h, px, py, side);
    return sidePoint(side, self);
}

bool sameWhole(double a, double b)
{
    return std::trunc(a) == std::trunc(b);
}

} // namespace

void cLine::updateLine()
{
    if (!mState->gLoadGui)
        return;
    const Block_Collection &blocks = mState->theBlockCollection;
    const int iFrom = blocks.getIndexFromTag(sFrom);
    const int iTo = blocks.getIndexFromTag(sTo);
    if (iFrom == -1 || iTo == -1)
        return;
    Canvas &c = mState->canvas;
    const ShapeElement *from = c.shape(iFrom);
    const ShapeElement *to = c.shape(iTo);
    LineElement *ln = c.ln(theObjectLine);
    if (!from || !to || !ln)
        throw RunError::controlArrayElementMissing();

    const Point p1 = endPoint(*from, *to);
    const Point p2 = endPoint(*to, *from);

    bool moved = false;
    LabelElement *label = c.lblLineCap(theObjectLine);
    if (label && !label->text.isEmpty()) {
        const double lx = p1.x + (p2.x - p1.x) / 2 - label->width / 2;
        const double ly = p1.y + (p2.y - p1.y) / 2 - label->height / 2;
        if (!sameWhole(lx, label->left) || !sameWhole(ly, label->top)) {
            label->left = static_cast<float>(lx);
            label->top = static_cast<float>(ly);
            moved = true;
        }
    }

    if (!(sameWhole(p1.x, ln->x1) && sameWhole(p1.y, ln->y1) && sameWhole(p2.x, ln->x2)
          && sameWhole(p2.y, ln->y2))) {
        ln->x1 = p1.x;
        ln->y1 = p1.y;
        ln->x2 = p2.x;
        ln->y2 = p2.y;
        DrawArrowHead();
        moved = true;
    }
    if (moved)
        c.touch();
}

void cLine::SuitableSide(const std::int32_t &cx, const std::int32_t &cy, const std::int32_t &w,
                         const std::int32_t &h, const std::int32_t &px, const std::int32_t &py,
                         std::uint8_t &side)
{
    if (w == 0 || h == 0) {
        side = 4;
        return;
    }
    // Direction of the other point: 0 to the left, Pi/2 above, Pi to the
    // right, 3 Pi/2 below.
    double a;
    if (cx == px)
        a = cy > py ? fromFixed(kPi) / 2 : -fromFixed(kPi) / 2;
    else
        a = std::atan((static_cast<double>(cy) - py) / (static_cast<double>(cx) - px));
    if (px > cx)
        a = fromFixed(toFixed(a) + kPi);
    else if (cy < py)
        a = fromFixed(toFixed(a) + 2 * kPi);

    // The angle of the box's diagonal splits the sides.
    const double d = std::atan(static_cast<double>(h) / static_cast<double>(w));
    const std::int64_t dFixed = toFixed(d);
    std::uint8_t s = 0;
    if (a <= d)
        s = 1;
    if (a > d)
        s = 2;
    if (a > fromFixed(kPi - dFixed))
        s = 3;
    if (a > fromFixed(kPi + dFixed))
        s = 4;
    if (a > fromFixed(2 * kPi - dFixed))
        s = 1;
    side = s;
}

void cLine::DrawArrowHead()
{
    using trigofunc::ArcCos;
    using trigofunc::ArcSin;
    Canvas &c = mState->canvas;
    const int i = theObjectLine;
    LineElement *ln = c.ln(i);
    DotElement *dot = c.aDot(i);
    LineElement *up = c.arrUp(i);
    LineElement *down = c.arrDown(i);
    if (!ln || !dot || !up || !down)
        throw RunError::controlArrayElementMissing();

    const double X2 = ln->x2, Y2 = ln->y2;
    const double dx = ln->x1 - X2;
    const double dy = ln->y1 - Y2;
    const double len = std::sqrt(dx * dx + dy * dy);
    double s = 0, co = 0;
    if (len != 0) {
        s = dy / len;
        co = dx / len;
    }
    // Guard the inverse functions against rounding just past +/-1.
    s = std::clamp(s, -1.0, 1.0);
    co = std::clamp(co, -1.0, 1.0);
    const double alpha = 30 / 57.2957795130823;

    // (c1, s1): the direction back along the segment turned by -30 degrees;
    // (c2, s2): turned by +30 degrees.
    const double as = ArcSin(s), ac = ArcCos(co);
    const double s1 = co >= 0 ? std::sin(as - alpha) : std::sin(as + alpha);
    const double s2 = co >= 0 ? std::sin(as + alpha) : std::sin(as - alpha);
    const double c1 = s >= 0 ? std::cos(ac - alpha) : std::cos(ac + alpha);
    const double c2 = s >= 0 ? std::cos(ac + alpha) : std::cos(ac - alpha);

    dot->left = X2 - dot->width / 2;
    dot->top = Y2 - dot->height / 2;
    const double sx = dot->left + dot->width / 2;
    const double sy = dot->top + dot->height / 2;
    up->x1 = sx;
    up->y1 = sy;
    down->x1 = up->x1;
    down->y1 = up->y1;
    up->x2 = X2 + 9 * c1;
    up->y2 = Y2 + 9 * s1;
    down->x2 = X2 + 9 * c2;
    down->y2 = Y2 + 9 * s2;

    up->visible = true;
    c.bringToFront(*up);
    down->visible = true;
    c.bringToFront(*down);
    dot->visible = true;
    c.bringToFront(*dot);
}
