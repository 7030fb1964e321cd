#pragma once
// frmmedia "Media File Input": the property dialog of the MEDIA block (tool
// "MEDIA"). It holds the path of the file to play, chosen with Load in the
// media picker or typed, and the variable the block sets. Only the variable
// is remembered in the recent lists; the path is stored as typed, without
// any check. registerMediaDialogs adds it to a window's BlockDialogs.
#include "blockedit/property_dialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

class BlockDialogs;

void registerMediaDialogs(BlockDialogs &host);

// The designed Command1 is the Load button here; Exit is Command2 (the
// base's Exit pointer `Command1` points to it too).
class frmmedia : public PropertyDialog {
    Q_OBJECT
public:
    explicit frmmedia(BlockDialogs &host);
    void Form_Activate() override;
    void prefill(const cBlock &block) override;

    // Load: the chosen file's path replaces the text; a cancelled picker
    // says "Please select a file." and keeps it.
    void Load_click();

    QGroupBox *Frame1; // the frame around the file and the variable
    QLabel *lblMessage; // "Media Files:"
    QLineEdit *txtText; // the file's path
    XpBs *Load;         // the designed Command1, "Load"
    QComboBox *cboxVarName;
    XpBs *Command2 = nullptr; // Exit

protected:
    void writeBlock(cBlock &block) override;
    void RememberRecent() override;
};
