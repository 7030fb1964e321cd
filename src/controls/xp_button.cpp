/*
 * A push button that renders its whole face into an image kept between paints, which paintEvent
 * merely copies to the screen. Redraw rebuilds that image in a fixed order: background, border,
 * caption measurement, layout, picture, focus frame and caption text, where later steps use the
 * surface colour and rectangles left by earlier ones. Mouse, key and focus handlers keep the
 * pressed, hover and focus flags that those steps read, and emit the button's signals.
 * ResizeHandling has to run after a change of size or style, because it renews the cached size,
 * the focus rectangle and the window shape before it redraws. Signal handlers may destroy the
 * button, so the click paths check that it still exists before going on.
 */
#include "controls/xp_button.h"

#include "controls/key_codes.h"
#include "controls/pointer_lookup.h"
#include "controls/saved_form.h"
#include "platform/input_codes.h"
#include "platform/links.h"
#include "platform/message_line.h"
#include "platform/shown_text.h"
#include "platform/sound.h"
#include "platform/win_color.h"

#include <QBitmap>
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QRegion>
#include <QShortcutEvent>
#include <QTimer>
#include <QUrl>

namespace {

const std::uint32_t kHighlight = 0x8000000D;
const std::uint32_t kButtonShadow = 0x80000010;
const std::uint32_t kButtonHighlight = 0x80000014;
const std::uint32_t kDarkShadow = 0x80000015;

// Selects what DrawPictureForm paints: the picture itself, the embossed form of a disabled button,
// or the grey silhouette left beneath a picture that hovering has lifted.
enum PictureMode { Normal, Disabled, Shadow };

// One line of the XP look's edge tables: from, to, colour shift.
struct EdgeLine {
    int x1, y1, x2, y2; // negative values count from W or H: -2 is W - 2
    int amount;
};

// Inner edges with the focus (colour: shift of the focus colour).
const EdgeLine kFocusEdges[] = {
    {2, -2, -2, -2, -33}, {2, 1, -2, 1, 65}, {1, 2, -1, 2, 50}, {2, 3, 2, -3, 31}, {-3, 3, -3, -3, 31},
};
// Inner edges without the focus (shift of the face's base colour).
const EdgeLine kPlainEdges[] = {
    {2, -2, -2, -2, -48}, {1, -3, -2, -3, -32}, {-2, 2, -2, -2, -36}, {-3, 3, -3, -3, -24},
    {2, 1, -2, 1, 16},    {1, 2, -2, 2, 10},    {1, 2, 1, -2, -5},    {2, 3, 2, -3, -10},
};
// The hover frame (shift of the hover colour).
const EdgeLine kHoverEdges[] = {
    {2, -2, -2, -2, -40}, {2, 1, -2, 1, 90}, {1, 2, -1, 2, 35}, {2, 3, 2, -3, 20}, {-3, 3, -3, -3, 20},
};
// Pressed (shift of the pressed base p0).
const EdgeLine kPressedEdges[] = {
    {2, -2, -2, -2, 16}, {1, -3, -2, -3, 10}, {-2, 2, -2, -2, 5},  {-3, 3, -3, -3, 0},
    {2, 1, -2, 1, -32},  {1, 2, -2, 2, -24},  {1, 2, 1, -2, -32},  {2, 2, 2, -2, -22},
};

// Draws the lines in table order, so where two lines meet the later one decides the pixel;
// reordering a table changes its corners. On an 80 x 24 face the entry {2, -2, -2, -2, -33} runs
// from (2, 22) to (78, 22), in the given colour shifted by -33.
template <std::size_t N>
void drawEdges(FacePainter &f, const EdgeLine (&lines)[N], std::uint32_t colour)
{
    const int W = f.width(), H = f.height();
    for (const EdgeLine &l : lines)
        f.DrawPenLine(l.x1 < 0 ? W + l.x1 : l.x1, l.y1 < 0 ? H + l.y1 : l.y1, l.x2 < 0 ? W + l.x2 : l.x2,
                      l.y2 < 0 ? H + l.y2 : l.y2, ShiftColour(colour, l.amount));
}

// Colours the pixel diagonally inside each corner. ApplyXPRegion cuts away the three pixels around
// it, so these four carry the outline round the clipped corners.
void cornerPixels(FacePainter &f, std::uint32_t c)
{
    const int W = f.width(), H = f.height();
    f.SetPixel(1, 1, c);
    f.SetPixel(1, H - 2, c);
    f.SetPixel(W - 2, 1, c);
    f.SetPixel(W - 2, H - 2, c);
}

// Caps the upper end only, which is enough because the callers add positive amounts to colour
// channels: 200 + 171 = 371 becomes 255.
int limit255(int v)
{
    return v > 255 ? 255 : v;
}

// The picture with its mask-coloured pixels made see-through.
QImage masked(const QImage &picture, std::uint32_t maskColour)
{
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    // The alpha byte is stripped here and from each pixel compared below, so a partly transparent
    // pixel of the mask colour is removed as well.
    const QRgb mask = WinColor(TranslateColour(maskColour)).rgb() & 0xFFFFFF;
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] & 0xFFFFFF) == mask && qAlpha(line[x]) != 0)
                line[x] = 0;
    }
    return out;
}

// A one-colour silhouette of what a picture draws: every pixel that is not
// white once the picture is laid on white.
QImage silhouette(const QImage &picture, QColor colour)
{
    // The pixels are read as raw 32-bit values with plain alpha, so the picture has to arrive in
    // such a format; DrawPictureForm passes one that masked has converted to ARGB32.
    QImage out(picture.size(), QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    for (int y = 0; y < picture.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb v = in[x];
            // A black pixel with alpha 128 gives (0 + 255 * 127) / 255 = 127 and belongs to the
            // silhouette, while a white one with the same alpha gives 255 and is left out. Pixels
            // that belong get the full colour, however faint they were.
            const int a = qAlpha(v);
            // Over white: c * a + 255 * (255 - a).
            const bool white = a == 0
                || ((qRed(v) * a + 255 * (255 - a)) / 255 >= 255 && (qGreen(v) * a + 255 * (255 - a)) / 255 >= 255
                    && (qBlue(v) * a + 255 * (255 - a)) / 255 >= 255);
            if (!white)
                line[x] = colour.rgba();
        }
    }
    return out;
}

} // namespace

// The timer is a child of the button and is destroyed with it. It stays idle until the pointer
// enters.
XpBs::XpBs(QWidget *parent) : QWidget(parent), OverTimer(new QTimer(this))
{
    OverTimer->setObjectName(QStringLiteral("OverTimer"));
    OverTimer->setInterval(10);
    connect(OverTimer, &QTimer::timeout, this, &XpBs::OverTimer_Timer);
    // paintEvent covers the whole widget with the finished face, so Qt need not erase the
    // background first, which avoids flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt reports moves only while a mouse button is held, and hovering would go
    // unnoticed.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    mSurfaceBack = mBackColor;
    // A new button is captioned with its name until a caption is given.
    connect(this, &QObject::objectNameChanged, this, [this](const QString &name) {
        if (mCaptionGiven)
            return;
        // setCaption is not used here because it marks the caption as given, and the button would
        // then stop following later changes of its name.
        takeCaption(name);
        deriveAccessKey();
        Redraw();
    });
    ResizeHandling();
}

