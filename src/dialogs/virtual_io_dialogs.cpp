/*
 * Three dialogs share one picker of eight channels and differ in how option k is stored. Option 3
 * becomes "i3" in zParam[2] for Form3, "O3" in zParam[1] for Form2 and a bare "3" in zParam[1] for
 * vPulseOut. Form3 passes its choice through a hidden box, Form2 carries the logic in the action
 * name, and vPulseOut keeps its time as text in zParam[2]. Where a dialog has a Form_Load, it sets
 * defaults that prefill then overrides, so it has to run before prefill.
 */
#include "dialogs/virtual_io_dialogs.h"

#include "blockedit/block_dialogs.h"
#include "controls/themed_combo_box.h"
#include "controls/xp_button.h"
#include "model/block.h"
#include "model/helpers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The captions, the picker rows and the searches in prefill all run over this count, so each
// picker has an option for each k below it.
constexpr int kChannels = 8;

// The number goes in before the translation, so TranslateText is asked for "Output 3", not for
// "Output %1". The pattern needs a %1 for the number.
QStringList captions(const char *pattern)
{
    QStringList list;
    for (int k = 0; k < kChannels; ++k)
        list << TranslateText(QString::fromLatin1(pattern).arg(k));
    return list;
}

// The picker's eight rows in two columns of four, each a lamp and its button.
QGroupBox *pickerFrame(QWidget *parent, const QString &caption, LampOptions *&options, const char *buttonCaption,
                       const QString &lampName, LampOptions::Lit lit)
{
    auto *Frame1 = new QGroupBox(caption, parent);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // The options parameter is a reference to the dialog's own pointer, so this call is what sets
    // Option1; prefill and writeBlock depend on it.
    options = new LampOptions(Frame1, captions(buttonCaption), QStringLiteral("Option1"), lampName, lit);
    auto *grid = new QGridLayout(Frame1);
    for (int k = 0; k < kChannels; ++k) {
        // Each column of four takes two grid columns, lamp then button: k = 5 gives row 1, with
        // the lamp in column 2 and the button in column 3.
        const int row = k % 4, column = 2 * (k / 4);
        grid->addWidget(options->lamp(k), row, column);
        grid->addWidget(options->option(k), row, column + 1);
    }
    // The button columns 1 and 3 take the spare width, so the lamps stay next to their buttons.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return Frame1;
}

// A frame with one labelled drop-down: the logic or the timing.
QGroupBox *boxFrame(QWidget *parent, const QString &caption, QLabel *&label, const char *labelText,
                    QComboBox *combo)
{
    auto *frame = new QGroupBox(caption, parent);
    frame->setObjectName(QStringLiteral("frame"));
    auto *row = new QHBoxLayout(frame);
    // Also set through a reference: the caller's label pointer is filled here.
    label = new QLabel(TranslateText(QString::fromLatin1(labelText)), frame);
    label->setObjectName(QStringLiteral("lblStringOperation"));
    // The combo was created with the dialog as its parent; from here on the frame owns it and
    // deletes it.
    combo->setParent(frame);
    row->addWidget(label);
    row->addWidget(combo, 1);
    return frame;
}

} // namespace

// ---- Form3 ----

Form3::Form3(BlockDialogs &host)
    : PropertyDialog(host, QStringLiteral("Form3"), TranslateText(QStringLiteral("Digital Input ")))
{
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(pickerFrame(this, TranslateText(QStringLiteral("Digital Input")), Option1, "Input - %1",
                                 QStringLiteral("Image1"), LampOptions::Lit::Green));
    // Never added to the layout. A disabled, hidden combo still takes setEditText, so it can carry
    // the name from prefill or OK to writeBlock.
    cboxVarName = makeEditableCombo(this, QStringLiteral("cboxVarName"));
    cboxVarName->setEnabled(false);
    cboxVarName->hide();
    outer->addWidget(buttonRow());
    // Only the object names change. A search by the name "Command1" finds the OK button here,
    // while the member Command1 is still the Exit button.
    cmdOK->setObjectName(QStringLiteral("Command1"));
    Command1->setObjectName(QStringLiteral("Command2"));
    resize(300, 200);
}

void Form3::Form_Activate()
{
    lists().fillCombo_var_val(*cboxVarName);
}

void Form3::prefill(const cBlock &block)
{
    // The stored text goes in first, whether or not it matches an option. "i3" also selects option
    // 3; "I3" selects nothing, as the comparison is case-sensitive, but it survives in the box.
    cboxVarName->setEditText(block.zParam[2]);
    for (int k = 0; k < kChannels; ++k) {
        if (block.zParam[2] == inputName(k))
            Option1->choose(k);
    }
}

void Form3::cmdOK_click()
{
    // The chosen input goes into the hidden box; without one the box keeps
    // what it holds (the edited block's name, or nothing).
    const int k = Option1->chosen();
    if (k >= 0 && k < kChannels)
        cboxVarName->setEditText(inputName(k));
    // The box has to be filled before this call, because writeBlock and RememberRecent take their
    // text from it.
    PropertyDialog::cmdOK_click();
}

