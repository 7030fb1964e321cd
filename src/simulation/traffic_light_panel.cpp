#include "simulation/traffic_light_panel.h"

#include "simulation/panel_pictures.h"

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

void TrafficLight::paintEvent(QPaintEvent *)
{
    using namespace panel_pictures;
    QPainter p(this);
    drawStreet(p, QRectF(0, 0, 400, 340));
    drawLamp(p, lampRect(Lamp::Red), kRed, lit(Lamp::Red));
    drawLamp(p, lampRect(Lamp::Yellow), kYellow, lit(Lamp::Yellow));
    drawLamp(p, lampRect(Lamp::Green), kGreen, lit(Lamp::Green));
    const QRectF label(0, 320, width(), 18);
    p.fillRect(label, Qt::black);
    p.setPen(Qt::white);
    QFont f = font();
    f.setPointSizeF(8.5);
    p.setFont(f);
    p.drawText(label, Qt::AlignCenter,
               QStringLiteral("Digital Output Signal :    Red - 0    Yellow - 1    Green - 2"));
}