XpBs::~XpBs() = default;

void XpBs::notify(const char *name)
{
    emit propertyChanged(QString::fromLatin1(name));
}

void XpBs::Refresh()
{
    Redraw();
}

void XpBs::setEnabledState(bool enabled)
{
    setEnabled(enabled); // the change event redraws
    notify("Enabled");
}

void XpBs::setMousePointer(std::int16_t pointer)
{
    mMousePointer = pointer;
    applyCursor();
    notify("MousePointer");
}

void XpBs::setMouseIcon(const QImage &icon)
{
    mMouseIcon = icon;
    applyCursor();
    notify("MouseIcon");
}

// Turns the stored pointer number into a Qt cursor. 0 and unknown numbers drop the button's own
// cursor, so that the parent's shows; 99 stands for the custom icon, with the arrow in its place
// while no icon is set. It has to run again whenever the number or the icon changes.
void XpBs::applyCursor()
{
    switch (mMousePointer) {
    case 0: unsetCursor(); break;
    case 1: setCursor(Qt::ArrowCursor); break;
    case 2: setCursor(Qt::CrossCursor); break;
    case 3: setCursor(Qt::IBeamCursor); break;
    case 5:
    case 15: setCursor(Qt::SizeAllCursor); break;
    case 6: setCursor(Qt::SizeBDiagCursor); break;
    case 7: setCursor(Qt::SizeVerCursor); break;
    case 8: setCursor(Qt::SizeFDiagCursor); break;
    case 9: setCursor(Qt::SizeHorCursor); break;
    case 10: setCursor(Qt::UpArrowCursor); break;
    case 11: setCursor(Qt::WaitCursor); break;
    case 12: setCursor(Qt::ForbiddenCursor); break;
    case 13: setCursor(Qt::BusyCursor); break;
    case 14: setCursor(Qt::WhatsThisCursor); break;
    case 99:
        if (mMouseIcon.isNull())
            setCursor(Qt::ArrowCursor);
        else
            setCursor(QCursor(QPixmap::fromImage(mMouseIcon)));
        break;
    default: unsetCursor(); break;
    }
}

void XpBs::setShowFocusRect(bool show)
{
    changeProperty(mShowFocusRect, show, "ShowFocusRect");
}

void XpBs::setUrl(const QString &address)
{
    storeProperty(mUrl, address, "URL");
}

// Follows the button's link after a click; no address means there is nothing to do. A refused or
// failed address leads to a message line, and the caller is not told.
void XpBs::GoToURL()
{
    if (mUrl.isEmpty())
        return;
    // Only web and mail addresses are handed on: a flowchart or dialog must
    // not be able to start programs or open files through a button.
    const QUrl address(mUrl, QUrl::TolerantMode);
    // The scheme has to be written out in the address: a bare host name parses with an empty
    // scheme and is turned down below.
    const QString scheme = address.scheme().toLower();
    const bool allowed = address.isValid()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto"));
    if (!allowed) {
        platform::messageLine(QStringLiteral("Link not opened (only http, https and mailto addresses): ") + mUrl);
        return;
    }
    if (!platform::links().open(address))
        platform::messageLine(QStringLiteral("Link could not be opened: ") + mUrl);
}

void XpBs::setCaption(const QString &caption)
{
    mCaptionGiven = true;
    takeCaption(caption);
    notify("Caption");
    deriveAccessKey();
    Redraw();
}

// Finds the character after the first single "&", or returns a null character. "&Open" gives O. In
// "Save && E&xit" the pair at index 5 is skipped, the search resumes at 7, finds the "&" at 9 and
// gives x. Only one pair is skipped, and an "&" at the very end marks nothing.
QChar XpBs::AccessKeyOf(const QString &caption)
{
    if (caption.size() < 2)
        return {};
    const qsizetype first = caption.indexOf(QLatin1Char('&'));
    if (first < 0 || first == caption.size() - 1)
        return {};
    if (caption.at(first + 1) != QLatin1Char('&'))
        return caption.at(first + 1);
    // An "&&" pair draws a single "&": look once more after it.
    const qsizetype next = caption.indexOf(QLatin1Char('&'), first + 2);
    if (next < 0 || next == caption.size() - 1)
        return {};
    if (caption.at(next + 1) != QLatin1Char('&'))
        return caption.at(next + 1);
    return {};
}

// Sets both forms of the caption together so that they cannot drift apart: the raw text serves
// saving, the access key and the tests for an empty caption, the shown text serves measuring and
// drawing.
void XpBs::takeCaption(const QString &caption)
{
    mCaption = caption;
    mShownCaption = platform::shownText(caption);
}

// Replaces the Alt shortcut to match the current caption, so it has to follow each change of
// mCaption. The old shortcut is released first, otherwise the former key would go on clicking the
// button. An id of 0 means that none is held.
void XpBs::deriveAccessKey()
{
    if (mShortcutId != 0) {
        releaseShortcut(mShortcutId);
        mShortcutId = 0;
    }
    mAccessKey = AccessKeyOf(mCaption);
    // In "Save & close" the character after the "&" is a space, which must not become a shortcut.
    if (mAccessKey.isNull() || mAccessKey.isSpace())
        return;
    // Portable text keeps the "Alt+" prefix readable to the parser whatever language the user
    // interface runs in.
    const QKeySequence key(QStringLiteral("Alt+") + mAccessKey.toUpper(), QKeySequence::PortableText);
    if (!key.isEmpty())
        mShortcutId = grabShortcut(key);
}

void XpBs::setButtonStyle(std::int32_t style)
{
    mButtonStyle = style;
    notify("ButtonStyle");
    // Style 3 fills its own shaped face and PaintButtonBackground leaves it alone, so the
    // transparent background is switched off with it.
    if (style == 3)
        setTransparentBG(false);
    // A plain redraw would not do, since the window shape depends on the style and has to be set
    // or cleared too.
    ResizeHandling();
}

void XpBs::setPicturePosition(std::int32_t position)
{
    changeProperty(mPicturePosition, position, "PicturePosition");
}

