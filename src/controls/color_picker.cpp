/*
 * Converts colours between hue, saturation and value and Windows RGB, and runs a dialog in which
 * they are picked from swatches, a map and a value bar. The free functions hold the arithmetic,
 * while the dialog keeps hue, saturation, value and marker as its state and redraws from them. A
 * pick on the map or bar updates that state, repaints the surfaces, stores SelectedColor and
 * refreshes the texts last. A swatch sets SelectedColor directly. Closing is done by hiding, with
 * the outcome left in DialogResult for the caller to read.
 */
#include "controls/color_picker.h"

#include "controls/pick_surface.h"
#include "platform/win_color.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Design sizes in pixels (15 twips to a pixel).
constexpr int kNarrowWidth = 474; // the map hidden
// The bar ends at 736 + 17 = 753, inside this width. The map starts at 480, beyond the narrow
// width of 474, so the narrow window cuts off both.
constexpr int kWideWidth = 760;   // the map and the value bar shown
constexpr int kClientHeight = 327;
const QSize kMapSize(256, 300);
// A quarter of the map's size in each direction, so one cache pixel becomes a 4 x 4 block on
// screen and a new value costs 4800 pixels instead of 76800.
const QSize kCacheSize(64, 75);
const QSize kBarSize(17, 297);

// To the nearest integer, halves to the even one.
double roundEven(double v)
{
    // nearbyint follows the current rounding mode, which is halves to even by default: 127.5 gives
    // 128 and 126.5 gives 126.
    return std::nearbyint(v);
}

// These three read the Windows layout with red in the low byte. Qt's QRgb has red and blue the
// other way round, so a value must not pass from one to the other without being taken apart.
int red(std::uint32_t c)
{
    return static_cast<int>(c & 0xFF);
}
int green(std::uint32_t c)
{
    return static_cast<int>((c >> 8) & 0xFF);
}
int blue(std::uint32_t c)
{
    return static_cast<int>((c >> 16) & 0xFF);
}

// The plain RGB value a colour is shown as: a system colour reference
// (top bit set) as the colour it stands for, any other value as it is.
std::uint32_t shownRgb(std::uint32_t c)
{
    if ((c & 0x80000000u) == 0)
        return c;
    const QColor resolved = WinColor(c);
    // Rebuilt from its components, which puts red back in the low byte and leaves the top bit
    // clear.
    return RGB(resolved.red(), resolved.green(), resolved.blue());
}

// The label is sized to its text in the font it inherits, so the parent's font has to be set
// before this is called.
QLabel *makeLabel(QWidget *parent, const QString &text, int x, int y)
{
    auto *l = new QLabel(text, parent);
    l->move(x, y);
    l->adjustSize();
    return l;
}

QLineEdit *makeBox(QWidget *parent, const QString &name, int x, int y)
{
    auto *t = new QLineEdit(parent);
    t->setObjectName(name);
    t->setGeometry(x, y, 41, 19);
    return t;
}

// Holds the one replacement for exec that all pickers share. It is returned by reference so that
// the setter can assign to it, and is created on first use, starting empty.
std::function<void(ColorPicker &)> &showFunction()
{
    static std::function<void(ColorPicker &)> show;
    return show;
}

} // namespace

// ---- Colour maths -----------------------------------------------------------

namespace {

// What a colour of hue H needs of the hue: its sector and the factor of
// the second-largest component, computed once per hue (a map column).
struct HueParts {
    // Runs from 0 to 5 for hues below 360; a hue of exactly 360 gives 6.
    int sector;
    double factor;
};

// The factor rises from 0 to 1 and falls back to 0 over each 120 degrees. For H = 90 the sector is
// 1 and the factor 1 - |1.5 - 0 - 1| = 0.5, which at full saturation and value becomes (128, 255,
// 0).
HueParts hueParts(double H)
{
    return {static_cast<int>(std::floor(H / 60)), 1 - std::fabs(H / 60 - 2 * std::floor(H / 120) - 1)};
}

QRgb rgbOf(const HueParts &hue, double S, double V)
{
    // C is the spread between the largest and smallest component, and M is the smallest, added to
    // all three at the end. Hue 0 with S = 0.5 and V = 1 gives C = 0.5, X = 0, M = 0.5, hence
    // (255, 128, 128).
    const double C = S * V;
    const double X = C * hue.factor;
    const double M = V - C;
    double r = 0, g = 0, b = 0;
    switch (hue.sector) {
    case 0: r = C, g = X, b = 0; break;
    case 1: r = X, g = C, b = 0; break;
    case 2: r = 0, g = C, b = X; break;
    case 3: r = 0, g = X, b = C; break;
    case 4: r = X, g = 0, b = C; break;
    // Takes sector 5 and also 6, from hue 360. There the factor is 0, so the right edge of the map
    // is the same red as the left.
    default: r = C, g = 0, b = X; break;
    }
    // The clamp keeps a component in a byte even when S or V lies outside 0..1.
    auto component = [M](double c) { return std::clamp(static_cast<int>(roundEven((c + M) * 255)), 0, 255); };
    return qRgb(component(r), component(g), component(b));
}

} // namespace

