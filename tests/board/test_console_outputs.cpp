// The test console's outputs, servo test and arm without widgets: the exact
// lines each control and sequence sends, through a host of plain values that
// keeps the controls' rules (a change runs its handler at once).
#include "board/console_outputs.h"
#include "platform/win_color.h"
#include "support/fake_clock.h"
#include "support/printers.h"
#include "support/recording_ui.h"

#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <array>
#include <gtest/gtest.h>

namespace {

// Calls run both ways: a test presses a button on outputs, outputs sets controls through these
// overrides, and a box or slider setter that changes a value calls back into outputs before it
// returns. Lines from such nested calls therefore stand in written in the order they were sent.
// Tests that need a starting state without any lines write to boxes or sliders directly, which
// runs no handler.
class ValueHost : public ConsoleOutputsHost {
public:
    // Gets *this before the members below it exist. Form_Load, which fills in starting values such
    // as Spos "128", is therefore run from the constructor body, when all of them are ready.
    ConsoleOutputs outputs{*this};
    FakeClock clock{QTime(9, 5, 30)};

    bool open = true;       // the console's port
    bool connectedFlag = true;
    bool ccw = false;
    QStringList written;    // every line that reached the port
    QList<std::uint32_t> writtenAt; // the tick count of each
    std::array<bool, 8> boxes{};
    std::array<int, kConsoleSliderCount> sliders{};
    std::array<QString, kConsoleTextCount> texts;
    std::array<std::uint32_t, 5> lamps{};
    bool armEnabled = false;
    QList<int> waits;       // the milliseconds of every wait asked for
    int goneAtWait = 0;     // the window goes during this wait (1 = the first)
    bool gone = false;

    ValueHost() { outputs.Form_Load(); }

    // A line counts as written only if the port is open and the text is not empty. Both lists grow
    // together, so writtenAt[i] is the time of written[i].
    void SerWrite(const QString &line) override
    {
        if (!open || line.isEmpty())
            return;
        written << line;
        writtenAt << clock.ticks;
    }
    bool connected() const override { return connectedFlag; }
    bool box(int bit) const override { return boxes[static_cast<size_t>(bit)]; }
    // The new state is stored before the handler runs, since Check2_Click gets only the bit
    // number. Setting the state a box already has runs nothing. That is why a pattern step that
    // changes its box sends two lines, the handler's and its own, and a step that changes nothing
    // sends one.
    void setBox(int bit, bool ticked) override
    {
        if (boxes[static_cast<size_t>(bit)] == ticked)
            return;
        boxes[static_cast<size_t>(bit)] = ticked;
        outputs.Check2_Click(bit);
    }
    int slider(ConsoleSlider s) const override { return sliders[static_cast<size_t>(s)]; }
    // Clamping comes before the comparison: with the slider at 255, a request for 900 becomes 255
    // and counts as no change, so sliderChanged is not called.
    void setSlider(ConsoleSlider s, int value) override
    {
        const ConsoleSliderRange range = consoleSliderRange(s);
        value = std::clamp(value, range.min, range.max);
        if (sliders[static_cast<size_t>(s)] == value)
            return;
        sliders[static_cast<size_t>(s)] = value;
        outputs.sliderChanged(s);
    }
    QString text(ConsoleText t) const override { return texts[static_cast<size_t>(t)]; }
    void setText(ConsoleText t, const QString &value) override { texts[static_cast<size_t>(t)] = value; }
    bool counterClockwise() const override { return ccw; }
    void setLampColour(int lamp, std::uint32_t colour) override { lamps[static_cast<size_t>(lamp)] = colour; }
    void enableArm() override { armEnabled = true; }
    // The wait is recorded first, so waits.size() is the number of the current one and a
    // goneAtWait of 0 never matches. Once the window is gone, every later wait fails too. A wait
    // that succeeds takes no real time: it moves the fake clock by ms, so line times can be
    // compared exactly.
    bool DelayMs(std::int32_t ms) override
    {
        waits << ms;
        if (gone || waits.size() == goneAtWait) {
            // The window unloads: its port closes.
            gone = true;
            open = false;
            return false;
        }
        clock.advance(static_cast<std::uint32_t>(ms));
        return true;
    }

