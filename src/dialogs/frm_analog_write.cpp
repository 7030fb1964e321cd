/*
 * Edits an analog write block through a pin picker and an editable value box. prefill() copies the
 * block's pin and value into the controls, and writeBlock() copies them back, with zParam[1]
 * holding the pin and zParam[2] the value. pinText() translates between option index and stored
 * pin text in both directions, so the two stay in step.
 */
#include "dialogs/frm_analog_write.h"

#include "blockedit/block_dialogs.h"
#include "dialogs/device_pictures.h"
#include "model/block.h"
#include "model/helpers.h"

#include <QGridLayout>
#include <QRadioButton>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

QString frmAnalogWrite::pinText(int k)
{
    // k indexes this array unchecked, so it must be 0 to 2. The order has to match the captions
    // given to Option1 in the constructor.
    static const char *const pins[] = {"6", "9", "10"};
    return QString::fromLatin1(pins[k]);
}

frmAnalogWrite::frmAnalogWrite(BlockDialogs &host)
    : PropertyDialog(host, QStringLiteral("frmAnalogWrite"), TranslateText(QStringLiteral("Analog Write - Arduino")))
{
    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;

    auto *Frame1 = new QGroupBox(TranslateText(QStringLiteral("Select PWM IO Pin")), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *pins = new QGridLayout(Frame1);
    Option1 = new LampOptions(Frame1, {QStringLiteral("Pin 6"), QStringLiteral("Pin 9"), QStringLiteral("Pin 10")},
                              QStringLiteral("Option1"), QStringLiteral("Image"), LampOptions::Lit::Green);
    for (int k = 0; k < 3; ++k) {
        // The three lamps are single pictures, Image4 to Image6.
        Option1->lamp(k)->setObjectName(QStringLiteral("Image%1").arg(4 + k));
        pins->addWidget(Option1->lamp(k), k, 0);
        pins->addWidget(Option1->option(k), k, 1);
    }
    pins->setColumnStretch(1, 1);
    top->addWidget(Frame1, 1);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(pwmPicture());
    top->addWidget(Image1, 0, Qt::AlignCenter);
    // The row was created without a parent; adding it here gives it to the outer layout, which
    // then owns it.
    outer->addLayout(top);

    auto *Frame3 = new QGroupBox(TranslateText(QStringLiteral("Write value")), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto *valueRow = new QHBoxLayout(Frame3);
    Text4 = makeEditableCombo(Frame3, QStringLiteral("Text4"));
    Text4->setMinimumWidth(120);
    Label1 = new QLabel(TranslateText(QStringLiteral("Value : Min - 0 Max - 255")), Frame3);
    Label1->setObjectName(QStringLiteral("Label1"));
    valueRow->addWidget(Text4);
    valueRow->addWidget(Label1);
    valueRow->addStretch(1);
    outer->addWidget(Frame3);
    outer->addWidget(buttonRow());
    resize(360, 250);
}

void frmAnalogWrite::Form_Activate()
{
    lists().fillCombo_var_val(*Text4);
}

void frmAnalogWrite::prefill(const cBlock &block)
{
    for (int k = 0; k < 3; ++k) {
        // A pin that matches none of the three options chooses nothing here.
        if (block.zParam[1] == pinText(k))
            Option1->choose(k);
    }
    Text4->setEditText(block.zParam[2]);
}

void frmAnalogWrite::writeBlock(cBlock &block)
{
    block.zAction = QStringLiteral("ANALOGWRITE");
    const int k = Option1->chosen();
    // With no option chosen the block keeps the pin text it already had. Otherwise option 1, for
    // example, stores "9".
    if (k >= 0)
        block.zParam[1] = pinText(k);
    // The text is stored as typed, since it may be a variable name as well as a number.
    block.zParam[2] = Text4->currentText();
}

void frmAnalogWrite::RememberRecent()
{
    lists().addRecentVarVal(Text4->currentText());
}
