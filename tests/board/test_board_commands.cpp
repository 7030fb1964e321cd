// The command texts of the board's command set, byte for byte.
#include "board/board_commands.h"
#include "support/printers.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace board;

TEST(BoardCommands, EveryKindAsTheBoardExpectsIt)
{
    // The odd cases: a third argument of true adds "000" to a digital command, the form a pulse
    // uses. A pin, channel, LCD line or servo axis outside the set gives an empty text, not a
    // wrong command. `padRight` fills "Hello" up to 16 with 11 blanks but does not shorten 19
    // characters, while `fitToWidth` cuts 20 characters to 19.
    const struct {
        QString built;
        const char *expected;
    } cases[] = {
        {BoardQuery(), "*\n"},
        {DigitalOutCommand(6, true), "a\n"},
        {DigitalOutCommand(6, false), "b\n"},
        {DigitalOutCommand(8, true, true), "e000\n"},
        {DigitalOutCommand(10, false, true), "j000\n"},
        {DigitalOutCommand(5, true), ""},
        {DigitalOutCommand(11, false), ""},
        {ShiftBitCommand("3", true), "A3,1\n"},
        {ShiftBitCommand("", false), "A,0\n"},
        {PwmCommand(pwmChannel("10"), "200"), "7200\n"},
        {PwmCommand(pwmChannel("9"), "7"), "97\n"},
        {PwmCommand(pwmChannel("11"), "7"), ""},
        {PwmCommand(u'6', pwmValueThreeDigits(7)), "6007\n"},
        {PwmCommand(u'6', pwmValueThreeDigits(42)), "6042\n"},
        {PwmCommand(u'6', pwmValueThreeDigits(255)), "6255\n"},
        {SegmentNumberCommand("42"), "342\n"},
        {SegmentTimeCommand(9, 5), "29,5\n"},
        {LcdLineCommand(1, padRight("Hello", 16)), "4Hello           \n"},
        {LcdLineCommand(2, padRight("twenty characters..", 16)), "5twenty characters..\n"},
        {LcdLineCommand(2, fitToWidth("twenty characters...", 19)), "5twenty characters..\n"},
        {LcdLineCommand(3, "x"), ""},
        {ServoAttachCommand(true), "1\n"},
        {ServoAttachCommand(false), "0\n"},
        {ServoCommand(servoLetterForAxis(4), "90", "20"), "V90,20\n"},
        {ServoCommand(servoLetterForAxis(7), "90", "20"), ""},
        {PanelServoCommand(u'W', "45", "10"), "W45,10\n"},
        {ArmPoseCommand({"96", "122", "90", "33", "78", "86"}, "20"), "L96,122,90,33,78,86,20\n"},
        {ArmHomeCommand(), "L96,122,90,33,78,86,20\n"},
        {StepperCommand("-200", "50"), "Y-200,50\n"},
        {ToneCommand("8", "1026", "400"), "B8,1026,400\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.built, QString::fromLatin1(c.expected));
}

TEST(BoardCommands, DigitalLettersOfEveryPin)
{
    // The letters are gathered pin by pin into two words, so one comparison shows that on and off
    // alternate through the alphabet from pin 6 to pin 10.
    QString on, off;
    for (int pin = 6; pin <= 10; ++pin) {
        on += digitalOutLetter(pin, true);
        off += digitalOutLetter(pin, false);
    }
    EXPECT_EQ(on, "acegi");
    EXPECT_EQ(off, "bdfhj");
    EXPECT_TRUE(digitalOutLetter(5, true).isNull());
    // The text has to be the pin number exactly; a blank or a leading zero gives 0, which means
    // "no pin".
    for (const char *text : {" 6", "6 ", "06", "", "A"})
        EXPECT_EQ(digitalOutPin(text), 0) << text;
    EXPECT_EQ(digitalOutPin("10"), 10);
}

TEST(BoardCommands, ShiftAllIsEightLinesInBitOrder)
{
    EXPECT_EQ(ShiftAllCommands(true).join(""), "A0,1\nA1,1\nA2,1\nA3,1\nA4,1\nA5,1\nA6,1\nA7,1\n");
}

TEST(BoardCommands, ControlCharactersInTextsBecomeBlanks)
{
    // A value that carries a line break cannot end the command and start another.
    EXPECT_EQ(PwmCommand(u'6', "1\n9255"), "61 9255\n");
    // Each control character becomes a blank of its own, so a carriage return with a line feed
    // leaves two and the text keeps its length.
    EXPECT_EQ(ShiftBitCommand("1\r\nA7", true), "A1  A7,1\n");
    // The literal is split because the compiler would otherwise take the "c" as a further
    // hexadecimal digit of `\x1b`.
    EXPECT_EQ(LcdLineCommand(1, "a\tb\x1b" "c"), "4a b c\n");
    // Control characters are not just those below the blank: 0x7F and 0x85 are replaced too.
    EXPECT_EQ(commandText(QString("x") + QChar(0x7F) + QChar(0x85) + "y"), "x  y");
    EXPECT_EQ(commandText("\u00e9\u20ac ok"), "\u00e9\u20ac ok") << "printable text stays";
}

TEST(BoardCommands, LcdNumbersUseAPointInEveryLocale)
{
    // The default locale belongs to the whole process, so it is kept here and put back at the end.
    // The checks between are EXPECTs, which do not leave the function, so the restore is reached
    // even if one fails.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // At most two decimals, rounded (12.345 gives "12.35", 99.999 gives "100."), and no zero
    // before the point. The point stays even when no decimals follow, so 0 becomes just ".".
    // German would write a comma here and may group thousands.
    const struct {
        double value;
        const char *text;
    } cases[] = {{12, "12."}, {12.345, "12.35"}, {0.5, ".5"}, {-3.2, "-3.2"}, {0, "."}, {1234.5, "1234.5"},
                 {99.999, "100."}};
    for (const auto &c : cases)
        EXPECT_EQ(lcdNumberText(c.value), c.text) << c.value;
    QLocale::setDefault(saved);
}
