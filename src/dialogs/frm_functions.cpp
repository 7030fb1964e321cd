/*
 * Hosts ten function pages in one dialog and writes the block type that the mode label names. The
 * text of Label4 is the state that ties it together: page buttons and prefill() set it,
 * Form_Activate() shows the matching page, and cmdOK_click() and writeBlock() turn it back into a
 * page index through kPages. The pages read and write their own parameters, while this class
 * handles the choice of page, the recent values, and undoing a failed save.
 */
#include "dialogs/frm_functions.h"

#include "blockedit/block_dialogs.h"
#include "controls/xp_button.h"
#include "model/block.h"
#include "model/block_collection.h"
#include "model/helpers.h"
#include "model/program_state.h"
#include "model/run_error.h"
#include "platform/ui.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The pages: index, block type, page button number (0: none) and caption.
struct PageRow {
    const char *type;
    int button;
    const char *buttonCaption;
};
// A row's position is its page index, so the order must match the frame array filled in the
// constructor. The button number is a separate count: page 6 has button 7, and page 9 has button
// 8.
constexpr PageRow kPages[10] = {
    {"OUTBIT", 1, "OutBit()"},         // 0
    {"RGBCODE", 2, "RGB()"},           // 1
    {"TIMESET1", 3, "TimeSet()"},      // 2
    {"AudioPlayer", 4, "Audio()"},     // 3
    {"ImageViewer", 5, "Image()"},     // 4
    {"ShowNumber", 6, "ShowNumber()"}, // 5
    {"EClock", 7, "Clock()"},          // 6
    {"LoadCell", 0, nullptr},          // 7: reached only through its mode
    {"P_OUTPUT", 9, "P_Output()"},     // 8
    {"StopWatch", 8, "Stop Watch"},    // 9
};
// The page buttons' column, top to bottom, by page.
constexpr int kColumn[9] = {0, 1, 2, 6, 5, 4, 3, 8, 9};

// Must stay the index of the EClock row, since this page has its clock text set whenever it is
// shown.
constexpr int kClockPage = 6;

} // namespace

// Searches the table from the top and matches case-sensitively. The "." of a fresh dialog matches
// no row and gives -1, which callers treat as no page chosen.
int frmFunctions::pageOfType(const QString &type)
{
    for (int page = 0; page < 10; ++page) {
        if (type == QLatin1String(kPages[page].type))
            return page;
    }
    return -1;
}

// An index outside 0 to 9 gives a null string instead of reading past the table.
QString frmFunctions::typeOfPage(int page)
{
    return page >= 0 && page < 10 ? QString::fromLatin1(kPages[page].type) : QString();
}

