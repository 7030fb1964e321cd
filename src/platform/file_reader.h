#pragma once
// Reading a file someone chose, in pieces, without ever hanging on it.
//
// A path may name anything: a folder, a named pipe that no one writes to, a
// device that never ends (/dev/zero), a file of gigabytes. `RegularFile`
// opens only regular files, and opens them so that the open itself cannot
// block (a pipe is refused after a non-blocking open, before any read). The
// caller then reads as much as it needs, in pieces of its own size, and
// stops when it has what it wants; nothing is read ahead.
//
//   platform::RegularFile file;
//   QString error;
//   if (!file.open(path, &error))
//       ... "Error loading: " + path + CR LF + error ...
//   char piece[4096];
//   const qsizetype got = file.read(piece, sizeof piece, &error); // 0: end
//
// `error` receives the system's text for the failure, or "Not a regular
// file" for a pipe, a device or a socket. Paths are local paths ("/").
#include <QString>
#include <QtGlobal>

namespace platform {

class RegularFile {
public:
    RegularFile() = default;
    RegularFile(const RegularFile &) = delete;
    RegularFile &operator=(const RegularFile &) = delete;
    ~RegularFile() { close(); }

    // Opens the file for reading; false (and why) when it cannot be opened
    // or is no regular file.
    bool open(const QString &path, QString *error = nullptr);
    // Reads up to `max` bytes: the number read, 0 at the end of the file,
    // -1 on a read error (and why).
    qsizetype read(char *to, qsizetype max, QString *error = nullptr);
    // The file's size when it was opened.
    qint64 size() const { return mSize; }
    void close();

private:
    int mFd = -1;
    qint64 mSize = 0;
};

} // namespace platform
