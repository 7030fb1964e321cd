#pragma once
// The property dialogs of the sub-program call and the two kinds of timer
// block: FUNCTION (frmDlgFunction, tool "FUNCTION"), the delay TIMER
// (Form1, tool "TIMER") and the on-delay timers TON and TRESET (frmRTimer,
// tool "TON"). registerTimerDialogs adds them to a window's BlockDialogs.
#include "blockedit/property_dialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>

class BlockDialogs;

void registerTimerDialogs(BlockDialogs &host);

// frmDlgFunction "Sub-Program": the program (or built-in routine) to call,
// its argument and the variable of its result. Only the name is
// remembered, in the recent sub-program list.
class frmDlgFunction : public PropertyDialog {
    Q_OBJECT
public:
    explicit frmDlgFunction(BlockDialogs &host);
    void Form_Activate() override;
    // Edit and Duplicate both fill all three boxes.
    void prefill(const cBlock &block) override;

    QGroupBox *Frame1; // the frame around the three boxes
    QLabel *lblFuncName, *lblPar, *lblResult;
    QComboBox *cboxFunctionName, *cboxParam1, *cboxResult;

protected:
    void writeBlock(cBlock &block) override;
    void RememberRecent() override;
};

// Form1 "Timer DELAY": the delay amount (typed or keyed in) and its unit,
// "S", "M" or "H", chosen with three options and stored from Timer2i. In
// this dialog Exit is Command13 (the base's Exit pointer `Command1` points
// to it too): Command1..Command9 are the keypad's "1".."9".
class Form1 : public PropertyDialog {
    Q_OBJECT
public:
    explicit Form1(BlockDialogs &host);
    void Form_Load() override;
    void Form_Activate() override;
    // Selects the option of the stored unit, then shows the stored texts.
    void prefill(const cBlock &block) override;

    void Option9_Click();
    void Option10_Click();
    void Option11_Click();

    QGroupBox *frame;
    QLabel *Label1, *Label2; // "Delay Value:", "Measure:"
    QComboBox *Timer1i;
    QLineEdit *Timer2i;
    QRadioButton *Option9, *Option10, *Option11; // "Second", "Minutes", "Hours"
    // The keypad by its designed numbers: Command[1]..Command[9] "1".."9",
    // Command[10] "0", Command[11] ".", Command[12] "Clear", Command[14] ",".
    std::array<QPushButton *, 15> Command{};
    XpBs *Command13 = nullptr; // Exit

protected:
    void writeBlock(cBlock &block) override;
    void RememberRecent() override;

private:
    void keyPressed(const QString &character);
};

// frmRTimer "Time ON Delay": the SET tab starts a timer with a preset in
// seconds (TON), the RESET tab resets one (TRESET). The hidden mode label
// Label1 says which: "TSET" or "TRESET" (empty as designed, when OK writes
// nothing). The palette's "TON" tool sets "TSET"; Edit and Duplicate set it
// from the block's type; the tab buttons switch it. OK checks the preset
// before anything is written.
class frmRTimer : public PropertyDialog {
    Q_OBJECT
public:
    explicit frmRTimer(BlockDialogs &host);
    void Form_Load() override;
    void Form_Activate() override;
    void prefill(const cBlock &block) override;
    void toolArmed(const QString &keyword) override;
    void cmdOK_click() override;

    void Command2_click(); // Set
    void Command3_click(); // Reset
    // Shows frame nTab (1 or 2) and hides the other; the mode stays.
    void ShowTab(int nTab);

    QString mode() const { return Label1->text(); }

    QLabel *Label1; // the mode, never shown
    XpBs *Command2, *Command3; // the tab buttons "Set", "Reset"
    std::array<QGroupBox *, 3> frame{}; // frame[1] "SET Timer", frame[2] "RESET Timer"
    // Label2 "Select Timer variable from the list", on the SET tab.
    QLabel *Label2, *lblDefVarName, *lblDefValue, *lblMathOp1;
    QComboBox *cboxVarName, *cboxOperand1;
    QLineEdit *txtVarValue;
    QLabel *Image1; // the timer picture beside the tabs

protected:
    void writeBlock(cBlock &block) override;
    void RememberRecent() override;

private:
    void showTabOfMode();
};
