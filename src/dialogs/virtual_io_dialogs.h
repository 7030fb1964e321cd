#pragma once
// The dialogs of the blocks on the simulated inputs and outputs, which need
// no board:
//   Form3      "Digital Input "         INP: the virtual input "i0".."i7"
//   Form2      "Digital Output"         DIO-ON / DIO-OFF: the virtual output
//                                       "O0".."O7" (capital O) and the logic
//   vPulseOut  "Virtual Pulse Output"   vPulseOUT: the output as a bare digit
//                                       "0".."7" and the pulse time
// The channel is chosen on a lamp picker (green lamps for the inputs, red
// for the outputs). A stored name that is not exactly one of the offered
// ones chooses nothing, and OK without a choice keeps it.
#include "blockedit/lamp_options.h"
#include "blockedit/property_dialog.h"

#include <QLabel>

class ThemedComboBox;

class Form3 : public PropertyDialog {
    Q_OBJECT
public:
    explicit Form3(BlockDialogs &host);
    void Form_Activate() override;
    void prefill(const cBlock &block) override;
    void cmdOK_click() override;

    // The name of input k: "i0".."i7".
    static QString inputName(int k) { return QStringLiteral("i%1").arg(k); }

    // The form's own button names: its Command1 is the pattern's OK
    // (cmdOK), its Command2 the pattern's Exit (Command1).
    LampOptions *Option1;    // "Input - 0" .. "Input - 7", lamps Image1(k)
    QComboBox *cboxVarName;  // hidden and disabled: the name OK writes

protected:
    void writeBlock(cBlock &block) override;
    void RememberRecent() override;
};

class Form2 : public PropertyDialog {
    Q_OBJECT
public:
    explicit Form2(BlockDialogs &host);
    void Form_Load() override;
    void prefill(const cBlock &block) override;

    // The name of output k: "O0".."O7".
    static QString outputName(int k) { return QStringLiteral("O%1").arg(k); }

    QLabel *lblStringOperation;
    QComboBox *cboxStringOperation; // "ON", "OFF"
    LampOptions *Option1;           // "Output 0" .. "Output 7", lamps Image3(k)

protected:
    void writeBlock(cBlock &block) override;
};

class vPulseOut : public PropertyDialog {
    Q_OBJECT
public:
    explicit vPulseOut(BlockDialogs &host);
    void Form_Load() override;
    void prefill(const cBlock &block) override;

    // The fixed list of pulse times (seconds).
    static QStringList timings();

    QLabel *lblStringOperation;
    QComboBox *cboxStringOperation; // the pulse time, picked or typed
    LampOptions *Option1;           // "Output 0" .. "Output 7", lamps Image3(k)
    ThemedComboBox *ThemedComboBox1; // flat look of the combo boxes (placed, not shown)

protected:
    void writeBlock(cBlock &block) override;
};