    // A user's typing and ticking.
    void type(ConsoleText t, const QString &value) { setText(t, value); }
    QString &operator[](ConsoleText t) { return texts[static_cast<size_t>(t)]; }
};

QStringList lines(std::initializer_list<const char *> texts)
{
    QStringList out;
    for (const char *t : texts)
        out << QString::fromUtf8(t) + u'\n';
    return out;
}

// The lines of a shift step "set bit b to s" when the box changes: twice.
QStringList twice(int bit, bool on)
{
    const QString line = QStringLiteral("A%1,%2\n").arg(bit).arg(on ? 1 : 0);
    return {line, line};
}

} // namespace

// ---- Shift register ----

TEST(ConsoleOutputs, OffAllSendsEveryBitAndTwiceForTickedOnes)
{
    ValueHost host;
    host.boxes[2] = host.boxes[5] = true;
    // Bits 2 and 5 are ticked, so unticking them adds the handler's line to the step's own: 8 + 2
    // lines. On the second press no box changes and 8 remain.
    host.outputs.SH_ALLOFF_click();
    EXPECT_EQ(host.written, lines({"A0,0", "A1,0", "A2,0", "A2,0", "A3,0", "A4,0", "A5,0", "A5,0", "A6,0", "A7,0"}));
    EXPECT_EQ(host.boxes, (std::array<bool, 8>{}));

    host.written.clear();
    host.outputs.SH_ALLOFF_click();
    EXPECT_EQ(host.written, lines({"A0,0", "A1,0", "A2,0", "A3,0", "A4,0", "A5,0", "A6,0", "A7,0"}));
    EXPECT_TRUE(host.waits.isEmpty());
}

TEST(ConsoleOutputs, TickingABoxByHandSendsOnce)
{
    ValueHost host;
    host.setBox(3, true);
    host.setBox(3, false);
    host.setBox(3, false);
    EXPECT_EQ(host.written, lines({"A3,1", "A3,0"}));
}

TEST(ConsoleOutputs, OneAfterAnotherTicksUpThenUnticksDown)
{
    ValueHost host;
    EXPECT_TRUE(host.outputs.Command13_click());
    QStringList expected;
    for (int bit = 0; bit < 8; ++bit)
        expected << twice(bit, true);
    for (int bit = 7; bit >= 0; --bit)
        expected << twice(bit, false);
    EXPECT_EQ(host.written, expected);
    // Sixteen waits of 100, one for each step: the first argument is the count, the second the
    // value.
    EXPECT_EQ(host.waits, QList<int>(16, 100));
    EXPECT_EQ(host.boxes, (std::array<bool, 8>{}));
}

TEST(ConsoleOutputs, OneAtATimeEndsAllUnticked)
{
    ValueHost host;
    host.boxes[4] = true; // ticked before: its first "on" step sends once
    EXPECT_TRUE(host.outputs.Command14_click());
    QStringList expected;
    // Box 4 is already ticked on the way up, so its "on" step changes nothing and sends one line.
    // The "off" step unticks it, so on the way down it sends twice like the others.
    for (int bit = 0; bit < 8; ++bit)
        expected << (bit == 4 ? QStringList{QStringLiteral("A4,1\n")} : twice(bit, true)) << twice(bit, false);
    for (int bit = 7; bit >= 0; --bit)
        expected << twice(bit, true) << twice(bit, false);
    EXPECT_EQ(host.written, expected);
    EXPECT_EQ(host.waits, QList<int>(16, 100));
    EXPECT_EQ(host.boxes, (std::array<bool, 8>{}));
}

TEST(ConsoleOutputs, PingPongAndMarqueeSendTheSameSequence)
{
    ValueHost a, b;
    EXPECT_TRUE(a.outputs.Command15_click());
    EXPECT_TRUE(b.outputs.Command17_click());
    EXPECT_EQ(a.written, b.written);
    EXPECT_EQ(a.waits, QList<int>(8, 100));
    EXPECT_EQ(b.waits, QList<int>(8, 100));
    // The first pair: bits 0 and 4 on, a wait, both off.
    EXPECT_EQ(a.written.mid(0, 8), twice(0, true) + twice(4, true) + twice(0, false) + twice(4, false));
    // Eight waits with eight lines to each: two bits, each switched on and off, each change sent
    // twice, 2 * 2 * 2 = 8.
    EXPECT_EQ(a.written.size(), 8 * 8);
    EXPECT_EQ(a.boxes, (std::array<bool, 8>{}));
}

