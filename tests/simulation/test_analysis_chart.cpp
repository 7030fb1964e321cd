// The graph module, the analysis chart (its sampling, lanes, drawing and
// dragging, its window and open flag) and the graph options dialog.
#include "simulation_fixture.h"

#include "model/flowchart_file.h"
#include "platform/win_color.h"
#include "simulation/analysis_chart.h"
#include "simulation/display_windows.h"
#include "simulation/frm_sgraph.h"
#include "simulation/graph_settings.h"
#include "simulation/mod_graph.h"
#include "simulation/options_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <cmath>

namespace {

// Several expected numbers follow from this size: the last column, 448, anchors the vertical grid
// lines, and a height of 237 shared by three lanes puts their borders at 79 and 158.
constexpr int kW = 449, kH = 237; // the chart's picture at design

// The area is clipped to the image first, so one that reaches past an edge is fine and one wholly
// outside finds nothing. The mask drops the alpha byte, so only red, green and blue are compared.
bool hasColor(const QImage &image, QRgb color, const QRect &area)
{
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF))
                return true;
    return false;
}

bool hasColor(const QImage &image, QRgb color)
{
    return hasColor(image, color, image.rect());
}

QString number(double v)
{
    return QString::number(v, 'g', 17);
}

// modGraph() is one object shared by the whole process. It is reset before and after each test so
// that a grid step, timer or picture set in one test does not reach the next.
struct GraphModuleTest : ::testing::Test {
    GraphModuleTest() { modGraph() = GraphModule{}; }
    ~GraphModuleTest() override { modGraph() = GraphModule{}; }
};

} // namespace

// ---- Graph module ----

TEST_F(GraphModuleTest, InitTakesDefaultsForStepsAndIntervalBelowOne)
{
    QTimer timer;
    GraphPicture picture;
    picture.resize(kW, kH);
    // The arguments are interval, horizontal step and vertical step. Each one below 1 is replaced
    // by its default: 25 ms for the interval and 20 pixels for the steps.
    GraphInit(&timer, &picture, 0, 0, -3);
    EXPECT_EQ(modGraph().gGridStepX, 20);
    EXPECT_EQ(modGraph().gGridStepY, 20);
    EXPECT_EQ(timer.interval(), 25);
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(modGraph().gGraphWidth, kW);
    EXPECT_EQ(modGraph().gGraphHeight, kH);

    // Unlike GraphInit, the setters do not fall back to 20: a step below 1 becomes 1.
    GraphSetGridX(0);
    GraphSetGridY(-7);
    EXPECT_EQ(modGraph().gGridStepX, 1);
    EXPECT_EQ(modGraph().gGridStepY, 1);
    GraphSetGridX(35);
    EXPECT_EQ(modGraph().gGridStepX, 35);
}

TEST_F(GraphModuleTest, VerticalLinesAreAnchoredAtTheRightEdge)
{
    QTimer timer;
    GraphPicture picture;
    picture.resize(kW, kH);
    GraphInit(&timer, &picture, 1000, 20, 20);
    const QImage &image = picture.image();
    // Row 5 meets no horizontal line (they lie at 0, 20, 40, ...).
    for (int x = 0; x < kW; ++x) {
        // Counting back from the last column, 448, in steps of 20 gives 428, 408 and so on down to
        // 8, so the columns left of 8 hold no line.
        const bool line = x >= 8 && (x - 8) % 20 == 0;
        EXPECT_EQ(image.pixel(x, 5) & 0xFFFFFF, line ? kGraphGridLine & 0xFFFFFF : kGraphBackground & 0xFFFFFF)
            << "x = " << x;
    }
    // Column 100 lies between the vertical lines at 88 and 108, so only horizontal lines can
    // colour it. The centre row is 237 / 2 = 118, which is not a grid row either.
    EXPECT_EQ(image.pixel(100, 40) & 0xFFFFFF, kGraphGridLine & 0xFFFFFF) << "a horizontal line";
    EXPECT_EQ(image.pixel(100, kH / 2) & 0xFFFFFF, kGraphCentreLine & 0xFFFFFF);
}

TEST_F(GraphModuleTest, APictureOnePixelWideOrHighGetsOnlyTheBackground)
{
    for (const QSize size : {QSize(1, 50), QSize(50, 1), QSize(1, 1)}) {
        QTimer timer;
        GraphPicture picture;
        picture.resize(size);
        GraphInit(&timer, &picture, 25, 20, 20);
        const QImage &image = picture.image();
        EXPECT_EQ(image.size(), size);
        // The picture is checked pixel by pixel with ASSERT, which leaves the test at the first
        // wrong pixel instead of reporting each one.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ASSERT_EQ(image.pixel(x, y) & 0xFFFFFF, 0x100020u) << size.width() << "x" << size.height();
    }
}

