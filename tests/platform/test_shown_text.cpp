#include "platform/shown_text.h"
#include "support/printers.h"
#include "support/shown_bounds.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(ShownText, CutsEachLongLineAndTheWholeWithAVisibleMark)
{
    struct Row {
        QString text;
        qsizetype lineChars, totalChars;
        QString shown;
    };
    // A line cut to 4 shows its first 3 characters and its last one.
    const QString mark5 = shownLineCutMark(5);
    const Row rows[] = {
        {"", 4, 10, ""},
        {"abcd", 4, 10, "abcd"},
        {"abcdefghi", 4, 100, "abc" + mark5 + "i"},
        {"ab\r\nabcdefghi\nxy", 4, 100, "ab\r\nabc" + mark5 + "i\nxy"},
        {"abcdefghi\rab", 4, 100, "abc" + mark5 + "i\rab"},
        {QString("abcdefghi") + QChar(0x2029) + "ab", 4, 100, "abc" + mark5 + "i" + QChar(0x2029) + "ab"},
        // The whole text's bound comes after the lines' bounds.
        {"ab\nab\nab\nab", 10, 7, "ab\nab\na" + shownTextMark(4)},
        {"abcdefghijkl", 20, 6, "abcdef" + shownTextMark(6)},
        // Without a bound on the whole, only lines are cut.
        {QString(30, 'x') + "\n" + QString(30, 'y'), 25, -1,
         QString(19, 'x') + mark5 + QString(6, 'x') + "\n" + QString(19, 'y') + mark5 + QString(6, 'y')},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(shownText(row.text, row.lineChars, row.totalChars), row.shown) << row.text.toStdString();
        EXPECT_EQ(isShownWhole(row.text, row.lineChars, row.totalChars), row.shown == row.text) << row.text.toStdString();
    }
}

