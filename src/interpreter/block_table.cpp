/*
 * Maps block types to their cases, with a memo of past lookups in front of the hash that both
 * registering methods empty before they change it.
 */
#include "interpreter/block_table.h"

#include <stdexcept>

void BlockTable::registerBlock(const QString &type, BlockCase blockCase)
{
    if (mCases.contains(type))
        throw std::logic_error("block type registered twice: " + type.toStdString());
    mFound.clear();
    ++mRevision;
    mCases.insert(type, std::move(blockCase));
}

void BlockTable::replaceBlock(const QString &type, BlockCase blockCase)
{
    mFound.clear();
    ++mRevision;
    mCases.insert(type, std::move(blockCase));
}

const BlockCase *BlockTable::find(const QString &type) const
{
    if (const BlockCase *const *found = mFound.find(type))
        return *found;
    const auto it = mCases.constFind(type);
    const BlockCase *blockCase = it == mCases.constEnd() ? nullptr : &it.value();
    // A miss is remembered too, as nullptr; because registering empties the memo, a type looked up
    // too early is still found later.
    mFound.remember(type, blockCase);
    return blockCase;
}

// No two of these functions may add the same type, since registerBlock throws on a duplicate.
void registerInterpreterBlocks(BlockTable &table)
{
    // One line per file of block cases in this folder.
    registerFlowBlocks(table);
    registerConsoleBlocks(table);
    registerValueBlocks(table);
    registerDecisionBlocks(table);
    registerMathBlocks(table);
    registerDataLoggingBlocks(table);
    registerWindowBlocks(table);
    registerTimerBlocks(table);
}
