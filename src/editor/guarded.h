#pragma once
// Runs one step of a routine whose steps must all run even when one fails
// (start-up, shutdown): a failing step is skipped silently.
#include <functional>

inline void RunIgnoringErrors(const std::function<void()> &step)
{
    try {
        step();
    } catch (...) {
    }
}
