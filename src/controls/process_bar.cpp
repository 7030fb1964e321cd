/*
 * Draws a level bar into a kept image and copies that image to the screen when the widget is
 * painted. Property changes, resizing and showing lead to DrawProgress, which rebuilds the image
 * in the order background, bar, text, border, then requests a repaint and emits ProcessChange.
 * Construction and loading run through the same setters, so they redraw and emit many times as
 * well.
 */
#include "controls/process_bar.h"

#include "controls/rounding.h"
#include "controls/saved_form.h"
#include "platform/win_color.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace {

// System colour references: the high bit marks them and the low byte is the Windows colour index,
// so 0x80000010 is index 16. WinColor turns them into real colours when drawing.
const std::uint32_t kButtonShadow = 0x80000010;
const std::uint32_t kButtonHighlight = 0x80000014;
const std::uint32_t kDarkShadow = 0x80000015;
const std::uint32_t kLight = 0x80000016;

// One ring of a three-dimensional edge on the rectangle's edge pixels:
// top and left in one colour, right and bottom in the other.
void edgeRing(QPainter &p, const QRect &r, std::uint32_t topLeft, std::uint32_t bottomRight)
{
    // An inner ring can shrink to nothing: a surface 2 pixels wide leaves an inner width of 0.
    if (r.width() < 1 || r.height() < 1)
        return;
    const QColor tl = WinColor(topLeft);
    const QColor br = WinColor(bottomRight);
    p.fillRect(r.left(), r.top(), r.width(), 1, tl);
    p.fillRect(r.left(), r.top(), 1, r.height(), tl);
    // Filled after the top and left lines, so the shared top-right and bottom-left corner pixels
    // take the second colour.
    p.fillRect(r.left(), r.bottom(), r.width(), 1, br);
    p.fillRect(r.right(), r.top(), 1, r.height(), br);
}

// Limits a value before it is narrowed to 16 bits, so 40000 becomes 32767 instead of wrapping to
// -25536.
int clampShort(int v)
{
    return std::clamp(v, -32768, 32767);
}

} // namespace

cProcessbar::cProcessbar(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A new bar: the container's font, then every default through its setter.
    setMax(100);
    setValue(0);
    // The setter is needed even for the default colour, because it also builds mBarBrush; an empty
    // brush would leave the solid bar unpainted.
    setBarColor(0xFF0000);
    setTextColor(0);
    setBackColor(0xFFFFFF);
    setBorderColor(kButtonShadow);
    setShowText(true);
    setBackStyle(0);
    setBarType(0);
    setBorderSize(1);
    setBorderStyle(7);
    setTextAlign(1);
    setOrientation(0);
}

void cProcessbar::setValue(int value)
{
    value = clampShort(value);
    if (value < 0)
        value = 0;
    // A Max of 0 or less sets no upper limit, which loadProperties relies on. With Max 100, 250
    // becomes 100.
    if (mMax > 0 && value > mMax)
        value = mMax;
    mValue = static_cast<std::int16_t>(value);
    DrawProgress();
}

void cProcessbar::setMax(int value)
{
    mMax = static_cast<std::int16_t>(clampShort(value));
}

void cProcessbar::setBackColor(std::uint32_t color)
{
    mBackColor = color;
    DrawProgress();
}

void cProcessbar::setFontProperty(const QFont &f)
{
    // QWidget::setFont does not touch the kept image, so the text has to be drawn again
    // afterwards.
    setFont(f);
    DrawProgress();
}

void cProcessbar::setBarColor(std::uint32_t color)
{
    mBarColor = color;
    // Resolved once here, while the other colours are resolved at each redraw.
    mBarBrush = QBrush(WinColor(color));
    DrawProgress();
}

void cProcessbar::setBorderColor(std::uint32_t color)
{
    mBorderColor = color;
    DrawProgress();
}

void cProcessbar::setTextColor(std::uint32_t color)
{
    mTextColor = color;
    DrawProgress();
}

void cProcessbar::setShowText(bool show)
{
    mShowText = show;
    DrawProgress();
}

void cProcessbar::setBorderSize(int size)
{
    mBorderSize = static_cast<std::int16_t>(clampShort(size));
    DrawProgress();
}

void cProcessbar::setTextAlign(std::int32_t align)
{
    mTextAlign = align;
    DrawProgress();
}

void cProcessbar::setBackTexture(const QImage &picture)
{
    mBackTexture = picture;
    // A null picture gives an empty brush, and its NoBrush style is what the painting code tests
    // to see that there is no texture.
    mBackTextureBrush = picture.isNull() ? QBrush() : QBrush(picture);
    DrawProgress();
}

void cProcessbar::setBarTexture(const QImage &picture)
{
    mBarTexture = picture;
    mBarTextureBrush = picture.isNull() ? QBrush() : QBrush(picture);
    DrawProgress();
}

void cProcessbar::setBackStyle(std::int32_t style)
{
    mBackStyle = style;
    DrawProgress();
}

void cProcessbar::setBarType(std::int32_t type)
{
    mBarType = type;
    DrawProgress();
}