TEST_F(GraphModuleTest, IntervalNeedsAnAttachedTimerAndReleaseLetsGo)
{
    QTimer timer;
    timer.setInterval(500);
    GraphSetInterval(-5);
    EXPECT_EQ(timer.interval(), 500) << "nothing attached";

    GraphPicture picture;
    picture.resize(40, 30);
    GraphInit(&timer, &picture, 1000, 20, 20);
    // With a timer attached, an interval below 1 becomes 1 ms here, whereas GraphInit would take
    // its default of 25.
    GraphSetInterval(-5);
    EXPECT_EQ(timer.interval(), 1);
    GraphSetInterval(250);
    EXPECT_EQ(timer.interval(), 250);

    // Release stops the timer as well as forgetting it and the picture. The later call with 40
    // therefore finds no timer, and the interval stays at 250.
    GraphRelease();
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(modGraph().gGraphTimer, nullptr);
    EXPECT_EQ(modGraph().gGraphPicture, nullptr);
    GraphSetInterval(40);
    EXPECT_EQ(timer.interval(), 250);
    GraphRedraw(); // nothing attached: nothing to draw on
}

TEST_F(GraphModuleTest, AWidgetThatIsGoneIsDroppedByItself)
{
    auto timer = std::make_unique<QTimer>();
    auto picture = std::make_unique<GraphPicture>();
    picture->resize(40, 30);
    GraphInit(timer.get(), picture.get(), 10, 5, 5);
    // Both objects are destroyed without GraphRelease. The three calls that follow would use freed
    // memory if the module still held their addresses; instead it must see them as gone.
    timer.reset();
    picture.reset();
    GraphSetInterval(5);
    GraphRedraw();
    DrawGrid();
    EXPECT_EQ(modGraph().gGraphTimer, nullptr);
}

// ---- Pure functions ----

TEST(AnalysisChartText, CaptionsReadTheirLeadingNumber)
{
    // Leading spaces are skipped and text after the number is ignored. A caption without a number
    // counts as 0, so "abc" and an empty caption still give a value; only a number too large for a
    // double gives none.
    const struct {
        const char *caption;
        double value;
    } cases[] = {{"abc", 0}, {" 3.5", 3.5}, {"12abc", 12}, {"", 0}, {" .25", 0.25}, {"-4", -4}, {" 1E+20", 1e20}};
    for (const auto &c : cases)
        EXPECT_EQ(ChartCaptionValue(QString::fromLatin1(c.caption)), c.value) << c.caption;
    EXPECT_FALSE(ChartCaptionValue(QStringLiteral("1e400")).has_value()) << "beyond a double";
}

TEST(AnalysisChartText, ScaleAndNewestValueFormats)
{
    // Both formats keep one decimal, but the newest value drops the zero before the point. 2.25 is
    // an exact tie and goes to 2.3, away from zero, and -0.04 rounds to zero and loses its sign.
    const struct {
        double value;
        const char *scale, *newest;
    } cases[] = {
        {0, "0.0", ".0"},       {0.5, "0.5", ".5"},     {12.34, "12.3", "12.3"}, {2.25, "2.3", "2.3"},
        {-3.5, "-3.5", "-3.5"}, {-0.5, "-0.5", "-.5"},  {-0.04, "0.0", ".0"},    {999.96, "1000.0", "1000.0"},
        {2500000, "2500000.0", "2500000.0"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ScaleText(c.value), c.scale) << c.value;
        EXPECT_EQ(NewestValueText(c.value), c.newest) << c.value;
    }
    // "." whatever the locale says.
    const QLocale before;
    // The default locale belongs to the whole process, so it is put back below. The checks between
    // use EXPECT, which carries on after a failure, so the restoring line is still reached.
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(ScaleText(1.5), "1.5");
    EXPECT_EQ(NewestValueText(0.5), ".5");
    QLocale::setDefault(before);
}

TEST(AnalysisChartLanes, LayoutSharesTheHeightAmongTheVisibleChannels)
{
    using E = std::array<bool, kChartChannels>;
    // A visible channel gets the height divided by the number of visible ones, and a hidden
    // channel repeats the boundary above it. With channels 1 and 3 of 240 pixels, each gets 120,
    // which gives 120, 120, 240. With none visible, the boundaries are 0.
    const struct {
        E enabled;
        std::array<float, 3> boundaries;
    } cases[] = {
        {{true, true, false, false}, {120, 240, 240}},
        {{true, true, true, true}, {60, 120, 180}},
        {{false, true, false, false}, {0, 240, 240}},
        {{true, false, true, false}, {120, 120, 240}},
        {{false, false, false, false}, {0, 0, 0}},
    };
    for (const auto &c : cases) {
        const auto b = LaneBoundaries(240, c.enabled);
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(b[i], c.boundaries[i]) << i;
    }
}

