#pragma once
// A four-decimal fixed-point number: a signed 64-bit count of
// ten-thousandths, from -922337203685477.5808 to 922337203685477.5807.
//
// Sums and differences are exact. A product, and a double turned into a
// FixedPoint, are rounded to the nearest ten-thousandth with halves going to
// the even neighbour, as every rounding in the program does (0.0003 x 0.5 is
// 0.0002, 0.0001 x 0.5 is 0). A result outside the range is run-time error 6
// (RunError::overflow); nothing is ever wrapped or capped.
//
// A plain value: copy it freely, it holds no other state.
#include <QString>
#include <compare>
#include <cstdint>
#include <limits>

class FixedPoint {
public:
    static constexpr std::int64_t kScale = 10000; // ten-thousandths per unit

    constexpr FixedPoint() = default;

    // The value with this many ten-thousandths (fromRaw(15) is 0.0015).
    static constexpr FixedPoint fromRaw(std::int64_t tenThousandths)
    {
        FixedPoint v;
        v.mRaw = tenThousandths;
        return v;
    }
    // The double rounded to four decimals; error 6 when it lies outside the
    // range or is not a number.
    static FixedPoint fromDouble(double x);

    static constexpr FixedPoint max() { return fromRaw(std::numeric_limits<std::int64_t>::max()); }
    static constexpr FixedPoint min() { return fromRaw(std::numeric_limits<std::int64_t>::min()); }

    constexpr std::int64_t raw() const { return mRaw; }
    // The nearest double (exact up to about 900 000 000 000 in magnitude).
    double toDouble() const;
    // Exact decimal text: "." as the point, no trailing zeros, no trailing
    // "." ("0.3", "-1.0472", "120", "922337203685477.5807").
    QString text() const;

    FixedPoint operator-() const;
    FixedPoint &operator+=(FixedPoint other);
    FixedPoint &operator-=(FixedPoint other);
    FixedPoint &operator*=(FixedPoint other);
    friend FixedPoint operator+(FixedPoint a, FixedPoint b) { return a += b; }
    friend FixedPoint operator-(FixedPoint a, FixedPoint b) { return a -= b; }
    friend FixedPoint operator*(FixedPoint a, FixedPoint b) { return a *= b; }

    friend constexpr bool operator==(FixedPoint, FixedPoint) = default;
    friend constexpr auto operator<=>(FixedPoint, FixedPoint) = default;

private:
    std::int64_t mRaw = 0;
};