TEST(ConsoleOutputs, RandomDrawsEightBitsFromItsSeed)
{
    ValueHost host;
    host.outputs.seedRandom = [](RandomGenerator &g) { g.seed(4242); };
    EXPECT_TRUE(host.outputs.Command16_click());
    RandomGenerator same(4242);
    QStringList expected;
    for (int n = 0; n < 8; ++n) {
        // The cast drops the fraction: a draw of 0.3 gives 2.4 and so bit 2. A bit may be drawn
        // twice running; its box was unticked in between, so it again sends all four lines.
        const int bit = static_cast<int>(same.next() * 8.0f);
        expected << twice(bit, true) << twice(bit, false);
    }
    EXPECT_EQ(host.written, expected);
    EXPECT_EQ(host.waits.size(), 8);

    // Each press seeds again.
    host.written.clear();
    EXPECT_TRUE(host.outputs.Command16_click());
    EXPECT_EQ(host.written, expected);
}

TEST(ConsoleOutputs, PlayAllRunsTheFivePatternsWith56Waits)
{
    ValueHost host, parts;
    host.outputs.seedRandom = parts.outputs.seedRandom = [](RandomGenerator &g) { g.seed(7); };
    EXPECT_TRUE(host.outputs.Command18_click());
    // 16 + 16 + 8 + 8 + 8 waits, for Command13 to Command17.
    EXPECT_EQ(host.waits, QList<int>(56, 100));
    // Pressed one by one, the patterns give the same lines because each leaves all boxes unticked
    // and Command16 seeds afresh, so nothing carries over from one to the next.
    parts.outputs.Command13_click();
    parts.outputs.Command14_click();
    parts.outputs.Command15_click();
    parts.outputs.Command16_click();
    parts.outputs.Command17_click();
    EXPECT_EQ(host.written, parts.written);
}

TEST(ConsoleOutputs, ASequenceStopsAtTheWaitDuringWhichTheWindowWent)
{
    // The whole of Play ALL, for comparison: each line with its time.
    const auto seed = [](RandomGenerator &g) { g.seed(1); };
    ValueHost full;
    full.outputs.seedRandom = seed;
    ASSERT_TRUE(full.outputs.Command18_click());

    // Closed during the 20th wait (inside "one at a time"): what went out
    // is what the whole run sent before that wait began.
    ValueHost host;
    host.outputs.seedRandom = seed;
    host.goneAtWait = 20;
    EXPECT_FALSE(host.outputs.Command18_click());
    // The failed wait is recorded as well and is the last one asked for: the pattern stops there,
    // and Command18 does not go on to the next one.
    EXPECT_EQ(host.waits.size(), 20);
    // Recorded time moves only with the waits, so the 20th wait begins 19 * 100 = 1900 ms after
    // the first line. Lines stamped exactly 1900 ms later went out just before that wait and still
    // belong, hence <=.
    const auto before = std::count_if(full.writtenAt.begin(), full.writtenAt.end(),
                                      [&](std::uint32_t at) { return at <= full.writtenAt.first() + 19 * 100; });
    EXPECT_EQ(host.written, full.written.mid(0, before));

    // Every sequence with a wait: only the lines before its first wait.
    const struct {
        std::function<bool(ConsoleOutputs &)> press;
        int linesBefore;
    } cases[] = {
        {[](ConsoleOutputs &o) { return o.Command10_click(); }, 1},
        {[](ConsoleOutputs &o) { return o.Command7_click(); }, 1},
        {[](ConsoleOutputs &o) { return o.Command13_click(); }, 2},
        {[](ConsoleOutputs &o) { return o.Command14_click(); }, 2},
        {[](ConsoleOutputs &o) { return o.Command15_click(); }, 4},
        {[](ConsoleOutputs &o) { return o.Command16_click(); }, 2},
        {[](ConsoleOutputs &o) { return o.Command17_click(); }, 4},
    };
    for (const auto &c : cases) {
        ValueHost closing;
        closing.goneAtWait = 1;
        EXPECT_FALSE(c.press(closing.outputs));
        EXPECT_EQ(closing.waits.size(), 1);
        // The counts follow from the first step: one line for the tone or the first LCD text, two
        // for one box ticked, four for the pair of boxes in Command15 and Command17.
        EXPECT_EQ(closing.written.size(), c.linesBefore);
    }
}

// ---- LEDs ----

