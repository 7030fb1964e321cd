// The flow blocks of the spine: START, STOP, FUNCTION (sub-program calls and
// the built-in names) and INTERSECTION, and the built-in routines.
#include "interpreter/block_table.h"
#include "interpreter/builtins.h"
#include "interpreter/interpreter.h"
#include "model/helpers.h"
#include "model/numbers.h"
#include "model/program_state.h"
#include "model/run_error.h"
#include "model/selection_frame.h"
#include "platform/paths.h"
#include "platform/ui.h"

#include <cmath>

namespace {

// START: reads the argument of the frame below into PARAM and saves the
// values of the local variables listed in zParam1.
void startBlock(Interpreter &run, cBlock &block)
{
    const int parRow = run.Sp() + 3;
    if (parRow < CallStack::kRows)
        run.setVar(QStringLiteral("PARAM"), run.stack.entry(parRow));
    else
        ShowMessage(run.state(), QStringLiteral("Wrong function call - cannot read parameters from stack."));
    run.PushVarsToStack(block.zParam[1]);
    if (!run.isRunActive())
        return; // the stack overflowed
    run.leaveBy();
}

// STOP: restores the local variables, pops the frame, hands the result to
// the caller and returns to it; the main program's STOP ends the run.
void stopBlock(Interpreter &run, cBlock &)
{
    // A sub-program's STOP brings its caller back in its place: not while
    // one of its blocks is open in a property dialog. The run waits here.
    if (run.heldCallerCount() > 0 && run.blockEditHolds())
        return;
    ProgramState &state = run.state();
    const BlockPtr start = run.FindBlockByType(QStringLiteral("START"));
    if (!start)
        throw RunError::objectRequired();
    run.PopVarsFromStack(start->zParam[1]);
    if (!run.isRunActive())
        return; // the stack ran empty
    const int frameRow = run.Sp();
    const QString ip = run.POP();
    const QString cs = run.POP();
    const QString ret = run.POP();
    run.POP(); // the argument
    if (!run.isRunActive())
        return;
    if (!ret.isEmpty())
        run.setVar(ret, run.getVar(QStringLiteral("RETURN")));
    if (cs != QLatin1String("CS-OS")) {
        const bool returned = run.returnToCaller(cs, frameRow);
        if (!run.isRunActive())
            return; // ended while the save question was open
        if (returned) {
            if (state.theBlockCollection.objectNameExists(ip)) {
                run.gCurrentBlock = state.theBlockCollection.Item(ip);
            } else {
                ShowMessage(state, QStringLiteral("Cannot return to calling function\r\n"
                                                  "Stack contains wrong data for return IP: ")
                                       + ip);
                run.TerminateExecution();
            }
        } else {
            ShowMessage(state, QStringLiteral("Cannot return to calling function\r\n"
                                              "Stack contains wrong data for return CS: ")
                                   + cs);
            run.TerminateExecution();
        }
    } else {
        run.TerminateExecution();
    }
    run.setVar(QStringLiteral("PARAM"), run.POP());
    state.canvas.shp_Selector().borderColor = kSelectorStopped;
    state.canvas.touch();
}

// FUNCTION: a built-in name, or a call of the sub-program file zParam1 with
// the argument zParam2 and the result variable zParam3.
void functionBlock(Interpreter &run, cBlock &block)
{
    const QString name = block.zParam[1];
    if (run.RunBuiltin(name, block.zParam[2], block.zParam[3])) {
        run.leaveBy();
        return;
    }
    // The call puts the sub-program in place of the open flowchart: not
    // while one of its blocks is open in a property dialog. The run waits
    // here.
    if (run.blockEditHolds())
        return;
    ProgramState &state = run.state();
    // After an overflow the run has ended: nothing more is pushed or loaded.
    if (!run.PUSH(run.ifVarGetValue(QStringLiteral("PARAM"))) || !run.PUSH(run.ifVarGetValue(block.zParam[2]))
        || !run.PUSH(block.zParam[3]) || !run.PUSH(GetFileNamePart(state.gCurrentFile)))
        return;
    const BlockPtr successor = run.NextBlock(&block, QString());
    if (!successor) {
        ShowMessage(state, QStringLiteral("Function not connected!"));
        run.TerminateExecution();
        return;
    }
    if (!run.PUSH(successor->TagID()))
        return;
    run.enterSubProgram(name);
}

// INTERSECTION joins lines and does nothing else.
void intersectionBlock(Interpreter &run, cBlock &)
{
    run.leaveBy();
}

} // namespace

void registerFlowBlocks(BlockTable &table)
{
    table.registerBlock(QStringLiteral("START"), startBlock);
    table.registerBlock(QStringLiteral("STOP"), stopBlock);
    table.registerBlock(QStringLiteral("FUNCTION"), functionBlock);
    table.registerBlock(QStringLiteral("INTERSECTION"), intersectionBlock);
}

QString FixText(const QString &text)
{
    // + 0.0 turns -0 into 0.
    return NumberText(std::trunc(ReadNumber(text)) + 0.0);
}

QString MakeFilter(const QString &filter)
{
    QString list = filter;
    list.replace('|', QChar(0));
    const QString twoNuls(2, QChar(0));
    if (!list.endsWith(twoNuls))
        list += twoNuls;
    return list;
}

QString QtFilterFromList(const QString &nulSeparated)
{
    const QStringList parts = nulSeparated.split(QChar(0));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty() && parts[i + 1].isEmpty())
            break;
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        filters << parts[i] + QStringLiteral(" (") + patterns + ')';
    }
    return filters.join(QStringLiteral(";;"));
}

QString OpenFileDialog(const QString &filter)
{
    try {
        return platform::ui().openFileName(QStringLiteral("Select File"), platform::programFolder(),
                                           QtFilterFromList(MakeFilter(filter)));
    } catch (...) {
        return {};
    }
}
