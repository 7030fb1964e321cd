/*
 * Checks how setCaptionToAction turns a block's type (zAction) and parameters (zParam) into an
 * upper and a main caption, and how the block's width then follows the main caption. Tables of
 * cases cover the wording rules, further tests the catalogue behind them, the cutting of very long
 * captions and the fitting of widths. Width tests either replace the state's captionTextWidth
 * function with a fixed measure or compare remembered widths with fresh ones. Fitting needs a
 * block added to the collection while gLoadGui is on, and its type, parameters and starting width
 * must be set before setCaptionToAction runs.
 */
#include "model/block_catalogue.h"
#include "model/program_state.h"
#include "platform/shown_text.h"
#include "support/printers.h"
#include "support/shown_bounds.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>
#include <utility>

namespace {

// Captions a block holds before its rule runs. Finding them afterwards shows that the rule left
// that line alone, which an empty starting text could not tell apart from a rule that clears it.
const QString kOld = QStringLiteral("old");
const QString kOldUp = QStringLiteral("old up");

// One row of a caption table. The pairs in params are an index into zParam and its text;
// parameters not listed keep what a new block has.
struct CaptionCase {
    const char *type;
    std::vector<std::pair<int, const char *>> params;
    const char *upper; // expected upper line; kOldUp when untouched
    const char *main;  // expected main line; kOld when unchanged
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to name the failing row,
// for example "OUTPUT z1=Hi z2=v". It has to stay in the same namespace as CaptionCase to be
// found.
void PrintTo(const CaptionCase &c, std::ostream *os)
{
    *os << c.type;
    for (const auto &[index, value] : c.params)
        *os << " z" << index << "=" << value;
}

// Upper and main line of a block with the given type and parameters whose
// captions held "old up" / "old" before.
std::pair<QString, QString> captionsOf(const CaptionCase &c)
{
    ProgramState state;
    cBlock block(state);
    block.zAction = QString::fromUtf8(c.type);
    for (const auto &[index, value] : c.params)
        block.zParam.at(index) = QString::fromUtf8(value);
    // Both lines are filled before the rule runs, since a rule may set both, one or neither of
    // them.
    block.sCaptionUp = kOldUp;
    block.sCaption = kOld;
    block.setCaptionToAction();
    return {block.sCaptionUp, block.sCaption};
}

class Captions : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(Captions, FollowTheCatalogueRule)
{
    const CaptionCase &c = GetParam();
    const auto [upper, main] = captionsOf(c);
    EXPECT_EQ(upper, QString::fromUtf8(c.upper)) << c.type;
    EXPECT_EQ(main, QString::fromUtf8(c.main)) << c.type;
}

// These repeat the texts of kOldUp and kOld as C strings, the type CaptionCase holds. Change them
// together, or the rows for untouched lines fail.
const char *U = "old up"; // upper line untouched
const char *O = "old";    // main line unchanged

// Within a type the parameters choose the wording. For aINP the pin in z2 decides where the name
// comes from: PIN2 takes z3, PIN3 takes z4, PIN5 ignores z3, and PIN6 changes nothing. Values
// match with case too, so AudioPlayer with "play" gives "Stop Audio". Paths are shown as their
// last part, "C:\a\b.wav" as "b.wav". An IOT key shows its last four characters: one of 16 becomes
// 12 asterisks and "7Q2Z", while the four of "WXYZ" stay as they are. Spaces and spelling in the
// expected texts are part of the check.
INSTANTIATE_TEST_SUITE_P(
    Alternatives, Captions,
    ::testing::Values(
        CaptionCase{"START", {}, U, "Start"},
        CaptionCase{"Start", {}, U, O}, // types match with case only
        CaptionCase{"", {}, U, O},
        CaptionCase{"INTERSECTION", {{1, "x"}}, U, O},
        CaptionCase{"OUTPUT", {{1, "Hello"}}, "Output", " \"Hello\" "},
        CaptionCase{"OUTPUT", {{2, "v"}}, "Output", "v"},
        CaptionCase{"OUTPUT", {{1, "Hi"}, {2, "v"}}, "Output", "   \"Hi\",v    "},
        CaptionCase{"INPUT", {}, "Input", ""},
        CaptionCase{"INPUT", {{2, "v"}}, "Input", "v"},
        CaptionCase{"INPUT", {{1, "Age?"}, {2, "v"}}, "Input", "   \"Age?\", v    "},
        CaptionCase{"aINP", {{2, "PIN2"}}, "", "digitalRead( PIN2 ) "},
        CaptionCase{"aINP", {{2, "PIN2"}, {3, "door"}}, "", " Read (PIN2 ) door "},
        CaptionCase{"aINP", {{2, "PIN3"}, {4, "lid"}}, "", "Read (PIN3 ) lid "},
        CaptionCase{"aINP", {{2, "PIN5"}, {3, "door"}}, "", "digitalRead( PIN5 ) "},
        CaptionCase{"aINP", {{2, "PIN6"}, {3, "door"}}, U, O},
        CaptionCase{"ArDIO-ON", {{1, "9"}, {6, "fan"}}, U, "Turn ON fan (9) "},
        CaptionCase{"ArDIO-ON", {{1, "6"}, {3, "lamp"}}, U, " Turn ON lamp (6) "},
        CaptionCase{"ArDIO-ON", {{1, "10"}}, U, " digitalWrite( 10, ON) "},
        CaptionCase{"ArDIO-ON", {{1, "11"}, {3, "lamp"}}, U, O},
        CaptionCase{"ArDIO-OFF", {{1, "9"}, {6, "fan"}}, U, " Turn OFF fan (9) "},
        CaptionCase{"ArDIO-OFF", {{1, "7"}}, U, " digitalWrite( 7, OFF) "},
        CaptionCase{"ArDIO-OFF", {{1, ""}}, U, O},
        CaptionCase{"TON", {{2, "5"}}, "TON", "5"},
        CaptionCase{"TON", {{1, "TM1"}, {2, "5"}}, "TON", "\"TM1\", 5"},
        CaptionCase{"RFIDRESET", {}, U, ""},
        CaptionCase{"RFIDRESET", {{1, "t"}}, U, "RFID-Reset, t"},
        CaptionCase{"MEDIA", {{2, "v"}}, "Media", "  v  "},
        CaptionCase{"MEDIA", {{1, "C:\\Music\\song.mp3"}}, "Media", "  song.mp3 "},
        CaptionCase{"AudioPlayer", {{1, "C:\\a\\b.wav"}, {2, "Play"}}, U, " Play: b.wav "},
        CaptionCase{"AudioPlayer", {{1, "C:\\a\\b.wav"}, {2, "play"}}, U, "Stop Audio"},
        CaptionCase{"ImageViewer", {{1, "C:\\pics\\cat.png"}}, U, " Show(cat.png "},
        CaptionCase{"ShowNumber", {{1, "count"}}, U, " ShowNumber(count) "},
        CaptionCase{"P_OUTPUT", {{1, "3"}}, U, " DigitalWrite(3) "},
        CaptionCase{"StopWatch", {{1, "sStart"}, {2, "t"}}, U, " Stop Watch Start(t) "},
        CaptionCase{"StopWatch", {{1, "sStop"}, {2, "t"}}, U, " Stop Watch Stop "},
        CaptionCase{"FUNCTION", {{1, "sq"}, {2, "4"}}, U, "  sq(4) "},
        CaptionCase{"FUNCTION", {{1, "sq"}, {2, "4"}, {3, "y"}}, U, "  y = sq(4) "},
        CaptionCase{"SETUPSERVO", {{1, "1"}}, "Servo-Setup", "Attached"},
        CaptionCase{"SETUPSERVO", {{1, "0"}}, "Servo-Setup", "Detached"},
        CaptionCase{"SETUPSERVO", {{1, "2"}}, "Servo-Setup", O},
        CaptionCase{"ROBOT", {{1, "  90,90,90  "}}, "Robot Joint Position", "  90,90,90  "},
        CaptionCase{"SHIFT-ON", {{1, "3"}}, "ShiftRegister", "ON Bit 3"},
        CaptionCase{"SHIFT-ON", {{1, "3"}, {2, "b"}}, "ShiftRegister", "ON Bit b"},
        CaptionCase{"SHIFT-OFF", {{2, "b"}}, "ShiftRegister", "OFF Bit b"},
        CaptionCase{"SHIFT-OFF", {}, "ShiftRegister", O},
        CaptionCase{"VDISPLAY", {{1, "t"}, {2, "W1"}}, U, "  Display Data ( t ) "},
        CaptionCase{"VDISPLAY", {{1, "t"}, {2, "W6"}}, U, "  Gas Guage ( t ) "},
        CaptionCase{"VDISPLAY", {{1, "x"}, {2, "W3"}, {3, "y"}}, U, "  Plot Data ( x, y ) "},
        CaptionCase{"VDISPLAY", {{1, "t"}, {2, "W9"}}, U, "   ( t ) "},
        CaptionCase{"IF_LESS_EQUAL", {{1, "a"}, {2, "3"}}, "IF", "a <= 3"},
        CaptionCase{"DIVIDE", {{1, "a"}, {2, "b"}, {3, "c"}}, U, " c = a / b "},
        CaptionCase{"FIX", {{1, "r"}, {2, "x"}}, U, "r = Fix( x ) "},
        CaptionCase{"IOT", {{1, "KEY"}, {2, "1"}, {6, "5"}}, "Thinkspeak API : KEY", "Data = 1,,,,5"},
        CaptionCase{"IOT", {{1, "ABCDEFGHIJKL7Q2Z"}}, "Thinkspeak API : ************7Q2Z", "Data = ,,,,"},
        CaptionCase{"IOT", {{1, "WXYZ"}}, "Thinkspeak API : WXYZ", "Data = ,,,,"},
        CaptionCase{"CRFILE", {{1, "log.csv"}, {2, "a"}}, "File Name: log.csv", "Header = a,,,,"},
        CaptionCase{"BlynkWRITE", {{2, "1"}, {7, "6"}}, "Blynk WRITE", "Data = 1,,,,,6"},
        CaptionCase{"OUTBIT", {{2, "1"}, {4, "0"}, {10, "1"}}, U, " OUTBIT(1,0,,,1) "},
        CaptionCase{"EClock", {{2, "t"}}, U, "  t =Display Time() "},
        CaptionCase{"vLCDPANEL", {{1, "a"}, {2, "b"}}, " vLcdWrite ", "  a , b  "},
        CaptionCase{"TRECEIVE", {}, "Initialise Telegram", "BOT"},
        CaptionCase{"OUTPUT", {{1, "a\r\nb"}}, "Output", " \"a\r\nb\" "}));

// The seven servo tests run in order and the last one that holds wins.
INSTANTIATE_TEST_SUITE_P(
    Servo, Captions,
    ::testing::Values(
        CaptionCase{"SERVO", {{1, "S2-OFF"}, {2, "S3-OFF"}, {3, "S1-OFF"}}, "ServoWrite", O},
        CaptionCase{"SERVO", {{3, "S1-ON"}, {6, "10"}}, "ServoWrite", "  S1-ON,10  "},
        CaptionCase{"SERVO", {{1, "S2-ON"}, {4, "20"}}, "ServoWrite", "  S2-ON,20  "},
        CaptionCase{"SERVO", {{2, "S3-ON"}, {5, "30"}}, "ServoWrite", "  S3-ON,30  "},
        CaptionCase{"SERVO", {{1, "S2-ON"}, {3, "S1-ON"}, {4, "20"}, {6, "10"}}, "ServoWrite",
                    "  S1-ON,10, S2-ON,20  "},
        CaptionCase{"SERVO", {{1, "S2-ON"}, {2, "S3-ON"}, {4, "20"}, {5, "30"}}, "ServoWrite",
                    "  S2-ON,20, S3-ON,30  "},
        CaptionCase{"SERVO", {{1, "S2-OFF"}, {2, "S3-ON"}, {3, "S1-ON"}, {5, "30"}, {6, "10"}},
                    "ServoWrite", "  S1-ON,10, S3-ON,30  "},
        CaptionCase{"SERVO",
                    {{1, "S2-ON"}, {2, "S3-ON"}, {3, "S1-ON"}, {4, "20"}, {5, "30"}, {6, "10"}},
                    "ServoWrite", "  S1-ON,10, S2-ON,20, S3-ON,30  "}));

TEST(Catalogue, HoldsEveryTypeOnceAndFindsThemExactly)
{
    const auto &types = blockCatalogue();
    // A fixed count, so adding or removing a catalogue row means changing this number as well.
    EXPECT_EQ(types.size(), 88u);
    QSet<QString> seen;
    for (const BlockType &t : types) {
        const QString name = QString::fromUtf8(t.type);
        EXPECT_FALSE(seen.contains(name)) << t.type;
        seen.insert(name);
        // Compares addresses, not contents: the lookup has to return the very row of the
        // catalogue, not a copy or another row of the same name.
        EXPECT_EQ(findBlockType(name), &t);
        // Types marked fileOnly are let off having a default size; the others need a positive
        // width and height.
        if (!t.fileOnly) {
            EXPECT_GT(t.width, 0) << t.type;
            EXPECT_GT(t.height, 0) << t.type;
        }
    }
    EXPECT_EQ(findBlockType(QStringLiteral("if_equal")), nullptr);
    const BlockType *decision = findBlockType(QStringLiteral("IF_EQUAL"));
    // Stops the test here if the lookup fails, because the next lines dereference the pointer.
    ASSERT_NE(decision, nullptr);
    EXPECT_EQ(decision->outline, kDiamond);
    EXPECT_EQ(decision->width, 100);
    EXPECT_EQ(decision->height, 80);
    EXPECT_TRUE(findBlockType(QStringLiteral("WINDOW"))->fileOnly);
}

TEST(CaptionBuilder, ARowWithoutUpperLineKeepsTheEarlierOne)
{
    ProgramState state;
    cBlock block(state);
    block.zAction = QStringLiteral("TONE");
    block.setCaptionToAction();
    EXPECT_EQ(block.sCaptionUp, "TONE");
    // The same block changes type without its captions being reset. ADD has no upper line of its
    // own, so "TONE" from the first call is still there, while the main line is made anew; with
    // empty parameters just its signs and spaces remain.
    block.zAction = QStringLiteral("ADD");
    block.setCaptionToAction();
    EXPECT_EQ(block.sCaptionUp, "TONE");
    EXPECT_EQ(block.sCaption, "  =  +  ");
}

// The canvas measures and draws a block's captions: however long its
// parameters, every caption line is within what a screen shows, cut with a
// mark, and the parameters stay whole. Every type of the catalogue, with
// every parameter one unbroken run of letters, and with every parameter
// many lines.
TEST(CaptionBuilder, CaptionsOfLongParametersAreCutToTheShownBound)
{
    QString run(524288, QLatin1Char('y'));
    QString lines;
    // Each turn adds 2999 letters and a two-character line break, 3001 in all, so the loop ends
    // after 200 turns with 600200 characters.
    while (lines.size() < 600000)
        lines += QString(2999, QLatin1Char('l')) + QStringLiteral("\r\n");
    const struct Row {
        const char *what;
        QString text;
    } rows[] = {{"one run of 524288 letters", run}, {"lines of 3000 characters", lines}};
    ProgramState state;
    state.gLoadGui = true;
    for (const Row &row : rows) {
        for (const BlockType &type : blockCatalogue()) {
            SCOPED_TRACE(std::string(type.type) + ", " + row.what);
            // The outline is a rectangle for each type, since the caption rule is chosen by
            // zAction and not by the shape.
            const BlockPtr b = state.theBlockCollection.AddShape(kRectangle, state.theBlockCollection.getFreeTagID(), 0, 0);
            b->zAction = QString::fromUtf8(type.type);
            for (int i = 1; i <= 15; ++i)
                b->zParam[i] = row.text;
            b->setCaptionToAction();
            EXPECT_TRUE(withinShownBound(b->sCaption)) << b->sCaption.size() << " characters";
            EXPECT_TRUE(withinShownBound(b->sCaptionUp)) << b->sCaptionUp.size() << " characters";
            // EXPECT_TRUE on the comparison, instead of EXPECT_EQ, keeps a failure from printing
            // texts of more than half a million characters.
            for (int i = 1; i <= 15; ++i)
                EXPECT_TRUE(b->zParam[i] == row.text) << "zParam" << i;
        }
    }
    // What is shown begins and ends as the whole caption would, and says
    // how much of the parameter is left out between.
    cBlock output(state);
    output.zAction = QStringLiteral("OUTPUT");
    output.zParam[1] = run;
    output.setCaptionToAction();
    EXPECT_EQ(output.sCaptionUp, "Output");
    EXPECT_TRUE(output.sCaption.startsWith(QStringLiteral(" \"yyyy")));
    EXPECT_TRUE(output.sCaption.endsWith(QString(400, QLatin1Char('y')) + QStringLiteral("\" ")))
        << output.sCaption.right(60).toStdString();
    // The letters still shown are counted in the caption itself, and the mark must name the rest.
    // With 1000 letters left, for example, it would have to report 523288.
    const qsizetype shownLetters = output.sCaption.count(QLatin1Char('y'));
    EXPECT_TRUE(output.sCaption.contains(platform::shownLineCutMark(524288 - shownLetters)))
        << output.sCaption.mid(output.sCaption.indexOf(QChar(u'\u2026')), 40).toStdString();
}

// A block whose caption had to be cut for the screen keeps its width,
// whichever cut it: a parameter over the bound cut before the rule takes it,
// or the upper or main caption cut after the rule made it from parameters
// within the bound. Made as wide as what is shown of a 2 000-character line,
// a block was over 20 000 pixels wide. A caption within the bound, up to a
// line of exactly the bound, still widens its block as it always did.
TEST(CaptionBuilder, ABlockWhoseCaptionHadToBeCutKeepsItsWidth)
{
    const auto text = [](qsizetype n, char c) { return QString(n, QLatin1Char(c)); };
    // One block whose width is either kept or fitted. An empty upper or main means that this line
    // is not compared with an expected text, though it still has to be within the shown bound.
    const struct Row {
        const char *what;
        const char *type;
        int outline;
        int width;
        std::vector<std::pair<int, QString>> params;
        QString upper; // what the rule makes, before it is cut for the screen
        QString main;
        int room; // the width a caption within the bound widens to, beyond its own; 0 for a kept width
    } rows[] = {
        {"an OUTPUT message of exactly the line bound", "OUTPUT", kParallelogram, 130,
         {{1, text(platform::kShownLineChars, 'm')}}, QStringLiteral("Output"),
         QStringLiteral(" \"") + text(platform::kShownLineChars, 'm') + QStringLiteral("\" "), 0},
        {"a JOIN of two texts of 1 200 characters", "JOIN", kRectangle, 90,
         {{1, text(1200, 'a')}, {2, text(1200, 'b')}, {3, QStringLiteral("v")}}, QString(),
         QStringLiteral(" v = ") + text(1200, 'a') + QStringLiteral(" & ") + text(1200, 'b') + QStringLiteral(" "), 0},
        {"a parameter over the bound", "OUTPUT", kParallelogram, 130,
         {{1, text(platform::kShownLineChars + 500, 'y')}}, QStringLiteral("Output"), QString(), 0},
        {"an upper caption over the bound over a main caption that needs more width", "IOT", kRectangle, 180,
         {{1, text(platform::kShownLineChars - 10, 'k')}, {2, text(60, 't')}},
         QStringLiteral("Thinkspeak API : ") + text(platform::kShownLineChars - 14, '*') + QStringLiteral("kkkk"),
         QStringLiteral("Data = ") + text(60, 't') + QStringLiteral(",,,,"), 0},
        {"an ordinary short caption", "OUTPUT", kParallelogram, 90,
         {{1, QStringLiteral("Window closed. Clicks:")}, {2, QStringLiteral("count")}}, QStringLiteral("Output"),
         QStringLiteral("   \"Window closed. Clicks:\",count    "), 30},
        {"a caption line of exactly the bound", "OUTPUT", kParallelogram, 90,
         {{1, text(platform::kShownLineChars - 4, 'i')}}, QStringLiteral("Output"),
         QStringLiteral(" \"") + text(platform::kShownLineChars - 4, 'i') + QStringLiteral("\" "), 30},
    };
    ProgramState state;
    state.gLoadGui = true;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const BlockPtr b = state.theBlockCollection.AddShape(row.outline, state.theBlockCollection.getFreeTagID(), 0, 0);
        // Set before the captions are made, because fitting starts from the width the block has at
        // that moment.
        b->setShapeWidth(row.width);
        b->zAction = QString::fromLatin1(row.type);
        for (const auto &[index, value] : row.params)
            b->zParam[index] = value;
        b->setCaptionToAction();
        // The expected text goes through shownText as well, so the same comparison serves rows
        // that are cut and rows that are not.
        if (!row.upper.isEmpty())
            EXPECT_TRUE(b->sCaptionUp == platform::shownText(row.upper)) << b->sCaptionUp.size() << " characters";
        if (!row.main.isEmpty())
            EXPECT_TRUE(b->sCaption == platform::shownText(row.main)) << b->sCaption.size() << " characters";
        EXPECT_TRUE(withinShownBound(b->sCaption));
        EXPECT_TRUE(withinShownBound(b->sCaptionUp));
        for (const auto &[index, value] : row.params)
            EXPECT_TRUE(b->zParam[index] == value) << "zParam" << index;
        // A room of 0 stands for a kept width. Otherwise the block is as wide as the measured main
        // line plus room, which for a parallelogram is 30: 20 for the slanted ends and 10 of
        // margin.
        if (row.room == 0)
            EXPECT_EQ(b->shapeWidth(), row.width);
        else
            EXPECT_EQ(b->shapeWidth(), captionTextWidth(state, row.main) + row.room);
    }
}

// Takes real fonts out of the fitting rule. The state's measuring function is replaced by one that
// returns whatever measured holds, so the expected widths can be worked out by hand.
struct WidthFit : ::testing::Test {
    ProgramState state;
    int measured = 0;
    void SetUp() override
    {
        state.gLoadGui = true;
        // The function reads measured when it is called, not when it is set up, so a test can
        // change the value between blocks.
        state.captionTextWidth = [this](const QString &) { return measured; };
    }
    // A block of that outline and width whose (unknown-type) caption measures tw.
    int fittedWidth(int outline, int width, int tw, const QString &caption = QStringLiteral("x"))
    {
        const BlockPtr b = state.theBlockCollection.AddShape(outline, state.theBlockCollection.getFreeTagID(), 200, 200);
        b->setShapeWidth(width);
        // The block gets no zAction, so no rule replaces this caption and it is what the fitting
        // sees.
        b->sCaption = caption;
        // Has to come before setCaptionToAction, which does the measuring and the widening in one
        // call.
        measured = tw;
        b->setCaptionToAction();
        return b->shapeWidth();
    }
};

TEST_F(WidthFit, WidensRectanglesAndDiamondsOnlyWhenNeeded)
{
    // A diamond needs the text width plus 40 and, if that is more than it has, gets the text width
    // plus 60: 75 + 40 = 115 is over 100, so 75 + 60 = 135.
    EXPECT_EQ(fittedWidth(kDiamond, 100, 75), 130);   // 135, then down to a multiple of 10
    EXPECT_EQ(fittedWidth(kDiamond, 100, 60), 100);   // 60 + 40 fits exactly
    // A rectangle needs just the text width, yet once it has to grow it gets 10 more: 95 is over
    // 90, so 95 + 10 = 105. A text of exactly 90 adds nothing.
    EXPECT_EQ(fittedWidth(kRectangle, 90, 95), 105);
    EXPECT_EQ(fittedWidth(kRectangle, 90, 90), 90);
    EXPECT_EQ(fittedWidth(kOval, 90, 40), 90);        // never narrows
    // The slanted ends of parallelograms and hexagons need 10 pixels each.
    EXPECT_EQ(fittedWidth(kParallelogram, 90, 85), 115);
    // 71 + 20 = 91 is one pixel over 90, so the block grows to 71 + 20 + 10 = 101.
    EXPECT_EQ(fittedWidth(kHexagon, 90, 71), 101);
    EXPECT_EQ(fittedWidth(kParallelogram, 90, 70), 90); // 70 + 20 fits exactly
    EXPECT_EQ(fittedWidth(kRectangle, 90, 500, QString()), 90); // empty caption: no fit
    EXPECT_EQ(fittedWidth(kRectangle, 90, 40000), 90); // out of range: left as it is
}

TEST_F(WidthFit, ABlockWithoutPictureGetsItsCaptionsOnly)
{
    // Turned off before AddShape, so the block is made without an element. The captions still have
    // to be built, with the separators kept for empty parameters; a measure of 1000 would call for
    // widening if there were a picture to widen.
    state.gLoadGui = false;
    const BlockPtr b = state.theBlockCollection.AddShape(0, QStringLiteral("id1"), 0, 0);
    b->zAction = QStringLiteral("TONE");
    b->zParam[1] = QStringLiteral("6");
    measured = 1000;
    b->setCaptionToAction();
    EXPECT_EQ(b->sCaptionUp, "TONE");
    EXPECT_EQ(b->sCaption, "  6, ,   ");
}

TEST(CaptionFont, MeasuresWithArialMetrics)
{
    ProgramState state;
    const int one = captionTextWidth(state, QStringLiteral("Start"));
    const int two = captionTextWidth(state, QStringLiteral("Start Start"));
    // A loose range, because the exact pixel width depends on the font engine and the screen
    // resolution.
    EXPECT_GT(one, 15);
    EXPECT_LT(one, 60);
    EXPECT_GT(two, one);
    // Of several lines the widest counts.
    EXPECT_EQ(captionTextWidth(state, QStringLiteral("Start\r\nStart Start")), two);
    // QFontInfo names the font really in use, where QFont would name the one asked for. Liberation
    // Sans has the same letter widths as Arial, so this test needs that font to be installed.
    EXPECT_EQ(QFontInfo(BlockCaptionFont()).family(), "Liberation Sans");
}

// The widths of a table of captions, each fitted twice (the second time from
// what was measured before) and after one another, against the block widths
// of the same captions measured afresh every time.
TEST(CaptionFont, RememberedWidthsFitBlocksToThePixel)
{
    // Chosen so that a width cannot be had by adding up single letters: kerned pairs such as "AV",
    // possible ligatures, joined Arabic letters, and scripts that may come from a fallback font.
    // The rest mix the three kinds of line break, or hold just spaces or a break.
    const std::vector<QString> captions = {
        QStringLiteral("AV"), QStringLiteral("AVAVAVAVAVAVAVAV"), QStringLiteral("To Wy Ta LT"),
        QStringLiteral("  \"counter value\",v1  "), QStringLiteral("[\n]"), QStringLiteral("[\r\n]"),
        QStringLiteral("first\r\nsecond line that is longer\nthird\rfourth"),
        QStringLiteral("\u0417\u0434\u0440\u0430\u0432\u0441\u0442\u0432\u0443\u0439 \u043c\u0438\u0440"),
        QStringLiteral("\u0645\u0631\u062d\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645"),
        QStringLiteral("\u4f60\u597d\uff0c\u4e16\u754c"), QStringLiteral("caf\u00e9 na\u00efve \u00c5ngstr\u00f6m"),
        QStringLiteral("ffi fl \u2014 \u20ac 1.5"), QStringLiteral("   "), QStringLiteral("\r\n"),
        QStringLiteral("a very long caption that certainly makes every block wider than it was"),
    };
    // The measure as it was before widths were remembered.
    const auto afresh = [](const QString &text) {
        const QFontMetrics fm(BlockCaptionFont());
        int widest = 0;
        // horizontalAdvance measures a single line, so the text is split first. The pair \r\n
        // stands first in the pattern so that it counts as one break.
        for (const QString &line : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
            widest = std::max(widest, fm.horizontalAdvance(line));
        return widest;
    };
    // Two states that differ in their measure alone: this one keeps the built-in function, the
    // other is given afresh. Both live through the two rounds, so the second round meets widths
    // already measured in the first.
    ProgramState remembered;
    remembered.gLoadGui = true;
    ProgramState fresh;
    fresh.gLoadGui = true;
    fresh.captionTextWidth = afresh;
    const auto widthOf = [](ProgramState &state, int outline, const QString &caption) {
        const BlockPtr b = state.theBlockCollection.AddShape(outline, state.theBlockCollection.getFreeTagID(), 200, 200);
        // Starts narrow, at 40 pixels, so that the longer captions force a widening and a wrong
        // measure shows up in the block's width.
        b->setShapeWidth(40);
        b->sCaption = caption;
        b->setCaptionToAction();
        return b->shapeWidth();
    };
    for (int round = 0; round < 2; ++round) {
        for (const QString &caption : captions) {
            EXPECT_EQ(captionTextWidth(remembered, caption), afresh(caption)) << caption.toStdString();
            // These outlines add different amounts to the text width, and the diamond also rounds
            // to a multiple of 10, so the comparison is made for each of them.
            for (int outline : {kRectangle, kDiamond, kParallelogram, kHexagon})
                EXPECT_EQ(widthOf(remembered, outline, caption), widthOf(fresh, outline, caption))
                    << caption.toStdString() << " outline " << outline;
        }
    }
}

TEST(CaptionFont, RememberedWidthsHoldForTheirFontOnly)
{
    TextWidthMemo memo;
    int measured = 0;
    // Makes a measuring function that returns w and counts its calls. The returned function keeps
    // its own copy of w, because it runs after this one has returned.
    const auto measure = [&](int w) { return [&measured, w] { ++measured; return w; }; };
    QFont small = BlockCaptionFont();
    QFont big = small;
    big.setPointSizeF(20);
    EXPECT_EQ(memo.width(small, QStringLiteral("AV"), measure(10)), 10);
    // Offers 99 but expects 10: the same font and text must be answered from memory, without
    // calling the measuring function again.
    EXPECT_EQ(memo.width(small, QStringLiteral("AV"), measure(99)), 10);
    EXPECT_EQ(measured, 1);
    EXPECT_EQ(memo.width(big, QStringLiteral("AV"), measure(25)), 25);
    // Going back to the small font measures again and gives 11, not the earlier 10, so a change of
    // font drops what was remembered. The three measurements are those giving 10, 25 and 11.
    EXPECT_EQ(memo.width(small, QStringLiteral("AV"), measure(11)), 11);
    EXPECT_EQ(measured, 3);
}

} // namespace
