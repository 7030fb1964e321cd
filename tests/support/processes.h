#pragma once
// Looking at processes a test started through a fake program: the shell
// lines that start a long child and write its number into a file, whether
// it has started, its number, and whether it is gone; and the lines that
// write a line of output and then a file that says it was written.
#include "support/wait.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <csignal>
#include <sys/types.h>

// Shell lines for a fake program: a child that runs for minutes, started in
// the background, its process number written into `pidFile`.
inline QByteArray startALongChild(const QString &pidFile)
{
    return "sleep 300 &\necho $! > '" + pidFile.toLocal8Bit() + "'\n";
}

// Whether the fake program has written its child's number yet.
inline bool childStarted(const QString &pidFile)
{
    return QFileInfo(pidFile).size() > 0;
}

// Shell lines for a fake program: `line` written to standard output, then
// the file `mark` made. Once the file is there, the line has gone into the
// pipe to whoever reads the program's output (the shell's echo has
// returned), so a test that waits for the file may end the program and
// still expect the line.
inline QByteArray echoThenMark(const QByteArray &line, const QString &mark)
{
    return "echo '" + line + "'\n: > '" + mark.toLocal8Bit() + "'\n";
}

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

// Waits for the process to go (up to 5 s: on a busy machine a killed
// process may wait a while for a core; one that goes returns at once); one
// that stays is killed, so that a failing test leaves nothing running, and
// false is returned.
inline bool processEnds(pid_t pid)
{
    if (waitUntil([pid] { return processGone(pid); }, 5000))
        return true;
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
