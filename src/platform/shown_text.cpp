#include "platform/shown_text.h"

#include <algorithm>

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

// Where the last `chars` characters of the text before `end` start: never
// between the two halves of a surrogate pair.
qsizetype lastFrom(const QString &text, qsizetype end, qsizetype chars)
{
    qsizetype at = end - chars;
    if (at < end && at > 0 && QChar::isLowSurrogate(text[at].unicode()) && QChar::isHighSurrogate(text[at - 1].unicode()))
        ++at;
    return at;
}

// Appends the mark that stands for the characters from `from` to `to`,
// and notes where it stands.
void appendMark(QString &shown, const QString &mark, qsizetype from, qsizetype to, LeftOuts *leftOut)
{
    if (leftOut)
        leftOut->push_back({shown.size(), mark.size(), from, to});
    shown += mark;
}

// Appends the line from `from` to `end`, longer than `lineChars`, as the
// screen shows it: its start, the mark and its end.
void appendCutLine(QString &shown, const QString &text, qsizetype from, qsizetype end, qsizetype lineChars,
                   LeftOuts *leftOut)
{
    const qsizetype tailChars = lineChars / 4;
    const qsizetype headEnd = cutAt(text, from, lineChars - tailChars);
    shown += QStringView(text).sliced(from, headEnd - from);
    if (tailChars == 0) {
        appendMark(shown, shownTextMark(end - headEnd), headEnd, end, leftOut);
        return;
    }
    const qsizetype tailFrom = lastFrom(text, end, tailChars);
    appendMark(shown, shownLineCutMark(tailFrom - headEnd), headEnd, tailFrom, leftOut);
    shown += QStringView(text).sliced(tailFrom, end - tailFrom);
}

} // namespace

QString shownTextMark(qsizetype leftOut)
{
    return QStringLiteral("\u2026 (%1 more characters)").arg(leftOut);
}

QString shownLineCutMark(qsizetype leftOut)
{
    return QStringLiteral("\u2026 (%1 more characters) \u2026").arg(leftOut);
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

QString shownText(const QString &text, qsizetype lineChars, qsizetype totalChars, LeftOuts *leftOut)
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
            appendMark(shown, shownTextMark(text.size() - at), at, text.size(), leftOut);
            return shown;
        }
        if (end - i > lineChars) {
            appendCutLine(shown, text, i, end, lineChars, leftOut);
        } else {
            shown += QStringView(text).sliced(i, end - i);
        }
        shown += QStringView(text).sliced(end, next - end);
        i = next;
    }
    return shown;
}

QString textShownAt(const QString &text, const LeftOuts &leftOut, qsizetype from, qsizetype to)
{
    QString whole;
    // Where the shown text and the text stand after the last mark passed.
    qsizetype shownAt = 0, textAt = 0;
    for (const LeftOut &place : leftOut) {
        if (from >= to)
            break;
        if (from < place.at) {
            // Shown as it is, up to the mark.
            const qsizetype end = std::min(to, place.at);
            whole += QStringView(text).sliced(textAt + (from - shownAt), end - from);
            from = end;
        }
        const qsizetype markEnd = place.at + place.markChars;
        if (from < to && from < markEnd) {
            whole += QStringView(text).sliced(place.from, place.to - place.from);
            from = markEnd;
        }
        shownAt = markEnd;
        textAt = place.to;
    }
    if (from < to)
        whole += QStringView(text).sliced(textAt + (from - shownAt), to - from);
    return whole;
}

QString lineCutWithin(const QString &line, qsizetype chars)
{
    if (line.size() <= chars)
        return line;
    // The mark counts at most the whole line, so a mark that long leaves
    // room enough; one with fewer digits makes the result a little shorter.
    const qsizetype kept = std::max<qsizetype>(chars - shownLineCutMark(line.size()).size(), 0);
    const qsizetype headEnd = cutAt(line, 0, kept - kept / 4);
    const qsizetype tailFrom = lastFrom(line, line.size(), kept / 4);
    return line.first(headEnd) + shownLineCutMark(tailFrom - headEnd) + line.sliced(tailFrom);
}

} // namespace platform
