/*
 * Turns hexadecimal digits and small integers into text of 0s and 1s, four characters per digit,
 * highest bit first. Numbers go through their base-16 text and are then padded on the left; no
 * state is kept between calls.
 */
#include "interpreter/binary_text.h"

#include "platform/ui.h"

namespace {

// The value of a hexadecimal digit of either case; -1 for anything else.
int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

QString pattern(int value)
{
    QString bits(4, QLatin1Char('0'));
    for (int i = 0; i < 4; ++i) {
        // A value of -1 would come out as "1111", so callers must rule out non-digits first.
        if (value & (8 >> i))
            bits[i] = QLatin1Char('1');
    }
    return bits;
}

// The bits of the number's hexadecimal digits (no leading zero digits, "0"
// for zero), padded to eight characters.
QString numberBits(unsigned value)
{
    QString bits;
    for (QChar digit : QString::number(value, 16))
        bits += pattern(hexValue(digit));
    return make_min_len(bits, 8, QStringLiteral("0"));
}

} // namespace

std::optional<QString> HexToBinary(const QString &str, const QString &Seperator)
{
    // Empty text passes and gives an empty string, not nullopt.
    bool valid = str.size() % 2 == 0;
    for (qsizetype i = 0; valid && i < str.size(); ++i)
        valid = hexValue(str[i]) >= 0;
    if (!valid) {
        platform::ui().messageBox(QStringLiteral("Invalid Hex Values"), platform::MsgButtons::OK);
        return std::nullopt;
    }
    QString bits;
    bits.reserve(str.size() * (4 + Seperator.size()));
    // The separator also follows the last digit: "1F" with "-" gives "0001-1111-".
    for (QChar c : str)
        bits += pattern(hexValue(c)) + Seperator;
    return bits;
}

QString HEX_2_BIN(const QString &sHEX_DIGIT)
{
    if (sHEX_DIGIT.size() != 1 || hexValue(sHEX_DIGIT[0]) < 0)
        return {};
    return pattern(hexValue(sHEX_DIGIT[0]));
}

QString toBIN_WORD(std::int16_t iNum)
{
    // Without the unsigned cast, -1 would widen to 32 ones instead of 16.
    return numberBits(static_cast<std::uint16_t>(iNum));
}

QString toBIN_BYTE(std::uint8_t bNum)
{
    return numberBits(bNum);
}

QString make_min_len(const QString &s, int minLen, const QString &sAddWhat)
{
    if (sAddWhat.isEmpty() || s.size() >= minLen)
        return s;
    // Rounds up to whole copies, so the result can exceed minLen: "xyz" to 8 with "ab" takes 3
    // copies, 9 characters.
    const qsizetype pads = (minLen - s.size() + sAddWhat.size() - 1) / sAddWhat.size();
    return sAddWhat.repeated(pads) + s;
}
