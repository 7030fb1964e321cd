// The display blocks VDISPLAY, ShowNumber, EClock and ImageViewer against
// the display state, with the windows opened where a case needs one.
#include "simulation_fixture.h"

#include "platform/time_text.h"
#include "simulation/counter_window.h"
#include "simulation/display_blocks.h"
#include "simulation/display_state.h"
#include "simulation/gauge_window.h"
#include "simulation/image_viewer_window.h"
#include "support/fake_clock.h"
#include "support/recording_port.h"

#include <QLabel>
#include <QTemporaryDir>

namespace {

// The fixture lends the run a recording port and gives the cases direct access to the display
// state. The reference displays is bound while members are initialised, so the base's constructor
// must already have created simulation. Steps that should succeed go through stepMovesOn; failing
// ones call step and read errorNumber.
struct DisplayBlocks : SimulationTest {
    RecordingPort port;
    DisplayState &displays = simulation->displays;

    DisplayBlocks() { run.setBoardPort(&port); }

    // The number in the step's error report; 0 without one.
    static int errorNumber(const QString &messages)
    {
        // The last marker counts if the text holds several reports. The number must end the text
        // apart from white space, since toInt gives 0 for anything else behind it.
        const QString marker = QStringLiteral("Error number: ");
        const qsizetype at = messages.lastIndexOf(marker);
        return at < 0 ? 0 : messages.mid(at + marker.size()).trimmed().toInt();
    }
    // One step of the block; the run is still on its way (not ended).
    bool stepMovesOn(const QString &type, std::initializer_list<QString> params)
    {
        // Success needs both an empty message and a run standing on the STOP block. The null test
        // comes first because a failed step leaves gCurrentBlock null.
        const QString messages = step(type, params);
        EXPECT_EQ(messages, QString()) << type.toStdString();
        return run.gCurrentBlock && run.gCurrentBlock->zAction == u"STOP";
    }
};

} // namespace

// ---- VDISPLAY ----

TEST_F(DisplayBlocks, ConsolePrintsTheNumberOfTheValue)
{
    // The number at the start of the text counts and the rest is dropped; a text without one
    // prints 0. It is printed as a number, so "2.50" loses its last zero.
    const struct {
        const char *value, *line;
    } cases[] = {{"12abc", "12"}, {"abc", "0"}, {"2.50", "2.5"}, {" -3 ", "-3"}, {"", "0"}};
    for (const auto &c : cases) {
        run.console.clearScreen();
        EXPECT_TRUE(stepMovesOn("VDISPLAY", {c.value, "W1"})) << c.value;
        EXPECT_EQ(run.console.line(0), c.line) << c.value;
    }
    // The operands are variables where one of the name exists.
    run.setVar("t", "7.25");
    run.setVar("where", "W1");
    run.console.clearScreen();
    EXPECT_TRUE(stepMovesOn("VDISPLAY", {"t", "where"}));
    EXPECT_EQ(run.console.line(0), "7.25");
}

TEST_F(DisplayBlocks, CounterTakesTheTextOnlyWhileItIsOpen)
{
    // Writing to a closed counter is no error: the step moves on, the text is dropped and no
    // window is loaded for it.
    EXPECT_TRUE(stepMovesOn("VDISPLAY", {"0042", "W2"}));
    EXPECT_EQ(displays.counterText(), "");
    EXPECT_EQ(simulation->counterIfLoaded(), nullptr);

    simulation->showCounter();
    Counter *counter = simulation->counterIfLoaded();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(displays.counterText(), "0");
    EXPECT_TRUE(stepMovesOn("VDISPLAY", {"0042", "W2"}));
    // The state keeps the text as written, zeros included. The cells change with the timer tick,
    // called here by hand: "0042" is read as 42 and padded to six cells.
    EXPECT_EQ(displays.counterText(), "0042");
    counter->Timer1_Timer();
    EXPECT_EQ(counter->shownCells(), "000042");

    counter->close();
    EXPECT_FALSE(displays.gCounterOpen);
    EXPECT_TRUE(stepMovesOn("VDISPLAY", {"99", "W2"}));
    // Closing leaves the last text in place, so "0042" shows that "99" was not taken.
    EXPECT_EQ(displays.counterText(), "0042");
}

