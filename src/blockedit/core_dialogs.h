#pragma once
// The property dialogs of the core language built so far: START options,
// text output and input, decision. registerCoreDialogs adds them to a
// window's BlockDialogs by form name.
#include "blockedit/property_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <array>

class BlockDialogs;

void registerCoreDialogs(BlockDialogs &host);

// frmDlgGeneral: the local variables of a START block (Edit only).
class frmDlgGeneral : public PropertyDialog {
    Q_OBJECT
public:
    explicit frmDlgGeneral(BlockDialogs &host);
    void prefill(const cBlock &block) override;

    QLabel *lblLocalVars, *lblExample, *lblDescription;
    QLineEdit *txtLocalVars;

protected:
    void writeBlock(cBlock &block) override;
};

// frmDlgOutput and frmDlgInput: a message, a variable and a speech tick.
class TextBlockDialog : public PropertyDialog {
    Q_OBJECT
public:
    void Form_Activate() override;
    void prefill(const cBlock &block) override;

    QLabel *lblMessage, *lblVarName;
    MultiLineTextBox *txtText;
    QComboBox *cboxVarName;
    QCheckBox *Check1; // the text-to-speech tick

protected:
    TextBlockDialog(BlockDialogs &host, const QString &formName, const QString &caption, const QString &type,
                    const QString &speechCaption);
    void writeBlock(cBlock &block) override;
    void RememberRecent() override;

private:
    QString mType;
};

class frmDlgOutput : public TextBlockDialog {
    Q_OBJECT
public:
    explicit frmDlgOutput(BlockDialogs &host);
};

class frmDlgInput : public TextBlockDialog {
    Q_OBJECT
public:
    explicit frmDlgInput(BlockDialogs &host);
};

// frmDlgIf: a decision; the operator chooses one of seven block types.
class frmDlgIf : public PropertyDialog {
    Q_OBJECT
public:
    explicit frmDlgIf(BlockDialogs &host);
    void Form_Load() override;
    void Form_Activate() override;
    void prefill(const cBlock &block) override;

    // The operators in list order with the types they write.
    struct Operator {
        const char *text;
        const char *type;
    };
    static const std::array<Operator, 7> &operators();

    QLabel *Label1; // "IF"
    QComboBox *cboxOperand1, *cboxOperation, *cboxOperand2;

protected:
    void writeBlock(cBlock &block) override;
};
