/*
 * Paints the scenery and moving parts of the simulated project windows with QPainter, without
 * image files. Each draw function works on the caller's painter inside a Smooth guard, so pens,
 * fonts, clips and transforms are back as they were when it returns. Scenes place their parts at
 * fixed pixel offsets, while most small parts scale with the rectangle they are given. Later
 * strokes cover earlier ones, so the order inside a function is its layering. No state is kept
 * between calls: the look depends on the arguments and the painter's own settings, and the star
 * fields repeat from fixed seeds.
 */
#include "simulation/project_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace project_pictures {

namespace {

// Saves the painter, smooths edges and restores it when it goes.
struct Smooth {
    // Held by reference, so the painter has to outlive the guard. The guard needs a named local; a
    // temporary would restore the painter at the end of its own statement.
    QPainter &p;
    explicit Smooth(QPainter &painter) : p(painter)
    {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
    }
    // Undoes everything set since save(), including translation, rotation and clipping. Any save()
    // made in between must already have its restore(), or this one would pop the wrong level.
    ~Smooth() { p.restore(); }
};

// Keeps 28 percent of each channel and lifts it by 30, so an unlit colour stays recognisable
// without turning black: 0 becomes 30, and 255 becomes 71 + 30 = 101. The result is opaque
// whatever alpha came in.
QColor dimmed(const QColor &c)
{
    return QColor(c.red() * 28 / 100 + 30, c.green() * 28 / 100 + 30, c.blue() * 28 / 100 + 30);
}

// A fixed scatter of stars (the same every time it is drawn).
void drawStars(QPainter &p, const QRectF &area, int count, unsigned seed)
{
    unsigned s = seed;
    auto next = [&s] {
        // A linear congruential step; unsigned overflow wraps by definition, which the generator
        // relies on. Bits 8 to 23 are used because the lowest bits of such a generator repeat
        // quickly, and dividing by 65535 gives 0 to 1 with both ends included.
        s = s * 1103515245u + 12345u;
        return static_cast<double>((s >> 8) & 0xFFFF) / 65535.0;
    };
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF at(area.left() + next() * area.width(), area.top() + next() * area.height());
        // This is a radius from 0.6 to 1.8 px. The alpha below runs from 140 to 140 + 115 = 255,
        // so it can't leave the valid range. Every star draws four numbers, and adding a draw
        // would move all the stars after it.
        const double size = 0.6 + next() * 1.2;
        p.setBrush(QColor(255, 255, 230, 140 + static_cast<int>(next() * 115)));
        p.drawEllipse(at, size, size);
    }
}

} // namespace

// ---------------------------------------------------------------- Toll Plaza

void drawTollScene(QPainter &p, const QRectF &r)
{
    Smooth s(p);
    // Most offsets in this scene are fixed pixels from the top left; only the backgrounds, the
    // hills' end, the road's foot and the roof's edge follow the other sides. The booth ends at x
    // 272 + 128 = 400, and booth and barrier post both end at y 317, so a rectangle of another
    // size shifts the background against them.
    const double horizon = r.top() + 150;
    QLinearGradient sky(r.topLeft(), QPointF(r.left(), horizon));
    sky.setColorAt(0, QColor(105, 165, 228));
    sky.setColorAt(1, QColor(208, 230, 246));
    p.fillRect(QRectF(r.left(), r.top(), r.width(), horizon - r.top()), sky);
    // The sun and far hills.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 236, 150));
    p.drawEllipse(QPointF(r.left() + 60, r.top() + 80), 16, 16);
    QPainterPath hills;
    hills.moveTo(r.left(), horizon);
    // The two curves share the point at x 170, 28 px above the horizon. The line back to the
    // horizon then closes the shape so that it can be filled.
    hills.cubicTo(r.left() + 60, horizon - 40, r.left() + 120, horizon - 10, r.left() + 170, horizon - 28);
    hills.cubicTo(r.left() + 230, horizon - 50, r.left() + 320, horizon - 12, r.right(), horizon - 30);
    hills.lineTo(r.right(), horizon);
    hills.closeSubpath();
    p.setBrush(QColor(118, 160, 110));
    p.drawPath(hills);
    // Grass and the road running into the distance.
    QLinearGradient grass(QPointF(r.left(), horizon), r.bottomLeft());
    grass.setColorAt(0, QColor(126, 172, 92));
    grass.setColorAt(1, QColor(88, 140, 62));
    p.fillRect(QRectF(r.left(), horizon, r.width(), r.bottom() - horizon), grass);
    QPolygonF road;
    // Perspective comes from the corners alone: the road is 272 px wide at the bottom and 28 px at
    // the horizon. The edge lines narrow with it, from 252 px to 24 px, so they stay on the tarmac
    // all the way.
    road << QPointF(r.left() + 4, r.bottom()) << QPointF(r.left() + 276, r.bottom()) << QPointF(r.left() + 160, horizon)
         << QPointF(r.left() + 132, horizon);
    p.setBrush(QColor(82, 82, 88));
    p.drawPolygon(road);
    p.setPen(QPen(QColor(235, 235, 235), 2));
    p.drawLine(QPointF(r.left() + 14, r.bottom()), QPointF(r.left() + 134, horizon));
    p.drawLine(QPointF(r.left() + 266, r.bottom()), QPointF(r.left() + 158, horizon));
    QPen dash(QColor(250, 210, 40), 3, Qt::CustomDashLine);
    // Dash lengths count in pen widths, so 4 at a width of 3 gives dashes and gaps of 12 px.
    // Changing the pen width changes the dashes too.
    dash.setDashPattern({4, 4});
    p.setPen(dash);
    p.drawLine(QPointF(r.left() + 140, r.bottom()), QPointF(r.left() + 146, horizon));

    // The canopy over the lanes with its sign, on a pillar at the left.
    p.setPen(QPen(QColor(30, 60, 40), 1));
    p.setBrush(QColor(150, 150, 150));
    // The pillar runs from 48 to 269 below the top. The canopy, drawn next, reaches down to 50 and
    // covers the joint.
    p.drawRect(QRectF(r.left() + 8, r.top() + 48, 10, 269 - 48));
    p.setBrush(QColor(22, 96, 62));
    p.drawRect(QRectF(r.left(), r.top() + 26, 272, 24));
    QFont sign = p.font();
    sign.setFamily(QStringLiteral("Arial"));
    sign.setBold(true);
    sign.setPointSizeF(11);
    p.setFont(sign);
    p.setPen(QColor(255, 220, 60));
    p.drawText(QRectF(r.left(), r.top() + 26, 272, 24), Qt::AlignCenter, QStringLiteral("TOLL PLAZA"));

    // The booth: walls, roof, window, and the lamp housing on its wall.
    p.setPen(QPen(QColor(110, 95, 70), 1));
    p.setBrush(QColor(228, 216, 188));
    p.drawRect(QRectF(r.left() + 272, r.top() + 110, 128, 207));
    p.setBrush(QColor(168, 58, 40));
    QPolygonF roof;
    // The right end goes 2 px past the rectangle, so the roof reaches the picture's edge without
    // showing an outline there.
    roof << QPointF(r.left() + 262, r.top() + 112) << QPointF(r.left() + 290, r.top() + 84)
         << QPointF(r.right() + 2, r.top() + 84) << QPointF(r.right() + 2, r.top() + 112);
    p.drawPolygon(roof);
    p.setBrush(QColor(175, 212, 236));
    p.setPen(QPen(QColor(90, 80, 60), 2));
    p.drawRect(QRectF(r.left() + 328, r.top() + 118, 62, 34));
    p.drawLine(QPointF(r.left() + 359, r.top() + 118), QPointF(r.left() + 359, r.top() + 152));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(25, 25, 28));
    // Only the dark housing belongs to the scene. Lamps have a lit and an unlit look, so
    // drawSignalLamp paints them separately.
    p.drawRoundedRect(QRectF(r.left() + 289, r.top() + 163, 31, 54), 5, 5);
    // The plate the switch sits on.
    p.setPen(QPen(QColor(60, 60, 64), 1));
    p.setBrush(QColor(120, 124, 130));
    p.drawRoundedRect(QRectF(r.left() + 362, r.top() + 154, 30, 30), 3, 3);
    // The barrier post with its warning stripes.
    const QRectF post(r.left() + 229, r.top() + 228, 15, 89);
    p.setBrush(QColor(240, 200, 30));
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.drawRect(post);
    // This inner save keeps the clip to the stripes alone. Without the restore after the loop, the
    // foot below, 29 px wide against the post's 15, would be cut to the post's width.
    p.save();
    p.setClipRect(post);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 30));
    // Each band falls 10 px from left to right, so the loop starts 15 px above the post. The first
    // band runs from 228 - 15 = 213 on the left to 223 on the right and still marks the top right
    // corner; the clip cuts off whatever sticks out.
    for (double y = post.top() - 15; y < post.bottom(); y += 18) {
        QPolygonF band;
        band << QPointF(post.left(), y) << QPointF(post.right(), y + 10) << QPointF(post.right(), y + 18)
             << QPointF(post.left(), y + 8);
        p.drawPolygon(band);
    }
    p.restore();
    p.setBrush(QColor(90, 90, 96));
    p.drawRect(QRectF(r.left() + 222, r.top() + 305, 29, 12));
}

