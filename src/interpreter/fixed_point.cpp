#include "interpreter/fixed_point.h"

#include "model/run_error.h"

#include <cmath>

namespace {

// 2^63, the first magnitude a count of ten-thousandths cannot hold.
constexpr double kTwoTo63 = 9223372036854775808.0;

FixedPoint checked(__int128 raw)
{
    if (raw > std::numeric_limits<std::int64_t>::max() || raw < std::numeric_limits<std::int64_t>::min())
        throw RunError::overflow();
    return FixedPoint::fromRaw(static_cast<std::int64_t>(raw));
}

} // namespace

FixedPoint FixedPoint::fromDouble(double x)
{
    // The scaled double is rounded, as the ROUND block rounds to decimals.
    const double r = std::nearbyint(x * static_cast<double>(kScale));
    if (!(r >= -kTwoTo63 && r < kTwoTo63))
        throw RunError::overflow();
    return fromRaw(static_cast<std::int64_t>(r));
}

double FixedPoint::toDouble() const
{
    // Whole part and fraction apart, so that large values lose no more than
    // the double itself must.
    return static_cast<double>(mRaw / kScale) + static_cast<double>(mRaw % kScale) / kScale;
}

QString FixedPoint::text() const
{
    // The magnitude as unsigned, so that the smallest value has one too.
    const std::uint64_t magnitude = mRaw < 0 ? 0 - static_cast<std::uint64_t>(mRaw) : static_cast<std::uint64_t>(mRaw);
    QString s = mRaw < 0 ? QStringLiteral("-") : QString();
    s += QString::number(magnitude / kScale);
    std::uint64_t fraction = magnitude % kScale;
    if (fraction != 0) {
        int digits = 4;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        s += QLatin1Char('.') + QString::number(fraction).rightJustified(digits, QLatin1Char('0'));
    }
    return s;
}

FixedPoint FixedPoint::operator-() const
{
    return checked(-static_cast<__int128>(mRaw));
}

FixedPoint &FixedPoint::operator+=(FixedPoint other)
{
    return *this = checked(static_cast<__int128>(mRaw) + other.mRaw);
}

FixedPoint &FixedPoint::operator-=(FixedPoint other)
{
    return *this = checked(static_cast<__int128>(mRaw) - other.mRaw);
}

FixedPoint &FixedPoint::operator*=(FixedPoint other)
{
    // The exact product has eight decimals; cut to four, then round the cut
    // part half to even.
    const __int128 product = static_cast<__int128>(mRaw) * other.mRaw;
    __int128 quotient = product / kScale;
    const __int128 remainder = product % kScale; // same sign as the product
    const __int128 twice = (remainder < 0 ? -remainder : remainder) * 2;
    if (twice > kScale || (twice == kScale && quotient % 2 != 0))
        quotient += product < 0 ? -1 : 1;
    return *this = checked(quotient);
}
