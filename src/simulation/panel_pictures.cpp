/*
 * Paints the pictures with plain QPainter calls and keeps no state between them, so a panel gets a
 * different look by calling again with other arguments. Each drawing function saves the painter
 * and restores it, so pens, brushes and antialiasing do not leak into the caller's drawing. Shapes
 * go down from back to front, and later ones hide the joins of earlier ones. Most sizes are
 * fractions of the given rectangle or radius, but the street's windows, pole and housing are in
 * fixed pixels.
 */
#include "simulation/panel_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

namespace panel_pictures {

// Keeps 30 percent of each component and adds 12, in whole numbers, so even black stays slightly
// visible. kRed (235, 30, 30) becomes (82, 21, 21), and white becomes (88, 88, 88).
QColor darkOf(const QColor &colour)
{
    return QColor(colour.red() * 30 / 100 + 12, colour.green() * 30 / 100 + 12, colour.blue() * 30 / 100 + 12);
}

void drawLamp(QPainter &p, const QRectF &r, const QColor &colour, bool lit)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = r.center();
    // The smaller side sets the size, so the lamp stays round and centred in an oblong rectangle.
    const double radius = std::min(r.width(), r.height()) / 2.0;
    if (lit) {
        // The bright spot sits up and left of the centre. The far rim lies about 1.42 radii from
        // it, beyond the gradient's 1.1, and there the last stop continues as the plain colour.
        QRadialGradient g(c - QPointF(radius * 0.3, radius * 0.3), radius * 1.1);
        g.setColorAt(0.0, QColor(255, 255, 235));
        g.setColorAt(0.35, colour.lighter(125));
        g.setColorAt(1.0, colour);
        p.setBrush(g);
        p.setPen(QPen(colour.darker(140), 1));
    } else {
        p.setBrush(darkOf(colour));
        p.setPen(QPen(QColor(20, 20, 20), 1));
    }
    // Half a pixel less radius keeps the one-pixel outline inside the rectangle.
    p.drawEllipse(c, radius - 0.5, radius - 0.5);
    p.restore();
}

void drawDot(QPainter &p, const QRectF &r, const QColor &fill)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(fill);
    p.drawEllipse(r.adjusted(1.5, 1.5, -1.5, -1.5));
    p.restore();
}

void drawBulb(QPainter &p, const QRectF &r, bool lit)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double w = r.width(), h = r.height();
    // The glass ends at 0.74 of the height and the base starts at 0.70, so the glass, painted
    // later, covers the top of the base.
    const QRectF glass(r.left() + w * 0.1, r.top() + h * 0.02, w * 0.8, h * 0.72);
    const QRectF base(r.left() + w * 0.32, r.top() + h * 0.7, w * 0.36, h * 0.28);
    p.setPen(QPen(QColor(70, 70, 70), 1));
    p.setBrush(QColor(150, 150, 150));
    p.drawRect(base);
    p.drawLine(QPointF(base.left(), base.top() + base.height() * 0.4), QPointF(base.right(), base.top() + base.height() * 0.4));
    if (lit) {
        QRadialGradient g(glass.center(), w * 0.5);
        g.setColorAt(0.0, QColor(255, 250, 220));
        g.setColorAt(0.45, QColor(255, 60, 40));
        g.setColorAt(1.0, QColor(200, 0, 0));
        p.setBrush(g);
        p.setPen(QPen(QColor(150, 0, 0), 1));
    } else {
        p.setBrush(QColor(70, 70, 75));
        p.setPen(QPen(QColor(30, 30, 30), 1));
    }
    p.drawEllipse(glass);
    // The filament.
    p.setPen(QPen(lit ? QColor(255, 255, 200) : QColor(120, 120, 120), 1));
    // The filament is two uprights joined by a bar, drawn in both states with only its colour
    // changing. It must follow the glass, which would otherwise cover it.
    const QPointF a(glass.center().x() - w * 0.15, glass.bottom() - 1);
    const QPointF b(glass.center().x() + w * 0.15, glass.bottom() - 1);
    p.drawLine(a, a + QPointF(0, -h * 0.25));
    p.drawLine(b, b + QPointF(0, -h * 0.25));
    p.drawLine(a + QPointF(0, -h * 0.25), b + QPointF(0, -h * 0.25));
    p.restore();
}

