/*
 * Edits a digital output block whose logic state is part of its type rather than a parameter. The
 * drop-down selects between the two action names, the chosen row gives the pin in zParam[1], and
 * row k's label lives in zParam[3 + k]. Form_Load() sets a default state, which prefill() replaces
 * when the block has one of the two types.
 */
#include "dialogs/frm_arout.h"

#include "blockedit/block_dialogs.h"
#include "model/block.h"
#include "dialogs/pin_table.h"
#include "model/helpers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

frmAROUT::frmAROUT(BlockDialogs &host)
    : PropertyDialog(host, QStringLiteral("frmAROUT"), TranslateText(QStringLiteral("Arduino Digital Output ")))
{
    auto *outer = new QVBoxLayout(this);
    auto *frame = new QGroupBox(TranslateText(QStringLiteral("Select connected PIN and logic status - Label optional")),
                                this);
    frame->setObjectName(QStringLiteral("frame"));
    auto *frameLayout = new QVBoxLayout(frame);

    auto *logicRow = new QHBoxLayout;
    lblStringOperation = new QLabel(TranslateText(QStringLiteral("Logic")), frame);
    lblStringOperation->setObjectName(QStringLiteral("lblStringOperation"));
    // The entries are left untranslated because writeBlock() compares the current text with "ON"
    // and "OFF".
    cboxStringOperation =
        makeDropDownList(frame, QStringLiteral("cboxStringOperation"), {QStringLiteral("ON"), QStringLiteral("OFF")});
    logicRow->addWidget(lblStringOperation);
    logicRow->addWidget(cboxStringOperation);
    logicRow->addStretch(1);
    frameLayout->addLayout(logicRow);

    auto *Frame1 = new QGroupBox(frame);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *table = new QGridLayout(Frame1);
    addPinLabelHeadings(table, Frame1);
    QStringList captions;
    for (int k = 0; k < 5; ++k)
        captions << QStringLiteral("Output %1").arg(k);
    Option1 = new LampOptions(Frame1, captions, QStringLiteral("Option1"), QStringLiteral("Image3"));
    for (int k = 0; k < 5; ++k) {
        labels[k] = new TextBox(Frame1);
        labels[k]->setObjectName(QStringLiteral("O%1_label").arg(6 + k));
        Label2[k] = addPinRow(table, Frame1, Option1, k, pinText(k), labels[k]);
    }
    table->setColumnStretch(3, 1);
    frameLayout->addWidget(Frame1);
    outer->addWidget(frame);
    outer->addWidget(buttonRow());
    resize(430, 300);
}

void frmAROUT::Form_Load()
{
    // Has to run before prefill(), or an ArDIO-OFF block would show ON.
    cboxStringOperation->setCurrentIndex(0);
}

void frmAROUT::prefill(const cBlock &block)
{
    // Any other action leaves the drop-down as it stands.
    if (block.zAction == QLatin1String("ArDIO-ON"))
        cboxStringOperation->setCurrentIndex(0);
    else if (block.zAction == QLatin1String("ArDIO-OFF"))
        cboxStringOperation->setCurrentIndex(1);
    // Emptied first because the dialog's boxes could otherwise still hold text entered for another
    // pin.
    for (QLineEdit *box : labels)
        box->setText(QString());
    // Only the label of the block's own pin is shown.
    for (int k = 0; k < 5; ++k) {
        if (block.zParam[1] == pinText(k)) {
            labels[k]->setText(block.zParam[3 + k]);
            Option1->choose(k);
        }
    }
}

void frmAROUT::writeBlock(cBlock &block)
{
    const QString logic = cboxStringOperation->currentText();
    if (logic == QLatin1String("ON"))
        block.zAction = QStringLiteral("ArDIO-ON");
    else if (logic == QLatin1String("OFF"))
        block.zAction = QStringLiteral("ArDIO-OFF");
    // Row 2 stores "8" in zParam[1] and its label in zParam[5]. With no row chosen the pin already
    // in the block stays, while the loop below still writes all five label slots.
    const int k = Option1->chosen();
    if (k >= 0 && k < 5)
        block.zParam[1] = pinText(k);
    for (int i = 0; i < 5; ++i)
        block.zParam[3 + i] = labels[i]->text();
}
