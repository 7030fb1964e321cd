#pragma once
// The variable store: every variable of a run, one global table of named
// texts shared by the main program and its sub-programs. The window
// `frmVars` shows it; the store itself has no widgets.
//
// Column 0 is a hidden slot with the empty name; columns 1.. hold one
// variable each, in creation order. Names are compared without regard to
// case; a name keeps the spelling of its first `setVar`. After a clear only
// "RETURN" exists, with the empty value.
#include "interpreter/text_memo.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class ProgramState;

class VariableStore : public QObject {
    Q_OBJECT
public:
    explicit VariableStore(ProgramState &state);

    // Empties the store; afterwards only "RETURN" (value "") and the hidden
    // empty-name slot ("") exist.
    void clearVars();
    // Stores the value under the name; creates the variable when needed.
    void setVar(const QString &sName, const QString &Svalue);
    // The variable's value; for a name the store does not hold, "0" and the
    // message "Variable: <name> - not defined!".
    QString getVar(const QString &sName);
    // The operand rule: the variable's value, or the text itself when no
    // variable has that name (no message).
    QString ifVarGetValue(const QString &text) const;

    // Whether a variable of that name exists (the empty name always does).
    bool exists(const QString &sName) const { return findColumn(sName) >= 0; }

    // Columns including the hidden slot 0, for the window.
    int columnCount() const { return static_cast<int>(mNames.size()); }
    const QString &nameAt(int column) const { return mNames.at(column); }
    const QString &valueAt(int column) const { return mValues.at(column); }

    // A block's own memo of the names its texts stand for, kept beside the
    // block by the interpreter, so that a step along a long chart (whose
    // every block has texts of its own) looks up no name. An entry holds the
    // number the store gave the text's case-folded name, which keeps its
    // meaning through clears (a run starts with one), while its text is the
    // very string the block holds (the entry keeps a reference, so no other
    // text can take its address); the column comes from the number.
    struct ColumnMemo {
        struct Entry {
            QString text;
            int name = -1; // the name's number
        };
        std::array<Entry, 4> entries;
        std::uint64_t numbering = 0; // the store's numbering of the names
        unsigned next = 0;           // the entry the next new text takes
    };
    // The memo the lookups of the step in progress use first (none: null);
    // the previous one is returned.
    ColumnMemo *useColumnMemo(ColumnMemo *memo)
    {
        ColumnMemo *previous = mColumnMemo;
        mColumnMemo = memo;
        return previous;
    }

    // Column positions are 16-bit: past this many columns every lookup
    // overflows (error 6).
    static constexpr int kMaxColumns = 32768;

signals:
    // Something changed; the window refreshes when it next can.
    void changed();

private:
    // The column of the name, -1 when absent; error 6 past the column limit.
    int findColumn(const QString &sName) const;

    ProgramState &mState;
    std::vector<QString> mNames;
    std::vector<QString> mValues;
    // Every case-folded name the store has met, as a variable or through a
    // block's memo, numbered once, with the column each number has now (-1:
    // no variable), and the number of each column. A clear only empties
    // the columns, so that the numbers in the blocks' memos hold across
    // runs. Past kMaxNames the names are numbered afresh from the
    // variables alone (a new numbering: every memo starts again).
    static constexpr int kMaxNames = 65536;
    int nameNumber(const QString &foldedName) const;
    void renumberNames() const;
    mutable QHash<QString, int> mNameNumbers;
    mutable std::vector<int> mColumnOfName;
    mutable std::vector<int> mNameOfColumn;
    mutable std::uint64_t mNumbering = 1;
    // What findColumn answered for a text, so that a block reading the same
    // operand on every step folds and looks it up only once: a column holds
    // until the store is cleared (which empties the memo), "no variable"
    // only while no variable has been created since (the store only grows
    // between clears, so the column count tells).
    struct Answer {
        int column = -1;
        int columns = 0; // columnCount() when asked
    };
    mutable TextMemo<Answer> mRemembered;
    ColumnMemo *mColumnMemo = nullptr;
};