// A line longer than the bound keeps its start and its end: a message says
// what went wrong after the name it quotes.
TEST(ShownText, ALongLineShowsItsStartTheMarkAndItsEnd)
{
    struct Row {
        const char *what;
        QString text;
        QString shown;
    };
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E"); // one character, two UTF-16 units
    const auto mark = [](qsizetype leftOut) { return shownLineCutMark(leftOut); };
    // Lines of at most 8 characters: the first 6 and the last 2 of a longer one.
    const Row rows[] = {
        {"just at the bound", "abcdefgh", "abcdefgh"},
        {"lines just at the bound", "abcdefgh\r\nabcdefgh\r\n", "abcdefgh\r\nabcdefgh\r\n"},
        {"one over", "abcdefghi", "abcdef" + mark(1) + "hi"},
        {"CR LF lines", "abcdefghijk\r\nxy\r\nABCDEFGHIJK", "abcdef" + mark(3) + "jk\r\nxy\r\nABCDEF" + mark(3) + "JK"},
        {"a pair across the start's end", "abcde" + clef + "ghijkl", "abcde" + mark(6) + "kl"},
        {"a pair across the end's start", "abcdefghij" + clef + "k", "abcdef" + mark(6) + "k"},
        {"a pair as the end", "abcdefghij" + clef, "abcdef" + mark(4) + clef},
        {"a pair ending the start", "abcd" + clef + "ghijk", "abcd" + clef + mark(3) + "jk"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(shownText(row.text, 8, -1), row.shown);
        EXPECT_EQ(isShownWhole(row.text, 8, -1), row.shown == row.text);
    }
    // The same text is always shown the same way (a dialog finds the whole
    // of a shown parameter by it).
    const QString name(524288, 'n');
    EXPECT_EQ(shownText(name), shownText(QString(524288, 'n')));
}

TEST(ShownText, ACutNeverSplitsASurrogatePair)
{
    // A cut to 1 keeps only the start: there is no room for an end.
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E");
    EXPECT_EQ(shownText(clef + "defg", 1, -1), shownTextMark(6));
    EXPECT_EQ(shownText("a" + clef + "defg", 1, -1), "a" + shownTextMark(6));
    EXPECT_EQ(shownText(clef + "defg", 2, -1), clef + shownTextMark(4));
}

TEST(ShownText, AHalfMillionLetterRunIsShownWithinTheBounds)
{
    const QString letters(524288, 'a');
    const QString shown = shownText(letters);
    EXPECT_EQ(shown, QString(1500, 'a') + shownLineCutMark(524288 - kShownLineChars) + QString(500, 'a'));
    const QString many = QString("a/").repeated(262144);
    EXPECT_LE(shownText(many).size(), kShownChars + 64);
    EXPECT_EQ(shownLines(letters + "\r\n" + letters).size(), 2 * shown.size() + 2);
    // What failed stays in sight after the name.
    const QString name(524288, 'n');
    const QString message = "Data file not written: " + name + " (File name too long)";
    const QString shownMessage = shownText(message);
    EXPECT_TRUE(shownMessage.startsWith("Data file not written: nnn"));
    EXPECT_TRUE(shownMessage.endsWith("nnn (File name too long)"));
    EXPECT_TRUE(shownMessage.contains(shownLineCutMark(message.size() - kShownLineChars)));
}

TEST(TextShownAt, APartOfAShownTextStandsForWhatItShowsAndWhatItsMarksLeaveOut)
{
    // Two lines cut within themselves, and the whole cut after them.
    const QString text = QString(30, u'a') + u'\n' + QString(30, u'b') + u'\n' + QString(40, u'c');
    LeftOuts leftOut;
    const QString shown = shownText(text, 8, 50, &leftOut);
    ASSERT_EQ(leftOut.size(), 3u);
    for (const LeftOut &place : leftOut)
        EXPECT_EQ(shown.sliced(place.at, place.markChars).contains(QString::number(place.to - place.from)), true);
    struct Row {
        qsizetype from, to;
        QString expected;
    };
    const qsizetype firstMark = leftOut[0].at, firstMarkEnd = firstMark + leftOut[0].markChars;
    const Row rows[] = {
        {0, shown.size(), text},
        {0, 3, QStringLiteral("aaa")},
        {firstMark + 2, firstMark + 3, text.sliced(leftOut[0].from, leftOut[0].to - leftOut[0].from)},
        {firstMark - 1, firstMarkEnd + 1, text.sliced(leftOut[0].from - 1, leftOut[0].to - leftOut[0].from + 2)},
        {firstMarkEnd, shown.size(), text.sliced(leftOut[0].to)},
        {leftOut[2].at + 1, shown.size(), text.sliced(leftOut[2].from)},
        {4, 4, QString()},
    };
    for (const Row &row : rows)
        EXPECT_EQ(textShownAt(text, leftOut, row.from, row.to), row.expected) << row.from << ".." << row.to;
}

// A holder that keeps a line as the screen shows it keeps it within the
// line bound, mark included, so that a box shows it unchanged.
TEST(ShownText, ALineCutWithinTheBoundKeepsItsStartItsEndAndAnExactMark)
{
    struct Row {
        const char *what;
        QString line;
        qsizetype chars;
        QString shown; // "" for: checked by its parts only
    };
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E"); // one character, two UTF-16 units
    const qsizetype mark2 = shownLineCutMark(10).size();         // a mark with two digits
    const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyz").repeated(3);
    const QString message = "Data file not written: " + QString(1200000, 'n') + " (File name too long)";
    const Row rows[] = {
        {"within the bound", "abcdefgh", 8, "abcdefgh"},
        {"one over", QString(100, 'a') + "b", 100, ""},
        // Room for 8 beside a mark of two digits: 6 of the start, 2 of the end.
        {"a short bound", letters, mark2 + 8, "abcdef" + shownLineCutMark(70) + "yz"},
        {"a pair across the start's end", "abcde" + clef + letters.sliced(7), mark2 + 8,
         "abcde" + shownLineCutMark(71) + "yz"},
        {"a pair across the end's start", letters.first(75) + clef + "z", mark2 + 8,
         "abcdef" + shownLineCutMark(71) + "z"},
        {"a bound shorter than the mark", QString(50, 'a'), 5, shownLineCutMark(50)},
        {"the message of a name too long", message, kShownLineChars, ""},
        {"line breaks are the caller's", QString(3000, 'a') + "\r\n" + QString(3000, 'b'), kShownLineChars, ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const QString shown = lineCutWithin(row.line, row.chars);
        if (!row.shown.isEmpty())
            EXPECT_EQ(shown, row.shown);
        if (row.line.size() <= row.chars)
            continue;
        if (row.chars >= shownLineCutMark(row.line.size()).size())
            EXPECT_LE(shown.size(), row.chars);
        // Start, mark and end: the mark counts exactly what it stands for.
        const qsizetype leftOut = leftOutByLineCutMark(shown);
        const qsizetype markChars = shownLineCutMark(leftOut).size();
        ASSERT_GE(leftOut, 0);
        EXPECT_EQ(leftOut + shown.size() - markChars, row.line.size());
        const qsizetype at = shown.indexOf(shownLineCutMark(leftOut));
        EXPECT_TRUE(row.line.startsWith(shown.first(at)));
        EXPECT_TRUE(row.line.endsWith(shown.sliced(at + markChars)));
        // Shown again with the same bound, it stays as it is.
        if (!row.line.contains('\n') && shown.size() <= row.chars)
            EXPECT_EQ(shownText(shown, row.chars, -1), shown);
    }
    const QString shown = lineCutWithin(message);
    EXPECT_TRUE(shown.startsWith("Data file not written: nnn"));
    EXPECT_TRUE(shown.endsWith("nnn (File name too long)"));
}
