#pragma once
// The colour routines and pen operations that the push button's face is
// drawn with. Colours are Windows RGB values (red in the low byte) or system
// colour references; rectangles are (left, top, right, bottom) with right
// and bottom exclusive. Everything is drawn into a plain image at one device
// pixel per pixel, with antialiasing off, so the face is exact to the pixel.
#include <QImage>
#include <QPainter>
#include <cstdint>

// A value of 0 .. 0xFFFFFF unchanged; anything else names a system colour
// by its low bits and gives that colour's RGB value.
std::uint32_t TranslateColour(std::uint32_t c);

struct RGBParts {
    int red, green, blue;
};
RGBParts SplitColour(std::uint32_t c);

// Red and green move by `a`, blue by its own share of it, blue * a / 192
// (truncated); each channel limited to 0..255.
std::uint32_t ShiftColour(std::uint32_t c, int a);

// Each channel plus `a`, limited to 0..255.
std::uint32_t LightenColour(std::uint32_t c, int a);

struct FaceRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const FaceRect &) const = default;
};

// Pen and brush operations over the face image.
class FacePainter {
public:
    explicit FacePainter(QImage &face);

    int width() const { return mFace.width(); }
    int height() const { return mFace.height(); }
    QPainter &painter() { return mPainter; }

    // A solid one-pixel line from (x1, y1) towards (x2, y2), the end point
    // itself not drawn.
    void DrawPenLine(int x1, int y1, int x2, int y2, std::uint32_t c);
    // Fills the rectangle, or draws its outline on its own edge pixels
    // (columns left and right - 1, rows top and bottom - 1). What falls
    // outside the image is not drawn.
    void FillOrFrameRect(const FaceRect &r, std::uint32_t c, bool fill);
    void SetPixel(int x, int y, std::uint32_t c);
    void Fill(std::uint32_t c);
    // The dotted focus rectangle: every other pixel of the outline inverted.
    void InvertDottedFrame(const FaceRect &r);

private:
    QImage &mFace;
    QPainter mPainter;
};

// The gradient of the XP look: rows 1 .. H of `base` darkened by about
// 25 x row / H (normal) or, pressed, rows H - 1 .. 0 of p0 darkened by
// about 15 x i / H upwards.
void DrawXPGradient(FacePainter &f, std::uint32_t base, bool pressed);
