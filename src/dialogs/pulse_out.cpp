/*
 * Edits a pulse block: one of five output pins and a timing text. The pin's text comes from
 * pinText in the table, in prefill and in writeBlock, so a stored pin is found again by plain
 * comparison. Form_Load sets the starting timing.
 */
#include "dialogs/pulse_out.h"

#include "blockedit/block_dialogs.h"
#include "model/block.h"
#include "dialogs/pin_table.h"
#include "model/helpers.h"

#include <QGridLayout>
#include <QRadioButton>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

// The order matters, because Form_Load picks the first entry as the default.
QStringList PulseOUT::timings()
{
    return {QStringLiteral("0.01"), QStringLiteral("0.02"), QStringLiteral("0.03"), QStringLiteral("0.04"),
            QStringLiteral("0.05"), QStringLiteral("0.1"),  QStringLiteral("0.2"),  QStringLiteral("0.3"),
            QStringLiteral("0.4"),  QStringLiteral("0.5"),  QStringLiteral("1.0"),  QStringLiteral("1.1"),
            QStringLiteral("1.2"),  QStringLiteral("1.3"),  QStringLiteral("1.4"),  QStringLiteral("1.5")};
}

PulseOUT::PulseOUT(BlockDialogs &host)
    : PropertyDialog(host, QStringLiteral("PulseOUT"), TranslateText(QStringLiteral("PulseOUT")))
{
    auto *outer = new QVBoxLayout(this);
    auto *frame =
        new QGroupBox(TranslateText(QStringLiteral("Select connected PIN and the frequency timimg")), this);
    frame->setObjectName(QStringLiteral("frame"));
    auto *frameLayout = new QVBoxLayout(frame);

    auto *timingRow = new QHBoxLayout;
    lblStringOperation = new QLabel(TranslateText(QStringLiteral("Timing")), frame);
    lblStringOperation->setObjectName(QStringLiteral("lblStringOperation"));
    cboxStringOperation = makeEditableCombo(frame, QStringLiteral("cboxStringOperation"), timings());
    cboxStringOperation->setMinimumWidth(90);
    timingRow->addWidget(lblStringOperation);
    timingRow->addWidget(cboxStringOperation);
    timingRow->addStretch(1);
    frameLayout->addLayout(timingRow);

    auto *Frame1 = new QGroupBox(frame);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *table = new QGridLayout(Frame1);
    addPinHeading(table, Frame1, "Label1", "PIN", 0);
    QStringList captions;
    for (int k = 0; k < 5; ++k)
        captions << QStringLiteral("Output %1").arg(k);
    // The options are made from the five captions, so they must exist before addPinRow asks for
    // the lamp and button of each index.
    Option1 = new LampOptions(Frame1, captions, QStringLiteral("Option1"), QStringLiteral("Image3"));
    for (int k = 0; k < 5; ++k) {
        Label2[k] = addPinRow(table, Frame1, Option1, k, pinText(k));
    }
    // The option buttons' column takes the spare width; there is no label column in this table.
    table->setColumnStretch(2, 1);
    frameLayout->addWidget(Frame1);
    outer->addWidget(frame);
    outer->addWidget(buttonRow());
    resize(330, 290);
}

void PulseOUT::Form_Load()
{
    // Index 0 is "0.01".
    cboxStringOperation->setCurrentIndex(0);
}

void PulseOUT::prefill(const cBlock &block)
{
    cboxStringOperation->setEditText(block.zParam[2]);
    for (int k = 0; k < 5; ++k) {
        // If no pin matches, nothing is chosen here and the current choice stays.
        if (block.zParam[1] == pinText(k))
            Option1->choose(k);
    }
}

void PulseOUT::writeBlock(cBlock &block)
{
    block.zAction = QStringLiteral("PulseOUT");
    const int k = Option1->chosen();
    // With no valid choice the old pin is kept in zParam[1], while the type and timing are still
    // written. Choosing option 3 stores pinText(3).
    if (k >= 0 && k < 5)
        block.zParam[1] = pinText(k);
    block.zParam[2] = cboxStringOperation->currentText();
}
