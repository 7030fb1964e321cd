#pragma once
// LCDPanel ("16 x 2 LCD Panel") and vLCDPanel ("Virtual 16 x 2 LCD Panel"):
// the twin dialogs of the LCDPANEL block (the board's LCD) and the
// vLCDPANEL block (the virtual LCD window). Two lines of text or variable
// names, each at most 16 characters as typed, and the number-format tick
// for line 2. OK refuses a longer line with a message before anything is
// written, and the dialog stays open.
#include "blockedit/property_dialog.h"

#include <QCheckBox>
#include <QLabel>

class LCDPanel : public PropertyDialog {
    Q_OBJECT
public:
    explicit LCDPanel(BlockDialogs &host);
    void Form_Activate() override;
    void prefill(const cBlock &block) override;
    void cmdOK_click() override;

    // The most characters a line may hold.
    static constexpr int kLineLength = 16;

    QComboBox *LCDText1;    // line 1
    QComboBox *cboxVarName; // line 2
    QCheckBox *Check1;      // line 2 is a number to format

protected:
    // The frame of both dialogs; `names` are the two boxes' control names.
    LCDPanel(BlockDialogs &host, const QString &formName, const QString &caption, const QString &type,
             const QString &frameCaption, const QString &line1Name, const QString &line2Name);
    void writeBlock(cBlock &block) override;
    void RememberRecent() override;

private:
    QString mType;
};

// The same dialog for the virtual LCD window; its boxes are named
// vLCDText1 and vcboxVarName.
class vLCDPanel : public LCDPanel {
    Q_OBJECT
public:
    explicit vLCDPanel(BlockDialogs &host);

    QComboBox *vLCDText1;    // line 1 (LCDText1 of the base)
    QComboBox *vcboxVarName; // line 2 (cboxVarName of the base)
};