void XpBs::setPicture(const QImage &picture)
{
    mPictureNormal = picture;
    // The new picture is shown at once, even under the pointer; a hover picture returns with the
    // next entry.
    mPictureShown = picture;
    mOrigPicWidth = picture.isNull() ? 32 : picture.width();
    mOrigPicHeight = picture.isNull() ? 32 : picture.height();
    notify("Picture");
    // Only size mode 2 follows the picture's own measurements, with 32 x 32 standing in when there
    // is no picture. In the other modes the drawn size stays as it was.
    if (mPictureSize == 2) {
        mPictureWidth = mOrigPicWidth;
        mPictureHeight = mOrigPicHeight;
    }
    Redraw();
}

void XpBs::setPictureWidth(std::int32_t width)
{
    changeProperty(mPictureWidth, width, "PictureWidth");
}

void XpBs::setPictureHeight(std::int32_t height)
{
    changeProperty(mPictureHeight, height, "PictureHeight");
}

// Mode 0 draws the picture at 16 x 16, mode 1 at 32 x 32 and mode 2 at the size of the picture now
// shown. Any other value is stored but leaves the current width and height alone.
void XpBs::setPictureSize(std::int32_t size)
{
    mPictureSize = size;
    notify("PictureSize");
    if (size == 0) {
        mPictureWidth = mPictureHeight = 16;
    } else if (size == 1) {
        mPictureWidth = mPictureHeight = 32;
    } else if (size == 2) {
        mPictureWidth = mPictureShown.isNull() ? 32 : mPictureShown.width();
        mPictureHeight = mPictureShown.isNull() ? 32 : mPictureShown.height();
    }
    Redraw();
}

void XpBs::setPictureHover(const QImage &picture)
{
    storeProperty(mPictureHover, picture, "PictureHover");
}

void XpBs::setXPColor_Pressed(std::uint32_t color)
{
    storeProperty(mXPColorPressed, color, "XPColor_Pressed");
}

void XpBs::setXPColor_Hover(std::uint32_t color)
{
    storeProperty(mXPColorHover, color, "XPColor_Hover");
}

void XpBs::setXPDefaultColors(bool useDefaults)
{
    storeProperty(mXPDefaultColors, useDefaults, "XPDefaultColors");
}

void XpBs::setBackColor(std::uint32_t color)
{
    mBackColor = color;
    notify("BackColor");
    mSurfaceBack = color;
    Redraw();
}

void XpBs::setForeColor(std::uint32_t color)
{
    changeProperty(mForeColor, color, "ForeColor");
}

void XpBs::setSoundOver(const QString &file)
{
    storeProperty(mSoundOver, file, "SoundOver");
}

void XpBs::setSoundClick(const QString &file)
{
    storeProperty(mSoundClick, file, "SoundClick");
}

void XpBs::setDefCurHand(bool hand)
{
    storeProperty(mDefCurHand, hand, "DefCurHand");
}

void XpBs::setXPShowBorderAlways(bool always)
{
    storeProperty(mXPShowBorderAlways, always, "XPShowBorderAlways");
}

void XpBs::setMaskColor(std::uint32_t color)
{
    changeProperty(mMaskColor, color, "MaskColor");
}

void XpBs::setTransparentBG(bool transparent)
{
    changeProperty(mTransparentBG, transparent, "TransparentBG");
}

void XpBs::setBEVEL(std::int16_t bevel)
{
    changeProperty(mBevel, bevel, "BEVEL");
}

void XpBs::setBEVELDEPTH(std::int16_t depth)
{
    changeProperty(mBevelDepth, depth, "BEVELDEPTH");
}

// ---- Saved form ------------------------------------------------------------

QList<QPair<QString, QVariant>> XpBs::saveProperties() const
{
    using namespace savedform;
    // The last argument of each write is the property's default and matches the fallback in
    // loadProperties. Change the two together, or a form without the entry would load with a
    // different value.
    Entries out;
    write(out, QStringLiteral("Caption"), mCaption, objectName());
    write<std::int32_t>(out, QStringLiteral("PicturePosition"), mPicturePosition, 1);
    write<std::int32_t>(out, QStringLiteral("ButtonStyle"), mButtonStyle, 2);
    writePicture(out, QStringLiteral("Picture"), mPictureShown);
    write<std::int32_t>(out, QStringLiteral("PictureWidth"), mPictureWidth, 32);
    write<std::int32_t>(out, QStringLiteral("PictureHeight"), mPictureHeight, 32);
    write<std::int32_t>(out, QStringLiteral("PictureSize"), mPictureSize, 1);
    write<std::int32_t>(out, QStringLiteral("OriginalPicSizeW"), mOrigPicWidth, 32);
    write<std::int32_t>(out, QStringLiteral("OriginalPicSizeH"), mOrigPicHeight, 32);
    writePicture(out, QStringLiteral("PictureHover"), mPictureHover);
    write<bool>(out, QStringLiteral("Enabled"), isEnabled(), true);
    // The host's default font: the container's, or the application's for a
    // control on its own.
    if (font() != (parentWidget() ? parentWidget()->font() : QApplication::font()))
        out.append({QStringLiteral("Font"), font().toString()});
    writePicture(out, QStringLiteral("MouseIcon"), mMouseIcon);
    write<int>(out, QStringLiteral("MousePointer"), mMousePointer, 0);
    // Written whatever their value: their saved default is never a stored Boolean.
    out.append({QStringLiteral("ShowFocusRect"), mShowFocusRect});
    write(out, QStringLiteral("URL"), mUrl, QString());
    write<std::uint32_t>(out, QStringLiteral("XPColor_Pressed"), mXPColorPressed, 0x80000014);
    write<std::uint32_t>(out, QStringLiteral("XPColor_Hover"), mXPColorHover, 0x80000016);
    out.append({QStringLiteral("XPDefaultColors"), mXPDefaultColors});
    write<std::uint32_t>(out, QStringLiteral("BackColor"), mBackColor, 0x8000000F);
    write<std::uint32_t>(out, QStringLiteral("ForeColor"), mForeColor, 0x80000012);
    write(out, QStringLiteral("SoundOver"), mSoundOver, QStringLiteral(".\\resources\\over.wav"));
    write(out, QStringLiteral("SoundClick"), mSoundClick, QStringLiteral(".\\resources\\click.wav"));
    write<bool>(out, QStringLiteral("DefCurHand"), mDefCurHand, false);
    write<bool>(out, QStringLiteral("XPShowBorderAlways"), mXPShowBorderAlways, false);
    write<std::uint32_t>(out, QStringLiteral("MaskColor"), mMaskColor, 0);
    write<bool>(out, QStringLiteral("TransparentBG"), mTransparentBG, false);
    write<int>(out, QStringLiteral("BEVEL"), mBevel, 1);
    write<int>(out, QStringLiteral("BEVELDEPTH"), mBevelDepth, 8);
    return out;
}

