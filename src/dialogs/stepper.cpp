/*
 * Edits a STEPPER block as three strings: zParam[1] holds the steps, zParam[2] the speed and
 * zParam[3] the direction. The speed box is what gets stored; the slider only fills it, and typing
 * in the box does not move the slider. prefill shows a stored block in the widgets and writeBlock
 * reads the same widgets back, so the two must agree on the slots and on the words CW and CCW.
 */
#include "dialogs/stepper.h"

#include "blockedit/block_dialogs.h"
#include "controls/tcroll_bar.h"
#include "controls/themed_combo_box.h"
#include "dialogs/device_pictures.h"
#include "dialogs/slider_text.h"
#include "model/block.h"
#include "model/helpers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

Stepper::Stepper(BlockDialogs &host)
    : PropertyDialog(host, QStringLiteral("Stepper"), TranslateText(QStringLiteral("Stepper Motor")))
{
    ThemedComboBox1 = new ThemedComboBox(this);
    auto *outer = new QVBoxLayout(this);
    auto *direction = new QGroupBox(TranslateText(QStringLiteral("Direction")), this);
    direction->setObjectName(QStringLiteral("Frame1"));
    auto *directionRow = new QHBoxLayout(direction);
    // Both buttons share one parent, so Qt keeps at most one of them checked.
    Option1 = new QRadioButton(TranslateText(QStringLiteral("CW")), direction);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(TranslateText(QStringLiteral("CCW")), direction);
    Option2->setObjectName(QStringLiteral("Option2"));
    // The default matches writeBlock, which writes CW whenever Option2 is not checked.
    Option1->setChecked(true);
    directionRow->addWidget(Option1);
    directionRow->addWidget(Option2);
    directionRow->addStretch(1);
    outer->addWidget(direction);

    auto *position = new QGroupBox(TranslateText(QStringLiteral("Position")), this);
    position->setObjectName(QStringLiteral("Frame2"));
    auto *grid = new QGridLayout(position);
    Steps = makeEditableCombo(position, QStringLiteral("Steps"));
    Steps->setEditText(QStringLiteral("0"));
    Speed = new TextBox(position);
    Speed->setText(QStringLiteral("0"));
    Speed->setObjectName(QStringLiteral("Speed"));
    Speed->setFixedWidth(60);
    Sp = new ctlTcrollBar(position);
    Sp->setObjectName(QStringLiteral("Sp"));
    // prefill tests stored speeds against the same kSpeedMax, so the slider's range and that test
    // have to change together.
    Sp->setMax(kSpeedMax);
    Sp->setMinimumWidth(200);
    grid->addWidget(new QLabel(TranslateText(QStringLiteral("Steps")), position), 0, 0);
    grid->addWidget(Steps, 0, 1, 1, 2);
    grid->addWidget(new QLabel(TranslateText(QStringLiteral("Speed")), position), 1, 0);
    grid->addWidget(Sp, 1, 1);
    grid->addWidget(Speed, 1, 2);
    grid->setColumnStretch(1, 1);
    outer->addWidget(position);
    // One way only: moving the slider to 250 puts "250" in the box, while typing 250 leaves the
    // slider where it is.
    connect(Sp, &ctlTcrollBar::Change, this, [this] { Speed->setText(QString::number(Sp->Value())); });

    auto *hint = new QLabel(
        TranslateText(QStringLiteral("Key in the Stepper Motor Steps to move or select variable  from the list.")),
        this);
    hint->setObjectName(QStringLiteral("Label3"));
    hint->setWordWrap(true);
    auto *bottom = new QHBoxLayout;
    auto *Image1 = new QLabel(this); // the motor's picture
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(stepperPicture());
    bottom->addWidget(Image1);
    bottom->addWidget(hint, 1);
    outer->addLayout(bottom);
    outer->addWidget(buttonRow());
    resize(380, 260);
}

void Stepper::Form_Activate()
{
    lists().fillCombo_var_val(*Steps);
}

void Stepper::prefill(const cBlock &block)
{
    Steps->setEditText(block.zParam[1]);
    Speed->setText(block.zParam[2]);
    // Any other stored text leaves the button that is already checked.
    if (block.zParam[3] == QLatin1String("CW"))
        Option1->setChecked(true);
    else if (block.zParam[3] == QLatin1String("CCW"))
        Option2->setChecked(true);
    // A speed the slider cannot show leaves it alone; the box keeps the text.
    if (const auto value = sliderValueIn(block.zParam[2], 0, kSpeedMax))
        Sp->setValue(*value);
}

void Stepper::writeBlock(cBlock &block)
{
    block.zAction = QStringLiteral("STEPPER");
    // Both texts are stored as typed, with no range check: a typed speed of 900 is kept, although
    // the slider ends at 500.
    block.zParam[1] = Steps->currentText();
    block.zParam[2] = Speed->text();
    block.zParam[3] = Option2->isChecked() ? QStringLiteral("CCW") : QStringLiteral("CW");
}
