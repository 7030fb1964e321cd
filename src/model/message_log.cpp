#include "model/message_log.h"

#include <algorithm>

void MessageLog::append(const QString &text)
{
    mText += text;
    if (mText.size() <= kMaxChars) {
        emit appended(text);
        emit showRequested();
        return;
    }
    // The oldest lines go: the text keeps the lines that start within its
    // last kKeptChars characters.
    const qsizetype from = mText.size() - kKeptChars;
    const qsizetype lineEnd = mText.indexOf(QLatin1String("\r\n"), std::max<qsizetype>(from - 2, 0));
    const qsizetype lineStart = lineEnd < 0 ? mText.size() : lineEnd + 2;
    if (lineStart < mText.size()) {
        const QString head = mText.first(lineStart);
        mText.remove(0, lineStart);
        emit appended(text);
        emit dropped(head);
    } else {
        // The newest line alone is longer than that: its end is kept.
        mText = mText.last(kKeptChars);
        emit cleared();
        emit appended(mText);
    }
    emit showRequested();
}
