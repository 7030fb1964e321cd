/*
 * Builds a short-lived QSettings for each lookup, so callers hold no settings object and the path
 * follows dataRoot() as it stands at that moment.
 */
#include "platform/settings.h"

#include "platform/paths.h"

#include <QSettings>

namespace platform {

QString settingsFile()
{
    return dataRoot() + QStringLiteral("tarnwick.ini");
}

QVariant setting(const QString &key, const QVariant &fallback)
{
    QSettings s(settingsFile(), QSettings::IniFormat);
    return s.value(key, fallback);
}

QStringList settingKeys(const QString &group)
{
    QSettings s(settingsFile(), QSettings::IniFormat);
    s.beginGroup(group);
    return s.childKeys();
}

} // namespace platform
