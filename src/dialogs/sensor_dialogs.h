#pragma once
// The sensor dialogs: they name the variables that receive the board's
// latest readings when the block runs.
//   Sonar           SONAR      zParam1 the distance variable
//   DHT11           DHT11      zParam1 temperature, zParam2 humidity
//   frmAnalogInput  ANALOGINP  zParam1 the input "A0".."A3", zParam2 the variable
#include "blockedit/lamp_options.h"
#include "blockedit/property_dialog.h"

#include <QLabel>
#include <QLineEdit>

class Sonar : public PropertyDialog {
    Q_OBJECT
public:
    explicit Sonar(BlockDialogs &host);
    void Form_Activate() override;
    void prefill(const cBlock &block) override;

    QComboBox *cboxVarName;

protected:
    void writeBlock(cBlock &block) override;
    void RememberRecent() override;
};

class DHT11 : public PropertyDialog {
    Q_OBJECT
public:
    explicit DHT11(BlockDialogs &host);
    void prefill(const cBlock &block) override;

    TextBox *DHTTemp; // at most 16 characters
    TextBox *DHTHUM;  // any length
    QLabel *Image1;     // decorative picture of the sensor

protected:
    void writeBlock(cBlock &block) override;
    void RememberRecent() override;
};

class frmAnalogInput : public PropertyDialog {
    Q_OBJECT
public:
    explicit frmAnalogInput(BlockDialogs &host);
    void prefill(const cBlock &block) override;

    // The input of option k: "A0".."A3".
    static QString inputName(int k) { return QStringLiteral("A%1").arg(k); }

    LampOptions *Option1;   // "A0".."A3"; lamps Image1, Image4, Image5, Image6
    QLineEdit *cboxVarName; // a plain text box in this dialog

protected:
    void writeBlock(cBlock &block) override;
    void RememberRecent() override;
};