TEST(AnalysisChartLanes, TurnPointsArePeaksAndTroughsOfRuns)
{
    // Indexes count from 0 and name the first sample of a run of equal values. The 3s start at 1,
    // the 2s at 3 and the 5 stands at 5; the closing 4s are no turn because nothing rises after
    // them.
    const float s[] = {1, 3, 3, 2, 2, 5, 4, 4, 4};
    EXPECT_EQ(TurnPoints(s, 9), (std::vector<int>{1, 3, 5}));
    const float rising[] = {1, 2, 3};
    EXPECT_TRUE(TurnPoints(rising, 3).empty());
    EXPECT_TRUE(TurnPoints(s, 1).empty());
}

// ---- Sampling and drawing ----

struct ChartTicks : ::testing::Test {
    AnalysisChart chart;
    QImage picture{kW, kH, QImage::Format_RGB32};

    // Lanes get their places from LayoutLanes, not from a change of mLineEnabled, so the tests
    // call it again whenever they show or hide channels.
    ChartTicks() { chart.LayoutLanes(kH); }
    void tick(const QString &a, const QString &b = QStringLiteral("0")) { chart.Tick(a, b, picture); }
    // The plot area of channel 1's lane, right of its name.
    QRect plotOfChannel1() const
    {
        // The rectangle is drawn in on all sides so that a colour search inside it answers for the
        // trace, not for text or borders near the lane's edges.
        return QRect(QPoint(110, int(chart.mLaneTop[0]) + 14), QPoint(kW - 50, int(chart.mLaneBottom[0]) - 14));
    }
};

TEST_F(ChartTicks, TheFirstTickShowsScalesButNoTrace)
{
    tick(QStringLiteral(" 5"), QStringLiteral(" 2"));
    EXPECT_EQ(chart.mSampleCount, 1);
    // With one sample the minimum equals the maximum, so the top of the scale is raised by 1: 5
    // gives 5 to 6 with 5.5 in the middle. Once 5 and 9 are both there, the scale is theirs, with
    // 7 in the middle.
    EXPECT_EQ(chart.scaleTexts(1), (std::array<QString, 3>{"6.0", "5.5", "5.0"}));
    EXPECT_EQ(chart.scaleTexts(2), (std::array<QString, 3>{"3.0", "2.5", "2.0"}));
    EXPECT_FALSE(hasColor(picture, chart.mLineColor[0], plotOfChannel1()));
    EXPECT_TRUE(hasColor(picture, qRgb(6, 6, 6))) << "the lanes are drawn";

    tick(QStringLiteral(" 9"));
    EXPECT_EQ(chart.mSampleCount, 2);
    EXPECT_TRUE(hasColor(picture, chart.mLineColor[0], plotOfChannel1())) << "two samples make a trace";
    EXPECT_EQ(chart.scaleTexts(1), (std::array<QString, 3>{"9.0", "7.0", "5.0"}));
}

TEST_F(ChartTicks, AfterSixHundredSamplesTheOldestIsDropped)
{
    // Samples are numbered from 1, the oldest first. The 601st tick pushes out the value 1, so the
    // oldest is 2 and the newest 601, while channel 2 ends at 1000 - 601 = 399.
    for (int k = 1; k <= 601; ++k)
        tick(QString::number(k), QString::number(1000 - k));
    EXPECT_EQ(chart.mSampleCount, 600);
    EXPECT_EQ(chart.sample(1, 1), 2.0f);
    EXPECT_EQ(chart.sample(1, 600), 601.0f);
    EXPECT_EQ(chart.sample(2, 600), 399.0f);
    EXPECT_EQ(chart.sample(3, 600), 0.0f) << "channels 3 and 4 take nothing";
}

TEST_F(ChartTicks, AValueBeyondAFloatLeavesItsSampleAndTheTickGoesOn)
{
    tick(QStringLiteral("7"), QStringLiteral("8"));
    // 1e39 fits a double but not a float, and 1e400 fits neither. In both cases the sample count
    // still goes up and the new slot keeps what it held, which is 0 in a slot not used before.
    tick(QStringLiteral("1e39"), QStringLiteral("1e400"));
    EXPECT_EQ(chart.mSampleCount, 2);
    EXPECT_EQ(chart.sample(1, 2), 0.0f);
    EXPECT_EQ(chart.sample(2, 2), 0.0f);
    // These 600 ticks push out the two earlier samples, so the buffer holds only 3s. The next tick
    // shifts it by one and cannot store 1e39, so the last slot still holds a 3.
    for (int k = 0; k < 600; ++k)
        tick(QStringLiteral("3"));
    tick(QStringLiteral("1e39"));
    EXPECT_EQ(chart.sample(1, 600), 3.0f) << "the newest sample keeps the value shifted into it";
}

TEST_F(ChartTicks, LargeSamplesAreScaledBetweenTheirOwnMinimumAndMaximum)
{
    tick(QStringLiteral("2500000"));
    tick(QStringLiteral("2000000"));
    tick(QStringLiteral("2250000"));
    // Whole numbers of this size are exact in a float, so the limits can be compared for equality.
    EXPECT_EQ(chart.scale(1).minimum, 2000000);
    EXPECT_EQ(chart.scale(1).maximum, 2500000);
    EXPECT_EQ(chart.scaleTexts(1), (std::array<QString, 3>{"2500000.0", "2250000.0", "2000000.0"}));
}