std::uint32_t HSVToRGB(double H, double S, double V)
{
    const QRgb c = rgbOf(hueParts(H), S, V);
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

// The largest component gives the value, its distance from the smallest gives the saturation, and
// the differences of the other two place the hue within a 120 degree span around the largest. The
// input must be a plain RGB value: the top byte is ignored, so a system colour has to be resolved
// first.
void RGBToHSVValues(std::uint32_t clr, double &h, double &s, double &v)
{
    const double r = red(clr) / 255.0, g = green(clr) / 255.0, b = blue(clr) / 255.0;
    const double mx = std::max({r, g, b});
    const double mn = std::min({r, g, b});
    const double delta = mx - mn;
    v = mx;
    // Black has no largest component to divide by and gets saturation 0.
    s = mx == 0 ? 0 : delta / mx;
    // Greys have no hue, and the divisions below would be by zero.
    if (delta == 0) {
        h = 0;
        return;
    }
    // Ties keep the earlier of red, green and blue.
    if (mx == r)
        h = (g - b) / delta;
    else if (mx == g)
        h = (b - r) / delta + 2;
    else
        h = (r - g) / delta + 4;
    // Up to here the hue counts in sixths of the circle. Reds leaning to blue come out negative:
    // (255, 0, 128) gives about -30 degrees, which wraps to about 330.
    h *= 60;
    if (h < 0)
        h += 360;
}

QString HexRGB(int r, int g, int b)
{
    // Two digits per component hold for 0..255; a larger number would widen the text, since the
    // field width is a minimum.
    return QStringLiteral("%1%2%3")
        .arg(r, 2, 16, QLatin1Char('0'))
        .arg(g, 2, 16, QLatin1Char('0'))
        .arg(b, 2, 16, QLatin1Char('0'))
        .toUpper();
}

MapPick PickOnMapAt(double x, double y, int Wm, int Hm)
{
    // A side of at least 2 keeps the divisors below from being zero.
    Wm = std::max(Wm, 2);
    Hm = std::max(Hm, 2);
    const int px = std::clamp(static_cast<int>(roundEven(x)), 0, Wm - 1);
    const int py = std::clamp(static_cast<int>(roundEven(y)), 0, Hm - 1);
    MapPick pick;
    pick.marker = QPoint(px, py);
    // Dividing by Wm - 1 lets the last column reach 360 exactly: on a map 256 wide, column 85 is
    // hue 120 and column 255 is hue 360.
    pick.H = px * 360.0 / (Wm - 1);
    pick.S = 1 - static_cast<double>(py) / (Hm - 1);
    return pick;
}

// The inverse of PickOnMapAt, with the same divisors, so a picked pixel maps back to itself. The
// result is not clamped: H must lie in 0..360 and S in 0..1 for the point to fall on the map.
QPoint MarkerForHueSaturation(double H, double S, int Wm, int Hm)
{
    Wm = std::max(Wm, 2);
    Hm = std::max(Hm, 2);
    return QPoint(static_cast<int>(roundEven(H / 360 * (Wm - 1))), static_cast<int>(roundEven((1 - S) * (Hm - 1))));
}

// The row is clamped but not rounded, so a drag past either end gives 1 or 0. On a bar of 297
// rows, row 148 gives 0.5.
double ValueOnBar(double y, int Hb)
{
    Hb = std::max(Hb, 2);
    y = std::clamp(y, 0.0, static_cast<double>(Hb - 1));
    return 1 - y / (Hb - 1);
}

QImage BuildMapImage(double V, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    // At least 1, so that an image one pixel wide or high does not divide by zero.
    const int wd = std::max(size.width() - 1, 1);
    const int hd = std::max(size.height() - 1, 1);
    std::vector<HueParts> columns;
    columns.reserve(static_cast<std::size_t>(size.width()));
    for (int x = 0; x < size.width(); ++x)
        columns.push_back(hueParts(static_cast<double>(x) / wd * 360));
    for (int y = 0; y < size.height(); ++y) {
        const double S = 1 - static_cast<double>(y) / hd;
        // Format_RGB32 stores one QRgb per pixel, which is what makes this cast valid; another
        // format would need other row code.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = rgbOf(columns[static_cast<std::size_t>(x)], S, V);
    }
    return image;
}

// Each line runs from 5 before the point to 4 after it. Pixels outside the image are skipped, so a
// marker in a corner shows just the part of the cross that fits.
void InvertMarker(QImage &image, QPoint at)
{
    auto invert = [&image](int x, int y) {
        if (!image.valid(x, y))
            return;
        const QRgb c = image.pixel(x, y);
        image.setPixel(x, y, qRgb(255 - qRed(c), 255 - qGreen(c), 255 - qBlue(c)));
    };
    // Two lines in inverting mode, each without its end point: the centre
    // belongs to both and comes back to its own colour.
    for (int x = at.x() - 5; x < at.x() + 5; ++x)
        invert(x, at.y());
    for (int y = at.y() - 5; y < at.y() + 5; ++y)
        invert(at.x(), y);
}

// The position in the list is the swatch index, eight to a row: index 10 is row 1, column 2, pure
// red. The array is built on the first call and the reference stays valid afterwards.
const std::array<std::uint32_t, 64> &ColorPickerPalette()
{
    static const std::array<std::uint32_t, 64> palette = {
        RGB(0, 0, 0),       RGB(64, 64, 64),    RGB(96, 96, 96),    RGB(128, 128, 128),
        RGB(160, 160, 160), RGB(192, 192, 192), RGB(224, 224, 224), RGB(255, 255, 255),
        RGB(128, 0, 0),     RGB(192, 0, 0),     RGB(255, 0, 0),     RGB(255, 64, 64),
        RGB(255, 128, 128), RGB(255, 128, 0),   RGB(255, 165, 0),   RGB(255, 200, 0),
        RGB(128, 128, 0),   RGB(192, 192, 0),   RGB(255, 255, 0),   RGB(255, 255, 128),
        RGB(255, 255, 192), RGB(220, 220, 0),   RGB(240, 230, 140), RGB(255, 215, 0),
        RGB(0, 64, 0),      RGB(0, 128, 0),     RGB(0, 192, 0),     RGB(0, 255, 0),
        RGB(128, 255, 128), RGB(50, 205, 50),   RGB(34, 139, 34),   RGB(144, 238, 144),
        RGB(0, 64, 64),     RGB(0, 128, 128),   RGB(0, 192, 192),   RGB(0, 255, 255),
        RGB(128, 255, 255), RGB(64, 224, 208),  RGB(72, 209, 204),  RGB(175, 238, 238),
        RGB(0, 0, 64),      RGB(0, 0, 128),     RGB(0, 0, 192),     RGB(0, 0, 255),
        RGB(100, 149, 237), RGB(30, 144, 255),  RGB(135, 206, 250), RGB(173, 216, 230),
        RGB(64, 0, 64),     RGB(128, 0, 128),   RGB(192, 0, 192),   RGB(255, 0, 255),
        RGB(221, 160, 221), RGB(238, 130, 238), RGB(186, 85, 211),  RGB(148, 0, 211),
        RGB(92, 51, 23),    RGB(139, 69, 19),   RGB(160, 82, 45),   RGB(210, 105, 30),
        RGB(205, 133, 63),  RGB(244, 164, 96),  RGB(255, 192, 203), RGB(220, 20, 60),
    };
    return palette;
}

// ---- The dialog -------------------------------------------------------------

ColorPicker::ColorPicker(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("ColorPicker"));
    setWindowTitle(QStringLiteral("Quellon 6 Color Picker"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The places were laid out for a small dialog font; the texts must fit.
    QFont small = font();
    // Set before any child is made, because makeLabel measures its text with the inherited font.
    small.setPixelSize(11);
    setFont(small);

    Frame1 = new QGroupBox(QStringLiteral("Pre-defined Colors"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(8, 8, 345, 305);
    for (int i = 0; i < 64; ++i) {
        auto *swatch = new PickSurface(Frame1);
        swatch->setObjectName(QStringLiteral("picPalette_%1").arg(i));
        // Columns are 40 pixels apart and rows 32, so swatch 10 sits at (96, 56) inside the frame.
        swatch->setGeometry(16 + 40 * (i % 8), 24 + 32 * (i / 8), 33, 25);
        swatch->setCursor(Qt::PointingHandCursor);
        // A click is a left press and release over the same swatch.
        connect(swatch, &PickSurface::mouseUp, this, [this, i, swatch](int button, int, double x, double y) {
            if (button == 1 && QRectF(swatch->rect()).contains(x, y))
                picPalette_Click(i);
        });
        connect(swatch, &PickSurface::doubleClick, this, [this, i] { picPalette_DblClick(i); });
        picPalette[i] = swatch;
    }
    Label5 = new QLabel(QStringLiteral("Double Click or click Select  to select color for your block"), Frame1);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setGeometry(16, 278, 320, 20);

    picPreview = new PickSurface(this);
    picPreview->setObjectName(QStringLiteral("picPreview"));
    picPreview->setGeometry(368, 16, 97, 65);
    Label1 = makeLabel(this, QStringLiteral("R :"), 384, 98);
    Label2 = makeLabel(this, QStringLiteral("G :"), 384, 122);
    Label3 = makeLabel(this, QStringLiteral("B :"), 384, 146);
    txtR = makeBox(this, QStringLiteral("txtR"), 408, 96);
    txtG = makeBox(this, QStringLiteral("txtG"), 408, 120);
    txtB = makeBox(this, QStringLiteral("txtB"), 408, 144);
    Label4 = makeLabel(this, QStringLiteral("Hex# :"), 362, 170);
    lblHex = new QLabel(this);
    lblHex->setObjectName(QStringLiteral("lblHex"));
    lblHex->setGeometry(404, 170, 60, 17);

    cmdShowMap = new QPushButton(QStringLiteral("Display Color map"), this);
    cmdShowMap->setObjectName(QStringLiteral("cmdShowMap"));
    cmdShowMap->setGeometry(360, 232, 105, 33);
    cmdOK = new QPushButton(QStringLiteral("Select"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(360, 280, 49, 33);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(416, 280, 49, 33);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in one of the text
    // boxes would then press one of them.
    for (QPushButton *b : {cmdShowMap, cmdOK, cmdCancel})
        b->setAutoDefault(false);
    connect(cmdShowMap, &QPushButton::clicked, this, &ColorPicker::cmdShowMap_Click);
    connect(cmdOK, &QPushButton::clicked, this, &ColorPicker::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &ColorPicker::cmdCancel_Click);

    picHSV = new PickSurface(this);
    picHSV->setObjectName(QStringLiteral("picHSV"));
    picHSV->move(480, 16);
    picHSV->setCursor(Qt::CrossCursor);
    // The button number is dropped here, so a press of whichever button the surface reports starts
    // a drag.
    connect(picHSV, &PickSurface::mouseDown, this, [this](int, int, double x, double y) { picHSV_MouseDown(x, y); });
    connect(picHSV, &PickSurface::mouseMove, this, [this](int, int, double x, double y) { picHSV_MouseMove(x, y); });
    connect(picHSV, &PickSurface::mouseUp, this, [this] { picHSV_MouseUp(); });
    connect(picHSV, &PickSurface::doubleClick, this, &ColorPicker::picHSV_DblClick);
    picLum = new PickSurface(this);
    picLum->setObjectName(QStringLiteral("picLum"));
    picLum->setGeometry(QRect(QPoint(736, 16), kBarSize));
    picLum->setCursor(Qt::SizeVerCursor);
    connect(picLum, &PickSurface::mouseDown, this, [this](int, int, double, double y) { picLum_MouseDown(y); });
    connect(picLum, &PickSurface::mouseMove, this, [this](int, int, double, double y) { picLum_MouseMove(y); });
    connect(picLum, &PickSurface::mouseUp, this, [this] { picLum_MouseUp(); });

    tmrCloseDialog = new QTimer(this);
    tmrCloseDialog->setObjectName(QStringLiteral("tmrCloseDialog"));
    // The timer repeats, so its handler has to stop it.
    tmrCloseDialog->setInterval(1);
    connect(tmrCloseDialog, &QTimer::timeout, this, &ColorPicker::tmrCloseDialog_Timer);

    // The load steps.
    mMapShown = false;
    // Both surfaces are visible from the start but lie beyond the narrow window's edge; the first
    // ToggleMap call brings the window width in line with them.
    picHSV->setVisible(true);
    picLum->setVisible(true);
    cmdShowMap->setText(QStringLiteral("Display Color Map"));
    const auto &palette = ColorPickerPalette();
    for (int i = 0; i < 64; ++i)
        picPalette[i]->setBackColor(palette[i]);
    // The map needs its size before ShowMap scales the cache to it.
    picHSV->resize(kMapSize);
    // BuildMapCache takes the size of its new image from the old one, so the cache must be given
    // its size before the first build.
    mCache = QImage(kCacheSize, QImage::Format_RGB32);
    mV = 1;
    BuildMapCache();
    DrawValueBar();
    mMarker = QPoint(255, 0);
    ShowMap();
    setFixedSize(kNarrowWidth, kClientHeight);
}

int ColorPicker::mapWidth() const
{
    return std::max(picHSV->width(), 2);
}

int ColorPicker::mapHeight() const
{
    return std::max(picHSV->height(), 2);
}

// The preview receives SelectedColor unresolved, while the boxes show the components of the
// resolved colour. UpdateDisplay reads the boxes back, so this has to run before the hexadecimal
// text is made.
void ColorPicker::showComponents()
{
    picPreview->setBackColor(SelectedColor);
    const std::uint32_t shown = shownRgb(SelectedColor);
    txtR->setText(QString::number(red(shown)));
    txtG->setText(QString::number(green(shown)));
    txtB->setText(QString::number(blue(shown)));
}

// Call it after setting SelectedColor. The steps depend on one another: the marker and the bar
// need the new hue and saturation, the cache needs the new value, and ShowMap needs both cache and
// marker.
void ColorPicker::LoadSelectedColor()
{
    showComponents();
    // A block's colour may be a system colour (the window background of
    // the white blocks): the texts, the hexadecimal and the marker show the
    // colour it stands for; SelectedColor itself stays as it came.
    const std::uint32_t shown = shownRgb(SelectedColor);
    lblHex->setText(HexRGB(red(shown), green(shown), blue(shown)));
    RGBToHSVValues(shown, mH, mS, mV);
    // Pure blue, with hue 240 and saturation 1, puts the marker at (170, 0) on the 256 x 300 map.
    mMarker = MarkerForHueSaturation(mH, mS, mapWidth(), mapHeight());
    BuildMapCache();
    DrawValueBar();
    ShowMap();
}

// The map's colours depend on the value alone, so this is needed when mV changes and not when hue
// or saturation does.
void ColorPicker::BuildMapCache()
{
    mCache = BuildMapImage(mV, mCache.size());
}

void ColorPicker::ShowMap()
{
    // The cross is drawn on the enlarged copy: the cache stays free of old markers, and mMarker
    // can count in full map pixels.
    QImage map = mCache.scaled(picHSV->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    InvertMarker(map, mMarker);
    picHSV->setImage(map);
}

// Paints the current hue and saturation from value 1 in the top row to 0 in the bottom one. It
// divides as ValueOnBar does, so a pick yields the value painted at that row.
void ColorPicker::DrawValueBar()
{
    const QSize size = picLum->size();
    QImage bar(size, QImage::Format_RGB32);
    const int rows = std::max(size.height(), 2);
    const HueParts hue = hueParts(mH);
    for (int i = 0; i < size.height(); ++i) {
        const QRgb c = rgbOf(hue, mS, 1 - static_cast<double>(i) / (rows - 1));
        auto *line = reinterpret_cast<QRgb *>(bar.scanLine(i));
        std::fill(line, line + size.width(), c);
    }
    picLum->setImage(bar);
}

void ColorPicker::UpdateDisplay()
{
    // A call that arrives while the texts are being set returns at once instead of starting over.
    if (mUpdating)
        return;
    mUpdating = true;
    showComponents();
    // The hexadecimal text follows the three boxes as they read now.
    lblHex->setText(HexRGB(txtR->text().toInt(), txtG->text().toInt(), txtB->text().toInt()));
    mUpdating = false;
}

// The value stays as it is, so the cache is reused. Hue and saturation must be stored before the
// bar is drawn and the colour computed, and SelectedColor before UpdateDisplay shows it.
void ColorPicker::PickOnMap(double x, double y)
{
    const MapPick pick = PickOnMapAt(x, y, mapWidth(), mapHeight());
    mMarker = pick.marker;
    mH = pick.H;
    mS = pick.S;
    DrawValueBar();
    SelectedColor = HSVToRGB(mH, mS, mV);
    ShowMap();
    UpdateDisplay();
}

// Hue, saturation and marker are kept rather than worked out again from the colour. Dragging down
// to black and back up therefore returns to the same hue, which black itself could not supply.
void ColorPicker::PickOnValueBar(double y)
{
    mV = ValueOnBar(y, picLum->height());
    BuildMapCache();
    DrawValueBar();
    SelectedColor = HSVToRGB(mH, mS, mV);
    ShowMap();
    UpdateDisplay();
}

void ColorPicker::ToggleMap()
{
    mMapShown = !mMapShown;
    picHSV->setVisible(mMapShown);
    picLum->setVisible(mMapShown);
    if (mMapShown) {
        cmdShowMap->setText(QStringLiteral("Hide Color Map"));
        // A fixed size is both minimum and maximum, so the window can't be resized by hand and
        // changes width only through such calls.
        setFixedSize(kWideWidth, kClientHeight);
    } else {
        cmdShowMap->setText(QStringLiteral("Display Color Map"));
        setFixedSize(kNarrowWidth, kClientHeight);
    }
}

// Changes the colour, preview and texts. Hue, saturation, value and marker keep their last loaded
// or picked state, so the map and bar need no redraw.
void ColorPicker::picPalette_Click(int index)
{
    if (index < 0 || index >= 64)
        return;
    SelectedColor = ColorPickerPalette()[index];
    picPreview->setBackColor(SelectedColor);
    UpdateDisplay();
}

void ColorPicker::picPalette_DblClick(int index)
{
    if (index < 0 || index >= 64)
        return;
    // The result and the colour are in place before the timer starts, since the caller reads both
    // once the dialog is hidden.
    DialogResult = 1;
    SelectedColor = ColorPickerPalette()[index];
    tmrCloseDialog->start();
}

// Picks at the press itself, so a click without movement is enough; moves then count until the
// button is released.
void ColorPicker::picHSV_MouseDown(double x, double y)
{
    mMapDrag = true;
    PickOnMap(x, y);
}

void ColorPicker::picHSV_MouseMove(double x, double y)
{
    if (mMapDrag)
        PickOnMap(x, y);
}

void ColorPicker::picHSV_MouseUp()
{
    mMapDrag = false;
}

// SelectedColor is not touched here: the colour taken is the one the last pick left.
void ColorPicker::picHSV_DblClick()
{
    DialogResult = 1;
    tmrCloseDialog->start();
}

void ColorPicker::picLum_MouseDown(double y)
{
    mValueDrag = true;
    PickOnValueBar(y);
}

void ColorPicker::picLum_MouseMove(double y)
{
    if (mValueDrag)
        PickOnValueBar(y);
}

void ColorPicker::picLum_MouseUp()
{
    mValueDrag = false;
}

void ColorPicker::tmrCloseDialog_Timer()
{
    tmrCloseDialog->stop();
    // Hiding a QDialog ends its exec loop, so ShowColorPickerModal returns to the caller.
    hide();
}

void ColorPicker::cmdOK_Click()
{
    DialogResult = 1;
    hide();
}

// SelectedColor keeps whatever was picked before the cancel, so a caller must check DialogResult
// before using it.
void ColorPicker::cmdCancel_Click()
{
    DialogResult = 2;
    hide();
}

void ShowColorPickerModal(ColorPicker &picker)
{
    // An empty std::function tests false, and calling it would throw. The return value of exec is
    // ignored because DialogResult carries the answer.
    if (showFunction())
        showFunction()(picker);
    else
        picker.exec();
}

// Applies to every picker shown afterwards, until another call replaces it.
void setColorPickerShow(std::function<void(ColorPicker &)> show)
{
    showFunction() = std::move(show);
}
