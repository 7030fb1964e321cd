#pragma once
// Small shell programs that stand in for avrdude in tests, and a PATH of
// the test's own while an object lives.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QtGlobal>

// Writes an executable shell script (a "#!/bin/sh" line is put first).
inline QString writeProgram(const QString &path, const QByteArray &body)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write("#!/bin/sh\n" + body);
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                     | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    return path;
}

// A stand-in that logs its arguments (one a line, then "--") to `log`
// and then runs the real avrdude with them.
inline QString writeLoggingAvrdude(const QString &path, const QString &log)
{
    return writeProgram(path, "for a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" + log.toLocal8Bit()
                                  + "'\necho -- >> '" + log.toLocal8Bit() + "'\nexec /usr/bin/avrdude \"$@\"\n");
}

class ScopedPath {
public:
    explicit ScopedPath(const QString &path) : mOld(qgetenv("PATH")) { qputenv("PATH", path.toLocal8Bit()); }
    ~ScopedPath() { qputenv("PATH", mOld); }
    ScopedPath(const ScopedPath &) = delete;
    ScopedPath &operator=(const ScopedPath &) = delete;

private:
    QByteArray mOld;
};