TEST_F(ChartTicks, WithBothChannelsHiddenTheChartIsBlank)
{
    // This tick draws lanes first, so the blank picture below also shows that a tick wipes what
    // was drawn before.
    tick(QStringLiteral("4"));
    chart.mLineEnabled = {false, false, false, false};
    chart.LayoutLanes(kH);
    tick(QStringLiteral("5"));
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            ASSERT_EQ(picture.pixel(x, y) & 0xFFFFFF, 0x0A0A0Au) << x << "," << y;
}

TEST_F(ChartTicks, OnlyChannelTwoFillsTheHeightWithoutASeparator)
{
    chart.mLineEnabled = {false, true, false, false};
    chart.LayoutLanes(kH);
    tick(QStringLiteral("1"), QStringLiteral("3"));
    tick(QStringLiteral("2"), QStringLiteral("6"));
    // With channel 1 hidden its boundary is 0, so channel 2 starts at the very top and has no
    // separator above or below it.
    EXPECT_EQ(chart.mLaneTop[1], 0);
    EXPECT_EQ(chart.mLaneBottom[1], kH);
    EXPECT_FALSE(chart.scale(1).drawn);
    EXPECT_TRUE(chart.scale(2).drawn);
    EXPECT_FALSE(hasColor(picture, qRgb(60, 60, 60)));
    EXPECT_FALSE(hasColor(picture, qRgb(120, 120, 120)));
    EXPECT_EQ(picture.pixel(10, kH - 3) & 0xFFFFFF, 0x0C0C0Cu) << "the scale column reaches the bottom";

    // Two lanes: one separator with its grip.
    chart.mLineEnabled = {true, true, false, false};
    chart.LayoutLanes(kH);
    tick(QStringLiteral("1"), QStringLiteral("3"));
    // The separator with its grip is looked for in the three rows that start at the bottom of lane
    // 1.
    EXPECT_TRUE(hasColor(picture, qRgb(120, 120, 120), QRect(0, int(chart.mLaneBottom[0]), kW, 3)));
}

TEST_F(ChartTicks, LanesKeepTwentyPixelsAtEveryRedraw)
{
    chart.mLineEnabled = {true, true, true, false};
    chart.LayoutLanes(kH);
    chart.mLaneBoundary[0] = 5;   // above the lowest place
    chart.mLaneBoundary[1] = 230; // too near the bottom for the lane below
    tick(QStringLiteral("1"));
    // The redraw writes the corrected boundaries back: 5 becomes 20 and 230 becomes 237 - 20 =
    // 217. A lane starts 2 pixels below the boundary above it, hence the tops at 22 and 219.
    EXPECT_FLOAT_EQ(chart.mLaneBoundary[0], 20);
    EXPECT_FLOAT_EQ(chart.mLaneBoundary[1], kH - 20);
    EXPECT_FLOAT_EQ(chart.mLaneTop[1], 22);
    EXPECT_FLOAT_EQ(chart.mLaneTop[2], kH - 18);
    EXPECT_FLOAT_EQ(chart.mLaneBottom[2], kH);
    tick(QStringLiteral("1"));
    EXPECT_FLOAT_EQ(chart.mLaneBoundary[0], 20) << "and stays there";
}

TEST_F(ChartTicks, ADragStopsThirtyPixelsFromItsNeighbours)
{
    chart.mLineEnabled = {true, true, true, false};
    chart.LayoutLanes(kH); // 79, 158, 237
    EXPECT_FALSE(chart.MouseDown(true, 100)) << "no border near";
    EXPECT_FALSE(chart.MouseDown(false, 79)) << "only the left button";
    // Without a drag, MouseMove only tells whether a border is near: 84 is 5 pixels from the
    // border at 79, while 90 is 11 away and too far.
    EXPECT_TRUE(chart.MouseMove(84, kH)) << "the north-south arrow near a border";
    EXPECT_FALSE(chart.MouseMove(90, kH));

    // The drag keeps the distance at which the border was taken: from 84 to 104 is 20 pixels, so
    // the border goes from 79 to 99, not to 104. mDragIndex counts from 1, mLaneBoundary from 0.
    ASSERT_TRUE(chart.MouseDown(true, 84));
    EXPECT_EQ(chart.mDragIndex, 1);
    chart.MouseMove(104, kH);
    EXPECT_FLOAT_EQ(chart.mLaneBoundary[0], 99);
    chart.MouseMove(500, kH);
    EXPECT_FLOAT_EQ(chart.mLaneBoundary[0], 158 - 30);
    chart.MouseMove(-500, kH);
    EXPECT_FLOAT_EQ(chart.mLaneBoundary[0], 30);
    chart.MouseUp();
    EXPECT_FALSE(chart.mDragging);

    ASSERT_TRUE(chart.MouseDown(true, 155));
    EXPECT_EQ(chart.mDragIndex, 2);
    // The first drag left the upper border at 30, so this one stops at 60. Downwards it stops 30
    // pixels above the bottom of the chart, as channel 4 is hidden.
    chart.MouseMove(-500, kH);
    EXPECT_FLOAT_EQ(chart.mLaneBoundary[1], 30 + 30);
    chart.MouseMove(500, kH);
    EXPECT_FLOAT_EQ(chart.mLaneBoundary[1], kH - 30);
    chart.MouseUp();

    // A hidden channel's border starts no drag.
    chart.mLineEnabled = {false, true, false, false};
    chart.LayoutLanes(kH);
    // Row 2 is close to the hidden channel's boundary at 0, so it is the hidden state and not the
    // distance that refuses the drag.
    EXPECT_FALSE(chart.MouseDown(true, 2));
}

