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

QString shownInPlainTextBox(const QString &text, qsizetype totalChars, qsizetype lineChars)
{
    if (std::none_of(text.begin(), text.end(), breaksLinesOtherwise))
        return platform::shownText(text, lineChars, totalChars);
    QString shown;
    qsizetype from = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !endsBoxLine(text[i]))
            continue;
        if (totalChars >= 0 && shown.size() + (i - from) > totalChars) {
            // The whole's bound: the rest is cut as a shown text is.
            shown += platform::shownText(text.sliced(from), lineChars,
                                         std::max<qsizetype>(totalChars - shown.size(), 0));
            return shown;
        }
        shown += platform::shownText(text.sliced(from, i - from), lineChars, lineChars);
        if (i < text.size())
            shown += text[i];
        from = i + 1;
    }
    return shown;
}
