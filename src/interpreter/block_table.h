#pragma once
// The dispatch table of the interpreter step: block type -> block case.
//
// A block case is the code that executes one block of one type. It is
// called with the interpreter and the block (which is `run.gCurrentBlock`)
// and ends in one of three ways:
//   (a) it leaves along a line: `run.leaveBy()` or `run.leaveBy("YES")`
//       (sets gCurrentBlock to NextBlock(block, label));
//   (b) it sets `run.gCurrentBlock` itself (sub-program calls);
//   (c) it ends the run: `ShowMessage(...)` then `run.TerminateExecution()`.
//
// Errors. Every case runs under the rule report-and-end: any RunError (or
// other exception) that leaves the case ends the step with the four-line
// "ERROR CATCHED" report and ends the run. A case whose blocks pass over
// failures wraps each operation in `run.skipErrors([&] { ... })` (the rule
// skip-errors); a case with its own handler catches RunError itself, reports
// in its own way and leaves with `run.leaveBy()` (own-handler).
//
// Registration: one call per block type, in a registration function of the
// file that implements the cases:
//
//   void registerConsoleBlocks(BlockTable &table)
//   {
//       table.registerBlock(QStringLiteral("INPUT"), inputBlock);
//       table.registerBlock(QStringLiteral("OUTPUT"), outputBlock);
//   }
//
// Cases in src/interpreter/ name their registration function once in
// registerInterpreterBlocks() (block_table.cpp); every Interpreter starts
// with those. Libraries above the interpreter (board, internet) register on
// the instance that the main window creates:
// `registerBoardBlocks(run.blocks())`, and their tests do the same on the
// interpreter they make. A type that is not in the table ends the run as an
// unrecognised type.
#include "interpreter/text_memo.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class Interpreter;
class cBlock;

using BlockCase = std::function<void(Interpreter &run, cBlock &block)>;

class BlockTable {
public:
    // Adds the case of a type (compared exactly, with letter case). Every
    // type has one case: registering a type twice is a programming error
    // (std::logic_error).
    void registerBlock(const QString &type, BlockCase blockCase);
    // Puts a case in place of the registered one, or adds it: for tests
    // that stand in a fake for a block built elsewhere.
    void replaceBlock(const QString &type, BlockCase blockCase);

    // The case of a type; nullptr when none is registered.
    const BlockCase *find(const QString &type) const;
    bool contains(const QString &type) const { return mCases.contains(type); }
    // Grows whenever a case is added or replaced: a case found before may
    // have moved or gone.
    std::uint64_t revision() const { return mRevision; }

private:
    QHash<QString, BlockCase> mCases;
    // The cases found for the types of the blocks run so far; emptied
    // whenever a case is added or replaced (the table may move them then).
    mutable TextMemo<const BlockCase *> mFound;
    std::uint64_t mRevision = 0;
};

// Registers every block case built in src/interpreter/.
void registerInterpreterBlocks(BlockTable &table);

// The flow blocks of the spine: START, STOP, FUNCTION, INTERSECTION.
void registerFlowBlocks(BlockTable &table);
// INPUT and OUTPUT on the console.
void registerConsoleBlocks(BlockTable &table);
// DEFINITION, Pi, ASSIGN, ADD, SUBTRACT, MULTIPLY, DIVIDE, JOIN, COMP,
// MATHEXPRESSION.
void registerValueBlocks(BlockTable &table);
// The seven IF_ decisions.
void registerDecisionBlocks(BlockTable &table);
// ROUND, FIX, SINE, COS, TAN, LOG, ABS, SQR, RND, POWER, MAX, MIN.
void registerMathBlocks(BlockTable &table);
// CRFILE and WRDATA: comma-separated data files.
void registerDataLoggingBlocks(BlockTable &table);
// WINDOW: the run-time user window.
void registerWindowBlocks(BlockTable &table);
// TON, TRESET, TIMER, TIMESET1, StopWatch.
void registerTimerBlocks(BlockTable &table);
