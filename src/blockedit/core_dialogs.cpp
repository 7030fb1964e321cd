/*
 * Moves values between the controls of four property dialogs and a block's zAction and zParam.
 * prefill() reads the block into the controls and writeBlock() puts them back, so both must use
 * the same zParam indices. Text output and input share one class and differ in their captions and
 * in the type passed to it, while the decision dialog derives its type from the chosen operator.
 * Variable names come from recent-values lists shared between dialogs, which are read at
 * activation and extended through RememberRecent().
 */
#include "blockedit/core_dialogs.h"

#include "blockedit/block_dialogs.h"
#include "model/block.h"
#include "model/helpers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {

// The text is translated but the object name is not, so a control can be found by the same name in
// every language.
QLabel *label(QWidget *parent, const char *name, const char *text)
{
    auto *l = new QLabel(TranslateText(QString::fromLatin1(text)), parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

// Each name must equal the one the dialog's constructor hands to PropertyDialog. The host stores
// an instance under the registered name, but showModal() unloads it by the dialog's own
// formName(); if they differed, unload() would find nothing.
void registerCoreDialogs(BlockDialogs &host)
{
    host.registerDialog<frmDlgGeneral>(QStringLiteral("frmDlgGeneral"));
    host.registerDialog<frmDlgOutput>(QStringLiteral("frmDlgOutput"));
    host.registerDialog<frmDlgInput>(QStringLiteral("frmDlgInput"));
    host.registerDialog<frmDlgIf>(QStringLiteral("frmDlgIf"));
}

// ---- frmDlgGeneral ----

frmDlgGeneral::frmDlgGeneral(BlockDialogs &host)
    : PropertyDialog(host, QStringLiteral("frmDlgGeneral"), TranslateText(QStringLiteral("General Options")))
{
    auto *layout = new QGridLayout(this);
    lblLocalVars = label(this, "lblLocalVars", "Local Variables:");
    txtLocalVars = new TextBox(this);
    txtLocalVars->setObjectName(QStringLiteral("txtLocalVars"));
    lblExample = label(this, "lblExample", "Example:   a,b,c ");
    lblDescription = label(this, "lblDescription",
                           "Local variables are stored in stack before running current flow, and restored when "
                           "flow ends.");
    lblDescription->setWordWrap(true);
    layout->addWidget(lblLocalVars, 0, 0);
    layout->addWidget(txtLocalVars, 0, 1);
    layout->addWidget(lblExample, 1, 1);
    layout->addWidget(lblDescription, 2, 0, 1, 2);
    layout->addWidget(buttonRow(false), 3, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    resize(420, 150);
}

void frmDlgGeneral::prefill(const cBlock &block)
{
    txtLocalVars->setText(block.zParam[1]);
}

void frmDlgGeneral::writeBlock(cBlock &block)
{
    // Other types are passed over because index 1 has another meaning there: the message of an
    // OUTPUT block, or the first operand of a decision.
    if (block.zAction == QLatin1String("START"))
        block.zParam[1] = txtLocalVars->text();
}

// ---- frmDlgOutput, frmDlgInput ----

TextBlockDialog::TextBlockDialog(BlockDialogs &host, const QString &formName, const QString &caption,
                                 const QString &type, const QString &speechCaption)
    : PropertyDialog(host, formName, caption), mType(type)
{
    auto *outer = new QVBoxLayout(this);
    auto *Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *grid = new QGridLayout(Frame1);
    lblMessage = label(Frame1, "lblMessage", "Message:");
    txtText = new MultiLineTextBox(Frame1);
    txtText->setObjectName(QStringLiteral("txtText"));
    txtText->setFixedHeight(54);
    lblVarName = label(Frame1, "lblVarName", "Variable Name:");
    cboxVarName = makeEditableCombo(Frame1, QStringLiteral("cboxVarName"));
    Check1 = new QCheckBox(speechCaption, Frame1);
    Check1->setObjectName(QStringLiteral("Check1"));
    grid->addWidget(lblMessage, 0, 0, Qt::AlignTop);
    grid->addWidget(txtText, 0, 1);
    grid->addWidget(lblVarName, 1, 0);
    grid->addWidget(cboxVarName, 1, 1);
    grid->addWidget(Check1, 2, 1);
    grid->setColumnStretch(1, 1);
    outer->addWidget(Frame1);
    outer->addWidget(buttonRow());
    resize(400, 200);
}

void TextBlockDialog::Form_Activate()
{
    // Refilled at each showing, as other dialogs may have added values to the shared list since
    // the last one.
    lists().fillCombo_var_val(*cboxVarName);
}

void TextBlockDialog::prefill(const cBlock &block)
{
    txtText->setText(block.zParam[1]);
    cboxVarName->setEditText(block.zParam[2]);
    // Exactly "1" sets the tick. An empty parameter clears it, so the state left by an earlier use
    // of the dialog does not carry over.
    Check1->setChecked(block.zParam[3] == QLatin1String("1"));
}

void TextBlockDialog::writeBlock(cBlock &block)
{
    // The type given at construction is all that separates OUTPUT from INPUT here; the parameters
    // have the same layout in both.
    block.zAction = mType;
    block.zParam[1] = txtText->text();
    block.zParam[2] = cboxVarName->currentText();
    block.zParam[3] = Check1->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

void TextBlockDialog::RememberRecent()
{
    // Feeds the list that Form_Activate() reads, so a name entered here is also offered for the
    // first operand of a decision.
    lists().addRecentVarVal(cboxVarName->currentText());
}

frmDlgOutput::frmDlgOutput(BlockDialogs &host)
    : TextBlockDialog(host, QStringLiteral("frmDlgOutput"), TranslateText(QStringLiteral("Text Output block")),
                      QStringLiteral("OUTPUT"), TranslateText(QStringLiteral("Tick for Text to Speech")))
{
}

frmDlgInput::frmDlgInput(BlockDialogs &host)
    : TextBlockDialog(host, QStringLiteral("frmDlgInput"), TranslateText(QStringLiteral("Text Input block")),
                      QStringLiteral("INPUT"), TranslateText(QStringLiteral("Tick forText to speech")))
{
}

// ---- frmDlgIf ----

const std::array<frmDlgIf::Operator, 7> &frmDlgIf::operators()
{
    // The position in this table is also the index in cboxOperation, because the constructor adds
    // the texts in this order and prefill() selects by index. Entry 0 is the one Form_Load()
    // preselects. Another operator needs a larger array size here and in the declaration.
    static const std::array<Operator, 7> table = {{
        {"==", "IF_EQUAL"},
        {"!=", "IF_NOT_EQUAL_TO"},
        {"<", "IF_LESS"},
        {">", "IF_GREATER"},
        {">=", "IF_GREATER_EQUAL"},
        {"<=", "IF_LESS_EQUAL"},
        {"@", "IF_RFID_DATA"},
    }};
    return table;
}

frmDlgIf::frmDlgIf(BlockDialogs &host)
    : PropertyDialog(host, QStringLiteral("frmDlgIf"), TranslateText(QStringLiteral("Decision block")))
{
    auto *outer = new QVBoxLayout(this);
    auto *Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *row = new QHBoxLayout(Frame1);
    Label1 = label(Frame1, "Label1", "IF");
    QStringList texts;
    // The texts go into the list untranslated, since writeBlock() compares the chosen one with
    // this same table.
    for (const Operator &op : operators())
        texts << QString::fromLatin1(op.text);
    cboxOperand1 = makeEditableCombo(Frame1, QStringLiteral("cboxOperand1"));
    cboxOperation = makeDropDownList(Frame1, QStringLiteral("cboxOperation"), texts);
    // These suggestions are fixed; unlike the first operand, this list is not refilled at
    // activation.
    cboxOperand2 = makeEditableCombo(Frame1, QStringLiteral("cboxOperand2"),
                                     {QStringLiteral("ON"), QStringLiteral("OFF"), QStringLiteral("1"),
                                      QStringLiteral("0")});
    cboxOperand1->setMinimumWidth(120);
    cboxOperand2->setMinimumWidth(120);
    row->addWidget(Label1);
    row->addWidget(cboxOperand1, 1);
    row->addWidget(cboxOperation);
    row->addWidget(cboxOperand2, 1);
    outer->addWidget(Frame1);
    outer->addWidget(buttonRow());
    resize(440, 120);
}

void frmDlgIf::Form_Load()
{
    // Selects "==" once per instance. A dialog kept between uses does not pass here again, so this
    // is no reset for each new block.
    cboxOperation->setCurrentIndex(0);
}

void frmDlgIf::Form_Activate()
{
    lists().fillCombo_var_val(*cboxOperand1);
}

void frmDlgIf::prefill(const cBlock &block)
{
    cboxOperand1->setEditText(block.zParam[1]);
    cboxOperand2->setEditText(block.zParam[2]);
    // Turns the block type back into its operator: IF_GREATER_EQUAL is at index 4 and selects
    // ">=". A type outside the table leaves the selection as it is.
    for (std::size_t i = 0; i < operators().size(); ++i) {
        if (block.zAction == QLatin1String(operators()[i].type))
            cboxOperation->setCurrentIndex(static_cast<int>(i));
    }
}

void frmDlgIf::writeBlock(cBlock &block)
{
    const QString op = cboxOperation->currentText();
    // Whole texts are compared, so ">" does not match ">=". For "<=" the loop passes indices 0 to
    // 4 and stops at 5 with IF_LESS_EQUAL. Without a match the block keeps its type.
    for (const Operator &o : operators()) {
        if (op == QLatin1String(o.text)) {
            block.zAction = QString::fromLatin1(o.type);
            break;
        }
    }
    block.zParam[1] = cboxOperand1->currentText();
    block.zParam[2] = cboxOperand2->currentText();
}
