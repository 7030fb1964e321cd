#pragma once
// frmAnalogWrite: the analog write dialog of the ANALOGWRITE block: one of
// the three PWM pins (6, 9, 10) chosen on a lamp picker and the value, a
// number or a variable name.
#include "blockedit/lamp_options.h"
#include "blockedit/property_dialog.h"

#include <QLabel>

class frmAnalogWrite : public PropertyDialog {
    Q_OBJECT
public:
    explicit frmAnalogWrite(BlockDialogs &host);
    void Form_Activate() override;
    void prefill(const cBlock &block) override;

    // The pin of option k: "6", "9", "10".
    static QString pinText(int k);

    LampOptions *Option1; // "Pin 6", "Pin 9", "Pin 10"; lamps Image4, Image5, Image6
    QComboBox *Text4;     // the value
    QLabel *Label1;       // the value's range hint
    QLabel *Image1;       // decorative picture of a PWM wave

protected:
    void writeBlock(cBlock &block) override;
    void RememberRecent() override;
};
