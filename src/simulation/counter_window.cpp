/*
 * Turns a text into a whole number and paints it as seven-segment cells, polling the text by timer
 * instead of being told of changes. Data runs one way: the text in the shared DisplayState goes
 * through CounterValue to a number and through CounterCells to a string of characters, then
 * DrawCounterDigits copies one picture per character into mFace, which paintEvent puts on the
 * screen. The cell pictures are drawn once and reused. The open flag in DisplayState is raised at
 * the end of construction and lowered on closing, so writers can tell whether a counter is there.
 */
#include "simulation/counter_window.h"

#include "controls/window_placement.h"

#include "model/numbers.h"
#include "simulation/display_state.h"
#include "simulation/display_windows.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPolygonF>
#include <QScreen>
#include <QTimer>
#include <cmath>
#include <limits>

namespace {

// Six strip cells of 40.8 by 59.5 pixels make 244.8 by 59.5, so this size, kStrip and kDigits have
// to change together.
constexpr QSize kClient(245, 59);
constexpr QSize kStrip(408, 119);
constexpr int kDigits = 6;
// The window keeps 12800 twips from the right edge of the screen.
constexpr int kRightTwips = 12800;

// The segments a..g of each cell: top, upper right, lower right, bottom,
// lower left, upper left, middle.
const char *segmentsOf(QChar c)
{
    switch (c.unicode()) {
    case '0': return "abcdef";
    case '1': return "bc";
    case '2': return "abdeg";
    case '3': return "abcdg";
    case '4': return "bcfg";
    case '5': return "acdfg";
    case '6': return "acdefg";
    case '7': return "abc";
    case '8': return "abcdefg";
    case '9': return "abcdfg";
    case '-': return "g";
    default: return "";
    }
}

// A flat hexagon centred on y, with its points at xa and xb and its shoulders t / 2 further in.
QPolygonF horizontal(double xa, double xb, double y, double t)
{
    return QPolygonF({{xa, y}, {xa + t / 2, y - t / 2}, {xb - t / 2, y - t / 2}, {xb, y}, {xb - t / 2, y + t / 2},
                      {xa + t / 2, y + t / 2}});
}

QPolygonF vertical(double x, double ya, double yb, double t)
{
    return QPolygonF({{x, ya}, {x + t / 2, ya + t / 2}, {x + t / 2, yb - t / 2}, {x, yb}, {x - t / 2, yb - t / 2},
                      {x - t / 2, ya + t / 2}});
}

// One cell: the lit segments in the colour, the others faintly.
void drawCell(QPainter &p, const QRectF &cell, QChar c, const QColor &lit)
{
    const double t = cell.width() * 0.15;
    const double gap = 1.0;
    const double x0 = cell.left() + cell.width() * 0.22, x1 = cell.right() - cell.width() * 0.22;
    const double y0 = cell.top() + cell.height() * 0.12, y2 = cell.bottom() - cell.height() * 0.12;
    const double ym = (y0 + y2) / 2;
    // The order is a..g, because the loop below derives the letter from the index: segment 2 is
    // 'c', the lower right one.
    const QPolygonF segments[7] = {
        horizontal(x0 + gap, x1 - gap, y0, t), vertical(x1, y0 + gap, ym - gap, t), vertical(x1, ym + gap, y2 - gap, t),
        horizontal(x0 + gap, x1 - gap, y2, t), vertical(x0, ym + gap, y2 - gap, t), vertical(x0, y0 + gap, ym - gap, t),
        horizontal(x0 + gap, x1 - gap, ym, t),
    };
    const QString on = QString::fromLatin1(segmentsOf(c));
    // An eighth of each component: the green (40, 255, 60) fades to (5, 31, 7).
    const QColor dark(lit.red() / 8, lit.green() / 8, lit.blue() / 8);
    p.setPen(Qt::NoPen);
    for (int s = 0; s < 7; ++s) {
        p.setBrush(on.contains(QLatin1Char(static_cast<char>('a' + s))) ? lit : dark);
        p.drawPolygon(segments[s]);
    }
}

QImage makeStrip()
{
    QImage strip(kStrip, QImage::Format_RGB32);
    strip.fill(Qt::black);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = kStrip.width() / 10.0, h = kStrip.height() / 2.0;
    const QString order = QStringLiteral("1234567890");
    for (int row = 0; row < 2; ++row) {
        const QColor colour = row == 0 ? QColor(40, 255, 60) : QColor(255, 40, 40);
        for (int i = 0; i < 10; ++i)
            drawCell(p, QRectF(w * i, h * row, w, h), order[i], colour);
    }
    return strip;
}

// The cell of the minus sign, which the strip has none of: only the
// middle segment lit, in the upper row's colour.
QImage makeMinusCell(const QSizeF &size)
{
    QImage cell(size.toSize(), QImage::Format_RGB32);
    cell.fill(Qt::black);
    QPainter p(&cell);
    p.setRenderHint(QPainter::Antialiasing);
    drawCell(p, QRectF(QPointF(0, 0), size), QLatin1Char('-'), QColor(40, 255, 60));
    return cell;
}

} // namespace

