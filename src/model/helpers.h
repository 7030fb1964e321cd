#pragma once
// The small shared routines every part of the program calls: paths, text
// replacement, quotes, the message window, waiting, min and max.
//
// Paths: "\" and "/" both separate folders (files written on Windows name
// folders with "\"; Linux paths use "/").
#include <QString>
#include <vector>

class ProgramState;

// The text hook every user-visible text passes through; returns it unchanged.
QString TranslateText(const QString &text);

// The path with "\" turned into "/", for the file system.
QString NativePath(const QString &path);
// True when a file or folder of that name exists; never fails.
bool FileExists(const QString &path);
// Up to and including the last separator; "" when there is none.
QString GetDirPart(const QString &path);
// After the last separator; the whole text when there is none.
QString GetFileNamePart(const QString &path);
// Whether a path is absolute: "/...", a drive letter and ":", or "\\" (UNC).
bool IsAbsolutePath(const QString &path);
// An existing absolute path unchanged, else gCurrentDir + path when that
// exists, else "".
QString ResolveFilePath(const ProgramState &state, const QString &path);

// Replaces the first occurrence of find (case ignored) in text; whether it did.
bool ReplaceFirst(QString &text, const QString &find, const QString &replacement);
// Replaces until no occurrence is left. An empty find leaves the text as it
// is; a replacement that itself holds find is applied in one left-to-right
// pass, so the call always ends.
QString ReplaceAll(const QString &text, const QString &find, const QString &replacement);
// Without leading and trailing blanks (blanks only, not tabs).
QString TrimBlanks(const QString &text);
// Without leading blanks; trailing blanks stay.
QString LTrimBlanks(const QString &text);
// Removes one pair of enclosing double quotes.
QString StripQuotes(const QString &text);

// Appends text + CR LF to the message window and shows it.
void ShowMessage(ProgramState &state, const QString &text);

// Ends the process at once, saving nothing.
[[noreturn]] void EndProgram();

// Returns after the given seconds, running pending events meanwhile; zero
// or less returns at once.
void Wait(double seconds);

// The smallest / largest value; the earliest of equal values. An empty
// list is error 9.
double MinOfArray(const std::vector<double> &values);
double MaxOfArray(const std::vector<double> &values);