void drawStreet(QPainter &p, const QRectF &r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double w = r.width(), h = r.height();
    // Sky.
    QLinearGradient sky(r.topLeft(), QPointF(r.left(), r.top() + h * 0.6));
    sky.setColorAt(0, QColor(120, 180, 235));
    sky.setColorAt(1, QColor(200, 225, 245));
    p.fillRect(r, sky);
    // Houses along the street.
    const struct { double x, width, height; QColor colour; } houses[] = {
        {0.22, 0.16, 0.30, QColor(190, 120, 90)}, {0.40, 0.20, 0.38, QColor(215, 200, 160)},
        {0.62, 0.14, 0.26, QColor(160, 110, 120)}, {0.78, 0.22, 0.34, QColor(180, 180, 190)}};
    // The ground line is at 0.62 of the height. Pavement (0.08) and road (0.30) below it add up to
    // exactly 1.00, so they cover the rest of the sky fill.
    const double ground = r.top() + h * 0.62;
    for (const auto &house : houses) {
        const QRectF body(r.left() + w * house.x, ground - h * house.height, w * house.width, h * house.height);
        p.setPen(QPen(QColor(90, 80, 70), 1));
        p.setBrush(house.colour);
        p.drawRect(body);
        p.setBrush(QColor(120, 160, 200));
        // Windows have a fixed size, and one that would come too near the ground or the right wall
        // is left out. A house 60 pixels wide gets two columns, at 8 and 30; a third at 52 would
        // end at 64, past the limit of 56.
        for (double wy = body.top() + 10; wy + 14 < ground - 8; wy += 24)
            for (double wx = body.left() + 8; wx + 12 < body.right() - 4; wx += 22)
                p.drawRect(QRectF(wx, wy, 12, 14));
    }
    // Pavement and road.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(170, 170, 165));
    p.drawRect(QRectF(r.left(), ground, w, h * 0.08));
    p.setBrush(QColor(70, 70, 75));
    p.drawRect(QRectF(r.left(), ground + h * 0.08, w, h * 0.3));
    p.setPen(QPen(QColor(240, 240, 240), 3, Qt::DashLine));
    const double mid = ground + h * 0.08 + h * 0.15;
    p.drawLine(QPointF(r.left(), mid), QPointF(r.right(), mid));
    // The traffic-light pole with its housing around the three lamps.
    p.setPen(QPen(QColor(25, 25, 25), 1));
    p.setBrush(QColor(55, 55, 55));
    // The pole starts 6 pixels above the housing's lower edge and is painted first, so no gap
    // shows. Both are centred 41 pixels from the left; lamps drawn over this picture must use the
    // same fixed offsets.
    p.drawRect(QRectF(r.left() + 36, r.top() + 130, 10, ground + h * 0.06 - (r.top() + 130)));
    p.setBrush(QColor(35, 35, 35));
    p.drawRoundedRect(QRectF(r.left() + 22, r.top() + 52, 38, 84), 6, 6);
    p.restore();
}

void drawWheel(QPainter &p, QPointF centre, double radius)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colours[8] = {QColor(200, 40, 40),  QColor(230, 130, 30), QColor(220, 200, 40), QColor(80, 170, 60),
                               QColor(40, 150, 170), QColor(50, 90, 190),  QColor(120, 70, 170), QColor(190, 60, 140)};
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    p.setPen(QPen(QColor(30, 30, 30), 2));
    for (int k = 0; k < 8; ++k) {
        // Sector k is centred on lamp k: clockwise from the top.
        const int startDeg = 90 - 45 * k - 22;
        p.setBrush(colours[k]);
        // Qt counts pie angles in sixteenths of a degree, counterclockwise from three o'clock.
        // Sector 0 runs from 67 to 112 degrees and sector 1 from 22 to 67, so the eight meet
        // without gaps.
        p.drawPie(box, (startDeg - 1) * 16, 45 * 16);
    }
    p.setBrush(QColor(40, 40, 40));
    p.drawEllipse(centre, radius * 0.18, radius * 0.18);
    p.setBrush(QColor(160, 160, 160));
    p.drawEllipse(centre, radius * 0.06, radius * 0.06);
    p.restore();
}

} // namespace panel_pictures
