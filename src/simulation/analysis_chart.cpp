/*
 * Keeps a sliding window of samples for several channels and draws each visible channel as a lane
 * with its own scale, grid and trace. Tick drives one step: it reads two captions, advances all
 * channels together, stores the values that could be read and redraws. Drawing first fits the lane
 * boundaries to the picture, and the mouse methods move those same boundaries, so a drag shows at
 * the next DrawChart. Channel numbers passed in by callers count from 1, while the arrays and the
 * drawing code count from 0.
 */
#include "simulation/analysis_chart.h"

#include "model/numbers.h"
#include "model/run_error.h"
#include "platform/win_color.h"

#include <QFont>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

constexpr QRgb kChartBackground = qRgb(10, 10, 10);
constexpr QRgb kLaneFill = qRgb(6, 6, 6);
constexpr QRgb kDottedGrid = qRgb(21, 53, 21);
constexpr QRgb kCentreLine = qRgb(32, 112, 32);
constexpr QRgb kLaneOutline = qRgb(64, 64, 64);
constexpr QRgb kScaleColumn = qRgb(12, 12, 12);
constexpr QRgb kScaleText = qRgb(144, 192, 144);
constexpr QRgb kTicks = qRgb(48, 96, 48);
constexpr QRgb kNewestValue = qRgb(0, 255, 0);
constexpr QRgb kSeparator = qRgb(60, 60, 60);
constexpr QRgb kSeparatorLine = qRgb(100, 100, 100);
constexpr QRgb kGrip = qRgb(120, 120, 120);
constexpr QRgb kAxisText = qRgb(96, 160, 96);
constexpr QRgb kAxisLine = qRgb(48, 96, 48);

constexpr double kScaleWidth = 72; // the scale column; the plot starts here
// The 6 pixels beyond the scale column's 72 stay free to the right of the plot.
constexpr double kPlotMargin = 78; // plot width = picture width - this

// Pixels of a coordinate: the whole part, so that the lanes' edges, gaps
// and separators (a pixel or two apart) never fall onto each other.
int px(double v)
{
    // Floor rather than a plain cast, which would round -0.5 up to 0 instead of down to -1. The
    // clamp keeps huge values within int, where the conversion is defined.
    return static_cast<int>(std::floor(std::clamp(v, -1e6, 1e6)));
}

// A filled box between two corners, both included.
void fillBox(QPainter &p, double x1, double y1, double x2, double y2, QRgb color)
{
    const int l = px(std::min(x1, x2)), r = px(std::max(x1, x2));
    const int t = px(std::min(y1, y2)), b = px(std::max(y1, y2));
    p.fillRect(QRect(QPoint(l, t), QPoint(r, b)), QColor(color));
}

void line(QPainter &p, double x1, double y1, double x2, double y2, QRgb color, Qt::PenStyle style = Qt::SolidLine)
{
    // Width 0 is Qt's cosmetic pen: one pixel whatever the painter's scale.
    p.setPen(QPen(QColor(color), 0, style));
    p.drawLine(QPoint(px(x1), px(y1)), QPoint(px(x2), px(y2)));
}

void outline(QPainter &p, double x1, double y1, double x2, double y2, QRgb color)
{
    p.setPen(QPen(QColor(color), 0));
    p.setBrush(Qt::NoBrush);
    const int l = px(std::min(x1, x2)), r = px(std::max(x1, x2));
    const int t = px(std::min(y1, y2)), b = px(std::max(y1, y2));
    // drawRect strokes one pixel beyond the rectangle's own right and bottom, so the corner is
    // pulled in by 1 to put the border on r and b themselves.
    p.drawRect(QRect(QPoint(l, t), QPoint(r - 1, b - 1)));
}

// Text with its top left corner at (x, y).
void text(QPainter &p, double x, double y, const QString &s, QRgb color)
{
    p.setPen(QColor(color));
    // The 400 x 40 box only anchors the text; TextDontClip lets longer text run past it.
    p.drawText(QRect(px(x), px(y), 400, 40), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, s);
}

