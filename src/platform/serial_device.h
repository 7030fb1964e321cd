#pragma once
// A serial device on Linux, with what the board link needs of a serial port:
// open it exclusively, set the fixed line (9600 baud, 8 data bits, no parity,
// 1 stop bit, no flow control), raise DTR, purge, reads that return at once
// and writes bounded in time, close.
//
// Descriptors are plain file descriptors (always > 0). A failing call leaves
// an error code for `lastSerialError()`, in the numbers the port layer shows
// to the user: 2 no such device, 5 busy or access denied, 31 the device is
// gone (hung up, unplugged). Any other failure keeps its errno value.
#include <QByteArray>
#include <QString>

namespace platform::serial {

constexpr int kNotFound = 2;
constexpr int kAccessDenied = 5;
constexpr int kDeviceGone = 31;

// The code of the last failing call on this thread (0 after none).
int lastSerialError();
void setLastSerialError(int code);
// The code for an errno value of an open, read or write.
int errorFromErrno(int err);

// Opens for reading and writing, exclusively: TIOCEXCL keeps other opens out
// (except root's), a `flock` keeps out every other holder, root included.
// Returns the descriptor, or -1 with the error set (nothing left open).
int openExclusive(const QString &path);

// 9600 8N1, raw bytes, no flow control, modem lines ignored, reads that
// return at once. False (error set) when the device has no line to set.
bool setBoardLine(int fd);

// Raises DTR; false where the device has no modem lines (a pseudo-terminal).
bool raiseDtr(int fd);

// Drops whatever waits in both directions.
void purge(int fd);

// Reads what is pending, up to `max` bytes, without waiting: the count read,
// 0 when nothing is pending, -1 on failure (error set; kDeviceGone when the
// device hung up or disappeared).
long readNow(int fd, char *buffer, long max);

// Writes all bytes, waiting for room at most `timeoutMs` in all: the count
// written (short when the time ran out), -1 on failure (error set).
long writeWithin(int fd, const QByteArray &bytes, int timeoutMs);

// Releases the lock and closes; leaves the last error as it was.
void closeDevice(int fd);

} // namespace platform::serial
