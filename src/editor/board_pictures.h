#pragma once
// The pictures of the connect button: the closed port and the connected one.
#include <QPixmap>

QPixmap portPicture(bool connected);
// The refresh button's picture.
QPixmap refreshPicture();
