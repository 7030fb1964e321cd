/*
 * Adds each message to one text and, once that passes kMaxChars, shortens the newest line first
 * and drops the oldest lines second. The order matters, because dropping keeps only lines that
 * start within the last kKeptChars characters, so the newest must fit there. Listeners hear of the
 * added text before the dropped lines and can repeat both steps in that order.
 */
#include "model/message_log.h"

#include "platform/shown_text.h"

#include <algorithm>

qsizetype MessageLog::lineBreakEnd(const QString &text, qsizetype i)
{
    const char16_t c = text[i].unicode();
    if (c == u'\r')
        return i + 1 < text.size() && text[i + 1] == u'\n' ? i + 2 : i + 1;
    if (c == u'\n' || c == QChar::ParagraphSeparator || c == u'\xfdd0' || c == u'\xfdd1')
        return i + 1;
    return -1;
}

qsizetype MessageLog::lineBreaks(const QString &text)
{
    qsizetype breaks = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype end = lineBreakEnd(text, i);
        if (end < 0) {
            ++i;
        } else {
            ++breaks;
            i = end;
        }
    }
    return breaks;
}

void MessageLog::append(const QString &text)
{
    const qsizetype from = mText.size();
    mText += text;
    if (mText.size() <= kMaxChars) {
        emit appended(text);
        emit showRequested();
        return;
    }
    const QString kept = cutNewestLine(from) ? mText.sliced(from) : text;
    const qsizetype lines = mText.size() > kMaxChars ? dropOldestLines() : 0;
    emit appended(kept);
    if (lines > 0)
        emit dropped(lines);
    emit showRequested();
}

bool MessageLog::cutNewestLine(qsizetype from)
{
    // The last line and the break that ends it; a message starts a line.
    qsizetype end = mText.size();
    // A break is one or two characters long, so the last two positions are enough; trying the
    // earlier one first takes CR LF whole.
    for (qsizetype i = std::max(end - 2, from); i < end; ++i) {
        if (lineBreakEnd(mText, i) == end) {
            end = i;
            break;
        }
    }
    qsizetype start = end;
    // Stopping at from keeps the cut inside the new message, so older text is not shortened.
    while (start > from && lineBreakEnd(mText, start - 1) < 0)
        --start;
    if (mText.size() - start <= kKeptChars)
        return false;
    mText = mText.first(start) + platform::lineCutWithin(mText.sliced(start, end - start)) + mText.sliced(end);
    return true;
}

qsizetype MessageLog::dropOldestLines()
{
    // The text keeps the lines that start within its last kKeptChars
    // characters; the newest line is never longer than that.
    const qsizetype keepFrom = mText.size() - kKeptChars;
    qsizetype lineStart = keepFrom;
    // Starts one character early so that a line beginning exactly at keepFrom is kept: with
    // keepFrom 100 and a line feed at 99, lineStart is 100.
    for (qsizetype i = std::max<qsizetype>(keepFrom - 1, 0); i < mText.size(); ++i) {
        const qsizetype end = lineBreakEnd(mText, i);
        if (end >= keepFrom) {
            lineStart = end;
            break;
        }
    }
    const qsizetype lines = lineBreaks(mText.first(lineStart));
    mText.remove(0, lineStart);
    mDroppedLines += lines;
    return lines;
}
