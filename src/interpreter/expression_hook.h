#pragma once
// Where the MATHEXPRESSION block meets the expression evaluator
// (expression_evaluator.h): the value of an expression as text, computed by
// `e_eval`. A failure is a RunError (the evaluator's numbers 59000..59004,
// or 5, 6, 11 and 28 from the operators); the block then leaves its target
// unchanged.
#include <QString>

class Interpreter;

QString evaluateExpression(Interpreter &run, const QString &expression);
