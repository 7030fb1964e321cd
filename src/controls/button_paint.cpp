/*
 * Does the colour arithmetic and pixel drawing for a button face held in a QImage. The drawing
 * operations turn their colour into a QColor through TranslateColour, so they accept system colour
 * references as well as RGB values. A FacePainter keeps one QPainter open on the image, which must
 * outlive it, and closes it only while the focus frame changes pixels directly. DrawXPGradient
 * builds on DrawPenLine and ShiftColour.
 */
#include "controls/button_paint.h"

#include "controls/rounding.h"
#include "platform/win_color.h"

#include <algorithm>

namespace {

int limit(int v)
{
    return std::clamp(v, 0, 255);
}

QColor qcolor(std::uint32_t c)
{
    return WinColor(TranslateColour(c));
}

} // namespace

std::uint32_t TranslateColour(std::uint32_t c)
{
    if (c <= 0xFFFFFF)
        return c;
    // The top byte only marks a system colour and is dropped; an index above 255 gives black.
    const std::uint32_t index = c & 0xFFFFFF;
    if (index > 0xFF)
        return 0;
    const QColor system = WinColor(0x80000000u | index);
    return RGB(system.red(), system.green(), system.blue());
}

RGBParts SplitColour(std::uint32_t c)
{
    return {static_cast<int>(c & 255), static_cast<int>((c / 256) % 256), static_cast<int>((c / 65536) % 256)};
}

// With a = -25, a blue of 100 moves by -2500 / 192, truncated to -13, and becomes 87, while a red
// of 100 becomes 75.
std::uint32_t ShiftColour(std::uint32_t c, int a)
{
    const RGBParts p = SplitColour(c);
    return RGB(limit(p.red + a), limit(p.green + a), limit(p.blue + (p.blue * a) / 192));
}

std::uint32_t LightenColour(std::uint32_t c, int a)
{
    const RGBParts p = SplitColour(c);
    return RGB(limit(p.red + a), limit(p.green + a), limit(p.blue + a));
}

FacePainter::FacePainter(QImage &face) : mFace(face), mPainter(&face)
{
    mPainter.setRenderHint(QPainter::Antialiasing, false);
    mPainter.setRenderHint(QPainter::TextAntialiasing, true);
}

void FacePainter::DrawPenLine(int x1, int y1, int x2, int y2, std::uint32_t c)
{
    const QColor colour = qcolor(c);
    if (y1 == y2) {
        if (x1 == x2)
            return;
        // A line drawn backwards still includes its start and leaves out its end: from 5 to 2 it
        // fills columns 3, 4 and 5.
        const int from = x1 < x2 ? x1 : x2 + 1;
        mPainter.fillRect(from, y1, std::abs(x2 - x1), 1, colour);
        return;
    }
    if (x1 == x2) {
        const int from = y1 < y2 ? y1 : y2 + 1;
        mPainter.fillRect(x1, from, 1, std::abs(y2 - y1), colour);
        return;
    }
    // Any other slope: step along the longer axis, stopping before the end.
    const int dx = x2 - x1, dy = y2 - y1;
    // Never zero here, since level and upright lines have returned above. From (0, 0) to (3, 1)
    // there are 3 steps, giving (0, 0), (1, 0) and (2, 1).
    const int steps = std::max(std::abs(dx), std::abs(dy));
    for (int i = 0; i < steps; ++i) {
        const int x = x1 + static_cast<int>(roundHalfEven(static_cast<double>(dx) * i / steps));
        const int y = y1 + static_cast<int>(roundHalfEven(static_cast<double>(dy) * i / steps));
        SetPixel(x, y, c);
    }
}

void FacePainter::FillOrFrameRect(const FaceRect &r, std::uint32_t c, bool fill)
{
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    const QColor colour = qcolor(c);
    if (fill) {
        mPainter.fillRect(r.left, r.top, r.width(), r.height(), colour);
        return;
    }
    mPainter.fillRect(r.left, r.top, r.width(), 1, colour);
    mPainter.fillRect(r.left, r.bottom - 1, r.width(), 1, colour);
    mPainter.fillRect(r.left, r.top, 1, r.height(), colour);
    mPainter.fillRect(r.right - 1, r.top, 1, r.height(), colour);
}

void FacePainter::SetPixel(int x, int y, std::uint32_t c)
{
    if (x < 0 || y < 0 || x >= mFace.width() || y >= mFace.height())
        return;
    mPainter.fillRect(x, y, 1, 1, qcolor(c));
}

void FacePainter::Fill(std::uint32_t c)
{
    mPainter.fillRect(0, 0, mFace.width(), mFace.height(), qcolor(c));
}

void FacePainter::InvertDottedFrame(const FaceRect &r)
{
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    // The painter must let go of the image while its pixels are changed.
    mPainter.end();
    auto invert = [this](int x, int y) {
        if (x < 0 || y < 0 || x >= mFace.width() || y >= mFace.height())
            return;
        const QRgb v = mFace.pixel(x, y);
        mFace.setPixel(x, y, qRgb(255 - qRed(v), 255 - qGreen(v), 255 - qBlue(v)));
    };
    // Walk the outline once, clockwise, inverting every other pixel.
    int n = 0;
    // The count n runs on from side to side, so the dots keep their spacing around the corners.
    // Inverting the same frame a second time restores the pixels.
    for (int x = r.left; x < r.right; ++x, ++n)
        if (n % 2 == 0)
            invert(x, r.top);
    for (int y = r.top + 1; y < r.bottom; ++y, ++n)
        if (n % 2 == 0)
            invert(r.right - 1, y);
    // In a frame one row high this side is the top row again, and a second pass could undo its
    // dots; the check before the left side does the same for one column.
    if (r.bottom - 1 > r.top)
        for (int x = r.right - 2; x >= r.left; --x, ++n)
            if (n % 2 == 0)
                invert(x, r.bottom - 1);
    if (r.right - 1 > r.left)
        for (int y = r.bottom - 2; y > r.top; --y, ++n)
            if (n % 2 == 0)
                invert(r.left, y);
    // begin() resets the painter, so the hints are set again; a font or pen set through painter()
    // before this call is lost.
    mPainter.begin(&mFace);
    mPainter.setRenderHint(QPainter::Antialiasing, false);
    mPainter.setRenderHint(QPainter::TextAntialiasing, true);
}

void DrawXPGradient(FacePainter &f, std::uint32_t base, bool pressed)
{
    const int W = f.width();
    const int H = f.height();
    if (H <= 0)
        return;
    // For H = 25 the normal step is 1, so row 1 darkens by 1 and row 24 by 24; row 25 lies outside
    // the image and row 0 is not drawn. Pressed, the step is 0.6, from 1 on row 24 up to 15 on row
    // 0.
    const float step = (pressed ? 15.0f : 25.0f) / static_cast<float>(H);
    for (int i = 1; i <= H; ++i) {
        const int r = static_cast<int>(roundHalfEven(step * static_cast<float>(i)));
        const int y = pressed ? H - i : i;
        f.DrawPenLine(0, y, W, y, ShiftColour(base, -r));
    }
}
