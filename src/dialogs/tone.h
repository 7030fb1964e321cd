#pragma once
// TONE ("Tone "): the property dialog of the TONE block: the output pin (6 to
// 10, on a lamp picker), the pitch in hertz and the duration in ms, each
// chosen from a fixed list or typed. OK wants a pitch.
#include "blockedit/lamp_options.h"
#include "blockedit/property_dialog.h"

#include <QStringList>

class TONE : public PropertyDialog {
    Q_OBJECT
public:
    explicit TONE(BlockDialogs &host);
    void Form_Load() override;
    void prefill(const cBlock &block) override;
    void cmdOK_click() override;

    LampOptions *Option1; // "Pin 6" .. "Pin 10"
    QComboBox *cMelody;   // pitch
    QComboBox *cDuration; // ms

    // The pin of option k (0..4).
    static QString pinText(int k) { return QString::number(6 + k); }
    // The pitch list: the equal-tempered scale (A4 = 440 Hz) from C1 to D#8
    // in whole hertz, 88 entries.
    static QStringList pitchList();

protected:
    void writeBlock(cBlock &block) override;
};