frmFunctions::frmFunctions(BlockDialogs &host)
    : PropertyDialog(host, QStringLiteral("frmFunctions"), TranslateText(QStringLiteral("Functions Ver 2.1")))
{
    auto *outer = new QVBoxLayout(this);
    auto *body = new QHBoxLayout;

    auto *column = new QVBoxLayout;
    for (const int page : kColumn) {
        const PageRow &row = kPages[page];
        auto *b = new XpBs(this);
        // The fourth button down is page 6, whose button number 7 makes it "FB7" and places it in
        // FB[7].
        b->setObjectName(QStringLiteral("FB%1").arg(row.button));
        b->setCaption(TranslateText(QString::fromLatin1(row.buttonCaption)));
        b->setButtonStyle(3);
        b->setFixedSize(101, 27);
        b->setCursor(Qt::PointingHandCursor); // the hand over every page button
        // The page is captured by value because the loop variable is gone by the time a click
        // arrives.
        connect(b, &XpBs::click, this, [this, page] { pageButton_click(page); });
        FB[row.button] = b;
        column->addWidget(b);
    }
    column->addStretch(1);
    body->addLayout(column);

    // The pages lie on one place; one is visible at a time.
    auto *pages = new QGridLayout;
    outBit = new OutBitPage(this);
    rgb = new RgbPage(this);
    timeSet = new TimeSetPage(this);
    audio = new AudioPage(this);
    image = new ImagePage(this);
    showNumber = new ValuePage(
        this, 5, TranslateText(QStringLiteral("ShowNumer()")), QStringLiteral("Label1_10"),
        TranslateText(QStringLiteral("Type the number or select the variable  to display on the 7 Segment module:")),
        QStringLiteral("Label2_1"), TranslateText(QStringLiteral("Number or Variable:")), QStringLiteral("Combo5"));
    clock = new ClockPage(this);
    loadCell = new ValuePage(this, 7, TranslateText(QStringLiteral("LoadCell()")), QStringLiteral("Label1_17"),
                             TranslateText(QStringLiteral("Type a variable to stoe the LoadCell reading")),
                             QStringLiteral("Label1_15"), TranslateText(QStringLiteral("Variable :")),
                             QStringLiteral("Combo6"));
    digitalOutput = new ValuePage(
        this, 8, TranslateText(QStringLiteral("Digital Output")), QStringLiteral("Label1_16"),
        TranslateText(QStringLiteral("Select the Variable that store the digital output pin number")),
        QStringLiteral("Label1_18"), TranslateText(QStringLiteral("Variable :")), QStringLiteral("Combo7"));
    stopWatch = new StopWatchPage(this);
    // The position here must equal the page's row in kPages, because ShowFunctionFrame(),
    // prefill() and writeBlock() index this array with the result of pageOfType().
    frame = {outBit, rgb, timeSet, audio, image, showNumber, clock, loadCell, digitalOutput, stopWatch};
    for (FunctionPage *f : frame) {
        pages->addWidget(f, 0, 0);
        f->setVisible(f->index() == 0);
    }
    body->addLayout(pages, 1);
    outer->addLayout(body, 1);

    // These members point at the pages' own combo boxes and create nothing, so the pages must
    // exist first.
    cboxOperand1 = rgb->cboxOperand1;
    cboxOperand2 = rgb->cboxOperand2;
    cboxOperand3 = rgb->cboxOperand3;
    cboxOperand4 = timeSet->cboxOperand4;
    Combo3 = clock->Combo3;
    Combo4 = timeSet->Combo4;
    Combo5 = showNumber->combo;
    Combo6 = loadCell->combo;
    Combo7 = digitalOutput->combo;
    Combo8 = stopWatch->Combo8;

    QWidget *buttons = buttonRow();
    Label4 = new QLabel(QStringLiteral("."), buttons);
    Label4->setObjectName(QStringLiteral("Label4"));
    QFont f = Label4->font();
    f.setBold(true);
    Label4->setFont(f);
    // The cast is unchecked and relies on buttonRow() using a QHBoxLayout. The spacing then goes
    // in at index 2, directly after the label.
    static_cast<QHBoxLayout *>(buttons->layout())->insertWidget(1, Label4);
    static_cast<QHBoxLayout *>(buttons->layout())->insertSpacing(2, 12);
    outer->addWidget(buttons);
    resize(540, 400);
}

XpBs *frmFunctions::pageButton(int page) const
{
    if (page < 0 || page >= 10 || kPages[page].button == 0)
        return nullptr;
    return FB[kPages[page].button];
}

int frmFunctions::shownPage() const
{
    for (FunctionPage *f : frame) {
        // isHidden() reports the page's own flag, whereas isVisible() would be false for every
        // page while the dialog itself is not on screen.
        if (!f->isHidden())
            return f->index();
    }
    return -1;
}

void frmFunctions::HideAllFrames()
{
    for (FunctionPage *f : frame)
        f->setVisible(false);
}

// Hides all pages before showing one, which keeps a single page visible, and makes the type text
// the new mode. The page index is not checked, so it must be 0 to 9.
void frmFunctions::ShowFunctionFrame(int page, const QString &type)
{
    HideAllFrames();
    frame[page]->setVisible(true);
    Label4->setText(type);
}

void frmFunctions::pageButton_click(int page)
{
    ShowFunctionFrame(page, typeOfPage(page));
    if (page == kClockPage)
        clock->setClockText();
}

