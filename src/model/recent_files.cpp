#include "model/recent_files.h"

#include "platform/ansi_codec.h"
#include "platform/file_writer.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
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
// missing; nothing (and why in `error`) when it cannot be had.
std::optional<QString> readOrCreate(const QString &file, QString *error = nullptr)
{
    if (!QFile::exists(file)) {
        if (!QDir().mkpath(platform::dataRoot())) {
            if (error)
                *error = QStringLiteral("Cannot create the folder ") + platform::dataRoot();
            return std::nullopt;
        }
        if (!platform::replaceFileContents(file, QByteArray(), error))
            return std::nullopt;
    }
    QFile in(file);
    QByteArray bytes;
    if (in.open(QIODevice::ReadOnly))
        bytes = in.readAll();
    if (in.error() != QFileDevice::NoError) {
        if (error)
            *error = in.errorString();
        return std::nullopt;
    }
    return platform::fromFileText(bytes);
}

} // namespace

QString RecentFiles::path()
{
    return platform::underDataRoot(QStringLiteral("MRU.txt"));
}

bool RecentFiles::sFile(const QString &mfile, QString *error)
{
    const QString file = path();
    mList2.clear();
    const std::optional<QString> read = readOrCreate(file, error);
    if (!read)
        return false;
    const QString &content = *read;
    mList2 = splitLines(content, kShown);
    for (const QString &entry : std::as_const(mList2))
        if (entry.compare(mfile, Qt::CaseInsensitive) == 0)
            return true;
    // A failed write leaves the list as it was.
    return platform::replaceFileContents(
        file, platform::toFileText(mfile + QStringLiteral("\r\n") + content + QStringLiteral("\r\n")), error);
}

QStringList RecentFiles::firstLines()
{
    const std::optional<QString> content = readOrCreate(path());
    return content ? splitLines(*content, kShown) : QStringList();
}
