#pragma once
// RCServo ("RC Servo Control"): the property dialog of the SERVO block. Three
// servos on pins 11, 12 and 13 (S1, S2, S3), each with a use tick, an angle
// (a number or a variable) and a speed (0..255 on a slider, or typed). The
// controls run in the order S2, S3, S1, as the block stores them: Check1,
// Servo_1, SPScroll1, SsPEED1 are servo S2 (pin 12) and so on.
#include "blockedit/property_dialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <array>

class ctlTcrollBar;

class RCServo : public PropertyDialog {
    Q_OBJECT
public:
    explicit RCServo(BlockDialogs &host);
    void Form_Activate() override;
    void prefill(const cBlock &block) override;

    // Index 0, 1, 2: Check1/Servo_1/SPScroll1/SsPEED1 (S2, pin 12),
    // Check2/... (S3, pin 13), Check3/... (S1, pin 11).
    std::array<QCheckBox *, 3> Check{};
    std::array<QComboBox *, 3> Servo{};
    std::array<ctlTcrollBar *, 3> SPScroll{};
    std::array<QLineEdit *, 3> SsPEED{};

protected:
    void writeBlock(cBlock &block) override;
};