void Form3::writeBlock(cBlock &block)
{
    block.zAction = QStringLiteral("INP");
    block.zParam[2] = cboxVarName->currentText();
}

void Form3::RememberRecent()
{
    // Puts the input name among the recent entries, the same text that writeBlock stores.
    lists().addRecentVarVal(cboxVarName->currentText());
}

// ---- Form2 ----

Form2::Form2(BlockDialogs &host)
    : PropertyDialog(host, QStringLiteral("Form2"), TranslateText(QStringLiteral("Digital Output")))
{
    auto *outer = new QVBoxLayout(this);
    // The order matters: Form_Load and prefill use index 0 for ON and 1 for OFF. The words stay
    // untranslated because writeBlock compares them.
    cboxStringOperation =
        makeDropDownList(this, QStringLiteral("cboxStringOperation"), {QStringLiteral("ON"), QStringLiteral("OFF")});
    outer->addWidget(boxFrame(this, TranslateText(QStringLiteral("Digital Output")), lblStringOperation, "Logic",
                              cboxStringOperation));
    outer->addWidget(pickerFrame(this, QString(), Option1, "Output %1", QStringLiteral("Image3"),
                                 LampOptions::Lit::Red));
    outer->addWidget(buttonRow());
    resize(300, 240);
}

void Form2::Form_Load()
{
    cboxStringOperation->setCurrentIndex(0);
}

void Form2::prefill(const cBlock &block)
{
    // The logic has no parameter of its own; it is read back from the action name. Any other
    // action leaves the drop-down as it is.
    if (block.zAction == QLatin1String("DIO-OFF"))
        cboxStringOperation->setCurrentIndex(1);
    else if (block.zAction == QLatin1String("DIO-ON"))
        cboxStringOperation->setCurrentIndex(0);
    for (int k = 0; k < kChannels; ++k) {
        if (block.zParam[1] == outputName(k))
            Option1->choose(k);
    }
}

void Form2::writeBlock(cBlock &block)
{
    const QString logic = cboxStringOperation->currentText();
    if (logic == QLatin1String("ON"))
        block.zAction = QStringLiteral("DIO-ON");
    else if (logic == QLatin1String("OFF"))
        block.zAction = QStringLiteral("DIO-OFF");
    const int k = Option1->chosen();
    // With no option chosen the block keeps its stored output name, so an unknown name is not
    // overwritten.
    if (k >= 0 && k < kChannels)
        block.zParam[1] = outputName(k);
}

// ---- vPulseOut ----

QStringList vPulseOut::timings()
{
    // The steps are uneven: hundredths up to 0.05, tenths up to 0.5, then 1.0 to 1.5. The entries
    // are stored as they read, so "1.0" does not become "1".
    return {QStringLiteral("0.01"), QStringLiteral("0.02"), QStringLiteral("0.03"), QStringLiteral("0.04"),
            QStringLiteral("0.05"), QStringLiteral("0.1"),  QStringLiteral("0.2"),  QStringLiteral("0.3"),
            QStringLiteral("0.4"),  QStringLiteral("0.5"),  QStringLiteral("1.0"),  QStringLiteral("1.1"),
            QStringLiteral("1.2"),  QStringLiteral("1.3"),  QStringLiteral("1.4"),  QStringLiteral("1.5")};
}

vPulseOut::vPulseOut(BlockDialogs &host)
    : PropertyDialog(host, QStringLiteral("vPulseOut"), TranslateText(QStringLiteral("Virtual Pulse Output")))
{
    ThemedComboBox1 = new ThemedComboBox(this);
    auto *outer = new QVBoxLayout(this);
    cboxStringOperation = makeEditableCombo(this, QStringLiteral("cboxStringOperation"), timings());
    outer->addWidget(boxFrame(this, TranslateText(QStringLiteral("Select connected PIN and frequency Timing")),
                              lblStringOperation, "Timing", cboxStringOperation));
    outer->addWidget(pickerFrame(this, QString(), Option1, "Output %1", QStringLiteral("Image3"),
                                 LampOptions::Lit::Red));
    outer->addWidget(buttonRow());
    resize(320, 240);
}

void vPulseOut::Form_Load()
{
    // Starts at the shortest time, "0.01"; a different first entry in timings() would change this
    // default.
    cboxStringOperation->setCurrentIndex(0);
}

void vPulseOut::prefill(const cBlock &block)
{
    // The box is editable, so a stored time that is not in the list, such as "0.25", is still
    // shown.
    cboxStringOperation->setEditText(block.zParam[2]);
    for (int k = 0; k < kChannels; ++k) {
        if (block.zParam[1] == QString::number(k))
            Option1->choose(k);
    }
}

void vPulseOut::writeBlock(cBlock &block)
{
    block.zAction = QStringLiteral("vPulseOUT");
    const int k = Option1->chosen();
    if (k >= 0 && k < kChannels)
        block.zParam[1] = QString::number(k);
    // Stored as picked or typed, without a check that it is a number.
    block.zParam[2] = cboxStringOperation->currentText();
}
