// The display windows: the counter, the gauge drawing and the gauge
// windows, the gauge drop-down menu, the picture viewer and the stopwatch
// display, with their open flags and their places on the screen.
#include "simulation_fixture.h"

#include "controls/xp_button.h"
#include "interpreter/stopwatch.h"
#include "model/run_error.h"
#include "platform/win_color.h"
#include "simulation/counter_window.h"
#include "simulation/display_windows.h"
#include "simulation/gauge_drawing.h"
#include "simulation/gauge_menu.h"
#include "simulation/gauge_window.h"
#include "simulation/image_viewer_window.h"
#include "simulation/stopwatch_display.h"
#include "support/fake_clock.h"
#include "support/shown_bounds.h"

#include <QLabel>
#include <QTimer>

namespace {

// Repacks a pixel through RGB(), the form GaugeRow::color has, so that the two compare directly.
// The alpha part is dropped.
std::uint32_t rgbAt(const QImage &image, int x, int y)
{
    const QRgb c = image.pixel(x, y);
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

// Draws the expected picture of a gauge, at the size of the window's pGauge, so that later cases
// can compare whole window pictures with it. The fill is needed because a new QImage has undefined
// pixels. Without a caption argument no caption text appears.
QImage gaugePicture(double value, const GaugeRow &row, const QString &caption = {})
{
    QImage picture(249, 201, QImage::Format_RGB32);
    picture.fill(Qt::white);
    DrawGauge(&picture, value, row.minimum, row.maximum, row.color, caption);
    return picture;
}

// The arc's middle line at an angle (degrees, counter-clockwise from the
// right) on the 249 x 201 surface: centre (124.5, 120.5), radius 85.5.
QPoint arcPoint(double degrees)
{
    // The sine is subtracted because y grows downwards in the image. For 135 degrees both parts
    // are about 60.46, which gives the point (64, 60) in the upper left.
    const double r = 85.5, a = degrees * M_PI / 180.0;
    return QPoint(static_cast<int>(124.5 + r * std::cos(a)), static_cast<int>(120.5 - r * std::sin(a)));
}

} // namespace

// ---- Counter ----

TEST(CounterDigits, ShowsTheNumberAtTheStartOfTheTextInSixCells)
{
    // The number at the start of the text is rounded, halves to even: 3.5 gives 4 and 2.5 gives 2.
    // It is then held within the 32-bit range, so 99999999999 becomes 2147483647. Shorter numbers
    // are filled with zeros on the left, even before a minus ("0000-5"); longer ones keep their
    // first six characters, here "214748". -0.4 rounds to 0 and shows no sign.
    const struct {
        const char *text, *cells;
    } cases[] = {
        {"0", "000000"},     {"42", "000042"},       {"12abc", "000012"},      {"", "000000"},
        {"3.5", "000004"},   {"2.5", "000002"},      {"1234567", "123456"},    {"0042", "000042"},
        {"-5", "0000-5"},    {"abc", "000000"},      {"99999999999", "214748"}, {"-99999999999", "-21474"},
        {"1e400", "214748"}, {"-1e400", "-21474"},   {" 7 ", "000007"},        {"-0.4", "000000"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CounterCells(6, CounterValue(QString::fromLatin1(c.text))), c.cells) << c.text;
}

TEST_F(SimulationTest, CounterLoadsAtZeroAndShowsWhatTheTextHolds)
{
    DisplayState &d = simulation->displays;
    // A text left from before must not survive the load, which sets it back to "0".
    d.setCounterText("77");
    simulation->showCounter();
    Counter *counter = simulation->counterIfLoaded();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->windowTitle(), "Counter Window");
    EXPECT_EQ(counter->size(), QSize(245, 59));
    EXPECT_TRUE(d.gCounterOpen);
    EXPECT_EQ(d.counterText(), "0");
    EXPECT_EQ(counter->shownCells(), "000000");
    // The window looks for a new text every 10 ms. The cases call the tick directly and so do not
    // wait for the event loop.
    EXPECT_TRUE(counter->Timer1->isActive());
    EXPECT_EQ(counter->Timer1->interval(), 10);

    d.setCounterText("-5");
    counter->Timer1_Timer();
    EXPECT_EQ(counter->value(), -5);
    EXPECT_EQ(counter->shownCells(), "0000-5");
    // The minus cell lights its middle segment only; the digit cells are
    // copied from the strip's upper row.
    const QImage &face = counter->face();
    // One cell of the face has the size of a strip cell, 408 / 10 by 119 / 2. The minus stands in
    // cell 4, so its middle is sampled at (183, 29) and its top at (183, 7).
    const double w = 40.8, h = 59.5;
    const QColor middle = face.pixelColor(static_cast<int>(4 * w + w / 2), static_cast<int>(h / 2));
    const QColor top = face.pixelColor(static_cast<int>(4 * w + w / 2), static_cast<int>(h * 0.12));
    // Limits instead of exact colours leave room for blended edges: above 200 is lit, below 60 is
    // dark.
    EXPECT_GT(middle.green(), 200);
    EXPECT_LT(top.green(), 60);
    // The 5 in the last cell: its lower right segment lit, its upper right one dark.
    const QColor upperRight = face.pixelColor(static_cast<int>(5 * w + w * 0.78), static_cast<int>(h * 0.3));
    const QColor lowerRight = face.pixelColor(static_cast<int>(5 * w + w * 0.78), static_cast<int>(h * 0.7));
    // These two segments tell a 5 from a digit that lights the right side from top to bottom, and
    // so check that the right strip cell was copied.
    EXPECT_LT(upperRight.green(), 60);
    EXPECT_GT(lowerRight.green(), 200);

    counter->close();
    EXPECT_FALSE(d.gCounterOpen);
    // Closing must stop the timer as well as clear the flag, or the closed window would go on
    // reading the text.
    EXPECT_FALSE(counter->Timer1->isActive());
}

TEST(CounterDigits, TheStripHasTenCellsOneToNineThenZero)
{
    // Digit d stands in cell d - 1 and the 0 in cell 9. The indices below are therefore one less
    // than the digit: cell 6 is the 7 and cell 7 is the 8.
    const QImage &strip = Counter::Picture1();
    EXPECT_EQ(strip.size(), QSize(408, 119));
    // Upper row green, lower row red; the middle segment of the 1 and of
    // the 7 is dark, that of the 8 lit.
    const auto middle = [&](int cell, int row) { return strip.pixelColor(static_cast<int>(40.8 * cell + 20.4), static_cast<int>(59.5 * row + 29.75)); };
    EXPECT_LT(middle(0, 0).green(), 60);
    EXPECT_LT(middle(6, 0).green(), 60);
    EXPECT_GT(middle(7, 0).green(), 200);
    EXPECT_LT(middle(7, 0).red(), 100);
    EXPECT_GT(middle(7, 1).red(), 200);
    EXPECT_LT(middle(9, 0).green(), 60) << "the 0 has no middle segment";
}

TEST(DisplayPlacement, KeepsItsDistanceFromTheRightAndStaysOnTheScreen)
{
    // 1920 x 1080: (28800 - 3675 - 12800) / 15 and (16200 - 885) / 7 / 15.
    EXPECT_EQ(displayWindowPlacement(QRect(0, 0, 1920, 1080), QSize(245, 59), 12800), QPoint(821, 145));
    // The screen's own origin is added to the result: (821 + 100, 145 + 20) gives (921, 165).
    EXPECT_EQ(displayWindowPlacement(QRect(100, 20, 1920, 1080), QSize(245, 59), 12800), QPoint(921, 165));
    // On a small screen the formula points off the left edge.
    EXPECT_EQ(displayWindowPlacement(QRect(0, 0, 800, 600), QSize(245, 59), 12800), QPoint(0, 77));
    // Both parts are negative here: the height gives (750 - 885) / 7 / 15. Each is raised to 0 on
    // its own; in the case above only x was, while y kept its 77.
    EXPECT_EQ(displayWindowPlacement(QRect(0, 0, 200, 50), QSize(245, 59), 11900), QPoint(0, 0));
}

// ---- Gauge drawing ----

TEST(GaugeDrawing, TheFiveRows)
{
    // The rows stand in the order of the Gauge values, as the loop casts its index. Humidity alone
    // ends at 100; the others end at 1024.
    const struct {
        const char *form, *title, *caption;
        double maximum;
        std::uint32_t color;
    } rows[] = {
        {"frmTGauge", "Temperaature Gauge", "TEMPERATURE", 1024, RGB(255, 154, 53)},
        {"frmHGauge", "Humidity Gauge", "HUMIDITY", 100, RGB(0, 200, 255)},
        {"frmGGauge", "Gas Gauge", "ENVIRONMENTAL TOXICITY", 1024, RGB(81, 224, 28)},
        {"frmWGauge", "Water Level Gauge", "WATER LEVEL", 1024, RGB(0, 100, 180)},
        {"frmMGauge", "Moisture Gauge", "MOISTURE", 1024, RGB(175, 73, 222)},
    };
    for (int k = 0; k < kGaugeCount; ++k) {
        const GaugeRow &row = gaugeRow(static_cast<Gauge>(k));
        EXPECT_STREQ(row.form, rows[k].form);
        EXPECT_STREQ(row.windowCaption, rows[k].title);
        EXPECT_STREQ(row.gaugeCaption, rows[k].caption);
        EXPECT_EQ(row.minimum, 0);
        EXPECT_EQ(row.maximum, rows[k].maximum);
        EXPECT_EQ(row.color, rows[k].color);
    }
}

TEST(GaugeDrawing, SweepAndTextOfValues)
{
    const QSize size(249, 201);
    // The sweep is the value's share of 180 degrees, so 512 of 1024 gives 90. It has a floor of 1
    // degree: 2 of 1024 would be about 0.35 but is drawn as 1, while the text still says 2. Values
    // outside the limits are brought to the nearer limit in both, so 2000 shows as "1024" with the
    // full sweep.
    const struct {
        double value, maximum;
        float sweep;
        const char *text;
    } cases[] = {
        {512, 1024, 90, "512"}, {50, 100, 90, "50"},   {-5, 1024, 1, "0"},   {0, 1024, 1, "0"},
        {2000, 1024, 180, "1024"}, {500, 100, 180, "100"}, {1024, 1024, 180, "1024"}, {2, 1024, 1, "2"},
    };
    for (const auto &c : cases) {
        const auto layout = gaugeLayout(size, c.value, 0, c.maximum);
        // An assertion, not an expectation, because the lines below read through the optional.
        ASSERT_TRUE(layout) << c.value;
        EXPECT_FLOAT_EQ(layout->sweep, c.sweep) << c.value;
        EXPECT_EQ(layout->valueText, c.text) << c.value;
    }
    const auto layout = gaugeLayout(size, 0, 0, 1024);
    // A box of 171 from (39, 35) has radius 85.5 and centre (124.5, 120.5), the numbers arcPoint
    // works with. Changing the layout means changing arcPoint too.
    EXPECT_EQ(layout->arcBox, QRectF(39, 35, 171, 171));
    EXPECT_EQ(layout->half, 100);
    EXPECT_FALSE(gaugeLayout(size, 5, 10, 10)) << "equal limits draw nothing";
}

TEST(GaugeDrawing, ArcsRunClockwiseFromTheLeftOverTheTop)
{
    const GaugeRow &row = gaugeRow(Gauge::Temperature);
    const QImage half = gaugePicture(512, row, "TEMPERATURE");
    // 512 fills the left 90 degrees, from 180 down to 90. So 135 degrees lies on the coloured part
    // and 45 degrees on the grey track.
    const QPoint upperLeft = arcPoint(135), upperRight = arcPoint(45);
    EXPECT_EQ(rgbAt(half, upperLeft.x(), upperLeft.y()), row.color);
    EXPECT_EQ(rgbAt(half, upperRight.x(), upperRight.y()), RGB(240, 240, 240));
    EXPECT_EQ(rgbAt(half, 124, 20), RGB(255, 255, 255)) << "above the stroke";
    // This point is about 65 pixels from the centre, well short of the radius of 85.5, so it would
    // be coloured if the gauge were a filled sector.
    EXPECT_EQ(rgbAt(half, 60, 110), RGB(255, 255, 255)) << "inside the circle";
    EXPECT_EQ(rgbAt(half, 2, 2), RGB(255, 255, 255));
    // Nothing below the middle line of the circle but text.
    const QPoint lowerLeft = arcPoint(225);
    // An arc drawn on past the half circle would show at 225 degrees.
    EXPECT_EQ(rgbAt(half, lowerLeft.x(), lowerLeft.y()), RGB(255, 255, 255));

    // Below the minimum: a 1-degree stub at the left end, the track elsewhere.
    const QImage stub = gaugePicture(-20, row);
    const QPoint leftEnd = arcPoint(180.5);
    // The stub is so short that the sample point needs care: arcPoint(180.5) is (39, 121), and the
    // shift moves it to (40, 120), just above the centre line at 120.5 and inside the stroke.
    EXPECT_EQ(rgbAt(stub, leftEnd.x() + 1, leftEnd.y() - 1), row.color);
    EXPECT_EQ(rgbAt(stub, upperLeft.x(), upperLeft.y()), RGB(240, 240, 240));

    // Above the maximum: the full half circle.
    const QImage full = gaugePicture(2000, row);
    EXPECT_EQ(rgbAt(full, upperRight.x(), upperRight.y()), row.color);
    // One degree above the right end: a sweep that stopped short of 180 would leave this point
    // grey.
    const QPoint rightEnd = arcPoint(1);
    EXPECT_EQ(rgbAt(full, rightEnd.x(), rightEnd.y()), row.color);

    // The value text stands in the middle; the caption below it.
    const auto dark = [](const QImage &image, const QRect &r) {
        // Looks for one pixel with a grey value below 100. The track (240) and the temperature
        // colour (about 172) are lighter, so a hit means text.
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (qGray(image.pixel(x, y)) < 100)
                    return true;
        return false;
    };
    EXPECT_TRUE(dark(half, QRect(100, 100, 50, 25)));
    EXPECT_TRUE(dark(half, QRect(60, 150, 130, 25)));
    const QImage noCaption = gaugePicture(512, row);
    // The strip covers the full width from y 150 to the bottom. With nothing dark in it here, the
    // dark pixels found there before must be the caption.
    EXPECT_FALSE(dark(noCaption, QRect(0, 150, 249, 51)));
}

TEST(GaugeDrawing, NothingIsDrawnOnEqualLimitsOrANullPicture)
{
    QImage picture(249, 201, QImage::Format_RGB32);
    // Black, so that clearing the picture to a light background would show at the tested pixel.
    picture.fill(Qt::black);
    DrawGauge(&picture, 5, 10, 10, RGB(255, 0, 0), "X");
    EXPECT_EQ(rgbAt(picture, 124, 100), RGB(0, 0, 0)) << "not even cleared";
    // Both kinds of null must be tolerated, a missing pointer and an image without pixels. The
    // null image stays null; none is allocated for it.
    DrawGauge(nullptr, 5, 0, 10, RGB(255, 0, 0), "X");
    QImage null;
    DrawGauge(&null, 5, 0, 10, RGB(255, 0, 0), "X");
    EXPECT_TRUE(null.isNull());
}

// ---- Gauge windows ----

TEST(GaugeValueContract, RefusesValuesOutsideTheRangeAndSignalsChangesOnly)
{
    GaugeValue v;
    int changes = 0;
    QObject::connect(&v, &GaugeValue::Change, [&] { ++changes; });
    v.setValue(300);
    // Setting the value it already has emits no Change, and the gauge windows rely on that to
    // avoid a redraw.
    v.setValue(300);
    EXPECT_EQ(changes, 1);
    // Values outside 0 to 32767 throw error 380 before anything is stored, so the 300 stays.
    for (int bad : {-1, 32768, -32768}) {
        try {
            v.setValue(bad);
            // Reached when setValue did not throw, which would otherwise pass unnoticed.
            ADD_FAILURE() << bad;
        } catch (const RunError &e) {
            EXPECT_EQ(e.number(), 380) << bad;
        }
        EXPECT_EQ(v.Value(), 300);
    }
    // Both ends of the range are allowed. With the 300 they make three changes in all, so the
    // refused values emitted none.
    v.setValue(32767);
    v.setValue(0);
    EXPECT_EQ(changes, 3);
}

TEST_F(SimulationTest, GaugeWindowDrawsEachNewValueOnceAndStartsAtZero)
{
    DisplayState &d = simulation->displays;
    GaugeValue &value = d.gauge(Gauge::Humidity);
    value.setValue(70); // left from an earlier window
    simulation->showGauge(Gauge::Humidity);
    GaugeWindow *gauge = simulation->gaugeIfLoaded(Gauge::Humidity);
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->objectName(), "frmHGauge");
    EXPECT_EQ(gauge->windowTitle(), "Humidity Gauge");
    EXPECT_EQ(gauge->size(), QSize(249, 200));
    EXPECT_EQ(gauge->pGauge->size(), QSize(249, 201));
    EXPECT_FALSE(gauge->Label4->isVisible());
    // Each gauge has an open flag of its own; opening one must leave the others as they are.
    EXPECT_TRUE(d.gHumidityGaugeOpen);
    EXPECT_FALSE(d.gTemperatureGaugeOpen);
    EXPECT_EQ(value.Value(), 0);
    // The load takes the value from 70 back to 0, yet the window counts one drawing: the reset
    // must not add a second.
    EXPECT_EQ(gauge->drawCount(), 1);
    const QImage atZero = gauge->picture();
    // Compared pixel by pixel with the reference drawing, which uses the same row, size and
    // caption.
    EXPECT_EQ(atZero, gaugePicture(0, gaugeRow(Gauge::Humidity), "HUMIDITY"));