void cProcessbar::setOrientation(std::int32_t orientation)
{
    mOrientation = orientation;
    DrawProgress();
}

void cProcessbar::setBorderStyle(std::int32_t style)
{
    mBorderStyle = style;
    DrawProgress();
}

QList<QPair<QString, QVariant>> cProcessbar::saveProperties() const
{
    using namespace savedform;
    Entries out;
    // Naming int as the type stores the 16-bit members as plain ints; readShort checks their range
    // when they come back.
    write<int>(out, QStringLiteral("Value"), mValue, 0);
    write<int>(out, QStringLiteral("Max"), mMax, 100);
    write<std::uint32_t>(out, QStringLiteral("BackColor"), mBackColor, 0xFFFFFF);
    // The host's default font: the container's, or the application's for a
    // control on its own.
    if (font() != (parentWidget() ? parentWidget()->font() : QApplication::font()))
        out.append({QStringLiteral("Font"), font().toString()});
    write<std::uint32_t>(out, QStringLiteral("BarColor"), mBarColor, 0xFF0000);
    write<std::uint32_t>(out, QStringLiteral("BorderColor"), mBorderColor, kButtonShadow);
    write<std::uint32_t>(out, QStringLiteral("TextColor"), mTextColor, 0);
    write<bool>(out, QStringLiteral("ShowText"), mShowText, true);
    write<int>(out, QStringLiteral("BorderSize"), mBorderSize, 1);
    write<std::int32_t>(out, QStringLiteral("TextAlign"), mTextAlign, 1);
    writePicture(out, QStringLiteral("BackTexture"), mBackTexture);
    writePicture(out, QStringLiteral("BarTexture"), mBarTexture);
    write<std::int32_t>(out, QStringLiteral("BackStyle"), mBackStyle, 0);
    write<std::int32_t>(out, QStringLiteral("BarType"), mBarType, 0);
    write<std::int32_t>(out, QStringLiteral("Orientation"), mOrientation, 0);
    write<std::int32_t>(out, QStringLiteral("BorderStyle"), mBorderStyle, 7);
    return out;
}

void cProcessbar::loadProperties(const QVariantMap &saved)
{
    using namespace savedform;
    // Max is still 0 while Value is read, so a saved Value comes back unclamped.
    mMax = 0;
    // Only the upper limit is lifted: 150 saved with Max 100 stays 150, while a negative Value
    // still becomes 0. The setter emits ProcessChange at once, so a connected handler runs while
    // the later properties still hold their old values.
    setValue(readShort(saved, QStringLiteral("Value"), 0));
    setMax(readShort(saved, QStringLiteral("Max"), 100));
    // Neither the background colour nor the font redraws here; the setters that follow do.
    mBackColor = readColour(saved, QStringLiteral("BackColor"), 0xFFFFFF);
    setFont(readFont(saved, QStringLiteral("Font"), parentWidget() ? parentWidget()->font() : QApplication::font()));
    setBarColor(readColour(saved, QStringLiteral("BarColor"), 0xFF0000));
    setBorderColor(readColour(saved, QStringLiteral("BorderColor"), kButtonShadow));
    setTextColor(readColour(saved, QStringLiteral("TextColor"), 0));
    setShowText(readBool(saved, QStringLiteral("ShowText"), true));
    setBackStyle(readInt(saved, QStringLiteral("BackStyle"), 0));
    setBarType(readInt(saved, QStringLiteral("BarType"), 0));
    setBorderSize(readShort(saved, QStringLiteral("BorderSize"), 1));
    setBorderStyle(readInt(saved, QStringLiteral("BorderStyle"), 7));
    setTextAlign(readInt(saved, QStringLiteral("TextAlign"), 1));
    setOrientation(readInt(saved, QStringLiteral("Orientation"), 0));
    setBackTexture(readPicture(saved, QStringLiteral("BackTexture")));
    setBarTexture(readPicture(saved, QStringLiteral("BarTexture")));
}