TEST_F(ChartTicks, MarksAppearOnlyWithTheOptionsOn)
{
    GraphSettings options;
    options.gGraphColor = RGB(255, 0, 255);
    // The chart reads the options through this pointer, so later changes to the local object show
    // at the next tick without setting it again.
    chart.options = &options;
    // The values go up and down so that there are turns to mark: 5 and 6 are peaks and 2 is a
    // trough.
    for (const char *v : {"1", "5", "2", "6", "3"})
        tick(QString::fromLatin1(v));
    const QRgb magenta = qRgb(255, 0, 255);
    EXPECT_FALSE(hasColor(picture, magenta));

    options.gGraphShowTurnPoints = true;
    tick(QStringLiteral("1"));
    EXPECT_TRUE(hasColor(picture, magenta));

    // Black, the start value, marks in the channels' own colours: nothing
    // black appears on the dark chart.
    options = GraphSettings{};
    options.gGraphShowPoints = true;
    options.gGraphShowTurnPoints = true;
    tick(QStringLiteral("2"));
    EXPECT_FALSE(hasColor(picture, magenta));
    EXPECT_FALSE(hasColor(picture, qRgb(0, 0, 0)));
}

// ---- The window and its open flag ----

struct ChartWindow : SimulationTest {
    ChartWindow() { modGraph() = GraphModule{}; }
    DisplayState &d() { return simulation->displays; }
    // Null before a chart is made and again as soon as one is closed, even if the window object
    // has not been destroyed yet.
    frmSgraph *chart() { return simulation->analysisChartIfLoaded(); }
};

TEST_F(ChartWindow, TheChartButtonSetsTheFlagAndTheMenuItemDoesNot)
{
    // The argument tells the chart button (true) from the menu item (false). The flag it sets
    // decides whether a later W3 write may create a chart.
    simulation->showAnalysisChart(false);
    ASSERT_NE(chart(), nullptr);
    EXPECT_FALSE(d().gAnalysisChartOpen);
    EXPECT_TRUE(chart()->isVisible());
    EXPECT_EQ(chart()->windowTitle(), "Analysis Chart");
    frmSgraph *first = chart();

    simulation->showAnalysisChart(true);
    EXPECT_TRUE(d().gAnalysisChartOpen);
    EXPECT_EQ(chart(), first) << "one instance";
}

TEST_F(ChartWindow, TheLoadSetsTheInputsSliderAndSampling)
{
    // This caption is set before the window exists, to show that loading the window puts the input
    // back to "0".
    d().setChartCaption(1, QStringLiteral(" 12"));
    simulation->showAnalysisChart(true);
    frmSgraph *w = chart();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(d().chartCaption(1), "0");
    EXPECT_EQ(w->Label2->text(), "0");
    EXPECT_TRUE(w->chkLine1->isChecked());
    EXPECT_TRUE(w->chkLine2->isChecked());
    EXPECT_EQ(w->HScroll2->value(), 25);
    EXPECT_EQ(w->tmrGraph->interval(), 25);
    EXPECT_TRUE(w->tmrGraph->isActive());
    EXPECT_EQ(w->lblTime->text(), "25 ms");
    EXPECT_EQ(modGraph().gGraphTimer, w->tmrGraph);

    w->HScroll2->setValue(w->HScroll2->minimum());
    EXPECT_EQ(w->lblTime->text(), "1 ms");
    EXPECT_EQ(w->tmrGraph->interval(), 1);
    w->HScroll2->setValue(1000);
    EXPECT_EQ(w->tmrGraph->interval(), 1000);

    d().setChartCaption(1, QStringLiteral(" 3.5"));
    EXPECT_EQ(w->Label2->text(), " 3.5");
    // The timer's handler is called directly, so the sample does not depend on elapsed time or an
    // event loop. The caption keeps its leading space as text, but the sample is the number 3.5.
    w->tmrGraph_Timer();
    EXPECT_EQ(w->chart().mSampleCount, 1);
    EXPECT_EQ(w->chart().sample(1, 1), 3.5f);
}

