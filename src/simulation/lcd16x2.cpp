/*
 * Keeps a two-row character display as plain state (cells, cursor, backlight, blink, colours) and
 * renders it into an off-screen image. The text operations change that state and then repaint
 * through `repaintUnlessBatching`, while clearing, blinking and the property setters go straight
 * to `PaintDisplay`. `PaintDisplay` draws the frame and the glass, then each row through `DrawRow`
 * and `DrawCell`; `paintEvent` only copies the finished image to the widget. Moving the cursor,
 * switching blinking and loading saved properties change state without a repaint, so their effect
 * shows with the next one.
 */
#include "simulation/lcd16x2.h"

#include "model/run_error.h"
#include "platform/ansi_codec.h"
#include "platform/win_color.h"

#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

namespace {

// The 5 x 7 dot font: the glyphs of the codes 32..122, five column bytes
// each (leftmost first, bit 0 the top dot row). 123..127 are blank.
constexpr std::uint8_t kFont[][5] = {
    {0x00, 0x00, 0x00, 0x00, 0x00}, {0x00, 0x00, 0x5F, 0x00, 0x00}, {0x00, 0x07, 0x00, 0x07, 0x00}, // space ! "
    {0x14, 0x7F, 0x14, 0x7F, 0x14}, {0x24, 0x2A, 0x7F, 0x2A, 0x12}, {0x23, 0x13, 0x08, 0x64, 0x62}, // # $ %
    {0x36, 0x49, 0x55, 0x22, 0x50}, {0x00, 0x05, 0x03, 0x00, 0x00}, {0x00, 0x1C, 0x22, 0x41, 0x00}, // & ' (
    {0x00, 0x41, 0x22, 0x1C, 0x00}, {0x2A, 0x1C, 0x7F, 0x1C, 0x2A}, {0x08, 0x08, 0x3E, 0x08, 0x08}, // ) * +
    {0x00, 0x50, 0x30, 0x00, 0x00}, {0x08, 0x08, 0x08, 0x08, 0x08}, {0x00, 0x60, 0x60, 0x00, 0x00}, // , - .
    {0x20, 0x10, 0x08, 0x04, 0x02}, {0x3E, 0x51, 0x49, 0x45, 0x3E}, {0x00, 0x42, 0x7F, 0x40, 0x00}, // / 0 1
    {0x42, 0x61, 0x51, 0x49, 0x46}, {0x21, 0x41, 0x45, 0x4B, 0x31}, {0x18, 0x14, 0x12, 0x7F, 0x10}, // 2 3 4
    {0x27, 0x45, 0x45, 0x45, 0x39}, {0x3C, 0x4A, 0x49, 0x49, 0x30}, {0x01, 0x71, 0x09, 0x05, 0x03}, // 5 6 7
    {0x36, 0x49, 0x49, 0x49, 0x36}, {0x06, 0x49, 0x49, 0x29, 0x1E}, {0x00, 0x36, 0x36, 0x00, 0x00}, // 8 9 :
    {0x00, 0x56, 0x36, 0x00, 0x00}, {0x00, 0x08, 0x14, 0x22, 0x41}, {0x14, 0x14, 0x14, 0x14, 0x14}, // ; < =
    {0x41, 0x22, 0x14, 0x08, 0x00}, {0x02, 0x01, 0x51, 0x09, 0x06}, {0x32, 0x49, 0x79, 0x41, 0x3E}, // > ? @
    {0x7E, 0x11, 0x11, 0x11, 0x7E}, {0x7F, 0x49, 0x49, 0x49, 0x36}, {0x3E, 0x41, 0x41, 0x41, 0x22}, // A B C
    {0x7F, 0x41, 0x41, 0x22, 0x1C}, {0x7F, 0x49, 0x49, 0x49, 0x41}, {0x7F, 0x09, 0x09, 0x01, 0x01}, // D E F
    {0x3E, 0x41, 0x41, 0x51, 0x72}, {0x7F, 0x08, 0x08, 0x08, 0x7F}, {0x00, 0x41, 0x7F, 0x41, 0x00}, // G H I
    {0x20, 0x40, 0x41, 0x3F, 0x01}, {0x7F, 0x08, 0x14, 0x22, 0x41}, {0x7F, 0x40, 0x40, 0x40, 0x40}, // J K L
    {0x7F, 0x02, 0x1C, 0x02, 0x7F}, {0x7F, 0x04, 0x08, 0x10, 0x7F}, {0x3E, 0x41, 0x41, 0x41, 0x3E}, // M N O
    {0x7F, 0x09, 0x09, 0x09, 0x06}, {0x3E, 0x41, 0x51, 0x21, 0x5E}, {0x7F, 0x09, 0x19, 0x29, 0x46}, // P Q R
    {0x26, 0x49, 0x49, 0x49, 0x32}, {0x01, 0x01, 0x7F, 0x01, 0x01}, {0x3F, 0x40, 0x40, 0x40, 0x3F}, // S T U
    {0x1F, 0x20, 0x40, 0x20, 0x1F}, {0x3F, 0x40, 0x38, 0x40, 0x3F}, {0x63, 0x14, 0x08, 0x14, 0x63}, // V W X
    {0x03, 0x04, 0x78, 0x04, 0x03}, {0x61, 0x51, 0x49, 0x45, 0x43}, {0x00, 0x7F, 0x41, 0x41, 0x00}, // Y Z [
    {0x02, 0x04, 0x08, 0x10, 0x20}, {0x00, 0x41, 0x41, 0x7F, 0x00}, {0x04, 0x02, 0x01, 0x02, 0x04}, // \ ] ^
    {0x40, 0x40, 0x40, 0x40, 0x40}, {0x00, 0x01, 0x02, 0x04, 0x00}, {0x20, 0x54, 0x54, 0x54, 0x78}, // _ ` a
    {0x7F, 0x44, 0x44, 0x44, 0x38}, {0x38, 0x44, 0x44, 0x44, 0x20}, {0x38, 0x44, 0x44, 0x48, 0x7F}, // b c d
    {0x38, 0x54, 0x54, 0x54, 0x18}, {0x08, 0x7E, 0x09, 0x01, 0x02}, {0x0C, 0x52, 0x52, 0x52, 0x3E}, // e f g
    {0x7F, 0x08, 0x04, 0x04, 0x78}, {0x00, 0x44, 0x7D, 0x40, 0x00}, {0x20, 0x40, 0x44, 0x3D, 0x00}, // h i j
    {0x7F, 0x10, 0x28, 0x44, 0x00}, {0x00, 0x41, 0x7F, 0x40, 0x00}, {0x7C, 0x04, 0x18, 0x04, 0x78}, // k l m
    {0x7C, 0x08, 0x04, 0x04, 0x78}, {0x38, 0x44, 0x44, 0x44, 0x38}, {0x7C, 0x14, 0x14, 0x14, 0x08}, // n o p
    {0x08, 0x14, 0x14, 0x14, 0x7C}, {0x7C, 0x08, 0x04, 0x04, 0x08}, {0x48, 0x54, 0x54, 0x54, 0x20}, // q r s
    {0x04, 0x3F, 0x44, 0x40, 0x20}, {0x3C, 0x40, 0x40, 0x20, 0x7C}, {0x1C, 0x20, 0x40, 0x20, 0x1C}, // t u v
    {0x3C, 0x40, 0x38, 0x40, 0x3C}, {0x44, 0x28, 0x10, 0x28, 0x44}, {0x0C, 0x50, 0x50, 0x50, 0x3C}, // w x y
    {0x44, 0x64, 0x54, 0x4C, 0x44},                                                                 // z
};
constexpr int kFirstCode = 32;
// The table is indexed by code minus 32, so glyphs must stay in code order without gaps: 'A' (65)
// is entry 33. The assertion below catches an added or dropped entry, as 91 glyphs end at 32 + 91
// - 1 = 122.
constexpr int kLastLoadedCode = kFirstCode + static_cast<int>(std::size(kFont)) - 1;
static_assert(kLastLoadedCode == 122);

constexpr std::uint32_t kBackground = RGB(20, 30, 20);
constexpr std::uint32_t kBezel = RGB(10, 10, 10);
// Replaces the backlight colour as the glass while the backlight is off; the unlit dots are then
// blended from it too.
constexpr std::uint32_t kGlassOff = RGB(30, 35, 30);
constexpr std::uint32_t kBevelLight = RGB(180, 185, 170);
constexpr std::uint32_t kBevelDark = RGB(50, 55, 50);

// The 8-bit (ANSI) code a cell draws: 32 for codes outside 32..127.
int cellCode(QChar ch)
{
    // A negative result means the character has no code, and it is drawn as a question mark rather
    // than left blank.
    int code = platform::ansiCode(ch);
    if (code < 0)
        code = '?';
    // Codes 123..127 pass through here unchanged and become blank later, in `glyph`.
    return code < 32 || code > 127 ? 32 : code;
}

} // namespace

