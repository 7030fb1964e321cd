/*
 * Wraps the system calls for a terminal line and turns their failures into one code per thread. A
 * descriptor comes from openExclusive, gets its mode from setBoardLine, then serves readNow and
 * writeWithin until closeDevice. Opening, line setting, reads and writes store a code when they
 * fail; a success after the opening leaves an older code in place, so the code tells something
 * only right after a failure.
 */
#include "platform/serial_device.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace platform::serial {
namespace {

thread_local int gLastError = 0;

long long monotonicMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

} // namespace

int lastSerialError()
{
    return gLastError;
}

void setLastSerialError(int code)
{
    gLastError = code;
}

int errorFromErrno(int err)
{
    switch (err) {
    case ENOENT:
    case ENOTDIR:
    case ENOTTY:
        return kNotFound;
    case EBUSY:
    case EACCES:
    case EPERM:
    // This is what flock reports when another holder has the lock, so a port in use reads as
    // access denied.
    case EWOULDBLOCK:
        return kAccessDenied;
    case EIO:
    case ENODEV:
    case ENXIO:
    case EPIPE:
        return kDeviceGone;
    default:
        return err;
    }
}

int openExclusive(const QString &path)
{
    const QByteArray native = path.toLocal8Bit();
    int fd;
    do {
        fd = ::open(native.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // A device node without its device (a ttyS with no UART) is "not found".
        setLastSerialError(errno == ENXIO || errno == ENODEV ? kNotFound : errorFromErrno(errno));
        return -1;
    }
    if (fd == 0) { // 0 means "no port" to the callers
        // The copy gets the lowest free descriptor from 1 up, and the original 0 is closed whether
        // or not the copy worked.
        const int moved = fcntl(fd, F_DUPFD_CLOEXEC, 1);
        ::close(fd);
        if (moved < 0) {
            setLastSerialError(errorFromErrno(errno));
            return -1;
        }
        fd = moved;
    }
    // The lock comes before TIOCEXCL, so a caller that loses the race closes its descriptor
    // without having changed the terminal.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        setLastSerialError(errorFromErrno(errno));
        ::close(fd);
        return -1;
    }
    ioctl(fd, TIOCEXCL); // fails harmlessly on what is not a terminal
    setLastSerialError(0);
    return fd;
}

bool setBoardLine(int fd)
{
    termios tio{};
    if (tcgetattr(fd, &tio) != 0) {
        setLastSerialError(errorFromErrno(errno));
        return false;
    }
    cfmakeraw(&tio);
    cfsetispeed(&tio, B9600);
    cfsetospeed(&tio, B9600);
    tio.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
    // CLOCAL ignores the carrier line, so a board that does not drive it is not taken for a
    // hang-up.
    tio.c_cflag |= CS8 | CREAD | CLOCAL;
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    // With O_NONBLOCK a read returns at once: the bytes pending, or EAGAIN,
    // and 0 only when the device hung up.
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    if (tcsetattr(fd, TCSANOW, &tio) != 0) {
        setLastSerialError(errorFromErrno(errno));
        return false;
    }
    return true;
}

bool raiseDtr(int fd)
{
    int bits = TIOCM_DTR;
    return ioctl(fd, TIOCMBIS, &bits) == 0;
}

void purge(int fd)
{
    tcflush(fd, TCIOFLUSH);
}

long readNow(int fd, char *buffer, long max)
{
    for (;;) {
        const ssize_t n = ::read(fd, buffer, static_cast<size_t>(max));
        if (n > 0)
            return n;
        if (n == 0) { // a terminal in this mode reads 0 only after a hang-up
            setLastSerialError(kDeviceGone);
            return -1;
        }
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return 0;
        setLastSerialError(errorFromErrno(errno));
        return -1;
    }
}

long writeWithin(int fd, const QByteArray &bytes, int timeoutMs)
{
    // The deadline is fixed once on the monotonic clock, so neither partial writes nor a change of
    // the system time stretch the wait. With 100 ms allowed and 30 ms gone, the next poll waits at
    // most 70 ms.
    const long long deadline = monotonicMs() + timeoutMs;
    long written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written,
                                  static_cast<size_t>(bytes.size() - written));
        if (n > 0) {
            written += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            setLastSerialError(errorFromErrno(errno));
            return -1;
        }
        // The time is checked after a write attempt, so even a timeout of 0 sends what fits at
        // once.
        const long long left = deadline - monotonicMs();
        if (left <= 0)
            break;
        pollfd p{fd, POLLOUT, 0};
        if (poll(&p, 1, static_cast<int>(left)) == 0)
            break; // the time is up
    }
    return written;
}

void closeDevice(int fd)
{
    if (fd <= 0)
        return;
    const int saved = errno;
    // The exclusive mark sits on the terminal and not on this descriptor, so it is taken back
    // while the descriptor is still open and locked.
    ioctl(fd, TIOCNXCL);
    flock(fd, LOCK_UN);
    ::close(fd);
    errno = saved;
}

} // namespace platform::serial