TEST(ConsoleOutputs, LedButtonsSendTheirLetterAndColourTheirLamp)
{
    // The letter stands for the button, the lamp for a pair of buttons: button 3 sends "d000" and
    // gives lamp 3 / 2 = 1 the odd button's colour.
    const char *const letters = "abcdefghij";
    for (int i = 0; i < 10; ++i) {
        ValueHost host;
        host.outputs.cmdLED_click(i);
        EXPECT_EQ(host.written, QStringList{QString(QChar::fromLatin1(letters[i])) + "000\n"}) << i;
        EXPECT_EQ(host.lamps[static_cast<size_t>(i / 2)], i % 2 ? RGB(255, 128, 128) : RGB(128, 255, 128)) << i;
    }
    ValueHost host;
    // Indexes outside 0 to 9 are ignored; 10 would otherwise ask for lamp 5, and lamps ends at 4.
    host.outputs.cmdLED_click(10);
    host.outputs.cmdLED_click(-1);
    EXPECT_TRUE(host.written.isEmpty());
}

// ---- PWM ----

TEST(ConsoleOutputs, PwmSlidersSendThreeDigitsOnTheirChannel)
{
    // The line is the channel digit and the value padded to three digits: 5 on HScroll1 gives
    // "6005". The text box shows the number without padding.
    ValueHost host;
    host.setSlider(ConsoleSlider::HScroll1, 99);
    host.setSlider(ConsoleSlider::HScroll1, 100);
    host.setSlider(ConsoleSlider::HScroll1, 0);
    host.setSlider(ConsoleSlider::HScroll1, 5);
    host.setSlider(ConsoleSlider::HScroll9, 42);
    host.setSlider(ConsoleSlider::HScroll10, 200);
    host.setSlider(ConsoleSlider::HScroll10, 900); // the slider stops at 255
    EXPECT_EQ(host.written, lines({"6099", "6100", "6000", "6005", "9042", "7200", "7255"}));
    EXPECT_EQ(host[ConsoleText::ssValue0], "5");
    EXPECT_EQ(host[ConsoleText::ssValue1], "42");
    EXPECT_EQ(host[ConsoleText::ssValue2], "255");
}

// The button sends one line even when it also moves the slider, whose own line is held back. The
// box is rewritten only if the slider really moves: "300" with the slider at 0 leaves "255" in the
// box, but with the slider already at 255 the box keeps "300". In the same way an empty text with
// the slider at 0 sends "6000" and stays empty.
TEST(ConsoleOutputs, PwmTypedValueGoesOutClampedInOneLine)
{
    const struct {
        const char *typed;
        int sliderBefore;
        QStringList sent;
        int sliderAfter;
        QString box; // the box after the press
    } cases[] = {
        {"50", 10, lines({"6050"}), 50, "50"},
        {"50", 50, lines({"6050"}), 50, "50"},
        {"300", 0, lines({"6255"}), 255, "255"},
        {"300", 255, lines({"6255"}), 255, "300"},
        {"-7", 3, lines({"6000"}), 0, "0"},
        {"99999999999", 0, lines({"6255"}), 255, "255"},
        {"12.5", 0, lines({"6012"}), 12, "12"}, // halves to even
        {"13.5abc", 0, lines({"6014"}), 14, "14"},
        {"abc", 9, lines({"6000"}), 0, "0"},
        {"", 0, lines({"6000"}), 0, ""},
    };
    for (const auto &c : cases) {
        ValueHost host;
        host.sliders[static_cast<size_t>(ConsoleSlider::HScroll1)] = c.sliderBefore;
        host.type(ConsoleText::ssValue0, QString::fromLatin1(c.typed));
        host.outputs.Command1_click(0);
        EXPECT_EQ(host.written, c.sent) << c.typed;
        EXPECT_EQ(host.slider(ConsoleSlider::HScroll1), c.sliderAfter) << c.typed;
        EXPECT_EQ(host[ConsoleText::ssValue0], c.box) << c.typed;
    }
    ValueHost host;
    host.type(ConsoleText::ssValue2, QStringLiteral("200"));
    host.outputs.Command1_click(2);
    EXPECT_EQ(host.written, lines({"7200"}));
    // The slider afterwards sends as before.
    host.setSlider(ConsoleSlider::HScroll10, 201);
    EXPECT_EQ(host.written, lines({"7200", "7201"}));
}