LCD16x2::LCD16x2(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LCD16x2"));
    for (auto &row : mCells)
        row.fill(QChar(u' '));
    // Qt need not erase the widget before painting, because `paintEvent` covers it with an opaque
    // image. A paint that left gaps would show stale pixels there.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(32, 32, 32));
    setPalette(pal);
    setAutoFillBackground(true);
}

LCD16x2::~LCD16x2() = default;

std::array<std::uint8_t, 5> LCD16x2::glyph(int code)
{
    // This check keeps the table index in range; a code outside it yields five zero columns, so no
    // dot is lit.
    if (code < kFirstCode || code > kLastLoadedCode)
        return {};
    const auto &g = kFont[code - kFirstCode];
    return {g[0], g[1], g[2], g[3], g[4]};
}

std::uint32_t LCD16x2::BlendColor(std::uint32_t a, std::uint32_t b, double t)
{
    std::uint32_t out = 0;
    // The three passes treat the low, middle and high colour bytes separately. Blending 0x4AA62A
    // towards 0x101810 with t = 0.06 turns 42, 166, 74 into 40.44, 157.48, 70.52, rounded to 40,
    // 157, 71. The clamp matters only when t lies outside 0..1.
    for (int shift = 0; shift <= 16; shift += 8) {
        const double ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        const long v = std::lrint(ca + t * (cb - ca)); // halves to even
        out |= static_cast<std::uint32_t>(std::clamp<long>(v, 0, 255)) << shift;
    }
    return out;
}

