// The math function blocks: ROUND, FIX, SINE, COS, TAN, LOG, ABS, SQR, RND,
// POWER, MAX and MIN. Each reads one or two operands (zParam2, zParam3) as
// numbers, applies its function and stores the result in the target
// zParam1. A failing function raises a RunError before anything is stored:
// the target keeps its old value and the step reports the error.
#include "interpreter/block_table.h"
#include "interpreter/expression_evaluator.h"
#include "interpreter/interpreter.h"
#include "model/helpers.h"
#include "model/numbers.h"
#include "model/run_error.h"

#include <cmath>
#include <functional>

namespace {

using Unary = std::function<double(double)>;
using Binary = std::function<double(Interpreter &, double, double)>;

double operand(Interpreter &run, const QString &text)
{
    return ReadNumber(run.ifVarGetValue(text));
}

void store(Interpreter &run, cBlock &block, double result)
{
    run.setVar(block.zParam[1], NumberText(result));
    run.leaveBy();
}

BlockCase unaryBlock(Unary f)
{
    return [f = std::move(f)](Interpreter &run, cBlock &block) {
        store(run, block, f(operand(run, block.zParam[2])));
    };
}

BlockCase binaryBlock(Binary f)
{
    return [f = std::move(f)](Interpreter &run, cBlock &block) {
        const double a = operand(run, block.zParam[2]);
        const double b = operand(run, block.zParam[3]);
        store(run, block, f(run, a, b));
    };
}

// x rounded to `decimals` places, a value halfway between two candidates to
// the one whose last digit is even (2.5 -> 2, 0.125 -> 0.12).
double roundTo(double x, double decimals)
{
    const std::int32_t n = ToInt32(decimals);
    if (n < 0)
        throw RunError::invalidArgument();
    const double scale = std::pow(10.0, n);
    const double scaled = x * scale;
    // Beyond 2^52 a double has no fraction left to round at that scale.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 4503599627370496.0)
        return x;
    const double r = std::nearbyint(scaled) / scale;
    return std::isfinite(r) ? r : x;
}

// From + To * r rounded down: To sets how many whole numbers can come out.
double randomBetween(Interpreter &run, double from, double count)
{
    const double r = static_cast<double>(run.random.next());
    const double value = std::floor(count * r + from);
    if (!std::isfinite(value))
        throw RunError::overflow();
    return value;
}

// The power rounded down, within the 16-bit range.
double power16(double base, double exponent)
{
    const double p = std::pow(base, exponent);
    if (std::isnan(p))
        throw RunError::invalidArgument(); // no real value
    const double whole = std::floor(p);
    if (!(whole >= -32768.0 && whole <= 32767.0))
        throw RunError::overflow();
    return whole;
}

} // namespace

void registerMathBlocks(BlockTable &table)
{
    table.registerBlock(QStringLiteral("ROUND"), binaryBlock([](Interpreter &, double x, double n) {
                            return roundTo(x, n);
                        }));
    table.registerBlock(QStringLiteral("FIX"), unaryBlock([](double x) { return std::trunc(x); }));
    table.registerBlock(QStringLiteral("SINE"), unaryBlock([](double x) { return std::sin(x); }));
    table.registerBlock(QStringLiteral("COS"), unaryBlock([](double x) { return std::cos(x); }));
    table.registerBlock(QStringLiteral("TAN"), unaryBlock([](double x) { return std::tan(x); }));
    table.registerBlock(QStringLiteral("LOG"), unaryBlock(LogOf));
    table.registerBlock(QStringLiteral("ABS"), unaryBlock([](double x) { return std::fabs(x); }));
    table.registerBlock(QStringLiteral("SQR"), unaryBlock(SquareRootOf));
    table.registerBlock(QStringLiteral("RND"), binaryBlock(randomBetween));
    table.registerBlock(QStringLiteral("POWER"), binaryBlock([](Interpreter &, double base, double exponent) {
                            return power16(base, exponent);
                        }));
    table.registerBlock(QStringLiteral("MAX"), binaryBlock([](Interpreter &, double a, double b) {
                            return MaxOfArray({a, b});
                        }));
    table.registerBlock(QStringLiteral("MIN"), binaryBlock([](Interpreter &, double a, double b) {
                            return MinOfArray({a, b});
                        }));
}
