#include "platform/time_text.h"

#include <QLocale>

namespace platform {

namespace {

// The locale's texts may hold space characters the code page lacks (a
// narrow no-break space before AM/PM): they are written as plain blanks.
QString withPlainBlanks(QString text)
{
    for (QChar &c : text) {
        if (c.category() == QChar::Separator_Space)
            c = QLatin1Char(' ');
    }
    return text;
}

} // namespace

QString withoutTimeZone(const QString &format)
{
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            out += c;
        } else if (!quoted && c == QLatin1Char('t')) {
            while (!out.isEmpty() && out.back().isSpace())
                out.chop(1);
        } else {
            out += c;
        }
    }
    return out.trimmed();
}

QString longTimeText(const QTime &time)
{
    const QLocale locale;
    return withPlainBlanks(locale.toString(time, withoutTimeZone(locale.timeFormat(QLocale::LongFormat))));
}

} // namespace platform
