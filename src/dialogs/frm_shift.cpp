/*
 * Builds the dialog and carries its state to and from a block. The bit has two sources that share
 * the block: zParam[1] holds a fixed bit and zParam[2] a variable, and an empty zParam[2] is what
 * marks the bit as fixed. prefill and writeBlock both decide by that test, so they have to change
 * together. The logic state is kept in zAction and not in a parameter.
 */
#include "dialogs/frm_shift.h"

#include "blockedit/block_dialogs.h"
#include "controls/themed_combo_box.h"
#include "dialogs/device_pictures.h"
#include "model/block.h"
#include "model/helpers.h"

#include <QGridLayout>
#include <QRadioButton>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

FrmSHIFT::FrmSHIFT(BlockDialogs &host)
    : PropertyDialog(host, QStringLiteral("FrmSHIFT"), TranslateText(QStringLiteral("Shfit Register Output Bits")))
{
    ThemedComboBox1 = new ThemedComboBox(this);
    auto *outer = new QVBoxLayout(this);
    Label2 = new QLabel(TranslateText(QStringLiteral("Select Output bit or variable name from the list")), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    outer->addWidget(Label2);

    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("frame"));
    auto *frameLayout = new QHBoxLayout(frame);

    auto *Frame1 = new QGroupBox(frame);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *bits = new QGridLayout(Frame1);
    QStringList captions;
    for (int k = 0; k < 8; ++k)
        captions << QStringLiteral("Output %1").arg(k);
    Option1 = new LampOptions(Frame1, captions, QStringLiteral("Option1"), QStringLiteral("Image3"));
    // Two columns of four: bits 0..3, then 4..7.
    for (int k = 0; k < 8; ++k) {
        // Each column pair takes a lamp and its option: k = 5 gives row 1 and column 2, so its
        // lamp sits at (1, 2) and its option at (1, 3).
        const int row = k % 4, column = (k / 4) * 2;
        bits->addWidget(Option1->lamp(k), row, column);
        bits->addWidget(Option1->option(k), row, column + 1);
    }
    frameLayout->addWidget(Frame1);

    auto *right = new QGridLayout;
    Label1 = new QLabel(TranslateText(QStringLiteral("Variable Name")), frame);
    Label1->setObjectName(QStringLiteral("Label1"));
    BitNo = makeEditableCombo(frame, QStringLiteral("BitNo"));
    BitNo->setMinimumWidth(130);
    lblStringOperation = new QLabel(TranslateText(QStringLiteral("Logic")), frame);
    lblStringOperation->setObjectName(QStringLiteral("lblStringOperation"));
    cboxStringOperation =
        makeDropDownList(frame, QStringLiteral("cboxStringOperation"), {QStringLiteral("ON"), QStringLiteral("OFF")});
    Image4 = new QLabel(frame);
    Image4->setObjectName(QStringLiteral("Image4"));
    Image4->setPixmap(shiftRegisterPicture());
    right->addWidget(Label1, 0, 0);
    right->addWidget(BitNo, 0, 1);
    right->addWidget(lblStringOperation, 1, 0);
    right->addWidget(cboxStringOperation, 1, 1);
    right->addWidget(Image4, 2, 0, 1, 2, Qt::AlignCenter);
    right->setRowStretch(3, 1);
    frameLayout->addLayout(right, 1);

    outer->addWidget(frame);
    outer->addWidget(buttonRow());
    resize(460, 270);
}

void FrmSHIFT::Form_Load()
{
    // Index 0 is "ON", so writeBlock finds one of the two texts it tests for.
    cboxStringOperation->setCurrentIndex(0);
}

void FrmSHIFT::Form_Activate()
{
    // Reads the same lists() object that RememberRecent adds to.
    lists().fillCombo_var_val(*BitNo);
}

void FrmSHIFT::prefill(const cBlock &block)
{
    // The indexes follow the order of the items given to makeDropDownList. Another zAction leaves
    // the selection as it is.
    if (block.zAction == QLatin1String("SHIFT-ON"))
        cboxStringOperation->setCurrentIndex(0);
    else if (block.zAction == QLatin1String("SHIFT-OFF"))
        cboxStringOperation->setCurrentIndex(1);
    // Always, "" included: a variable kept from the block confirmed before
    // must not carry over into a block with a fixed bit.
    BitNo->setEditText(block.zParam[2]);
    // The digits are compared as text: "3" chooses bit 3, while an empty text or "03" matches none
    // and the picker keeps its choice.
    if (block.zParam[2].isEmpty()) {
        for (int k = 0; k < 8; ++k) {
            if (block.zParam[1] == QString::number(k))
                Option1->choose(k);
        }
    }
}

void FrmSHIFT::writeBlock(cBlock &block)
{
    const QString logic = cboxStringOperation->currentText();
    if (logic == QLatin1String("ON"))
        block.zAction = QStringLiteral("SHIFT-ON");
    else if (logic == QLatin1String("OFF"))
        block.zAction = QStringLiteral("SHIFT-OFF");
    const QString variable = BitNo->currentText();
    // A fixed bit is written only when no variable gives it (a blank counts
    // as a variable).
    if (variable.isEmpty()) {
        // A negative k means that no option is chosen; zParam[1] then keeps its old value, as it
        // also does when a variable is given.
        const int k = Option1->chosen();
        if (k >= 0)
            block.zParam[1] = QString::number(k);
    }
    // Written in both cases, since an empty text here is what tells prefill to read the fixed bit.
    block.zParam[2] = variable;
}

void FrmSHIFT::RememberRecent()
{
    lists().addRecentVarVal(BitNo->currentText());
}
