// The blocks that deal with time: the on-delay timers TON and TRESET, the
// delay TIMER, the time-of-day comparison TIMESET1 and the StopWatch.
//
//   TON       z1 timer "TM0".."TM9" (as typed), z2 preset seconds (operand)
//   TRESET    z1 timer "TM0".."TM9" (as typed)
//   TIMER     z1 amount (operand), z2 unit "S" seconds, "M" minutes, "H" hours
//   TIMESET1  z1 hour, z2 minute (operands), z3 target of "ON" / "OFF"
//   StopWatch z1 "sStart" or "sStop" (exactly), z2 target of the seconds
//
// TON, TRESET, TIMER and TIMESET1 report and end on errors; StopWatch
// passes over them.
#include "interpreter/block_table.h"
#include "interpreter/interpreter.h"
#include "model/block.h"
#include "model/numbers.h"
#include "platform/clock.h"

#include <QTime>

namespace {

QString operand(Interpreter &run, const cBlock &block, int k)
{
    return run.ifVarGetValue(block.zParam[k]);
}

// TON: starts the timer the name stands for and sets its variable to "0";
// a name that is no timer gets the empty text and starts nothing.
void tonBlock(Interpreter &run, cBlock &block)
{
    const QString name = block.zParam[1];
    const int k = OnDelayTimers::timerIndex(name);
    if (k >= 0) {
        // Converted before the timer changes: a preset that is no number
        // leaves the timer, its status and its variable as they were.
        const float preset = pulseSeconds(operand(run, block, 2));
        run.timers.start(k, preset);
    }
    if (!run.isRunActive())
        return;
    run.setVar(name, k >= 0 ? QStringLiteral("0") : QString());
    run.leaveBy();
}

// TRESET: the timer's variable "0" and its status "OFF"; a running timer
// still fires at its preset.
void tresetBlock(Interpreter &run, cBlock &block)
{
    const int k = OnDelayTimers::timerIndex(block.zParam[1]);
    if (k >= 0)
        run.timers.reset(k);
    run.leaveBy();
}

// The seconds one unit of a TIMER block stands for; any other text than
// the dialog's "M" and "H" counts in seconds.
double unitSeconds(const QString &unit)
{
    if (unit == u"M")
        return 60.0;
    if (unit == u"H")
        return 3600.0;
    return 1.0;
}

// TIMER: waits inside the step, with the windows live. Stop or a new Run
// ends the wait, so that a long delay does not hold the next run.
void timerBlock(Interpreter &run, cBlock &block)
{
    const float amount = pulseSeconds(operand(run, block, 1));
    run.Pause(static_cast<double>(amount) * unitSeconds(block.zParam[2]), &block);
    run.leaveBy();
}

// TIMESET1: "ON" when the clock's hour and minute, written without leading
// zeros, equal the two operands as texts; the clock is read once.
void timeset1Block(Interpreter &run, cBlock &block)
{
    const QString hour = operand(run, block, 1);
    const QString minute = operand(run, block, 2);
    const QTime now = platform::clock().now().time();
    const bool match = QString::number(now.hour()) == hour && QString::number(now.minute()) == minute;
    run.setVar(block.zParam[3], match ? QStringLiteral("ON") : QStringLiteral("OFF"));
    run.leaveBy();
}

// StopWatch: "sStart" starts (again from zero), "sStop" stops and stores
// the seconds of the last tick; any other text does nothing.
void stopWatchBlock(Interpreter &run, cBlock &block)
{
    const QString action = block.zParam[1];
    if (action == u"sStart") {
        run.skipErrors([&] { run.stopwatch.start(); });
    } else if (action == u"sStop") {
        float seconds = 0;
        run.skipErrors([&] { seconds = run.stopwatch.stop(); });
        run.skipErrors([&] { run.setVar(block.zParam[2], SingleText(seconds)); });
    }
    if (!run.isRunActive())
        return;
    run.skipErrors([&] { run.leaveBy(); });
}

} // namespace

void registerTimerBlocks(BlockTable &table)
{
    table.registerBlock(QStringLiteral("TON"), tonBlock);
    table.registerBlock(QStringLiteral("TRESET"), tresetBlock);
    table.registerBlock(QStringLiteral("TIMER"), timerBlock);
    table.registerBlock(QStringLiteral("TIMESET1"), timeset1Block);
    table.registerBlock(QStringLiteral("StopWatch"), stopWatchBlock);
}