    value.setValue(50);
    EXPECT_EQ(gauge->drawCount(), 2);
    value.setValue(50);
    EXPECT_EQ(gauge->drawCount(), 2);
    EXPECT_EQ(gauge->picture(), gaugePicture(50, gaugeRow(Gauge::Humidity), "HUMIDITY"));

    // Showing it again only brings it forward.
    simulation->showGauge(Gauge::Humidity);
    // The loaded window is reused. A second load would set the value back to 0 and draw again.
    EXPECT_EQ(simulation->gaugeIfLoaded(Gauge::Humidity), gauge);
    EXPECT_EQ(gauge->drawCount(), 2);

    gauge->close();
    EXPECT_FALSE(d.gHumidityGaugeOpen);
    // The closed window still exists here, as its deletion waits for settle(), so its draw count
    // can be read. It must already ignore Change.
    value.setValue(80);
    EXPECT_EQ(gauge->drawCount(), 2) << "a closed window draws no more";
    settle();
    // The window is gone after settle(), so the pointer gauge must not be used from here on.
    EXPECT_EQ(simulation->gaugeIfLoaded(Gauge::Humidity), nullptr);

    simulation->showGauge(Gauge::Humidity);
    GaugeWindow *again = simulation->gaugeIfLoaded(Gauge::Humidity);
    ASSERT_NE(again, nullptr);
    // The 80 set while no window was open is discarded by the new load, and the picture equals the
    // very first one.
    EXPECT_EQ(value.Value(), 0);
    EXPECT_EQ(again->picture(), atZero);
    EXPECT_TRUE(d.gHumidityGaugeOpen);
}

