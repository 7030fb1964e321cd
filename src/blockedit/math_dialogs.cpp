/*
 * Drives a whole family of dialogs from one constant table, so a new function is a new row rather
 * than a new class. Registration binds each form name to its row, and the constructor builds
 * labels and combos from that row. Afterwards, slot k of mCombos, entry k of the row's combos and
 * zParam[k + 1] of the block belong together. The methods that fill, read and remember walk these
 * slots and skip the null ones, which is how one-operand forms work without special cases.
 */
#include "blockedit/math_dialogs.h"

#include "blockedit/block_dialogs.h"
#include "controls/themed_combo_box.h"
#include "model/block.h"
#include "model/helpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

using L = MathCombo::List;

// Shorthands for the table: a result combo (recent list, remembered), an
// operand that is offered the recent list and is remembered or not, and a
// combo with its own entries.
constexpr MathCombo result(const char *name)
{
    return {name, "Variable Name :", "", L::Recent, true, ""};
}
constexpr MathCombo operand(const char *name, const char *before, const char *after, bool remembered)
{
    return {name, before, after, L::Recent, remembered, ""};
}
constexpr MathCombo own(const char *name, const char *before, const char *after, L list, const char *text)
{
    // Combos made here are never remembered, since the flag is fixed to false: their entries are
    // fixed numbers rather than recent values.
    return {name, before, after, list, false, text};
}
constexpr MathCombo none()
{
    // The null name marks the slot as absent. The constructor tests it and leaves the matching
    // mCombos entry null.
    return {nullptr, "", "", L::None, false, ""};
}

} // namespace

// The family, one row per form:
//   type    form        result        operand (zParam2)              second operand (zParam3)
//   ROUND   frmRound    RoundVarName  RoundValue  (recent, kept)     Rdecimal "0".."5", text "0"
//   RND     frmRND      RandVarName   fromNum "0".."1000", text "0"  ToNum "0".."1000", text "0"
//   POWER   frmPoweroF  pVarName      Nnum  (recent, not kept)       ExNum (recent, not kept)
//   MAX     frmMAX      MAXVarName    aNum  (recent, not kept)       bNum  (recent, not kept)
//   MIN     frmMIN      MINVarName    aNum  (recent, not kept)       bNum  (recent, not kept)
//   SINE    frmSINE     SINEVarName   SINEValue (recent, kept)       -
//   COS     frmCOS      COSVarName    COSValue  (recent, kept)       -
//   TAN     frmTAN      TANVarName    TANValue  (recent, kept)       -
//   LOG     frmLOG      TANVarName    TANValue  (recent, kept)       -   (the TAN form's names)
//   SQR     frmSQR      SQRVarName    SQRValue  (recent, kept)       -
//   ABS     frmABS      ABSVarName    ABSValue  (recent, kept)       -
//   FIX     frmFIX      FIXVarName    FIXValue  (recent, not kept)   -
// Every result combo is offered the recent list and kept in it on OK
// ("kept": the text is remembered on OK).
const std::vector<MathFunctionForm> &mathFunctionForms()
{
    // Built on the first call and then kept for the life of the program. Dialogs and registered
    // factories hold references to these rows, so the vector must stay unchanged once built. The
    // values are positional and follow the member order of MathFunctionForm.
    static const std::vector<MathFunctionForm> forms = {
        {"ROUND", "frmRound", "Round() - Round Math Function",
         "Select or type in the variable name to store the value to round",
         {result("RoundVarName"), operand("RoundValue", "Value to Round :", "", true),
          own("Rdecimal", "Up to", "Decimal place", L::Decimals, "0")},
         nullptr},
        {"RND", "frmRND", "Rnd() - Random Number Math Function",
         "Select or type in the variable name to store Random number and then select or  type in the range from "
         "to To",
         {result("RandVarName"), own("fromNum", "From :", "", L::Bounds, "0"),
          own("ToNum", "To :", "", L::Bounds, "0")},
         nullptr},
        {"POWER", "frmPoweroF", "To the Power of..",
         "Select or type in the variable name to store the result of the variable or value of a number (X) power "
         "of a variable or value of exponent number (a)...",
         {result("pVarName"), operand("Nnum", "X :", "", false), operand("ExNum", "a :", "", false)},
         "Result = X<sup>a</sup>"},
        {"MAX", "frmMAX", "MAX() - Math function to return Maximum value ",
         "Select or type in the variable name to return the Max value between variable a and b ...",
         {result("MAXVarName"), operand("aNum", "a :", "", false), operand("bNum", "b :", "", false)},
         "Max( a , b)"},
        {"MIN", "frmMIN", "MIN() - Math function to return Minimum value ",
         "Select or type in the variable name to return the Minimum value between variable a and b ...",
         {result("MINVarName"), operand("aNum", "a :", "", false), operand("bNum", "b :", "", false)},
         "Min( a , b)"},
        {"SINE", "frmSINE", "Sin() - Sine Maths Function",
         "Select or type in the variable name to store the return value and then Select or type in the Sin() "
         "applied return variable or value",
         {result("SINEVarName"), operand("SINEValue", "Sin (", ")", true), none()},
         nullptr},
        {"COS", "frmCOS", "Cos() - Cosine Math Function",
         "Select ortype in the variable name to store the return value and then select or type in the Cos() "
         "applied return variable or value",
         {result("COSVarName"), operand("COSValue", "Cos (", ")", true), none()},
         nullptr},
        {"TAN", "frmTAN", "Tan() - Tangent Math Function",
         "Select or type in the variable name to store the return value and then select or type in the Tan() "
         "applied return variable or value",
         {result("TANVarName"), operand("TANValue", "Tan (", ")", true), none()},
         nullptr},
        {"LOG", "frmLOG", "Log()",
         "Select or type in the variable name to store the return value and then select or type in the Log() "
         "applied return variable or value",
         {result("TANVarName"), operand("TANValue", "Log (", ")", true), none()},
         nullptr},
        {"SQR", "frmSQR", "Sqr() - Square Root Of Math  Function",
         "Select variable  or type in value to apply the Sqr() function and then select or type in variable name "
         "to store then return value",
         {result("SQRVarName"), operand("SQRValue", "Sqr (", ")", true), none()},
         nullptr},
        {"ABS", "frmABS", "Abs() - Absolute Number Math Function",
         "Select variable  or type in value to apply the Abs() function and then select or type in variable name "
         "to store then return value",
         {result("ABSVarName"), operand("ABSValue", "Abs (", ")", true), none()},
         nullptr},
        {"FIX", "frmFIX", "Fix () - Math function to truncate the decimal part",
         "Select or type in the variable name to store the return value and then select or type in the variable "
         "or value to Fix()",
         {result("FIXVarName"), operand("FIXValue", "Fix (", ")", false), none()},
         nullptr},
    };
    return forms;
}