// connected() is false while the port itself is open, so it is the connection check that stops the
// lines. Of the three sliders only HScroll1 brings up the message box, and a refused value does
// not reach the ssValue text either.
TEST(ConsoleOutputs, PwmWhileNotConnected)
{
    RecordingUi ui;
    ValueHost host;
    host.connectedFlag = false;
    host.setSlider(ConsoleSlider::HScroll1, 40);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Device not ready.");
    EXPECT_EQ(ui.boxes[0].icon, platform::MsgIcon::Exclamation);
    host.setSlider(ConsoleSlider::HScroll9, 40);
    host.setSlider(ConsoleSlider::HScroll10, 40);
    EXPECT_EQ(ui.boxes.size(), 1u);
    EXPECT_TRUE(host.written.isEmpty());
    EXPECT_EQ(host[ConsoleText::ssValue0], "");
    EXPECT_EQ(host[ConsoleText::ssValue1], "");
}

// ---- Tone, stepper, LCD, 7-segment ----

TEST(ConsoleOutputs, ToneSendsTwoNotesHalfASecondApart)
{
    ValueHost host;
    EXPECT_TRUE(host.outputs.Command10_click());
    EXPECT_EQ(host.written, lines({"B8,1026,400", "B8,1078,200"}));
    EXPECT_EQ(host.waits, QList<int>{500});
    EXPECT_GE(host.writtenAt[1] - host.writtenAt[0], 500u);
}

// Both texts are trimmed and sent without a check that they are numbers. Counter-clockwise just
// puts a minus in front, even of an empty text: "Y-,". A tab inside a text becomes a blank, as
// "1\t2" shows.
TEST(ConsoleOutputs, StepperSendsTheTypedTexts)
{
    const struct {
        const char *steps, *speed;
        bool ccw;
        const char *sent;
    } cases[] = {
        {"200", "10", true, "Y-200,10\n"},
        {" 200 ", " 10", false, "Y200,10\n"},
        {"", "", false, "Y,\n"},
        {"", "", true, "Y-,\n"},
        {"abc", "1\t2", false, "Yabc,1 2\n"},
    };
    for (const auto &c : cases) {
        ValueHost host;
        host.ccw = c.ccw;
        host.type(ConsoleText::Text10, QString::fromLatin1(c.steps));
        host.type(ConsoleText::Text11, QString::fromLatin1(c.speed));
        host.outputs.ST_SD_click();
        EXPECT_EQ(host.written, QStringList{QString::fromLatin1(c.sent)}) << c.steps;
    }
}

// The text after the leading 4 or 5 is padded or cut to 19 characters: "Hello" gets 14 blanks, and
// "a\nb twenty characters" loses its last two letters. The line break in it goes out as a blank,
// since a line feed would end the command early.
TEST(ConsoleOutputs, LcdLinesGoOutAtNineteenCharacters)
{
    ValueHost host;
    host.type(ConsoleText::Text5, QStringLiteral("Hello"));
    host.type(ConsoleText::Text6, QStringLiteral("sixteen chars..."));
    host.outputs.Command5_click();
    host.outputs.Command6_click();
    host.type(ConsoleText::Text5, QString());
    host.type(ConsoleText::Text6, QStringLiteral("a\nb twenty characters"));
    host.outputs.Command5_click();
    host.outputs.Command6_click();
    EXPECT_EQ(host.written, (QStringList{QStringLiteral("4Hello") + QString(14, u' ') + u'\n',
                                         QStringLiteral("5sixteen chars...   \n"),
                                         QStringLiteral("4") + QString(19, u' ') + u'\n',
                                         QStringLiteral("5a b twenty characte\n")}));
}

TEST(ConsoleOutputs, BothLcdLinesGoOutAHundredMillisecondsApart)
{
    ValueHost host;
    host.type(ConsoleText::Text5, QStringLiteral("one"));
    host.type(ConsoleText::Text6, QStringLiteral("two"));
    EXPECT_TRUE(host.outputs.Command7_click());
    ASSERT_EQ(host.written.size(), 2);
    EXPECT_TRUE(host.written[0].startsWith(QStringLiteral("4one ")));
    EXPECT_TRUE(host.written[1].startsWith(QStringLiteral("5two ")));
    EXPECT_EQ(host.waits, QList<int>{100});
    EXPECT_EQ(host.writtenAt[1] - host.writtenAt[0], 100u);
}

// The clock line is "2", the hour, a comma and the minute, without leading zeros: 09:05 gives
// "29,5". The number line is "3" and the text of sNum without its leading blanks; a trailing one
// stays, as "3-3x " shows.
TEST(ConsoleOutputs, SevenSegmentNumberAndClock)
{
    ValueHost host; // 09:05:30
    EXPECT_EQ(host[ConsoleText::sNum], "0");
    host.outputs.XpBs2_click();
    host.type(ConsoleText::sNum, QStringLiteral("12"));
    host.outputs.XpBs1_click();
    host.type(ConsoleText::sNum, QStringLiteral("  -3x "));
    host.outputs.XpBs1_click();
    host.clock.setTime(QTime(23, 59));
    host.outputs.XpBs2_click();
    EXPECT_EQ(host.written, lines({"29,5", "312", "3-3x ", "223,59"}));
}

