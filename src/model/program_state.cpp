#include "model/program_state.h"

#include "model/helpers.h"

ProgramState::ProgramState()
    : theBlockCollection(*this), theLineCollection(*this)
{
    // The main window's link-error handlers: straight to the message window.
    connect(&theBlockCollection, &Block_Collection::linkError, this,
            [this](const QString &text) { ShowMessage(*this, text); });
    connect(&theLineCollection, &Line_Collection::linkError, this,
            [this](const QString &text) { ShowMessage(*this, text); });
}

ProgramState::~ProgramState() = default;
