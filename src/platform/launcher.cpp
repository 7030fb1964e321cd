/*
 * Starts or opens a file through a replaceable launcher and finds files by name without regard to
 * case. The pointer starts at a launcher that refuses everything, so nothing runs until
 * setLauncher installs another.
 */
#include "platform/launcher.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace platform {
namespace {

NoLauncher gNone;
Launcher *gLauncher = &gNone;

} // namespace

int DesktopLauncher::launch(const QString &path, const QString &workingFolder)
{
    const QFileInfo file(path);
    if (!file.exists())
        return kFileNotFound;
    if (!file.isReadable())
        return kAccessDenied;
    const QString full = file.absoluteFilePath();
    // An executable whose start fails falls through to the desktop handler, as does a file without
    // execute permission. An empty working folder becomes the file's own folder.
    if (file.isFile() && file.isExecutable()
        && QProcess::startDetached(full, {}, workingFolder.isEmpty() ? file.absolutePath() : workingFolder))
        return kLaunched;
    // A Windows program, a help file or a page: whatever the desktop opens
    // such files with (Wine, a help viewer, the browser).
    return QDesktopServices::openUrl(QUrl::fromLocalFile(full)) ? kLaunched : kNoAssociation;
}

Launcher &launcher()
{
    return *gLauncher;
}

void setLauncher(Launcher *impl)
{
    gLauncher = impl ? impl : &gNone;
}

QString findFileIgnoringCase(const QString &folder, const QString &name)
{
    if (name.isEmpty())
        return {};
    const QDir dir(folder);
    const QFileInfo exact(dir.filePath(name));
    if (exact.isFile())
        return exact.filePath();
    // Sorted by name, so the choice among names differing only in case does not hang on directory
    // order.
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (entry.fileName().compare(name, Qt::CaseInsensitive) == 0)
            return entry.filePath();
    }
    return {};
}

} // namespace platform
