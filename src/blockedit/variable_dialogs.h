#pragma once
// The property dialogs that give a variable a value: DEFINITION (frmSET),
// ASSIGN (frmAssign) and Pi (frmPi), and the two that take their block type
// from an operator list: the arithmetic blocks ADD, SUBTRACT, MULTIPLY and
// DIVIDE (frmMathOP, tool "ARITHMETIC") and the string blocks JOIN and COMP
// (frmString, tool "STRING"). Every text is stored exactly as typed.
#include "blockedit/property_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <array>

class BlockDialogs;
class ThemedComboBox;

void registerVariableDialogs(BlockDialogs &host);

// frmSET and frmAssign: the variable (zParam1) and its value or the variable
// whose value it takes (zParam2), both editable combos. Only the name is
// remembered.
class VariableValueDialog : public PropertyDialog {
    Q_OBJECT
public:
    void Form_Activate() override;
    void prefill(const cBlock &block) override;

    QGroupBox *frame;
    QLabel *lblDefVarName, *lblDefValue;
    QComboBox *cboxVarName, *txtVarValue;

protected:
    VariableValueDialog(BlockDialogs &host, const QString &formName, const QString &caption, const QString &type,
                        const QString &frameCaption, const QString &valueLabel);
    void writeBlock(cBlock &block) override;
    void RememberRecent() override;

private:
    QString mType;
};

class frmSET : public VariableValueDialog {
    Q_OBJECT
public:
    explicit frmSET(BlockDialogs &host);

    ThemedComboBox *ThemedComboBox1; // flat look of the combo boxes (placed, not shown)
};

class frmAssign : public VariableValueDialog {
    Q_OBJECT
public:
    explicit frmAssign(BlockDialogs &host);
};

// frmPi: two plain text boxes that start as "Pi" and "3.14159265".
class frmPi : public PropertyDialog {
    Q_OBJECT
public:
    explicit frmPi(BlockDialogs &host);
    void prefill(const cBlock &block) override;

    QGroupBox *frame;
    QLabel *lblDefVarName, *lblDefValue;
    QLineEdit *piVarName, *piValue;

protected:
    void writeBlock(cBlock &block) override;
    void RememberRecent() override;
};

// An operator list entry and the block type it writes.
struct OperatorType {
    const char *text;
    const char *type;
};

// frmMathOP: Result = Value 1 <operation> Value 2, and the rounding tick
// (zParam4, stored and shown again; the run does not read it). A newly
// loaded dialog has no operator selected; OK without one says so and keeps
// the dialog open, so that a new block is never confirmed untyped.
class frmMathOP : public PropertyDialog {
    Q_OBJECT
public:
    explicit frmMathOP(BlockDialogs &host);
    void Form_Activate() override;
    void prefill(const cBlock &block) override;
    void cmdOK_click() override;

    static const std::array<OperatorType, 4> &operators();

    QGroupBox *frame;
    QLabel *lblMathResult, *lblMathOp1, *lblMathOperation, *lblMathOp2;
    QLabel *Label4; // the "=" between the result and value 1
    QComboBox *cboxResult, *cboxOperand1, *cboxOperation, *cboxOperand2;
    QCheckBox *Check1; // "Round it . eg. 255.12 > 255"

protected:
    void writeBlock(cBlock &block) override;
    void RememberRecent() override;
};

// frmString: String 1 <operation> String 2, stored in a variable. A newly
// loaded dialog has "&" (JOIN) selected.
class frmString : public PropertyDialog {
    Q_OBJECT
public:
    explicit frmString(BlockDialogs &host);
    void Form_Load() override;
    void Form_Activate() override;
    void prefill(const cBlock &block) override;

    static const std::array<OperatorType, 2> &operators();

    QGroupBox *frame;
    QLabel *lblString1, *lblStringOperation, *lblString2, *lblStringResult;
    QLabel *Label5; // "Variable", over the result combo
    QComboBox *cboxString1, *cboxStringOperation, *cboxString2, *cboxStringResult;

protected:
    void writeBlock(cBlock &block) override;
    void RememberRecent() override;
};

// The font of the operator lists: the console's monospace font.
QFont operatorListFont();
