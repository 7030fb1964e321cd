// The blocks that give a flowchart its values: DEFINITION, Pi and ASSIGN
// store a value; ADD, SUBTRACT, MULTIPLY and DIVIDE compute with two
// numbers; JOIN and COMP work on two texts; MATHEXPRESSION stores the value
// of an expression. Operands are literals or variable names
// (`ifVarGetValue`); targets are variable names (`setVar`). A failure raises
// a RunError before anything is stored: the target keeps its old value.
#include "interpreter/block_table.h"
#include "interpreter/expression_evaluator.h"
#include "interpreter/expression_hook.h"
#include "interpreter/interpreter.h"
#include "model/helpers.h"
#include "model/numbers.h"
#include "model/run_error.h"

#include <cmath>
#include <functional>

namespace {

// DEFINITION and Pi: zParam1 := value of zParam2.
void definitionBlock(Interpreter &run, cBlock &block)
{
    run.setVar(block.zParam[1], run.ifVarGetValue(block.zParam[2]));
    run.leaveBy();
}

// ASSIGN: an object property assignment through the run-time user window,
// or else DEFINITION.
void assignBlock(Interpreter &run, cBlock &block)
{
    if (!NamesObjectProperty(block.zParam[1]) && !NamesObjectProperty(block.zParam[2])) {
        definitionBlock(run, block);
        return;
    }
    ObjectAssignment &window = run.objectAssignment();
    if (!window.gWindowLoaded()) {
        ShowMessage(run.state(), QStringLiteral("This operation requires") + QStringLiteral("\r\n")
                                     + QStringLiteral("window to be loaded!"));
        run.TerminateExecution();
        return;
    }
    if (window.processObjectDefinition(block.zParam[1], block.zParam[2]))
        run.leaveBy();
    else
        run.TerminateExecution();
}

// ADD, SUBTRACT, MULTIPLY, DIVIDE: zParam3 := zParam1 op zParam2 (zParam4,
// the dialog's round flag, is not used while running). What the hardware
// would signal is an error: x / 0 is division by zero, 0 / 0 and results
// beyond the double range overflow.
BlockCase arithmeticBlock(std::function<double(double, double)> op)
{
    return [op = std::move(op)](Interpreter &run, cBlock &block) {
        const double a = ReadNumber(run.ifVarGetValue(block.zParam[1]));
        const double b = ReadNumber(run.ifVarGetValue(block.zParam[2]));
        const double r = op(a, b);
        if (!std::isfinite(r))
            throw RunError::overflow();
        run.setVar(block.zParam[3], NumberText(r));
        run.leaveBy();
    };
}

// JOIN: zParam3 := zParam1 followed by zParam2, each without enclosing quotes.
void joinBlock(Interpreter &run, cBlock &block)
{
    const QString a = StripQuotes(run.ifVarGetValue(block.zParam[1]));
    const QString b = StripQuotes(run.ifVarGetValue(block.zParam[2]));
    run.setVar(block.zParam[3], a + b);
    run.leaveBy();
}

// COMP: zParam3 := "-1", "0" or "1" as zParam1 sorts before, with or after
// zParam2, case ignored.
void compBlock(Interpreter &run, cBlock &block)
{
    const QString a = StripQuotes(run.ifVarGetValue(block.zParam[1]));
    const QString b = StripQuotes(run.ifVarGetValue(block.zParam[2]));
    const int order = QString::localeAwareCompare(a.toCaseFolded(), b.toCaseFolded());
    run.setVar(block.zParam[3], order < 0 ? QStringLiteral("-1") : order > 0 ? QStringLiteral("1") : QStringLiteral("0"));
    run.leaveBy();
}

// MATHEXPRESSION: zParam1 := the value of the expression zParam2, as typed.
void mathExpressionBlock(Interpreter &run, cBlock &block)
{
    const QString value = evaluateExpression(run, block.zParam[2]);
    run.setVar(block.zParam[1], value);
    run.leaveBy();
}

} // namespace

void registerValueBlocks(BlockTable &table)
{
    table.registerBlock(QStringLiteral("DEFINITION"), definitionBlock);
    table.registerBlock(QStringLiteral("Pi"), definitionBlock);
    table.registerBlock(QStringLiteral("ASSIGN"), assignBlock);
    table.registerBlock(QStringLiteral("ADD"), arithmeticBlock(std::plus<double>()));
    table.registerBlock(QStringLiteral("SUBTRACT"), arithmeticBlock(std::minus<double>()));
    table.registerBlock(QStringLiteral("MULTIPLY"), arithmeticBlock(std::multiplies<double>()));
    table.registerBlock(QStringLiteral("DIVIDE"), arithmeticBlock(QuotientOf));
    table.registerBlock(QStringLiteral("JOIN"), joinBlock);
    table.registerBlock(QStringLiteral("COMP"), compBlock);
    table.registerBlock(QStringLiteral("MATHEXPRESSION"), mathExpressionBlock);
}
