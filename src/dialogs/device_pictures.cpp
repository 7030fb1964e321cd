/*
 * Paints each device illustration from fixed coordinates. Every function hands drawnPicture() a
 * size and a lambda, and the lambda draws in units of that size. Shapes go down back to front, so
 * a later one covers an earlier one and the order of statements is part of the picture. Pen and
 * brush stay in force until changed, so each shape takes the last ones set.
 */
#include "dialogs/device_pictures.h"

#include "controls/drawn_picture.h"

#include <QPainterPath>

QPixmap servoPicture()
{
    return drawnPicture(QSize(90, 70), [](QPainter &p) {
        p.setPen(QPen(QColor(40, 40, 40), 1.5));
        p.setBrush(QColor(30, 90, 170));
        p.drawRoundedRect(QRectF(8, 24, 74, 36), 4, 4); // body
        p.drawRect(QRectF(2, 34, 86, 8));               // mounting tabs
        p.setBrush(QColor(240, 240, 240));
        p.drawEllipse(QPointF(28, 24), 7, 7);            // shaft
        p.drawRoundedRect(QRectF(22, 6, 12, 26), 6, 6);  // horn
        p.setBrush(QColor(40, 40, 40));
        // Comes after the horn, which spans 22 to 34 and has just covered most of the shaft
        // circle; the dot marks the axis at x = 28 again.
        p.drawEllipse(QPointF(28, 24), 2, 2);
    });
}

QPixmap stepperPicture()
{
    return drawnPicture(QSize(80, 80), [](QPainter &p) {
        p.setPen(QPen(QColor(40, 40, 40), 1.5));
        p.setBrush(QColor(70, 70, 80));
        p.drawRoundedRect(QRectF(6, 6, 68, 68), 8, 8); // square frame
        p.setBrush(QColor(150, 150, 160));
        p.drawEllipse(QPointF(40, 40), 22, 22);
        p.setBrush(QColor(230, 230, 230));
        p.drawEllipse(QPointF(40, 40), 6, 6); // shaft
        p.setBrush(QColor(40, 40, 40));
        // The holes sit at 14 and 66, each 26 units from the centre line at 40, so they stay
        // symmetrical in the 80 by 80 picture.
        for (const QPointF &hole : {QPointF(14, 14), QPointF(66, 14), QPointF(14, 66), QPointF(66, 66)})
            p.drawEllipse(hole, 3, 3);
    });
}

QPixmap buzzerPicture()
{
    return drawnPicture(QSize(80, 60), [](QPainter &p) {
        p.setPen(QPen(QColor(40, 40, 40), 1.5));
        p.setBrush(QColor(30, 30, 30));
        p.drawEllipse(QPointF(26, 30), 20, 20);
        p.setBrush(QColor(90, 90, 90));
        p.drawEllipse(QPointF(26, 30), 4, 4);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(200, 60, 60), 2.5, Qt::SolidLine, Qt::RoundCap));
        // QPainter counts arc angles in sixteenths of a degree, anticlockwise from three o'clock.
        // Starting at -35 and sweeping 70 degrees makes each arc open evenly to the right. The
        // widest, r = 46, reaches x = 72 and so fits the width of 80.
        for (int r : {30, 38, 46})
            p.drawArc(QRectF(26 - r, 30 - r, 2 * r, 2 * r), -35 * 16, 70 * 16);
    });
}

QPixmap shiftRegisterPicture()
{
    return drawnPicture(QSize(150, 90), [](QPainter &p) {
        // The board strip.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(20, 110, 60));
        p.drawRoundedRect(QRectF(2, 2, 146, 86), 6, 6);
        p.setBrush(QColor(200, 170, 60));
        for (int i = 0; i < 8; ++i)
            p.drawEllipse(QPointF(22 + i * 15, 12), 3, 3);
        // Eight legs above and below the chip.
        p.setBrush(QColor(200, 200, 205));
        // The upper legs end at y = 34 and the lower ones begin at 66, while the chip covers 32 to
        // 68. Painting the chip afterwards hides two units of each leg.
        for (int i = 0; i < 8; ++i) {
            p.drawRect(QRectF(20 + i * 15, 24, 5, 10));
            p.drawRect(QRectF(20 + i * 15, 66, 5, 10));
        }
        // The chip with its notch and marking.
        p.setBrush(QColor(35, 35, 38));
        p.drawRoundedRect(QRectF(12, 32, 126, 36), 3, 3);
        p.setBrush(QColor(70, 70, 75));
        p.drawEllipse(QPointF(12, 50), 5, 5);
        // Text is drawn with the pen, which has been off since the board strip, so the marking
        // needs one set here.
        p.setPen(QColor(220, 220, 220));
        QFont f = p.font();
        f.setPixelSize(12);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(20, 32, 114, 36), Qt::AlignCenter, QStringLiteral("8-BIT SHIFT"));
        // Traces to the output pads.
        p.setPen(QPen(QColor(200, 170, 60), 1.5));
        for (int i = 0; i < 8; ++i)
            p.drawLine(QPointF(22 + i * 15, 15), QPointF(22 + i * 15, 24));
    });
}

QPixmap pwmPicture()
{
    return drawnPicture(QSize(120, 70), [](QPainter &p) {
        p.setPen(QPen(QColor(90, 90, 90), 1));
        p.setBrush(QColor(250, 250, 245));
        p.drawRoundedRect(QRectF(1, 1, 118, 68), 5, 5);
        // The wave: short on-times at the left, long ones at the right.
        QPainterPath wave;
        const double low = 52, high = 14;
        double x = 8;
        wave.moveTo(x, low);
        // Pulse i is high for 4 * i units of a fixed period of 26: the first rises at x = 8 and
        // falls at 12, the fourth rises at 86 and falls at 102, and the line ends at 112. The
        // on-time must stay below the period, or the path would run backwards.
        for (int i = 1; i <= 4; ++i) {
            const double on = 4.0 * i, period = 26;
            wave.lineTo(x, high);
            wave.lineTo(x + on, high);
            wave.lineTo(x + on, low);
            x += period;
            wave.lineTo(x, low);
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(200, 30, 160), 2.5));
        p.drawPath(wave);
        p.setPen(QPen(QColor(150, 150, 150), 1, Qt::DashLine));
        p.drawLine(QPointF(6, 60), QPointF(114, 60));
    });
}

QPixmap dht11Picture()
{
    return drawnPicture(QSize(60, 80), [](QPainter &p) {
        // Three legs.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(190, 190, 195));
        for (int i = 0; i < 3; ++i)
            p.drawRect(QRectF(19 + i * 10, 58, 3, 20));
        // The blue body with its grille of slots.
        p.setBrush(QColor(40, 120, 215));
        p.drawRoundedRect(QRectF(8, 2, 44, 58), 4, 4);
        p.setBrush(QColor(20, 70, 140));
        // The last row of slots ends at y = 46, just above the caption's box at 48.
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 4; ++col)
                p.drawRoundedRect(QRectF(13 + col * 9.5, 7 + row * 8.5, 6, 5), 1, 1);
        p.setPen(QColor(255, 255, 255));
        QFont f = p.font();
        f.setPixelSize(8);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(8, 48, 44, 11), Qt::AlignCenter, QStringLiteral("DHT11"));
    });
}
