#pragma once
// The .wkz flowchart file: a line-positional Windows-1252 text (two count
// lines, 27-line block records, two separator lines, 3-line line records).
//
// Reading goes through plain records: the whole file is parsed first, and
// the open flowchart is replaced only when that succeeded. The same records
// let the interpreter keep a caller's flowchart in memory across a
// sub-program call.
#include "model/run_error.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class ProgramState;

struct BlockRecord {
    QString key;
    std::int16_t shape = 0;
    float left = 0, top = 0;
    std::int16_t width = 0, height = 0;
    std::uint32_t bgColor = 0, borderColor = 0, textColor = 0;
    QString zAction;
    std::array<QString, 16> zParam; // [1]..[15]
};

struct LineRecord {
    QString from, to, caption;
};

struct FlowchartData {
    std::vector<BlockRecord> blocks;
    std::vector<LineRecord> lines;
};

// Parses file bytes; a malformed file is a RunError whose description
// follows "Error loading: <path>" + CR LF.
FlowchartData parseFlowchart(const QByteArray &bytes);
// The file bytes of a flowchart.
QByteArray formatFlowchart(const FlowchartData &data);

// The open flowchart as records (geometry from the picture elements while
// "Load GUI" is on).
FlowchartData captureFlowchart(const ProgramState &state);
// Replaces the open flowchart by the records, as the reader builds it.
void applyFlowchart(ProgramState &state, const FlowchartData &data);

// Replaces the open flowchart by the file; false when it does not exist or
// could not be read (reported in the message window, nothing changed).
bool load_FILE(ProgramState &state, const QString &sFile);
// Writes the open flowchart; false (and a message box) on failure.
bool SAVE_FILE(ProgramState &state, const QString &path);
