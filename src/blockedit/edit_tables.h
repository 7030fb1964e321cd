#pragma once
// The two vocabularies of block editing, as data: which dialog Edit opens
// for each block type, and what Duplicate fills and arms for each block
// type. Every type of the block catalogue has a row in both tables; types
// are compared exactly, with case.
#include "editor/palette.h"

#include <QString>
#include <vector>

enum class EditKind {
    Dialog,       // the row's dialog, pre-filled from the block
    NeedsBoard,   // the row's dialog, only while the board is connected
    NotEditable,  // "<type> can not be edited!"
    Nothing,      // no dialog and no message
    NotSupported, // "Edit not supported yet for function: <type>. sorry"
};

struct EditRow {
    std::vector<const char *> types;
    const char *form; // the dialog's form name; nullptr for none
    EditKind kind;
};

// The edit dispatch, in the order of comparison.
const std::vector<EditRow> &editDispatch();
// The row of a type; nullptr for a text no row holds (the fallback message).
const EditRow *findEditRow(const QString &type);

struct DuplicateRow {
    std::vector<const char *> types;
    const char *form;    // the dialog that is filled; nullptr for none
    const char *keyword; // the tool keyword armed; nullptr: the type itself; "" nothing is armed
    ToolCursor cursor;
    int marker;          // palette marker shown, or kMarkersUnchanged
};

// The duplication table, in the order of comparison.
const std::vector<DuplicateRow> &duplicateTable();
const DuplicateRow *findDuplicateRow(const QString &type);
// The keyword a row arms for a type ("" for none).
QString duplicateKeyword(const DuplicateRow &row, const QString &type);

// True when the text is exactly one letter A to Z, in either case.
bool IsLetter(const QString &text);