TEST_F(ChartWindow, CloseClearsTheFlagAndTheCloseBoxKeepsIt)
{
    simulation->showAnalysisChart(true);
    // QPointer turns null when the window is destroyed, which a plain pointer could not show.
    // After close() the simulation no longer offers the chart, but the object lives on until
    // settle() runs the deferred deletion.
    QPointer<frmSgraph> w = chart();
    w->close(); // the close box
    EXPECT_TRUE(d().gAnalysisChartOpen);
    EXPECT_EQ(chart(), nullptr);
    settle();
    EXPECT_TRUE(w.isNull()) << "destroyed with its samples";

    simulation->showAnalysisChart(true);
    w = chart();
    // The window's own button clears the flag before the chart goes, so later W3 writes create no
    // new one.
    w->Command1_Click();
    EXPECT_FALSE(d().gAnalysisChartOpen);
    settle();
    EXPECT_TRUE(w.isNull());
}

TEST_F(ChartWindow, AW3WriteWithTheFlagSetMakesTheChartHiddenAndSampling)
{
    EXPECT_EQ(step(QStringLiteral("VDISPLAY"), {QStringLiteral("7"), QStringLiteral("W3"), QStringLiteral("2")}),
              QString());
    EXPECT_EQ(chart(), nullptr) << "the flag is not set";

    d().gAnalysisChartOpen = true;
    // The first parameter goes to channel 1 without its sign, so -3.5 becomes " 3.5", and the last
    // one goes to channel 2.
    EXPECT_EQ(step(QStringLiteral("VDISPLAY"), {QStringLiteral("-3.5"), QStringLiteral("W3"), QStringLiteral("2")}),
              QString());
    frmSgraph *w = chart();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(w->tmrGraph->isActive());
    EXPECT_EQ(d().chartCaption(1), " 3.5");
    EXPECT_EQ(d().chartCaption(2), " 2");
    w->tmrGraph_Timer();
    w->tmrGraph_Timer();
    EXPECT_EQ(w->chart().sample(1, 2), 3.5f);
    EXPECT_EQ(w->chart().sample(2, 2), 2.0f);
    EXPECT_EQ(w->pGraph->image().size(), QSize(kW, kH)) << "the hidden chart draws at its design size";

    // The chart button shows that same chart with what it sampled.
    simulation->showAnalysisChart(true);
    EXPECT_EQ(chart(), w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->chart().mSampleCount, 2);

    // After the close box the next write makes a new, empty one.
    QPointer<frmSgraph> old = w;
    w->close();
    step(QStringLiteral("VDISPLAY"), {QStringLiteral("1"), QStringLiteral("W3"), QStringLiteral("1")});
    ASSERT_NE(chart(), nullptr);
    EXPECT_NE(chart(), old.data());
    // The write only sets the captions. A sample is taken at the chart's next tick, so the new
    // chart is still empty.
    EXPECT_EQ(chart()->chart().mSampleCount, 0);
}

TEST_F(ChartWindow, TheDemoSampleWritesARisingAndAFallingValue)
{
    ASSERT_TRUE(load_FILE(program, TARNWICK_SOURCE_DIR "/examples/chart_demo.wkz"));
    // The flag has to be set before VDISPLAY runs, or the write would create no chart to sample.
    d().gAnalysisChartOpen = true;
    run.gCurrentBlock = program.theBlockCollection.Item(QStringLiteral("id2"));
    // The two definitions, ADD, SUBTRACT, VDISPLAY.
    for (int k = 0; k < 5; ++k)
        run.timerRunner_Timer();
    EXPECT_EQ(program.messages.text(), "");
    ASSERT_NE(chart(), nullptr);
    EXPECT_EQ(d().chartCaption(1), " 2");
    EXPECT_EQ(d().chartCaption(2), " 198");
    chart()->tmrGraph_Timer();
    EXPECT_EQ(chart()->chart().sample(1, 1), 2.0f);
    EXPECT_EQ(chart()->chart().sample(2, 1), 198.0f);
}

TEST_F(ChartWindow, ATickAfterTheCloseTouchesNothing)
{
    simulation->showAnalysisChart(true);
    frmSgraph *w = chart();
    w->tmrGraph_Timer();
    // The pointer stays usable after close() because deletion is deferred and settle() is not
    // called. Closing stops the timer and detaches it from the graph module, so the late tick adds
    // no sample and the new interval reaches no timer.
    w->close();
    EXPECT_FALSE(w->tmrGraph->isActive());
    EXPECT_EQ(modGraph().gGraphTimer, nullptr);
    w->tmrGraph_Timer();
    EXPECT_EQ(w->chart().mSampleCount, 1);
    GraphSetInterval(7);
    EXPECT_NE(w->tmrGraph->interval(), 7);
}

