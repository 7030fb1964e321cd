/*
 * Fills the block table with handlers that connect a running program to the board and to its
 * virtual inputs and outputs. Output handlers resolve their operands through the interpreter, then
 * send commands to the board port or set virtual outputs in BoardState. Input handlers send
 * nothing: they copy values already held in BoardState into program variables. Each handler
 * finishes with leaveBy, also when an operand matched nothing, so an unknown pin or name does not
 * keep the program at that block.
 */
#include "board/board_blocks.h"

#include "board/board_commands.h"
#include "board/board_state.h"
#include "interpreter/interpreter.h"
#include "model/block.h"
#include "model/numbers.h"
#include "model/run_error.h"

#include <array>

namespace {

using board::DigitalOutCommand;

// A reading as the input blocks store it: its number as text ("" and
// non-numbers give "0", "23.50" gives "23.5").
QString converted(const QString &reading)
{
    return NumberText(ReadNumber(reading));
}

// For operands whose value is wanted. Parameters that name the variable to be set are read from
// zParam directly, so that setVar receives the name itself.
QString operand(Interpreter &run, const cBlock &block, int k)
{
    return run.ifVarGetValue(block.zParam[k]);
}

// Switches a digital output pin, records it and sends the command.
void switchPin(Interpreter &run, BoardState &board, int pin, bool on, bool pulseForm = false)
{
    // Sent first and recorded second, so if sending throws, the state does not claim a change that
    // was never sent.
    run.boardPort().SerWrite(DigitalOutCommand(pin, on, pulseForm));
    board.setBoardOutput(pin, on);
}

void registerOutputBlocks(BlockTable &table, BoardState &board)
{
    // One handler body serves both blocks. The flag is captured by value because the loop variable
    // is gone by the time a handler runs.
    for (const bool on : {true, false}) {
        table.registerBlock(on ? QStringLiteral("ArDIO-ON") : QStringLiteral("ArDIO-OFF"),
                            [&board, on](Interpreter &run, cBlock &block) {
                                // Pin 0 stands for an operand that names no output pin; nothing is
                                // sent or recorded then.
                                if (const int pin = board::digitalOutPin(operand(run, block, 1)))
                                    switchPin(run, board, pin, on);
                                run.leaveBy();
                            });
    }

    table.registerBlock(QStringLiteral("OUTBIT"), [&board](Interpreter &run, cBlock &block) {
        // Eleven places with the first unused, so the indexes equal those of zParam. All ten
        // operands are resolved before the first pin is switched, so a failure while reading one
        // leaves the pins as they were.
        std::array<QString, 11> p;
        for (int k = 1; k <= 10; ++k)
            p[static_cast<size_t>(k)] = operand(run, block, k);
        for (int slot = 1; slot <= 5; ++slot) {
            // The operands form five pairs of code and state. Slot 3 expects "S31" in operand 5,
            // takes its state from operand 6 and switches pin 8. A state other than "1" means off,
            // while a slot whose code does not match is left untouched.
            const QString code = QStringLiteral("S") + QString::number(slot) + u'1';
            if (p[static_cast<size_t>(2 * slot - 1)] != code)
                continue;
            switchPin(run, board, 5 + slot, p[static_cast<size_t>(2 * slot)] == u"1");
        }
        run.leaveBy();
    });

    // Selects one of five outputs. Operand "2" sends on for pin 7, then off for pins 6, 8, 9 and
    // 10. The chosen pin goes on before the others go off. A value outside 1 to 5 sends nothing.
    table.registerBlock(QStringLiteral("P_OUTPUT"), [](Interpreter &run, cBlock &block) {
        const QString output = operand(run, block, 1);
        for (int n = 1; n <= 5; ++n) {
            if (output != QString::number(n))
                continue;
            run.boardPort().SerWrite(DigitalOutCommand(5 + n, true));
            for (int other = 1; other <= 5; ++other)
                if (other != n)
                    run.boardPort().SerWrite(DigitalOutCommand(5 + other, false));
            break;
        }
        run.leaveBy();
    });

    // The time applies to both halves of the pulse: with 0.5 the pin is on for half a second and
    // the block then waits another half with it off, so repeated pulses stay apart. Without a
    // valid pin the time is not even read.
    table.registerBlock(QStringLiteral("PulseOUT"), [&board](Interpreter &run, cBlock &block) {
        const int pin = board::digitalOutPin(operand(run, block, 1));
        if (pin) {
            // A time that is not a number fails before the pin goes on.
            const double seconds = pulseSeconds(operand(run, block, 2));
            switchPin(run, board, pin, true, true);
            run.Pause(seconds);
            switchPin(run, board, pin, false, true);
            run.Pause(seconds);
        }
        run.leaveBy();
    });

    for (const bool on : {true, false}) {
        table.registerBlock(on ? QStringLiteral("SHIFT-ON") : QStringLiteral("SHIFT-OFF"),
                            [on](Interpreter &run, cBlock &block) {
                                // The second operand wins when both are filled, so "3" followed by
                                // "ALL" addresses the whole register.
                                QString bit;
                                if (const QString first = operand(run, block, 1); !first.isEmpty())
                                    bit = first;
                                if (const QString second = operand(run, block, 2); !second.isEmpty())
                                    bit = second;
                                if (bit == u"ALL") {
                                    for (const QString &line : board::ShiftAllCommands(on))
                                        run.boardPort().SerWrite(line);
                                } else {
                                    run.boardPort().SerWrite(board::ShiftBitCommand(bit, on));
                                }
                                run.leaveBy();
                            });
    }

    table.registerBlock(QStringLiteral("ANALOGWRITE"), [](Interpreter &run, cBlock &block) {
        const QChar channel = board::pwmChannel(operand(run, block, 1));
        const QString value = operand(run, block, 2);
        // A null channel means the operand names no PWM pin, and the block is passed over without
        // a command.
        if (!channel.isNull())
            run.boardPort().SerWrite(board::PwmCommand(channel, value));
        run.leaveBy();
    });

    table.registerBlock(QStringLiteral("RGBCODE"), [](Interpreter &run, cBlock &block) {
        // All three colours are resolved before the first is sent, so a failing operand cannot
        // leave the light with a mix of old and new values.
        const QString red = operand(run, block, 1);
        const QString green = operand(run, block, 2);
        const QString blue = operand(run, block, 3);
        run.boardPort().SerWrite(board::PwmCommand(u'6', red));
        run.boardPort().SerWrite(board::PwmCommand(u'9', green));
        run.boardPort().SerWrite(board::PwmCommand(u'7', blue));
        run.leaveBy();
    });
}

void registerVirtualBlocks(BlockTable &table, BoardState &board)
{
    for (const bool on : {true, false}) {
        table.registerBlock(on ? QStringLiteral("DIO-ON") : QStringLiteral("DIO-OFF"),
                            [&board, on](Interpreter &run, cBlock &block) {
                                // The operand must match "O0" to "O7" exactly, whereas vPulseOUT
                                // below takes the bare digits "0" to "7".
                                const QString output = operand(run, block, 1);
                                for (int k = 0; k < 8; ++k) {
                                    if (output == QStringLiteral("O%1").arg(k)) {
                                        board.setVirtualOutput(k, on);
                                        break;
                                    }
                                }
                                run.leaveBy();
                            });
    }

    table.registerBlock(QStringLiteral("vPulseOUT"), [&board](Interpreter &run, cBlock &block) {
        const QString output = operand(run, block, 1);
        for (int k = 0; k < 8; ++k) {
            if (output != QString::number(k))
                continue;
            // As with the board's pulse: a bad time fails before the output goes on.
            const double seconds = pulseSeconds(operand(run, block, 2));
            board.setVirtualOutput(k, true);
            // Unlike PulseOUT, this waits only while the output is on; the program goes on as soon
            // as it is off.
            run.Pause(seconds);
            board.setVirtualOutput(k, false);
            break;
        }
        run.leaveBy();
    });

    table.registerBlock(QStringLiteral("INP"), [&board](Interpreter &run, cBlock &block) {
        // The same parameter picks the input and names the variable that receives it: "i3" stores
        // virtual input 3 in the variable i3.
        const QString name = block.zParam[2];
        // The callback is optional. When set, it runs before the lookup so that the block sees the
        // current inputs and not those of an earlier refresh.
        if (board.refreshVirtualInputs)
            board.refreshVirtualInputs();
        QString value;
        for (int k = 0; k < 8; ++k) {
            if (name == QStringLiteral("i%1").arg(k)) {
                value = NumberText(board.mVirtualInputs[static_cast<size_t>(k)]);
                break;
            }
        }
        // A name outside "i0" to "i7" still sets the variable, to an empty text.
        run.setVar(name, value);
        run.leaveBy();
    });
}

void registerInputBlocks(BlockTable &table, BoardState &board)
{
    table.registerBlock(QStringLiteral("ANALOGINP"), [&board](Interpreter &run, cBlock &block) {
        const QString channel = operand(run, block, 1);
        const BoardReadings &r = board.readings;
        // Stays empty for a channel other than A0 to A3, and the conversion then stores "0". The
        // variable is therefore set in either case.
        QString reading;
        if (channel == u"A0")
            reading = r.Analog0;
        else if (channel == u"A1")
            reading = r.Analog1;
        else if (channel == u"A2")
            reading = r.Analog2;
        else if (channel == u"A3")
            reading = r.Analog3;
        run.setVar(block.zParam[2], converted(reading));
        run.leaveBy();
    });

    table.registerBlock(QStringLiteral("aINP"), [&board](Interpreter &run, cBlock &block) {
        const QString name = block.zParam[2];
        QString value;
        for (int k = 0; k < 4; ++k) {
            // Names start at PIN2 while the array starts at 0, so "PIN4" reads element 2. Another
            // name stores an empty text, not "0" as ANALOGINP does.
            if (name == QStringLiteral("PIN%1").arg(k + 2)) {
                value = NumberText(board.mDigitalInputs[static_cast<size_t>(k)]);
                break;
            }
        }
        run.setVar(name, value);
        run.leaveBy();
    });

    table.registerBlock(QStringLiteral("SONAR"), [&board](Interpreter &run, cBlock &block) {
        run.setVar(block.zParam[1], converted(board.readings.SonarDistance));
        run.leaveBy();
    });

    table.registerBlock(QStringLiteral("DHT11"), [&board](Interpreter &run, cBlock &block) {
        // Both readings are converted before either variable is set, so the pair is taken
        // together.
        const QString temperature = converted(board.readings.Temperature);
        const QString humidity = converted(board.readings.Humidity);
        run.setVar(block.zParam[1], temperature);
        run.setVar(block.zParam[2], humidity);
        run.leaveBy();
    });

    table.registerBlock(QStringLiteral("LoadCell"), [&board](Interpreter &run, cBlock &block) {
        run.setVar(block.zParam[1], converted(board.readings.LoadCell));
        run.leaveBy();
    });

    table.registerBlock(QStringLiteral("RFIDINP"), [&board](Interpreter &run, cBlock &block) {
        // The tag is stored as it stands, because it is an identifier: passing it through the
        // number conversion would turn a tag that is not a number into "0".
        run.setVar(block.zParam[2], board.mLastRfidTag);
        run.leaveBy();
    });

    table.registerBlock(QStringLiteral("RFIDRESET"), [&board](Interpreter &run, cBlock &block) {
        // The cleared state is a single space, not an empty text. RFIDINP returns that space until
        // another tag is recorded, so programs that test for no tag must compare with it.
        board.mLastRfidTag = QStringLiteral(" ");
        run.setVar(block.zParam[1], board.mLastRfidTag);
        run.leaveBy();
    });
}

} // namespace

// The handlers keep a reference to board, so it must outlive the table and any run that uses it.
void registerBoardBlocks(BlockTable &table, BoardState &board)
{
    registerOutputBlocks(table, board);
    registerVirtualBlocks(table, board);
    registerInputBlocks(table, board);
}
