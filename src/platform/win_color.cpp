#include "platform/win_color.h"

#include <algorithm>
#include <cmath>

namespace {

// The classic system colours, by index.
QColor systemColor(unsigned index)
{
    switch (index) {
    case 0: return {200, 200, 200};   // scroll bar
    case 1: return {0, 0, 0};         // desktop
    case 2: return {153, 180, 209};   // active caption
    case 3: return {191, 205, 219};   // inactive caption
    case 4: return {240, 240, 240};   // menu bar
    case 5: return {255, 255, 255};   // window background
    case 6: return {100, 100, 100};   // window frame
    case 7: return {0, 0, 0};         // menu text
    case 8: return {0, 0, 0};         // window text
    case 9: return {0, 0, 0};         // caption text
    case 10: return {180, 180, 180};  // active border
    case 11: return {244, 247, 252};  // inactive border
    case 12: return {171, 171, 171};  // application workspace
    case 13: return {0, 120, 215};    // highlight
    case 14: return {255, 255, 255};  // highlight text
    case 15: return {240, 240, 240};  // button face
    case 16: return {160, 160, 160};  // button shadow
    case 17: return {109, 109, 109};  // grey text
    case 18: return {0, 0, 0};        // button text
    case 19: return {0, 0, 0};        // inactive caption text
    case 20: return {255, 255, 255};  // button highlight
    case 21: return {105, 105, 105};  // 3-D dark shadow
    case 22: return {227, 227, 227};  // 3-D light
    case 23: return {0, 0, 0};        // tool tip text
    case 24: return {255, 255, 225};  // tool tip background
    default: return {0, 0, 0};
    }
}

} // namespace

QColor WinColor(std::uint32_t value)
{
    if (value & 0x80000000u)
        return systemColor(value & 0xFFu);
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

namespace {

double linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &c)
{
    return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor &text, const QColor &background)
{
    // Below this a background counts as dark: white text reads far better
    // on it than black.
    constexpr double kDark = 0.18;
    constexpr double kWanted = 4.5;
    if (luminance(background) >= kDark)
        return text;
    QColor shown = text;
    for (int step = 1; step <= 20 && contrastRatio(shown, background) < kWanted; ++step) {
        const double t = step / 20.0;
        shown = QColor::fromRgbF(static_cast<float>(text.redF() + (1 - text.redF()) * t),
                                 static_cast<float>(text.greenF() + (1 - text.greenF()) * t),
                                 static_cast<float>(text.blueF() + (1 - text.blueF()) * t));
    }
    return shown;
}
