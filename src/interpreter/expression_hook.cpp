// Stand-in until the expression evaluator is built: evaluating fails, so a
// MATHEXPRESSION block ends the run with the report and stores nothing.
// The evaluator replaces this file with its own definition of
// evaluateExpression (one call of e_eval).
#include "interpreter/expression_hook.h"

#include "model/run_error.h"

QString evaluateExpression(Interpreter &, const QString &)
{
    throw RunError(5, QStringLiteral("Expression evaluation is not available"));
}
