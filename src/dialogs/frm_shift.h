#pragma once
// FrmSHIFT: the shift register dialog of the SHIFT-ON and SHIFT-OFF blocks:
// the output bit (0 to 7), fixed on a lamp picker or given by a variable
// typed in BitNo (which then wins), and the logic state that decides the
// type.
#include "blockedit/lamp_options.h"
#include "blockedit/property_dialog.h"

#include <QLabel>

class ThemedComboBox;

class FrmSHIFT : public PropertyDialog {
    Q_OBJECT
public:
    explicit FrmSHIFT(BlockDialogs &host);
    void Form_Load() override;
    void Form_Activate() override;
    void prefill(const cBlock &block) override;

    QLabel *Label2; // the heading above the frame
    QLabel *Label1; // "Variable Name"
    QComboBox *BitNo;
    QLabel *lblStringOperation;
    QComboBox *cboxStringOperation; // "ON", "OFF"
    LampOptions *Option1;           // bits 0..7
    QLabel *Image4;                 // decorative picture of the chip
    ThemedComboBox *ThemedComboBox1; // flat look of the combo boxes (placed, not shown)

protected:
    void writeBlock(cBlock &block) override;
    void RememberRecent() override;
};