std::int32_t CounterValue(const QString &text)
{
    double value = 0;
    try {
        value = ReadNumber(text);
    } catch (...) {
        // Beyond the double range: the sign of the text decides the limit.
        value = text.trimmed().startsWith(QLatin1Char('-')) ? -HUGE_VAL : HUGE_VAL;
    }
    constexpr double kLow = std::numeric_limits<std::int32_t>::min();
    constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
    const double rounded = std::nearbyint(value);
    // NaN has to leave here: both comparisons below would be false for it, and casting it to an
    // integer is undefined.
    if (std::isnan(rounded))
        return 0;
    // The limits are tested before the cast, since a double outside the 32-bit range has no
    // defined conversion; the infinities set above end here too.
    if (rounded <= kLow)
        return std::numeric_limits<std::int32_t>::min();
    if (rounded >= kHigh)
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(rounded);
}

QString CounterCells(int digitCount, std::int32_t value)
{
    // With six digits, 42 gets four zeros in front, while 1234567 gets none and is cut to
    // "123456".
    const QString t = QString::number(value);
    const qsizetype zeros = digitCount - t.size();
    const QString s = (zeros > 0 ? QString(zeros, QLatin1Char('0')) : QString()) + t;
    // left() returns the whole text for a negative length, hence the lower limit of 0.
    return s.left(std::max(0, digitCount));
}

const QImage &Counter::Picture1()
{
    static const QImage strip = makeStrip();
    return strip;
}

Counter::Counter(DisplayState &displays, QWidget *owner)
    : QWidget(owner, kOwnedWindowFlags | Qt::MSWindowsFixedSizeDialogHint),
      mDisplays(displays), mFace(kClient, QImage::Format_RGB32)
{
    setObjectName(QStringLiteral("Counter"));
    setWindowTitle(QStringLiteral("Counter Window"));
    setAttribute(Qt::WA_DeleteOnClose);
    // paintEvent covers the whole client area with mFace, which has the same size, so Qt need not
    // erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(kClient);
    mFace.fill(Qt::black);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(10);
    connect(Timer1, &QTimer::timeout, this, &Counter::Timer1_Timer);

    // The load: its place, the value 0 in the text and on the display.
    if (const QScreen *screen = owner && owner->screen() ? owner->screen() : this->screen())
        placeWindow(this, displayWindowPlacement(screen->availableGeometry(), expectedFrameSize(this), kRightTwips));
    mValue = 0;
    // Replaces whatever text was there before, so the first tick finds the same 0 that is drawn
    // here.
    mDisplays.setCounterText(QStringLiteral("0"));
    DrawCounterDigits(kDigits, 0);
    mDisplays.gCounterOpen = true;
    Timer1->start();
}

Counter::~Counter() = default;

void Counter::Timer1_Timer()
{
    mValue = CounterValue(mDisplays.counterText());
    DrawCounterDigits(kDigits, mValue);
}

void Counter::DrawCounterDigits(int digitCount, std::int32_t value)
{
    const QString cells = CounterCells(digitCount, value);
    // mShown starts empty, so the call in the constructor paints; later ticks with unchanged cells
    // end here and cause no repaint.
    if (cells == mShown)
        return; // the display shows it already
    mShown = cells;
    const QImage &strip = Picture1();
    const double w = strip.width() / 10.0, h = strip.height() / 2.0;
    // Rounded up to 41 by 60 pixels so that the source rectangle of 40.8 by 59.5 lies inside the
    // picture.
    static const QImage minus = makeMinusCell(QSizeF(std::ceil(w), std::ceil(h)));
    QPainter p(&mFace);
    for (int i = 0; i < cells.size(); ++i) {
        const QRectF target(w * i, 0, w, h);
        if (cells[i] == QLatin1Char('-')) {
            p.drawImage(target, minus, QRectF(0, 0, w, h));
            continue;
        }
        int d = cells[i].digitValue();
        if (d <= 0)
            d = 10; // the strip's tenth cell holds the 0
        // For '7' the source starts at 40.8 * 6 = 244.8, for '0' at 40.8 * 9 = 367.2.
        p.drawImage(target, strip, QRectF(w * (d - 1), 0, w, h));
    }
    p.end();
    update();
}

void Counter::closeEvent(QCloseEvent *event)
{
    // The unload: no more writes from now on, also before the window is gone.
    mDisplays.gCounterOpen = false;
    // WA_DeleteOnClose destroys the window after the close; with the timer stopped, no tick reads
    // the text in between.
    Timer1->stop();
    QWidget::closeEvent(event);
}

void Counter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, mFace);
}
