// The decision blocks: each compares its two operands (zParam1, zParam2)
// and leaves along the line captioned "YES" when the comparison holds, else
// along "NO". Six compare numbers; IF_RFID_DATA compares texts exactly.
#include "interpreter/block_table.h"
#include "interpreter/interpreter.h"
#include "model/helpers.h"
#include "model/numbers.h"

#include <functional>

namespace {

void leaveByOutcome(Interpreter &run, bool holds)
{
    run.leaveBy(TranslateText(holds ? QStringLiteral("YES") : QStringLiteral("NO")));
}

// "ON" and "OFF", exactly so, read as 1 and 0 in the equality decisions.
QString onOffAsNumber(const QString &value)
{
    if (value == QLatin1String("ON"))
        return QStringLiteral("1");
    if (value == QLatin1String("OFF"))
        return QStringLiteral("0");
    return value;
}

BlockCase numericDecision(std::function<bool(double, double)> holds, bool mapsOnOff)
{
    return [holds = std::move(holds), mapsOnOff](Interpreter &run, cBlock &block) {
        QString a = run.ifVarGetValue(block.zParam[1]);
        QString b = run.ifVarGetValue(block.zParam[2]);
        if (mapsOnOff) {
            a = onOffAsNumber(a);
            b = onOffAsNumber(b);
        }
        const double x = ReadNumber(a);
        const double y = ReadNumber(b);
        leaveByOutcome(run, holds(x, y));
    };
}

// IF_RFID_DATA: the same text, letter case included.
void textDecision(Interpreter &run, cBlock &block)
{
    const QString a = run.ifVarGetValue(block.zParam[1]);
    const QString b = run.ifVarGetValue(block.zParam[2]);
    leaveByOutcome(run, a == b);
}

} // namespace

void registerDecisionBlocks(BlockTable &table)
{
    table.registerBlock(QStringLiteral("IF_EQUAL"), numericDecision(std::equal_to<double>(), true));
    table.registerBlock(QStringLiteral("IF_NOT_EQUAL_TO"), numericDecision(std::not_equal_to<double>(), true));
    table.registerBlock(QStringLiteral("IF_LESS"), numericDecision(std::less<double>(), false));
    table.registerBlock(QStringLiteral("IF_GREATER"), numericDecision(std::greater<double>(), false));
    table.registerBlock(QStringLiteral("IF_GREATER_EQUAL"), numericDecision(std::greater_equal<double>(), false));
    table.registerBlock(QStringLiteral("IF_LESS_EQUAL"), numericDecision(std::less_equal<double>(), false));
    table.registerBlock(QStringLiteral("IF_RFID_DATA"), textDecision);
}
