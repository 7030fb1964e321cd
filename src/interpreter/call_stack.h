#pragma once
// The call stack: 250 rows of text entries (rows 0 .. 249) that grow toward
// row 0. `Sp` is the row of the top entry; an empty stack has Sp = 249, so
// at most 249 entries fit. The window `frmStack` shows it (row number, the
// marker "SP >" on row Sp, the entry); the stack itself has no widgets.
//
// These are the raw operations. The interpreter's PUSH and POP add what a
// run needs around them (the overflow and empty-stack messages, ending the
// run); blocks use those.
#include <QObject>
#include <QString>
#include <array>

class CallStack : public QObject {
    Q_OBJECT
public:
    static constexpr int kRows = 250;
    static constexpr int kEmpty = kRows - 1;

    CallStack() { clearStack(); }

    // Every entry becomes "?" and the stack is empty.
    void clearStack();

    int Sp() const { return mSp; }
    bool isEmpty() const { return mSp == kEmpty; }
    bool isFull() const { return mSp == 0; }

    // Puts a text on top; false (nothing stored, Sp unchanged) when full.
    bool push(const QString &value);
    // Removes the top text; false when empty. A popped row keeps its text.
    bool pop(QString &value);

    // The text in a row (0 .. 249); "" outside.
    QString entry(int row) const;

signals:
    void changed();

private:
    std::array<QString, kRows> mEntries;
    int mSp = kEmpty;
};
