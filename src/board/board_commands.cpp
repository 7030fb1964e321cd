/*
 * Builds each outgoing command by joining strings. Free text passes through commandText, then
 * line() adds the one line feed that ends the command. The pin, channel and axis lookups answer a
 * null QChar when nothing fits, and the builders that take such a letter turn it into an empty
 * string. splitArmPose works the other way and cuts a pose line into its fields. Nothing here
 * keeps state between calls.
 */
#include "board/board_commands.h"

#include <cmath>

namespace board {

namespace {

const QChar kLf = u'\n';

QString line(const QString &text)
{
    return text + kLf;
}

} // namespace

QString commandText(const QString &text)
{
    // Works on a copy, one character for one, so the length stays the same: "1", line feed, "2"
    // becomes "1 2". Besides the ASCII controls and DEL, the range 0x80 to 0x9F and the Unicode
    // line and paragraph separators count as controls.
    QString out = text;
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0) || u == 0x2028 || u == 0x2029)
            c = u' ';
    }
    return out;
}

QString BoardQuery()
{
    return line(QStringLiteral("*"));
}

QChar digitalOutLetter(int pin, bool on)
{
    if (pin < 6 || pin > 10)
        return {};
    // Two letters per pin, on before off: pin 8 gives 'a' + 4 = 'e' for on and 'f' for off.
    return QChar(u'a' + 2 * (pin - 6) + (on ? 0 : 1));
}

int digitalOutPin(const QString &pinText)
{
    // Compares whole texts, so "06" or " 6" gives 0, a pin for which digitalOutLetter has no
    // letter.
    static const QString kPins[] = {QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
                                    QStringLiteral("9"), QStringLiteral("10")};
    for (int k = 0; k < 5; ++k)
        if (pinText == kPins[k])
            return 6 + k;
    return 0;
}

QString DigitalOutCommand(int pin, bool on, bool withZeros)
{
    const QChar letter = digitalOutLetter(pin, on);
    if (letter.isNull())
        return {};
    return line(withZeros ? letter + QStringLiteral("000") : QString(letter));
}

QString ShiftBitCommand(const QString &bit, bool on)
{
    return line(QStringLiteral("A") + commandText(bit) + (on ? QStringLiteral(",1") : QStringLiteral(",0")));
}

QStringList ShiftAllCommands(bool on)
{
    QStringList lines;
    for (int bit = 0; bit < 8; ++bit)
        lines << ShiftBitCommand(QString::number(bit), on);
    return lines;
}

QChar pwmChannel(const QString &pinText)
{
    if (pinText == u"6")
        return u'6';
    if (pinText == u"9")
        return u'9';
    if (pinText == u"10")
        return u'7';
    return {};
}

QString PwmCommand(QChar channel, const QString &value)
{
    if (channel.isNull())
        return {};
    // No separator stands between channel and value: channel '7' with "128" becomes "7128". The
    // value is not checked for range.
    return line(channel + commandText(value));
}

QString pwmValueThreeDigits(int value)
{
    // Only 0 to 99 gets zeros: 42 becomes "042", while -5 and 1234 stay as they are.
    const QString digits = QString::number(value);
    if (value >= 0 && value < 10)
        return QStringLiteral("00") + digits;
    if (value >= 10 && value < 100)
        return QStringLiteral("0") + digits;
    return digits;
}

QString SegmentNumberCommand(const QString &number)
{
    return line(QStringLiteral("3") + commandText(number));
}

QString SegmentTimeCommand(int hour, int minute)
{
    return line(QStringLiteral("2") + QString::number(hour) + u',' + QString::number(minute));
}

QString LcdLineCommand(int lineNumber, const QString &text)
{
    if (lineNumber != 1 && lineNumber != 2)
        return {};
    return line((lineNumber == 1 ? QStringLiteral("4") : QStringLiteral("5")) + commandText(text));
}

QString padRight(const QString &text, int width)
{
    return text.leftJustified(width);
}

