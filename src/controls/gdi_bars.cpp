/*
 * Paints a level bar in two layers: grey over the whole image, then the coloured part on top.
 */
#include "controls/gdi_bars.h"

#include "controls/rounding.h"
#include "platform/win_color.h"

#include <QPainter>

void DrawProgressBar(QImage &target, std::int32_t value, std::int32_t maximum, std::uint32_t colour)
{
    if (target.isNull())
        return;
    if (maximum < 1)
        maximum = 100;
    if (value > maximum)
        value = maximum;
    const int width = target.width();
    const int height = target.height();
    // Divides as double, since whole numbers would give 0 below the maximum: 512 of 1024 on 101
    // pixels is 50.5, drawn as 50.
    const long w = roundHalfEven(width * (static_cast<double>(value) / maximum));
    QPainter p(&target);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(0, 0, width, height, QColor(224, 224, 224));
    if (w > 0)
        p.fillRect(0, 0, static_cast<int>(w), height, WinColor(colour));
}

void ReleaseGdiPlus()
{
}
