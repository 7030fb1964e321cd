/*
 * Keeps the flowchart's blocks twice, in a list that gives their order and in a hash by
 * lower-cased key, and ties them to their canvas pictures. Adding, removing and clearing change
 * both containers together and advance the revision counter. Blocks can exist without pictures
 * when gLoadGui is off. Lines refer to blocks by key, so the link checks and the deletion of a
 * picture compare keys with the ends of the lines.
 */
#include "model/block_collection.h"

#include "model/helpers.h"
#include "model/program_state.h"
#include "model/run_error.h"
#include "platform/bulk_memory.h"

#include <algorithm>
#include <limits>

namespace {

// Folding the case makes "ID1" and "id1" the same block; each lookup has to use the same folding
// as the insertion.
TextKey keyOf(const QString &key)
{
    return {key.toLower()};
}

// Where a new block's picture goes relative to the clicked point.
bool placementOffset(int shape, double &dx, double &dy)
{
    // The offsets are subtracted from the clicked point: a rectangle placed at (100, 100) gets its
    // left at 75 and its top at 81. For an outline code not listed, the picture stays where it is.
    switch (shape) {
    case kRectangle: dx = 25; dy = 19; return true;
    case kOval:
    case kParallelogram: dx = 30; dy = 25; return true;
    case kCircle: dx = 9; dy = 9; return true;
    case kDiamond: dx = 40; dy = 25; return true;
    case kHexagon: dx = 35; dy = 19; return true;
    default: return false;
    }
}

} // namespace

// The duplicate test comes before a picture is loaded, so a refused key leaves the blocks and the
// canvas unchanged. The block enters the containers last, once its picture is set up.
BlockPtr Block_Collection::AddShape(int ShapeType, const QString &sKey, double iLeft, double iTop)
{
    mState.gModified = true;
    const TextKey key = keyOf(sKey);
    if (mByKey.contains(key))
        throw RunError::duplicateKey();

    auto block = std::allocate_shared<cBlock>(std::pmr::polymorphic_allocator<cBlock>(&platform::bulkMemory()), mState);
    if (mState.gLoadGui) {
        // Picture indexes are 16-bit, so 32767 is the last one. The count goes up only after
        // loadShape has returned.
        if (mState.gShapeCount == std::numeric_limits<std::int16_t>::max())
            throw RunError::overflow();
        const auto index = static_cast<std::int16_t>(mState.gShapeCount + 1);
        ShapeElement &e = mState.canvas.loadShape(index);
        mState.gShapeCount = index;
        block->theObjectShape = index;
        mState.gPreviousShape = mState.gSelectedShape;
        mState.gSelectedShape = index;

        block->setShape(ShapeType);
        mState.canvas.bringToFront(e);
        double dx = 0, dy = 0;
        if (placementOffset(block->Shape(), dx, dy)) {
            block->setShapeLeft(iLeft - dx);
            block->setShapeTop(iTop - dy);
        }
        block->bgColor = 0xFFFFFF;
        block->TextColor = 0;
        block->BorderColor = 0;
        block->setVisible(true);
    }
    // Set after theObjectShape, because setTagID also writes the key into the picture's tag.
    block->setTagID(sKey);
    mBlocks.push_back(block);
    mByKey.insert(key, block);
    ++mRevision;
    mState.canvas.touch();
    return block;
}

BlockPtr Block_Collection::Item(const QString &key) const
{
    return mByKey.value(keyOf(key));
}

BlockPtr Block_Collection::Item(int position) const
{
    // Positions count from 1; one outside the list gives a null pointer, whereas Remove raises an
    // error for it.
    if (position < 1 || position > count())
        return nullptr;
    return mBlocks[position - 1];
}

