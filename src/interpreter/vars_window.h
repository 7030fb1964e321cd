#pragma once
// The variable window `frmVars` (caption "Variables"): a live view of the
// variable store, names in the top row and values below them in creation
// order. Closing it with its close box only hides it.
#include <QWidget>

class QTableWidget;
class VariableStore;

class frmVars : public QWidget {
    Q_OBJECT
public:
    explicit frmVars(VariableStore &store, QWidget *parent = nullptr);

    QTableWidget *grid() const { return mGrid; }
    // Shows the store's current contents now.
    void refresh();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void scheduleRefresh();

    VariableStore &mStore;
    QTableWidget *mGrid;
    bool mRefreshPending = false;
    bool mPlaced = false;
};
