/*
 * Shows a wheel with eight numbered bulbs. drawFixedPicture holds what stays the same (background,
 * wheel, numbers), and paintEvent adds the bulbs after it, lit or dark according to mLit. kLamps
 * alone fixes the places: bulbRect builds on it and serves the painting, the numbers and the
 * setter in the header.
 */
#include "simulation/light_wheel_panel.h"

#include "simulation/panel_pictures.h"

#include <QPaintEvent>
#include <QPainter>

namespace {

const QPointF kLamps[8] = {{168, 48}, {256, 80}, {288, 168}, {256, 256}, {160, 296}, {80, 256}, {40, 168}, {80, 80}};
const QSizeF kBulb(26, 27);
// The middle of the ring of lamps.
const QPointF kCentre(177, 185);

} // namespace

Form6::Form6(QWidget *owner, bool *openFlag)
    : SimulationPanel(owner, QStringLiteral("Light Wheel"), QSize(351, 347), openFlag)
{
    setObjectName(QStringLiteral("Form6"));
}

QPointF Form6::lampPosition(int k)
{
    return kLamps[k];
}

QRectF Form6::bulbRect(int k)
{
    return {kLamps[k], kBulb};
}

void Form6::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    paintFixedPicture(p, event->region());
    for (int k = 0; k < 8; ++k) {
        const bool on = mLit[static_cast<size_t>(k)];
        // The third argument differs for each bulb and state: bulb 3 gives 6 when dark and 7 when
        // lit.
        paintPicture(p, event->region(), k * 2 + on, bulbRect(k),
                     [on](QPainter &q, const QRectF &r) { panel_pictures::drawBulb(q, r, on); });
    }
}

void Form6::drawFixedPicture(QPainter &p)
{
    using namespace panel_pictures;
    p.fillRect(rect(), QColor(64, 64, 64));
    drawWheel(p, kCentre, 168);
    QFont f = font();
    f.setPointSizeF(9);
    f.setBold(true);
    p.setFont(f);
    for (int k = 0; k < 8; ++k) {
        const QRectF bulb = bulbRect(k);
        // The number on the inner side of the bulb.
        const QPointF towardsCentre = kCentre - bulb.center();
        const double length = std::hypot(towardsCentre.x(), towardsCentre.y());
        // Goes 26 pixels from the bulb's middle towards kCentre. Bulb 0 has its middle at (181,
        // 61.5), about 123.6 from the centre, so its number lands near (180.2, 87.5).
        const QPointF at = bulb.center() + towardsCentre * (26.0 / length);
        const QRectF label(at - QPointF(8, 8), QSizeF(16, 16));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 150));
        p.drawEllipse(label);
        p.setPen(Qt::white);
        p.drawText(label, Qt::AlignCenter, QString::number(k));
    }
}
