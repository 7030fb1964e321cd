#include "platform/file_reader.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

bool fail(const QString &text, QString *error)
{
    if (error)
        *error = text;
    return false;
}

QString systemText(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

} // namespace

bool RegularFile::open(const QString &path, QString *error)
{
    close();
    const QByteArray name = QFile::encodeName(path);
    // Non-blocking, so that opening a pipe with no writer returns at once
    // instead of waiting for one; for a regular file the flag changes
    // nothing.
    int fd;
    do
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return fail(systemText(errno), error);
    // The type of what was opened, not of what the name named a moment
    // before: a name swapped in between is caught too.
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int code = errno;
        ::close(fd);
        return fail(systemText(code), error);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(S_ISDIR(info.st_mode) ? systemText(EISDIR) : QStringLiteral("Not a regular file"), error);
    }
    mFd = fd;
    mSize = info.st_size;
    return true;
}

qsizetype RegularFile::read(char *to, qsizetype max, QString *error)
{
    if (mFd < 0) {
        fail(systemText(EBADF), error);
        return -1;
    }
    for (;;) {
        const ssize_t n = ::read(mFd, to, static_cast<size_t>(max));
        if (n >= 0)
            return n;
        if (errno != EINTR) {
            fail(systemText(errno), error);
            return -1;
        }
    }
}

void RegularFile::close()
{
    if (mFd >= 0)
        ::close(mFd);
    mFd = -1;
    mSize = 0;
}

} // namespace platform
