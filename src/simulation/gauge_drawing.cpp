/*
 * Works out where an arc gauge goes on a picture and paints it there. DrawGauge hands its size,
 * value and range to gaugeLayout, which returns the clamped value, the sweep in degrees and the
 * arc's box, or nothing for an empty range. The white ground and track come from a picture kept
 * between calls; arc, value and caption are then painted over it in that order. Callers take
 * range, colour and caption from the table through gaugeRow.
 */
#include "simulation/gauge_drawing.h"

#include "platform/win_color.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// gaugeRow indexes this table by the Gauge's integer value, so the rows must stay in the order of
// that enum.
const GaugeRow kRows[kGaugeCount] = {
    {"frmTGauge", "Temperaature Gauge", "TEMPERATURE", 0, 1024, RGB(255, 154, 53)},
    {"frmHGauge", "Humidity Gauge", "HUMIDITY", 0, 100, RGB(0, 200, 255)},
    {"frmGGauge", "Gas Gauge", "ENVIRONMENTAL TOXICITY", 0, 1024, RGB(81, 224, 28)},
    {"frmWGauge", "Water Level Gauge", "WATER LEVEL", 0, 1024, RGB(0, 100, 180)},
    {"frmMGauge", "Moisture Gauge", "MOISTURE", 0, 1024, RGB(175, 73, 222)},
};

constexpr double kPenWidth = 14;

QFont gaugeFont(int points, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

void drawArc(QPainter &p, const QRectF &box, float sweep, const QColor &color)
{
    QPen pen(color, kPenWidth);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    // From the left end (180 degrees) clockwise: a negative span in Qt,
    // whose angles run counter-clockwise.
    p.drawArc(box, 180 * 16, -static_cast<int>(std::lround(sweep * 16.0f)));
}

} // namespace

const GaugeRow &gaugeRow(Gauge gauge)
{
    return kRows[static_cast<int>(gauge)];
}

std::optional<GaugeLayout> gaugeLayout(const QSize &size, double value, double minimum, double maximum)
{
    // The sweep divides by maximum - minimum, so an empty range has to leave here.
    if (maximum == minimum)
        return std::nullopt;
    GaugeLayout l;
    l.W = size.width();
    l.H = size.height();
    l.half = l.H / 2;
    // The circle leaves 30 pixels free in the shorter direction. On 249 x 201 the diameter is 171,
    // x is 39 and y is 35; the box ends at 206, below the picture, which does not matter because
    // the arcs use its upper half.
    const int d = std::min(l.W, l.H) - 30;
    const float x = static_cast<float>(l.W - d) / 2.0f;
    const float y = static_cast<float>(l.H - d + 40) / 2.0f;
    l.arcBox = QRectF(x, y, d, d);
    l.value = value;
    if (value < minimum)
        l.value = minimum;
    if (value > maximum)
        l.value = maximum;
    l.sweep = static_cast<float>((l.value - minimum) / (maximum - minimum) * 180.0);
    // The negated test also turns a NaN sweep into 1. A value of 512 in 0..1024 gives 90 degrees.
    if (!(l.sweep >= 1.0f))
        l.sweep = 1.0f;
    l.valueText = QString::number(std::llround(l.value));
    return l;
}

void DrawGauge(QImage *picture, double value, double minimum, double maximum, std::uint32_t color,
               const QString &caption)
{
    if (!picture || picture->isNull())
        return;
    const std::optional<GaugeLayout> layout = gaugeLayout(picture->size(), value, minimum, maximum);
    if (!layout)
        return;
    const GaugeLayout &l = *layout;
    QPainter p(picture);
    if (!p.isActive())
        return;
    // The white ground with the track is the same for every value: drawn
    // once per size, copied in after.
    static QImage ground;
    // One ground serves every gauge, as the track depends on the size alone. Just the last size is
    // kept, so a change of size draws it anew.
    if (ground.size() != picture->size()) {
        ground = QImage(picture->size(), QImage::Format_RGB32);
        ground.fill(Qt::white);
        QPainter g(&ground);
        g.setRenderHint(QPainter::Antialiasing);
        drawArc(g, l.arcBox, 180.0f, WinColor(kGaugeTrackColor));
    }
    // Source mode replaces the old pixels outright, which removes the previous arc and text.
    // SourceOver must be back before the arc is drawn, or its smooth edges would not blend with
    // the track.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, ground);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    drawArc(p, l.arcBox, l.sweep, WinColor(color));

    p.setPen(Qt::black);
    const QFont valueFont = gaugeFont(20, true);
    p.setFont(valueFont);
    const QFontMetricsF valueMetrics(valueFont, picture);
    const double valueX = l.W / 2 - valueMetrics.horizontalAdvance(l.valueText) / 2;
    // Divided by 100, not 2: the text starts just above the middle line.
    const double valueY = l.H / 2 - valueMetrics.height() / 100;
    // drawText places the base line, so the ascent is added to the top edge worked out above.
    p.drawText(QPointF(valueX, valueY + valueMetrics.ascent()), l.valueText);

    if (caption.isEmpty())
        return;
    const QFont captionFont = gaugeFont(10, false);
    p.setFont(captionFont);
    const QFontMetricsF captionMetrics(captionFont, picture);
    const double captionX = l.W / 2 - captionMetrics.horizontalAdvance(caption) / 2;
    // One line height and 40 pixels below the middle: for a height of 201 the top is 140 plus the
    // line height.
    const double captionY = captionMetrics.height() + l.half + 40;
    p.drawText(QPointF(captionX, captionY + captionMetrics.ascent()), caption);
}