void XpBs::loadProperties(const QVariantMap &saved)
{
    using namespace savedform;
    // Values are taken as stored: no setter rules run here.
    mBackColor = readColour(saved, QStringLiteral("BackColor"), 0x8000000F);
    // The working surface colour is brought into step with the stored one, as setBackColor does.
    mSurfaceBack = mBackColor;
    mForeColor = readColour(saved, QStringLiteral("ForeColor"), 0x80000012);
    mShowFocusRect = readBool(saved, QStringLiteral("ShowFocusRect"), true);
    takeCaption(readText(saved, QStringLiteral("Caption"), objectName()));
    // Set even when the text fell back to the object name, so after loading a rename no longer
    // changes the caption.
    mCaptionGiven = true;
    mPicturePosition = readInt(saved, QStringLiteral("PicturePosition"), 1);
    mButtonStyle = readInt(saved, QStringLiteral("ButtonStyle"), 2);
    mPictureShown = readPicture(saved, QStringLiteral("Picture"));
    mPictureWidth = readInt(saved, QStringLiteral("PictureWidth"), 32);
    mPictureHeight = readInt(saved, QStringLiteral("PictureHeight"), 32);
    mPictureSize = readInt(saved, QStringLiteral("PictureSize"), 1);
    mOrigPicWidth = readInt(saved, QStringLiteral("OriginalPicSizeW"), 32);
    mOrigPicHeight = readInt(saved, QStringLiteral("OriginalPicSizeH"), 32);
    // Changing the font or the enabled state raises a change event, which redraws while the
    // properties are only partly loaded. That interim face is replaced by the ResizeHandling call
    // at the end.
    setFont(readFont(saved, QStringLiteral("Font"), parentWidget() ? parentWidget()->font() : QApplication::font()));
    mPictureHover = readPicture(saved, QStringLiteral("PictureHover"));
    mPictureNormal = readPicture(saved, QStringLiteral("Picture"));
    setMouseIcon(readPicture(saved, QStringLiteral("MouseIcon")));
    setEnabled(readBool(saved, QStringLiteral("Enabled"), true));
    mMousePointer = readShort(saved, QStringLiteral("MousePointer"), 0);
    // The icon above was applied under the previous pointer number, so the cursor is worked out
    // again now that the stored number is known.
    applyCursor();
    mUrl = readText(saved, QStringLiteral("URL"), QString());
    mXPColorPressed = readColour(saved, QStringLiteral("XPColor_Pressed"), 0x80000014);
    mXPColorHover = readColour(saved, QStringLiteral("XPColor_Hover"), 0x80000016);
    mXPDefaultColors = readBool(saved, QStringLiteral("XPDefaultColors"), true);
    mSoundOver = readText(saved, QStringLiteral("SoundOver"), QStringLiteral(".\\resources\\over.wav"));
    mSoundClick = readText(saved, QStringLiteral("SoundClick"), QStringLiteral(".\\resources\\click.wav"));
    mDefCurHand = readBool(saved, QStringLiteral("DefCurHand"), false);
    mXPShowBorderAlways = readBool(saved, QStringLiteral("XPShowBorderAlways"), false);
    mMaskColor = readColour(saved, QStringLiteral("MaskColor"), 0);
    mTransparentBG = readBool(saved, QStringLiteral("TransparentBG"), false);
    mBevel = readShort(saved, QStringLiteral("BEVEL"), 1);
    mBevelDepth = readShort(saved, QStringLiteral("BEVELDEPTH"), 8);
    // Both closing calls need the values read above: the shortcut comes from the caption, and the
    // window shape from the style.
    deriveAccessKey();
    ResizeHandling();
}

// ---- Drawing ---------------------------------------------------------------

void XpBs::ResizeHandling()
{
    // Never smaller than 10 x 10 pixels.
    if (width() < 10 || height() < 10)
        resize(std::max(width(), 10), std::max(height(), 10));
    // Redraw compares these copies with the real size and comes back here when they differ. They
    // must be updated before the Redraw below, or the two methods would call each other without
    // end.
    mClientWidth = width();
    mClientHeight = height();
    // Four pixels in from each side, the same rectangle that MeasureCaption uses for the content:
    // 80 x 24 gives left 4, top 4, right 76, bottom 20.
    mFocusRect = {4, 4, mClientWidth - 4, mClientHeight - 4};
    if (mButtonStyle == 3)
        ApplyXPRegion();
    else if (!mask().isEmpty())
        clearMask(); // back to the full rectangle when the look changes
    Redraw();
}

void XpBs::ApplyXPRegion()
{
    // Uses the cached size, so ResizeHandling has to set it first. A mask limits mouse input as
    // well as painting, so the parent shows through the cut corners and receives clicks on them.
    const int W = mClientWidth, H = mClientHeight;
    QRegion shape(0, 0, W, H);
    const QPoint corners[] = {{0, 0},         {1, 0},         {0, 1},         {W - 2, 0},
                              {W - 1, 0},     {W - 1, 1},     {0, H - 1},     {1, H - 1},
                              {0, H - 2},     {W - 2, H - 1}, {W - 1, H - 1}, {W - 1, H - 2}};
    for (const QPoint &p : corners)
        shape -= QRegion(p.x(), p.y(), 1, 1);
    setMask(shape);
}

// Rebuilds the face from the current state and asks for a repaint. Whatever changes the look has
// to end up here, since an update alone would show the old image again.
void XpBs::Redraw()
{
    const int W = width(), H = height();
    if (W <= 0 || H <= 0)
        return;
    // A size change that no resize event has reported yet (a hidden button).
    if (W != mClientWidth || H != mClientHeight) {
        // ResizeHandling ends with a Redraw of its own, by then with matching sizes, so this call
        // has nothing left to do.
        ResizeHandling();
        return;
    }
    // The image is reallocated only when the size changes; otherwise the old pixels are painted
    // over, beginning with the full fill below.
    if (mFace.size() != QSize(W, H))
        mFace = QImage(W, H, QImage::Format_RGB32);
    mFace.setDevicePixelRatio(1);
    {
        // The inner block ends the painter's work on the image before a repaint is requested.
        FacePainter f(mFace);
        // Starts from the plain back colour each time. PaintButtonBackground may replace it with a
        // hover or pressed colour, and the bevels are then shaded from the result.
        mSurfaceBack = mBackColor;
        f.Fill(mSurfaceBack);
        PaintButtonBackground(f);
        if (mButtonStyle != 4)
            DrawButtonBorder(f);
        MeasureCaption();
        // CalcButtonLayout, with the measured caption.
        const bool hasPicture = !mPictureShown.isNull();
        // Starts as the measured rectangle because CalcButtonLayout leaves it untouched when there
        // is no picture, no caption or an unknown position.
        FaceRect caption = mCaptionRect;
        CalcButtonLayout(mContentRect, QSize(mCaptionRect.width(), mCaptionRect.height()),
                         QSize(mPictureWidth, mPictureHeight), hasPicture, !mCaption.isEmpty(), mPicturePosition,
                         caption, mPictureRect);
        mCaptionRect = caption;
        DrawButtonPicture(f);
        // Style 3 is left out because it shows the focus through its coloured inner edges.
        if (mHasFocus && mShowFocusRect && mButtonStyle != 3)
            f.InvertDottedFrame(mFocusRect);
        DrawButtonCaption(f);
    }
    update();
}

