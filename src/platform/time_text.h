#pragma once
// The time of day as the system's settings write it. Blocks that store or
// show a time (the clock display block, data files, the built-in functions
// dialog) take it from here, so every place writes the same text.
#include <QString>
#include <QTime>

namespace platform {

// The time in the locale's long time format, with its seconds and without
// a time zone ("14:05:07", "2:05:07 PM"); blanks of any kind are plain
// blanks, as the code page has no others.
QString longTimeText(const QTime &time);

// A time format without its time-zone part: every unquoted run of "t" goes,
// with the blanks before it.
QString withoutTimeZone(const QString &format);

} // namespace platform
