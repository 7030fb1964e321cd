#pragma once
// The program's own pictures (toolbar buttons, palette entries, cursors,
// lamps) are drawn, not loaded: one helper gives each a transparent canvas
// with smooth edges.
#include <QPainter>
#include <QPixmap>
#include <QSize>

template <class Draw>
QPixmap drawnPicture(const QSize &size, Draw &&draw)
{
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return picture;
}