TEST_F(SimulationTest, AGaugeReopenedBeforeTheClosedOneIsGoneIsANewWindow)
{
    simulation->showGauge(Gauge::Gas);
    GaugeWindow *first = simulation->gaugeIfLoaded(Gauge::Gas);
    // There is no settle() between closing and showing, so the old window still waits for its
    // deletion when the new one is made.
    first->close();
    simulation->showGauge(Gauge::Gas);
    GaugeWindow *second = simulation->gaugeIfLoaded(Gauge::Gas);
    // Both windows exist at this moment, so different addresses really mean different windows.
    EXPECT_NE(second, first);
    settle(); // the first one goes now
    // The late deletion of the first window must not clear the flag that now belongs to the
    // second.
    EXPECT_TRUE(simulation->displays.gGasGaugeOpen);
    simulation->displays.gauge(Gauge::Gas).setValue(9);
    // One drawing from the load and one for the 9: the second window is still connected after the
    // first has gone.
    EXPECT_EQ(second->drawCount(), 2);
}

// ---- Gauge menu ----

namespace {

// Drives the menu through its handlers with coordinates instead of real mouse events, and records
// the rows it reports. The member order matters: the menu is built from captions and parent, and
// being declared after them it is destroyed before its parent.
struct GaugeMenuTest : ::testing::Test {
    std::array<QString, 5> captions{"Temperature", "Humidity", "Gas", "Water Level", "Soil Moisture"};
    QWidget parent;
    GaugeMenu menu{captions, &parent};
    QList<int> chosen;

