#pragma once
// frmMathExpression: the MATHEXPRESSION block's variable (zParam1) and
// expression (zParam2), both stored as typed. "Expression Builder" opens
// the builder over the dialog; a successful check there replaces the
// expression text box's text.
#include "blockedit/property_dialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <functional>

class BlockDialogs;
class frmCalc;

void registerExpressionDialogs(BlockDialogs &host);

class frmMathExpression : public PropertyDialog {
    Q_OBJECT
public:
    explicit frmMathExpression(BlockDialogs &host);
    void Form_Activate() override;
    void prefill(const cBlock &block) override;
    // "Expression Builder": shows the builder and waits for it.
    void Command2_click();

    // How the builder is shown: modally by default; tests work its keys.
    std::function<void(frmCalc &)> showBuilder;

    QGroupBox *frame;
    QLabel *Label1; // the "=" between the variable and the expression
    QLabel *Label2; // "Variable", over the combo
    QLabel *Label3; // "Expression", over the text box
    QComboBox *cboxVarMathExp;
    QLineEdit *txtmathExp;
    XpBs *Command2; // "Expression Builder"

protected:
    void writeBlock(cBlock &block) override;
    void RememberRecent() override;
};
