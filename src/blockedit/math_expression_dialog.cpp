/*
 * Edits a block that sets a variable from an expression, moving two texts between the block's
 * parameters and a combo and text box. The base dialog drives it: prefill on Edit, Form_Activate
 * on showing, then writeBlock and RememberRecent on OK. The expression builder is a separate
 * window that gets the text box as its target and may outlive the dialog.
 */
#include "blockedit/math_expression_dialog.h"

#include "blockedit/block_dialogs.h"
#include "blockedit/expression_builder.h"
#include "controls/xp_button.h"
#include "editor/dialog_host.h"
#include "model/block.h"
#include "model/helpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

void registerExpressionDialogs(BlockDialogs &host)
{
    host.registerDialog<frmMathExpression>(QStringLiteral("frmMathExpression"));
}

frmMathExpression::frmMathExpression(BlockDialogs &host)
    : PropertyDialog(host, QStringLiteral("frmMathExpression"), TranslateText(QStringLiteral("Math Expression")))
{
    // Command2_click calls this without testing for an empty function, so it needs a value before
    // the button can be clicked.
    showBuilder = [](frmCalc &calc) { calc.showModal(); };
    auto *outer = new QVBoxLayout(this);
    frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("frame"));
    auto *grid = new QGridLayout(frame);
    Label2 = new QLabel(TranslateText(QStringLiteral("Variable")), frame);
    Label2->setObjectName(QStringLiteral("Label2"));
    cboxVarMathExp = makeEditableCombo(frame, QStringLiteral("cboxVarMathExp"));
    cboxVarMathExp->setMinimumWidth(110);
    Label1 = new QLabel(QStringLiteral("="), frame);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label3 = new QLabel(TranslateText(QStringLiteral("Expression")), frame);
    Label3->setObjectName(QStringLiteral("Label3"));
    txtmathExp = new TextBox(frame);
    txtmathExp->setObjectName(QStringLiteral("txtmathExp"));
    txtmathExp->setMinimumWidth(220);
    Command2 = new XpBs(frame);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setCaption(TranslateText(QStringLiteral("Expression Builder")));
    Command2->setFixedSize(140, 27);
    connect(Command2, &XpBs::click, this, [this] { Command2_click(); });
    grid->addWidget(Label2, 0, 0);
    grid->addWidget(Label3, 0, 2);
    grid->addWidget(cboxVarMathExp, 1, 0);
    grid->addWidget(Label1, 1, 1);
    grid->addWidget(txtmathExp, 1, 2);
    grid->addWidget(Command2, 2, 2, Qt::AlignRight);
    grid->setColumnStretch(2, 1);
    outer->addWidget(frame);
    outer->addWidget(buttonRow());
    resize(460, 160);
}

void frmMathExpression::Form_Activate()
{
    // Filling replaces the combo's list but puts its current text back, so a prefilled variable
    // survives this call.
    lists().fillCombo_var_val(*cboxVarMathExp);
}

void frmMathExpression::prefill(const cBlock &block)
{
    // The strings go in unaltered: the base class recognises a cut parameter by the very string it
    // handed over, so a trimmed or rebuilt copy would lose its whole text on OK.
    cboxVarMathExp->setEditText(block.zParam[1]);
    txtmathExp->setText(block.zParam[2]);
}

void frmMathExpression::Command2_click()
{
    // The builder belongs to the main window: a minimised one outlives this
    // dialog and comes back with its line, memory and undo ring.
    frmCalc &calc = frmCalc::load(mainWindow().dialogParent());
    // The guard turns null if the builder is destroyed while it is shown, so neither the flag nor
    // the delete below touches a dead object. A builder that did not ask to be unloaded is kept
    // for the next click.
    QPointer<frmCalc> guard(&calc);
    calc.setTarget(txtmathExp);
    showBuilder(calc);
    if (guard && guard->unloadRequested())
        delete guard.data();
}

void frmMathExpression::writeBlock(cBlock &block)
{
    block.zAction = QStringLiteral("MATHEXPRESSION");
    block.zParam[1] = cboxVarMathExp->currentText();
    block.zParam[2] = txtmathExp->text();
}

void frmMathExpression::RememberRecent()
{
    // Only the variable is remembered; the expression is never offered again from a list.
    lists().addRecentVarVal(cboxVarMathExp->currentText());
}
