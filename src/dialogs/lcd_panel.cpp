/*
 * Edits two lines of LCD text and a format tick, for the real panel and its virtual twin alike.
 * Both public constructors feed one protected constructor, which builds the widgets and keeps the
 * block type in mType; the rest of the code is shared. OK goes through cmdOK_click, which checks
 * the lengths and only then hands over to the base class. writeBlock relies on that check and does
 * none of its own.
 */
#include "dialogs/lcd_panel.h"

#include "blockedit/block_dialogs.h"
#include "model/block.h"
#include "model/helpers.h"
#include "platform/ui.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {

QLabel *label(QWidget *parent, const char *name, const char *text)
{
    auto *l = new QLabel(TranslateText(QString::fromLatin1(text)), parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

LCDPanel::LCDPanel(BlockDialogs &host)
    : LCDPanel(host, QStringLiteral("LCDPanel"), TranslateText(QStringLiteral("16 x 2 LCD Panel")),
               QStringLiteral("LCDPANEL"), TranslateText(QStringLiteral("Type in the text to appear on LCD Panel")),
               QStringLiteral("LCDText1"), QStringLiteral("cboxVarName"))
{
}

// The two names only set the object names of the boxes. The members stay LCDText1 and cboxVarName
// in both dialogs, so the shared methods work on either.
LCDPanel::LCDPanel(BlockDialogs &host, const QString &formName, const QString &caption, const QString &type,
                   const QString &frameCaption, const QString &line1Name, const QString &line2Name)
    : PropertyDialog(host, formName, caption), mType(type)
{
    auto *outer = new QVBoxLayout(this);
    auto *frame = new QGroupBox(frameCaption, this);
    frame->setObjectName(QStringLiteral("frame"));
    auto *grid = new QGridLayout(frame);
    LCDText1 = makeEditableCombo(frame, line1Name);
    cboxVarName = makeEditableCombo(frame, line2Name);
    Check1 = new QCheckBox(TranslateText(QStringLiteral("Format . eg. (1234.00)")), frame);
    Check1->setObjectName(QStringLiteral("Check1"));
    grid->addWidget(label(frame, "lblMessage1", "Line #1 Message :"), 0, 0);
    grid->addWidget(LCDText1, 0, 1);
    grid->addWidget(label(frame, "lblMessage2", "Line #2 Message OR "), 1, 0);
    grid->addWidget(label(frame, "lblVarName", "Select Variable :"), 2, 0);
    grid->addWidget(cboxVarName, 1, 1, 2, 1);
    grid->addWidget(Check1, 3, 1);
    grid->setColumnStretch(1, 1);
    outer->addWidget(frame);
    outer->addWidget(buttonRow());
    resize(420, 200);
}

void LCDPanel::Form_Activate()
{
    lists().fillCombo_var_val(*cboxVarName);
    lists().fillCombo_var_val(*LCDText1);
}

void LCDPanel::prefill(const cBlock &block)
{
    LCDText1->setEditText(block.zParam[1]);
    cboxVarName->setEditText(block.zParam[2]);
    // Only the exact text "1" ticks the box; "0", an empty parameter or anything else clears it.
    Check1->setChecked(block.zParam[3] == QLatin1String("1"));
}

void LCDPanel::cmdOK_click()
{
    // Both lengths are checked before anything is written; a refused OK
    // keeps the dialog open with the texts as typed.
    const struct {
        const QComboBox *box;
        const char *message;
    } lines[] = {{LCDText1, "Enter only 16 char for Message #1"}, {cboxVarName, "Enter only 16 char for Message #2"}};
    for (const auto &line : lines) {
        // Exactly 16 characters pass and 17 are refused. Blanks count, and a variable name is
        // measured by its own length, not by the value it will show.
        if (line.box->currentText().size() > kLineLength) {
            platform::ui().messageBox(TranslateText(QString::fromLatin1(line.message)), platform::MsgButtons::OK,
                                      platform::MsgIcon::None, QStringLiteral("Quellon 6"));
            return;
        }
    }
    PropertyDialog::cmdOK_click();
}

void LCDPanel::writeBlock(cBlock &block)
{
    block.zAction = mType;
    block.zParam[1] = LCDText1->currentText();
    block.zParam[2] = cboxVarName->currentText();
    block.zParam[3] = Check1->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

void LCDPanel::RememberRecent()
{
    lists().addRecentVarVal(cboxVarName->currentText());
    lists().addRecentVarVal(LCDText1->currentText());
}

// The base part is complete before the two members are set, so they can take its pointers. They
// are further names for the same boxes; what is typed through one is seen through the other.
vLCDPanel::vLCDPanel(BlockDialogs &host)
    : LCDPanel(host, QStringLiteral("vLCDPanel"), TranslateText(QStringLiteral("Virtual 16 x 2 LCD Panel")),
               QStringLiteral("vLCDPANEL"),
               TranslateText(QStringLiteral("Type in the text to appear on Virtual  LCD Panel")),
               QStringLiteral("vLCDText1"), QStringLiteral("vcboxVarName")),
      vLCDText1(LCDText1), vcboxVarName(cboxVarName)
{
}
