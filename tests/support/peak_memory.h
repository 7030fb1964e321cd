#pragma once
// The most memory the test process has held so far (its peak resident
// size), in KiB. A test that reads a flood compares it before and after:
// a reader that keeps what it reads raises it by the flood's size.
#include <sys/resource.h>

inline long peakMemoryKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}
