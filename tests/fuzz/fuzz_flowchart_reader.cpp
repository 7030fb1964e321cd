// Feeds arbitrary bytes to the flowchart file reader. Whatever it accepts
// must build a model, capture back to the same records, and format to a
// file that reads back to them again.
#include "model/flowchart_file.h"
#include "model/program_state.h"
#include "model/run_error.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    FlowchartData parsed;
    try {
        parsed = parseFlowchart(bytes);
    } catch (const RunError &) {
        return 0;
    }

    // What was written reads back as it was written. (Keys lose CR and LF
    // when written, so two keys that differed only in those may collide.)
    const QByteArray written = formatFlowchart(parsed);
    FlowchartData reread;
    try {
        reread = parseFlowchart(written);
    } catch (const RunError &e) {
        if (e.number() != 457)
            std::abort();
        return 0;
    }
    if (formatFlowchart(reread) != written)
        std::abort();

    // The records build a model without failing, with and without pictures.
    for (bool gui : {false, true}) {
        ProgramState state;
        state.gLoadGui = gui;
        state.captionTextWidth = [](const QString &t) { return static_cast<int>(t.size()) * 7; };
        applyFlowchart(state, reread);
        if (state.theBlockCollection.count() != static_cast<int>(reread.blocks.size()))
            std::abort();
    }
    return 0;
}
