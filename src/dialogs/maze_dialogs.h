#pragma once
// The dialogs of the Robot Maze blocks. Neither shows nor feeds the recent
// lists; both store their one text as it stands.
//   Form11  "Move Forward"  MFWD: the distance in millimetres (MFwd)
//   Form13  "Direction"     MRG: "Right", "Up", "Left" or "Down", picked or
//                           typed (mRG); a fresh dialog shows "Up"
#include "blockedit/property_dialog.h"

#include <QLabel>
#include <QLineEdit>

class Form11 : public PropertyDialog {
    Q_OBJECT
public:
    explicit Form11(BlockDialogs &host);
    void prefill(const cBlock &block) override;

    QLabel *lblDefVarName; // "Move:"
    QLineEdit *MFwd;

protected:
    void writeBlock(cBlock &block) override;
};

class Form13 : public PropertyDialog {
    Q_OBJECT
public:
    explicit Form13(BlockDialogs &host);
    void Form_Load() override;
    void prefill(const cBlock &block) override;

    QLabel *lblDefVarName; // "Turn:"
    QComboBox *mRG;

protected:
    void writeBlock(cBlock &block) override;
};