double LCD16x2::scaleFor(QSizeF size)
{
    // The 32 is the 16 pixel inset of the glass on both sides, and 336 is 16 cells of 21 pixels,
    // the pitch used in `DrawRow`. A 200 x 96 control gives min(168 / 336, 64 / 64, 1) = 0.5.
    return std::min({(size.width() - 32) / 336.0, (size.height() - 32) / 64.0, 1.0});
}

QPointF LCD16x2::originFor(QSizeF size)
{
    const double s = scaleFor(size);
    // Half of the room left over goes before the field. At 200 x 96 the scale is 0.5, so the field
    // is 168 x 32 and starts at (16, 32).
    return {16 + ((size.width() - 32) - 336 * s) / 2, 16 + ((size.height() - 32) - 64 * s) / 2};
}

// ---- Operations --------------------------------------------------------------

void LCD16x2::lcdWrite(int row, int column, const QString &text)
{
    if (column < 1 && !text.isEmpty())
        throw RunError::subscriptOutOfRange();
    auto &cells = mCells[row == 1 ? 0 : 1];
    // From here `n` is a zero-based cell index. "ABC" at column 15 fills cells 14 and 15, drops
    // the C and stops with `n` at 16.
    int n = column - 1;
    for (qsizetype i = 0; i < text.size() && n < kColumns; ++i, ++n)
        cells[static_cast<size_t>(n)] = text.at(i);
    // The row is stored as given; `lcdPrint` passes it back here, so it lands in the same row
    // again.
    mCursorRow = row;
    // The cursor stops at column 16 instead of wrapping, so a following `lcdPrint` overwrites the
    // last cell.
    mCursorCol = std::min(n + 1, kColumns);
    repaintUnlessBatching();
}

void LCD16x2::lcdClear()
{
    for (auto &row : mCells)
        row.fill(QChar(u' '));
    mCursorRow = 1;
    mCursorCol = 1;
    PaintDisplay();
}

void LCD16x2::lcdSetCursor(int row, int column)
{
    // Out-of-range positions move to the nearest cell: (3, 0) becomes row 2, column 1.
    mCursorRow = std::clamp(row, 1, 2);
    mCursorCol = std::clamp(column, 1, kColumns);
}

void LCD16x2::lcdScrollLeft()
{
    for (auto &row : mCells) {
        // Copying front to back is right for a left shift, since each cell is read before it is
        // overwritten. The first character is lost and the cursor stays where it is.
        std::copy(row.begin() + 1, row.end(), row.begin());
        row.back() = QChar(u' ');
    }
    repaintUnlessBatching();
}

void LCD16x2::lcdScrollRight()
{
    for (auto &row : mCells) {
        // The ranges overlap towards the right, so the copy must run from the back; a forward copy
        // could overwrite cells before they are read.
        std::copy_backward(row.begin(), row.end() - 1, row.end());
        row.front() = QChar(u' ');
    }
    repaintUnlessBatching();
}

