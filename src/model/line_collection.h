#pragma once
// The lines of the open flowchart in creation order. The order matters: a
// block leaves by the first matching line.
#include "model/line.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class ProgramState;

using LinePtr = std::shared_ptr<cLine>;

class Line_Collection : public QObject {
    Q_OBJECT
public:
    explicit Line_Collection(ProgramState &state) : mState(state) {}

    // Captions every line between the two blocks (either direction) and
    // centres its label on the segment.
    void AddCaptionToLine(const QString &sFrom, const QString &sTo, const QString &sCaption);
    // Appends a line; empty ends raise linkError and give none.
    LinePtr AddLine(const QString &sFrom, const QString &sTo, const QString &sCaption);
    // 1-based; a position out of range is error 9.
    LinePtr Item(int position) const;
    int count() const { return static_cast<int>(mLines.size()); }
    void Remove(int position);

    std::vector<LinePtr>::const_iterator begin() const { return mLines.begin(); }
    std::vector<LinePtr>::const_iterator end() const { return mLines.end(); }

    // Deletes every line between the blocks of elements xFrom and xTo.
    void deleteLine(int xFrom, int xTo);
    void updateAllLines();
    void updateConntectedLines(const QString &sTag);

    void clear()
    {
        mLines.clear();
        ++mRevision;
    }
    void swapContents(Line_Collection &other)
    {
        std::swap(mLines, other.mLines);
        ++mRevision;
        ++other.mRevision;
    }

    // Changes with every line added or removed, so that an index of the
    // lines (the interpreter's successor search) knows when to rebuild.
    std::uint64_t revision() const { return mRevision; }

signals:
    void linkError(const QString &sERROR);

private:
    ProgramState &mState;
    std::vector<LinePtr> mLines;
    std::uint64_t mRevision = 0;
};
