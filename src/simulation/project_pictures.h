#pragma once
// The pictures of the Toll Plaza, Steam Process, LED board, Home
// Automation and Rocket Launcher panels, drawn with QPainter into the
// rectangle given (a picture "stretched" over its control is simply drawn
// at the control's size). As with the other panels, lit and dark looks
// differ at a glance: lit is bright and glows, dark is dim and flat.
#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace project_pictures {

// ---- Toll Plaza ----
// The scene without the barrier arm: sky, road, the booth with the lamp
// housing and the switch plate, the barrier post.
void drawTollScene(QPainter &p, const QRectF &r);
// The barrier arm of frame 0 (down, across the road) .. 12 (up), in the
// panel's client pixels around the pivot.
void drawBarrier(QPainter &p, QPointF pivot, double length, int frame, int frames);
// A round lamp filled with `fill`; lit adds the glow and the highlight.
void drawSignalLamp(QPainter &p, const QRectF &r, const QColor &fill, bool lit);
// The small square push switch (Toll Plaza, the motion detector): on is a
// green lit button, off a grey one.
void drawPushSwitch(QPainter &p, const QRectF &r, bool on);

// ---- Steam Process ----
void drawSteamScene(QPainter &p, const QRectF &r);
void drawValve(QPainter &p, const QRectF &r, bool open);
void drawHeater(QPainter &p, const QRectF &r, bool on);
enum class Sensor { Neutral, Active, Inactive };
void drawLevelSensor(QPainter &p, const QRectF &r, Sensor look);
// The 13 x 16 textures the tank's bar keeps (not shown: the bar is solid).
QImage tankTexture(const QColor &colour);

// ---- LED board ----
void drawLedBoard(QPainter &p, const QRectF &r);
// A copper trace with a pad at its upper end.
void drawTrace(QPainter &p, QPointF from, QPointF to);
// An LED of the colour, lit (bright, glowing) or dark (a dim grey lens).
void drawLed(QPainter &p, const QRectF &r, const QColor &colour, bool lit);
// A toggle switch with its lever up (on) or down (off).
void drawToggleSwitch(QPainter &p, const QRectF &r, bool on);

// ---- Home Automation ----
// The house at night with its windows and porch lit or dark.
void drawHouse(QPainter &p, const QRectF &r, bool lit);
// The motion detector device above its caption.
void drawDetector(QPainter &p, const QRectF &r);

// ---- Rocket Launcher ----
// The night sky behind the rocket.
void drawLauncherSky(QPainter &p, const QRectF &r);
// The ground and the launch pad across the bottom.
void drawLaunchPad(QPainter &p, const QRectF &r);
// The hold-down clamp at the rocket's base.
void drawClamp(QPainter &p, const QRectF &r);
// The rocket; with its engine burning while it flies.
void drawRocket(QPainter &p, const QRectF &r, bool burning);

} // namespace project_pictures
