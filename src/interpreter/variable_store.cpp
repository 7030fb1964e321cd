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
    mNames.assign({QString(), QStringLiteral("RETURN")});
    mValues.assign({QString(), QString()});
    mIndex.clear();
    mRemembered.clear();
    ++mGeneration;
    mIndex.insert(QString(), 0);
    mIndex.insert(folded(mNames[1]), 1);
    emit changed();
}

int VariableStore::findColumn(const QString &sName) const
{
    if (columnCount() > kMaxColumns)
        throw RunError::overflow();
    ColumnMemo::Entry *slot = nullptr;
    if (ColumnMemo *memo = mColumnMemo) {
        if (memo->generation != mGeneration) {
            memo->entries.fill(ColumnMemo::Entry{});
            memo->generation = mGeneration;
            memo->next = 0;
        }
        for (ColumnMemo::Entry &s : memo->entries) {
            if (s.text.constData() == sName.constData() && s.text.size() == sName.size()) {
                if (s.column >= 0 || s.columns == columnCount())
                    return s.column;
                slot = &s;
                break;
            }
        }
        if (!slot) {
            slot = &memo->entries[memo->next];
            memo->next = (memo->next + 1) % memo->entries.size();
        }
    }
    int column = -1;
    const Answer *remembered = mRemembered.find(sName);
    if (remembered && (remembered->column >= 0 || remembered->columns == columnCount())) {
        column = remembered->column;
    } else {
        column = mIndex.value(folded(sName), -1);
        mRemembered.remember(sName, Answer{column, columnCount()});
    }
    if (slot)
        *slot = ColumnMemo::Entry{sName, column, columnCount()};
    return column;
}

void VariableStore::setVar(const QString &sName, const QString &Svalue)
{
    const int column = findColumn(sName);
    if (column >= 0) {
        mValues[column] = Svalue;
    } else {
        mIndex.insert(folded(sName), columnCount());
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