    GaugeMenuTest()
    {
        parent.resize(600, 400);
        // 170 pixels hold exactly five rows of 34.
        menu.resize(220, 170);
        menu.chooseRow = [this](int row) { chosen << row; };
        // A Qt child widget counts as visible only while its parent is shown, so without this the
        // isVisible checks on the menu would fail.
        parent.show();
    }
    QColor at(int x, int y) const { return menu.face().pixelColor(x, y); }
};

} // namespace

TEST(GaugeMenuRows, RowsAreThirtyFourPixelsHigh)
{
    // y is rounded to a whole pixel before it is divided by 34: 33.4 becomes 33 and stays in row
    // 1, 33.5 becomes 34 and falls in row 2. Rows count from 1. Points outside are not cut off:
    // 170 gives 6, and -40 gives 0.
    const struct {
        double y;
        int row;
    } cases[] = {{0, 1},    {33, 1},    {33.4, 1}, {33.5, 2}, {34, 2},   {34.5, 2},
                 {135, 4},  {136, 5},   {169, 5},  {170, 6},  {-40, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(GaugeMenu::rowAt(c.y), c.row) << c.y;
}

TEST_F(GaugeMenuTest, AClickOpensTheGaugeOfItsRowAndHidesTheMenu)
{
    // A click below the fifth row, as at 170, still hides the menu but reports no row.
    const struct {
        double y;
        QList<int> opened;
    } cases[] = {{0, {1}}, {33, {1}}, {34, {2}}, {136, {5}}, {169, {5}}, {170, {}}, {300, {}}};
    for (const auto &c : cases) {
        chosen.clear();
        // Opened again for each case, because the click before has hidden it.
        menu.cmdDropdown_Click();
        EXPECT_TRUE(menu.isVisible());
        menu.picMenu_MouseDown(1, 0, 100, c.y);
        EXPECT_EQ(chosen, c.opened) << c.y;
        EXPECT_FALSE(menu.isVisible()) << c.y;
    }
}

TEST_F(GaugeMenuTest, HighlightStartsOnRowOneAndTheCyanBarMarksTheLastChoice)
{
    // The sample points avoid the captions, which begin at x 40: x 20 shows the background of a
    // row and x 5 the place of the bar.
    const QColor back(38, 38, 38), hover(60, 60, 60), cyan(0, 200, 255);
    menu.cmdDropdown_Click();
    EXPECT_EQ(menu.mMenuHoverItem, 1);
    // 0 means that no row has been chosen yet, since rows count from 1.
    EXPECT_EQ(menu.mMenuSelectedItem, 0);
    EXPECT_EQ(at(20, 6), hover);
    EXPECT_EQ(at(20, 34 + 6), back);
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(at(5, row * 34 + 15), back) << "no cyan bar before a choice";

    // y is 78 here, and 78 / 34 gives 2, so this is row 3. Row 1 must lose its highlight at the
    // same time.
    menu.picMenu_MouseMove(0, 0, 100, 2 * 34 + 10); // over "Gas"
    EXPECT_EQ(at(20, 2 * 34 + 6), hover);
    EXPECT_EQ(at(20, 6), back);
    menu.picMenu_MouseDown(1, 0, 100, 2 * 34 + 10);
    EXPECT_EQ(chosen, QList<int>{3});
    EXPECT_EQ(menu.mMenuSelectedItem, 3);

    menu.cmdDropdown_Click();
    // The highlight and the choice are kept apart: opening puts the highlight back on row 1, while
    // the choice lasts, so the bar stays at row 3.
    EXPECT_EQ(menu.mMenuHoverItem, 1);
    EXPECT_EQ(at(20, 6), hover);
    EXPECT_EQ(at(5, 2 * 34 + 15), cyan);
    EXPECT_EQ(at(5, 15), back) << "the bar stands on the chosen row only";
    // White text of the captions from x 40 on.
    bool text = false;
    // Scans row 2, which is not highlighted, for one light pixel. Neither background colour comes
    // near a lightness of 200, so a hit is caption text.
    for (int x = 40; x < 120 && !text; ++x)
        for (int y = 34 + 8; y < 34 + 26 && !text; ++y)
            text = at(x, y).lightness() > 200;
    EXPECT_TRUE(text);
}

TEST_F(GaugeMenuTest, MovingWithinARowDoesNotRedraw)
{
    menu.cmdDropdown_Click();
    // Opening has drawn the menu already, so the case counts from here instead of from 0.
    const int before = menu.drawCount();
    // y 2 and y 30 both lie in row 1, which opening has highlighted, so neither move changes
    // anything. y 40 below is row 2 and costs one drawing.
    menu.picMenu_MouseMove(0, 0, 10, 2);
    menu.picMenu_MouseMove(0, 0, 90, 30);
    EXPECT_EQ(menu.drawCount(), before);
    menu.picMenu_MouseMove(0, 0, 90, 40);
    EXPECT_EQ(menu.drawCount(), before + 1);
    // Below the rows nothing is highlighted.
    menu.picMenu_MouseMove(0, 0, 90, 175);
    // The position below the rows is stored as row 6, which matches none of the five, so all of
    // them are drawn plain.
    EXPECT_EQ(menu.mMenuHoverItem, 6);
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(at(20, row * 34 + 6), QColor(38, 38, 38));
}

TEST_F(GaugeMenuTest, TheMenuHasRoundedCorners)
{
    menu.cmdDropdown_Click();
    // Two opposite corners are cut away. The point (5, 0) on the top edge is still inside, which
    // keeps the rounding small.
    const QRegion mask = menu.mask();
    EXPECT_FALSE(mask.contains(QPoint(0, 0)));
    EXPECT_FALSE(mask.contains(QPoint(219, 169)));
    EXPECT_TRUE(mask.contains(QPoint(110, 85)));
    EXPECT_TRUE(mask.contains(QPoint(5, 0)));
}

// ---- Picture viewer ----

TEST_F(SimulationTest, PictureViewerStretchesThePictureAndCentresTheCaption)
{
    DisplayState &d = simulation->displays;
    d.setViewerCaption("old");
    simulation->showImageViewer();
    ImageViewer *viewer = simulation->imageViewerIfLoaded();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->windowTitle(), "ImageViewer");
    EXPECT_TRUE(d.mImageViewerOpen);
    EXPECT_EQ(d.viewerCaption(), "") << "the load starts empty";

    d.setViewerCaption("A cat on a mat");
    for (const QSize size : {QSize(501, 343), QSize(300, 200), QSize(640, 480)}) {
        viewer->resize(size);
        // Called directly so that the layout does not depend on when Qt delivers the resize event.
        viewer->Form_Resize();
        EXPECT_EQ(viewer->Image1->geometry(), QRect(QPoint(0, 0), size));
        const QRect label = viewer->Label1->geometry();
        // One pixel of tolerance, because centring an odd width in an even one cannot come out
        // exactly.
        EXPECT_LE(std::abs(label.center().x() - size.width() / 2), 1) << size.width();
        // At 15 twips to a pixel, 100 twips are 6.67 and round to 7. QRect::bottom() is the last
        // row inside the rectangle, hence the + 1.
        EXPECT_EQ(label.bottom() + 1, size.height() - 7) << "100 twips above the bottom";
    }
    viewer->close();
    EXPECT_FALSE(d.mImageViewerOpen);
}

// ---- Stopwatch display ----

TEST_F(SimulationTest, StopwatchDisplayShowsTheTicksAndItsLoadAndCloseSwitchThemOff)
{
    FakeClock clock;
    Stopwatch &stopwatch = run.stopwatch;
    // Started before the display is loaded, so that the check below can show the load stopping it.
    stopwatch.start();
    simulation->showStopwatchDisplay(stopwatch);
    Form15 *display = simulation->stopwatchDisplayIfLoaded();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->windowTitle(), "StopWatch Dsplay window");
    EXPECT_EQ(display->Command1->Caption(), "Close");
    EXPECT_EQ(display->Label2->text(), "0");
    EXPECT_FALSE(stopwatch.isRunning()) << "the load switches the tick off";

    stopwatch.start();
    clock.advanceSeconds(1.25);
    // The tick is called by hand after the fake clock has moved, so the elapsed time is exactly
    // 1.25 and no real time passes.
    stopwatch.Timer13_Timer();
    EXPECT_EQ(display->Label2->text(), "1.25");

    // The button does more than the close box: it switches the tick off and then closes the
    // window.
    display->Command1->performClick();
    EXPECT_FALSE(stopwatch.isRunning());
    EXPECT_FALSE(display->isVisible());
    settle();
    EXPECT_EQ(simulation->stopwatchDisplayIfLoaded(), nullptr);
    EXPECT_FALSE(stopwatch.hasDisplay());

    // The close box closes only: the tick goes on, measuring without a display.
    simulation->showStopwatchDisplay(stopwatch);
    // The old pointer became invalid with settle(), so the new window has to be fetched again.
    display = simulation->stopwatchDisplayIfLoaded();
    stopwatch.start();
    display->close();
    EXPECT_TRUE(stopwatch.isRunning());
    EXPECT_FALSE(stopwatch.hasDisplay());
    clock.advanceSeconds(2);
    stopwatch.Timer13_Timer();
    // 2.0 and not 3.25: the start above began a new measurement. The tick must work without a
    // display and, as the last check shows, must not load one to write to.
    EXPECT_EQ(stopwatch.elapsed(), 2.0f);
    settle();
    EXPECT_EQ(simulation->stopwatchDisplayIfLoaded(), nullptr) << "the tick made no window";
}

