#pragma once
// The routines behind the built-in FUNCTION names.
#include <QString>

// FIX: the text read as a number, cut toward zero, written back
// (3.7 -> 3, -3.7 -> -3, abc -> 0).
QString FixText(const QString &text);

// A filter list in the dialog's form "Text|*.txt|All|*.*": every "|"
// becomes a NUL and the list ends with two NULs.
QString MakeFilter(const QString &filter);
// The same list in Qt's form: "Text (*.txt);;All (*.*)".
QString QtFilterFromList(const QString &nulSeparated);

// The open-file dialog "Select File" starting in the program folder; the
// chosen file's full path, or "" when cancelled or on any failure.
QString OpenFileDialog(const QString &filter);
