#pragma once
// A small library of derived trigonometric and hyperbolic functions, three
// constants and four further functions (logarithm to any base, square root,
// factorial, combinations) on four-decimal FixedPoint values. Angles are in
// radians. The math blocks and the expression evaluator have functions of
// their own; this library is for code that wants these on FixedPoint.
//
// Every function is stateless: an instance holds nothing and all members are
// static. A FixedPoint result is the double result rounded to four decimals.
// Nothing fails silently: every failure is a RunError and nothing is
// returned half-computed.
//   5  an argument outside the function's domain (Arcsin(1.5), LogN(1, 5),
//      ssqr(-4), nCr(-1, 0))
//   11 a pole (Cotan(0), Cosec(0), HCosec(0), HArctan(1))
//   6  a result outside the FixedPoint range, or the 32-bit or double
//      result (HSin(40), Factorial(13))
//
//   function     result                         domain
//   Sec          1 / cos x                      all
//   Cosec        1 / sin x                      x <> 0
//   Cotan        1 / tan x                      x <> 0
//   Arcsin       arcsin x, -pi/2 .. pi/2        -1 <= x <= 1
//   Arccos       arccos x, 0 .. pi              -1 <= x <= 1
//   Arcsec       arccos(1 / x), 0 .. pi         |x| >= 1
//   Arccosec     arcsin(1 / x)                  |x| >= 1
//   Arccotan     pi/2 - arctan x, 0 .. pi       all
//   HSin .. HCotan      sinh, cosh, tanh, 1/cosh, 1/sinh, 1/tanh (x <> 0
//                       for the last two)
//   HArcsin      arsinh x                       all
//   HArccos      arcosh x                       x >= 1
//   HArctan      artanh x                       -1 < x < 1 (pole at -1, 1)
//   HArcsec      arcosh(1 / x)                  0 < x <= 1 (pole at 0)
//   HArccosec    arsinh(1 / x)                  x <> 0
//   HArccotan    artanh(1 / x)                  |x| > 1 (pole at -1, 1)
//   pi, CapitalPi, Drad, Rdeg   3.1416, 3.1416, 0.0175, 57.2958
//   LogN(b, r)   log of r to the base b         r > 0, b > 0, b <> 1
//   ssqr         square root by ten Newton steps (double)   Number >= 0
//   Factorial    2 x 3 x .. x Number; for Number <= 0 the product of
//                -1, -2, .. Number (0 gives 1, -3 gives -6)
//   nCr          the binomial coefficient as a double; 0 when r > n
//                                               n >= 0, r >= 0
#include "interpreter/fixed_point.h"

#include <cstdint>

class MathFunctions {
public:
    static FixedPoint Sec(FixedPoint x);
    static FixedPoint Cosec(FixedPoint x);
    static FixedPoint Cotan(FixedPoint x);
    static FixedPoint Arcsin(FixedPoint x);
    static FixedPoint Arccos(FixedPoint x);
    static FixedPoint Arcsec(FixedPoint x);
    static FixedPoint Arccosec(FixedPoint x);
    static FixedPoint Arccotan(FixedPoint x);

    static FixedPoint HSin(FixedPoint x);
    static FixedPoint HCos(FixedPoint x);
    static FixedPoint HTan(FixedPoint x);
    static FixedPoint HSec(FixedPoint x);
    static FixedPoint HCosec(FixedPoint x);
    static FixedPoint HCotan(FixedPoint x);
    static FixedPoint HArcsin(FixedPoint x);
    static FixedPoint HArccos(FixedPoint x);
    static FixedPoint HArctan(FixedPoint x);
    static FixedPoint HArcsec(FixedPoint x);
    static FixedPoint HArccosec(FixedPoint x);
    static FixedPoint HArccotan(FixedPoint x);

    // The same value as pi, under the name of the Greek capital letter that
    // math texts write for it.
    static FixedPoint CapitalPi();
    static FixedPoint pi();
    static FixedPoint Drad(); // degrees to radians
    static FixedPoint Rdeg(); // radians to degrees

    static FixedPoint LogN(FixedPoint b, FixedPoint r);
    // Starts at Number / 2 and takes exactly ten Newton steps: exact to the
    // last digit or two for small numbers (ssqr(2) is 1.414213562373095),
    // off in the eighth decimal near the top of the range (32767).
    static double ssqr(std::int16_t Number);
    static std::int32_t Factorial(std::int16_t Number);
    static double nCr(std::int16_t n, std::int16_t r);
};
