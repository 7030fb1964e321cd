/*
 * Joins a root folder that ends in "/" with a relative name stripped of its leading slashes. The
 * environment is read again on each call, and an empty variable counts as unset.
 */
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace platform {
namespace {

QString withSlash(QString path)
{
    if (!path.endsWith('/'))
        path += '/';
    return path;
}

QString relativePart(QString relative)
{
    // Backslashes turn first, so a leading one is dropped as well: "\System\A.wkz" becomes
    // "System/A.wkz".
    relative.replace('\\', '/');
    while (relative.startsWith('/'))
        relative.remove(0, 1);
    return relative;
}

} // namespace

QString dataRoot()
{
    const QByteArray env = qgetenv("TARNWICK_HOME");
    if (!env.isEmpty())
        return withSlash(QString::fromLocal8Bit(env));
    return withSlash(QDir::homePath() + "/Tarnwick");
}

QString programFolder()
{
    if (QCoreApplication::instance())
        return withSlash(QCoreApplication::applicationDirPath());
    // Qt knows the program's folder through the application object; before there is one, the
    // process's own link is resolved.
    return withSlash(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath());
}

QString underDataRoot(const QString &relative)
{
    return dataRoot() + relativePart(relative);
}

QString underProgramFolder(const QString &relative)
{
    return programFolder() + relativePart(relative);
}

} // namespace platform
