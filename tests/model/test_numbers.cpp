/*
 * Checks the conversions between text and numbers in both directions, along with rounding to
 * integers. ReadNumber is lenient: it takes the number at the start of a text and gives 0 when
 * there is none. pulseSeconds is strict and raises a RunError for text that is not wholly a
 * number. Tables hold the special cases, while the C library's strtod and printf serve as the
 * reference for decimals and whole numbers.
 */
#include "model/numbers.h"
#include "model/run_error.h"
#include "support/printers.h"

#include <QLocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <gtest/gtest.h>

TEST(ReadNumber, ReadsTheLeadingNumber)
{
    // Blanks are skipped even between digits, so " 1 2" reads as 12, while a comma or a second
    // point ends the number. D works as an exponent letter like E, an exponent without digits is
    // ignored, and a value too small for a double becomes 0.
    const struct {
        const char *text;
        double value;
    } cases[] = {
        {" 1 2", 12},     {"-.5", -0.5},  {"&H1F", 31},   {"&o17", 15},  {"1e3x", 1000},
        {"ON", 0},        {"", 0},        {"abc", 0},     {"12abc", 12}, {"1,5", 1},
        {".5", 0.5},      {"5.", 5},      {"2.5E3", 2500}, {"+7", 7},    {"1.2.3", 1.2},
        {"\t3\n4", 34},   {"1e", 1},      {"1e-400", 0},  {"--1", 0},    {"12,5", 12},
        {"5 e3", 5000},   {"1 .5", 1.5},  {"+ 7", 7},     {"90       \t <--WIDTH", 90},
        {"123456789012345", 123456789012345.0}, {"1234567890123456789", 1234567890123456789.0},
        {"-16777215 <--", -16777215},   {"7d2", 700},   {"&H", 0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(ReadNumber(QString::fromUtf8(c.text)), c.value) << c.text;
}

// A decimal of up to 15 digits is read to the same double as the standard
// conversion gives, to the last bit, with a sign, blanks and a text after it.
TEST(ReadNumber, DecimalsAreTheNearestDouble)
{
    // The fixed seed gives the same 20000 numbers on each run, so a failure can be repeated.
    std::mt19937_64 random(50);
    for (int i = 0; i < 20000; ++i) {
        const int digits = 1 + static_cast<int>(random() % 15);
        std::string number;
        for (int d = 0; d < digits; ++d)
            number += static_cast<char>('0' + random() % 10);
        // The position ranges from 0 to the full length, so forms such as ".123" and "123." occur
        // too.
        number.insert(random() % (number.size() + 1), 1, '.');
        const double expected = std::strtod(number.c_str(), nullptr);
        const std::string text = (i % 3 == 0 ? "-" : " ") + number + (i % 2 ? "" : " x");
        const double read = ReadNumber(QString::fromStdString(text));
        EXPECT_EQ(read, i % 3 == 0 ? -expected : expected) << text;
        // One mismatch is enough; stopping here keeps the output from filling with thousands of
        // similar failures.
        if (read != (i % 3 == 0 ? -expected : expected))
            break;
    }
    EXPECT_EQ(ReadNumber("3.7"), 3.7);
    EXPECT_EQ(ReadNumber("0.1"), 0.1);
    EXPECT_EQ(ReadNumber("-0.0"), 0.0);
    // -0.0 compares equal to 0.0, so the sign needs a check of its own.
    EXPECT_TRUE(std::signbit(ReadNumber("-0.0")));
    // Its 16 digits without the point make 9007199254740993, which is 2^53 + 1 and no double.
    // Reading the digits as a double and then dividing by 1000 would round twice.
    EXPECT_EQ(ReadNumber("9007199254740.993"), 9007199254740.993);
}

TEST(ReadNumber, BeyondDoubleRangeIsOverflow)
{
    // Caught by hand because EXPECT_THROW would check the type but not the error number, 6 for
    // overflow.
    try {
        ReadNumber("1e999");
        FAIL();
    } catch (const RunError &e) {
        EXPECT_EQ(e.number(), 6);
    }
}

TEST(ReadNumber, IgnoresTheLocale)
{
    const QLocale old;
    QLocale::setDefault(QLocale(QLocale::German));
    // Qt and the C library keep separate locales, and German writes a decimal comma in both. If
    // the system lacks this locale, setlocale changes nothing and the Qt half still applies.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    EXPECT_DOUBLE_EQ(ReadNumber("2.5"), 2.5);
    EXPECT_EQ(NumberText(2.5), "2.5");
    // Both settings are process-wide. Left in place, the C locale would also change what strtod
    // and snprintf do in the other tests.
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(old);
}

TEST(NumberText, FormatsAsTheStandardConversion)
{
    // Fifteen significant digits hide the error in 0.1 + 0.2. 999999999999999 still fits them,
    // whereas 1e15 needs a sixteenth and takes the exponent form. Negative zero loses its sign.
    const struct {
        double x;
        const char *text;
    } cases[] = {
        {0.1 + 0.2, "0.3"}, {1.0 / 3, "0.333333333333333"}, {2.5e-3, "0.0025"}, {3, "3"},
        {-12, "-12"}, {250, "250"}, {0.5, "0.5"}, {-0.25, "-0.25"}, {1e15, "1E+15"},
        {1234567890123456.0, "1.23456789012346E+15"}, {999999999999999.0, "999999999999999"},
        {-0.0, "0"}, {0, "0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NumberText(c.x), c.text);
}

// Whole numbers are written without printf; what they read as is what
// printf's %G with 15 (7) significant digits writes, up to where it
// changes to the exponent form.
TEST(NumberText, WholeNumbersAreWhatPrintfWrites)
{
    const auto printf15 = [](double x) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.15G", x);
        return QString::fromLatin1(buf);
    };
    const auto printf7 = [](float x) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(x));
        return QString::fromLatin1(buf);
    };
    for (double x : {1.0, -1.0, 7.0, 10.0, 100.0, 65536.0, -32768.0, 4294967296.0, 999999999999999.0,
                     -999999999999999.0, 1e15, -1e15, 1e16, 9007199254740993.0, 123456789012345.0, 1e14})
        EXPECT_EQ(NumberText(x), printf15(x)) << x;
    // 9999999 is the last whole number with seven digits; from 1e7 on the exponent form begins.
    for (float x : {1.0f, -3.0f, 120.0f, 9999999.0f, -9999999.0f, 1e7f, 16777216.0f, 1234567.0f})
        EXPECT_EQ(SingleText(x), printf7(x)) << x;
}

TEST(SingleText, FormatsWithSevenDigits)
{
    const struct {
        float x;
        const char *text;
    } cases[] = {
        {5, "5"}, {2.5f, "2.5"}, {12.34375f, "12.34375"}, {0.0625f, "0.0625"}, {1e7f, "1E+07"},
        {1.0f / 3, "0.3333333"}, {16777216.0f, "1.677722E+07"}, {93.5f, "93.5"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SingleText(c.x), c.text);
}

TEST(NumberText, ReadsBackToTheSameText)
{
    // The texts are compared, not the doubles: 1.0 / 7 is cut to 15 digits on writing, so the
    // number read back may differ slightly from x.
    for (double x : {0.1, 1.0 / 7, 123456.789, -3e-7, 1e300, 2.5e15}) {
        const QString once = NumberText(x);
        EXPECT_EQ(NumberText(ReadNumber(once)), once);
    }
}

TEST(Rounding, TiesGoToEvenAndRangeIsChecked)
{
    EXPECT_EQ(ToInt16(2.5), 2);
    EXPECT_EQ(ToInt16(3.5), 4);
    EXPECT_EQ(ToInt16(-2.5), -2);
    // The range is checked after rounding: 32767.4 rounds down and fits, while the tie 32767.5
    // goes to the even 32768 and throws.
    EXPECT_EQ(ToInt16(32767.4), 32767);
    // Written as a subtraction because 2147483648 does not fit an int, so the negated literal
    // would have a wider type.
    EXPECT_EQ(ToInt32(-2147483648.0), -2147483647 - 1);
    EXPECT_THROW(ToInt16(32767.5), RunError);
    EXPECT_THROW(ToInt16(-32769), RunError);
    EXPECT_THROW(ToInt32(2147483648.0), RunError);
}

TEST(PulseSeconds, ReadsANumberWithBlanksAroundAsSingle)
{
    const struct {
        const char *text;
        float seconds;
    } cases[] = {
        {"2.5", 2.5f}, {" 3 ", 3}, {"\t0.25\n", 0.25f}, {"-1", -1}, {"1e3", 1000}, {".5", 0.5f},
        {"0", 0}, {"2.9", 2.9f}, {"3.4028e38", 3.4028e38f},
    };
    for (const auto &c : cases)
        EXPECT_EQ(pulseSeconds(QString::fromUtf8(c.text)), c.seconds) << c.text;
}

TEST(PulseSeconds, OtherTextIsATypeMismatchAndBeyondSingleAnOverflow)
{
    // Error 13 is a type mismatch and 6 an overflow. "1 2" fails here although ReadNumber reads it
    // as 12, and 3.5e38 would fit a double but exceeds the largest single, about 3.4028235e38.
    const struct {
        const char *text;
        int error;
    } cases[] = {
        {"abc", 13}, {"", 13}, {" ", 13}, {"1 2", 13}, {"2,5", 13}, {"1.2.3", 13}, {"5s", 13},
        {"3.5e38", 6}, {"-1e39", 6}, {"1e999", 6},
    };
    for (const auto &c : cases) {
        try {
            pulseSeconds(QString::fromUtf8(c.text));
            // Records the failure without leaving the function, so the remaining rows still run.
            ADD_FAILURE() << c.text;
        } catch (const RunError &e) {
            EXPECT_EQ(e.number(), c.error) << c.text;
        }
    }
}

TEST(IsNumericText, HexAndOctalTakeOnlyDigitsOfTheirBase)
{
    const struct {
        const char *text;
        bool numeric;
        double value; // what the reading gives for a numeric text
    } cases[] = {
        {"&H1F", true, 31},  {"&hff", true, 255}, {" &HA ", true, 10}, {"&O17", true, 15}, {"&o7", true, 7},
        {"&HZZ", false, 0},  {"&H", false, 0},    {"&H1G", false, 0},  {"&O78", false, 0}, {"&O9", false, 0},
        {"&O", false, 0},    {"&H-1", false, 0},  {"&X1", false, 0},   {"2.5", true, 2.5}, {"abc", false, 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(IsNumericText(QString::fromUtf8(c.text)), c.numeric) << c.text;
        // Texts that are not numeric go to pulseSeconds because ReadNumber would not object: it
        // reads "&H", for one, as 0.
        if (c.numeric)
            EXPECT_EQ(ReadNumber(QString::fromUtf8(c.text)), c.value) << c.text;
        else
            EXPECT_THROW(pulseSeconds(QString::fromUtf8(c.text)), RunError) << c.text;
    }
}
