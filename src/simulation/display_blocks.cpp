/*
 * Carries out four kinds of block that show something: on the console, in the display windows,
 * through the board or in the image viewer. registerDisplayBlocks enters one handler for each into
 * the block table. A handler takes its parameters from the block, writes to its target and ends
 * with leaveBy. Writes to a window depend on its open state in DisplayState; while it is closed,
 * nothing is written.
 */
#include "simulation/display_blocks.h"

#include "board/board_commands.h"
#include "interpreter/interpreter.h"
#include "model/block.h"
#include "model/helpers.h"
#include "model/numbers.h"
#include "model/run_error.h"
#include "platform/clock.h"
#include "platform/time_text.h"
#include "simulation/display_state.h"

#include <cmath>

namespace {

QString operand(Interpreter &run, const cBlock &block, int k)
{
    return run.ifVarGetValue(block.zParam[k]);
}

// The gauge a code "W4".."W8" addresses; false for any other code.
bool gaugeOfCode(const QString &code, Gauge &gauge)
{
    // The position is cast to Gauge, so the codes must stand in the order of that enumeration:
    // "W6" gives 2.
    static const char *const codes[kGaugeCount] = {"W4", "W5", "W6", "W7", "W8"};
    for (int k = 0; k < kGaugeCount; ++k) {
        if (code == QLatin1String(codes[k])) {
            gauge = static_cast<Gauge>(k);
            return true;
        }
    }
    return false;
}

void vdisplayBlock(Interpreter &run, cBlock &block, DisplayState &displays)
{
    // All three operands are fetched before the code is looked at, even those it does not use.
    // Errors are not caught here: one thrown on the way leaves the handler before leaveBy.
    const QString a = operand(run, block, 1);
    const QString w = operand(run, block, 2);
    const QString b = operand(run, block, 3);
    Gauge gauge{};
    if (w == u"W1") {
        run.console.printLine(NumberText(ReadNumber(a)), false);
    } else if (w == u"W2") {
        // The text is handed over unconverted; the counter's own timer turns it into a number.
        if (displays.gCounterOpen)
            displays.setCounterText(a);
    } else if (w == u"W3") {
        if (displays.gAnalysisChartOpen) {
            // Channel 1 is written before the second value is read: a
            // failing second value leaves channel 1 written.
            displays.setChartCaption(1, LabelNumberText(std::fabs(ReadNumber(a))));
            displays.setChartCaption(2, LabelNumberText(std::fabs(ReadNumber(b))));
        }
    } else if (gaugeOfCode(w, gauge)) {
        if (displays.gaugeOpen(gauge))
            displays.gauge(gauge).setValue(GaugeNumber(a));
    }
    run.leaveBy();
}

// The text without the blanks in front of it.
QString withoutLeadingBlanks(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    return text.mid(i);
}

void showNumberBlock(Interpreter &run, cBlock &block)
{
    run.skipErrors([&] {
        // The operand is fetched inside skipErrors, so a failure there skips the write as well.
        run.boardPort().SerWrite(board::SegmentNumberCommand(withoutLeadingBlanks(operand(run, block, 1))));
    });
    run.leaveBy();
}

void eclockBlock(Interpreter &run, cBlock &block)
{
    // One reading: the hour and minute sent and the time stored belong to
    // the same moment, also on the stroke of an hour.
    QTime now;
    // If the reading fails, now stays a default QTime, which is invalid, and nothing is sent or
    // stored.
    run.skipErrors([&] { now = platform::clock().now().time(); });
    if (now.isValid()) {
        run.skipErrors([&] { run.boardPort().SerWrite(board::SegmentTimeCommand(now.hour(), now.minute())); });
        run.skipErrors([&] { run.setVar(block.zParam[2], platform::longTimeText(now)); });
    }
    run.leaveBy();
}

void imageViewerBlock(Interpreter &run, cBlock &block, DisplayState &displays)
{
    if (displays.mImageViewerOpen) {
        // Guarded separately, so a picture that fails to load does not keep the caption from being
        // set.
        run.skipErrors([&] { displays.loadViewerPicture(NativePath(block.zParam[1])); });
        run.skipErrors([&] { displays.setViewerCaption(block.zParam[2]); });
    }
    run.leaveBy();
}

} // namespace

QString LabelNumberText(double value)
{
    // A text "0.5" becomes " .5" and "-0.25" becomes "-.25"; the blank stands where a negative
    // number has its minus.
    QString text = NumberText(value);
    if (text.startsWith(QStringLiteral("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QStringLiteral("-0.")))
        text.remove(1, 1);
    return value >= 0 ? QLatin1Char(' ') + text : text;
}

int GaugeNumber(const QString &text)
{
    if (!IsNumericText(text))
        throw RunError::typeMismatch();
    return ToInt16(ReadNumber(text));
}

void registerDisplayBlocks(BlockTable &table, DisplayState &displays)
{
    // The handler keeps a reference, so displays must outlive every use of the table's entry.
    table.registerBlock(QStringLiteral("VDISPLAY"),
                        [&displays](Interpreter &run, cBlock &block) { vdisplayBlock(run, block, displays); });
    table.registerBlock(QStringLiteral("ShowNumber"), showNumberBlock);
    table.registerBlock(QStringLiteral("EClock"), eclockBlock);
    table.registerBlock(QStringLiteral("ImageViewer"),
                        [&displays](Interpreter &run, cBlock &block) { imageViewerBlock(run, block, displays); });
}
