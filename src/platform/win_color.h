#pragma once
// Colours as the flowchart files and the themes store them: Windows RGB
// values with red in the low byte, or, with the top bit set, a reference to a
// system colour by its index in the low byte (0x80000005 window background,
// 0x80000008 window text, ...). References resolve to fixed colours here, the
// classic defaults, so a flowchart looks the same on every desktop.
#include <QColor>
#include <cstdint>

QColor WinColor(std::uint32_t value);

// The Windows RGB value of a colour (red in the low byte).
constexpr std::uint32_t RGB(int r, int g, int b)
{
    return static_cast<std::uint32_t>(r & 0xFF) | (static_cast<std::uint32_t>(g & 0xFF) << 8)
        | (static_cast<std::uint32_t>(b & 0xFF) << 16);
}

// The contrast ratio of two colours (1 to 21), from their relative
// luminance as screens show them.
double contrastRatio(const QColor &a, const QColor &b);

// `text` as shown on `background`: unchanged on a light background; on a
// dark one (the Dark theme's panels) mixed toward white, keeping its hue,
// just enough for a contrast of 4.5 to 1, so a red status still reads red.
QColor readableOn(const QColor &text, const QColor &background);
