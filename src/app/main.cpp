/*
 * Names the Qt application, then hands control to tarnwickMain().
 */
#include "app/start.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarnwick"));
    return tarnwickMain(app);
}
