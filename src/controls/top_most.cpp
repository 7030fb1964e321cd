/*
 * Changes a window's stay-on-top hint only when it differs, then shows the window again if it was
 * visible.
 */
#include "controls/top_most.h"

#include <QWidget>

void SetTopMost(QWidget *window, bool topMost)
{
    if (!window || window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == topMost)
        return;
    const bool shown = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, topMost); // hides a shown window
    if (shown)
        window->show();
}
