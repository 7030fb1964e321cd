#pragma once
// The .wkz flowchart file: a line-positional Windows-1252 text (two count
// lines, 27-line block records, two separator lines, 3-line line records).
//
// Reading goes through plain records: the whole flowchart is parsed first,
// and the open flowchart is replaced only when that succeeded. The same records
// let the interpreter keep a caller's flowchart in memory across a
// sub-program call.
#include "model/run_error.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class ProgramState;

// The parameters [1]..[15] of a block record, read and written as the
// block's own zParam ([0] is unused), but holding only those up to the last
// one that is not empty: most blocks use two or three of the fifteen, and a
// whole flowchart is read into records before it is shown. A parameter past
// the last one held reads as empty.
class RecordParams {
public:
    RecordParams() = default;
    RecordParams(const std::array<QString, 16> &params); // a block's zParam
    // All sixteen, as a block holds them.
    std::array<QString, 16> all() const;

    const QString &operator[](std::size_t i) const;
    // Makes room up to `i`.
    QString &operator[](std::size_t i);

    friend bool operator==(const RecordParams &a, const RecordParams &b);

private:
    std::vector<QString> mHeld; // [1]..[n]
};

struct BlockRecord {
    QString key;
    std::int16_t shape = 0;
    float left = 0, top = 0;
    std::int16_t width = 0, height = 0;
    std::uint32_t bgColor = 0, borderColor = 0, textColor = 0;
    QString zAction;
    RecordParams zParam; // [1]..[15]

    friend bool operator==(const BlockRecord &, const BlockRecord &) = default;
};

struct LineRecord {
    QString from, to, caption;

    friend bool operator==(const LineRecord &, const LineRecord &) = default;
};

struct FlowchartData {
    std::vector<BlockRecord> blocks;
    std::vector<LineRecord> lines;

    friend bool operator==(const FlowchartData &, const FlowchartData &) = default;
};

// Parses file bytes (Windows-1252, or UTF-8 after a byte-order mark); a
// malformed file is a RunError whose description follows
// "Error loading: <path>" + CR LF. The first two lines decide: a file
// whose first two lines do not start with a number, or whose first lines
// are far longer than any count line, is "Not a Tarnwick flowchart file".
// Then only the records the two counts announce are read; what follows
// them is not. A line of more than 16 MiB is no flowchart either, and a
// file marked as UTF-8 whose lines are no valid UTF-8 is refused too.
// Without `readGeometry` ("Load GUI" off) the position, size and colour
// lines are skipped and stay 0.
FlowchartData parseFlowchart(const QByteArray &bytes, bool readGeometry = true);
// The same read from a file, line by line as the records need them: only a
// regular file is opened (a folder, a pipe or a device is refused before
// anything is read), and memory follows the flowchart, not the file's size.
// `path` is a local path.
FlowchartData readFlowchartFile(const QString &path, bool readGeometry = true);
// The file bytes of a flowchart: Windows-1252, or UTF-8 with a byte-order
// mark when the flowchart holds a character Windows-1252 lacks. Line breaks
// in parameters become "[\n]"; keys, types and captions lose CR and LF.
QByteArray formatFlowchart(const FlowchartData &data);

// The open flowchart as records (geometry from the picture elements of the
// blocks that have one, 0 for the others).
FlowchartData captureFlowchart(const ProgramState &state);
// Replaces the open flowchart by the records, as the reader builds it:
// elements unloaded, blocks added (geometry, colours, shown and captioned
// while "Load GUI" is on), lines added and routed. Leaves the current file,
// the caption and gModified to the caller (AddShape sets gModified).
// Records from parseFlowchart never fail here.
void applyFlowchart(ProgramState &state, const FlowchartData &data);

// Replaces the open flowchart by the file and makes it the current file;
// false when it does not exist (no message) or could not be read ("Error
// loading: " in the message window; the open flowchart, file, caption and
// gModified stay as they were).
bool load_FILE(ProgramState &state, const QString &sFile);
// Makes the path the current file: gCurrentFile, its folder as gCurrentDir
// and the window caption "Tarnwick Program - " and the path.
void setCurrentFile(ProgramState &state, const QString &path);
// Writes the open flowchart (platform::replaceFileContents); false on
// failure, with the message box "Error on SAVE_FILE: " and the system's
// text, the old file byte for byte as it was and gModified unchanged.
// Needs every block's picture element.
bool SAVE_FILE(ProgramState &state, const QString &path);
