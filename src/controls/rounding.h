#pragma once
// Rounding as the drawing code needs it: to the nearest whole number, a
// half to the even neighbour (2.5 -> 2, 3.5 -> 4), and integer division
// that truncates toward zero as C++ does.
#include <cmath>

inline long roundHalfEven(double value)
{
    return std::lrint(value); // the default rounding mode rounds halves to even
}

inline long roundHalfEven(float value)
{
    return std::lrint(value);
}

// Twips, the unit of the scroll bar's geometry: 15 to a pixel.
constexpr int kTwipsPerPixel = 15;
