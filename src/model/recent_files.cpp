#include "model/recent_files.h"

#include "platform/ansi_codec.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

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

// Creates the file empty when it is missing; false when it cannot be had.
bool ensureFile(const QString &file, bool createFolder)
{
    if (QFile::exists(file))
        return true;
    if (createFolder && !QDir().mkpath(platform::dataRoot()))
        return false;
    QFile f(file);
    return f.open(QIODevice::WriteOnly);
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
    if (!ensureFile(file, true))
        return;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return;
    const QString content = platform::fromFileText(in.readAll());
    in.close();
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
    const QString file = path();
    if (!ensureFile(file, true))
        return {};
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    return splitLines(platform::fromFileText(in.readAll()), kShown);
}
