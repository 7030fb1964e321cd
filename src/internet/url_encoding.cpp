/*
 * Percent-encodes texts for web requests and offers two plain text searches. The three public
 * encoders share one loop, encode, and differ only in the two choices they pass to it. Encoding is
 * not repeatable: a second pass turns "%20" into "%2520", so each value must be encoded once.
 */
#include "internet/url_encoding.h"

#include <QByteArray>

namespace internet {
namespace {

enum class Keep { Unreserved, AlphaNumeric };
enum class Blank { Percent, Plus };

QString encode(const QString &text, Keep keep, Blank blank)
{
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray bytes = text.toUtf8();
    QString out;
    out.reserve(bytes.size() * 3);
    for (const char ch : bytes) {
        // Where char is signed, a byte such as 0xC3 would be negative and index outside the digit
        // table. Unsigned, it gives 12 and 3, hence "%C3".
        const auto b = static_cast<unsigned char>(ch);
        const bool alphaNumeric = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9');
        const bool unreserved = b == '-' || b == '_' || b == '.' || b == '~';
        if (alphaNumeric || (keep == Keep::Unreserved && unreserved)) {
            out += QLatin1Char(static_cast<char>(b));
        } else if (b == ' ' && blank == Blank::Plus) {
            out += QLatin1Char('+');
        } else {
            out += QLatin1Char('%');
            out += QLatin1Char(hex[b >> 4]);
            out += QLatin1Char(hex[b & 0x0F]);
        }
    }
    return out;
}

} // namespace

QString UrlEncode(const QString &Text)
{
    return encode(Text, Keep::Unreserved, Blank::Percent);
}

QString UrlEncodeGS(const QString &Text)
{
    return encode(Text, Keep::AlphaNumeric, Blank::Percent);
}

QString UrlEncodeForm(const QString &Text)
{
    return encode(Text, Keep::AlphaNumeric, Blank::Plus);
}

QString StripOut(const QString &From, const QString &What)
{
    QString out;
    out.reserve(From.size());
    for (const QChar c : From) {
        // The comparison is case-sensitive, and an empty What removes nothing.
        if (!What.contains(c))
            out += c;
    }
    return out;
}

QString GetBetween(const QString &sSource, const QString &sStart, const QString &sEnd)
{
    const qsizetype a = sSource.indexOf(sStart);
    if (a < 0)
        return {};
    const qsizetype from = a + sStart.size();
    // Searching from behind the start marker lets both markers be the same: "a|b|c" with "|" twice
    // gives from = 2, b = 3 and the result "b". Adjacent markers give an empty text, just as a
    // missing one does.
    const qsizetype b = sSource.indexOf(sEnd, from);
    if (b < 0)
        return {};
    return sSource.mid(from, b - from);
}

} // namespace internet