void Block_Collection::Remove(const QString &key)
{
    auto found = mByKey.find(keyOf(key));
    if (found == mByKey.end())
        throw RunError::invalidArgument();
    // This copy keeps the block at hand for the search in the list, as erasing the hash entry
    // invalidates the iterator.
    const BlockPtr block = found.value();
    mByKey.erase(found);
    mBlocks.erase(std::find(mBlocks.begin(), mBlocks.end(), block));
    ++mRevision;
}

void Block_Collection::Remove(int position)
{
    if (position < 1 || position > count())
        throw RunError::invalidArgument();
    const BlockPtr block = mBlocks[position - 1];
    // The hash entry is found through the block's current TagID, which therefore must still match
    // the key it was added under.
    mByKey.remove(keyOf(block->TagID()));
    mBlocks.erase(mBlocks.begin() + (position - 1));
    ++mRevision;
}

void Block_Collection::removeShape(int Index)
{
    if (Index == -1)
        return;
    ShapeElement *e = mState.canvas.shape(Index);
    if (!e)
        throw RunError::controlArrayElementMissing();
    const QString key = e->tag;
    // A block at either end of a line is not deleted: linkError is emitted and nothing has been
    // changed yet.
    for (const auto &line : mState.theLineCollection) {
        if (line->sFrom.compare(key, Qt::CaseInsensitive) == 0
            || line->sTo.compare(key, Qt::CaseInsensitive) == 0) {
            emit linkError(TranslateText(QStringLiteral("Cannot delete connected object.")));
            return;
        }
    }
    // The picture is hidden, not unloaded, and gShapeCount stays, so the next block gets a new
    // index.
    e->visible = false;
    Remove(key);
    mState.canvas.shp_Selector().visible = false;
    mState.gSelectedShape = -1;
    mState.canvas.touch();
}

QString Block_Collection::getFreeTagID() const
{
    // The lowest free number wins: with id1 and id3 taken the result is "id2". The candidate is
    // already lower case and needs no folding.
    for (int n = 1; n <= std::numeric_limits<std::int16_t>::max(); ++n) {
        const QString candidate = QStringLiteral("id%1").arg(n);
        if (!mByKey.contains(TextKey{candidate}))
            return candidate;
    }
    throw RunError::overflow();
}

int Block_Collection::getIndexFromTag(const QString &sTag) const
{
    // Through the key index: routing looks up both ends of every line, and
    // a search through the blocks made loading grow with the square of the
    // flowchart.
    const auto found = mByKey.constFind(keyOf(sTag));
    if (found == mByKey.constEnd() || !found.value())
        return -1;
    // An unknown key gives -1, but a known block without a picture is an error.
    const cBlock *block = found.value().get();
    if (!block->element())
        throw RunError::objectRequired();
    return block->theObjectShape;
}

void Block_Collection::checkLinks()
{
    // Each line is reported at most once: a wrong FROM hides a wrong TO.
    for (const auto &line : mState.theLineCollection) {
        const QString n = QString::number(line->theObjectLine);
        if (getIndexFromTag(line->sFrom) == -1)
            emit linkError(QStringLiteral("Line #") + n + QStringLiteral(" has wrong FROM"));
        else if (getIndexFromTag(line->sTo) == -1)
            emit linkError(QStringLiteral("Line #") + n + QStringLiteral(" has wrong TO"));
    }
}

bool Block_Collection::objectNameExists(const QString &sName) const
{
    return mByKey.contains(keyOf(sName));
}

void Block_Collection::clear()
{
    mBlocks.clear();
    mByKey.clear();
    ++mRevision;
}

void Block_Collection::reserve(int blocks)
{
    if (blocks <= count())
        return;
    mBlocks.reserve(static_cast<size_t>(blocks));
    mByKey.reserve(blocks);
}

void Block_Collection::swapContents(Block_Collection &other)
{
    std::swap(mBlocks, other.mBlocks);
    std::swap(mByKey, other.mByKey);
    // The revisions are advanced, not swapped, since the contents of both collections have
    // changed.
    ++mRevision;
    ++other.mRevision;
}
