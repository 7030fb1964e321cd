#pragma once
// The random numbers of a run: the RND block and the expression function
// rnd() draw from one generator, which the interpreter seeds once at the
// start of every run (not at every draw, so that two draws in a row
// differ). A generator is a plain value with no global state.
#include <cstdint>

class RandomGenerator {
public:
    // Seeded from the system clock.
    RandomGenerator();
    explicit RandomGenerator(std::uint64_t seed) { this->seed(seed); }

    void seed(std::uint64_t seed);
    // Seeds from the system clock (the date and time with milliseconds and
    // the tick count).
    void seedFromClock();

    // The next number, single precision: 0 <= r < 1.
    float next();

    // The expression function rnd(x): the next number for x above 0, the
    // last number again for 0 (the next one when none was drawn yet), and
    // for x below 0 a number fixed by x, from which the sequence goes on.
    float rnd(double x);

private:
    std::uint64_t mState = 0;
    float mLast = 0;
    bool mHasLast = false;
};
