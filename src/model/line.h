#pragma once
// One directed line from block `sFrom` to block `sTo` with a caption. While
// "Load GUI" is on it owns the five canvas elements of its index
// (`ln`, `aDot`, `arrUp`, `arrDown`, `lblLineCap`).
#include <QString>
#include <cstdint>

class ProgramState;
class cBlock;

class cLine {
public:
    explicit cLine(ProgramState &state) : mState(&state) {}

    // Index of the line's elements, -1 for none.
    int theObjectLine = -1;
    QString sFrom;
    QString sTo;

    const QString &sCaption() const { return mCaption; }
    // Stores the caption; with elements, writes the label and shows it when
    // the text is not empty, hides it when it is.
    void setSCaption(const QString &caption);

    // Re-routes the line between its two blocks: each end on the middle of
    // the side that faces the other block, the caption label centred on the
    // segment, and, when the segment moved, the arrow head and the end dot.
    // Does nothing while "Load GUI" is off or a block is missing.
    void updateLine();

    // The side of a block (1 left, 2 top, 3 right, 4 bottom) that faces the
    // point (px, py), for a block centred on (cx, cy) of size w x h. A block
    // of width or height 0 gives 4.
    static void SuitableSide(const std::int32_t &cx, const std::int32_t &cy, const std::int32_t &w,
                             const std::int32_t &h, const std::int32_t &px, const std::int32_t &py,
                             std::uint8_t &side);

    ProgramState &state() const { return *mState; }

private:
    // Places the end dot and the two arrow strokes at the entering end.
    void DrawArrowHead();

    ProgramState *mState;
    QString mCaption;
};
