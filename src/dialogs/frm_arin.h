#pragma once
// frmARIN: the board digital input dialog of the aINP block: the input pin
// (2 to 5) chosen on a lamp picker, whose name ("PIN2".."PIN5") is also the
// variable that receives the pin's state, and a label for each pin.
#include "blockedit/lamp_options.h"
#include "blockedit/property_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <array>

class frmARIN : public PropertyDialog {
    Q_OBJECT
public:
    explicit frmARIN(BlockDialogs &host);
    void Form_Activate() override;
    void prefill(const cBlock &block) override;

    // The pin name of row k (0..3): "PIN2".."PIN5".
    static QString pinName(int k) { return QStringLiteral("PIN%1").arg(2 + k); }

    LampOptions *Option1; // rows 0..3: pins 2..5, captions "Input - 0".."Input - 3"
    std::array<QLabel *, 4> Label2{}; // the rows' pin numbers "2".."5"
    // P2_label .. P5_label
    std::array<QLineEdit *, 4> labels{};
    // Never shown: carries the pin name that OK stores, so an edited block
    // whose pin is none of the four keeps its text.
    QComboBox *cboxVarName;

    // OK is the button named Command1 here and Exit the one named Command2;
    // cmdOK and Command1 of the pattern point at them.

protected:
    void writeBlock(cBlock &block) override;
    void RememberRecent() override;
};
