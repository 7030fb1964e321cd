#pragma once
// Data logging: CRFILE starts a comma-separated data file with its header
// line, WRDATA appends one line of the date, the time and five values.
//
// The files live in the data folder: the setting "DataFiles/folder" of
// tarnwick.ini, by default "Tarnwick/Data Files/" under the program folder.
// The build makes that folder beside the executable; the blocks never
// create it. The file name is a bare name (no folder part): CRFILE writes
// <name>.csv, WRDATA <name> when the name holds ".csv" (letter case
// counts), else <name>.csv.
//
// A file is Windows-1252 text with lines ended by CR LF and seven fields a
// line. A field holding a comma, a double quote or a line break is written
// in double quotes with its inner quotes doubled; every other field stands
// as it is. The date is the locale's short date and the time the time of
// day with seconds, both from one reading of the clock.
//
// Both write through the checked file writer (platform/file_writer.h), so
// a file that cannot be written keeps what it had. Failures never end the
// run: a refused name or a file that cannot be written (missing folder, no
// right to write, full disk) loses the line and says so in one line in the
// message window; the next block runs.
#include <QDateTime>
#include <QString>
#include <QStringList>

// The data folder with a trailing "/".
QString DataFilesFolder();

// A field as the file holds it: quoted when it holds a comma, a double
// quote, CR or LF, else unchanged.
QString CsvField(const QString &text);

// The header line of CRFILE for five column titles (without CR LF):
// "Date ,Time,t1,t2,t3,t4,t5".
QString DataHeaderLine(const QStringList &titles);

// The data line of WRDATA for the moment and five values (without CR LF).
QString DataLine(const QDateTime &now, const QStringList &values);

// The date in the locale's short format, and the time of day with its
// seconds and without a time zone, in the locale's form.
QString DataDateText(const QDate &date);
QString DataTimeText(const QTime &time);

// Whether a file name operand names a file in the data folder itself: not
// empty and holding none of "/", "\", ":" and "..".
bool IsBareDataFileName(const QString &name);
