#include "dialogs/device_pictures.h"

#include "controls/drawn_picture.h"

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
        for (int r : {30, 38, 46})
            p.drawArc(QRectF(26 - r, 30 - r, 2 * r, 2 * r), -35 * 16, 70 * 16);
    });
}