TEST_F(ChartWindow, LanesAreEqualAgainAfterAResizeOrAChannelToggle)
{
    simulation->showAnalysisChart(true);
    frmSgraph *w = chart();
    AnalysisChart &c = w->chart();
    // The boundary is moved out of place first, so that the equal thirds below can only come from
    // a new layout.
    c.mLaneBoundary[0] = 40;
    w->SetLineEnabled(3, true);
    const float h = w->pGraph->height();
    EXPECT_FLOAT_EQ(c.mLaneBoundary[0], h / 3);
    EXPECT_FLOAT_EQ(c.mLaneBoundary[1], 2 * h / 3);

    w->chkLine1->click();
    EXPECT_FALSE(c.mLineEnabled[0]);
    // Channels 2 and 3 remain. Channel 1's boundary is then 0, and the border between the other
    // two lies at half the height.
    EXPECT_FLOAT_EQ(c.mLaneBoundary[1], w->pGraph->height() / 2.0f);
    // Channels are numbered from 1 to 4; other numbers change nothing.
    w->SetLineEnabled(5, true); // ignored
    w->SetLineEnabled(0, true);

    c.mLaneBoundary[1] = 40;
    w->resize(700, 500);
    // The layout is computed in twips, 15 to a pixel: 500 * 15 - 975 = 6525, which is 435 pixels.
    EXPECT_EQ(w->pGraph->height(), (500 * 15 - 975) / 15);
    EXPECT_FLOAT_EQ(c.mLaneBoundary[1], w->pGraph->height() / 2.0f);
}

TEST_F(ChartWindow, LayoutFollowsTheWindowAndKeepsTheChartsLeastSize)
{
    simulation->showAnalysisChart(true);
    frmSgraph *w = chart();
    w->resize(800, 600);
    EXPECT_EQ(w->pGraph->geometry(), QRect(8, 8, 800 - 16, 600 - 65));
    EXPECT_EQ(w->Command1->geometry().right() + 1, w->pGraph->geometry().right() + 1);
    EXPECT_EQ(w->Command1->y(), w->pGraph->height() + 20);
    w->resize(200, 100);
    // A 200 x 100 window would leave only 184 x 35 for the chart, so the least size applies: 5865
    // / 15 = 391 and 1200 / 15 = 80.
    EXPECT_EQ(w->pGraph->size(), QSize(391, 80)) << "5865 x 1200 twips";
}

TEST_F(ChartWindow, ItsPlaceIsAFifthDownAndKeepsToTheScreen)
{
    // The 8500 is in twips and rounds to 567 pixels, kept free at the right. The top is a fifth of
    // the spare height: 698 / 5 gives 139. On the small screen the left edge would be -432, so it
    // becomes 0.
    EXPECT_EQ(displayWindowPlacement(QRect(0, 0, 1600, 1000), QSize(465, 302), 8500, 5),
              QPoint(1600 - 465 - 567, (1000 - 302) * 15 / 5 / 15));
    EXPECT_EQ(displayWindowPlacement(QRect(0, 0, 600, 400), QSize(465, 302), 8500, 5), QPoint(0, 19));
}

// ---- Options ----

struct OptionsDialog : ::testing::Test {
    GraphSettings settings;
};

TEST(OptionsColors, GetPixelSplitsAColour)
{
    // Starting at -1, which no colour part can be, shows that each of the three outputs is
    // written.
    int r = -1, g = -1, b = -1;
    GetPixel(RGB(255, 128, 0), r, g, b);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 128);
    EXPECT_EQ(b, 0);
    GetPixel(RGB(1, 2, 3), r, g, b);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(g, 2);
    EXPECT_EQ(b, 3);
}