void cProcessbar::DrawProgress()
{
    const int W = width();
    const int H = height();
    // The image is remade only when the size changes. A widget without width or height gets a null
    // image: drawing is skipped, but the signal still goes out.
    if (mSurface.size() != QSize(W, H))
        mSurface = W > 0 && H > 0 ? QImage(W, H, QImage::Format_RGB32) : QImage();
    // Reset first, so that both describe this redraw even when no bar or text is drawn.
    mBarLength = 0;
    mShownText.clear();
    if (!mSurface.isNull()) {
        mSurface.setDevicePixelRatio(1);
        QPainter p(&mSurface);
        p.setRenderHint(QPainter::Antialiasing, false);
        // This plain fill remains wherever no texture covers it.
        p.fillRect(0, 0, W, H, WinColor(mBackColor));
        PaintBackground(p);

        long len = 0;
        // Guards the division below, since Max may be 0 or negative; no bar is drawn then.
        if (mMax >= 1) {
            const float along = mOrientation == 0 ? static_cast<float>(W) : static_cast<float>(H);
            // The division truncates, so the bar reaches full length only once Value reaches Max:
            // 99 of 100 over 50 pixels gives 4950 / 100 = 49.
            if (mOrientation == 0 || mOrientation == 1)
                len = roundHalfEven(static_cast<float>(mValue) * along) / mMax;
        }
        if (len > 0) {
            const QRect bar = mOrientation == 0 ? QRect(0, 0, static_cast<int>(len), H)
                                                : QRect(0, 0, W, static_cast<int>(len));
            // A texture is tiled from the surface's top-left corner, so a growing bar uncovers
            // more of the picture instead of stretching it.
            if (mBarType == 0)
                p.fillRect(bar, mBarBrush);
            else if (mBarType == 1 && mBarTextureBrush.style() != Qt::NoBrush)
                p.fillRect(bar, mBarTextureBrush);
            // Recorded also when BarType paints nothing, and larger than the surface when a loaded
            // Value exceeds Max.
            mBarLength = static_cast<int>(len);
        }

        if (mShowText) {
            // Shows Value itself, not its share of Max: 30 with Max 60 reads "30%" beside a
            // half-filled bar.
            const QString text = QString::number(mValue) + QLatin1Char('%');
            const QFontMetrics fm(font());
            const int tw = fm.horizontalAdvance(text);
            const int th = fm.height();
            // Both axes start centred and TextAlign then moves one of them, y when vertical and x
            // otherwise. A 31-pixel text in a width of 100 starts at 34 centred and at 100 - 31 -
            // 4 = 65 on the right.
            int x = (W - tw) / 2;
            int y = (H - th) / 2;
            if (mOrientation == 1) {
                if (mTextAlign == 0)
                    y = 3;
                else if (mTextAlign == 2)
                    y = H - th - 4;
            } else if (mTextAlign == 0) {
                x = 3;
            } else if (mTextAlign == 2) {
                x = W - tw - 4;
            }
            p.setFont(font());
            p.setPen(WinColor(mTextColor));
            // drawText expects the baseline, so the ascent is added to the top of the text.
            p.drawText(x, y + fm.ascent(), text);
            mShownText = text;
        }
        // Comes last so that the bar and the text cannot cover the border.
        DrawBorder(p);
    }
    update();
    // Sent after the surface is complete, so handlers can read the new state, and also on resize
    // and show when Value is unchanged. A handler that always calls a redrawing setter of this bar
    // would re-enter here without end.
    emit ProcessChange(mValue);
}

void cProcessbar::PaintBackground(QPainter &p)
{
    if (mBackStyle == 1 && mBackTextureBrush.style() != Qt::NoBrush)
        p.fillRect(0, 0, mSurface.width(), mSurface.height(), mBackTextureBrush);
}

void cProcessbar::DrawBorder(QPainter &p)
{
    const QRect all(0, 0, mSurface.width(), mSurface.height());
    const QRect inner = all.adjusted(1, 1, -1, -1);
    switch (mBorderStyle) {
    case 1: // raised outer line
        edgeRing(p, all, kButtonHighlight, kButtonShadow);
        break;
    case 2: // raised outer and inner lines
        edgeRing(p, all, kButtonHighlight, kDarkShadow);
        edgeRing(p, inner, kLight, kButtonShadow);
        break;
    case 3: // sunken outer line
        edgeRing(p, all, kButtonShadow, kButtonHighlight);
        break;
    case 4: // sunken outer and inner lines
        edgeRing(p, all, kButtonShadow, kButtonHighlight);
        edgeRing(p, inner, kDarkShadow, kLight);
        break;
    case 5: // bump: raised outside, sunken inside
        edgeRing(p, all, kLight, kDarkShadow);
        edgeRing(p, inner, kButtonShadow, kButtonHighlight);
        break;
    case 6: // etched: sunken outside, raised inside
        edgeRing(p, all, kButtonShadow, kButtonHighlight);
        edgeRing(p, inner, kButtonHighlight, kButtonShadow);
        break;
    case 7: {
        // An outline of BorderSize pixels on all four sides.
        const int rings = std::min<int>(mBorderSize, std::min(all.width(), all.height()) / 2 + 1);
        // Ring n needs more than 2n pixels each way, so the cap drops rings that could not show: a
        // height of 10 limits a BorderSize of 500 to 6 passes, the last one empty. A size of 0 or
        // less draws none.
        for (int n = 0; n < rings; ++n)
            edgeRing(p, all.adjusted(n, n, -n, -n), mBorderColor, mBorderColor);
        break;
    }
    default:
        break;
    }
}

void cProcessbar::paintEvent(QPaintEvent *)
{
    if (mSurface.isNull())
        return;
    QPainter p(this);
    // The surface has the widget's size, so this copy covers the area that WA_OpaquePaintEvent
    // promises to paint.
    p.drawImage(0, 0, mSurface);
}

void cProcessbar::resizeEvent(QResizeEvent *)
{
    DrawProgress();
}

void cProcessbar::showEvent(QShowEvent *)
{
    // Picks up what changed without a redraw, such as a new Max or a font inherited from the
    // parent.
    DrawProgress();
}