// The same with the painter, for pictures of other depths.
void strokeWide(QPainter &p, const QPolygon &points, int width, QRgb color)
{
    p.setPen(QPen(QColor(color), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(points);
}

// The chart's texts, about 13 pixels high: Segoe UI where it is installed,
// else a similar sans face.
const QFont &chartFont()
{
    static const QFont font = [] {
        QFont f;
        f.setFamilies({QStringLiteral("Segoe UI"), QStringLiteral("Noto Sans"), QStringLiteral("DejaVu Sans"),
                       QStringLiteral("Liberation Sans")});
        f.setPixelSize(11);
        f.setStyleStrategy(QFont::NoAntialias);
        return f;
    }();
    return font;
}

} // namespace

// The traces are drawn straight into the picture's pixels: a wide pen
// stroked by QPainter costs milliseconds for four lanes of 600 points,
// this a small part of one.
class ChartTraceRaster {
public:
    // Null unless the picture holds 32-bit pixels. Takes the pixels before
    // a painter begins on the picture, so both write into the same buffer.
    explicit ChartTraceRaster(QImage &picture)
    {
        if (picture.depth() != 32 || picture.isNull())
            return;
        // bits() detaches a picture that shares its data, so the pointer belongs to this picture
        // alone. It must not outlive the picture or a change of its size.
        mBits = reinterpret_cast<QRgb *>(picture.bits());
        // Counted in pixels, not bytes, because rows are addressed through a QRgb pointer.
        mStride = picture.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
        mW = picture.width();
        mH = picture.height();
    }
    explicit operator bool() const { return mBits != nullptr; }

    // The polyline `width` pixels wide: the thin line swept by a width x
    // width square.
    void polyline(const QPolygon &points, int width, QRgb color)
    {
        // Offset of the pen's first pixel from the line: width 3 covers -1 to 1, width 2 covers 0
        // to 1, since the integer division drops the half.
        const int low = -(width - 1) / 2;
        for (qsizetype i = 0; i + 1 < points.size(); ++i)
            segment(points[i], points[i + 1], low, width, color | 0xFF000000u);
    }

private:
    void fill(int x0, int y0, int x1, int y1, QRgb c)
    {
        // Clipping here keeps every write inside the buffer; a box wholly outside leaves the loops
        // empty.
        x0 = std::max(x0, 0);
        y0 = std::max(y0, 0);
        x1 = std::min(x1, mW - 1);
        y1 = std::min(y1, mH - 1);
        for (int y = y0; y <= y1; ++y) {
            QRgb *row = mBits + y * mStride;
            for (int x = x0; x <= x1; ++x)
                row[x] = c;
        }
    }
    void segment(QPoint a, QPoint b, int low, int width, QRgb c)
    {
        const int dx = b.x() - a.x(), dy = b.y() - a.y();
        const int high = low + width - 1;
        // Full squares at both ends close the corners between segments. When both points coincide
        // they are all that is drawn: steps is 0, so the loop and its division are skipped.
        fill(a.x() + low, a.y() + low, a.x() + high, a.y() + high, c);
        fill(b.x() + low, b.y() + low, b.x() + high, b.y() + high, c);
        const int steps = std::max(std::abs(dx), std::abs(dy));
        const bool steep = std::abs(dy) > std::abs(dx);
        // Walks the longer axis one pixel at a time and paints a strip across it, so no gaps
        // appear. From (0, 0) to (10, 4) there are 10 steps; at k = 5 the column x = 5 is painted
        // around y = 2.
        for (int k = 1; k < steps; ++k) {
            const int x = a.x() + static_cast<int>(std::lround(static_cast<double>(dx) * k / steps));
            const int y = a.y() + static_cast<int>(std::lround(static_cast<double>(dy) * k / steps));
            if (steep)
                fill(x + low, y, x + high, y, c);
            else
                fill(x, y + low, x, y + high, c);
        }
    }

    QRgb *mBits = nullptr;
    qsizetype mStride = 0;
    int mW = 0, mH = 0;
};

std::optional<double> ChartCaptionValue(const QString &caption)
{
    try {
        return ReadNumber(caption);
    } catch (const RunError &) {
        return std::nullopt;
    }
}

QString ScaleText(double value)
{
    const double tenths = std::round(value * 10); // halves away from zero
    // Catches small negatives as well: -0.04 rounds to minus zero, which equals 0, and so shows no
    // minus sign.
    if (tenths == 0)
        return QStringLiteral("0.0");
    return QString::number(tenths / 10, 'f', 1);
}

QString NewestValueText(double value)
{
    QString s = ScaleText(value);
    // Drops the zero before the point: "0.5" becomes ".5" and "-0.5" becomes "-.5", while "10.5"
    // stays.
    if (s.startsWith(QStringLiteral("0.")))
        s.remove(0, 1);
    else if (s.startsWith(QStringLiteral("-0.")))
        s.remove(1, 1);
    return s;
}

std::array<float, 3> LaneBoundaries(double height, const std::array<bool, kChartChannels> &enabled)
{
    // At least 1, so that the division below holds with every channel hidden.
    const int n = std::max<int>(1, static_cast<int>(std::count(enabled.begin(), enabled.end(), true)));
    const double laneHeight = height / n;
    std::array<float, 3> boundaries{};
    int k = 0;
    for (int l = 0; l < 3; ++l) {
        if (enabled[l])
            ++k;
        // A hidden channel repeats the boundary above it. With height 300 and only channel 2
        // hidden, the result is 100, 100, 200.
        boundaries[l] = static_cast<float>(k * laneHeight);
    }
    return boundaries;
}

std::vector<int> TurnPoints(const float *samples, int count)
{
    // Runs of equal values: their first index and value.
    std::vector<int> runs;
    for (int j = 0; j < count; ++j) {
        if (runs.empty() || samples[j] != samples[runs.back()])
            runs.push_back(j);
    }
    std::vector<int> turns;
    // The first and last runs have a neighbour on one side only and never count. Samples 1, 3, 3,
    // 2 form runs starting at 0, 1 and 3; the middle one is higher than both others, so index 1 is
    // returned.
    for (std::size_t r = 1; r + 1 < runs.size(); ++r) {
        const float before = samples[runs[r - 1]], here = samples[runs[r]], after = samples[runs[r + 1]];
        if ((here > before && here > after) || (here < before && here < after))
            turns.push_back(runs[r]);
    }
    return turns;
}

AnalysisChart::AnalysisChart()
    : mLineColor{qRgb(0, 230, 50), qRgb(255, 180, 0), qRgb(80, 180, 255), qRgb(255, 60, 60)},
      mGlowColor{qRgb(0, 50, 10), qRgb(50, 35, 0), qRgb(10, 30, 50), qRgb(50, 10, 10)},
      mLineName{QStringLiteral("CH 1"), QStringLiteral("CH 2"), QStringLiteral("CH 3"), QStringLiteral("CH 4")}
{
}

void AnalysisChart::AdvanceSample()
{
    if (mSampleCount < kChartSamples) {
        ++mSampleCount;
        return;
    }
    // Once the window is full, the oldest sample drops out. The last slot is not cleared, so a
    // channel that gets no new value repeats its previous one.
    for (auto &channel : mSamples)
        std::copy(channel.begin() + 1, channel.end(), channel.begin());
}

bool AnalysisChart::StoreSample(int channel, double value)
{
    // Written as a negated comparison so that NaN fails too, along with infinities and values too
    // large for a float. A sample also needs a slot, so AdvanceSample must have run at least once.
    if (channel < 1 || channel > kChartChannels || mSampleCount < 1 || !(std::fabs(value) <= FLT_MAX))
        return false;
    mSamples[channel - 1][mSampleCount - 1] = static_cast<float>(value);
    return true;
}

void AnalysisChart::Tick(const QString &caption1, const QString &caption2, QImage &picture)
{
    const std::optional<double> v1 = ChartCaptionValue(caption1);
    const std::optional<double> v2 = ChartCaptionValue(caption2);
    // One advance for all channels, before anything is stored: StoreSample writes to the newest
    // slot, and without this step it would overwrite the previous sample.
    AdvanceSample();
    if (v1)
        StoreSample(1, *v1);
    if (v2)
        StoreSample(2, *v2);
    DrawChart(picture);
}

int AnalysisChart::visibleCount() const
{
    return static_cast<int>(std::count(mLineEnabled.begin(), mLineEnabled.end(), true));
}

void AnalysisChart::LayoutLanes(double height)
{
    // Returns to equal lanes, discarding boundaries the user has dragged.
    mLaneBoundary = LaneBoundaries(height, mLineEnabled);
}

// Goes through the visible lanes from the top, giving each at least 20 pixels and reserving 20 for
// each one below. With height 100, three lanes and boundaries at 10 and 15, the lanes become 0 to
// 20, 22 to 42 and 44 to 100.
void AnalysisChart::FitLanes(double SH)
{
    const int n = visibleCount();
    double t = 0;
    int k = 0;
    for (int c = 0; c < kChartChannels; ++c) {
        if (!mLineEnabled[c])
            continue;
        ++k;
        mLaneTop[c] = static_cast<float>(t);
        // The last visible lane takes the rest of the height and needs no boundary of its own;
        // channel 4 has none.
        if (k == n) {
            mLaneBottom[c] = static_cast<float>(SH);
            break;
        }
        double b = mLaneBoundary[c];
        if (b < t + 20)
            b = t + 20;
        // Applied after the minimum, so in a picture too low for all lanes this limit wins.
        if (b > SH - 20.0 * (n - k))
            b = SH - 20.0 * (n - k);
        // Written back so that the mouse methods test against the boundary as drawn.
        mLaneBoundary[c] = static_cast<float>(b);
        mLaneBottom[c] = static_cast<float>(b);
        t = b + 2;
    }
}

void AnalysisChart::DrawChart(QImage &picture)
{
    const double SW = picture.width(), SH = picture.height();
    // Cleared first, so a lane that is hidden or too low this time reports no scale texts.
    mScales = {};
    ChartTraceRaster raster(picture);
    QPainter p(&picture);
    p.fillRect(picture.rect(), QColor(kChartBackground));
    const int n = visibleCount();
    if (n == 0)
        return;
    p.setFont(chartFont());
    FitLanes(SH);
    int k = 0;
    for (int c = 0; c < kChartChannels; ++c) {
        if (!mLineEnabled[c])
            continue;
        ++k;
        drawLane(p, raster, c, SW, SH, k == n);
    }

    // The sample numbers along the bottom.
    const int count = mSampleCount;
    const double PW = SW - kPlotMargin;
    // Spreads the samples over the full plot width: 201 samples on 600 pixels stand 3 apart, and
    // the label 100 belongs to x = 72 + 300. A single sample must not divide by zero.
    const double S = count >= 2 ? PW / (count - 1) : PW;
    for (int m = 0; m <= count; m += 100)
        text(p, kScaleWidth + m * S - 10, SH - 12, QString::number(m), kAxisText);
    line(p, kScaleWidth, SH - 14, kScaleWidth + PW, SH - 14, kAxisLine);
}

void AnalysisChart::drawLane(QPainter &p, ChartTraceRaster &raster, int c, double SW, double SH, bool last)
{
    Q_UNUSED(SH);
    const double T = mLaneTop[c], B = mLaneBottom[c];
    if (B - T < 4)
        return;
    // Leaves 14 pixels above the plot for the channel name and 14 below for the newest value. A
    // lane under 30 pixels therefore has no room for a plot and keeps the bare background.
    const double PT = T + 14, PB = B - 14, PH = PB - PT;
    if (PH < 2)
        return;
    const int count = mSampleCount;
    const double PW = SW - kPlotMargin;
    const float *samples = mSamples[c].data();

    fillBox(p, 0, T, SW, B, kLaneFill);

    // The scale follows the samples shown, starting from the first of them.
    double minimum = count > 0 ? samples[0] : 0, maximum = minimum;
    for (int j = 1; j < count; ++j) {
        minimum = std::min<double>(minimum, samples[j]);
        maximum = std::max<double>(maximum, samples[j]);
    }
    // A flat trace gets a scale of height 1 and runs along the bottom of the plot.
    if (minimum == maximum)
        maximum = minimum + 1;
    mScales[c] = {true, minimum, maximum};

    const int gridRight = px(PW + kScaleWidth);
    for (int x = static_cast<int>(kScaleWidth); x <= gridRight; x += 40)
        line(p, x, T, x, B, kDottedGrid, Qt::DotLine);
    for (int e = 0; e <= 4; ++e) {
        const double y = PT + e * PH / 4;
        line(p, kScaleWidth, y, kScaleWidth + PW, y, kDottedGrid, Qt::DotLine);
    }
    const double M = PT + PH / 2;
    line(p, kScaleWidth, M, kScaleWidth + PW, M, kCentreLine);
    outline(p, 0, T, SW, B, kLaneOutline);
    // Painted after the grid and outline, so it covers their left part; the scale texts and ticks
    // must follow it.
    fillBox(p, 0, T, kScaleWidth, B, kScaleColumn);

    text(p, 2, PT, ScaleText(maximum), kScaleText);
    text(p, 2, M - 7, ScaleText((maximum + minimum) / 2), kScaleText);
    text(p, 2, PB - 14, ScaleText(minimum), kScaleText);
    for (int e = 0; e <= 4; ++e) {
        const double y = PT + e * PH / 4;
        line(p, 66, y, kScaleWidth, y, kTicks);
    }
    text(p, 76, T + 2, mLineName[c], mLineColor[c]);
    text(p, kScaleWidth + PW - 45, B - 14, NewestValueText(count > 0 ? samples[count - 1] : 0.0), kNewestValue);

    if (count >= 2) {
        // The range can still be 0 for a huge flat value: adding 1 to 1e20 changes nothing in a
        // double.
        const double range = maximum - minimum == 0 ? 1 : maximum - minimum;
        const double S = PW / (count - 1);
        QPolygon points(count);
        // The minimum lands on PB and the maximum on PT. With PB = 114, PH = 100 and a scale of 0
        // to 10, the sample 2.5 is drawn at y = 89.
        for (int j = 0; j < count; ++j)
            points[j] = QPoint(px(kScaleWidth + j * S), px(PB - (samples[j] - minimum) / range * PH));
        // The glow 3 pixels wide, the trace 2 pixels wide over it.
        if (raster) {
            raster.polyline(points, 3, mGlowColor[c]);
            raster.polyline(points, 2, mLineColor[c]);
        } else {
            strokeWide(p, points, 3, mGlowColor[c]);
            strokeWide(p, points, 2, mLineColor[c]);
        }
        p.setPen(QPen(QColor(mLineColor[c]), 0));

        if (options && options->gGraphShowPoints) {
            const QColor mark(markColor(c));
            for (const QPoint &pt : std::as_const(points))
                p.fillRect(QRect(pt.x() - 1, pt.y() - 1, 3, 3), mark);
        }
        if (options && options->gGraphShowTurnPoints) {
            p.setPen(QPen(QColor(markColor(c)), 0));
            p.setBrush(Qt::NoBrush);
            for (int j : TurnPoints(samples, count))
                p.drawRect(QRect(points[j].x() - 3, points[j].y() - 3, 6, 6));
        }
    }

    if (!last) {
        // Fills rows B to B + 2. The next lane starts at B + 2 and is drawn later, so it may paint
        // over the third row.
        fillBox(p, 0, B, SW, B + 2, kSeparator);
        line(p, kScaleWidth, B, SW, B, kSeparatorLine);
        line(p, SW / 2 - 20, B + 1, SW / 2 + 20, B + 1, kGrip);
    }
}

QRgb AnalysisChart::markColor(int c) const
{
    // Colour 0 stands for "use the lane's own colour", so black cannot be chosen for the marks.
    if (!options || options->gGraphColor == 0)
        return mLineColor[c];
    return WinColor(options->gGraphColor).rgb();
}

std::array<QString, 3> AnalysisChart::scaleTexts(int channel) const
{
    const Scale &s = mScales[channel - 1];
    if (!s.drawn)
        return {};
    return {ScaleText(s.maximum), ScaleText((s.maximum + s.minimum) / 2), ScaleText(s.minimum)};
}

bool AnalysisChart::MouseDown(bool leftButton, double y)
{
    if (!leftButton)
        return false;
    for (int i = 1; i <= 3; ++i) {
        if (!mLineEnabled[i - 1])
            continue;
        // Boundaries can be grabbed within 6 pixels; if several are that near, the topmost
        // channel's wins.
        if (std::fabs(mLaneBoundary[i - 1] - y) <= 6) {
            mDragging = true;
            mDragIndex = i;
            // Pointer and boundary are both remembered, so the boundary follows the pointer's
            // travel and does not jump to it when grabbed off centre.
            mDragStartY = static_cast<float>(y);
            mDragStartBoundary = mLaneBoundary[i - 1];
            return true;
        }
    }
    return false;
}

bool AnalysisChart::MouseMove(double y, double pictureHeight)
{
    // Without a drag nothing changes; the result only tells whether the pointer is near a boundary
    // that could be grabbed.
    if (!mDragging) {
        for (int i = 1; i <= 3; ++i) {
            if (mLineEnabled[i - 1] && std::fabs(mLaneBoundary[i - 1] - y) <= 6)
                return true;
        }
        return false;
    }
    const int i = mDragIndex;
    // Grabbed at y = 103 with the boundary at 100, a pointer at 123 gives 120.
    double value = mDragStartBoundary + (y - mDragStartY);
    double lower = 30, upper = pictureHeight - 30;
    // mDragIndex counts from 1, so [i - 2] is the boundary above and [i] the one below. Keeping 30
    // pixels from each preserves their order.
    if (i >= 2)
        lower = std::max<double>(lower, mLaneBoundary[i - 2] + 30);
    if (i <= 2)
        upper = std::min<double>(upper, mLaneBoundary[i] - 30);
    if (value < lower)
        value = lower;
    if (value > upper)
        value = upper;
    mLaneBoundary[i - 1] = static_cast<float>(value);
    return true;
}

void AnalysisChart::MouseUp()
{
    // The boundary stays where the last move put it.
    mDragging = false;
}
