/*
 * Checks four-decimal fixed-point arithmetic and the mathematical functions that work with it
 * against tables of expected texts. A row holds a computation as a lambda; outcome runs it and
 * turns either its value, through the matching show overload, or a thrown RunError into a text, so
 * results and errors compare in the same way. The computations have to stay unevaluated until
 * outcome calls them, because even converting an operand can throw.
 */
#include "interpreter/fixed_point.h"
#include "interpreter/math_functions.h"
#include "model/run_error.h"
#include "support/printers.h"

#include <QString>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace {

// The conversion can itself fail: 1e15 scaled by 10000 is 10^19, beyond the signed 64-bit range,
// and raises error 6. X therefore has to be called inside a row's lambda when a failure is
// expected.
FixedPoint X(double x)
{
    return FixedPoint::fromDouble(x);
}

QString show(FixedPoint v)
{
    return v.text();
}

// Sixteen significant digits leave out the last, unsure digit of a double: the square root of 2
// shows as 1.414213562373095.
QString show(double v)
{
    return QString::asprintf("%.16g", v);
}

QString show(std::int32_t v)
{
    return QString::number(v);
}

// What a computation gave: its text, or "error N".
QString outcome(const std::function<QString()> &compute)
{
    // Only RunError becomes a text; another exception escapes and fails the test.
    try {
        return compute();
    } catch (const RunError &e) {
        return QStringLiteral("error %1").arg(e.number());
    }
}

struct Row {
    const char *call;
    std::function<QString()> compute;
    const char *expected; // the result's text, or "error N"
};

// Each macro fills two fields of a Row, the source text as its label and a lambda that computes
// it. The lambda captures nothing, so a row that needs the local tick is written out by hand.
#define FIXED(expr) #expr, [] { return show(expr); }
#define MATH(expr) #expr, [] { return show(MathFunctions::expr); }

} // namespace

