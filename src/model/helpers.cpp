/*
 * A set of free functions that keep no state of their own: what they change is a text passed by
 * reference, the ProgramState handed in, or the process itself. Splitting a path rests on one
 * search for its last separator, and ResolveFilePath tries a path as given before it tries it
 * under the current folder. Wait runs events while time passes, so other code may have run and
 * changed state by the time it returns.
 */
#include "model/helpers.h"

#include "model/program_state.h"
#include "model/run_error.h"
#include "platform/clock.h"

#include <QFileInfo>
#include <cstdlib>

QString TranslateText(const QString &text)
{
    return text;
}

QString NativePath(const QString &path)
{
    QString p = path;
    p.replace('\\', '/');
    return p;
}

bool FileExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo::exists(NativePath(path));
}

namespace {

qsizetype lastSeparator(const QString &path)
{
    // A missing separator gives -1, so the larger index is the last one of either kind.
    return std::max(path.lastIndexOf('\\'), path.lastIndexOf('/'));
}

} // namespace

QString GetDirPart(const QString &path)
{
    const qsizetype i = lastSeparator(path);
    return i < 0 ? QString() : path.left(i + 1);
}

QString GetFileNamePart(const QString &path)
{
    return path.mid(GetDirPart(path).size());
}

bool IsAbsolutePath(const QString &path)
{
    if (path.startsWith('/'))
        return true;
    if (path.size() >= 2 && path[1] == ':')
        return true;
    return path.startsWith(QStringLiteral("\\\\"));
}

QString ResolveFilePath(const ProgramState &state, const QString &path)
{
    if (path.isEmpty())
        return {};
    if (IsAbsolutePath(path) && FileExists(path))
        return path;
    // The two are joined as they stand, so gCurrentDir has to end in a separator. An absolute path
    // that does not exist gets here too.
    const QString joined = state.gCurrentDir + path;
    return FileExists(joined) ? joined : QString();
}

bool ReplaceFirst(QString &text, const QString &find, const QString &replacement)
{
    // An empty text is found at position 0, so without this test the replacement would go in at
    // the front.
    if (find.isEmpty())
        return false;
    const qsizetype at = text.indexOf(find, 0, Qt::CaseInsensitive);
    if (at < 0)
        return false;
    text.replace(at, find.size(), replacement);
    return true;
}

QString ReplaceAll(const QString &text, const QString &find, const QString &replacement)
{
    QString result = text;
    if (find.isEmpty())
        return result;
    if (replacement.contains(find, Qt::CaseInsensitive)) {
        // Repeating from the start would never end: one pass instead.
        qsizetype from = 0;
        for (;;) {
            const qsizetype at = result.indexOf(find, from, Qt::CaseInsensitive);
            if (at < 0)
                break;
            result.replace(at, find.size(), replacement);
            from = at + replacement.size();
        }
        return result;
    }
    // Replacing the first occurrence again and again from the start: nothing
    // before the last replacement can match except where the replacement
    // joins the text before it, so the search resumes just before it.
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = result.indexOf(find, from, Qt::CaseInsensitive);
        if (at < 0)
            break;
        result.replace(at, find.size(), replacement);
        // Removing "ab" from "aabb" matches at 1 and leaves "ab"; from becomes 0, so the pair just
        // formed is found too.
        from = std::max<qsizetype>(0, at - find.size() + 1);
    }
    return result;
}

QString LTrimBlanks(const QString &text)
{
    qsizetype from = 0;
    while (from < text.size() && text[from] == ' ')
        ++from;
    return text.mid(from);
}

QString TrimBlanks(const QString &text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && text[from] == ' ')
        ++from;
    // Stopping at from makes a text of blanks alone come out empty.
    while (to > from && text[to - 1] == ' ')
        --to;
    return text.mid(from, to - from);
}

QString StripQuotes(const QString &text)
{
    // A lone quote is both the first and the last character; the length test keeps it from passing
    // as a pair.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return text.mid(1, text.size() - 2);
    return text;
}

void ShowMessage(ProgramState &state, const QString &text)
{
    state.messages.append(text + QStringLiteral("\r\n"));
}

void EndProgram()
{
    std::_Exit(0);
}

void Wait(double seconds)
{
    if (seconds <= 0)
        return;
    const std::uint32_t start = platform::clock().tickCount();
    const double ms = seconds * 1000.0;
    for (;;) {
        const double elapsed = platform::ticksSince(start);
        if (elapsed >= ms)
            break;
        // With 2.5 ms left this asks for 3: the added 1 keeps a fraction below one from becoming
        // 0. No slice is longer than 11 ms.
        platform::pumpEventsFor(static_cast<int>(std::min(10.0, ms - elapsed)) + 1);
    }
}

double MinOfArray(const std::vector<double> &values)
{
    if (values.empty())
        throw RunError::subscriptOutOfRange();
    double result = values.front();
    for (size_t i = 1; i < values.size(); ++i) {
        if (result > values[i])
            result = values[i];
    }
    return result;
}

double MaxOfArray(const std::vector<double> &values)
{
    if (values.empty())
        throw RunError::subscriptOutOfRange();
    // Starting from the first value, not from 0, lets {-3, -1} give -1.
    double result = values.front();
    for (size_t i = 1; i < values.size(); ++i) {
        if (result < values[i])
            result = values[i];
    }
    return result;
}
