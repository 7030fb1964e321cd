/*
 * Registers the handlers of two text-display blocks. Each resolves its operands to text first,
 * then outputs them, waits as needed and ends with `leaveBy`. One writes commands to the board
 * port, the other fetches its window through the callback at every run.
 */
#include "simulation/lcd_blocks.h"

#include "board/board_commands.h"
#include "interpreter/interpreter.h"
#include "model/block.h"
#include "model/numbers.h"
#include "simulation/panel16x2.h"

namespace {

constexpr int kLcdWidth = 16;

QString operand(Interpreter &run, const cBlock &block, int k)
{
    return run.ifVarGetValue(block.zParam[k]);
}

} // namespace

void registerLcdBlocks(BlockTable &table, std::function<Panel16x2 &()> lcdPanel)
{
    table.registerBlock(QStringLiteral("LCDPANEL"), [](Interpreter &run, cBlock &block) {
        const QString line1 = operand(run, block, 1);
        const QString line2 = operand(run, block, 2);
        const QString format = operand(run, block, 3);
        run.boardPort().SerWrite(board::LcdLineCommand(1, board::padRight(line1, kLcdWidth)));
        run.Pause(0.02);
        // Only the exact text "1" selects number formatting; anything else sends the operand
        // unchanged.
        const QString shown = format == u"1" ? board::lcdNumberText(ReadNumber(line2)) : line2;
        run.boardPort().SerWrite(board::LcdLineCommand(2, board::padRight(shown, kLcdWidth)));
        run.leaveBy();
    });

    // The handler owns the callback, so whatever that callback captures must outlive the table's
    // use of it.
    table.registerBlock(QStringLiteral("vLCDPANEL"), [lcdPanel = std::move(lcdPanel)](Interpreter &run, cBlock &block) {
        const QString row1 = operand(run, block, 1);
        const QString row2 = operand(run, block, 2);
        lcdPanel().lcdWriteBoth(row1, row2, 1);
        run.Pause(0.2);
        run.leaveBy();
    });
}
