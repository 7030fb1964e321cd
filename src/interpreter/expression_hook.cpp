// MATHEXPRESSION's evaluation: a fresh evaluator over the run's random
// generator, so that rnd() in an expression and the RND block draw from the
// one sequence of the run.
#include "interpreter/expression_hook.h"

#include "interpreter/expression_evaluator.h"
#include "interpreter/interpreter.h"

QString evaluateExpression(Interpreter &run, const QString &expression)
{
    ExpressionEvaluator evaluator(&run.random);
    return evaluator.e_eval(expression);
}
