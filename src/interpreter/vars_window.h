#pragma once
// The variable window `frmVars` (caption "Variables"): a live view of the
// variable store, names in the top row and values below them in creation
// order. Closing it with its close box only hides it.
#include "interpreter/grid_window.h"

class VariableStore;

class frmVars : public GridWindow {
    Q_OBJECT
public:
    explicit frmVars(VariableStore &store, QWidget *parent = nullptr);
    void refresh() override;

protected:
    void placeOnFirstShow() override;

private:
    VariableStore &mStore;
};
