/*
 * Turns the SERVO block's nine settings into three framed groups of controls and back. One control
 * index i ties everything together: the tick is in zParam[1 + i], the angle in zParam[4 + i] and
 * the speed in zParam[7 + i], and prefill and writeBlock must keep to the same layout. The
 * constructor wires each tick to its angle box and each slider to its speed box. The link from
 * slider to box runs one way, so the box, not the slider, holds the speed that is stored.
 */
#include "dialogs/rc_servo.h"

#include "blockedit/block_dialogs.h"
#include "controls/tcroll_bar.h"
#include "dialogs/device_pictures.h"
#include "dialogs/slider_text.h"
#include "model/block.h"
#include "model/helpers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The three frames as they stand on the form, top to bottom (S1, S2, S3),
// with the index of their controls.
struct Frame {
    const char *caption;
    // Selects the entry in the control arrays and in kPins, kOn and kOff. The top frame has index
    // 2, so it shows "Pin 11", stores "S1-ON" or "S1-OFF" in zParam[3], its angle in zParam[6] and
    // its speed in zParam[9].
    int index;
};
constexpr Frame kFrames[] = {
    {"Servo #1  Position", 2},
    {"Servo #2  Position", 0},
    {"Servo #3 Position", 1},
};
// Per control index: the tick's caption and the codes it stores.
const char *const kPins[] = {"Pin 12", "Pin 13", "Pin 11"};
const char *const kOn[] = {"S2-ON", "S3-ON", "S1-ON"};
const char *const kOff[] = {"S2-OFF", "S3-OFF", "S1-OFF"};

// Both the slider's upper end and the limit prefill checks a stored speed against, so the two
// cannot drift apart.
constexpr int kSpeedMax = 255;

} // namespace

RCServo::RCServo(BlockDialogs &host)
    : PropertyDialog(host, QStringLiteral("RCServo"), TranslateText(QStringLiteral("RC Servo Control")))
{
    auto *outer = new QVBoxLayout(this);
    for (const Frame &f : kFrames) {
        const int i = f.index;
        const QString n = QString::number(i + 1);
        auto *frame = new QGroupBox(TranslateText(QString::fromLatin1(f.caption)), this);
        frame->setObjectName(QStringLiteral("Frame") + n);
        auto *grid = new QGridLayout(frame);
        Check[i] = new QCheckBox(TranslateText(QString::fromLatin1(kPins[i])), frame);
        Check[i]->setObjectName(QStringLiteral("Check") + n);
        auto *angle = new QLabel(TranslateText(QStringLiteral("Angle:")), frame);
        Servo[i] = makeEditableCombo(frame, QStringLiteral("Servo_") + n);
        Servo[i]->setEditText(QStringLiteral("0"));
        // Matches the unticked start of the check box: toggled fires only on a change, so it would
        // not disable the angle by itself.
        Servo[i]->setEnabled(false);
        auto *speed = new QLabel(TranslateText(QStringLiteral("Speed")), frame);
        SPScroll[i] = new ctlTcrollBar(frame);
        SPScroll[i]->setObjectName(QStringLiteral("SPScroll") + n);
        SPScroll[i]->setMax(kSpeedMax);
        SPScroll[i]->setMinimumWidth(180);
        SsPEED[i] = new TextBox(frame);
        SsPEED[i]->setText(QStringLiteral("0"));
        SsPEED[i]->setObjectName(QStringLiteral("SsPEED") + n);
        SsPEED[i]->setFixedWidth(50);
        grid->addWidget(Check[i], 0, 0);
        grid->addWidget(angle, 0, 1);
        grid->addWidget(Servo[i], 0, 2, 1, 2);
        grid->addWidget(speed, 1, 1);
        grid->addWidget(SPScroll[i], 1, 2);
        grid->addWidget(SsPEED[i], 1, 3);
        grid->setColumnStretch(2, 1);
        outer->addWidget(frame);
        // Ticking, by the user or by a pre-fill, enables the angle.
        connect(Check[i], &QCheckBox::toggled, this, [this, i](bool on) { Servo[i]->setEnabled(on); });
        connect(SPScroll[i], &ctlTcrollBar::Change, this,
                [this, i] { SsPEED[i]->setText(QString::number(SPScroll[i]->Value())); });
    }
    auto *hint = new QLabel(TranslateText(QStringLiteral("Key in the servo position angle Value or select variable "
                                                         "from the list. Slide the Speed slide for motor speed")),
                            this);
    hint->setObjectName(QStringLiteral("Label4"));
    hint->setWordWrap(true);
    auto *bottom = new QHBoxLayout;
    auto *Image1 = new QLabel(this); // the servo's picture
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(servoPicture());
    bottom->addWidget(Image1);
    bottom->addWidget(hint, 1);
    outer->addLayout(bottom);
    outer->addWidget(buttonRow());
    resize(440, 400);
}

void RCServo::Form_Activate()
{
    for (QComboBox *combo : Servo)
        lists().fillCombo_var_val(*combo);
}

void RCServo::prefill(const cBlock &block)
{
    // Only an exact ON code ticks the box; the OFF code, an empty parameter or other text leaves
    // it unticked.
    for (int i = 0; i < 3; ++i)
        Check[i]->setChecked(block.zParam[1 + i] == QLatin1String(kOn[i]));
    for (int i = 0; i < 3; ++i)
        Servo[i]->setEditText(block.zParam[4 + i]);
    for (int i = 0; i < 3; ++i) {
        // The stored speed first, so that OK keeps a speed the slider cannot
        // show; one it can show moves the slider, which rewrites the box.
        const QString speed = block.zParam[7 + i];
        SsPEED[i]->setText(speed);
        if (const auto value = sliderValueIn(speed, 0, kSpeedMax))
            SPScroll[i]->setValue(*value);
    }
}

// Writes all nine parameters whatever the ticks say: an unticked servo gets its OFF code, and the
// angle in its disabled box is still stored. The texts go in as they stand, without a range check.
void RCServo::writeBlock(cBlock &block)
{
    block.zAction = QStringLiteral("SERVO");
    for (int i = 0; i < 3; ++i) {
        block.zParam[1 + i] = QString::fromLatin1(Check[i]->isChecked() ? kOn[i] : kOff[i]);
        block.zParam[4 + i] = Servo[i]->currentText();
        block.zParam[7 + i] = SsPEED[i]->text();
    }
}
