#include "controls/window_placement.h"

#include <QWidget>

void SetTopMost(QWidget *window, bool onTop)
{
    if (!window)
        return;
    // Shown without activation: the window that has the focus keeps it.
    window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop) {
        const QPoint place = window->pos();
        window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop); // hides a shown window
        window->move(place);
    }
    window->show();
}

QPoint PlaceBesideBlock(const QRect &block, const QSize &dialog, const QRect &screen, int gap)
{
    // Right and bottom edges as positions just past the last pixel.
    const int screenRight = screen.x() + screen.width();
    const int screenBottom = screen.y() + screen.height();
    const int blockRight = block.x() + block.width();
    const int blockBottom = block.y() + block.height();

    int x = blockRight + gap;
    int y = block.y();
    if (x + dialog.width() > screenRight) {
        x = block.x() - dialog.width() - gap;
        y = block.y();
        if (x < screen.x()) {
            x = block.x();
            y = blockBottom + gap;
            if (y + dialog.height() > screenBottom)
                y = block.y() - dialog.height() - gap;
        }
    }
    if (x < screen.x())
        x = screen.x();
    if (y < screen.y())
        y = screen.y();
    if (x + dialog.width() > screenRight)
        x = screenRight - dialog.width();
    if (y + dialog.height() > screenBottom)
        y = screenBottom - dialog.height();
    return {x, y};
}
