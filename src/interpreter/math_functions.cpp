/*
 * Computes trigonometric, hyperbolic and a few numeric functions in double and, for the FixedPoint
 * ones, hands the answer to result() for rounding. Guards run before the division or library call
 * they protect, so a bad argument ends in a RunError and not in an infinity or NaN. Where a
 * function has both guards, the domain check comes first and decides which error is reported.
 */
#include "interpreter/math_functions.h"

#include "model/run_error.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>

namespace {

// Limits are compared as integer counts, so 1 passes and 1.0001 (10001) fails without any
// floating-point doubt.
constexpr std::int64_t kOne = FixedPoint::kScale; // 1 in ten-thousandths

FixedPoint result(double y)
{
    return FixedPoint::fromDouble(y);
}

// Checks that stop a function before it computes anything.
void requireDomain(bool inside)
{
    if (!inside)
        throw RunError::invalidArgument();
}

void requireNoPole(bool atPole)
{
    if (atPole)
        throw RunError::divisionByZero();
}

// |x| in ten-thousandths; the smallest value, whose magnitude has no
// positive count, reads as the largest (callers only compare it with 1).
std::int64_t magnitude(FixedPoint x)
{
    return x == FixedPoint::min() ? FixedPoint::max().raw() : std::abs(x.raw());
}

} // namespace

FixedPoint MathFunctions::Sec(FixedPoint x)
{
    const double c = std::cos(x.toDouble());
    // No four-decimal value hits pi/2 exactly: 1.5708 has a cosine near -0.0000037 and yields
    // about -272,242, not a pole.
    requireNoPole(c == 0);
    return result(1 / c);
}

FixedPoint MathFunctions::Cosec(FixedPoint x)
{
    const double s = std::sin(x.toDouble());
    requireNoPole(s == 0);
    return result(1 / s);
}

FixedPoint MathFunctions::Cotan(FixedPoint x)
{
    const double t = std::tan(x.toDouble());
    requireNoPole(t == 0);
    return result(1 / t);
}

FixedPoint MathFunctions::Arcsin(FixedPoint x)
{
    requireDomain(magnitude(x) <= kOne);
    return result(std::asin(x.toDouble()));
}

FixedPoint MathFunctions::Arccos(FixedPoint x)
{
    requireDomain(magnitude(x) <= kOne);
    return result(std::acos(x.toDouble()));
}

FixedPoint MathFunctions::Arcsec(FixedPoint x)
{
    // This also keeps 0 away from the division below, and puts 1 / x within -1 .. 1 for acos.
    requireDomain(magnitude(x) >= kOne);
    return result(std::acos(1 / x.toDouble()));
}

FixedPoint MathFunctions::Arccosec(FixedPoint x)
{
    requireDomain(magnitude(x) >= kOne);
    return result(std::asin(1 / x.toDouble()));
}

FixedPoint MathFunctions::Arccotan(FixedPoint x)
{
    // Subtracting from pi/2 avoids 1 / x, so 0 gives 1.5708 and the curve runs on without a jump:
    // -1 gives 2.3562.
    return result(std::numbers::pi / 2 - std::atan(x.toDouble()));
}

FixedPoint MathFunctions::HSin(FixedPoint x)
{
    return result(std::sinh(x.toDouble()));
}

FixedPoint MathFunctions::HCos(FixedPoint x)
{
    return result(std::cosh(x.toDouble()));
}

FixedPoint MathFunctions::HTan(FixedPoint x)
{
    return result(std::tanh(x.toDouble()));
}

FixedPoint MathFunctions::HSec(FixedPoint x)
{
    // For a large x cosh becomes infinite and the quotient 0, so nothing overflows here.
    return result(1 / std::cosh(x.toDouble()));
}

FixedPoint MathFunctions::HCosec(FixedPoint x)
{
    requireNoPole(x.raw() == 0);
    return result(1 / std::sinh(x.toDouble()));
}

FixedPoint MathFunctions::HCotan(FixedPoint x)
{
    requireNoPole(x.raw() == 0);
    return result(1 / std::tanh(x.toDouble()));
}

FixedPoint MathFunctions::HArcsin(FixedPoint x)
{
    return result(std::asinh(x.toDouble()));
}

