/*
 * Puts a file path and a variable name on a small form and carries them to and from a block.
 * prefill and writeBlock are mirror images: the path travels through zParam[1] and the variable
 * through zParam[2], so a change to one slot must be made in both. The Load button and typing both
 * end in the same text box, and writeBlock reads that box, not the picker's answer.
 */
#include "blockedit/frm_media.h"

#include "blockedit/block_dialogs.h"
#include "controls/file_dialogs.h"
#include "controls/xp_button.h"
#include "model/block.h"
#include "model/helpers.h"
#include "platform/ui.h"

#include <QGridLayout>
#include <QVBoxLayout>

void registerMediaDialogs(BlockDialogs &host)
{
    host.registerDialog<frmmedia>(QStringLiteral("frmmedia"));
}

frmmedia::frmmedia(BlockDialogs &host)
    : PropertyDialog(host, QStringLiteral("frmmedia"), TranslateText(QStringLiteral("Media File Input")))
{
    auto *outer = new QVBoxLayout(this);
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *grid = new QGridLayout(Frame1);

    lblMessage = new QLabel(TranslateText(QStringLiteral("Media Files:")), Frame1);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    txtText = new TextBox(Frame1);
    txtText->setObjectName(QStringLiteral("txtText"));
    Load = new XpBs(Frame1);
    Load->setObjectName(QStringLiteral("Command1"));
    Load->setCaption(TranslateText(QStringLiteral("Load")));
    Load->setFixedSize(81, 27);
    connect(Load, &XpBs::click, this, &frmmedia::Load_click);
    cboxVarName = makeEditableCombo(Frame1, QStringLiteral("cboxVarName"));
    cboxVarName->setToolTip(TranslateText(QStringLiteral("Variable")));

    grid->addWidget(lblMessage, 0, 0);
    grid->addWidget(txtText, 0, 1);
    grid->addWidget(Load, 0, 2);
    grid->addWidget(cboxVarName, 1, 1);
    grid->setColumnStretch(1, 1);
    outer->addWidget(Frame1);
    outer->addWidget(buttonRow());
    Command2 = PropertyDialog::Command1;
    // Load already bears the object name "Command1", so the base's button is renamed to keep
    // lookups by object name unambiguous.
    Command2->setObjectName(QStringLiteral("Command2"));
    resize(520, 150);
}

void frmmedia::Form_Activate()
{
    lists().fillCombo_var_val(*cboxVarName);
}

void frmmedia::prefill(const cBlock &block)
{
    txtText->setText(block.zParam[1]);
    cboxVarName->setEditText(block.zParam[2]);
}

void frmmedia::Load_click()
{
    const QString chosen = ShowOpenMediaDialog(this);
    // An empty string stands for a picker closed without a choice; the early return keeps the
    // message below for that case.
    if (!chosen.isEmpty()) {
        txtText->setText(chosen);
        return;
    }
    platform::ui().messageBox(TranslateText(QStringLiteral("Please select a file.")), platform::MsgButtons::OK,
                              platform::MsgIcon::Information, QStringLiteral("Quellon 6"));
}

void frmmedia::writeBlock(cBlock &block)
{
    block.zAction = QStringLiteral("MEDIA");
    block.zParam[1] = txtText->text();
    // The edit text is read rather than the selected entry, so a name typed in and absent from the
    // list is stored too.
    block.zParam[2] = cboxVarName->currentText();
}

void frmmedia::RememberRecent()
{
    lists().addRecentVarVal(cboxVarName->currentText());
}