// ---- Long values ----

TEST_F(SimulationTest, TheDisplayWindowsShowALongValueWithinTheScreensBound)
{
    // The counter, the chart, a gauge and the picture viewer open, a
    // VDISPLAY block writes a long value to each and an ImageViewer
    // block gives a caption as long as a parameter of a flowchart file may
    // be: the windows show what a screen holds, the values stay whole.
    DisplayState &d = simulation->displays;
    // All four are opened first, because a closed display takes no value and the case would then
    // prove nothing.
    simulation->showCounter();
    simulation->showAnalysisChart(true);
    simulation->showImageViewer();
    simulation->showGauge(Gauge::Temperature);
    ASSERT_TRUE(simulation->imageViewerIfLoaded());
    std::vector<LongText> rows = longTexts(false);
    rows.push_back({"a parameter of 15 MiB", QString(15 * 1024 * 1024, u'c')});
    for (const LongText &row : rows) {
        SCOPED_TRACE(row.what);
        run.setVar("s", row.text);
        // These steps must succeed whatever the text holds: the counter stores it and the chart
        // reads a number from it. The gauge below refuses the same text.
        EXPECT_EQ(step("VDISPLAY", {"s", "W2"}), "");
        EXPECT_EQ(step("VDISPLAY", {"s", "W3", "s"}), "");
        EXPECT_EQ(step("ImageViewer", {"", row.text}), "");
        // A gauge shows whole numbers only: a text is error 13.
        EXPECT_NE(step("VDISPLAY", {"s", "W4"}), "");
        EXPECT_EQ(d.gauge(Gauge::Temperature).Value(), 0);
        // The counter takes up a new text at its tick, so without this call the windows would be
        // measured before it had shown the long one.
        simulation->counterIfLoaded()->Timer1_Timer();
        const QStringList overlong = overlongTextsOfAllWindows();
        EXPECT_TRUE(overlong.isEmpty()) << overlong.join('\n').toStdString();
        // Shortening belongs to the windows alone. The state and the variable must still hold the
        // full text, or a later reader would get a cut value.
        EXPECT_EQ(d.counterText(), row.text);
        EXPECT_EQ(d.viewerCaption(), row.text);
        EXPECT_EQ(run.getVar("s"), row.text);
        // The label may shorten the caption but has to begin with its first 100 characters; an
        // empty or replaced text would pass the length check alone.
        EXPECT_TRUE(simulation->imageViewerIfLoaded()->Label1->text().startsWith(row.text.left(100)));
    }
    // A short caption shows as it is.
    EXPECT_EQ(step("ImageViewer", {"", "A cat on a mat"}), "");
    EXPECT_EQ(simulation->imageViewerIfLoaded()->Label1->text(), "A cat on a mat");
}
