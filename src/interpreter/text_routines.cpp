/*
 * Cuts one field out of delimited text in a single pass that counts delimiters, trims it for comma
 * lists, and ends paths with a separator that suits those already in them.
 */
#include "interpreter/text_routines.h"

#include "model/helpers.h"

QString GetField(const QString &text, int n, const QString &delimiter)
{
    if (n < 0)
        return {};
    const QChar delim = delimiter.size() == 1 ? delimiter.front() : QChar();
    const bool matches = delimiter.size() == 1;
    QString result;
    int seen = 0;
    for (const QChar c : text) {
        if (matches && c == delim) {
            // For field 1 of "a,b,c" the first comma raises seen to 1, "b" is collected, and the
            // second comma ends the loop.
            if (++seen > n)
                break;
        } else if (seen == n) {
            result += c;
        }
    }
    return result;
}

QString GetParam(int n, const QString &list)
{
    return TrimBlanks(GetField(list, n, QStringLiteral(",")));
}

QString AddBackslash(const QString &path)
{
    if (path.endsWith('\\') || path.endsWith('/'))
        return path;
    if (path.contains('/') && !path.contains('\\'))
        return path + '/';
    return path + '\\';
}
