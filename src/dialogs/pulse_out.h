#pragma once
// PulseOUT: the board pulse dialog of the PulseOUT block: the output pin (6
// to 10) chosen on a lamp picker and the pulse time in seconds, picked from
// a fixed list or typed.
#include "blockedit/lamp_options.h"
#include "blockedit/property_dialog.h"

#include <QLabel>
#include <array>

class PulseOUT : public PropertyDialog {
    Q_OBJECT
public:
    explicit PulseOUT(BlockDialogs &host);
    void Form_Load() override;
    void prefill(const cBlock &block) override;

    // The pin of row k (0..4).
    static QString pinText(int k) { return QString::number(6 + k); }
    // The times the timing box offers, in seconds.
    static QStringList timings();

    QLabel *lblStringOperation;
    QComboBox *cboxStringOperation; // the pulse time; its list is fixed
    LampOptions *Option1;           // rows 0..4: pins 6..10
    std::array<QLabel *, 5> Label2{}; // the rows' pin numbers "6".."10"

protected:
    void writeBlock(cBlock &block) override;
};
