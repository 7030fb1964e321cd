/*
 * Edits a digital input block by way of a hidden combo box that carries the pin name. prefill()
 * loads the box from zParam[2], writeBlock() replaces its text when a row is chosen and then
 * stores it, and RememberRecent() reads the same box. Row k stands for pin 2 + k, and its label
 * lives in zParam[3 + k].
 */
#include "dialogs/frm_arin.h"

#include "blockedit/block_dialogs.h"
#include "controls/xp_button.h"
#include "model/block.h"
#include "dialogs/pin_table.h"
#include "model/helpers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

frmARIN::frmARIN(BlockDialogs &host)
    : PropertyDialog(host, QStringLiteral("frmARIN"), TranslateText(QStringLiteral("Arduino Digital Input ")))
{
    auto *outer = new QVBoxLayout(this);
    auto *Frame1 = new QGroupBox(TranslateText(QStringLiteral("Select connected PIN - Label optional")), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *table = new QGridLayout(Frame1);
    addPinLabelHeadings(table, Frame1);
    QStringList captions;
    for (int k = 0; k < 4; ++k)
        captions << QStringLiteral("Input - %1").arg(k);
    Option1 = new LampOptions(Frame1, captions, QStringLiteral("Option1"), QStringLiteral("Image1"),
                              LampOptions::Lit::Green);
    for (int k = 0; k < 4; ++k) {
        labels[k] = new TextBox(Frame1);
        labels[k]->setObjectName(QStringLiteral("P%1_label").arg(2 + k));
        Label2[k] = addPinRow(table, Frame1, Option1, k, QString::number(2 + k), labels[k]);
    }
    table->setColumnStretch(3, 1);
    cboxVarName = makeEditableCombo(Frame1, QStringLiteral("cboxVarName"));
    cboxVarName->setEnabled(false);
    cboxVarName->setVisible(false);
    outer->addWidget(Frame1);
    outer->addWidget(buttonRow());
    // A lookup by object name finds the OK button under "Command1", although the member Command1
    // is the other button.
    cmdOK->setObjectName(QStringLiteral("Command1"));
    Command1->setObjectName(QStringLiteral("Command2"));
    resize(400, 260);
}

void frmARIN::Form_Activate()
{
    lists().fillCombo_var_val(*cboxVarName);
}

void frmARIN::prefill(const cBlock &block)
{
    for (QLineEdit *box : labels)
        box->setText(QString());
    cboxVarName->setEditText(block.zParam[2]);
    // Only the label of the block's own pin is shown.
    for (int k = 0; k < 4; ++k) {
        if (block.zParam[2] == pinName(k)) {
            labels[k]->setText(block.zParam[3 + k]);
            Option1->choose(k);
        }
    }
}

void frmARIN::writeBlock(cBlock &block)
{
    // Choosing row 2 puts "PIN4" in the hidden box and so in zParam[2]; that row's label goes to
    // zParam[5]. All four label slots are written, so an empty box stores an empty label.
    const int k = Option1->chosen();
    if (k >= 0 && k < 4)
        cboxVarName->setEditText(pinName(k));
    block.zAction = QStringLiteral("aINP");
    block.zParam[2] = cboxVarName->currentText();
    for (int i = 0; i < 4; ++i)
        block.zParam[3 + i] = labels[i]->text();
}

void frmARIN::RememberRecent()
{
    // Depends on writeBlock() having put the chosen pin name in the box; called earlier, it would
    // record the text from before the choice.
    lists().addRecentVarVal(cboxVarName->currentText());
}
