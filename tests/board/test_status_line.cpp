// The status-line reader's parsing: each field into exactly its slot, by the
// field table's rules; garbled lines change nothing.
#include "board/board_readings_frame.h"
#include "board/board_state.h"
#include "board/status_line.h"
#include "support/printers.h"
#include "support/shown_bounds.h"

#include <QLineEdit>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The slots as one text, so that a case names every slot it expects.
QString slotText(const BoardState &s)
{
    const BoardReadings &r = s.readings;
    return QStringList{r.Analog0, r.Analog1, r.Analog2, r.Analog3, r.SonarDistance, r.Humidity,
                       r.Temperature, r.BoardId, r.LoadCell}
               .join(u'|')
        + QStringLiteral(" / %1%2%3%4 / %5")
              .arg(s.mDigitalInputs[0])
              .arg(s.mDigitalInputs[1])
              .arg(s.mDigitalInputs[2])
              .arg(s.mDigitalInputs[3])
              .arg(QStringList(r.Inputs.begin(), r.Inputs.end()).join(u','));
}

// Readings before the case's line: every slot holds a known value.
BoardState before()
{
    BoardState s;
    applyStatusLine("E1@F2$G3%H4#P5&Q6*R7!S8~T9^A0B1C0D1", s);
    return s;
}

struct Case {
    const char *name;
    const char *line;
    const char *expected; // slots after the line
};

const char *const kBefore = "1|2|3|4|5|6|7|8|9 / 0101 / 0,1,0,1";

const Case kCases[] = {
    {"every field in a line", "E512@F0$G1023%H7#P23.5&Q61*R27.0!S1~T250^A1B0C1D0",
     "512|0|1023|7|23.5|61|27.0|1|250 / 1010 / 1,0,1,0"},
    {"fields in any order", "D0T11^A1S2~", "1|2|3|4|5|6|7|2|11 / 1100 / 1,1,0,0"},
    {"board field only", "S1~", "1|2|3|4|5|6|7|1|9 / 0101 / 0,1,0,1"},
    {"analog 0 is stored", "E0@", "0|2|3|4|5|6|7|8|9 / 0101 / 0,1,0,1"},
    {"analog any text is stored", "Fabc$", "1|abc|3|4|5|6|7|8|9 / 0101 / 0,1,0,1"},
    {"empty analog value changes nothing", "E@", kBefore},
    {"board field 0 keeps the old value", "S0~", kBefore},
    {"negative temperature keeps the old value", "R-4!", kBefore},
    {"non-numeric sonar keeps the old value", "Pxx&", kBefore},
    {"terminator before its letter", "&P40", kBefore},
    {"digital letter last in the line", "E9@A", "9|2|3|4|5|6|7|8|9 / 0101 / 0,1,0,1"},
    {"digital flag other than 0 or 1", "A2B7", kBefore},
    {"lower-case letters are no markers", "e5@s3~a1", kBefore},
    {"garbled line", "\x01\x7f##~~@@", kBefore},
    {"empty line", "", kBefore},
    {"malformed field beside good ones", "P&Q55*", "1|2|3|4|5|55|7|8|9 / 0101 / 0,1,0,1"},
};

} // namespace

TEST(StatusLine, UpdatesExactlyTheSlotsTheTableNames)
{
    for (const Case &c : kCases) {
        BoardState s = before();
        ASSERT_EQ(slotText(s), kBefore);
        const bool changed = applyStatusLine(QString::fromLatin1(c.line), s);
        EXPECT_EQ(slotText(s), QString::fromLatin1(c.expected)) << c.name;
        EXPECT_EQ(changed, QString::fromLatin1(c.expected) != kBefore) << c.name;
    }
}

TEST(StatusLine, StartValues)
{
    const BoardState s;
    EXPECT_EQ(slotText(s), "0|0|0|0||||| / 0000 / ,,,");
    EXPECT_FALSE(s.mBoardConnected);
}

// Line noise inside a value: CR, LF, NUL and the other control characters
// never reach a slot; the printable characters around them do.
TEST(StatusLine, FieldsKeepPrintableCharactersOnly)
{
    struct Row {
        const char *name;
        QByteArray line;
        const char *expected;
    };
    const Row rows[] = {
        {"carriage return", QByteArray("E1\r2@"), "12|2|3|4|5|6|7|8|9 / 0101 / 0,1,0,1"},
        {"line feed and tab", QByteArray("F3\n\t4$"), "1|34|3|4|5|6|7|8|9 / 0101 / 0,1,0,1"},
        {"NUL bytes", QByteArray("G\0" "5\0" "6%", 6), "1|2|56|4|5|6|7|8|9 / 0101 / 0,1,0,1"},
        {"other controls and DEL", QByteArray("S\x01" "3\x1b\x7f~"), "1|2|3|4|5|6|7|3|9 / 0101 / 0,1,0,1"},
        {"only controls: an empty value", QByteArray("E\r\n@H\0#", 7), kBefore},
        {"a control before a number", QByteArray("R\x02" "-4!"), kBefore},
    };
    for (const Row &r : rows) {
        BoardState s = before();
        applyStatusLine(QString::fromLatin1(r.line), s);
        EXPECT_EQ(slotText(s), QString::fromLatin1(r.expected)) << r.name;
    }
}

TEST(StatusLine, AReadingAsLongAsTheReceiveRingShowsWithinTheScreensBound)
{
    // A board that sends 4000 characters between E and @ and as many
    // between F and $ (together as much as the port's ring holds): the
    // readings keep them all, their boxes show what a screen holds.
    const QString digits(4000, u'7'), letters(4000, u'x');
    BoardState state;
    ASSERT_TRUE(applyStatusLine(QStringLiteral("E") + digits + QStringLiteral("@F") + letters + QStringLiteral("$S1~A1"),
                                state));
    EXPECT_EQ(state.readings.Analog0, digits);
    EXPECT_EQ(state.readings.Analog1, letters);

    BoardReadingsFrame frame;
    frame.showReadings(state);
    EXPECT_TRUE(overlongTexts(&frame).isEmpty()) << overlongTexts(&frame).join('\n').toStdString();
    EXPECT_TRUE(frame.box(QStringLiteral("Text9"))->text().startsWith(digits.left(1000)));
    EXPECT_TRUE(frame.box(QStringLiteral("Text10"))->text().startsWith(letters.left(1000)));
    EXPECT_EQ(frame.box(QStringLiteral("Text11"))->text(), "1");

    // Short readings show as they are.
    applyStatusLine(QStringLiteral("E512@S1~"), state);
    frame.showReadings(state);
    EXPECT_EQ(frame.box(QStringLiteral("Text9"))->text(), "512");
    EXPECT_EQ(frame.box(QStringLiteral("Text8"))->text(), "1");
}