void drawBarrier(QPainter &p, QPointF pivot, double length, int frame, int frames)
{
    Smooth s(p);
    // Translating before rotating makes the pivot the centre of the turn and the origin for
    // everything drawn below.
    p.translate(pivot);
    // Frame 0 lies across the road (to the left), the last stands upright.
    p.rotate(90.0 * frame / std::max(1, frames - 1));
    p.setPen(QPen(QColor(35, 35, 35), 1));
    p.setBrush(QColor(70, 70, 74));
    p.drawRoundedRect(QRectF(0, -6, 10, 12), 2, 2); // the stub behind the hub
    const QRectF arm(-length, -5, length, 10);
    QPainterPath outline;
    outline.addRoundedRect(arm, 4, 4);
    p.setBrush(Qt::white);
    p.drawPath(outline);
    p.save();
    // The stripes are drawn 1 px taller than the arm on each side and cut to its rounded outline,
    // so they fill its full height and follow its corners.
    p.setClipPath(outline);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(214, 28, 28));
    // Stripes are 17 px wide with 17 px of white between them. For a length of 100 they start at
    // -94, -60 and -26. The last one may run up to the pivot, where the hub, drawn afterwards with
    // radius 8, hides its end.
    for (double x = -length + 6; x < -12; x += 34)
        p.drawRect(QRectF(x, -6, 17, 12));
    p.restore();
    p.setPen(QPen(QColor(35, 35, 35), 1));
    p.setBrush(QColor(60, 60, 64));
    p.drawEllipse(QPointF(0, 0), 8, 8);
    p.setBrush(QColor(190, 190, 196));
    p.drawEllipse(QPointF(0, 0), 3, 3);
}

void drawSignalLamp(QPainter &p, const QRectF &r, const QColor &fill, bool lit)
{
    Smooth s(p);
    const QPointF c = r.center();
    // The half pixel leaves room for the outer half of the lit lamp's 1 px outline: a 20 px square
    // gives radius 9.5, and the outline ends at 10.
    const double radius = std::min(r.width(), r.height()) / 2.0 - 0.5;
    if (lit) {
        // The bright spot sits up and left of the centre, which makes the disc look like a dome.
        // Past the gradient's radius its last colour carries on, so the far rim has the plain fill
        // colour.
        QRadialGradient g(c - QPointF(radius * 0.3, radius * 0.3), radius * 1.2);
        g.setColorAt(0.0, QColor(255, 255, 240));
        g.setColorAt(0.3, fill.lighter(130));
        g.setColorAt(1.0, fill);
        p.setBrush(g);
        p.setPen(QPen(QColor(255, 255, 220), 1));
    } else {
        p.setBrush(fill);
        p.setPen(QPen(QColor(10, 10, 10), 1.5));
    }
    p.drawEllipse(c, radius, radius);
    if (!lit) {
        // A dull cross-hatch of the unlit lens.
        p.setPen(QPen(QColor(0, 0, 0, 90), 1));
        p.drawLine(c - QPointF(radius * 0.6, 0), c + QPointF(radius * 0.6, 0));
        p.drawLine(c - QPointF(0, radius * 0.6), c + QPointF(0, radius * 0.6));
    }
}

void drawPushSwitch(QPainter &p, const QRectF &r, bool on)
{
    Smooth s(p);
    // A pen is centred on the line it draws, so insetting by half a pixel keeps the 1 px outline
    // inside the given rectangle.
    const QRectF body = r.adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(200, 200, 205));
    p.drawRoundedRect(body, 2, 2);
    const QPointF c = r.center();
    // The smaller side decides, so the button stays round and fits a plate that isn't square: 20
    // by 30 gives radius 6.8.
    const double radius = std::min(r.width(), r.height()) * 0.34;
    if (on) {
        QRadialGradient g(c - QPointF(radius * 0.3, radius * 0.3), radius * 1.3);
        g.setColorAt(0, QColor(220, 255, 220));
        g.setColorAt(0.4, QColor(60, 235, 60));
        g.setColorAt(1, QColor(0, 150, 0));
        p.setBrush(g);
        p.setPen(QPen(QColor(0, 90, 0), 1));
    } else {
        p.setBrush(QColor(95, 95, 100));
        p.setPen(QPen(QColor(30, 30, 30), 1));
    }
    p.drawEllipse(c, radius, radius);
}

