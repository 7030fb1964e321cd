#pragma once
// The most memory the test process has held so far (its peak resident
// size), in KiB. A test that reads a flood compares it before and after:
// a reader that keeps what it reads raises it by the flood's size.
#include <QFile>
#include <cstddef>
#include <sys/resource.h>

inline long peakMemoryKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The memory the test process holds now (its resident size), in KiB.
inline std::size_t residentKiB()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').at(0).toULongLong();
    return 0;
}