// The port is closed but connected() still answers true, so the handlers run to the end and update
// boxes, lamps and texts, and the lines are dropped in SerWrite. The tone returns true as well,
// because its wait was not cut short.
TEST(ConsoleOutputs, WithThePortClosedNothingIsSentButTheControlsWork)
{
    ValueHost host;
    host.open = false;
    host.boxes[1] = true;
    host.outputs.SH_ALLOFF_click();
    host.outputs.cmdLED_click(2);
    host.setSlider(ConsoleSlider::HScroll1, 30);
    host.outputs.Command9_click();
    host.setSlider(ConsoleSlider::HScroll3, 100);
    EXPECT_TRUE(host.outputs.Command10_click());
    EXPECT_TRUE(host.written.isEmpty());
    EXPECT_FALSE(host.boxes[1]);
    EXPECT_EQ(host.lamps[1], RGB(128, 255, 128));
    EXPECT_EQ(host[ConsoleText::ssValue0], "30");
    EXPECT_EQ(host[ConsoleText::Text8_0], QStringLiteral("100\u00B0"));
}

// ---- Servo test ----

TEST(ConsoleOutputs, ServoTestSendsForTheChosenPin)
{
    ValueHost host;
    EXPECT_EQ(host[ConsoleText::Spos], "128");
    EXPECT_EQ(host[ConsoleText::SDV], "10");
    // No servo chosen: Spos follows, nothing is sent.
    host.setSlider(ConsoleSlider::HScroll2, 30);
    host.type(ConsoleText::Spos, QStringLiteral("60"));
    host.outputs.Command4_click();
    EXPECT_EQ(host[ConsoleText::Spos], "60");
    EXPECT_EQ(host.slider(ConsoleSlider::HScroll2), 60);
    EXPECT_TRUE(host.written.isEmpty());

    // Choosing a pin sends nothing by itself; it sets the letter for later moves: Z here, W for
    // Option1 and X for Option2.
    host.outputs.Option3_Click(); // "Pin 11"
    host.setSlider(ConsoleSlider::HScroll2, 45);
    host.outputs.Option1_Click(); // "Pin 12"
    // The speed slider only changes SDV. Its 70 goes out with the next position, in "W46,70".
    host.setSlider(ConsoleSlider::SSpd, 70);
    EXPECT_EQ(host[ConsoleText::SDV], "70");
    host.setSlider(ConsoleSlider::HScroll2, 46);
    host.outputs.Option2_Click(); // "Pin 13"
    host.setSlider(ConsoleSlider::HScroll2, 180);
    EXPECT_EQ(host.written, lines({"Z45,10", "W46,70", "X180,70"}));
}

// Command4_click sets the slider from the rounded text, then sends Spos itself. If the slider
// moves, its handler sends first and rewrites Spos: "90.6" with the slider at 90 becomes 91, and
// "Z91,10" goes out twice. If it does not move, Spos is left alone and the one line carries the
// typed text: "90.4" rounds to 90 and gives just "Z90.4,10".
TEST(ConsoleOutputs, ServoTypedPosition)
{
    const struct {
        const char *typed;
        int sliderBefore;
        QStringList sent;
        const char *sposAfter;
    } cases[] = {
        {"90.4", 90, lines({"Z90.4,10"}), "90.4"},
        {"  90", 90, lines({"Z90,10"}), "  90"},
        {"100", 90, lines({"Z100,10", "Z100,10"}), "100"},
        {"90.6", 90, lines({"Z91,10", "Z91,10"}), "91"},
        {"300", 0, lines({"Z180,10", "Z180,10"}), "180"},
        {"300", 180, lines({"Z300,10"}), "300"},
        {"x", 5, lines({"Z0,10", "Z0,10"}), "0"},
    };
    for (const auto &c : cases) {
        ValueHost host;
        host.outputs.Option3_Click();
        host.sliders[static_cast<size_t>(ConsoleSlider::HScroll2)] = c.sliderBefore;
        host.type(ConsoleText::Spos, QString::fromLatin1(c.typed));
        host.outputs.Command4_click();
        EXPECT_EQ(host.written, c.sent) << c.typed;
        EXPECT_EQ(host[ConsoleText::Spos], QString::fromLatin1(c.sposAfter)) << c.typed;
    }
}

