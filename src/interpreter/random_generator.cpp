/*
 * Each draw steps a 64-bit state by a constant and scrambles a copy of it, so the seed alone fixes
 * the sequence.
 */
#include "interpreter/random_generator.h"

#include "platform/clock.h"

#include <cstring>

RandomGenerator::RandomGenerator()
{
    seedFromClock();
}

void RandomGenerator::seed(std::uint64_t seed)
{
    mState = seed;
    // Otherwise rnd(0) after a reseed would repeat a number of the old sequence.
    mHasLast = false;
}

void RandomGenerator::seedFromClock()
{
    platform::Clock &clock = platform::clock();
    const auto ms = static_cast<std::uint64_t>(clock.now().toMSecsSinceEpoch());
    seed(ms * 0x9E3779B97F4A7C15ull ^ clock.tickCount());
}

float RandomGenerator::next()
{
    // splitmix64: a full-period 64-bit sequence with well-mixed output.
    std::uint64_t z = (mState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits over 2^24: exact in single precision and below 1.
    mLast = static_cast<float>(z >> 40) / 16777216.0f;
    mHasLast = true;
    return mLast;
}

float RandomGenerator::rnd(double x)
{
    if (x < 0) {
        std::uint64_t bits = 0;
        // The raw bits make the seed, so -0.25 and -0.5 start different sequences; converted to an
        // integer, both would give 0.
        std::memcpy(&bits, &x, sizeof bits);
        seed(bits);
        return next();
    }
    // NaN fails both tests and draws a new number.
    if (x == 0 && mHasLast)
        return mLast;
    return next();
}
