/*
 * A fixed array serves as the stack, and changed() follows each successful change.
 */
#include "interpreter/call_stack.h"

void CallStack::clearStack()
{
    mEntries.fill(QStringLiteral("?"));
    mSp = kEmpty;
    emit changed();
}

bool CallStack::push(const QString &value)
{
    if (isFull())
        return false;
    // Moving first puts the first entry in row 248 and the last in row 0.
    --mSp;
    mEntries[mSp] = value;
    emit changed();
    return true;
}

bool CallStack::pop(QString &value)
{
    if (isEmpty())
        return false;
    value = mEntries[mSp];
    ++mSp;
    emit changed();
    return true;
}

QString CallStack::entry(int row) const
{
    if (row < 0 || row >= kRows)
        return {};
    return mEntries[row];
}