TEST_F(DisplayBlocks, ChartCaptionsAreTheLabelFormsOfTheAbsoluteNumbers)
{
    EXPECT_TRUE(stepMovesOn("VDISPLAY", {"-3.5", "W3", "abc"}));
    EXPECT_EQ(displays.chartCaption(1), "") << "the chart is not open";

    // The flag alone makes the block write the captions; no chart window is loaded in this case.
    displays.gAnalysisChartOpen = true;
    EXPECT_TRUE(stepMovesOn("VDISPLAY", {"-3.5", "W3", "abc"}));
    // The sign is removed first, then the label form puts a blank in its place: -3.5 gives " 3.5".
    // The text "abc" counts as 0.
    EXPECT_EQ(displays.chartCaption(1), " 3.5");
    EXPECT_EQ(displays.chartCaption(2), " 0");
    EXPECT_TRUE(stepMovesOn("VDISPLAY", {"0.25", "W3", "-12"}));
    EXPECT_EQ(displays.chartCaption(1), " .25");
    EXPECT_EQ(displays.chartCaption(2), " 12");

    // A second value beyond the double range fails after channel 1 was written.
    const QString messages = step("VDISPLAY", {"8", "W3", "1e999"});
    // The channels are written one after the other, with no rollback: 8 reaches channel 1, then
    // 1e999 overflows with error 6 and channel 2 keeps its 12. The error also ends the run.
    EXPECT_EQ(errorNumber(messages), 6);
    EXPECT_EQ(displays.chartCaption(1), " 8");
    EXPECT_EQ(displays.chartCaption(2), " 12");
    EXPECT_EQ(run.gCurrentBlock, nullptr);
}

TEST_F(DisplayBlocks, LabelFormOfNumbers)
{
    // A number that is not negative has a blank where the minus would stand, and the zero before
    // the decimal point is dropped: 0.5 gives " .5" and -0.5 gives "-.5".
    const struct {
        double value;
        const char *text;
    } cases[] = {{12.5, " 12.5"}, {0.5, " .5"}, {0, " 0"}, {-3, "-3"}, {-0.5, "-.5"}, {1e20, " 1E+20"}};
    for (const auto &c : cases)
        EXPECT_EQ(LabelNumberText(c.value), c.text) << c.value;
}

TEST_F(DisplayBlocks, GaugeTakesWholeNumbersAndRefusesWhatItCannotShow)
{
    // With the gauge open the same text is error 13, so moving on shows that the value was not
    // even converted.
    EXPECT_TRUE(stepMovesOn("VDISPLAY", {"abc", "W4"})) << "a closed gauge reads nothing";

    simulation->showGauge(Gauge::Temperature);
    GaugeValue &gauge = displays.gauge(Gauge::Temperature);
    EXPECT_TRUE(stepMovesOn("VDISPLAY", {"300", "W4"}));
    EXPECT_EQ(gauge.Value(), 300);
    // Halves round to the even neighbour: 2.5 gives 2, while 3.5 below gives 4.
    EXPECT_TRUE(stepMovesOn("VDISPLAY", {"2.5", "W4"}));
    EXPECT_EQ(gauge.Value(), 2);
    EXPECT_TRUE(stepMovesOn("VDISPLAY", {"3.5", "W4"}));
    EXPECT_EQ(gauge.Value(), 4);

    // Three stages can refuse a value. A text that is no number as a whole is error 13, unlike at
    // W1, where "abc" counts as 0. A number beyond 32767 after rounding is error 6, so 32767.5
    // fails as 32768. A negative whole number converts, but the gauge itself refuses it with 380.
    const struct {
        const char *value;
        int error;
    } failures[] = {{"40000", 6}, {"-1", 380}, {"abc", 13}, {"", 13}, {"1,5", 13}, {"32767.5", 6}};
    for (const auto &f : failures) {
        const QString messages = step("VDISPLAY", {f.value, "W4"});
        EXPECT_EQ(errorNumber(messages), f.error) << f.value;
        EXPECT_EQ(run.gCurrentBlock, nullptr) << f.value << ": the run ends";
        EXPECT_EQ(gauge.Value(), 4) << f.value << ": the gauge keeps its value";
    }
}