void LCD16x2::lcdHome()
{
    // Unlike `lcdClear`, this keeps the text; the repaint is for the blinking cursor cell, which
    // moves with the cursor.
    mCursorRow = 1;
    mCursorCol = 1;
    repaintUnlessBatching();
}

void LCD16x2::lcdBacklight(bool State)
{
    mBacklightOn = State;
    repaintUnlessBatching();
}

void LCD16x2::lcdBlink(bool State)
{
    mBlinkOn = State;
}

void LCD16x2::lcdBeginUpdate()
{
    // Checked before the increment, so a failed call leaves the depth unchanged.
    if (mUpdateDepth >= 32767)
        throw RunError::overflow();
    ++mUpdateDepth;
}

void LCD16x2::lcdEndUpdate()
{
    // An end without a matching begin leaves the depth at 0 and still repaints. With two open
    // batches, the first end only lowers the depth to 1.
    if (mUpdateDepth > 0)
        --mUpdateDepth;
    if (mUpdateDepth == 0)
        PaintDisplay();
}

void LCD16x2::TickBlink()
{
    if (!mBlinkOn)
        return;
    // Each call flips the phase once, so the caller sets the blinking pace. The repaint also
    // happens inside a batch.
    mBlinkPhase = !mBlinkPhase;
    PaintDisplay();
}

void LCD16x2::repaintUnlessBatching()
{
    if (mUpdateDepth == 0)
        PaintDisplay();
}

// ---- Properties ----------------------------------------------------------------

void LCD16x2::setBacklightColor(std::uint32_t color)
{
    mBacklightColor = color;
    PaintDisplay();
}

void LCD16x2::setPixelColor(std::uint32_t color)
{
    mPixelColor = color;
    PaintDisplay();
}

void LCD16x2::setBorderStyleLCD(int style)
{
    mBorderStyle = std::clamp(style, 0, 1);
    // Sent after the field is set and before the repaint, even when the value did not change. A
    // directly connected slot reads the new value but still finds the old image.
    emit propertyChanged(QStringLiteral("BorderStyle"));
    PaintDisplay();
}

void LCD16x2::setShowGrid(bool show)
{
    mShowGrid = show;
    emit propertyChanged(QStringLiteral("ShowGrid"));
    PaintDisplay();
}

void LCD16x2::setBacklightColorDesign(std::uint32_t color)
{
    mBacklightColor = color;
    emit propertyChanged(QStringLiteral("BacklightColor"));
    PaintDisplay();
}

void LCD16x2::setPixelColorDesign(std::uint32_t color)
{
    mPixelColor = color;
    emit propertyChanged(QStringLiteral("PixelColor"));
    PaintDisplay();
}

void LCD16x2::ReadProperties(const QVariantMap &bag)
{
    // The fallback covers missing names only. A colour that is present but cannot be converted to
    // a number becomes 0.
    auto read = [&bag](const char *name, const QVariant &fallback) { return bag.value(QLatin1String(name), fallback); };
    mBacklightColor = read("BacklightColor", kDefaultBacklightColor).toUInt();
    mPixelColor = read("PixelColor", kDefaultPixelColor).toUInt();
    mBorderStyle = std::clamp(read("BorderStyle", 1).toInt(), 0, 1);
    mShowGrid = read("ShowGrid", false).toBool();
    mBacklightOn = read("BacklightOn", true).toBool();
    mBlinkOn = read("BlinkOn", false).toBool();
}

QVariantMap LCD16x2::WriteProperties() const
{
    QVariantMap bag;
    auto write = [&bag](const char *name, const QVariant &value, const QVariant &fallback) {
        // Values equal to their default are left out, so the fallbacks here must match those in
        // `ReadProperties`. If they differed, an omitted value would come back changed.
        if (value != fallback)
            bag.insert(QLatin1String(name), value);
    };
    write("BacklightColor", mBacklightColor, kDefaultBacklightColor);
    write("PixelColor", mPixelColor, kDefaultPixelColor);
    write("BorderStyle", mBorderStyle, 1);
    write("ShowGrid", mShowGrid, false);
    write("BacklightOn", mBacklightOn, true);
    write("BlinkOn", mBlinkOn, false);
    return bag;
}

void LCD16x2::AmbientChanged(const QString &propertyName)
{
    if (propertyName == u"BackColor")
        PaintDisplay();
}