void frmFunctions::Form_Activate()
{
    // In a fresh dialog the mode is ".", so the page lookup is skipped and the constructor's first
    // page stays in view without counting as chosen. The value boxes are filled in either case.
    const int page = pageOfType(mode());
    if (page >= 0) {
        ShowFunctionFrame(page, typeOfPage(page));
        if (page == kClockPage)
            clock->setClockText();
    }
    for (QComboBox *combo :
         {cboxOperand1, cboxOperand2, cboxOperand3, cboxOperand4, Combo5, Combo3, Combo4, Combo6, Combo7, Combo8})
        lists().fillCombo_var_val(*combo);
}

void frmFunctions::prefill(const cBlock &block)
{
    const int page = pageOfType(block.zAction);
    if (page < 0)
        return;
    // Only the mode is set here; Form_Activate() reads it to bring the page into view.
    Label4->setText(block.zAction);
    // Edit keeps the block's type: only its own page can be chosen. A
    // duplicate may still become another function.
    if (opener() == DialogOpener::Edit) {
        // LoadCell has no button, so own is null and the loop disables all nine. The loop starts
        // at 1 because FB[0] is null and must not be called.
        XpBs *own = pageButton(page);
        for (int n = 1; n <= 9; ++n)
            FB[n]->setEnabledState(FB[n] == own);
    }
    frame[page]->prefill(block, opener());
}

void frmFunctions::writeBlock(cBlock &block)
{
    // The page comes from the mode, not from what is visible, so the type and the parameters
    // written belong together.
    const int page = pageOfType(mode());
    if (page < 0)
        return;
    block.zAction = typeOfPage(page);
    frame[page]->write(block);
}

void frmFunctions::cmdOK_click()
{
    // No page chosen yet: say so, rather than leave the new block without
    // a type (which would remove it).
    if (pageOfType(mode()) < 0) {
        platform::ui().messageBox(TranslateText(QStringLiteral("Choose a function first.")),
                                  platform::MsgButtons::OK, platform::MsgIcon::Information,
                                  QStringLiteral("Quellon 6"));
        return;
    }
    const auto saveError = [](const QString &description, int number) {
        platform::ui().messageBox(QStringLiteral("Error saving block: ") + description + QStringLiteral(" (Error ") +
                                      QString::number(number) + u')',
                                  platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                                  QStringLiteral("Block Save Error"));
    };
    const BlockPtr block = targetBlock();
    // Without a block there is nothing to write or restore, so the error is shown and the dialog
    // stays open.
    if (!block) {
        const RunError e = RunError::objectRequired();
        saveError(e.description(), e.number());
        return;
    }
    // A failure puts the block back as it was and keeps the dialog open.
    const BlockSnapshot before(*block);
    try {
        // The snapshot is taken before this call because an exception may come after some fields
        // have changed; both handlers restore it before reporting. A RunError supplies its own
        // number, and other standard exceptions are shown as 51.
        writeBlockWhole(*block);
        block->setCaptionToAction();
    } catch (const RunError &e) {
        before.restore(*block);
        saveError(e.description(), e.number());
        return;
    } catch (const std::exception &e) {
        before.restore(*block);
        saveError(QString::fromLocal8Bit(e.what()), 51); // "Internal error"
        return;
    }
    accept(); // hides; the dialog keeps its page and values
    // Reached only after a successful write, so a refused or failed OK neither adds recent values
    // nor marks the program as modified.
    RememberRecent();
    state().gModified = true;
}

void frmFunctions::RememberRecent()
{
    // Takes the text of all ten boxes, whichever page was written. Form_Activate() fills the same
    // ten, so a new value box has to be added to both lists.
    for (QComboBox *combo :
         {cboxOperand1, cboxOperand2, cboxOperand3, cboxOperand4, Combo3, Combo4, Combo5, Combo6, Combo7, Combo8})
        lists().addRecentVarVal(combo->currentText());
}
