// The text input and output blocks: INPUT reads a typed line from the
// console into a variable; OUTPUT prints a line on the console and can speak it.
#include "interpreter/block_table.h"
#include "interpreter/interpreter.h"
#include "platform/clock.h"
#include "platform/speech.h"

namespace {

// INPUT: zParam1 the prompt, zParam2 the variable that receives the line
// (zParam3, the dialog's speech box, is not used while running).
void inputBlock(Interpreter &run, cBlock &block)
{
    const QString typed = run.console.inputLine(block.zParam[1]);
    // Stopped (or started afresh) during the wait: nothing is stored.
    if (run.gCurrentBlock.get() != &block)
        return;
    run.setVar(block.zParam[2], typed);
    run.leaveBy();
}

// OUTPUT: zParam1 the text, zParam2 "" or a variable whose value follows
// the text after a blank, zParam3 "1" to speak the line.
void outputBlock(Interpreter &run, cBlock &block)
{
    run.console.requestRestore();
    QString line = block.zParam[1];
    if (!block.zParam[2].isEmpty())
        line += QLatin1Char(' ') + run.getVar(block.zParam[2]);
    run.console.printLine(line, false);
    if (block.zParam[3] == QLatin1String("1")) {
        // Speech that cannot be had is passed over; the run goes on.
        run.skipErrors([] { platform::pumpEvents(); });
        run.skipErrors([&] { platform::speech().speak(line); });
        if (run.gCurrentBlock.get() != &block)
            return; // stopped while the line was spoken
    }
    run.leaveBy();
}

} // namespace

void registerConsoleBlocks(BlockTable &table)
{
    table.registerBlock(QStringLiteral("INPUT"), inputBlock);
    table.registerBlock(QStringLiteral("OUTPUT"), outputBlock);
}