TEST_F(DisplayBlocks, EachGaugeCodeAddressesItsOwnGauge)
{
    // The codes stand in the order of the Gauge values, because the loops cast the index to Gauge.
    const char *codes[kGaugeCount] = {"W4", "W5", "W6", "W7", "W8"};
    for (int k = 0; k < kGaugeCount; ++k)
        simulation->showGauge(static_cast<Gauge>(k));
    for (int k = 0; k < kGaugeCount; ++k) {
        EXPECT_TRUE(stepMovesOn("VDISPLAY", {QString::number(10 + k), codes[k]}));
        // Each step is checked against all gauges. After k = 1 they must read 10, 11, 0, 0, 0, so
        // a code that reached a wrong or a second gauge would show.
        for (int j = 0; j < kGaugeCount; ++j)
            EXPECT_EQ(displays.gauge(static_cast<Gauge>(j)).Value(), j <= k ? 10 + j : 0) << codes[k];
    }
}

TEST_F(DisplayBlocks, CodesInOtherCaseOrUnknownAddressNothing)
{
    // The displays are opened first so that a wrong match leaves a trace: "abc" would print 0 on
    // the console, replace the counter's "0", caption the chart " 0" or fail at the gauge with
    // error 13.
    simulation->showCounter();
    simulation->showGauge(Gauge::Temperature);
    displays.gAnalysisChartOpen = true;
    // Codes are compared exactly, without folding case or trimming blanks.
    for (const char *code : {"w1", "w2", "w4", "W9", "", " W4", "W4 "}) {
        run.console.clearScreen();
        EXPECT_TRUE(stepMovesOn("VDISPLAY", {"abc", code})) << code;
        EXPECT_EQ(run.console.line(0), "") << code;
        EXPECT_EQ(displays.counterText(), "0") << code;
        EXPECT_EQ(displays.chartCaption(1), "") << code;
        EXPECT_EQ(displays.gauge(Gauge::Temperature).Value(), 0) << code;
    }
}

// ---- ShowNumber and EClock ----

TEST_F(DisplayBlocks, ShowNumberSendsTheNumberWithoutLeadingBlanks)
{
    port.open = true;
    // A message is the digit 3, the value and a line end. Blanks go at the front only: "4 2 "
    // keeps its inner and its last one. An empty value still sends "3" and the line end.
    const struct {
        const char *value, *sent;
    } cases[] = {{"  42", "342\n"}, {"-7", "3-7\n"}, {"", "3\n"}, {"4 2 ", "34 2 \n"}};
    for (const auto &c : cases) {
        port.written.clear();
        EXPECT_TRUE(stepMovesOn("ShowNumber", {c.value})) << c.value;
        EXPECT_EQ(port.written, QStringList{c.sent}) << c.value;
    }
    // The blanks are dropped after the variable is read, so its "  5" arrives as 5.
    run.setVar("n", "  5");
    port.written.clear();
    EXPECT_TRUE(stepMovesOn("ShowNumber", {"n"}));
    EXPECT_EQ(port.written, QStringList{"35\n"});

    // No port: nothing is sent and the run goes on.
    port.open = false;
    // The recording is cleared so that the check below sees this step alone.
    port.written.clear();
    EXPECT_TRUE(stepMovesOn("ShowNumber", {"42"}));
    EXPECT_TRUE(port.written.isEmpty());
}

TEST_F(DisplayBlocks, EClockSendsHourAndMinuteAndStoresTheLongTime)
{
    FakeClock clock;
    port.open = true;
    // A message is the digit 2, the hour, a comma and the minute, without padding: 9:05:07 goes
    // out as "29,5". The seconds are not sent but do reach the variable.
    const struct {
        QTime time;
        const char *sent;
    } cases[] = {{QTime(9, 5, 7), "29,5\n"}, {QTime(23, 59), "223,59\n"}, {QTime(0, 0), "20,0\n"}};
    for (const auto &c : cases) {
        clock.setTime(c.time);
        port.written.clear();
        EXPECT_TRUE(stepMovesOn("EClock", {"shown", "t"}));
        EXPECT_EQ(port.written, QStringList{c.sent}) << c.sent;
        EXPECT_EQ(run.getVar("t"), platform::longTimeText(c.time)) << c.sent;
    }
}

