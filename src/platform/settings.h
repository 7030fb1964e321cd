#pragma once
// The optional settings file "tarnwick.ini" under the data root. Nothing is
// written to it by the program; a missing file or key means the built-in
// default. Read afresh on every call, so a test may write it at any time.
#include <QString>
#include <QStringList>
#include <QVariant>

namespace platform {

QString settingsFile();

// The value of "group/key" (or "key" in the general section), else `fallback`.
QVariant setting(const QString &key, const QVariant &fallback = {});

// The keys of one group ("Ports"), in the file's order as QSettings gives them.
QStringList settingKeys(const QString &group);

} // namespace platform
