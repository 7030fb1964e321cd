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
    mIndex.insert(QString(), 0);
    mIndex.insert(folded(mNames[1]), 1);
    emit changed();
}

int VariableStore::findColumn(const QString &sName) const
{
    if (columnCount() > kMaxColumns)
        throw RunError::overflow();
    if (const Answer *remembered = mRemembered.find(sName)) {
        if (remembered->column >= 0 || remembered->columns == columnCount())
            return remembered->column;
    }
    const int column = mIndex.value(folded(sName), -1);
    mRemembered.remember(sName, Answer{column, columnCount()});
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
