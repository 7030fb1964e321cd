#pragma once
// The stack window `frmStack` (caption "Stack"): the 250 rows of the call
// stack with their numbers, the marker "SP >" on the top entry's row and
// the entries. Closing it with its close box only hides it.
#include <QWidget>

class QTableWidget;
class CallStack;

class frmStack : public QWidget {
    Q_OBJECT
public:
    explicit frmStack(CallStack &stack, QWidget *parent = nullptr);

    QTableWidget *grid() const { return mGrid; }
    void refresh();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void scheduleRefresh();

    CallStack &mStack;
    QTableWidget *mGrid;
    bool mRefreshPending = false;
};
