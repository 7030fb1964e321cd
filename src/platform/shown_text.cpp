#include "platform/shown_text.h"

namespace platform {

namespace {

bool endsLine(char16_t c)
{
    return c == u'\n' || c == u'\r' || c == u'\x2028' || c == u'\x2029';
}

// Where a cut after `chars` characters of the text from `from` falls: never
// between the two halves of a surrogate pair.
qsizetype cutAt(const QString &text, qsizetype from, qsizetype chars)
{
    qsizetype at = from + chars;
    if (at > from && QChar::isHighSurrogate(text[at - 1].unicode()))
        --at;
    return at;
}

} // namespace

QString shownTextMark(qsizetype leftOut)
{
    return QStringLiteral("\u2026 (%1 more characters)").arg(leftOut);
}

bool isShownWhole(const QString &text, qsizetype lineChars, qsizetype totalChars)
{
    if (totalChars >= 0 && text.size() > totalChars)
        return false;
    if (text.size() <= lineChars)
        return true;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (endsLine(text[i].unicode()))
            lineStart = i + 1;
        else if (i - lineStart >= lineChars)
            return false;
    }
    return true;
}

QString shownText(const QString &text, qsizetype lineChars, qsizetype totalChars)
{
    if (isShownWhole(text, lineChars, totalChars))
        return text;
    QString shown;
    shown.reserve(std::min(text.size(), totalChars >= 0 ? totalChars + 64 : text.size()));
    qsizetype i = 0;
    while (i < text.size()) {
        // One line and the break that ends it.
        qsizetype end = i;
        while (end < text.size() && !endsLine(text[end].unicode()))
            ++end;
        qsizetype next = end;
        if (next < text.size())
            next += text[next] == u'\r' && next + 1 < text.size() && text[next + 1] == u'\n' ? 2 : 1;
        const qsizetype room = totalChars >= 0 ? totalChars - shown.size() : end - i;
        if (room < end - i && room < lineChars) {
            // The whole text's bound: what is left is not shown.
            const qsizetype at = cutAt(text, i, std::max<qsizetype>(room, 0));
            shown += QStringView(text).sliced(i, at - i);
            shown += shownTextMark(text.size() - at);
            return shown;
        }
        if (end - i > lineChars) {
            const qsizetype at = cutAt(text, i, lineChars);
            shown += QStringView(text).sliced(i, at - i);
            shown += shownTextMark(end - at);
        } else {
            shown += QStringView(text).sliced(i, end - i);
        }
        shown += QStringView(text).sliced(end, next - end);
        i = next;
    }
    return shown;
}

} // namespace platform
