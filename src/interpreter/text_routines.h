#pragma once
// Small text routines the block cases share.
#include <QString>

// Field n (0-based) of the text split at every occurrence of the one-
// character delimiter; "" past the last field. A delimiter that is not one
// character never matches, so the whole text is field 0.
QString GetField(const QString &text, int n, const QString &delimiter);

// Field n of a comma-separated list with leading and trailing blanks
// removed; "" past the end.
QString GetParam(int n, const QString &list);

// The path with a trailing separator: unchanged when it ends with "\" or
// "/"; otherwise "/" is added to a path that uses "/" and "\" to any other
// (the empty text gives "\").
QString AddBackslash(const QString &path);