QString LCD16x2::rowText(int row) const
{
    // As in `lcdWrite`, every row other than 1 means the second; the result keeps its trailing
    // spaces.
    const auto &cells = mCells[row == 1 ? 0 : 1];
    return QString(cells.data(), kColumns);
}

// ---- Drawing -------------------------------------------------------------------

void LCD16x2::PaintDisplay()
{
    // Counted before the size check, so calls on an empty control count as well.
    ++mPaintCount;
    const QSize size = this->size();
    // With no pixels to draw on, the old image is dropped so that `surface()` does not show an
    // outdated size.
    if (size.isEmpty()) {
        mSurface = QImage();
        return;
    }
    // The image is reused while the size stays the same; that works because the next fill covers
    // every pixel of it.
    if (mSurface.size() != size)
        mSurface = QImage(size, QImage::Format_RGB32);
    const double W = size.width(), H = size.height();
    QPainter p(&mSurface);
    p.fillRect(QRect(QPoint(0, 0), size), WinColor(kBackground));
    const std::uint32_t glass = mBacklightOn ? mBacklightColor : kGlassOff;
    p.fillRect(QRectF(QPointF(10, 10), QPointF(W - 10, H - 10)), WinColor(kBezel));
    p.fillRect(QRectF(QPointF(16, 16), QPointF(W - 16, H - 16)), WinColor(glass));
    p.setPen(WinColor(kBevelLight));
    p.drawLine(QPointF(10, 10), QPointF(W - 10, 10));
    p.drawLine(QPointF(10, 10), QPointF(10, H - 10));
    p.setPen(WinColor(kBevelDark));
    p.drawLine(QPointF(W - 10, 10), QPointF(W - 10, H - 10));
    p.drawLine(QPointF(10, H - 10), QPointF(W - 10, H - 10));
    const double s = scaleFor(QSizeF(W, H));
    const QPointF origin = originFor(QSizeF(W, H));
    DrawRow(p, 1, origin.x(), origin.y(), s, glass);
    // The second row starts 34 unscaled pixels below the first, so the distance shrinks with the
    // dots.
    DrawRow(p, 2, origin.x(), origin.y() + 34 * s, s, glass);
    // Painting on the image ends before `update` asks Qt for a later `paintEvent`, which does the
    // copying.
    p.end();
    update();
}

void LCD16x2::DrawRow(QPainter &p, int row, double x, double y, double s, std::uint32_t glass)
{
    const auto &cells = mCells[static_cast<size_t>(row - 1)];
    for (int i = 0; i < kColumns; ++i) {
        // Cursor positions count from 1 and the loop from 0.
        const bool cursorCell = i + 1 == mCursorCol && row == mCursorRow;
        DrawCell(p, cells[static_cast<size_t>(i)], cursorCell, x + 21 * s * i, y, s, glass);
    }
}

void LCD16x2::DrawCell(QPainter &p, QChar ch, bool cursorCell, double x, double y, double s, std::uint32_t glass)
{
    const auto g = glyph(cellCode(ch));
    // The cell is inverted only in the blink phase that is on; a steady display shows no cursor
    // mark.
    const bool inverted = cursorCell && mBlinkOn && mBlinkPhase;
    const QColor lit = WinColor(mPixelColor);
    // An unlit dot lies 6% of the way from its background to the pixel colour, which keeps the dot
    // matrix faintly visible.
    const QColor unlit = WinColor(BlendColor(inverted ? mBacklightColor : glass, mPixelColor, 0.06));
    const double side = 2.2 * s;
    // The eighth dot row lies below the 7-row font, so it lights up only in an inverted cell.
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 5; ++c) {
            const bool on = ((g[static_cast<size_t>(c)] >> r) & 1) != 0;
            // The dots sit 3 units apart and are 2.2 wide, leaving a gap of 0.8. Comparing with
            // `inverted` swaps lit and unlit for the cursor cell.
            p.fillRect(QRectF(x + 3 * s + 3 * s * c, y + 3 * s + 3 * s * r, side, side), on != inverted ? lit : unlit);
        }
    }
}

void LCD16x2::paintEvent(QPaintEvent *)
{
    // `PaintDisplay` calls `update`, which brings one more paint event; by then the sizes match,
    // so that one only copies.
    if (mSurface.size() != size())
        PaintDisplay();
    QPainter p(this);
    p.drawImage(0, 0, mSurface);
}

void LCD16x2::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    PaintDisplay();
}

void LCD16x2::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    PaintDisplay();
}
