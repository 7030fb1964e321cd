#pragma once
// The pictures of the connect button: the closed port and the connected one.
#include <QColor>
#include <QPixmap>

QPixmap portPicture(bool connected);
// The refresh button's picture: a circling arrow in `ink`.
QPixmap refreshPicture(const QColor &ink = QColor(50, 50, 50));