// ---- Robot arm ----

TEST(ConsoleOutputs, HomeMovesEveryAxisThenSendsThePose)
{
    ValueHost host;
    host.outputs.Command9_click();
    // All six sliders start at 0, so each one moves and sends its own line. The speed of 20 is in
    // force before the first of them.
    EXPECT_EQ(host.written, lines({"P96,20", "Q122,20", "R90,20", "V33,20", "T78,20", "U86,20",
                                   "L96,122,90,33,78,86,20"}));
    // Here Text9 is the line as sent. When an axis slider's handler builds it, as after the move
    // to 100 below, the angles carry degree signs.
    EXPECT_EQ(host[ConsoleText::Text9], "L96,122,90,33,78,86,20");
    EXPECT_TRUE(host.armEnabled);
    EXPECT_EQ(host.slider(ConsoleSlider::HScroll8), 20);
    EXPECT_EQ(host[ConsoleText::Text8_5], "20");
    EXPECT_EQ(host[ConsoleText::Text8_6], QStringLiteral("86\u00B0"));
    EXPECT_EQ(host.outputs.mArmSpeed, "20");

    host.written.clear();
    host.outputs.Command9_click();
    // The sliders already stand at the pose, so no axis line goes out; the L line does not depend
    // on a change.
    EXPECT_EQ(host.written, lines({"L96,122,90,33,78,86,20"}));

    host.setSlider(ConsoleSlider::HScroll3, 100);
    EXPECT_EQ(host.written.last(), "P100,20\n");
    EXPECT_EQ(host[ConsoleText::Text9], QStringLiteral("L100\u00B0,122\u00B0,90\u00B0,33\u00B0,78\u00B0,86\u00B0,20"));
}

TEST(ConsoleOutputs, ArmSpeedSliderSendsNothingButTheNextAxisCarriesIt)
{
    ValueHost host;
    host.setSlider(ConsoleSlider::HScroll8, 55);
    EXPECT_TRUE(host.written.isEmpty());
    EXPECT_EQ(host[ConsoleText::Text8_5], "55");
    EXPECT_EQ(host[ConsoleText::Text9], "L0,0,0,0,0,0,55");
    host.setSlider(ConsoleSlider::HScroll11, 40);
    EXPECT_EQ(host.written, lines({"U40,55"}));
    EXPECT_EQ(host[ConsoleText::Text9], QStringLiteral("L0,0,0,0,0,40\u00B0,55"));
}

// The typed line goes out first, without its outer blanks. Each axis then moves by its slider,
// whose handler sends with the speed in force, still 20. The speed field is applied last, so 30
// counts from the next move on.
TEST(ConsoleOutputs, GoSendsTheLineThenMovesTheAxesItNames)
{
    ValueHost host;
    host.outputs.Command9_click();
    host.written.clear();
    host.type(ConsoleText::Text7, QStringLiteral("  L10,20,30,40,50,60,30 "));
    host.outputs.Command8_click();
    EXPECT_EQ(host.written, lines({"L10,20,30,40,50,60,30", "P10,20", "Q20,20", "R30,20", "V40,20", "T50,20",
                                   "U60,20"}));
    EXPECT_EQ(host.slider(ConsoleSlider::HScroll8), 30);
    EXPECT_EQ(host.outputs.mArmSpeed, "30");
    EXPECT_EQ(host[ConsoleText::Text9],
              QStringLiteral("L10\u00B0,20\u00B0,30\u00B0,40\u00B0,50\u00B0,60\u00B0,30"));
}

TEST(ConsoleOutputs, GoFieldsThatLeaveASliderAloneKeepTheirText)
{
    ValueHost host;
    host.outputs.Command9_click();
    host.written.clear();
    // Axis 2 stays at 122, axis 3 reads as its leading number, axis 4 is
    // limited to 180, the speed field takes the rest of the line.
    host.type(ConsoleText::Text7, QStringLiteral("L96, 122 ,45.5deg,999,,86,20,7"));
    host.outputs.Command8_click();
    // 45.5 rounds to 46, 999 stops at 180 and the empty field counts as 0. Axes 1, 2 and 6 already
    // stand at 96, 122 and 86 and send nothing.
    EXPECT_EQ(host.written, lines({"L96, 122 ,45.5deg,999,,86,20,7", "R46,20", "V180,20", "T0,20"}));
    // No handler ran for this axis, so the text is the bare field, without the degree sign a move
    // would add.
    EXPECT_EQ(host[ConsoleText::Text8_0], "96");
    EXPECT_EQ(host[ConsoleText::Text8_1], "122");
    // "20,7" reads as 20, where the speed slider already stands, so no handler replaces the text.
    EXPECT_EQ(host[ConsoleText::Text8_5], "20,7");
    EXPECT_EQ(host.slider(ConsoleSlider::HScroll8), 20);
}

