// The drawing of a block's outline and caption into its picture element.
#include "model/block.h"

#include "model/helpers.h"
#include "model/numbers.h"
#include "model/program_state.h"
#include "platform/win_color.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygon>

namespace {

// Polygon corners are whole pixels, rounded halves to even.
QPoint px(double x, double y)
{
    // The conversion settles corners that fall between two pixels: a width of 90 gives w = 89 and
    // w / 2 = 44.5, which becomes 44, the even neighbour.
    return {ToInt32(x), ToInt32(y)};
}

} // namespace

QFont BlockCaptionFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.75);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

// Draws in the element's own coordinates with 0,0 at its top left corner, so the caller must have
// moved the painter there. A block without an element draws nothing.
void cBlock::PaintMe(QPainter &painter) const
{
    const ShapeElement *e = element();
    if (!e)
        return;
    const double width = e->width, height = e->height;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setClipRect(QRectF(0, 0, width, height));
    painter.fillRect(QRectF(0, 0, width, height), WinColor(e->backColor));

    // The last pixel column of an element 90 wide is 89, so the far edges lie one pixel inside the
    // size and stay within the clip.
    const double w = width - 1;
    const double h = height - 1;
    const QColor border = WinColor(BorderColor);
    const QColor fill = WinColor(bgColor);
    painter.setPen(QPen(border, 1, Qt::SolidLine));
    painter.setBrush(fill);

    // Shortens one radius and leaves the other as given: radius 40 with aspect 0.5 gives 40 by 20,
    // with aspect 2 it gives 20 by 40.
    auto ellipse = [&](double radius, double aspect) {
        double rx = radius, ry = radius;
        if (aspect < 1)
            ry = radius * aspect;
        else
            rx = radius / aspect;
        painter.drawEllipse(QPointF(w / 2, h / 2), rx, ry);
    };
    // The outline passes through every corner (Qt's raster leaves out some
    // end pixels of aliased edges, so the corners are set explicitly).
    auto polygon = [&](std::initializer_list<QPoint> points) {
        const QPolygon poly(points);
        painter.drawPolygon(poly);
        painter.drawPoints(poly);
    };

    switch (mShape) {
    case kRectangle:
        // Border and inside are drawn separately so that the fill cannot cover the border. At
        // width 90 the border takes columns 0 and 89 and the fill columns 1 to 88.
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(0, 0, w, h));
        if (w >= 2 && h >= 2)
            painter.fillRect(QRectF(1, 1, w - 1, h - 1), fill);
        break;
    case kOval:
        ellipse(w / 2, h / 55);
        break;
    case kCircle:
        ellipse(w / 2, 1);
        break;
    case kParallelogram:
        polygon({px(10, 0), px(w, 0), px(w - 10, h), px(0, h)});
        break;
    case kDiamond:
        polygon({px(w / 2, 0), px(w, h / 2), px(w / 2, h), px(0, h / 2)});
        break;
    case kHexagon:
        polygon({px(0, h / 2), px(10, 0), px(w - 10, 0), px(w, h / 2), px(w - 10, h), px(10, h)});
        break;
    default:
        // Reported once, never from a message box inside painting.
        if (mReportedShape != mShape) {
            // Stored before the message is shown, so a repaint during the message finds the value
            // already reported.
            mReportedShape = mShape;
            ShowMessage(*mState, QStringLiteral("wrong setting to Shape property: ") + QString::number(mShape));
        }
        break;
    }

    painter.setPen(WinColor(TextColor));
    const QFont font = BlockCaptionFont();
    painter.setFont(font);
    const QFontMetricsF fm(font, painter.device());
    // drawText places the baseline, so the ascent is added to let y mean the top of the text.
    auto textAt = [&](double x, double y, const QString &text) {
        painter.drawText(QPointF(x, y + fm.ascent()), text);
    };
    const double th = fm.height();
    if (sCaptionUp.isEmpty()) {
        textAt(w / 2 - fm.horizontalAdvance(sCaption) / 2, h / 2 - th / 2, sCaption);
    } else {
        // With two captions the upper one ends at mid-height and the lower one starts slightly
        // above it, at h / 2.2.
        textAt(w / 2 - fm.horizontalAdvance(sCaptionUp) / 2, h / 2 - th, sCaptionUp);
        textAt(w / 2 - fm.horizontalAdvance(sCaption) / 2, h / 2.2, sCaption);
    }
    painter.restore();
}
