#pragma once
// Looking at processes a test started through a fake program: whether one
// is gone, and its number as the fake wrote it into a file.
#include <QFile>
#include <QString>
#include <QThread>
#include <csignal>
#include <sys/types.h>

// Whether the process is gone: not there, or a zombie nobody has reaped yet.
inline bool processGone(pid_t pid)
{
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close > 0 && line.mid(close + 2, 1) == "Z";
}

// Waits up to a second for the process to go; one that stays is killed,
// so that a failing test leaves nothing running, and false is returned.
inline bool processEnds(pid_t pid)
{
    for (int i = 0; i < 100; ++i) {
        if (processGone(pid))
            return true;
        QThread::msleep(10);
    }
    ::kill(pid, SIGKILL);
    return false;
}

// The process number a fake program wrote into the file (0 when none).
inline pid_t pidFromFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return static_cast<pid_t>(f.readAll().trimmed().toInt());
}
