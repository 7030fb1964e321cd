#pragma once
// The configuration file `avrdude_kq4.conf` that the firmware uploader
// writes before every upload and names on avrdude's command line with -C.
//
// Two forms, chosen by avrdude's major version:
//   8 and later   three comment lines, given as "-C +<path>": avrdude reads
//                 its own configuration first and this adds nothing
//   before 8, or  sixty lines that define what an upload to an ATmega328P
//   unknown (0)   through the Arduino serial bootloader needs (programmer
//                 "arduino", part "m328p" and its memories), given as
//                 "-C <path>" in place of avrdude's own configuration
// Every line ends with CR LF (the empty ones too); a file of that name is
// replaced whole. Both writers return false, and leave no file behind, when
// the file cannot be written; they show nothing themselves.
#include <QByteArray>
#include <QString>

inline constexpr char kAvrdudeConfName[] = "avrdude_kq4.conf";

bool WriteAppendAvrdudeConf(const QString &path);
bool WriteFullAvrdudeConf(const QString &path);

// The bytes each writer writes.
QByteArray AppendAvrdudeConfText();
QByteArray FullAvrdudeConfText();