// Lays the ground for the border and the content, and leaves in mSurfaceBack the colour that the
// border is shaded from.
void XpBs::PaintButtonBackground(FacePainter &f)
{
    // DrawXPLook fills the whole face itself for this style.
    if (mButtonStyle == 3)
        return;
    if (mButtonStyle == 2) {
        // While pressed, the fill colour wins over transparency, so the pressed state shows on a
        // see-through button too.
        if (!mPressed && mTransparentBG) {
            CopyParentBackground(f);
        } else {
            mSurfaceBack = mBackColor;
            f.Fill(mSurfaceBack);
        }
        // The default tints are the system highlight colour made paler. A highlight of (10, 36,
        // 106) gives (181, 190, 214) under the pointer and (166, 175, 214) when pressed; a channel
        // that would pass 255 stops there.
        const RGBParts hl = SplitColour(TranslateColour(kHighlight));
        if (mHover && !mPressed) {
            mSurfaceBack = mXPDefaultColors
                ? RGB(limit255(hl.red + 171), limit255(hl.green + 154), limit255(hl.blue + 108))
                : mXPColorHover;
            f.Fill(mSurfaceBack);
        }
        if (mPressed) {
            mSurfaceBack = mXPDefaultColors
                ? RGB(limit255(hl.red + 156), limit255(hl.green + 139), limit255(hl.blue + 108))
                : mXPColorPressed;
            f.Fill(mSurfaceBack);
        }
        return;
    }
    // mSurfaceBack keeps the back colour here, so the bevels on a transparent button are still
    // shaded from BackColor and not from the parent's picture.
    if (mTransparentBG)
        CopyParentBackground(f);
}

void XpBs::CopyParentBackground(FacePainter &f)
{
    // The container's picture under the button when it has one (a "Picture"
    // property holding an image), else the container's own background colour.
    QWidget *container = parentWidget();
    // Without a parent the fill made by Redraw stays as the background.
    if (!container)
        return;
    const QVariant picture = container->property("Picture");
    QImage image;
    if (picture.canConvert<QImage>())
        image = picture.value<QImage>();
    else if (picture.canConvert<QPixmap>())
        image = picture.value<QPixmap>().toImage();
    if (!image.isNull()) {
        // Copies the piece of the picture at the button's own position in its parent, so the
        // picture seems to run on beneath it: a button of 80 x 24 at (40, 30) takes columns 40 to
        // 119 and rows 30 to 53. This fits a parent that draws the picture unscaled from its top
        // left corner.
        f.painter().drawImage(QPoint(0, 0), image, QRect(x(), y(), mFace.width(), mFace.height()));
        return;
    }
    f.painter().fillRect(0, 0, mFace.width(), mFace.height(), container->palette().color(QPalette::Window));
}

// Picks the border from the style, then the pressed state, then hovering. Style 2 gets at most a
// one-colour frame and style 3 its own look; the remaining styles get a raised or sunken edge.
void XpBs::DrawButtonBorder(FacePainter &f)
{
    const int W = mFace.width(), H = mFace.height();
    if (mButtonStyle == 2) {
        if (mXPShowBorderAlways || mHover)
            f.FillOrFrameRect({0, 0, W, H}, mForeColor, false);
        return;
    }
    if (mButtonStyle == 3) {
        if (mPressed)
            DrawXPLook(f, 2, false);
        else
            DrawXPLook(f, 0, mHover);
        return;
    }
    // Looks 0 and 1, and any value outside 0..4.
    const std::uint32_t cb = TranslateColour(mSurfaceBack);
    // Pressed goes before hovering, since both are usually true during a click. At rest, style 0
    // stands raised while style 1 stays flat until the pointer is over it. A bevel below 2 uses
    // the simple system-coloured edge.
    if (mPressed) {
        if (mBevel < 2)
            DrawSunkenEdge(f);
        else
            DrawSunkenBevel(f, cb, mBevel, mBevelDepth);
    } else if (mHover || mButtonStyle == 0) {
        if (mBevel < 2)
            DrawRaisedEdge(f);
        else
            DrawRaisedBevel(f, cb, mBevel, mBevelDepth);
    }
    // A container cannot mark a default button here, so only the focus
    // draws the default frame.
    if (mHasFocus && mButtonStyle == 0 && !mPressed)
        DrawDefaultFrame(f);
}

// The second frame is one pixel larger, so its right and bottom lines fall outside the image and
// only the top and left are recoloured. On an 80 x 24 face they would lie at column 80 and row 24,
// while the last ones are 79 and 23.
void XpBs::DrawRaisedEdge(FacePainter &f)
{
    const int W = mFace.width(), H = mFace.height();
    f.FillOrFrameRect({0, 0, W, H}, kButtonShadow, false);
    f.FillOrFrameRect({0, 0, W + 1, H + 1}, kButtonHighlight, false);
}

// The raised edge with its two colours exchanged: shadow at the top and left, highlight at the
// bottom and right.
void XpBs::DrawSunkenEdge(FacePainter &f)
{
    const int W = mFace.width(), H = mFace.height();
    f.FillOrFrameRect({0, 0, W, H}, kButtonHighlight, false);
    f.FillOrFrameRect({0, 0, W + 1, H + 1}, kButtonShadow, false);
}

// Draws k + 1 nested rings from the innermost outwards, each d further from the face colour than
// the one before. With k = 2 and d = 8, ring 2 is darkened by 8, ring 1 by 16 and ring 0 by 24.
void XpBs::DrawRaisedBevel(FacePainter &f, std::uint32_t cb, int k, int d)
{
    const int W = mFace.width(), H = mFace.height();
    std::uint32_t c = cb;
    for (int n = k; n >= 0; --n) {
        c = ShiftColour(c, -d);
        f.FillOrFrameRect({n, n, W - n, H - n}, c, false);
    }
    // The light side starts again from the face colour and overwrites the top and left line of
    // each ring, leaving the dark shades at the right and bottom.
    c = cb;
    for (int n = k; n >= 0; --n) {
        c = LightenColour(c, d);
        f.DrawPenLine(n, n, W - n - 1, n, c);
        f.DrawPenLine(n, n, n, H - n - 1, c);
    }
}

// The raised bevel turned round: whole rings are lightened first, then their top and left lines
// are replaced by darker ones.
void XpBs::DrawSunkenBevel(FacePainter &f, std::uint32_t cb, int k, int d)
{
    const int W = mFace.width(), H = mFace.height();
    std::uint32_t c = cb;
    for (int n = k; n >= 0; --n) {
        c = LightenColour(c, d);
        f.FillOrFrameRect({n, n, W - n, H - n}, c, false);
    }
    c = cb;
    for (int n = k; n >= 0; --n) {
        c = ShiftColour(c, -d);
        f.DrawPenLine(n, n, W - n - 1, n, c);
        f.DrawPenLine(n, n, n, H - n - 1, c);
    }
}

