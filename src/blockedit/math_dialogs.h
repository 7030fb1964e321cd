#pragma once
// The twelve math-function dialogs (ROUND, RND, POWER, MAX, MIN, SINE, COS,
// TAN, LOG, SQR, ABS, FIX), each a form of its own cut from one table: the
// variable that receives the result (zParam1), the operand (zParam2) and,
// for the two-operand functions, a second operand (zParam3). Every text is
// stored exactly as typed; nothing is checked.
#include "blockedit/property_dialog.h"

#include <QGroupBox>
#include <QLabel>
#include <array>
#include <vector>

class BlockDialogs;
class ThemedComboBox;

void registerMathFunctionDialogs(BlockDialogs &host);

// One combo box of a math-function form.
struct MathCombo {
    enum class List {
        None,     // no entries of its own, no recent list
        Recent,   // the recent-values list, refreshed on every activation
        Bounds,   // "0" .. "1000", added by Form_Load
        Decimals, // "0" .. "5", from the design
    };
    const char *name;        // nullptr: the form has no such combo
    const char *before;      // the label before it ("" none)
    const char *after;       // the label after it ("" none)
    List list;
    bool remembered;         // its text goes to the recent list on OK
    const char *defaultText; // the text a newly loaded form shows
};

// One member of the family.
struct MathFunctionForm {
    const char *type; // zAction
    const char *form;
    const char *caption;
    const char *instruction;
    std::array<MathCombo, 3> combos; // result, operand, second operand
    const char *formula;             // below the frame (rich text), nullptr for none
};

// The twelve forms, in the order of the palette's maths group.
const std::vector<MathFunctionForm> &mathFunctionForms();
const MathFunctionForm *findMathFunctionForm(const QString &formName);

class MathFunctionDialog : public PropertyDialog {
    Q_OBJECT
public:
    MathFunctionDialog(BlockDialogs &host, const MathFunctionForm &form);
    void Form_Load() override;
    void Form_Activate() override;
    void prefill(const cBlock &block) override;

    const MathFunctionForm &form() const { return mForm; }
    // The result, operand and second-operand combos (the last is nullptr
    // for a one-operand function).
    QComboBox *combo(int k) const { return mCombos[static_cast<std::size_t>(k)]; }

    QGroupBox *Frame1; // the frame around the instruction and the combos
    QLabel *lblInstruction;
    QLabel *lblDefVarName; // "Variable Name :", over the result combo
    QLabel *lblFormula;    // below the frame; nullptr where the form has none
    // Flat look of the combo boxes (frmRND, frmPoweroF and frmMIN carry
    // it; placed, not shown); nullptr on the other forms.
    ThemedComboBox *ThemedComboBox1 = nullptr;

protected:
    void writeBlock(cBlock &block) override;
    void RememberRecent() override;

private:
    const MathFunctionForm &mForm;
    std::array<QComboBox *, 3> mCombos{};
};
