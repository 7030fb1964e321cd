#pragma once
// The stack window `frmStack` (caption "Stack"): the 250 rows of the call
// stack with their numbers, the marker "SP >" on the top entry's row and
// the entries. Closing it with its close box only hides it.
#include "interpreter/grid_window.h"

class CallStack;

class frmStack : public GridWindow {
    Q_OBJECT
public:
    explicit frmStack(CallStack &stack, QWidget *parent = nullptr);
    void refresh() override;

private:
    CallStack &mStack;
};
