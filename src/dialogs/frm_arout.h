#pragma once
// frmAROUT: the board digital output dialog of the ArDIO-ON and ArDIO-OFF
// blocks: the pin (6 to 10) chosen on a lamp picker, the logic state that
// decides the type, and a label for each pin.
#include "blockedit/lamp_options.h"
#include "blockedit/property_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <array>

class frmAROUT : public PropertyDialog {
    Q_OBJECT
public:
    explicit frmAROUT(BlockDialogs &host);
    void Form_Load() override;
    void prefill(const cBlock &block) override;

    // The pin of row k (0..4).
    static QString pinText(int k) { return QString::number(6 + k); }

    QLabel *lblStringOperation;
    QComboBox *cboxStringOperation; // "ON", "OFF"
    LampOptions *Option1;           // rows 0..4: pins 6..10
    std::array<QLabel *, 5> Label2{}; // the rows' pin numbers "6".."10"
    // O6_label .. O10_label
    std::array<QLineEdit *, 5> labels{};

protected:
    void writeBlock(cBlock &block) override;
};
