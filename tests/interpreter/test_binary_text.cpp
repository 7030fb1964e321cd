/*
 * Checks the text conversions between hex, binary and padded forms by their exact results. The
 * main test walks a table in which each row holds a delayed call, the result it must give and
 * whether it puts up the "Invalid Hex Values" box. A second test feeds one very long text through
 * the hex conversion.
 */
#include "interpreter/binary_text.h"
#include "support/printers.h"
#include "support/recording_ui.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The call is stored and not its result, so that it runs inside the loop, once the RecordingUi
// that catches its box exists.
struct Row {
    const char *call;
    std::function<std::optional<QString>()> convert;
    std::optional<QString> expected;
    bool box = false; // "Invalid Hex Values" shown
};

// Fills two members of Row at once, the call's text and the lambda. The commas inside the call's
// own parentheses do not split the macro argument.
#define CALL(expr) #expr, [] { return std::optional<QString>(expr); }

const QString ones16(16, QLatin1Char('1'));

} // namespace

TEST(BinaryText, Conversions)
{
    // Padding adds whole fillers until the length is reached, so "7" to 4 with "ab" goes through
    // "ab7" to "abab7".
    const Row rows[] = {
        {CALL(HexToBinary("1F", " ")), "0001 1111 "},
        {CALL(HexToBinary("1f", "-")), "0001-1111-"},
        {CALL(HexToBinary("09aF", "")), "0000100110101111"},
        {CALL(HexToBinary("", "-")), ""},
        {CALL(HexToBinary("ABC", " ")), std::nullopt, true},
        {CALL(HexToBinary("1G", " ")), std::nullopt, true},
        {CALL(HexToBinary(" 1", " ")), std::nullopt, true},
        {CALL(HEX_2_BIN("a")), "1010"},
        {CALL(HEX_2_BIN("F")), "1111"},
        {CALL(HEX_2_BIN("0")), "0000"},
        {CALL(HEX_2_BIN("G")), ""},
        {CALL(HEX_2_BIN("")), ""},
        {CALL(HEX_2_BIN("12")), ""},
        {CALL(toBIN_BYTE(0)), "00000000"},
        {CALL(toBIN_BYTE(255)), "11111111"},
        {CALL(toBIN_BYTE(5)), "00000101"},
        {CALL(toBIN_WORD(-1)), ones16},
        {CALL(toBIN_WORD(4096)), "0001000000000000"},
        {CALL(toBIN_WORD(5)), "00000101"},
        {CALL(toBIN_WORD(256)), "000100000000"},
        {CALL(toBIN_WORD(-32768)), "1000000000000000"},
        {CALL(make_min_len("7", 3, "0")), "007"},
        {CALL(make_min_len("12345", 3, "0")), "12345"},
        {CALL(make_min_len("7", 4, "ab")), "abab7"},
        {CALL(make_min_len("7", 3, "")), "7"},
        {CALL(make_min_len("", 2, "0")), "00"},
    };
    // A new recorder for each row keeps the box of one row out of the count of the next.
    for (const Row &row : rows) {
        RecordingUi ui;
        EXPECT_EQ(row.convert(), row.expected) << row.call;
        if (row.box) {
            ASSERT_EQ(ui.boxes.size(), 1u) << row.call;
            EXPECT_EQ(ui.boxes[0].text, "Invalid Hex Values");
            EXPECT_EQ(ui.boxes[0].buttons, platform::MsgButtons::OK);
        } else {
            EXPECT_TRUE(ui.boxes.empty()) << row.call;
        }
    }
}

TEST(BinaryText, HexToBinaryTakesTextsOfAnyLength)
{
    RecordingUi ui;
    // Four bits per digit: 40000 digits give 160000 ones.
    const auto bits = HexToBinary(QString(40000, QLatin1Char('f')), "");
    ASSERT_TRUE(bits.has_value());
    EXPECT_EQ(*bits, QString(160000, QLatin1Char('1')));
    EXPECT_TRUE(ui.boxes.empty());
}
