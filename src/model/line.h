#pragma once
// One directed line from block `sFrom` to block `sTo` with a caption. While
// "Load GUI" is on it owns the five canvas elements of its index
// (`ln`, `aDot`, `arrUp`, `arrDown`, `lblLineCap`).
#include <QPointF>
#include <QString>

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

    // Re-routes the line between its two blocks: the connector, the arrow
    // head, the end dot (line routing).
    void updateLine();

    // The side of a block ("T", "B", "L" or "R") the line leaves or enters by,
    // and the point on it (line routing).
    QString SuitableSide(const cBlock &from, const cBlock &to) const;

    ProgramState &state() const { return *mState; }

private:
    ProgramState *mState;
    QString mCaption;
};