TEST(ConsoleOutputs, GoBadInput)
{
    // Empty: nothing at all.
    ValueHost host;
    host.type(ConsoleText::Text7, QStringLiteral("   "));
    host.outputs.Command8_click();
    EXPECT_TRUE(host.written.isEmpty());

    // Five commas: the line, nothing else.
    host.type(ConsoleText::Text7, QStringLiteral("L1,2,3,4,5,6"));
    host.outputs.Command8_click();
    EXPECT_EQ(host.written, lines({"L1,2,3,4,5,6"}));
    // Six commas are needed to mark off seven fields; with five, neither the texts nor the sliders
    // are touched.
    EXPECT_EQ(host[ConsoleText::Text8_0], "0");
    EXPECT_EQ(host.slider(ConsoleSlider::HScroll3), 0);

    // A pasted line break goes out as a blank: one command only.
    host.written.clear();
    host.type(ConsoleText::Text7, QStringLiteral("P10,20\nL1,2,3,4,5,6,7\r"));
    host.outputs.Command8_click();
    ASSERT_EQ(host.written.size(), 1 + 6);
    EXPECT_EQ(host.written[0], "P10,20 L1,2,3,4,5,6,7\n");
    // Axis 1 is the text from the second character to the first comma.
    EXPECT_EQ(host[ConsoleText::Text8_0], QStringLiteral("10\u00B0"));

    // Before HOME the axes carry the load's speed "0".
    ValueHost fresh;
    fresh.type(ConsoleText::Text7, QStringLiteral(",5,6,7,8,9,10,11"));
    fresh.outputs.Command8_click();
    EXPECT_EQ(fresh.written, lines({",5,6,7,8,9,10,11", "Q5,0", "R6,0", "V7,0", "T8,0", "U9,0"}));
    // The first comma is the very first character, so axis 1 is an empty text: it counts as 0,
    // where the slider already stands, and no P line is sent.
    EXPECT_EQ(fresh[ConsoleText::Text8_0], "");
    // The field was "10,11", but the slider moved from 0 to 10 and its handler rewrote the text,
    // unlike "20,7" in the test above.
    EXPECT_EQ(fresh[ConsoleText::Text8_5], "10");
    EXPECT_EQ(fresh.slider(ConsoleSlider::HScroll8), 10);
}

// ---- The wait ----

TEST(ConsoleDelay, WaitsOnTheClockAcrossTheWrapAndEndsWhenTheWindowGoes)
{
    FakeClock clock;
    // Each reading of the clock moves it by 7, so the waiting loop itself makes time pass.
    clock.stepPerRead = 7;
    // A wait of zero or less ends at once with true, yet it still asks whether the window is gone,
    // as the third call shows.
    EXPECT_TRUE(consoleDelayMs(0, [] { return false; }));
    EXPECT_TRUE(consoleDelayMs(-5, [] { return false; }));
    EXPECT_FALSE(consoleDelayMs(0, [] { return true; }));

    // 16 ticks before the 32-bit counter wraps, so a wait of 100 ends at about 84. Unsigned
    // subtraction still gives the right span: 84 - 0xFFFFFFF0 is 100 modulo 2^32.
    clock.ticks = 0xFFFFFFF0u;
    const std::uint32_t before = clock.ticks;
    EXPECT_TRUE(consoleDelayMs(100, [] { return false; }));
    const std::uint32_t waited = clock.ticks - before;
    EXPECT_GE(waited, 100u);
    EXPECT_LT(waited, 130u);

    // The window goes while waiting (an event run inside the wait).
    bool gone = false;
    // This timer fires only if the wait processes events, which is how a window that closes
    // meanwhile gets noticed.
    QTimer::singleShot(0, [&] { gone = true; });
    clock.stepPerRead = 0; // the clock stands still: only the window's going ends it
    EXPECT_FALSE(consoleDelayMs(500, [&] { return gone; }));
}
