/*
 * Paints a street with three lamps, each drawn lit or dark from its own flag; setLit changes one
 * flag and leaves the others alone, so several lamps can be lit at once.
 */
#include "simulation/traffic_light_panel.h"

#include "simulation/panel_pictures.h"

#include <QPaintEvent>
#include <QPainter>

TrafficLight::TrafficLight(QWidget *owner, bool *openFlag)
    : SimulationPanel(owner, QStringLiteral("Traffic Light"), QSize(400, 338), openFlag)
{
    setObjectName(QStringLiteral("TrafficLight"));
}

QRectF TrafficLight::lampRect(Lamp lamp)
{
    static const double tops[3] = {59, 82, 106};
    return {29, tops[static_cast<int>(lamp)], 24, 23};
}

void TrafficLight::paintEvent(QPaintEvent *event)
{
    using namespace panel_pictures;
    QPainter p(this);
    paintFixedPicture(p, event->region());
    const QColor colours[3] = {kRed, kYellow, kGreen};
    for (int k = 0; k < 3; ++k) {
        const auto lamp = static_cast<Lamp>(k);
        const bool on = lit(lamp);
        // Each lamp has a dark and a lit key: red 0 and 1, yellow 2 and 3, green 4 and 5.
        paintPicture(p, event->region(), k * 2 + on, lampRect(lamp),
                     [&colours, k, on](QPainter &q, const QRectF &r) { drawLamp(q, r, colours[k], on); });
    }
}

void TrafficLight::drawFixedPicture(QPainter &p)
{
    using namespace panel_pictures;
    drawStreet(p, QRectF(0, 0, 400, 340));
    // The strip ends at 338, the client height, and lies over the street's lower part, so it is
    // painted second.
    const QRectF label(0, 320, width(), 18);
    p.fillRect(label, Qt::black);
    p.setPen(Qt::white);
    QFont f = font();
    f.setPointSizeF(8.5);
    p.setFont(f);
    p.drawText(label, Qt::AlignCenter,
               QStringLiteral("Digital Output Signal :    Red - 0    Yellow - 1    Green - 2"));
}
