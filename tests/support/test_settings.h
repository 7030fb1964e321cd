#pragma once
// Writes the settings file (tarnwick.ini under the data root) the way a
// user would edit it; the program itself only reads it.
#include "platform/settings.h"

#include <QSettings>
#include <QString>
#include <QVariant>

// Sets "group/key"; an invalid value removes the entry.
inline void writeSetting(const QString &key, const QVariant &value)
{
    QSettings s(platform::settingsFile(), QSettings::IniFormat);
    if (value.isValid())
        s.setValue(key, value);
    else
        s.remove(key);
    s.sync();
}