TEST(OptionsColors, TheStripRunsFromWhiteThroughTheColourToBlack)
{
    QImage strip(13, 117, QImage::Format_RGB32);
    strip.fill(Qt::gray);
    // Each side has 20 steps of 2.75 rows, 55 in all, so white lies at row 56 - 55 = 1 and black
    // at 56 + 55 = 111.
    AnalyzeColor(RGB(200, 100, 50), strip, 2.75f, 3, 56);
    EXPECT_EQ(strip.pixel(6, 1) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(strip.pixel(6, 56), qRgb(200, 100, 50));
    EXPECT_EQ(strip.pixel(6, 111) & 0xFFFFFF, 0u);
    // A tint half way: (200 + 55 / 20 * 10, ...), halves to even.
    EXPECT_EQ(strip.pixel(6, 56 - 27), qRgb(228, 178, 152));
}

TEST_F(OptionsDialog, ExitKeepsTheSettingsAndOkWritesAllThree)
{
    settings.gGraphColor = RGB(0, 0, 255);
    {
        Options dialog(settings, nullptr);
        EXPECT_EQ(dialog.windowTitle(), "Options");
        EXPECT_EQ(dialog.size(), QSize(275, 194));
        EXPECT_EQ(dialog.previewColor(), RGB(0, 0, 255));
        // Picking a cell changes only the dialog's preview. The settings are written by
        // Command1_click, so leaving through Command2_click drops both the colour and the tick.
        dialog.Picture3_Click(0);
        dialog.Check1_0->setChecked(true);
        dialog.Command2_click();
    }
    EXPECT_EQ(settings.gGraphColor, RGB(0, 0, 255));
    EXPECT_FALSE(settings.gGraphShowPoints);

    Options dialog(settings, nullptr);
    dialog.Picture3_Click(2);
    EXPECT_EQ(dialog.previewColor(), RGB(255, 128, 0));
    dialog.Check1_0->setChecked(true);
    dialog.Check1_2->setChecked(true);
    dialog.Command1_click();
    EXPECT_TRUE(settings.gGraphShowPoints);
    EXPECT_TRUE(settings.gGraphShowTurnPoints);
    EXPECT_EQ(settings.gGraphColor, RGB(255, 128, 0));

    // A new dialog takes its check boxes from the settings, which shows that the accepted values
    // were stored outside the first dialog.
    Options again(settings, nullptr);
    EXPECT_TRUE(again.Check1_0->isChecked());
    EXPECT_TRUE(again.Check1_2->isChecked());
}

TEST_F(OptionsDialog, ADropOverwritesACellForThisOpeningOnly)
{
    {
        Options dialog(settings, nullptr);
        EXPECT_EQ(dialog.cellColor(0), RGB(255, 0, 0));
        EXPECT_EQ(dialog.cellColor(15), RGB(1, 0, 0));
        EXPECT_EQ(dialog.cellColor(35), 0u);
        dialog.Picture3_Click(10);
        // A drop copies the current preview colour into the target cell, whether that cell is a
        // filled one or an empty one such as 35.
        dialog.Picture3_DragDrop(0);
        dialog.Picture3_DragDrop(35);
        EXPECT_EQ(dialog.cellColor(0), RGB(0, 0, 255));
        EXPECT_EQ(dialog.cellColor(35), RGB(0, 0, 255));
        // Another cell is picked in between, so that the blue preview at the end is read from cell
        // 35 itself.
        dialog.Picture3_Click(14);
        dialog.Picture3_Click(35);
        EXPECT_EQ(dialog.previewColor(), RGB(0, 0, 255));
    }
    // The cells belong to the dialog and not to the settings, so a new one starts with the
    // original palette.
    Options dialog(settings, nullptr);
    EXPECT_EQ(dialog.cellColor(0), RGB(255, 0, 0));
    EXPECT_EQ(dialog.cellColor(35), 0u);
}

TEST_F(OptionsDialog, WheelAndStripPicks)
{
    settings.gGraphColor = RGB(0, 255, 0);
    Options dialog(settings, nullptr);
    EXPECT_EQ(dialog.strip().pixel(6, 56), qRgb(0, 255, 0));

    // The wheel's centre is white; its picks redraw the strip.
    dialog.Image1_MouseDown(Qt::LeftButton, QPointF(56.4, 56.6));
    // The centre is compared with a limit rather than with pure white, as the pixel picked from
    // the wheel need only be close to it.
    const QColor centre = WinColor(dialog.previewColor());
    EXPECT_GT(centre.red(), 230);
    EXPECT_GT(centre.green(), 230);
    EXPECT_GT(centre.blue(), 230);
    EXPECT_EQ(dialog.strip().pixel(6, 56), centre.rgb());
    // Near the right edge of the disc: a saturated colour.
    dialog.Image1_MouseDown(Qt::LeftButton, QPointF(108, 57));
    const std::uint32_t rim = dialog.previewColor();
    EXPECT_GT(WinColor(rim).saturation(), 180);

    // Outside the wheel's area, or without the left button: nothing.
    dialog.Image1_MouseDown(Qt::LeftButton, QPointF(116, 50));
    dialog.Image1_MouseDown(Qt::LeftButton, QPointF(-1, 50));
    dialog.Image1_MouseDown(Qt::RightButton, QPointF(56, 56));
    EXPECT_EQ(dialog.previewColor(), rim);

    // The strip: its colour under the pointer; off the strip black.
    dialog.Picture1_MouseDown(Qt::LeftButton, QPointF(4, 1));
    EXPECT_EQ(dialog.previewColor(), RGB(255, 255, 255));
    dialog.Picture1_MouseDown(Qt::LeftButton, QPointF(20, 50));
    EXPECT_EQ(dialog.previewColor(), 0u);
    dialog.Picture1_MouseDown(Qt::LeftButton, QPointF(-2, 50));
    EXPECT_EQ(dialog.previewColor(), 0u);

    // A cell click leaves the strip; a repaint shows the graph colour's.
    dialog.Picture3_Click(10);
    EXPECT_EQ(dialog.strip().pixel(6, 56), WinColor(rim).rgb());
    // The repaint starts from the stored graph colour, still green as nothing was accepted, and
    // not from the preview. The strip drawn for the wheel pick is lost.
    dialog.Form_Paint();
    EXPECT_EQ(dialog.strip().pixel(6, 56), qRgb(0, 255, 0));
}