// Goes over the raised edge that is already there. With a small bevel it adds a second shadow line
// one pixel in from the right and bottom and then restores the highlight at the top and left, so
// the shaded sides look two pixels thick. With a larger bevel it repeats the bevel with steeper
// steps, a depth of 8 becoming 11.
void XpBs::DrawDefaultFrame(FacePainter &f)
{
    const int W = mFace.width(), H = mFace.height();
    if (mBevel < 2) {
        f.FillOrFrameRect({0, 0, W - 1, H - 1}, kButtonShadow, false);
        f.FillOrFrameRect({0, 0, W + 1, H + 1}, kButtonHighlight, false);
    } else {
        DrawRaisedBevel(f, TranslateColour(mSurfaceBack), mBevel, mBevelDepth + 3);
    }
}

// State 0 is the button at rest and state 2 the pressed one. The later drawing covers the earlier:
// gradient, outline, corner pixels, then the inner edges.
void XpBs::DrawXPLook(FacePainter &f, int state, bool hovered)
{
    const int W = f.width(), H = f.height();
    f.Fill(mBackColor);
    const std::uint32_t focusColour = mXPDefaultColors ? RGB(140, 170, 230) : mXPColorPressed;
    const std::uint32_t hoverColour = mXPDefaultColors ? RGB(225, 153, 71) : mXPColorHover;
    // Handled before the states, so a disabled button shows neither focus nor hover edges.
    if (!isEnabled()) {
        const std::uint32_t d0 = ShiftColour(TranslateColour(mBackColor), 48);
        f.Fill(ShiftColour(d0, -24));
        f.FillOrFrameRect({0, 0, W, H}, ShiftColour(d0, -84), false);
        cornerPixels(f, ShiftColour(d0, -72));
        return;
    }
    if (state == 0) {
        const std::uint32_t base = ShiftColour(TranslateColour(mBackColor), 48);
        DrawXPGradient(f, base, false);
        f.FillOrFrameRect({0, 0, W, H}, kDarkShadow, false);
        cornerPixels(f, kDarkShadow);
        if (mHasFocus) {
            f.FillOrFrameRect({1, 2, W - 1, H - 2}, focusColour, false);
            drawEdges(f, kFocusEdges, TranslateColour(focusColour));
        } else {
            drawEdges(f, kPlainEdges, base);
        }
        // Drawn into the same ring as the focus edges and after them, so hovering hides the focus
        // colour until the pointer leaves.
        if (hovered) {
            f.FillOrFrameRect({1, 2, W - 1, H - 2}, hoverColour, false);
            drawEdges(f, kHoverEdges, TranslateColour(hoverColour));
        }
    } else if (state == 2) {
        // The same base as the face at rest, darkened by 32. The focus and hover edges are not
        // drawn while pressed.
        const std::uint32_t p0 = ShiftColour(ShiftColour(TranslateColour(mBackColor), 48), -32);
        DrawXPGradient(f, p0, true);
        f.FillOrFrameRect({0, 0, W, H}, kDarkShadow, false);
        cornerPixels(f, kDarkShadow);
        drawEdges(f, kPressedEdges, p0);
    }
}

void XpBs::MeasureCaption()
{
    const int W = mFace.width(), H = mFace.height();
    mContentRect = {4, 4, W - 4, H - 4};
    const FaceRect &C = mContentRect;
    mCaptionMargin = 0;
    if (mCaption.isEmpty()) {
        // An empty rectangle, so that no size from an earlier caption lingers.
        mCaptionRect = {C.left, C.top, C.left, C.top};
        return;
    }
    // Word-wrapped to the content width less a margin of one average
    // character on each side, centred in the content rectangle.
    const QFontMetrics fm(font());
    int margin = fm.averageCharWidth();
    const int flags = Qt::TextWordWrap | Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic;
    // The height is made practically unlimited so that only the width decides where lines break
    // and the true text height comes back.
    QRect text = fm.boundingRect(QRect(0, 0, std::max(1, C.width() - 2 * margin), 100000), flags, mShownCaption);
    if (text.height() > C.height()) {
        // Linux fonts run wider than the Windows ones the buttons were sized
        // for: a caption that the margins alone would push onto a second
        // line the button cannot show keeps its line.
        const QRect unwrapped = fm.boundingRect(QRect(0, 0, std::max(1, C.width()), 100000), flags, mShownCaption);
        // The margins are given up only if that saves a line. With a content width of 72 and a
        // margin of 6, a 66 pixel caption breaks at 60 but fits on one line at 72. A caption that
        // needs the same number of lines either way keeps its margins.
        if (unwrapped.height() < text.height()) {
            text = unwrapped;
            margin = 0;
        }
    }
    // DrawButtonCaption insets the text by this same margin, so it has to be the one used for
    // measuring, or the lines could break differently on the screen.
    mCaptionMargin = margin;
    const int tw = text.width() + 2 * margin;
    const int th = text.height();
    // Centred even when the caption is larger than the content, in which case it sticks out
    // equally on both sides. With the content from 4 to 76 and a caption 50 wide, left is 4 + 22 /
    // 2 = 15 and right is 65.
    mCaptionRect.left = C.left + (C.width() - tw) / 2;
    mCaptionRect.top = C.top + (C.height() - th) / 2;
    mCaptionRect.right = mCaptionRect.left + tw;
    mCaptionRect.bottom = mCaptionRect.top + th;
}

