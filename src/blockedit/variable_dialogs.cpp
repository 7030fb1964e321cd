/*
 * Builds the dialogs that give a variable a value and carries their texts to and from a cBlock. A
 * constructor lays out the boxes, and `prefill` copies the block's type and zParam texts into
 * them. `writeBlock` copies them back, so the two must agree on what each zParam index holds.
 * `RememberRecent` passes names to the shared recent list from which the combos are filled in
 * `Form_Activate`. The two operator dialogs translate between the operator shown and the block
 * type through one table each, used for building the list, selecting and storing.
 */
#include "blockedit/variable_dialogs.h"

#include "blockedit/block_dialogs.h"
#include "controls/themed_combo_box.h"
#include "interpreter/console.h"
#include "model/block.h"
#include "model/helpers.h"
#include "platform/ui.h"

#include <QGridLayout>
#include <QVBoxLayout>
#include <optional>

namespace {

// Only the visible text is translated. The object name stays as given, so finding a label by name
// works in every language. The parent owns the label.
QLabel *label(QWidget *parent, const char *name, const char *text)
{
    auto *l = new QLabel(TranslateText(QString::fromLatin1(text)), parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// The caption is shown as passed, so callers translate it first. The operator dialogs pass an
// empty string for a frame without a title.
QGroupBox *frameBox(QWidget *parent, const QString &caption)
{
    auto *box = new QGroupBox(caption, parent);
    box->setObjectName(QStringLiteral("frame"));
    return box;
}

// Selects the entry whose type is the block's; leaves the list as it is for
// any other type.
template <std::size_t N>
void selectOperator(QComboBox &list, const std::array<OperatorType, N> &table, const QString &type)
{
    // The table index is used directly as the list index, which holds because `operatorList` adds
    // the texts in table order. In the arithmetic table "MULTIPLY" is found at i = 2, and entry 2
    // of the list is "*".
    for (std::size_t i = 0; i < N; ++i) {
        if (type == QLatin1String(table[i].type))
            list.setCurrentIndex(static_cast<int>(i));
    }
}

// The type of the list's text; nothing for no match (no entry selected).
template <std::size_t N>
std::optional<QString> operatorType(const QComboBox &list, const std::array<OperatorType, N> &table)
{
    // With no entry selected the current text is empty and equals no operator, so the loop falls
    // through to `nullopt`. With "/" selected in the arithmetic list the result is "DIVIDE".
    const QString text = list.currentText();
    for (const OperatorType &op : table) {
        if (text == QLatin1String(op.text))
            return QString::fromLatin1(op.type);
    }
    return std::nullopt;
}

// Builds the drop-down list for an operator table. The texts are left untranslated because
// `operatorType` compares the shown text with the table, and they keep the table's order because
// `selectOperator` selects by index.
template <std::size_t N>
QComboBox *operatorList(QWidget *parent, const char *name, const std::array<OperatorType, N> &table)
{
    QStringList texts;
    for (const OperatorType &op : table)
        texts << QString::fromLatin1(op.text);
    QComboBox *list = makeDropDownList(parent, QString::fromLatin1(name), texts);
    list->setFont(operatorListFont());
    return list;
}

} // namespace

QFont operatorListFont()
{
    return Console::consoleFont();
}

void registerVariableDialogs(BlockDialogs &host)
{
    // Each name registered here is the same form name the class's constructor passes to
    // PropertyDialog; change both together.
    host.registerDialog<frmSET>(QStringLiteral("frmSET"));
    host.registerDialog<frmAssign>(QStringLiteral("frmAssign"));
    host.registerDialog<frmPi>(QStringLiteral("frmPi"));
    host.registerDialog<frmMathOP>(QStringLiteral("frmMathOP"));
    host.registerDialog<frmString>(QStringLiteral("frmString"));
}

// ---- frmSET, frmAssign ----

VariableValueDialog::VariableValueDialog(BlockDialogs &host, const QString &formName, const QString &caption,
                                         const QString &type, const QString &frameCaption, const QString &valueLabel)
    : PropertyDialog(host, formName, caption), mType(type)
{
    auto *outer = new QVBoxLayout(this);
    frame = frameBox(this, frameCaption);
    auto *grid = new QGridLayout(frame);
    lblDefVarName = label(frame, "lblDefVarName", "Variable name:");
    cboxVarName = makeEditableCombo(frame, QStringLiteral("cboxVarName"));
    // `valueLabel` arrives already translated from the derived constructors, so this label is made
    // directly instead of through `label`, which would translate it again.
    lblDefValue = new QLabel(valueLabel, frame);
    lblDefValue->setObjectName(QStringLiteral("lblDefValue"));
    txtVarValue = makeEditableCombo(frame, QStringLiteral("txtVarValue"));
    grid->addWidget(lblDefVarName, 0, 0);
    grid->addWidget(cboxVarName, 0, 1);
    grid->addWidget(lblDefValue, 1, 0);
    grid->addWidget(txtVarValue, 1, 1);
    grid->setColumnStretch(1, 1);
    outer->addWidget(frame);
    outer->addWidget(buttonRow());
    resize(420, 150);
}

// Both combos get the same list, since the value may itself be a variable.
void VariableValueDialog::Form_Activate()
{
    lists().fillCombo_var_val(*cboxVarName);
    lists().fillCombo_var_val(*txtVarValue);
}

void VariableValueDialog::prefill(const cBlock &block)
{
    // The combos are editable, so a stored text is shown even when the list has no such entry.
    cboxVarName->setEditText(block.zParam[1]);
    txtVarValue->setEditText(block.zParam[2]);
}

void VariableValueDialog::writeBlock(cBlock &block)
{
    // The type was fixed at construction, "DEFINITION" for frmSET and "ASSIGN" for frmAssign. It
    // is the only difference between the blocks the two dialogs write. An empty box is stored as
    // an empty text.
    block.zAction = mType;
    block.zParam[1] = cboxVarName->currentText();
    block.zParam[2] = txtVarValue->currentText();
}

void VariableValueDialog::RememberRecent()
{
    lists().addRecentVarVal(cboxVarName->currentText());
}

frmSET::frmSET(BlockDialogs &host)
    : VariableValueDialog(host, QStringLiteral("frmSET"), TranslateText(QStringLiteral("Sert a value to a variable")),
                          QStringLiteral("DEFINITION"),
                          TranslateText(QStringLiteral("Select or type in the variable and its initial value")),
                          TranslateText(QStringLiteral("Value or Variable :")))
{
    // Belongs to the dialog but is added to no layout, so it takes no room beside the frame and
    // the buttons.
    ThemedComboBox1 = new ThemedComboBox(this);
}

// Supplies only texts and the block type; filling, prefilling and storing all come from
// VariableValueDialog.
frmAssign::frmAssign(BlockDialogs &host)
    : VariableValueDialog(
          host, QStringLiteral("frmAssign"), TranslateText(QStringLiteral("Assign a Text to a Variable")),
          QStringLiteral("ASSIGN"),
          TranslateText(QStringLiteral("Select or type in the variable and the variable or text string")),
          TranslateText(QStringLiteral("Variable \\ Text string :")))
{
}

// ---- frmPi ----

frmPi::frmPi(BlockDialogs &host)
    : PropertyDialog(host, QStringLiteral("frmPi"), TranslateText(QStringLiteral("Assign Pi value")))
{
    auto *outer = new QVBoxLayout(this);
    frame = frameBox(this, TranslateText(QStringLiteral("Assigning variable a  Pi Value")));
    auto *grid = new QGridLayout(frame);
    const QFont arial(QStringLiteral("Arial"));
    lblDefVarName = label(frame, "lblDefVarName", "Variable name:");
    piVarName = new TextBox(frame);
    piVarName->setText(QStringLiteral("Pi"));
    piVarName->setObjectName(QStringLiteral("piVarName"));
    piVarName->setFont(arial);
    lblDefValue = label(frame, "lblDefValue", "Value :");
    piValue = new TextBox(frame);
    // Kept as text from here to the block, so the digits are stored as shown, without a conversion
    // to a number and back.
    piValue->setText(QStringLiteral("3.14159265"));
    piValue->setObjectName(QStringLiteral("piValue"));
    piValue->setFont(arial);
    grid->addWidget(lblDefVarName, 0, 0);
    grid->addWidget(piVarName, 0, 1);
    grid->addWidget(lblDefValue, 1, 0);
    grid->addWidget(piValue, 1, 1);
    grid->setColumnStretch(1, 1);
    outer->addWidget(frame);
    outer->addWidget(buttonRow());
    resize(360, 150);
}

// Replaces the starting texts set in the constructor, even with empty ones when the block's
// parameters are empty.
void frmPi::prefill(const cBlock &block)
{
    piVarName->setText(block.zParam[1]);
    piValue->setText(block.zParam[2]);
}

void frmPi::writeBlock(cBlock &block)
{
    // The type is constant whatever the boxes say. With the starting texts untouched, zParam[1]
    // becomes "Pi" and zParam[2] becomes "3.14159265".
    block.zAction = QStringLiteral("Pi");
    block.zParam[1] = piVarName->text();
    block.zParam[2] = piValue->text();
}

void frmPi::RememberRecent()
{
    lists().addRecentVarVal(piVarName->text());
}

// ---- frmMathOP ----

const std::array<OperatorType, 4> &frmMathOP::operators()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The second text of each row is what blocks hold in zAction: if one is changed, blocks
    // with the old type no longer select their operator in `prefill`.
    static const std::array<OperatorType, 4> table = {{
        {"+", "ADD"},
        {"-", "SUBTRACT"},
        {"*", "MULTIPLY"},
        {"/", "DIVIDE"},
    }};
    return table;
}

frmMathOP::frmMathOP(BlockDialogs &host)
    : PropertyDialog(host, QStringLiteral("frmMathOP"), TranslateText(QStringLiteral("Arithmetic Operation")))
{
    auto *outer = new QVBoxLayout(this);
    frame = frameBox(this, QString());
    auto *grid = new QGridLayout(frame);
    lblMathResult = label(frame, "lblMathResult", "Result");
    cboxResult = makeEditableCombo(frame, QStringLiteral("cboxResult"));
    Label4 = label(frame, "Label4", "=");
    lblMathOp1 = label(frame, "lblMathOp1", "Value 1");
    cboxOperand1 = makeEditableCombo(frame, QStringLiteral("cboxOperand1"));
    lblMathOperation = label(frame, "lblMathOperation", "operation");
    cboxOperation = operatorList(frame, "cboxOperation", operators());
    lblMathOp2 = label(frame, "lblMathOp2", "Value 2");
    cboxOperand2 = makeEditableCombo(frame, QStringLiteral("cboxOperand2"));
    for (QComboBox *c : {cboxResult, cboxOperand1, cboxOperand2})
        c->setMinimumWidth(110);
    // Row 0 holds the headings and row 1 the boxes, read as a formula: result, "=", value 1,
    // operator, value 2. Column 1 has no heading because only the "=" stands there.
    grid->addWidget(lblMathResult, 0, 0);
    grid->addWidget(lblMathOp1, 0, 2);
    grid->addWidget(lblMathOperation, 0, 3);
    grid->addWidget(lblMathOp2, 0, 4);
    grid->addWidget(cboxResult, 1, 0);
    grid->addWidget(Label4, 1, 1);
    grid->addWidget(cboxOperand1, 1, 2);
    grid->addWidget(cboxOperation, 1, 3);
    grid->addWidget(cboxOperand2, 1, 4);
    Check1 = new QCheckBox(TranslateText(QStringLiteral("Round it . eg. 255.12 > 255")), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    outer->addWidget(frame);
    outer->addWidget(Check1);
    outer->addWidget(buttonRow());
    resize(520, 160);
}

void frmMathOP::Form_Activate()
{
    lists().fillCombo_var_val(*cboxOperand1);
    lists().fillCombo_var_val(*cboxOperand2);
    lists().fillCombo_var_val(*cboxResult);
}

// The parameters are not in screen order: the operands are zParam 1 and 2, and the result, shown
// first, is zParam 3. Any zParam 4 other than "1", including an empty one, clears the tick.
void frmMathOP::prefill(const cBlock &block)
{
    cboxOperand1->setEditText(block.zParam[1]);
    cboxOperand2->setEditText(block.zParam[2]);
    selectOperator(*cboxOperation, operators(), block.zAction);
    cboxResult->setEditText(block.zParam[3]);
    Check1->setChecked(block.zParam[4] == QLatin1String("1"));
}

void frmMathOP::cmdOK_click()
{
    // Without an operator OK would keep the block's old type: a new block
    // would stay untyped and be removed once the dialog closed.
    if (!operatorType(*cboxOperation, operators())) {
        platform::ui().messageBox(TranslateText(QStringLiteral("Choose an operation first.")),
                                  platform::MsgButtons::OK, platform::MsgIcon::Information,
                                  QStringLiteral("Quellon 6"));
        // Returns before the base's OK handling runs, so the dialog stays open with the typed
        // texts still in its boxes.
        return;
    }
    PropertyDialog::cmdOK_click();
}

void frmMathOP::writeBlock(cBlock &block)
{
    // `cmdOK_click` has already turned away a missing operator; without one, this test leaves
    // zAction as it was. For a = 5 * b with the tick set, the block gets "MULTIPLY" and the
    // parameters "5", "b", "a" and "1".
    if (const auto type = operatorType(*cboxOperation, operators()))
        block.zAction = *type;
    block.zParam[1] = cboxOperand1->currentText();
    block.zParam[2] = cboxOperand2->currentText();
    block.zParam[3] = cboxResult->currentText();
    block.zParam[4] = Check1->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

void frmMathOP::RememberRecent()
{
    lists().addRecentVarVal(cboxOperand1->currentText());
    lists().addRecentVarVal(cboxResult->currentText());
}

// ---- frmString ----

const std::array<OperatorType, 2> &frmString::operators()
{
    // "&" has to stay the first row, because `Form_Load` selects index 0 as the starting operator.
    // For COMP the shown text and the block type are the same.
    static const std::array<OperatorType, 2> table = {{
        {"&", "JOIN"},
        {"COMP", "COMP"},
    }};
    return table;
}

frmString::frmString(BlockDialogs &host)
    : PropertyDialog(host, QStringLiteral("frmString"), TranslateText(QStringLiteral("String Operation")))
{
    auto *outer = new QVBoxLayout(this);
    frame = frameBox(this, QString());
    auto *grid = new QGridLayout(frame);
    lblString1 = label(frame, "lblString1", "String 1");
    cboxString1 = makeEditableCombo(frame, QStringLiteral("cboxString1"));
    lblStringOperation = label(frame, "lblStringOperation", "operation");
    cboxStringOperation = operatorList(frame, "cboxStringOperation", operators());
    lblString2 = label(frame, "lblString2", "String 2");
    cboxString2 = makeEditableCombo(frame, QStringLiteral("cboxString2"));
    lblStringResult = label(frame, "lblStringResult", "Store result in:");
    Label5 = label(frame, "Label5", "Variable");
    cboxStringResult = makeEditableCombo(frame, QStringLiteral("cboxStringResult"));
    for (QComboBox *c : {cboxString1, cboxString2, cboxStringResult})
        c->setMinimumWidth(120);
    grid->addWidget(lblString1, 0, 0);
    grid->addWidget(lblStringOperation, 0, 1);
    grid->addWidget(lblString2, 0, 2);
    grid->addWidget(cboxString1, 1, 0);
    grid->addWidget(cboxStringOperation, 1, 1);
    grid->addWidget(cboxString2, 1, 2);
    // Row 2 holds only this heading, in the column of the result combo below it.
    grid->addWidget(Label5, 2, 2);
    grid->addWidget(lblStringResult, 3, 1, Qt::AlignRight);
    grid->addWidget(cboxStringResult, 3, 2);
    outer->addWidget(frame);
    outer->addWidget(buttonRow());
    resize(460, 170);
}

void frmString::Form_Load()
{
    // Gives the list a selection from the start, so `operatorType` finds a type without a check on
    // OK like the one in frmMathOP. It must run before `prefill`; run afterwards, it would replace
    // the block's own operator with "&".
    cboxStringOperation->setCurrentIndex(0);
}

void frmString::Form_Activate()
{
    lists().fillCombo_var_val(*cboxString1);
    lists().fillCombo_var_val(*cboxString2);
    lists().fillCombo_var_val(*cboxStringResult);
}

void frmString::prefill(const cBlock &block)
{
    cboxString1->setEditText(block.zParam[1]);
    cboxString2->setEditText(block.zParam[2]);
    // A block type outside the table leaves the current selection, which is "&" after loading.
    selectOperator(*cboxStringOperation, operators(), block.zAction);
    cboxStringResult->setEditText(block.zParam[3]);
}

void frmString::writeBlock(cBlock &block)
{
    // Joining s1 and s2 into s3 stores "JOIN" with the parameters "s1", "s2" and "s3", the same
    // order `prefill` reads.
    if (const auto type = operatorType(*cboxStringOperation, operators()))
        block.zAction = *type;
    block.zParam[1] = cboxString1->currentText();
    block.zParam[2] = cboxString2->currentText();
    block.zParam[3] = cboxStringResult->currentText();
}

// Adds the operands as well as the result, whether a box holds a variable or a literal text.
void frmString::RememberRecent()
{
    lists().addRecentVarVal(cboxString1->currentText());
    lists().addRecentVarVal(cboxString2->currentText());
    lists().addRecentVarVal(cboxStringResult->currentText());
}
