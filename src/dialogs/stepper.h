#pragma once
// Stepper ("Stepper Motor"): the property dialog of the STEPPER block: the
// steps (a number or a variable), the speed (0..500 on a slider, or typed)
// and the direction, CW or CCW.
#include "blockedit/property_dialog.h"

#include <QLineEdit>
#include <QRadioButton>

class ThemedComboBox;
class ctlTcrollBar;

class Stepper : public PropertyDialog {
    Q_OBJECT
public:
    explicit Stepper(BlockDialogs &host);
    void Form_Activate() override;
    void prefill(const cBlock &block) override;

    QRadioButton *Option1; // "CW"
    QRadioButton *Option2; // "CCW"
    QComboBox *Steps;
    QLineEdit *Speed;
    ctlTcrollBar *Sp;
    ThemedComboBox *ThemedComboBox1; // flat look of the combo boxes (placed, not shown)

    static constexpr int kSpeedMax = 500;

protected:
    void writeBlock(cBlock &block) override;
};
