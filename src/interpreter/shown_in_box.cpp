#include "interpreter/shown_in_box.h"

#include "platform/shown_text.h"

#include <algorithm>

namespace {

// What ends a line of the box: CR, LF, the paragraph mark and the
// document's two frame marks.
bool endsBoxLine(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'\r' || u == u'\n' || u == QChar::ParagraphSeparator || u == u'\xfdd0' || u == u'\xfdd1';
}

// Where the box's lines and a shown text's lines differ.
bool breaksLinesOtherwise(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'\xfdd0' || u == u'\xfdd1' || u == QChar::LineSeparator;
}

} // namespace

QString shownInPlainTextBox(const QString &text, qsizetype totalChars, qsizetype lineChars,
                            platform::LeftOuts *leftOut)
{
    if (std::none_of(text.begin(), text.end(), breaksLinesOtherwise))
        return platform::shownText(text, lineChars, totalChars, leftOut);
    QString shown;
    platform::LeftOuts partLeftOut;
    // Appends the part of the text from `from` as shown, and where it
    // leaves characters out, counted in the whole.
    const auto append = [&](qsizetype from, const QString &part) {
        const qsizetype at = shown.size();
        shown += part;
        if (!leftOut)
            return;
        for (platform::LeftOut place : partLeftOut) {
            place.at += at;
            place.from += from;
            place.to += from;
            leftOut->push_back(place);
        }
        partLeftOut.clear();
    };
    platform::LeftOuts *const partOut = leftOut ? &partLeftOut : nullptr;
    qsizetype from = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !endsBoxLine(text[i]))
            continue;
        if (totalChars >= 0 && shown.size() + (i - from) > totalChars) {
            // The whole's bound: the rest is cut as a shown text is.
            append(from, platform::shownText(text.sliced(from), lineChars,
                                             std::max<qsizetype>(totalChars - shown.size(), 0), partOut));
            return shown;
        }
        append(from, platform::shownText(text.sliced(from, i - from), lineChars, lineChars, partOut));
        if (i < text.size())
            shown += text[i];
        from = i + 1;
    }
    return shown;
}