// Matches the form name exactly, including case, not the block type: "frmSQR" finds a row, "SQR"
// gives nullptr. The pointer leads into the static table, so the caller must not delete it.
const MathFunctionForm *findMathFunctionForm(const QString &formName)
{
    for (const MathFunctionForm &f : mathFunctionForms()) {
        if (formName == QLatin1String(f.form))
            return &f;
    }
    return nullptr;
}

void registerMathFunctionDialogs(BlockDialogs &host)
{
    for (const MathFunctionForm &f : mathFunctionForms()) {
        // Capturing f by reference is sound after the loop ends, because f itself refers to a row
        // of the static table and not to a loop copy.
        host.registerDialog(QString::fromLatin1(f.form), [&f](BlockDialogs &h) -> PropertyDialog * {
            return new MathFunctionDialog(h, f);
        });
    }
}

// The row is kept by reference in mForm and read again by the later methods, so it must outlive
// the dialog; a temporary MathFunctionForm would not do.
MathFunctionDialog::MathFunctionDialog(BlockDialogs &host, const MathFunctionForm &form)
    : PropertyDialog(host, QString::fromLatin1(form.form), TranslateText(QString::fromLatin1(form.caption))),
      mForm(form)
{
    for (const char *skinned : {"frmRND", "frmPoweroF", "frmMIN"}) {
        // Both sides are wrapped because comparing two plain char pointers would compare
        // addresses, not text.
        if (QLatin1String(form.form) == QLatin1String(skinned))
            ThemedComboBox1 = new ThemedComboBox(this);
    }
    auto *outer = new QVBoxLayout(this);
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *grid = new QGridLayout(Frame1);
    lblInstruction = new QLabel(TranslateText(QString::fromLatin1(form.instruction)), Frame1);
    lblInstruction->setObjectName(QStringLiteral("lblInstruction"));
    lblInstruction->setWordWrap(true);
    grid->addWidget(lblInstruction, 0, 0, 1, 3);

    auto text = [](const char *t) { return TranslateText(QString::fromLatin1(t)); };
    for (std::size_t k = 0; k < mCombos.size(); ++k) {
        const MathCombo &spec = form.combos[k];
        // The slot stays nullptr from its initializer, and the other methods rely on that to pass
        // over it.
        if (!spec.name)
            continue;
        // Just the short decimals list is filled here. Bounds entries are added in Form_Load and
        // recent values in Form_Activate, so those combos start without entries.
        QStringList entries;
        if (spec.list == L::Decimals) {
            for (int i = 0; i <= 5; ++i)
                entries << QString::number(i);
        }
        QComboBox *c = makeEditableCombo(Frame1, QString::fromLatin1(spec.name), entries);
        // Set after the entries are in place, so the design's default is what shows: "0" for the
        // decimals and bounds, empty for the rest.
        c->setEditText(QString::fromLatin1(spec.defaultText));
        c->setMinimumWidth(140);
        mCombos[k] = c;
        // Grid row 0 holds the instruction across all three columns, so combo 0 goes in row 1 and
        // combo 2 in row 3.
        const int row = static_cast<int>(k) + 1;
        auto *before = new QLabel(text(spec.before), Frame1);
        // Numbering leaves a pair of names for each operand: k = 1 gives Label2 before and Label3
        // after, k = 2 gives Label4 and Label5. On frmRound, "Up to" is therefore Label4 and
        // "Decimal place" Label5.
        before->setObjectName(k == 0 ? QStringLiteral("lblDefVarName") : QStringLiteral("Label%1").arg(2 * k));
        before->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(before, row, 0);
        grid->addWidget(c, row, 1);
        if (k == 0)
            lblDefVarName = before;
        // Tests the first character, so an empty string creates no label and column 2 stays free
        // in that row.
        if (*spec.after) {
            auto *after = new QLabel(text(spec.after), Frame1);
            after->setObjectName(QStringLiteral("Label%1").arg(2 * k + 1));
            grid->addWidget(after, row, 2);
        }
    }
    grid->setColumnStretch(1, 1);
    outer->addWidget(Frame1);
    // The member has no initializer in the class, so it must be cleared here for forms without a
    // formula.
    lblFormula = nullptr;
    if (form.formula) {
        lblFormula = new QLabel(QString::fromLatin1(form.formula), this);
        lblFormula->setObjectName(QStringLiteral("lblFormula"));
        // Needed for the <sup> in the POWER formula to show as a raised exponent. The formula text
        // is not passed through TranslateText, unlike the other labels.
        lblFormula->setTextFormat(Qt::RichText);
        outer->addWidget(lblFormula);
    }
    outer->addWidget(buttonRow());
    // The third combo takes one more grid row, hence 40 pixels more height.
    resize(440, form.combos[2].name ? 230 : 190);
}

