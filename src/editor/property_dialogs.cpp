/*
 * Answers requests for a property dialog with messages. Only the new-block path changes anything:
 * it fills in the block, so that the block survives without a dialog. The other two look at the
 * window's state and report through ShowMessage.
 */
#include "editor/property_dialogs.h"

#include "editor/creation_defaults.h"
#include "editor/main_window.h"
#include "model/block.h"
#include "model/helpers.h"
#include "model/program_state.h"

void StandInPropertyDialogs::showNewBlockDialog(frmMain &window, const CreationRow &row, const QString &keyword,
                                                cBlock &block)
{
    ProgramState &state = window.state();
    // A type must be in place on return: by the contract in the header, an empty zAction makes the
    // editor remove the new block.
    block.zAction = defaultTypeForKeyword(keyword);
    block.setCaptionToAction();
    state.gModified = true;
    ShowMessage(state, TranslateText(QStringLiteral("The property dialog %1 is not built yet; the block keeps the type %2.")
                                         .arg(QString::fromLatin1(row.dialog), block.zAction)));
}

void StandInPropertyDialogs::EditSelectedBlock(frmMain &window)
{
    ProgramState &state = window.state();
    const BlockPtr block = window.selectedBlock();
    // Tested first, because the lines below read the block's type through this pointer.
    if (!block) {
        ShowMessage(state, TranslateText(QStringLiteral("Block not selected!")));
        return;
    }
    if (block->zAction == QLatin1String("INTERSECTION") || block->zAction == QLatin1String("STOP")) {
        ShowMessage(state, block->zAction + TranslateText(QStringLiteral(" can not be edited!")));
        return;
    }
    // The text is translated with %1 still in it and filled in afterwards, so the type name does
    // not go through the translation.
    ShowMessage(state, TranslateText(QStringLiteral("The property dialog of %1 is not built yet.")).arg(block->zAction));
}

void StandInPropertyDialogs::mnukil_Click(frmMain &window)
{
    ShowMessage(window.state(), TranslateText(QStringLiteral("Duplicating blocks is not built yet.")));
}
