#pragma once
// The blocks of the open flowchart, in insertion order, keyed by TagID
// (keys unique without regard to case).
#include "model/block.h"
#include "model/text_key.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class ProgramState;

using BlockPtr = std::shared_ptr<cBlock>;

class Block_Collection : public QObject {
    Q_OBJECT
public:
    explicit Block_Collection(ProgramState &state) : mState(state) {}

    // Creates, binds, places and adds a block. A duplicate key (any case)
    // fails with error 457 before anything is created.
    BlockPtr AddShape(int ShapeType, const QString &sKey, double iLeft, double iTop);

    // Never fails: none for a missing key (looked up without regard to
    // case) or a position out of 1..count.
    BlockPtr Item(const QString &key) const;
    BlockPtr Item(int position) const;
    int count() const { return static_cast<int>(mBlocks.size()); }

    // Removes the record only; a missing key or position is error 5.
    void Remove(const QString &key);
    void Remove(int position);

    // Enumeration in insertion order.
    std::vector<BlockPtr>::const_iterator begin() const { return mBlocks.begin(); }
    std::vector<BlockPtr>::const_iterator end() const { return mBlocks.end(); }

    // Deletes the block shown by element `Index` unless a line touches it.
    void removeShape(int Index);
    void removeShape_p(int Index) { removeShape(Index); }

    // The smallest key "id<n>" that no block has, compared without case.
    QString getFreeTagID() const;
    // The element index of the block whose TagID is sTag, compared without
    // regard to case as every key is; -1 for none; error 91 when that block
    // has no element.
    int getIndexFromTag(const QString &sTag) const;
    // Reports every line whose FROM or TO names no block.
    void checkLinks();
    bool objectNameExists(const QString &sName) const;

    // Empties the collection (the file reader unloads the elements itself).
    void clear();
    // Makes room for that many blocks in all, so that adding them does not
    // grow the key index step by step.
    void reserve(int blocks);
    // Exchanges the contents with another collection of the same program.
    void swapContents(Block_Collection &other);

    // Changes with every block added or removed, so that what is kept about
    // the blocks (the interpreter's successors) knows when to look again.
    std::uint64_t revision() const { return mRevision; }

signals:
    void linkError(const QString &sERROR);

private:
    ProgramState &mState;
    std::vector<BlockPtr> mBlocks;
    QHash<TextKey, BlockPtr> mByKey; // lower-case key
    std::uint64_t mRevision = 0;
};
