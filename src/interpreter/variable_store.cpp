/*
 * Keeps variables as parallel columns of names and values, and finds a column through up to three
 * stages. findColumn tries the current block's memo, then the answers remembered by text address,
 * and last the hash of case-folded names. Names have numbers that outlive a clear, while columns
 * do not, so mColumnOfName and mNameOfColumn must be updated together. Reads and writes both go
 * through findColumn; setVar adds a column when it finds none.
 */
#include "interpreter/variable_store.h"

#include "model/helpers.h"
#include "model/run_error.h"

namespace {

QString folded(const QString &name)
{
    return name.toCaseFolded();
}

} // namespace

VariableStore::VariableStore(ProgramState &state) : mState(state)
{
    clearVars();
}

void VariableStore::clearVars()
{
    // The names keep their numbers; only their columns go.
    for (const int name : mNameOfColumn)
        mColumnOfName[static_cast<std::size_t>(name)] = -1;
    mNameOfColumn.clear();
    mNames.assign({QString(), QStringLiteral("RETURN")});
    mValues.assign({QString(), QString()});
    // Remembered answers hold columns, not name numbers, so they would point to wrong variables
    // after a clear.
    mRemembered.clear();
    for (int column = 0; column < columnCount(); ++column) {
        const int name = nameNumber(folded(mNames[static_cast<std::size_t>(column)]));
        mColumnOfName[static_cast<std::size_t>(name)] = column;
        mNameOfColumn.push_back(name);
    }
    emit changed();
}

int VariableStore::nameNumber(const QString &foldedName) const
{
    const auto known = mNameNumbers.constFind(foldedName);
    if (known != mNameNumbers.constEnd())
        return *known;
    // Lookups fail past 32768 columns, so renumbering from the variables alone leaves about half
    // of the 65536 numbers free.
    if (mNameNumbers.size() >= kMaxNames)
        renumberNames();
    const int name = static_cast<int>(mColumnOfName.size());
    mNameNumbers.insert(foldedName, name);
    mColumnOfName.push_back(-1);
    return name;
}

void VariableStore::renumberNames() const
{
    // Each variable's name takes its column as its number.
    mNameNumbers.clear();
    mColumnOfName.clear();
    for (int column = 0; column < columnCount(); ++column) {
        mNameNumbers.insert(folded(mNames[static_cast<std::size_t>(column)]), column);
        mColumnOfName.push_back(column);
        mNameOfColumn[static_cast<std::size_t>(column)] = column;
    }
    // Block memos compare this count with their own, so raising it makes their old name numbers
    // unusable.
    ++mNumbering;
}

int VariableStore::findColumn(const QString &sName) const
{
    // The setVar that creates column number 32769 in the count still succeeds; the next lookup
    // throws. clearVars does no such lookup and so still works.
    if (columnCount() > kMaxColumns)
        throw RunError::overflow();
    const auto sameText = [&sName](const QString &text) {
        return text.constData() == sName.constData() && text.size() == sName.size();
    };
    ColumnMemo *memo = mColumnMemo;
    if (memo && memo->numbering == mNumbering) {
        for (const ColumnMemo::Entry &s : memo->entries) {
            if (sameText(s.text))
                return mColumnOfName[static_cast<std::size_t>(s.name)];
        }
    }
    const auto note = [this, memo, &sName](int name) {
        if (!memo)
            return;
        // Checked here and not earlier, because nameNumber may have renumbered the names during
        // this very lookup.
        if (memo->numbering != mNumbering) {
            memo->entries.fill(ColumnMemo::Entry{});
            memo->numbering = mNumbering;
            memo->next = 0;
        }
        memo->entries[memo->next] = ColumnMemo::Entry{sName, name};
        memo->next = (memo->next + 1) % memo->entries.size();
    };
    const Answer *remembered = mRemembered.find(sName);
    // A found column stays valid, but "absent" counts only at the same size: noted at 2 columns,
    // it is ignored once a third exists.
    if (remembered && (remembered->column >= 0 || remembered->columns == columnCount())) {
        if (remembered->column >= 0)
            note(mNameOfColumn[static_cast<std::size_t>(remembered->column)]);
        return remembered->column;
    }
    const QString foldedName = folded(sName);
    int column = -1;
    if (memo) {
        // Numbered, so that the block finds it through clears.
        const int name = nameNumber(foldedName);
        column = mColumnOfName[static_cast<std::size_t>(name)];
        note(name);
    } else if (const auto known = mNameNumbers.constFind(foldedName); known != mNameNumbers.constEnd()) {
        column = mColumnOfName[static_cast<std::size_t>(*known)];
    }
    mRemembered.remember(sName, Answer{column, columnCount()});
    return column;
}

void VariableStore::setVar(const QString &sName, const QString &Svalue)
{
    const int column = findColumn(sName);
    if (column >= 0) {
        mValues[static_cast<std::size_t>(column)] = Svalue;
    } else {
        // The number is fetched before the vectors grow, since renumberNames walks the columns and
        // needs mNames and mNameOfColumn to be equally long. columnCount() below is then the new
        // column's index.
        const int name = nameNumber(folded(sName));
        mColumnOfName[static_cast<std::size_t>(name)] = columnCount();
        mNameOfColumn.push_back(name);
        mNames.push_back(sName);
        mValues.push_back(Svalue);
    }
    emit changed();
}

QString VariableStore::getVar(const QString &sName)
{
    const int column = findColumn(sName);
    if (column < 0) {
        ShowMessage(mState, QStringLiteral("Variable: ") + sName + QStringLiteral(" - not defined!"));
        return QStringLiteral("0");
    }
    return mValues[column];
}

QString VariableStore::ifVarGetValue(const QString &text) const
{
    const int column = findColumn(text);
    return column < 0 ? text : mValues[column];
}