FixedPoint MathFunctions::HArccos(FixedPoint x)
{
    requireDomain(x.raw() >= kOne);
    return result(std::acosh(x.toDouble()));
}

FixedPoint MathFunctions::HArctan(FixedPoint x)
{
    requireDomain(magnitude(x) <= kOne);
    // Exactly 1 or -1 passes the domain check and is reported as a pole; 1.0001 has already failed
    // as an invalid argument.
    requireNoPole(magnitude(x) == kOne);
    return result(std::atanh(x.toDouble()));
}

FixedPoint MathFunctions::HArcsec(FixedPoint x)
{
    // Zero is let through so that the next line can report it as a pole; negative values stop
    // here.
    requireDomain(x.raw() >= 0 && x.raw() <= kOne);
    requireNoPole(x.raw() == 0);
    return result(std::acosh(1 / x.toDouble()));
}

FixedPoint MathFunctions::HArccosec(FixedPoint x)
{
    requireNoPole(x.raw() == 0);
    return result(std::asinh(1 / x.toDouble()));
}

FixedPoint MathFunctions::HArccotan(FixedPoint x)
{
    requireDomain(magnitude(x) >= kOne);
    requireNoPole(magnitude(x) == kOne);
    return result(std::atanh(1 / x.toDouble()));
}

FixedPoint MathFunctions::CapitalPi()
{
    return pi();
}

FixedPoint MathFunctions::pi()
{
    return result(3.14159265358979);
}

FixedPoint MathFunctions::Drad()
{
    return result(0.0174532925199433);
}

FixedPoint MathFunctions::Rdeg()
{
    return result(57.2957795130823);
}

FixedPoint MathFunctions::LogN(FixedPoint b, FixedPoint r)
{
    // Base 1 is refused because its logarithm, the divisor below, is 0. The base comes first:
    // LogN(2, 8) is 3.
    requireDomain(r.raw() > 0 && b.raw() > 0 && b.raw() != kOne);
    return result(std::log(r.toDouble()) / std::log(b.toDouble()));
}

double MathFunctions::ssqr(std::int16_t Number)
{
    requireDomain(Number >= 0);
    if (Number == 0)
        return 0; // every step would divide by the start value 0
    const double n = Number;
    // Far above the root each step roughly halves x, which is why large numbers end less exact:
    // 32767 starts at 16383.5 and the first step gives 8192.75.
    double x = n / 2;
    for (int step = 1; step <= 10; ++step)
        x = (x + n / x) / 2;
    return x;
}

std::int32_t MathFunctions::Factorial(std::int16_t Number)
{
    // 1 x 2 x .. x Number upward, or 1 x -1 x -2 x .. x Number downward.
    std::int64_t product = 1;
    // Zero counts as downward, but the loop then starts at -1, already below 0, so the product
    // stays 1.
    const int direction = Number >= 1 ? 1 : -1;
    for (int factor = direction; direction > 0 ? factor <= Number : factor >= Number; factor += direction) {
        product *= factor;
        // Testing after each factor keeps the 64-bit product far from overflowing itself. 12! is
        // 479001600 and fits; the factor 13 raises the error.
        if (product > std::numeric_limits<std::int32_t>::max() || product < std::numeric_limits<std::int32_t>::min())
            throw RunError::overflow();
    }
    return static_cast<std::int32_t>(product);
}

double MathFunctions::nCr(std::int16_t n, std::int16_t r)
{
    requireDomain(n >= 0 && r >= 0);
    if (r > n)
        return 0;
    // Multiplied up over the smaller of r and n - r: every partial result is
    // itself a binomial coefficient, so each division is exact while the
    // values stay below 2^53.
    const int k = std::min<int>(r, n - r);
    double c = 1;
    // nCr(5, 3) uses k = 2: the factor 4 over 1 gives 4, then 4 x 5 / 2 gives 10.
    for (int i = 1; i <= k; ++i) {
        const double factor = n - k + i;
        double next = c * factor / i;
        if (std::isinf(next))
            next = c / i * factor; // the product alone may overshoot
        // The factor is at least i, so partial results never shrink and an overflow here cannot be
        // undone by later steps.
        if (std::isinf(next))
            throw RunError::overflow();
        c = next;
    }
    return c;
}