TEST(FixedPoint, SumsAreExactProductsRoundHalfToEvenOverflowIsError6)
{
    const FixedPoint tick = FixedPoint::fromRaw(1); // 0.0001
    // Values count ten-thousandths, so 0.1 + 0.2 is 1000 + 2000 = 3000, exactly 0.3. A product is
    // rounded to the even neighbour: 0.0005 * 0.5 is 2.5 units and gives 2, 0.0007 * 0.5 is 3.5
    // and gives 4. For max times 1, the product of the two scaled values passes 64 bits before it
    // is scaled back. min has no positive counterpart, so negating it overflows.
    const Row rows[] = {
        {FIXED(X(0.1) + X(0.2)), "0.3"},
        {FIXED(X(0.3) - X(0.1) - X(0.2)), "0"},
        {FIXED(X(0.0003) * X(0.5)), "0.0002"},
        {FIXED(X(0.0001) * X(0.5)), "0"},
        {FIXED(X(0.0005) * X(0.5)), "0.0002"}, // 2.5 ten-thousandths
        {FIXED(X(0.0007) * X(0.5)), "0.0004"},
        {FIXED(X(-0.0003) * X(0.5)), "-0.0002"},
        {FIXED(X(-0.0001) * X(0.5)), "0"},
        {FIXED(X(0.0001) * X(0.0001)), "0"},
        {FIXED(X(1.5) * X(-2.25)), "-3.375"},
        {FIXED(FixedPoint::max() * X(1)), "922337203685477.5807"},
        {FIXED(FixedPoint::min()), "-922337203685477.5808"},
        {FIXED(X(123.45675)), "123.4568"}, // the scaled value 1234567.5 goes to even
        {FIXED(X(0.00025)), "0.0002"},
        {FIXED(X(-2.5)), "-2.5"},
        {FIXED(X(1e14)), "100000000000000"},
        {"max + 0.0001", [=] { return show(FixedPoint::max() + tick); }, "error 6"},
        {"min - 0.0001", [=] { return show(FixedPoint::min() - tick); }, "error 6"},
        {FIXED(-FixedPoint::min()), "error 6"},
        {FIXED(-FixedPoint::max()), "-922337203685477.5807"},
        {FIXED(FixedPoint::max() * X(2)), "error 6"},
        {FIXED(X(1e15)), "error 6"},
        {FIXED(X(-1e15)), "error 6"},
        {FIXED(X(std::numeric_limits<double>::infinity())), "error 6"},
        {FIXED(X(std::nan(""))), "error 6"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(outcome(row.compute), QString(row.expected)) << row.call;

    // += needs a variable to change, so it's tested outside the table.
    FixedPoint sum = X(0.1);
    sum += X(0.2);
    EXPECT_EQ(sum, X(0.3));
    EXPECT_LT(X(-0.0001), FixedPoint());
    EXPECT_DOUBLE_EQ(X(-1.0472).toDouble(), -1.0472);
}

// nCr can't depend on Factorial's range: nCr(14, 2) is 91, although 13! = 6227020800 already
// exceeds the 32-bit limit.
TEST(MathFunctions, ResultsAndErrors)
{
    // A pole gives error 11 and an argument outside the domain error 5: HArctan(1) divides by
    // zero, HArctan(2) would need the logarithm of -3. Error 6 is a result too large: HSin(40) is
    // about 1.2 * 10^17, above the fixed-point maximum of about 9.2 * 10^14. HTan(1000) must still
    // give 1 although sinh and cosh of 1000 overflow a double. A negative Factorial multiplies up
    // to -1, so -3 gives -3 * -2 * -1 = -6.
    const Row rows[] = {
        {MATH(Sec(X(0))), "1"},
        {MATH(Sec(X(1))), "1.8508"},
        {MATH(Cosec(X(0.5))), "2.0858"},
        {MATH(Cosec(X(0))), "error 11"},
        {MATH(Cotan(X(1))), "0.6421"},
        {MATH(Cotan(X(0))), "error 11"},
        {MATH(Arcsin(X(0.5))), "0.5236"},
        {MATH(Arcsin(X(1))), "1.5708"},
        {MATH(Arcsin(X(-1))), "-1.5708"},
        {MATH(Arcsin(X(1.5))), "error 5"},
        {MATH(Arcsin(X(-1.0001))), "error 5"},
        {MATH(Arccos(X(0))), "1.5708"},
        {MATH(Arccos(X(0.5))), "1.0472"},
        {MATH(Arccos(X(-1))), "3.1416"},
        {MATH(Arccos(X(1))), "0"},
        {MATH(Arccos(X(2))), "error 5"},
        {MATH(Arcsec(X(1))), "0"},
        {MATH(Arcsec(X(2))), "1.0472"},
        {MATH(Arcsec(X(-2))), "2.0944"},
        {MATH(Arcsec(X(-1))), "3.1416"},
        {MATH(Arcsec(X(0.5))), "error 5"},
        {MATH(Arcsec(X(0))), "error 5"},
        {MATH(Arccosec(X(2))), "0.5236"},
        {MATH(Arccosec(X(-1))), "-1.5708"},
        {MATH(Arccosec(X(0.9999))), "error 5"},
        {MATH(Arccotan(X(0))), "1.5708"},
        {MATH(Arccotan(X(1))), "0.7854"},
        {MATH(Arccotan(X(-1))), "2.3562"},
        {MATH(HSin(X(1))), "1.1752"},
        {MATH(HSin(X(0))), "0"},
        {MATH(HSin(X(-1))), "-1.1752"},
        {MATH(HSin(X(40))), "error 6"},
        {MATH(HSin(X(1000))), "error 6"}, // beyond the double range too
        {MATH(HCos(X(1))), "1.5431"},
        {MATH(HCos(X(0))), "1"},
        {MATH(HCos(X(-40))), "error 6"},
        {MATH(HTan(X(1))), "0.7616"},
        {MATH(HTan(X(1000))), "1"}, // no infinity over infinity
        {MATH(HSec(X(1))), "0.6481"},
        {MATH(HSec(X(1000))), "0"},
        {MATH(HCosec(X(1))), "0.8509"},
        {MATH(HCosec(X(0))), "error 11"},
        {MATH(HCotan(X(1))), "1.313"},
        {MATH(HCotan(X(0))), "error 11"},
        {MATH(HArcsin(X(1))), "0.8814"},
        {MATH(HArcsin(X(-1))), "-0.8814"},
        {MATH(HArccos(X(1))), "0"},
        {MATH(HArccos(X(2))), "1.317"},
        {MATH(HArccos(X(0.5))), "error 5"},
        {MATH(HArctan(X(0.5))), "0.5493"},
        {MATH(HArctan(X(1))), "error 11"},
        {MATH(HArctan(X(-1))), "error 11"},
        {MATH(HArctan(X(2))), "error 5"},
        {MATH(HArcsec(X(0.5))), "1.317"},
        {MATH(HArcsec(X(1))), "0"},
        {MATH(HArcsec(X(0))), "error 11"},
        {MATH(HArcsec(X(-0.5))), "error 5"},
        {MATH(HArcsec(X(1.5))), "error 5"},
        {MATH(HArccosec(X(1))), "0.8814"},
        {MATH(HArccosec(X(-1))), "-0.8814"},
        {MATH(HArccosec(X(0))), "error 11"},
        {MATH(HArccotan(X(2))), "0.5493"},
        {MATH(HArccotan(X(-2))), "-0.5493"},
        {MATH(HArccotan(X(1))), "error 11"},
        {MATH(HArccotan(X(0.5))), "error 5"},
        {MATH(pi()), "3.1416"},
        {MATH(CapitalPi()), "3.1416"},
        {MATH(Drad()), "0.0175"},
        {MATH(Rdeg()), "57.2958"},
        {MATH(LogN(X(10), X(1000))), "3"},
        {MATH(LogN(X(2), X(0.5))), "-1"},
        {MATH(LogN(X(0.5), X(8))), "-3"},
        {MATH(LogN(X(1), X(5))), "error 5"},
        {MATH(LogN(X(2), X(0))), "error 5"},
        {MATH(LogN(X(2), X(-8))), "error 5"},
        {MATH(LogN(X(0), X(8))), "error 5"},
        {MATH(LogN(X(-2), X(8))), "error 5"},
        {MATH(ssqr(2)), "1.414213562373095"},
        {MATH(ssqr(0)), "0"},
        {MATH(ssqr(16)), "4"},
        {MATH(ssqr(-4)), "error 5"},
        {MATH(Factorial(5)), "120"},
        {MATH(Factorial(0)), "1"},
        {MATH(Factorial(1)), "1"},
        {MATH(Factorial(12)), "479001600"},
        {MATH(Factorial(13)), "error 6"},
        {MATH(Factorial(20)), "error 6"},
        {MATH(Factorial(-1)), "-1"},
        {MATH(Factorial(-3)), "-6"},
        {MATH(Factorial(-12)), "479001600"},
        {MATH(Factorial(-13)), "error 6"},
        {MATH(nCr(5, 2)), "10"},
        {MATH(nCr(13, 1)), "13"},
        {MATH(nCr(14, 2)), "91"},
        {MATH(nCr(20, 10)), "184756"},
        {MATH(nCr(0, 0)), "1"},
        {MATH(nCr(50, 25)), "126410606437752"},
        {MATH(nCr(2, 5)), "0"},
        {MATH(nCr(-1, 0)), "error 5"},
        {MATH(nCr(5, -1)), "error 5"},
        {MATH(nCr(32767, 16383)), "error 6"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(outcome(row.compute), QString(row.expected)) << row.call;
}