TEST_F(DisplayBlocks, EClockReadsTheClockOnce)
{
    FakeClock clock;
    port.open = true;
    clock.setTime(QTime(9, 59, 59, 999));
    clock.stepPerNowRead = 1; // a second reading would be 10:00:00
    EXPECT_TRUE(stepMovesOn("EClock", {"", "t"}));
    // The message and the stored time must both come from the reading at 9:59:59; with a reading
    // each, one of them would already be in hour 10.
    EXPECT_EQ(port.written, QStringList{"29,59\n"});
    EXPECT_EQ(run.getVar("t"), platform::longTimeText(QTime(9, 59, 59)));
}

TEST_F(DisplayBlocks, EClockWithoutAPortStillStoresTheTime)
{
    // Sending and storing do not depend on each other: the port is not opened here, and t still
    // gets the time.
    FakeClock clock(QTime(14, 5, 7));
    EXPECT_TRUE(stepMovesOn("EClock", {"", "t"}));
    EXPECT_TRUE(port.written.isEmpty());
    EXPECT_EQ(run.getVar("t"), platform::longTimeText(QTime(14, 5, 7)));
}

// ---- ImageViewer ----

TEST_F(DisplayBlocks, ImageViewerShowsPicturesOnlyWhileItIsOpen)
{
    QTemporaryDir dir;
    const QString red = dir.filePath("red.png"), blue = dir.filePath("blue.png");
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(red));
    // The two pictures differ in size, so the size alone tells which one the viewer holds.
    picture = QImage(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(blue));
    const QString broken = dir.filePath("broken.png");
    QFile file(broken);
    // This file exists but cannot be decoded, a different failure from a missing one. It is closed
    // before the step so that its bytes are on disk.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();

    // While the viewer is closed, a valid picture and its caption are both dropped without an
    // error.
    EXPECT_TRUE(stepMovesOn("ImageViewer", {red, "closed"}));
    EXPECT_TRUE(displays.viewerPicture().isNull());
    EXPECT_EQ(displays.viewerCaption(), "");

    simulation->showImageViewer();
    ImageViewer *viewer = simulation->imageViewerIfLoaded();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(stepMovesOn("ImageViewer", {red, "Red"}));
    EXPECT_EQ(displays.viewerPicture().size(), QSize(40, 30));
    EXPECT_EQ(viewer->Label1->text(), "Red");

    // A file that is missing or no picture keeps the picture; the caption changes.
    EXPECT_TRUE(stepMovesOn("ImageViewer", {dir.filePath("missing.png"), "Missing"}));
    EXPECT_EQ(displays.viewerPicture().size(), QSize(40, 30));
    EXPECT_EQ(viewer->Label1->text(), "Missing");
    EXPECT_TRUE(stepMovesOn("ImageViewer", {broken, "Broken"}));
    EXPECT_EQ(displays.viewerPicture().size(), QSize(40, 30));

    EXPECT_TRUE(stepMovesOn("ImageViewer", {blue, "Blue"}));
    EXPECT_EQ(displays.viewerPicture().size(), QSize(20, 10));
    // The empty path clears the viewer.
    EXPECT_TRUE(stepMovesOn("ImageViewer", {"", "Empty"}));
    EXPECT_TRUE(displays.viewerPicture().isNull());
    EXPECT_EQ(viewer->Label1->text(), "Empty");

    // Closed, the viewer takes nothing more.
    viewer->close();
    EXPECT_FALSE(displays.mImageViewerOpen);
    EXPECT_TRUE(stepMovesOn("ImageViewer", {red, "Again"}));
    // The picture is null from the empty path above, not from closing, so a red picture here would
    // mean the closed viewer had taken it.
    EXPECT_TRUE(displays.viewerPicture().isNull());
    EXPECT_EQ(displays.viewerCaption(), "Empty");
}

TEST_F(DisplayBlocks, ImageViewerPathIsNotAVariable)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("p.png");
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(path));
    simulation->showImageViewer();
    // A variable named like the caption exists, yet the word itself is shown, unlike the operands
    // of VDISPLAY.
    run.setVar("caption", "from a variable");
    EXPECT_TRUE(stepMovesOn("ImageViewer", {path, "caption"}));
    EXPECT_EQ(displays.viewerCaption(), "caption");
}
