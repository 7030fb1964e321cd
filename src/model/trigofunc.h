#pragma once
// Inverse sine and cosine for the arrow heads, and the fixed-point Pi they
// share with the line routing. Pi is kept with four decimals (3.1416), as a
// count of ten-thousandths; sums with it are exact in that type.
#include <cstdint>

namespace trigofunc {

// Ten-thousandths, rounded to the nearest with halves to even.
std::int64_t toFixed(double x);
inline double fromFixed(std::int64_t v) { return static_cast<double>(v) / 10000.0; }

// 3.1416 in ten-thousandths.
inline constexpr std::int64_t kPi = 31416;
inline constexpr double kPiDouble = 3.1416;

// Angle in radians; x exactly -1 or 1 gives -/+ 1.5708. |x| > 1 is error 5.
double ArcSin(double x);
// Angle in radians; x exactly -1 gives 3.1416, 1 gives 0. |x| > 1 is error 5.
double ArcCos(double x);

} // namespace trigofunc
