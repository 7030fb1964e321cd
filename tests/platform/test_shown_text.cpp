#include "platform/shown_text.h"
#include "support/printers.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(ShownText, CutsEachLongLineAndTheWholeWithAVisibleMark)
{
    struct Row {
        QString text;
        qsizetype lineChars, totalChars;
        QString shown;
    };
    const QString mark5 = shownTextMark(5);
    const Row rows[] = {
        {"", 4, 10, ""},
        {"abcd", 4, 10, "abcd"},
        {"abcdefghi", 4, 100, "abcd" + mark5},
        {"ab\r\nabcdefghi\nxy", 4, 100, "ab\r\nabcd" + mark5 + "\nxy"},
        {"abcdefghi\rab", 4, 100, "abcd" + mark5 + "\rab"},
        {QString("abcdefghi") + QChar(0x2029) + "ab", 4, 100, "abcd" + mark5 + QChar(0x2029) + "ab"},
        // The whole text's bound comes after the lines' bounds.
        {"ab\nab\nab\nab", 10, 7, "ab\nab\na" + shownTextMark(4)},
        {"abcdefghijkl", 20, 6, "abcdef" + shownTextMark(6)},
        // Without a bound on the whole, only lines are cut.
        {QString(30, 'x') + "\n" + QString(30, 'y'), 25, -1,
         QString(25, 'x') + mark5 + "\n" + QString(25, 'y') + mark5},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(shownText(row.text, row.lineChars, row.totalChars), row.shown) << row.text.toStdString();
        EXPECT_EQ(isShownWhole(row.text, row.lineChars, row.totalChars), row.shown == row.text) << row.text.toStdString();
    }
}

TEST(ShownText, ACutNeverSplitsASurrogatePair)
{
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E"); // one character, two UTF-16 units
    const QString text = "abc" + clef + "defg";
    EXPECT_EQ(shownText(text, 4, -1), "abc" + shownTextMark(6));
    EXPECT_EQ(shownText(text, 5, -1), "abc" + clef + shownTextMark(4));
}

TEST(ShownText, AHalfMillionLetterRunIsShownWithinTheBounds)
{
    const QString letters(524288, 'a');
    const QString shown = shownText(letters);
    EXPECT_EQ(shown, QString(kShownLineChars, 'a') + shownTextMark(524288 - kShownLineChars));
    const QString many = QString("a/").repeated(262144);
    EXPECT_LE(shownText(many).size(), kShownChars + 64);
    EXPECT_EQ(shownLines(letters + "\r\n" + letters).size(), 2 * shown.size() + 2);
}
