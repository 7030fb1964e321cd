/*
 * Derives both inverse functions from atan, with the end points answered from the four-decimal Pi.
 */
#include "model/trigofunc.h"

#include "model/run_error.h"

#include <cmath>

namespace trigofunc {

std::int64_t toFixed(double x)
{
    return static_cast<std::int64_t>(std::nearbyint(x * 10000.0));
}

double ArcSin(double x)
{
    // At either end the square root below would be 0 and the division meaningless.
    if (x == -1.0)
        return -kPiDouble / 2;
    if (x == 1.0)
        return kPiDouble / 2;
    // Written negated so that NaN is rejected too.
    if (!(std::fabs(x) < 1.0))
        throw RunError::invalidArgument();
    return std::atan(x / std::sqrt(1.0 - x * x));
}

double ArcCos(double x)
{
    if (x == -1.0)
        return kPiDouble;
    if (x == 1.0)
        return 0.0;
    if (!(std::fabs(x) < 1.0))
        throw RunError::invalidArgument();
    return std::atan(-x / std::sqrt(1.0 - x * x)) + 2.0 * std::atan(1.0);
}

} // namespace trigofunc
