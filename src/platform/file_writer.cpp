#include "platform/file_writer.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Records the system's text for errno `code` and returns false.
bool fail(int code, QString *error)
{
    if (error)
        *error = QString::fromLocal8Bit(std::strerror(code));
    return false;
}

// Writes all bytes, resuming after partial writes and interruptions; errno
// describes a failure.
bool writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}

// fsync, where a file system that cannot sync (EINVAL) is no failure.
bool syncFile(int fd)
{
    while (::fsync(fd) != 0) {
        if (errno == EINTR)
            continue;
        return errno == EINVAL;
    }
    return true;
}

// The file a path names, through a symbolic link (also a dangling one).
QByteArray resolvedPath(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return QFile::encodeName(info.symLinkTarget());
    return QFile::encodeName(path);
}

QByteArray folderOf(const QByteArray &file)
{
    const qsizetype slash = file.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : file.left(slash);
}

// Makes the rename itself durable; a folder that cannot be synced is no
// failure, the data are on the disk already.
void syncFolder(const QByteArray &folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool replaceFileContents(const QString &path, const QByteArray &bytes, QString *error)
{
    const QByteArray target = resolvedPath(path);
    if (target.isEmpty())
        return fail(ENOENT, error);
    const QByteArray folder = folderOf(target);
    const QByteArray name = target.mid(target.lastIndexOf('/') + 1);

    // A new file beside the target (so the rename stays on one file system),
    // with a name no other writer uses.
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = folder + "/." + name + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36)
                    + ".tmp";
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return fail(errno, error);
    }
    if (fd < 0)
        return fail(EEXIST, error);

    struct stat old {};
    if (::stat(target.constData(), &old) == 0)
        ::fchmod(fd, old.st_mode & 07777);

    const bool written = writeAll(fd, bytes) && syncFile(fd);
    int code = errno;
    if (::close(fd) != 0 && written)
        code = errno;
    else if (written)
        code = 0;
    if (code == 0 && ::rename(temporary.constData(), target.constData()) != 0)
        code = errno;
    if (code != 0) {
        ::unlink(temporary.constData());
        return fail(code, error);
    }
    syncFolder(folder);
    return true;
}

void keepWritesPastTheSizeLimitFailing()
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}

bool appendToFile(const QString &path, const QByteArray &bytes, QString *error)
{
    const QByteArray target = QFile::encodeName(path);
    bool created = false;
    int fd = ::open(target.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(target.constData(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        created = fd >= 0;
    }
    if (fd < 0)
        return fail(errno, error);

    struct stat before {};
    if (::fstat(fd, &before) != 0) {
        const int code = errno;
        ::close(fd);
        return fail(code, error);
    }
    const bool written = writeAll(fd, bytes) && syncFile(fd);
    int code = written ? 0 : errno;
    if (!written) {
        // Back to the old length: no half record stays behind.
        if (::ftruncate(fd, before.st_size) == 0)
            syncFile(fd);
    }
    if (::close(fd) != 0 && code == 0)
        code = errno;
    if (code != 0) {
        if (created)
            ::unlink(target.constData());
        return fail(code, error);
    }
    return true;
}

} // namespace platform
