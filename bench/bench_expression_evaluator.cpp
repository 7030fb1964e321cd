// The expression evaluator's cost per MATHEXPRESSION step: a number alone,
// a typical expression, one with every function, and a long one (4 000
// terms).
#include "interpreter/expression_evaluator.h"

#include <benchmark/benchmark.h>

namespace {

void evaluate(benchmark::State &state, const QString &expression)
{
    ExpressionEvaluator evaluator;
    for (auto _ : state)
        benchmark::DoNotOptimize(evaluator.e_eval(expression));
    state.SetBytesProcessed(state.iterations() * expression.size());
}

// A number alone: the floor of every evaluation (reading, writing the text).
void BM_Number(benchmark::State &state)
{
    evaluate(state, QStringLiteral("1.5"));
}
BENCHMARK(BM_Number);

void BM_Typical(benchmark::State &state)
{
    evaluate(state, QStringLiteral("(12.5 + 3) * 4 - 7 \\ 2 > 10 and not 0"));
}
BENCHMARK(BM_Typical);

void BM_Functions(benchmark::State &state)
{
    evaluate(state, QStringLiteral("abs(-2) + atn(1) + cos(1) + exp(1) + fix(2.5) + int(2.5) + log(10) + "
                                   "rnd(0) + sgn(-3) + sin(1) + sqr(2) + tan(1)"));
}
BENCHMARK(BM_Functions);

void BM_LongSum(benchmark::State &state)
{
    evaluate(state, QStringLiteral("1.5*2 + ").repeated(4000) + QStringLiteral("1"));
}
BENCHMARK(BM_LongSum);

} // namespace
