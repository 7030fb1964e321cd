// Feeds arbitrary text to the expression evaluator. Every input gives a
// number or one of the evaluator's errors, never a crash or a hang, and the
// outcome does not depend on what the evaluator did before.
#include "interpreter/expression_evaluator.h"
#include "model/run_error.h"

#include <cstdint>
#include <cstdlib>

namespace {

struct Outcome {
    QString value;
    int error = 0;
    QString text;
    bool operator==(const Outcome &) const = default;
};

Outcome evaluate(ExpressionEvaluator &evaluator, RandomGenerator &random, const QString &expression)
{
    random.seed(1);
    try {
        return {evaluator.e_eval(expression), 0, {}};
    } catch (const RunError &e) {
        return {{}, e.number(), e.description()};
    }
}

bool knownError(int number)
{
    switch (number) {
    case 5:     // no real power
    case 6:     // overflow
    case 11:    // division by zero
    case 28:    // nested too deeply
    case 59000: // token left over
    case 59001: // token cannot begin an operand
    case 59003: // "(" or ")" expected
    case 59004: // a function failed
        return true;
    default:
        return false;
    }
}

} // namespace

// AddressSanitizer keeps the call stack of every allocation and free it has
// seen, once per distinct stack, for as long as the process lives. The
// evaluator reads by recursive descent, so the stacks of its token texts and
// errors differ with every new nesting the fuzzer tries: with the default 30
// frames the record grew by about 400 bytes a run and passed the 1 GB limit
// of a long run, although neither the evaluator nor this target keeps
// anything (the heap stays flat). Eight frames still name the evaluator's
// routine in a report, and there are only so many of them.
extern "C" const char *__asan_default_options()
{
    return "malloc_context_size=8";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString expression =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));

    RandomGenerator random(1);
    ExpressionEvaluator evaluator(&random);
    const Outcome first = evaluate(evaluator, random, expression);
    if (first.error != 0 && !knownError(first.error))
        std::abort();
    if (first.error == 0 && first.value.isEmpty())
        std::abort();

    // The same evaluator again, after an unrelated failure in between.
    evaluate(evaluator, random, QStringLiteral("(1+"));
    if (!(evaluate(evaluator, random, expression) == first))
        std::abort();
    return 0;
}
