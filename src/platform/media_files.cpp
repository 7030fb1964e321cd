/*
 * Finds the media folder from a setting and maps typed paths to existing files, trying the path as
 * typed, then with forward slashes, then inside that folder. When nothing matches, the typed text
 * comes back unchanged.
 */
#include "platform/media_files.h"

#include "platform/paths.h"
#include "platform/settings.h"

#include <QFileInfo>

namespace platform {
namespace {

bool isFile(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

} // namespace

QString mediaFilesFolder()
{
    QString folder = setting(QStringLiteral("MediaFiles/folder")).toString();
    if (folder.isEmpty())
        return underProgramFolder(QStringLiteral("Tarnwick/Media Files/"));
    folder.replace('\\', '/');
    if (!folder.endsWith('/'))
        folder += '/';
    return folder;
}

QString resolveMediaPath(const QString &typed)
{
    if (typed.isEmpty() || isFile(typed))
        return typed;
    QString slashed = typed;
    slashed.replace('\\', '/');
    if (isFile(slashed))
        return slashed;

    const QString folder = mediaFilesFolder();
    const QString marker = QStringLiteral("/media files/");
    // The last marker wins, in any letter case: C:\Old\Media Files\Sounds\ding.wav leaves
    // Sounds/ding.wav to look up below the folder.
    const qsizetype at = slashed.toLower().lastIndexOf(marker);
    if (at >= 0) {
        const QString rest = slashed.mid(at + marker.size());
        // Only a path below the media folder: no way out of it.
        if (!rest.split('/').contains(QStringLiteral("..")) && isFile(folder + rest))
            return folder + rest;
    }
    const QString name = slashed.section('/', -1);
    // Subfolders are dropped here, so a ding.wav directly in the media folder also matches.
    if (!name.isEmpty() && name != QStringLiteral("..") && name != QStringLiteral(".") && isFile(folder + name))
        return folder + name;
    return typed;
}

} // namespace platform
