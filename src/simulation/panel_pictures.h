#pragma once
// The pictures of the simulation panels, drawn with QPainter: lamps, bulbs
// and dots in a lit and a dark look, the traffic light's street and the
// light wheel. Lit and dark must differ at a glance: a lit lamp is bright,
// full-coloured and glows; a dark one is a dim, flat shade of its colour.
#include <QColor>
#include <QRectF>

class QPainter;

namespace panel_pictures {

// The lamp colours of the panels (lit look).
inline const QColor kRed{235, 30, 30};
inline const QColor kOrange{255, 140, 0};
inline const QColor kYellow{255, 225, 30};
inline const QColor kGreen{40, 210, 60};

// A round lamp in the rectangle: lit (bright with a glow and a highlight)
// or dark (the colour dimmed to about a quarter).
void drawLamp(QPainter &p, const QRectF &r, const QColor &colour, bool lit);
// The dark look of a colour.
QColor darkOf(const QColor &colour);
// A flat dot (the seven-segment display's segments and buttons).
void drawDot(QPainter &p, const QRectF &r, const QColor &fill);
// A light bulb: glass, base and, when lit, a red glow and a filament.
void drawBulb(QPainter &p, const QRectF &r, bool lit);
// The street behind the traffic light: sky, houses, road and the pole
// whose lamp housing holds the three lamps (the left of the picture).
void drawStreet(QPainter &p, const QRectF &r);
// A wheel of eight coloured sectors around the centre.
void drawWheel(QPainter &p, QPointF centre, double radius);

} // namespace panel_pictures
