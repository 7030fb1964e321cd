/*
 * Paints a tree of lamps in which each group of lamps follows one of eight output states. One
 * table, built once, gives every lamp its output and rectangle, and both the painting and the
 * partial updates walk it. A state change only marks the group's rectangles for repainting; the
 * paint event then draws the fixed background and puts the lamps over it in their current state.
 */
#include "simulation/flashing_tree_panel.h"

#include "simulation/panel_pictures.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace {

const QPointF kCentre(224, 176);
// Rings of outputs 1..4.
const double kRadius[5] = {0, 32, 64, 96, 136};

QRectF around(QPointF c, double size)
{
    return {c.x() - size / 2, c.y() - size / 2, size, size};
}

} // namespace

frmLEDFlash::frmLEDFlash(QWidget *owner, bool *openFlag)
    : SimulationPanel(owner, QStringLiteral("Flashing Tree"), QSize(458, 523), openFlag)
{
    setObjectName(QStringLiteral("frmLEDFlash"));
}

const std::vector<frmLEDFlash::LampPlace> &frmLEDFlash::lamps()
{
    // Built on the first call and kept for the whole run. The order matters to paintEvent, which
    // makes picture numbers from the positions: centre, rings from the inside out, then the trunk
    // from the top down.
    static const std::vector<LampPlace> places = [] {
        std::vector<LampPlace> v;
        v.push_back({0, around(kCentre, 20)});
        for (int ring = 1; ring <= 4; ++ring) {
            for (int i = 0; i < 8; ++i) {
                // Element 0 at the top, the others clockwise.
                const double a = (-90.0 + 45.0 * i) * std::numbers::pi / 180.0;
                // Screen y grows downwards, so rising angles run clockwise. Ring 1 with i = 2 has
                // angle 0 and its centre at (224 + 32, 176) = (256, 176); its 18 pixel lamp starts
                // at (247, 167).
                const QPointF c = kCentre + QPointF(std::cos(a), std::sin(a)) * kRadius[ring];
                v.push_back({ring, around(c, ring == 1 ? 18 : 20)});
            }
        }
        const struct { int output; double y; } trunk[] = {{7, 352}, {6, 400}, {5, 440}};
        for (const auto &pair : trunk) {
            v.push_back({pair.output, around(QPointF(213, pair.y), 20)});
            v.push_back({pair.output, around(QPointF(237, pair.y), 20)});
        }
        return v;
    }();
    return places;
}

QColor frmLEDFlash::groupColour(int output)
{
    using namespace panel_pictures;
    switch (output) {
    case 0:
    case 2: return kOrange;
    case 1: return kGreen;
    case 3: return kYellow;
    // Outputs 4 to 7 end here: the outer ring and the three trunk pairs.
    default: return kRed;
    }
}

void frmLEDFlash::setGroupLit(int output, bool lit)
{
    // The output is used as an index without a check, so callers must keep it within 0..7.
    bool &now = mLit[static_cast<size_t>(output)];
    if (now == lit)
        return;
    // Stored before the updates are asked for, because the later paint event reads the colour
    // state from here.
    now = lit;
    // Only the group's lamps are repainted.
    for (const LampPlace &lamp : lamps())
        if (lamp.output == output)
            update(lamp.rect.toAlignedRect().adjusted(-1, -1, 1, 1));
}

void frmLEDFlash::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    paintFixedPicture(p, event->region());
    const std::vector<LampPlace> &places = lamps();
    for (size_t i = 0; i < places.size(); ++i) {
        const int output = places[i].output;
        const bool on = mLit[static_cast<size_t>(output)];
        // Every lamp has two picture numbers, an even one for unlit and the next odd one for lit:
        // lamp 3 uses 6 and 7. No two lamps or states share a number.
        paintPicture(p, event->region(), static_cast<int>(i) * 2 + on, places[i].rect,
                     [output, on](QPainter &q, const QRectF &r) {
                         q.setRenderHint(QPainter::Antialiasing);
                         panel_pictures::drawLamp(q, r, groupColour(output), on);
                     });
    }
}

void frmLEDFlash::drawFixedPicture(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    // The black ground has to come first, since everything after it is drawn over it.
    p.fillRect(rect(), Qt::black);

    // A faint tree behind the lamps: the crown and the trunk.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 45, 15));
    // The radius of 156 leaves a margin around the outer ring, whose lamps reach 136 + 10 = 146
    // from the centre.
    p.drawEllipse(kCentre, 156, 156);
    p.setBrush(QColor(50, 30, 15));
    p.drawRect(QRectF(198, 330, 54, 128));

    QFont f = font();
    f.setPointSizeF(8.5);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(230, 230, 230));
    // Label1(0..7): the outputs, between the rings left of the centre and
    // beside the trunk pairs.
    const double labelX[5] = {208, 176, 144, 108, 68};
    // labelX holds the middle of each 14 pixel box, so the digit 1 is centred in x 169 to 183,
    // just left of the first ring's lamp.
    for (int k = 0; k < 5; ++k)
        p.drawText(QRectF(labelX[k] - 7, 168, 14, 16), Qt::AlignCenter, QString::number(k));
    p.drawText(QRectF(184, 344, 14, 16), Qt::AlignCenter, QStringLiteral("7"));
    p.drawText(QRectF(184, 392, 14, 16), Qt::AlignCenter, QStringLiteral("6"));
    p.drawText(QRectF(184, 432, 14, 16), Qt::AlignCenter, QStringLiteral("5"));
    f.setPointSizeF(10);
    p.setFont(f);
    p.drawText(QRectF(148, 489, 160, 20), Qt::AlignCenter, QStringLiteral("Flashing Tree"));
}
