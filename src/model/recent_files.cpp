#include "model/recent_files.h"

#include "platform/ansi_codec.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <optional>

namespace {

// Up to `max` lines; a line ends at CR LF, CR or LF.
QStringList splitLines(const QString &text, int max)
{
    QStringList lines;
    qsizetype pos = 0;
    while (pos < text.size() && lines.size() < max) {
        qsizetype end = pos;
        while (end < text.size() && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n'))
            ++end;
        lines << text.mid(pos, end - pos);
        if (end < text.size() && text[end] == QLatin1Char('\r'))
            ++end;
        if (end < text.size() && text[end] == QLatin1Char('\n'))
            ++end;
        pos = end;
    }
    return lines;
}

// The file's text, after creating it empty (and the data root) when it is
// missing; nothing when it cannot be had.
std::optional<QString> readOrCreate(const QString &file)
{
    if (!QFile::exists(file)) {
        if (!QDir().mkpath(platform::dataRoot()))
            return std::nullopt;
        QFile created(file);
        if (!created.open(QIODevice::WriteOnly))
            return std::nullopt;
    }
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt;
    return platform::fromFileText(in.readAll());
}

} // namespace

QString RecentFiles::path()
{
    return platform::underDataRoot(QStringLiteral("MRU.txt"));
}

void RecentFiles::sFile(const QString &mfile)
{
    const QString file = path();
    mList2.clear();
    const std::optional<QString> read = readOrCreate(file);
    if (!read)
        return;
    const QString &content = *read;
    mList2 = splitLines(content, kShown);
    for (const QString &entry : std::as_const(mList2))
        if (entry.compare(mfile, Qt::CaseInsensitive) == 0)
            return;
    // Written beside the old file and renamed over it: a failed write
    // leaves the list as it was.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return;
    out.write(platform::toFileText(mfile + QStringLiteral("\r\n") + content + QStringLiteral("\r\n")));
    out.commit();
}

QStringList RecentFiles::firstLines()
{
    const std::optional<QString> content = readOrCreate(path());
    return content ? splitLines(*content, kShown) : QStringList();
}
