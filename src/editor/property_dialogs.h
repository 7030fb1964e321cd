#pragma once
// The seam through which the editor asks for a block's property dialog:
// for a new block right after it is placed, for editing the selected block
// (double click, "Edit Block", Ctrl+E) and for duplicating it ("Duplicate
// Block", Ctrl+V). The block-editing code installs the real dialogs with
// frmMain::setPropertyDialogs; until then the stand-in below answers.
//
// The contract of a new block's dialog: it is modal; it finds its block as
// the selected one (`gSelectedShape`, the new block, also passed for
// convenience); OK writes the type into `zAction` and the parameters,
// rebuilds the caption and sets `gModified`; Exit leaves `zAction` "", and
// the editor then removes the block.
#include <QString>

class frmMain;
class cBlock;
struct CreationRow;

class PropertyDialogs {
public:
    virtual ~PropertyDialogs() = default;

    // A tool was armed from the palette or a menu (the timer dialog learns
    // its mode from "TON", for instance). Nothing by default.
    virtual void toolArmed(frmMain &, const QString & /*keyword*/) {}
    // Shows the dialog of the creation row (row.dialog) for the new block.
    virtual void showNewBlockDialog(frmMain &window, const CreationRow &row, const QString &keyword,
                                    cBlock &block) = 0;
    // Edits the selected block (EditSelectedBlock).
    virtual void EditSelectedBlock(frmMain &window) = 0;
    // Duplicates the selected block: arms a creation keyword (mnukil_Click).
    virtual void mnukil_Click(frmMain &window) = 0;
};

// Until the dialogs are built: a new block keeps the type its keyword stands
// for (the keyword itself, or the first type of its row), gets its caption,
// and the message window says that the dialog is not built yet. Editing and
// duplicating say the same and change nothing.
class StandInPropertyDialogs : public PropertyDialogs {
public:
    void showNewBlockDialog(frmMain &window, const CreationRow &row, const QString &keyword,
                            cBlock &block) override;
    void EditSelectedBlock(frmMain &window) override;
    void mnukil_Click(frmMain &window) override;
};