QString fitToWidth(const QString &text, int width)
{
    return text.leftJustified(width, u' ', true);
}

QString lcdNumberText(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral(".");
    // Two decimals, halves away from zero, without a locale.
    const double scaled = std::round(std::fabs(value) * 100.0);
    // The value is now a whole number of hundredths, and format 'f' keeps large ones free of an
    // exponent. Padding to three digits leaves at least one digit before the last two: 0.05 gives
    // "5", then "005", and ends as ".05".
    QString digits = QString::number(scaled, 'f', 0);
    while (digits.size() < 3)
        digits.prepend(u'0');
    QString whole = digits.left(digits.size() - 2);
    QString fraction = digits.right(2);
    while (!fraction.isEmpty() && fraction.endsWith(u'0'))
        fraction.chop(1);
    if (whole == u"0")
        whole.clear();
    // The sign is decided after rounding, so -0.004 shows as "." and not as "-.".
    const bool negative = value < 0 && scaled != 0;
    return (negative ? QStringLiteral("-") : QString()) + whole + u'.' + fraction;
}

QString ServoAttachCommand(bool attach)
{
    return line(attach ? QStringLiteral("1") : QStringLiteral("0"));
}

QChar servoLetterForAxis(int axis)
{
    // The letters are not in alphabetical order: axis 4 is V, axis 5 is T. The range check must
    // stay ahead of the index.
    static const char16_t kLetters[] = u"PQRVTU";
    if (axis < 1 || axis > 6)
        return {};
    return QChar(kLetters[axis - 1]);
}

QString ServoCommand(QChar letter, const QString &angle, const QString &speed)
{
    if (letter.isNull())
        return {};
    return line(letter + commandText(angle) + u',' + commandText(speed));
}

QString PanelServoCommand(QChar letter, const QString &position, const QString &speed)
{
    return ServoCommand(letter, position, speed);
}

QString ArmPoseCommand(const QStringList &angles, const QString &speed)
{
    QString text = QStringLiteral("L");
    // Each angle brings its own comma, so the speed can follow directly. The number of angles is
    // not checked here; the caller must pass six for a full pose.
    for (const QString &angle : angles)
        text += commandText(angle) + u',';
    return line(text + commandText(speed));
}

QString ArmHomeCommand()
{
    return line(QStringLiteral("L96,122,90,33,78,86,20"));
}

QString StepperCommand(const QString &steps, const QString &speed)
{
    return line(QStringLiteral("Y") + commandText(steps) + u',' + commandText(speed));
}

QString ToneCommand(const QString &pin, const QString &frequency, const QString &duration)
{
    return line(QStringLiteral("B") + commandText(pin) + u',' + commandText(frequency) + u','
                + commandText(duration));
}

QString TypedCommand(const QString &text)
{
    // Without this test an empty text would go out as a lone line feed.
    if (text.isEmpty())
        return {};
    return line(commandText(text));
}

ArmPoseFields splitArmPose(const QString &text)
{
    ArmPoseFields f;
    qsizetype start = 1;  // the field's first character
    // Starts one before the field so that a comma in the very first place is still found. In
    // "L96,122" the first comma is at 3, axis 1 is "96", and axis 2 takes the remaining "122" with
    // terminated at 1.
    qsizetype search = 0; // where the next comma is looked for
    for (int k = 0; k < 6; ++k) {
        const qsizetype comma = text.indexOf(u',', search);
        if (comma < 0) {
            f.axes[static_cast<size_t>(k)] = text.mid(start);
            return f;
        }
        // Can only be true in the first round, because afterwards start and search are equal.
        if (comma < start)
            f.startsWithComma = true; // comma == 0: axis 1 is empty
        else
            f.axes[static_cast<size_t>(k)] = text.mid(start, comma - start);
        ++f.terminated;
        start = comma + 1;
        search = comma + 1;
    }
    f.rest = text.mid(start);
    return f;
}

} // namespace board