// Centres picture and caption as one group with a gap of 4 pixels between them. The outputs are
// written only where a layout applies, so the caller has to pass rectangles that already hold
// usable values.
void XpBs::CalcButtonLayout(const FaceRect &C, QSize caption, QSize picture, bool hasPicture, bool hasCaption,
                            std::int32_t position, FaceRect &captionRect, FaceRect &pictureRect)
{
    const int tw = caption.width(), th = caption.height();
    const int pw = picture.width(), ph = picture.height();
    const int cw = C.width(), ch = C.height();
    if (!hasPicture)
        return;
    // A picture on its own is centred whatever the position says, and the caption rectangle is
    // left alone.
    if (!hasCaption) {
        pictureRect.left = C.left + (cw - pw) / 2;
        pictureRect.top = C.top + (ch - ph) / 2;
        pictureRect.right = pictureRect.left + pw;
        pictureRect.bottom = pictureRect.top + ph;
        return;
    }
    int capLeft = 0, capTop = 0, picLeft = 0, picTop = 0;
    switch (position) {
    case 1: // left
        picTop = C.top + (ch - ph) / 2;
        // With a content width of 72 from 4, a caption of 30 and a picture of 16, the group is 50
        // wide: the picture starts at 4 + 22 / 2 = 15 and the caption at 15 + 16 + 4 = 35, ending
        // at 65.
        picLeft = C.left + (cw - (tw + pw + 4)) / 2;
        capTop = C.top + (ch - th) / 2;
        capLeft = picLeft + pw + 4;
        break;
    case 2: // right
        capTop = C.top + (ch - th) / 2;
        capLeft = C.left + (cw - (tw + pw + 4)) / 2;
        picTop = C.top + (ch - ph) / 2;
        picLeft = capLeft + tw + 4;
        break;
    case 0: // above
        // The same sum turned upright: picture, gap and caption are centred together in height,
        // while each is centred by itself in width.
        picTop = C.top + (ch - (th + ph + 4)) / 2;
        picLeft = C.left + (cw - pw) / 2;
        capTop = picTop + ph + 4;
        capLeft = C.left + (cw - tw) / 2;
        break;
    case 3: // below
        capTop = C.top + (ch - (th + ph + 4)) / 2;
        capLeft = C.left + (cw - tw) / 2;
        picTop = capTop + th + 4;
        picLeft = C.left + (cw - pw) / 2;
        break;
    default:
        return; // the measured caption alone; the picture stays where it was
    }
    captionRect = {capLeft, capTop, capLeft + tw, capTop + th};
    pictureRect = {picLeft, picTop, picLeft + pw, picTop + ph};
}

void XpBs::DrawButtonPicture(FacePainter &f)
{
    if (mPictureShown.isNull())
        return;
    const FaceRect kept = mPictureRect;
    // Style 2 lifts the picture 3 pixels up and left under the pointer; the other styles push it 1
    // pixel down and right when pressed, together with the caption.
    int offset = 0;
    if (mHover && !mPressed && mButtonStyle == 2)
        offset = -3;
    else if (mPressed && mButtonStyle != 2)
        offset = 1;
    const FaceRect moved{kept.left + offset, kept.top + offset, kept.right + offset, kept.bottom + offset};
    if (!isEnabled()) {
        DrawPictureForm(f, Disabled, moved);
    } else {
        // The silhouette goes in first and at the resting place, so the lifted picture covers it
        // except for the strip that looks like a shadow.
        if (offset == -3)
            DrawPictureForm(f, Shadow, kept);
        DrawPictureForm(f, Normal, moved);
    }
    mPictureRect = kept;
}

