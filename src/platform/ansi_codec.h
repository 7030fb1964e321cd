#pragma once
// The system's ANSI code page on Linux is Windows-1252: files, serial
// commands and URL encodings use it exactly as the Windows program did.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace platform {

// Bytes in Windows-1252 to text. Every byte maps to one character; the five
// bytes the code page leaves undefined map to the C1 control of that value.
QString fromAnsi(QByteArrayView bytes);
// The same into a text that is reused (its memory kept from call to call).
void fromAnsi(QByteArrayView bytes, QString &into);

// Text to Windows-1252 bytes. A character the code page cannot hold becomes
// "?"; `lossless` (when given) tells whether that happened.
QByteArray toAnsi(const QString &text, bool *lossless = nullptr);

// Whether every character of the text has a Windows-1252 byte.
bool ansiCanEncode(const QString &text);

// The text of a file the program wrote: Windows-1252, or UTF-8 after a
// byte-order mark. Bytes after a mark that are no valid UTF-8 are read as
// Windows-1252, mark included, so that no byte is replaced and writing the
// text back gives the same bytes.
QString fromFileText(const QByteArray &bytes);
// Whether the bytes begin with a UTF-8 byte-order mark and what follows it
// is no valid UTF-8.
bool markedButNotUtf8(const QByteArray &bytes);
// Text for such a file: Windows-1252 when the code page holds every
// character, else UTF-8 with a byte-order mark, so that nothing is lost.
QByteArray toFileText(const QString &text);

// The Windows-1252 code of one character, or -1 when it has none.
int ansiCode(QChar c);

} // namespace platform
