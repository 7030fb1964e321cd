#pragma once
// Writing files so that a failure never costs the user a file.
//
// Every file the program writes goes through one of these two functions:
// flowcharts, the recent-files list, the COM port numbers, the New template
// copy, data-logging files and every later writer. Both write everything,
// check every write, sync the data to the disk and only then commit, so that
// a full disk, a file-size limit, a missing folder or a refused permission
// leaves the old file byte for byte as it was and is reported, never lost
// in a buffer:
//
//   QString error;
//   if (!platform::replaceFileContents(path, bytes, &error))
//       ui().messageBox(QStringLiteral("Error on SAVE_FILE: ") + error, ...);
//
// `error` receives the system's text for the failure ("No space left on
// device", "File too large", "Permission denied", ...). Paths are local
// paths ("/" separators); callers convert Windows-style paths first.
// Tests make writes fail without root by lowering RLIMIT_FSIZE
// (tests/support/file_size_limit.h).
#include <QByteArray>
#include <QString>

namespace platform {

// Makes `bytes` the whole content of `path`: written into a new temporary
// file beside it, synced, and renamed over `path` only when all of that
// succeeded. An existing file keeps its permissions; a symbolic link keeps
// pointing at the file it names, which is the one replaced. On failure the
// temporary file is removed and `path` is untouched.
bool replaceFileContents(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// Appends `bytes` to `path`, creating it when missing, and syncs it. On
// failure the file is cut back to its old length (a file created by this
// call is removed again), so it never ends in half a record.
bool appendToFile(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// Makes a write beyond the process's file-size limit (RLIMIT_FSIZE) fail
// with "File too large" rather than end the process with SIGXFSZ, which
// would leave a temporary file behind and lose the user's work. The
// program's start calls it once, before anything is written.
void keepWritesPastTheSizeLimitFailing();

} // namespace platform