void XpBs::DrawPictureForm(FacePainter &f, int mode, const FaceRect &r)
{
    if (mPictureWidth <= 0 || mPictureHeight <= 0)
        return;
    // At its natural size, then stretched pixel for pixel to the drawn size.
    QImage natural = mPictureShown;
    // A picture of another size, such as a hover picture, is first brought to the recorded
    // original size.
    if (natural.width() != mOrigPicWidth || natural.height() != mOrigPicHeight) {
        if (mOrigPicWidth > 0 && mOrigPicHeight > 0)
            natural = natural.scaled(mOrigPicWidth, mOrigPicHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    // The mask colour is removed before the final scaling, and fast scaling only repeats or drops
    // whole pixels. Smooth scaling would blend the edges and leave a fringe around the picture.
    const QImage picture = masked(natural, mMaskColor)
                               .scaled(mPictureWidth, mPictureHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QPainter &p = f.painter();
    switch (mode) {
    case Normal:
        p.drawImage(r.left, r.top, picture);
        break;
    case Shadow:
        p.drawImage(r.left, r.top, silhouette(picture, QColor(146, 146, 146)));
        break;
    case Disabled:
        // Embossed: a highlight silhouette one pixel lower right, the shadow over it.
        p.drawImage(r.left + 1, r.top + 1, silhouette(picture, WinColor(kButtonHighlight)));
        p.drawImage(r.left, r.top, silhouette(picture, WinColor(kButtonShadow)));
        break;
    default:
        break;
    }
}

void XpBs::DrawButtonCaption(FacePainter &f)
{
    if (mCaption.isEmpty())
        return;
    // A copy is moved, not mCaptionRect, so the caption follows a press by one pixel without the
    // shift being kept.
    FaceRect r = mCaptionRect;
    if (mPressed && mButtonStyle != 2)
        r = {r.left + 1, r.top + 1, r.right + 1, r.bottom + 1};
    const int margin = mCaptionMargin;
    const int flags = Qt::TextWordWrap | Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextShowMnemonic;
    QPainter &p = f.painter();
    p.setFont(font());
    // Clips to the caption rectangle, so text that wraps to more lines than were measured cannot
    // spill over the picture or the border. Saving and restoring the painter keeps the clip from
    // affecting the next call.
    auto draw = [&](const FaceRect &at, QColor colour) {
        p.setPen(colour);
        p.save();
        p.setClipRect(QRect(at.left, at.top, at.width(), at.height()));
        p.drawText(QRect(at.left + margin, at.top, std::max(1, at.width() - 2 * margin), at.height()), flags,
                   mShownCaption);
        p.restore();
    };
    if (isEnabled()) {
        draw(r, WinColor(TranslateColour(mForeColor)));
    } else {
        // The light copy goes first, one pixel lower right, and the shadow-coloured text over it,
        // which gives the engraved look of disabled text.
        draw({r.left + 1, r.top + 1, r.right + 1, r.bottom + 1}, WinColor(kButtonHighlight));
        draw(r, WinColor(kButtonShadow));
    }
}

void XpBs::paintEvent(QPaintEvent *)
{
    // Nothing to show until the first Redraw has created the image.
    if (mFace.isNull())
        return;
    QPainter p(this);
    p.drawImage(0, 0, mFace);
}

void XpBs::resizeEvent(QResizeEvent *)
{
    ResizeHandling();
}

void XpBs::changeEvent(QEvent *e)
{
    // The face has fonts, colours and the enabled look baked into it, so Qt's own repaint after
    // such a change would only copy the outdated image.
    switch (e->type()) {
    case QEvent::EnabledChange:
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
        Redraw();
        break;
    default:
        break;
    }
    QWidget::changeEvent(e);
}

// ---- Input -----------------------------------------------------------------

bool XpBs::inside(double x, double y) const
{
    // The right and bottom limits are exclusive: on a button 80 wide, x = 79.5 is inside and x =
    // 80 is not.
    return x >= 0 && x < width() && y >= 0 && y < height();
}

bool XpBs::event(QEvent *e)
{
    if (e->type() == QEvent::Shortcut) {
        auto *s = static_cast<QShortcutEvent *>(e);
        // An id of 0 means that no shortcut is held, so it must never count as a match.
        if (s->shortcutId() == mShortcutId && mShortcutId != 0) {
            if (s->isAmbiguous()) {
                setFocus(Qt::ShortcutFocusReason); // two buttons share the key: move between them
            } else if (isEnabled()) {
                // The click handler may delete the button, and the guard keeps GoToURL from
                // running on a dead object. A click by shortcut plays no sound and emits no mouse
                // signals.
                QPointer<XpBs> self(this);
                emit click();
                if (self)
                    GoToURL();
            }
            // The key counts as used even when the button is disabled and nothing has happened.
            return true;
        }
    }
    return QWidget::event(e);
}

void XpBs::focusInEvent(QFocusEvent *e)
{
    mHasFocus = true;
    Redraw();
    QWidget::focusInEvent(e);
}

void XpBs::focusOutEvent(QFocusEvent *e)
{
    mHasFocus = false;
    // The key release that would end a press goes to another widget once the focus has moved, so
    // the face has to be raised here.
    mPressed = false;
    Redraw();
    QWidget::focusOutEvent(e);
}

// Shared by real presses and the second press of a double click.
void XpBs::pressHandling(int button, int shift, double x, double y)
{
    // Kept for later events that bring no values of their own: a double click repeats the whole
    // set, and pointerLeft reports the shift state with MouseOut.
    mLastButton = static_cast<std::int16_t>(button);
    mLastShift = static_cast<std::int16_t>(shift);
    mLastX = static_cast<float>(x);
    mLastY = static_cast<float>(y);
    // Button code 2 neither sinks the face nor clicks, but its MouseDown and MouseUp are still
    // emitted.
    if (button != 2) {
        mPressed = true;
        Redraw();
    }
    emit MouseDown(button, shift, x, y);
}

// Ends a press from the mouse or the space key. The order is sound, click, link, MouseUp, and the
// last is emitted even when the pointer was let go outside and no click took place.
void XpBs::releaseHandling(int button, int shift, double x, double y)
{
    QPointer<XpBs> self(this);
    // Cleared before the click is emitted, so the face is already raised while the handler runs,
    // for instance behind a dialog that it opens.
    mPressed = false;
    if (button != 2) {
        Redraw();
        if (inside(x, y)) {
            platform::sound().play(platform::soundFilePath(mSoundClick));
            emit click();
            if (!self)
                return; // the click's handler closed the window that held the button
            GoToURL();
            if (!self)
                return;
        }
    }
    emit MouseUp(button, shift, x, y);
}

void XpBs::mousePressEvent(QMouseEvent *e)
{
    pressHandling(platform::buttonCode(e->button()), platform::shiftCode(e->modifiers()), e->position().x(),
                  e->position().y());
}

void XpBs::mouseDoubleClickEvent(QMouseEvent *)
{
    // The second press of a double click, with the first press's values.
    // Qt keeps the mouse with the button until the release.
    pressHandling(mLastButton, mLastShift, mLastX, mLastY);
}

void XpBs::mouseMoveEvent(QMouseEvent *e)
{
    const int shift = platform::shiftCode(e->modifiers());
    const double x = e->position().x(), y = e->position().y();
    // True only on entry, so MouseIn is not repeated with each move. While a button is held Qt
    // also reports moves outside the widget, and those must not start a hover.
    if (inside(x, y) && !mHover) {
        OverTimer->start();
        mHover = true;
        // Swapped before the Redraw below; pointerLeft puts the normal picture back.
        if (!mPictureHover.isNull())
            mPictureShown = mPictureHover;
        emit MouseIn(shift);
        Redraw();
    }
    emit MouseMove(platform::buttonCode(e->buttons()), shift, x, y);
}

void XpBs::mouseReleaseEvent(QMouseEvent *e)
{
    releaseHandling(platform::buttonCode(e->button()), platform::shiftCode(e->modifiers()), e->position().x(),
                    e->position().y());
}

// Polls the pointer every 10 ms while it hovers. With a mouse button held the button keeps the
// mouse and a leave event can come late, yet the face has to change as soon as the pointer is
// away.
void XpBs::OverTimer_Timer()
{
    QWidget *under = WidgetUnderCursor();
    if (under == this)
        return;
    pointerLeft();
}

void XpBs::leaveEvent(QEvent *e)
{
    // Not every desktop keeps the pointer position current once the pointer
    // has left the program's windows: the leave event ends the hover too.
    if (OverTimer->isActive())
        pointerLeft();
    QWidget::leaveEvent(e);
}

void XpBs::pointerLeft()
{
    OverTimer->stop();
    mHover = false;
    mPictureShown = mPictureNormal;
    emit MouseOut(mLastShift);
    Redraw();
    if (mPressed) {
        // Show the face unpressed while the pointer is away; the press goes on.
        mPressed = false;
        Redraw();
        // The flag goes back on after drawing, so when the pointer returns during the same press,
        // the redraw on entry shows the face pressed again.
        mPressed = true;
    }
}

// The event is not passed on to QWidget, so it stays accepted and the parent does not see the key.
void XpBs::keyPressEvent(QKeyEvent *e)
{
    const int code = windowsKeyCode(e->key());
    const int shift = platform::shiftCode(e->modifiers());
    // The latch lets only the first press change the face. Auto-repeat still emits KeyDown and
    // KeyPress below. It is shared by all keys, so space does not sink the face while another key
    // is held.
    if (!mKeyLatch) {
        if (code == 32) {
            mPressed = true;
            // Makes the keyboard press look like one made with the mouse; style 2, for example,
            // draws its frame only when hovered.
            mHover = true;
            Redraw();
        }
        mKeyLatch = true;
    }
    emit KeyDown(code, shift);
    const QString text = e->text();
    // KeyPress carries a character code of one byte, so it is left out for keys without text and
    // for characters from 256 up.
    if (!text.isEmpty() && text.at(0).unicode() < 256)
        emit KeyPress(text.at(0).unicode());
}

void XpBs::keyReleaseEvent(QKeyEvent *e)
{
    // A held key repeats its press only, as the keyboard of the Windows
    // program did: the release comes once, when the key goes up.
    if (e->isAutoRepeat())
        return;
    QPointer<XpBs> self(this);
    const int code = windowsKeyCode(e->key());
    const int shift = platform::shiftCode(e->modifiers());
    if (code == 32) {
        mPressed = false;
        mHover = false;
        Redraw();
        // The point (0, 0) always counts as inside, so letting go of space runs the full click:
        // sound, click, link and MouseUp with button code 1.
        releaseHandling(1, shift, 0, 0);
        if (!self)
            return;
    }
    mKeyLatch = false;
    emit KeyUp(code, shift);
}

// A click made by the program: sound, signal and link as with the mouse, but without a pressed
// face or mouse signals. A disabled button ignores it.
void XpBs::performClick()
{
    if (!isEnabled())
        return;
    QPointer<XpBs> self(this);
    platform::sound().play(platform::soundFilePath(mSoundClick));
    emit click();
    if (self)
        GoToURL();
}
