#pragma once
// frmFunctions "Functions Ver 2.1": the one property dialog of the ten
// built-in function blocks (tool "FUNC", or the type names a Duplicate
// arms). Ten pages (dialogs/function_pages.h) lie on one place, one shown
// at a time; a column of page buttons chooses one, and the mode label
// Label4 beside OK names the type OK will write. OK writes that type and
// the shown page's parameters only.
//
//   mode "."        a fresh dialog: no page chosen yet; OK asks for one
//   Edit            mode := the block's type, only its page button stays
//                   enabled (none for LoadCell), the page is pre-filled
//   Duplicate       mode := the type, the page is pre-filled, the buttons
//                   stay as they are
//   Form_Activate   shows the mode's page (the clock page reads the time),
//                   fills the value boxes with the recent-values list
//   OK failure      "Block Save Error": the block is put back as it was
//                   and the dialog stays open
#include "blockedit/property_dialog.h"
#include "dialogs/function_pages.h"

#include <QLabel>
#include <array>

class frmFunctions : public PropertyDialog {
    Q_OBJECT
public:
    explicit frmFunctions(BlockDialogs &host);
    void Form_Activate() override;
    void prefill(const cBlock &block) override;
    void cmdOK_click() override;

    // The page of a block type (-1 when the text names none; compared
    // exactly), its type, and its page button (nullptr for LoadCell).
    static int pageOfType(const QString &type);
    static QString typeOfPage(int page);
    XpBs *pageButton(int page) const;

    // The mode: the type OK writes, "." while no page is chosen.
    QString mode() const { return Label4->text(); }
    // The page shown (-1 for none).
    int shownPage() const;

    void HideAllFrames();
    void ShowFunctionFrame(int page, const QString &type);
    // A page button's click: its page, and the time for "Clock()".
    void pageButton_click(int page);

    std::array<FunctionPage *, 10> frame{};
    // FB[1]..FB[9] as named on the form (FB[0] is unused); top to bottom
    // FB1, FB2, FB3, FB7, FB6, FB5, FB4, FB9, FB8.
    std::array<XpBs *, 10> FB{};
    QLabel *Label4; // the mode, left of OK

    OutBitPage *outBit;
    RgbPage *rgb;
    TimeSetPage *timeSet;
    AudioPage *audio;
    ImagePage *image;
    ValuePage *showNumber;
    ClockPage *clock;
    ValuePage *loadCell;
    ValuePage *digitalOutput;
    StopWatchPage *stopWatch;

    // The value boxes that offer the recent values, by their form names.
    QComboBox *cboxOperand1, *cboxOperand2, *cboxOperand3, *cboxOperand4;
    // The pages' own: Combo3 clock variable, Combo4 seconds, Combo5 number
    // shown, Combo6 load cell variable, Combo7 output pin variable, Combo8
    // stopwatch variable.
    QComboBox *Combo3, *Combo4, *Combo5, *Combo6, *Combo7, *Combo8;

protected:
    void writeBlock(cBlock &block) override;
    void RememberRecent() override;
};