// Fills the range combos, which only frmRND has, with 1001 entries each. addItems appends, so a
// second call on the same dialog would list every number twice.
void MathFunctionDialog::Form_Load()
{
    // The bound lists are built here, once for each loading.
    QStringList bounds;
    for (int i = 0; i <= 1000; ++i)
        bounds << QString::number(i);
    for (std::size_t k = 0; k < mCombos.size(); ++k) {
        if (!mCombos[k] || mForm.combos[k].list != L::Bounds)
            continue;
        QComboBox &c = *mCombos[k];
        // Adding entries to an empty combo selects the first one and changes the edit text, so the
        // text is saved and put back last. With "25" in the box, addItems may leave "0", clearing
        // the index leaves an empty text, and setEditText restores "25" with no entry selected.
        const QString kept = c.currentText();
        c.addItems(bounds);
        c.setCurrentIndex(-1);
        c.setEditText(kept);
    }
}

// Refreshes the combos marked Recent on each activation, so values added to the recent list since
// then are offered. Decimals and Bounds combos keep their fixed entries.
void MathFunctionDialog::Form_Activate()
{
    for (std::size_t k = 0; k < mCombos.size(); ++k) {
        if (mCombos[k] && mForm.combos[k].list == L::Recent)
            lists().fillCombo_var_val(*mCombos[k]);
    }
}

// Replaces the default texts as well: an empty parameter empties the box, even where a new form
// would show "0". The offset of one puts the result in zParam[1] and the operands in zParam[2] and
// zParam[3].
void MathFunctionDialog::prefill(const cBlock &block)
{
    for (std::size_t k = 0; k < mCombos.size(); ++k) {
        if (mCombos[k])
            mCombos[k]->setEditText(block.zParam[k + 1]);
    }
}

void MathFunctionDialog::writeBlock(cBlock &block)
{
    // The type sets the function apart; the combo names could not, as the TAN and LOG rows share
    // theirs.
    block.zAction = QString::fromLatin1(mForm.type);
    for (std::size_t k = 0; k < mCombos.size(); ++k) {
        // A one-operand form has no third combo, so zParam[3] keeps whatever the block already
        // held.
        if (mCombos[k])
            block.zParam[k + 1] = mCombos[k]->currentText();
    }
}

void MathFunctionDialog::RememberRecent()
{
    for (std::size_t k = 0; k < mCombos.size(); ++k) {
        // The row's flag decides, not the list kind: POWER offers recent values for all three
        // combos but remembers just the result variable, while ROUND remembers the variable and
        // the value but not the decimals.
        if (mCombos[k] && mForm.combos[k].remembered)
            lists().addRecentVarVal(mCombos[k]->currentText());
    }
}