// ------------------------------------------------------------- Steam Process

void drawSteamScene(QPainter &p, const QRectF &r)
{
    Smooth s(p);
    QLinearGradient wall(r.topLeft(), r.bottomLeft());
    wall.setColorAt(0, QColor(214, 220, 226));
    wall.setColorAt(1, QColor(176, 184, 192));
    p.fillRect(r, wall);
    // The floor starts at a fixed 478 px, so the scene has to be taller than that. The pipes,
    // tank, turbine and part captions use absolute coordinates, while the wall, floor and title
    // follow r; they line up only when r starts at (0, 0).
    p.fillRect(QRectF(r.left(), r.top() + 478, r.width(), r.height() - 478), QColor(122, 126, 132));

    QFont title = p.font();
    title.setFamily(QStringLiteral("Arial"));
    title.setBold(true);
    title.setPointSizeF(15);
    p.setFont(title);
    p.setPen(QColor(30, 50, 90));
    p.drawText(QRectF(r.left() + 300, r.top() + 14, 380, 30), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Steam Process"));

    const QColor steel(150, 158, 168), steelDark(92, 98, 108), pipe(120, 128, 140);
    // Each pipe is stroked twice, first dark and 2 px wider, then in the pipe colour, which leaves
    // a 1 px rim on each side. Flat caps end it exactly at its end points and mitre joins keep the
    // bends square.
    auto drawPipe = [&](const QPolygonF &line, double width) {
        p.setPen(QPen(steelDark, width + 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        p.drawPolyline(line);
        p.setPen(QPen(pipe, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        p.drawPolyline(line);
    };
    // Steam out of the top of the tank to the turbine.
    drawPipe(QPolygonF{QPointF(192, 70), QPointF(192, 44), QPointF(330, 44), QPointF(330, 60)}, 12);
    // Water in: supply from the right through the valve into the bottom of the tank.
    drawPipe(QPolygonF{QPointF(r.right(), 436), QPointF(449, 436)}, 14);
    // The supply pipe stops at x 449 and this one starts at 375. The gap of 74 px is where the
    // valve goes, and drawValve brings its own length of pipe.
    drawPipe(QPolygonF{QPointF(375, 436), QPointF(192, 436), QPointF(192, 378)}, 14);
    // Heater loop into the left of the tank.
    drawPipe(QPolygonF{QPointF(114, 328), QPointF(152, 328)}, 10);
    // The sensors' probes.
    drawPipe(QPolygonF{QPointF(232, 156), QPointF(264, 156)}, 6);
    drawPipe(QPolygonF{QPointF(232, 306), QPointF(264, 306)}, 6);

    // The tank shell around the level window.
    p.setPen(QPen(steelDark, 2));
    // The shell is drawn after the pipes and covers their ends: it spans x 148 to 236, while the
    // heater loop runs to 152 and the probes start at 232. The gradient has the same span, so only
    // x matters, and its highlight falls at 148 + 0.45 * 88 = 187.6.
    QLinearGradient shell(QPointF(148, 0), QPointF(236, 0));
    shell.setColorAt(0, steelDark);
    shell.setColorAt(0.45, QColor(206, 212, 220));
    shell.setColorAt(1, steelDark);
    p.setBrush(shell);
    p.drawRoundedRect(QRectF(148, 66, 88, 318), 28, 22);
    p.setBrush(QColor(40, 44, 50));
    p.drawRect(QRectF(164, 93, 57, 273));

    // The turbine and its generator.
    p.setPen(QPen(steelDark, 2));
    p.setBrush(steel);
    QPolygonF turbine;
    turbine << QPointF(310, 60) << QPointF(350, 60) << QPointF(392, 112) << QPointF(268, 112);
    p.drawPolygon(turbine);
    p.setBrush(QColor(70, 110, 160));
    p.drawRoundedRect(QRectF(398, 70, 70, 42), 6, 6);
    p.setPen(QPen(steelDark, 5));
    p.drawLine(QPointF(392, 91), QPointF(398, 91));
    // Puffs of steam from the exhaust.
    p.setPen(Qt::NoPen);
    for (const auto &[x, y, rad] : {std::tuple{282.0, 44.0, 9.0}, {272.0, 30.0, 11.0}, {286.0, 18.0, 8.0}}) {
        // At alpha 170 the puffs let the wall and pipe show through, and where two overlap the
        // white gets denser.
        p.setBrush(QColor(255, 255, 255, 170));
        p.drawEllipse(QPointF(x, y), rad, rad);
    }

    // Captions: what each part is wired to.
    QFont caption = p.font();
    caption.setPointSizeF(9);
    caption.setBold(true);
    p.setFont(caption);
    p.setPen(QColor(20, 30, 50));
    p.drawText(QRectF(400, 116, 120, 18), Qt::AlignLeft, QStringLiteral("Generator"));
    // The input and output numbers in these captions repeat the wiring in steamProcessInput and
    // steamProcessOutput: levels 0, 1, 5 and 4, and outputs 1 and 3. A change there has to be made
    // here as well.
    p.drawText(QRectF(334, 146, 150, 18), Qt::AlignLeft, QStringLiteral("High Level - i0"));
    p.drawText(QRectF(334, 296, 150, 18), Qt::AlignLeft, QStringLiteral("Low Level - i1"));
    p.drawText(QRectF(30, 356, 120, 18), Qt::AlignLeft, QStringLiteral("Heater - O1"));
    p.drawText(QRectF(375, 488, 120, 18), Qt::AlignLeft, QStringLiteral("Valve - O3"));
    p.drawText(QRectF(600, 412, 90, 18), Qt::AlignLeft, QStringLiteral("Water In"));
    p.drawText(QRectF(150, 390, 100, 18), Qt::AlignLeft, QStringLiteral("Tank"));
    p.drawText(QRectF(470, 278, 100, 18), Qt::AlignRight, QStringLiteral("START - i5"));
    p.drawText(QRectF(470, 318, 100, 18), Qt::AlignRight, QStringLiteral("STOP - i4"));
    p.drawText(QRectF(470, 354, 100, 18), Qt::AlignRight, QStringLiteral("Speed"));
}

void drawValve(QPainter &p, const QRectF &r, bool open)
{
    Smooth s(p);
    const double w = r.width(), h = r.height();
    // The pipe's centre line, slightly below the middle, is what pipe, water, body and stem are
    // placed from. Positions scale with r, but the thickness of pipe and body is in fixed pixels.
    const double pipeY = r.top() + h * 0.52;
    // Pipe ends and, when open, the water going through.
    p.setPen(QPen(QColor(80, 86, 96), 1));
    p.setBrush(QColor(130, 138, 150));
    p.drawRect(QRectF(r.left(), pipeY - 7, w, 14));
    if (open) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 140, 230));
        // The water is 8 px high in a pipe of 14, leaving 3 px of pipe above and below. The body
        // drawn next hides its middle part.
        p.drawRect(QRectF(r.left(), pipeY - 4, w, 8));
    }
    // The body.
    QPolygonF body;
    // The outline passes through the centre twice, which gives two triangles meeting at a point,
    // the usual valve symbol.
    body << QPointF(r.left() + w * 0.22, pipeY - 16) << QPointF(r.left() + w * 0.5, pipeY)
         << QPointF(r.left() + w * 0.78, pipeY - 16) << QPointF(r.left() + w * 0.78, pipeY + 16)
         << QPointF(r.left() + w * 0.5, pipeY) << QPointF(r.left() + w * 0.22, pipeY + 16);
    p.setPen(QPen(QColor(50, 50, 56), 1.5));
    p.setBrush(QColor(176, 140, 60));
    p.drawPolygon(body);
    // Stem and handwheel: green and in line with the pipe when open,
    // red and across it when shut.
    const QColor wheel = open ? QColor(30, 200, 60) : QColor(220, 30, 30);
    p.setBrush(QColor(90, 90, 96));
    // The stem ends at the pipe's centre line and is drawn over the body, so it seems to enter it.
    // For a height of 100 it runs from 20 to 52.
    p.drawRect(QRectF(r.left() + w * 0.5 - 3, r.top() + h * 0.2, 6, pipeY - (r.top() + h * 0.2)));
    p.setBrush(wheel);
    p.setPen(QPen(wheel.darker(160), 1.5));
    if (open)
        p.drawRoundedRect(QRectF(r.left() + w * 0.12, r.top() + h * 0.12, w * 0.76, h * 0.1), 3, 3);
    else
        p.drawRoundedRect(QRectF(r.left() + w * 0.5 - 5, r.top() + h * 0.02, 10, h * 0.28), 3, 3);
    QFont f = p.font();
    f.setPointSizeF(7.5);
    f.setBold(true);
    p.setFont(f);
    p.setPen(open ? QColor(0, 110, 30) : QColor(170, 0, 0));
    p.drawText(QRectF(r.left(), r.top() + h * 0.74, w, h * 0.24), Qt::AlignCenter,
               open ? QStringLiteral("OPEN") : QStringLiteral("SHUT"));
}

void drawHeater(QPainter &p, const QRectF &r, bool on)
{
    Smooth s(p);
    // The top 30 percent stays free for the flames even when the heater is off, so the box doesn't
    // move when it is switched.
    const QRectF box = r.adjusted(1, r.height() * 0.3, -1, -1);
    p.setPen(QPen(QColor(40, 40, 44), 1));
    p.setBrush(on ? QColor(90, 40, 30) : QColor(70, 72, 78));
    p.drawRoundedRect(box, 3, 3);
    // The coil.
    QPainterPath coil;
    const double y = box.center().y();
    coil.moveTo(box.left() + 4, y);
    bool up = true;
    // Each pass adds one bend 8 px wide, alternately up and down, and stops while a whole bend
    // still fits. A box from 1 to 61 gives starts at 5, 13, 21, 29, 37 and 45, and the coil ends
    // at 53. Control points 9 px off the line bend the curve by 6.75 px.
    for (double x = box.left() + 4; x < box.right() - 8; x += 8, up = !up) {
        const double bend = up ? -9 : 9;
        coil.cubicTo(x + 2, y + bend, x + 6, y + bend, x + 8, y);
    }
    // Without this, drawPath would also fill the open curve with the box's brush.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(on ? QColor(255, 120, 20) : QColor(150, 150, 155), 2.5));
    p.drawPath(coil);
    if (on) {
        // Flames above the box.
        p.setPen(Qt::NoPen);
        for (int k = 0; k < 4; ++k) {
            // The flames stand at 18, 40, 62 and 84 percent of the width, which keeps the row
            // centred to within a percent or so.
            const double cx = r.left() + r.width() * (0.18 + 0.22 * k);
            QPainterPath flame;
            flame.moveTo(cx - 5, box.top());
            flame.quadTo(cx - 6, box.top() - 8, cx, r.top() + 1);
            flame.quadTo(cx + 6, box.top() - 8, cx + 5, box.top());
            flame.closeSubpath();
            QLinearGradient g(QPointF(cx, r.top()), QPointF(cx, box.top()));
            g.setColorAt(0, QColor(255, 230, 80));
            g.setColorAt(1, QColor(240, 70, 10));
            p.setBrush(g);
            p.drawPath(flame);
        }
    }
}

void drawLevelSensor(QPainter &p, const QRectF &r, Sensor look)
{
    Smooth s(p);
    // The 3 px taken off above and below make the body 6 px lower than r. The lamp's size follows
    // from that: a height of 24 gives a body of 18 and a lamp radius of 5.4.
    const QRectF body = r.adjusted(1, 3, -1, -3);
    p.setPen(QPen(QColor(40, 40, 44), 1));
    p.setBrush(QColor(58, 62, 70));
    p.drawRoundedRect(body, 5, 5);
    const double radius = body.height() * 0.3;
    const QPointF lamp(body.left() + radius + 5, body.center().y());
    QString text;
    // Every case has to set both brush and text. A look without a case would leave the lamp in the
    // body's colour with no caption.
    switch (look) {
    case Sensor::Active: {
        QRadialGradient g(lamp - QPointF(2, 2), radius * 1.4);
        g.setColorAt(0, QColor(230, 255, 230));
        g.setColorAt(0.4, QColor(60, 240, 60));
        g.setColorAt(1, QColor(0, 150, 0));
        p.setBrush(g);
        text = QStringLiteral("ON");
        break;
    }
    case Sensor::Inactive:
        p.setBrush(QColor(110, 20, 20));
        text = QStringLiteral("OFF");
        break;
    case Sensor::Neutral:
        p.setBrush(QColor(120, 120, 124));
        text = QStringLiteral("--");
        break;
    }
    p.drawEllipse(lamp, radius, radius);
    QFont f = p.font();
    f.setPointSizeF(8);
    f.setBold(true);
    p.setFont(f);
    p.setPen(look == Sensor::Active ? QColor(120, 255, 120) : QColor(200, 200, 200));
    // The text area begins 2 px right of the lamp and ends 2 px before the body's right edge, so
    // the caption is centred in the space the lamp leaves.
    p.drawText(QRectF(lamp.x() + radius + 2, body.top(), body.right() - lamp.x() - radius - 4, body.height()),
               Qt::AlignCenter, text);
}

QImage tankTexture(const QColor &colour)
{
    // The format has no alpha channel, so the texture is opaque.
    QImage image(13, 16, QImage::Format_RGB32);
    image.fill(colour);
    QPainter p(&image);
    p.setPen(colour.darker(115));
    // Lines fall on rows 0, 4, 8 and 12. As the image is 16 rows high, the next tile's first line
    // follows again after 4 rows and stacked tiles show no seam. Antialiasing is left off here,
    // which keeps each line on its own row.
    for (int y = 0; y < 16; y += 4)
        p.drawLine(0, y, 12, y);
    return image;
}

// ----------------------------------------------------------------- LED board

void drawLedBoard(QPainter &p, const QRectF &r)
{
    Smooth s(p);
    QLinearGradient board(r.topLeft(), r.bottomRight());
    board.setColorAt(0, QColor(22, 118, 66));
    board.setColorAt(1, QColor(12, 86, 48));
    p.fillRect(r, board);
    // The colour tray at the left.
    p.setPen(QPen(QColor(10, 60, 30), 1));
    p.setBrush(QColor(12, 70, 40));
    p.drawRoundedRect(QRectF(r.left() + 4, r.top() + 24, 140, 70), 6, 6);
    // The power rails along the bottom.
    p.setPen(QPen(QColor(196, 160, 70), 4));
    // The rails keep a fixed start and height but end 70 px before the right edge, so they
    // lengthen with the board.
    p.drawLine(QPointF(r.left() + 200, r.top() + 236), QPointF(r.right() - 70, r.top() + 236));
    p.setPen(QPen(QColor(196, 160, 70), 2));
    p.drawLine(QPointF(r.left() + 200, r.top() + 246), QPointF(r.right() - 70, r.top() + 246));
    // Mounting holes.
    p.setPen(QPen(QColor(200, 200, 200), 2));
    p.setBrush(QColor(20, 30, 24));
    for (const QPointF &hole : {QPointF(r.left() + 22, r.bottom() - 18), QPointF(r.right() - 70, r.bottom() - 18),
                                QPointF(r.right() - 70, r.top() + 14), QPointF(r.left() + 170, r.top() + 14)})
        p.drawEllipse(hole, 6, 6);
}

void drawTrace(QPainter &p, QPointF from, QPointF to)
{
    Smooth s(p);
    // Round caps let traces that share an end point join without a notch at the corner.
    p.setPen(QPen(QColor(196, 160, 70), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    p.setPen(QPen(QColor(150, 120, 50), 1));
    p.setBrush(QColor(220, 190, 90));
    // The solder dot is put on the first point only, so swapping the two arguments moves it to the
    // other end.
    p.drawEllipse(from, 3.5, 3.5);
}

void drawLed(QPainter &p, const QRectF &r, const QColor &colour, bool lit)
{
    Smooth s(p);
    const double w = r.width(), h = r.height();
    // Legs.
    p.setPen(QPen(QColor(180, 180, 186), 2));
    p.drawLine(QPointF(r.left() + w * 0.38, r.top() + h * 0.7), QPointF(r.left() + w * 0.38, r.bottom()));
    // The right leg is shorter by 6 percent of the height, so the two legs can be told apart.
    p.drawLine(QPointF(r.left() + w * 0.62, r.top() + h * 0.7), QPointF(r.left() + w * 0.62, r.bottom() - h * 0.06));
    // The lens: a dome on a collar.
    const QRectF lens(r.left() + w * 0.16, r.top() + h * 0.04, w * 0.68, h * 0.62);
    QPainterPath dome;
    dome.moveTo(lens.left(), lens.bottom());
    // The straight side ends where the arc begins, half a lens width below the top. For a picture
    // of 40 by 60 the lens is 27.2 wide and the arc takes up its upper 13.6.
    dome.lineTo(lens.left(), lens.top() + lens.width() / 2);
    // Angles count anticlockwise from the right, so starting at 180 and sweeping -180 goes from
    // the left over the top to the right. A positive sweep would curve down through the lens.
    dome.arcTo(QRectF(lens.left(), lens.top(), lens.width(), lens.width()), 180, -180);
    dome.lineTo(lens.right(), lens.bottom());
    dome.closeSubpath();
    const QRectF collar(r.left() + w * 0.1, lens.bottom() - 1, w * 0.8, h * 0.08);
    if (lit) {
        // The glow around the lens, kept inside the picture.
        QRadialGradient glow(lens.center(), w * 0.5);
        QColor halo = colour;
        halo.setAlpha(150);
        // setColorAt keeps its own copy, so halo can be changed and used again for the outer stop.
        // Fading to the same colour with alpha 0, not to another transparent colour, keeps the rim
        // of the glow from changing hue.
        glow.setColorAt(0.55, halo);
        halo.setAlpha(0);
        glow.setColorAt(1.0, halo);
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(lens.center(), w * 0.5, w * 0.5);
        QRadialGradient g(QPointF(lens.center().x() - w * 0.08, lens.top() + lens.width() * 0.45), lens.width() * 0.8);
        g.setColorAt(0, QColor(255, 255, 255));
        g.setColorAt(0.3, colour.lighter(140));
        g.setColorAt(1, colour);
        p.setBrush(g);
        p.setPen(QPen(colour.darker(130), 1));
    } else {
        p.setBrush(dimmed(colour));
        p.setPen(QPen(QColor(20, 20, 20), 1));
    }
    p.drawPath(dome);
    p.setBrush(lit ? colour.darker(115) : dimmed(colour).darker(130));
    // The collar overlaps the lens by 1 px and is drawn after it, which hides the seam between
    // them.
    p.drawRect(collar);
    // The reflection on the lens.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, lit ? 190 : 70));
    p.drawEllipse(QRectF(lens.left() + lens.width() * 0.2, lens.top() + lens.width() * 0.18, lens.width() * 0.18,
                         lens.height() * 0.28));
}

void drawToggleSwitch(QPainter &p, const QRectF &r, bool on)
{
    Smooth s(p);
    const double w = r.width(), h = r.height();
    const QRectF plate = r.adjusted(1, 1, -1, -1);
    p.setPen(QPen(QColor(30, 30, 30), 1));
    QLinearGradient metal(plate.topLeft(), plate.topRight());
    metal.setColorAt(0, QColor(150, 152, 158));
    metal.setColorAt(0.5, QColor(225, 226, 230));
    metal.setColorAt(1, QColor(140, 142, 148));
    p.setBrush(metal);
    p.drawRoundedRect(plate, 4, 4);
    QFont f = p.font();
    f.setPointSizeF(6.5);
    f.setBold(true);
    p.setFont(f);
    p.setPen(on ? QColor(0, 130, 0) : QColor(110, 110, 110));
    // Both captions are drawn in either position and only the valid one is coloured, so the switch
    // can be read without the lever.
    p.drawText(QRectF(r.left(), r.top() + 2, w, 10), Qt::AlignCenter, QStringLiteral("ON"));
    p.setPen(on ? QColor(110, 110, 110) : QColor(180, 0, 0));
    p.drawText(QRectF(r.left(), r.bottom() - 12, w, 10), Qt::AlignCenter, QStringLiteral("OFF"));
    // The bushing and the lever, up for on, down for off.
    const QPointF c = r.center();
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(70, 70, 74));
    p.drawEllipse(c, w * 0.22, w * 0.22);
    // The tip lies 34 percent in from the top or bottom. With a height of 60 that is 20.4 or 39.6
    // from the top, 9.6 px to either side of the pivot at 30.
    const double tipY = on ? r.top() + h * 0.34 : r.bottom() - h * 0.34;
    p.setPen(QPen(QColor(60, 60, 60), w * 0.14, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, QPointF(c.x(), tipY));
    p.setPen(QPen(QColor(30, 30, 30), 1));
    p.setBrush(on ? QColor(40, 200, 60) : QColor(200, 40, 40));
    p.drawEllipse(QPointF(c.x(), tipY), w * 0.13, w * 0.13);
}

// ----------------------------------------------------------- Home Automation

void drawHouse(QPainter &p, const QRectF &r, bool lit)
{
    Smooth s(p);
    // The house hangs on this line: walls, door and tree end on it, and the lawn starts there. It
    // is a fixed 300 px down, so r has to be taller than that for any lawn to show.
    const double ground = r.top() + 300;
    QLinearGradient sky(r.topLeft(), QPointF(r.left(), ground));
    sky.setColorAt(0, QColor(8, 12, 40));
    sky.setColorAt(1, QColor(38, 46, 96));
    p.fillRect(QRectF(r.left(), r.top(), r.width(), ground - r.top()), sky);
    // The fixed seed gives the lit and the unlit picture the same stars, so switching the light
    // doesn't make the sky jump.
    drawStars(p, QRectF(r.left(), r.top(), r.width(), 150), 40, 11);
    // A crescent moon.
    QPainterPath moon, shadow;
    moon.addEllipse(QPointF(r.left() + 330, r.top() + 52), 22, 22);
    shadow.addEllipse(QPointF(r.left() + 340, r.top() + 46), 20, 20);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(245, 240, 210));
    // The shadow circle is cut out of the moon, not painted over it, so the sky's gradient and its
    // stars stay intact in the crescent's hollow.
    p.drawPath(moon.subtracted(shadow));
    // The ground.
    p.fillRect(QRectF(r.left(), ground, r.width(), r.bottom() - ground), QColor(18, 44, 22));
    p.fillRect(QRectF(r.left(), ground, r.width(), 6), QColor(34, 70, 36));

    // A tree at the left.
    p.setBrush(QColor(50, 34, 20));
    p.drawRect(QRectF(r.left() + 28, ground - 60, 10, 60));
    p.setBrush(QColor(18, 52, 30));
    p.drawEllipse(QPointF(r.left() + 33, ground - 82), 28, 34);

    const QRectF body(r.left() + 84, r.top() + 168, 232, ground - (r.top() + 168));
    if (lit) {
        // Light thrown on the lawn and the wall around the windows.
        QRadialGradient spill(QPointF(body.center().x(), ground), 190);
        spill.setColorAt(0, QColor(255, 210, 110, 110));
        spill.setColorAt(1, QColor(255, 210, 110, 0));
        p.setBrush(spill);
        p.drawEllipse(QPointF(body.center().x(), ground), 190, 60);
    }
    p.setPen(QPen(QColor(20, 16, 14), 1.5));
    p.setBrush(lit ? QColor(190, 150, 110) : QColor(92, 74, 64));
    p.drawRect(body);
    QPolygonF roof;
    // The eaves stand 20 px out on each side of the walls, 64 and 336 against 84 and 316, and lie
    // 4 px below the wall's top edge to cover it. The ridge is above the middle of the house.
    roof << QPointF(r.left() + 64, r.top() + 172) << QPointF(r.left() + 200, r.top() + 86)
         << QPointF(r.left() + 336, r.top() + 172);
    p.setBrush(lit ? QColor(150, 56, 42) : QColor(70, 32, 30));
    p.drawPolygon(roof);
    p.setBrush(lit ? QColor(120, 100, 90) : QColor(60, 52, 50));
    // The roof's right slope is about 125 down at the chimney's left side and 139 at its right.
    // Its foot at 144 therefore lies within the roof, with no gap below it.
    p.drawRect(QRectF(r.left() + 262, r.top() + 100, 22, 44)); // chimney

    // Windows: glowing yellow when lit, dark glass when not.
    const QRectF windows[] = {QRectF(r.left() + 104, r.top() + 188, 48, 40), QRectF(r.left() + 248, r.top() + 188, 48, 40),
                              QRectF(r.left() + 104, r.top() + 244, 48, 40), QRectF(r.left() + 248, r.top() + 244, 48, 40),
                              QRectF(r.left() + 182, r.top() + 124, 36, 30)};
    // The fifth and smallest window is the one in the gable. All five switch together, as lit is
    // the only input.
    for (const QRectF &wnd : windows) {
        if (lit) {
            QRadialGradient g(wnd.center(), wnd.width() * 0.8);
            g.setColorAt(0, QColor(255, 250, 200));
            g.setColorAt(1, QColor(255, 196, 60));
            p.setBrush(g);
        } else {
            p.setBrush(QColor(22, 28, 52));
        }
        p.setPen(QPen(QColor(40, 30, 24), 2));
        p.drawRect(wnd);
        p.drawLine(QPointF(wnd.center().x(), wnd.top()), QPointF(wnd.center().x(), wnd.bottom()));
        p.drawLine(QPointF(wnd.left(), wnd.center().y()), QPointF(wnd.right(), wnd.center().y()));
    }
    // The door and the porch lamp beside it.
    p.setBrush(lit ? QColor(110, 62, 34) : QColor(50, 32, 22));
    // The outline pen is still the one the windows used, so the door gets the same frame.
    p.drawRoundedRect(QRectF(r.left() + 180, r.top() + 230, 40, ground - (r.top() + 230)), 3, 3);
    const QPointF porch(r.left() + 232, r.top() + 236);
    if (lit) {
        // The lit lamp is a soft disc that fades to nothing at 18 px and so has no outline. The
        // unlit one is a small solid bulb of radius 4.
        QRadialGradient g(porch, 18);
        g.setColorAt(0, QColor(255, 255, 220, 255));
        g.setColorAt(0.3, QColor(255, 220, 120, 200));
        g.setColorAt(1, QColor(255, 200, 80, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(porch, 18, 18);
    } else {
        p.setPen(QPen(QColor(20, 20, 20), 1));
        p.setBrush(QColor(70, 70, 60));
        p.drawEllipse(porch, 4, 4);
    }
}

void drawDetector(QPainter &p, const QRectF &r)
{
    Smooth s(p);
    const double w = r.width(), h = r.height();
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(235, 235, 230));
    p.drawRoundedRect(QRectF(r.left() + w * 0.2, r.top() + 1, w * 0.6, h * 0.55), 4, 4);
    // The faceted lens.
    const QRectF lens(r.left() + w * 0.3, r.top() + h * 0.3, w * 0.4, h * 0.5);
    p.setBrush(QColor(250, 250, 245));
    // Angles are in sixteenths of a degree. Half a turn from the left runs through the bottom, so
    // this is the lower half of an ellipse as tall as two lenses. Its flat side lies on the lens's
    // middle line, at 55 percent of the height, where the case ends.
    p.drawChord(lens.adjusted(0, -lens.height() * 0.5, 0, lens.height() * 0.5), 180 * 16, 180 * 16);
    p.setPen(QPen(QColor(170, 170, 165), 1));
    for (int k = 1; k < 4; ++k) {
        const double x = lens.left() + lens.width() * k / 4;
        p.drawLine(QPointF(x, lens.top()), QPointF(x, lens.bottom() - 2));
    }
    // The red "seen" dot and the waves it watches with.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 30, 30));
    p.drawEllipse(QPointF(r.left() + w * 0.72, r.top() + h * 0.14), 2, 2);
    p.setPen(QPen(QColor(255, 255, 255, 160), 1.2));
    p.setBrush(Qt::NoBrush);
    for (int k = 0; k < 2; ++k) {
        const double rad = h * (0.3 + 0.18 * k);
        // Starting at 200 degrees and spanning 140 ends at 340, so each wave is symmetrical about
        // straight down. The second is larger, with 0.48 of the height against 0.3, and lies
        // outside the first.
        p.drawArc(QRectF(lens.center().x() - rad * 1.6, lens.bottom() - rad, rad * 3.2, rad * 2), 200 * 16, 140 * 16);
    }
}

// ---------------------------------------------------------- Rocket Launcher

void drawLauncherSky(QPainter &p, const QRectF &r)
{
    Smooth s(p);
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0, QColor(4, 6, 28));
    sky.setColorAt(0.7, QColor(26, 34, 86));
    sky.setColorAt(1, QColor(92, 70, 110));
    p.fillRect(r, sky);
    // The stars stop at 70 percent of the height, where the gradient turns from blue to the glow
    // above the horizon.
    drawStars(p, QRectF(r.left(), r.top(), r.width(), r.height() * 0.7), 60, 5);
    // The service tower beside the pad.
    p.setPen(QPen(QColor(170, 60, 40), 2));
    const double left = r.left() + 118, right = r.left() + 140, top = r.top() + 150, bottom = r.top() + 372;
    p.drawLine(QPointF(left, top), QPointF(left, bottom));
    p.drawLine(QPointF(right, top), QPointF(right, bottom));
    p.setPen(QPen(QColor(170, 60, 40), 1));
    // Each pass draws one bay of the lattice: two crossed braces and the rung above them. The
    // tower's 222 px give 14 bays of 16 px.
    for (double y = top; y < bottom; y += 16) {
        p.drawLine(QPointF(left, y), QPointF(right, y + 16));
        p.drawLine(QPointF(right, y), QPointF(left, y + 16));
        p.drawLine(QPointF(left, y), QPointF(right, y));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 60, 40));
    p.drawEllipse(QPointF((left + right) / 2, top - 4), 3, 3);
}

void drawLaunchPad(QPainter &p, const QRectF &r)
{
    Smooth s(p);
    QLinearGradient ground(r.topLeft(), r.bottomLeft());
    ground.setColorAt(0, QColor(70, 70, 76));
    ground.setColorAt(1, QColor(40, 40, 44));
    p.setPen(Qt::NoPen);
    p.setBrush(ground);
    // Only the part from 55 percent down is filled. What lies behind shows through above it,
    // around the pad's sloping sides.
    p.drawRect(QRectF(r.left(), r.top() + r.height() * 0.55, r.width(), r.height() * 0.45));
    // The pad: a concrete block with the flame trench.
    p.setPen(QPen(QColor(30, 30, 30), 1));
    p.setBrush(QColor(150, 150, 150));
    QPolygonF pad;
    // The pad rises from the ground line to 4 px below the top and narrows from 106 to 74 px. The
    // x offsets are fixed around 75, so the pad is centred only in a picture 150 px wide.
    pad << QPointF(r.left() + 22, r.top() + r.height() * 0.55) << QPointF(r.left() + 38, r.top() + 4)
        << QPointF(r.left() + 112, r.top() + 4) << QPointF(r.left() + 128, r.top() + r.height() * 0.55);
    p.drawPolygon(pad);
    p.setBrush(QColor(25, 25, 28));
    p.drawRect(QRectF(r.left() + 60, r.top() + r.height() * 0.3, 32, r.height() * 0.25));
    p.setPen(QPen(QColor(240, 200, 30), 2));
    p.drawLine(QPointF(r.left() + 38, r.top() + 5), QPointF(r.left() + 112, r.top() + 5));
}

void drawClamp(QPainter &p, const QRectF &r)
{
    Smooth s(p);
    const double w = r.width(), h = r.height();
    auto striped = [&p](const QRectF &bar) {
        p.setPen(QPen(QColor(30, 30, 30), 1));
        p.setBrush(QColor(245, 200, 20));
        p.drawRect(bar);
        p.save();
        p.setClipRect(bar);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(25, 25, 25));
        // A band drops by 0.6 of the bar's width on its way right, so the loop starts a full width
        // higher. On a bar 100 wide the first band reaches the right side still 40 px above the
        // bar, so that corner gets its stripes too. The clip removes the rest.
        for (double y = bar.top() - bar.width(); y < bar.bottom() + bar.height(); y += 10) {
            QPolygonF band;
            band << QPointF(bar.left(), y) << QPointF(bar.right(), y + bar.width() * 0.6)
                 << QPointF(bar.right(), y + bar.width() * 0.6 + 5) << QPointF(bar.left(), y + 5);
            p.drawPolygon(band);
        }
        p.restore();
    };
    // Two posts and the arm across the rocket's base.
    striped(QRectF(r.left(), r.top() + h * 0.1, w * 0.18, h * 0.9));
    striped(QRectF(r.right() - w * 0.18, r.top() + h * 0.1, w * 0.18, h * 0.9));
    // The arm comes last so that it passes in front of both posts.
    striped(QRectF(r.left(), r.top() + h * 0.42, w, h * 0.13));
    p.setPen(QPen(QColor(30, 30, 30), 1));
    p.setBrush(QColor(200, 40, 30));
    // 0.09 of the width is half a post, so each knob sits centred above its post.
    p.drawEllipse(QPointF(r.left() + w * 0.09, r.top() + h * 0.08), 3, 3);
    p.drawEllipse(QPointF(r.right() - w * 0.09, r.top() + h * 0.08), 3, 3);
}

void drawRocket(QPainter &p, const QRectF &r, bool burning)
{
    Smooth s(p);
    const double w = r.width(), h = r.height();
    const double cx = r.left() + w / 2;
    // The height is shared out from these fractions. At 100 px the nose takes 0 to 20, the body 20
    // to 84, the nozzle 84 to 89 and the flame 89 to 100. The flame's space is kept when the
    // engine is off, so the rocket doesn't shift when it ignites.
    const double bodyHalf = w * 0.2;
    const double bodyTop = r.top() + h * 0.2, bodyBottom = r.top() + h * 0.84;
    // Fins.
    p.setPen(QPen(QColor(90, 10, 10), 1));
    p.setBrush(QColor(200, 30, 30));
    // The sign mirrors one set of points to both sides. The tips reach 48 percent of the width
    // from the centre, which keeps their outline inside a picture of ordinary size.
    for (int side : {-1, 1}) {
        QPolygonF fin;
        fin << QPointF(cx + side * bodyHalf, bodyBottom - h * 0.16) << QPointF(cx + side * w * 0.48, bodyBottom)
            << QPointF(cx + side * w * 0.48, bodyBottom + h * 0.04) << QPointF(cx + side * bodyHalf, bodyBottom);
        p.drawPolygon(fin);
    }
    // The body, shaded like a cylinder.
    QLinearGradient shade(QPointF(cx - bodyHalf, 0), QPointF(cx + bodyHalf, 0));
    shade.setColorAt(0, QColor(170, 172, 180));
    // The brightest line is left of the centre, as if the light came from that side; both edges
    // darken to suggest the curve.
    shade.setColorAt(0.4, QColor(252, 252, 252));
    shade.setColorAt(1, QColor(150, 152, 160));
    p.setPen(QPen(QColor(60, 60, 66), 1));
    p.setBrush(shade);
    p.drawRect(QRectF(cx - bodyHalf, bodyTop, 2 * bodyHalf, bodyBottom - bodyTop));
    // The nose cone.
    QPainterPath nose;
    nose.moveTo(cx - bodyHalf, bodyTop);
    // The first control point lies straight above the body's edge, so the nose starts in line with
    // the body's side and shows no kink. The second curve is the mirror image, and both meet at
    // the tip 1 px below the top.
    nose.cubicTo(cx - bodyHalf, bodyTop - h * 0.08, cx - w * 0.06, r.top() + h * 0.03, cx, r.top() + 1);
    nose.cubicTo(cx + w * 0.06, r.top() + h * 0.03, cx + bodyHalf, bodyTop - h * 0.08, cx + bodyHalf, bodyTop);
    nose.closeSubpath();
    p.setBrush(QColor(210, 34, 34));
    p.drawPath(nose);
    // Window and bands.
    p.setBrush(QColor(70, 150, 220));
    p.setPen(QPen(QColor(60, 60, 66), 2));
    p.drawEllipse(QPointF(cx, bodyTop + h * 0.1), bodyHalf * 0.55, bodyHalf * 0.55);
    p.setPen(QPen(QColor(210, 34, 34), 3));
    // The default square cap adds half of the 3 px pen at each end, which makes up for the lines
    // being drawn 1 px short of the body's sides.
    p.drawLine(QPointF(cx - bodyHalf + 1, bodyTop + h * 0.3), QPointF(cx + bodyHalf - 1, bodyTop + h * 0.3));
    p.drawLine(QPointF(cx - bodyHalf + 1, bodyBottom - h * 0.05), QPointF(cx + bodyHalf - 1, bodyBottom - h * 0.05));
    // The nozzle.
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(90, 90, 96));
    QPolygonF nozzle;
    nozzle << QPointF(cx - bodyHalf * 0.6, bodyBottom) << QPointF(cx + bodyHalf * 0.6, bodyBottom)
           << QPointF(cx + bodyHalf * 0.85, bodyBottom + h * 0.05) << QPointF(cx - bodyHalf * 0.85, bodyBottom + h * 0.05);
    p.drawPolygon(nozzle);
    if (burning) {
        // The flame starts at the nozzle's lower edge and at its full width there, 0.85 of
        // bodyHalf to each side, so no gap opens between them.
        const double top = bodyBottom + h * 0.05;
        QPainterPath flame;
        flame.moveTo(cx - bodyHalf * 0.85, top);
        // The control point is wider than the nozzle and 60 percent of the way down, so the flame
        // bulges slightly before it runs to its tip at the bottom edge.
        flame.quadTo(cx - bodyHalf, top + (r.bottom() - top) * 0.6, cx, r.bottom());
        flame.quadTo(cx + bodyHalf, top + (r.bottom() - top) * 0.6, cx + bodyHalf * 0.85, top);
        flame.closeSubpath();
        QLinearGradient g(QPointF(cx, top), QPointF(cx, r.bottom()));
        g.setColorAt(0, QColor(255, 255, 210));
        g.setColorAt(0.35, QColor(255, 200, 40));
        // The tip is mostly transparent, so the flame fades into whatever was painted behind the
        // rocket.
        g.setColorAt(1, QColor(240, 60, 10, 60));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPath(flame);
    }
}

} // namespace project_pictures
