/*
 * Lets the user name the variables that receive a sensor's readings, in three dialogs of one
 * pattern. Each constructor lays out the controls, prefill copies the block's parameters into
 * them, writeBlock copies them back under the block's action name, and RememberRecent offers the
 * names to the shared list of recent entries. The controls are the only state in between, so
 * prefill and writeBlock must agree on the parameter numbers. Texts are stored as they stand,
 * empty ones included.
 */
#include "dialogs/sensor_dialogs.h"

#include "blockedit/block_dialogs.h"
#include "dialogs/device_pictures.h"
#include "model/block.h"
#include "model/helpers.h"

#include <QGridLayout>
#include <QRadioButton>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Only the text is translated; the object name stays fixed so that the widget can be found in any
// language. The parent owns the label.
QLabel *label(QWidget *parent, const char *name, const char *text)
{
    auto *l = new QLabel(TranslateText(QString::fromLatin1(text)), parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// A null caption gives a frame without a title and skips the translation, as for the outer frame
// of frmAnalogInput.
QGroupBox *frame(QWidget *parent, const char *name, const char *caption)
{
    auto *f = new QGroupBox(caption ? TranslateText(QString::fromLatin1(caption)) : QString(), parent);
    f->setObjectName(QString::fromLatin1(name));
    return f;
}

} // namespace

// ---- Sonar ----

Sonar::Sonar(BlockDialogs &host)
    : PropertyDialog(host, QStringLiteral("Sonar"), TranslateText(QStringLiteral("Sonar Sensor")))
{
    auto *outer = new QVBoxLayout(this);
    QGroupBox *Frame1 = frame(this, "Frame1", "Type in variable name to store Sonar sensor value");
    auto *row = new QHBoxLayout(Frame1);
    row->addWidget(label(Frame1, "lblDefVarName", "Variable name:"));
    cboxVarName = makeEditableCombo(Frame1, QStringLiteral("cboxVarName"));
    row->addWidget(cboxVarName, 1);
    outer->addWidget(Frame1);
    outer->addWidget(buttonRow());
    resize(380, 130);
}

// Fills the drop-down on activation rather than in the constructor. Sonar alone needs this here,
// as the other two dialogs use plain text boxes.
void Sonar::Form_Activate()
{
    lists().fillCombo_var_val(*cboxVarName);
}

void Sonar::prefill(const cBlock &block)
{
    cboxVarName->setEditText(block.zParam[1]);
}

void Sonar::writeBlock(cBlock &block)
{
    block.zAction = QStringLiteral("SONAR");
    block.zParam[1] = cboxVarName->currentText();
}

// Reads the control and not the block, so it has to run while the box still holds the user's text.
void Sonar::RememberRecent()
{
    lists().addRecentVarVal(cboxVarName->currentText());
}

// ---- DHT11 ----

DHT11::DHT11(BlockDialogs &host)
    : PropertyDialog(host, QStringLiteral("DHT11"), TranslateText(QStringLiteral("DHT11 Sensor")))
{
    auto *outer = new QVBoxLayout(this);
    QGroupBox *Frame1 = frame(this, "Frame1", "Type in the variable names to store the data from the sensor");
    auto *grid = new QGridLayout(Frame1);
    DHTTemp = new TextBox(Frame1, QStringLiteral("DHTTemp"), 16);
    DHTHUM = new TextBox(Frame1, QStringLiteral("DHTHUM"));
    Image1 = new QLabel(Frame1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(dht11Picture());
    grid->addWidget(label(Frame1, "lblDefVarName", "Variable for Temperature :"), 0, 0);
    grid->addWidget(DHTTemp, 0, 1);
    grid->addWidget(label(Frame1, "Label1", "Variable for Humidity :"), 1, 0);
    grid->addWidget(DHTHUM, 1, 1);
    // Starts in row 0, column 2 and spans two rows, which puts the picture beside both text boxes.
    grid->addWidget(Image1, 0, 2, 2, 1, Qt::AlignCenter);
    grid->setColumnStretch(1, 1);
    outer->addWidget(Frame1);
    outer->addWidget(buttonRow());
    resize(420, 170);
}

// The temperature name is parameter 1 and the humidity name parameter 2. Swapping them here or in
// writeBlock alone would exchange the two variables each time a block is edited.
void DHT11::prefill(const cBlock &block)
{
    DHTTemp->setText(block.zParam[1]);
    DHTHUM->setText(block.zParam[2]);
}

void DHT11::writeBlock(cBlock &block)
{
    block.zAction = QStringLiteral("DHT11");
    block.zParam[1] = DHTTemp->text();
    block.zParam[2] = DHTHUM->text();
}

// Adds both names, the humidity name last.
void DHT11::RememberRecent()
{
    lists().addRecentVarVal(DHTTemp->text());
    lists().addRecentVarVal(DHTHUM->text());
}

// ---- frmAnalogInput ----

frmAnalogInput::frmAnalogInput(BlockDialogs &host)
    : PropertyDialog(host, QStringLiteral("frmAnalogInput"), TranslateText(QStringLiteral("Analog Input - Arduino")))
{
    auto *outer = new QVBoxLayout(this);
    QGroupBox *Frame1 = frame(this, "Frame1", nullptr);
    auto *inner = new QHBoxLayout(Frame1);

    QGroupBox *Frame2 = frame(Frame1, "Frame2", "Input ID");
    auto *inputs = new QGridLayout(Frame2);
    // The captions come from inputName, which also supplies the text that is stored and compared.
    // Caption and parameter therefore cannot differ, and a renamed input would no longer match
    // blocks saved under the old name.
    QStringList captions;
    for (int k = 0; k < 4; ++k)
        captions << inputName(k);
    Option1 = new LampOptions(Frame2, captions, QStringLiteral("Option1"), QStringLiteral("Image"),
                              LampOptions::Lit::Green);
    // The lamps are single pictures: Image1 beside "A0", Image4..Image6
    // beside "A1".."A3".
    static const int lampNumbers[] = {1, 4, 5, 6};
    for (int k = 0; k < 4; ++k) {
        // Replaces the name the lamp got from LampOptions, because the numbers skip from 1 to 4:
        // row 1 becomes Image4, not Image2. The option buttons keep their names.
        Option1->lamp(k)->setObjectName(QStringLiteral("Image%1").arg(lampNumbers[k]));
        inputs->addWidget(Option1->lamp(k), k, 0);
        inputs->addWidget(Option1->option(k), k, 1);
    }
    inner->addWidget(Frame2);

    auto *variable = new QVBoxLayout;
    variable->addStretch(1);
    variable->addWidget(label(Frame1, "Label2", "Variable name:"));
    cboxVarName = new TextBox(Frame1);
    cboxVarName->setObjectName(QStringLiteral("cboxVarName"));
    variable->addWidget(cboxVarName);
    variable->addStretch(1);
    inner->addLayout(variable, 1);

    outer->addWidget(Frame1);
    outer->addWidget(buttonRow());
    resize(360, 210);
}

void frmAnalogInput::prefill(const cBlock &block)
{
    // Looks for an exact match. If the parameter is empty or names no input, choose is not called
    // and the selection stays as it was.
    for (int k = 0; k < 4; ++k) {
        if (block.zParam[1] == inputName(k))
            Option1->choose(k);
    }
    cboxVarName->setText(block.zParam[2]);
}

void frmAnalogInput::writeBlock(cBlock &block)
{
    block.zAction = QStringLiteral("ANALOGINP");
    // A negative row means that no input is chosen; zParam[1] then keeps what the block already
    // held, while the variable name is written in either case. Row 2 stores inputName(2), the "A2"
    // input.
    const int k = Option1->chosen();
    if (k >= 0)
        block.zParam[1] = inputName(k);
    block.zParam[2] = cboxVarName->text();
}

void frmAnalogInput::RememberRecent()
{
    lists().addRecentVarVal(cboxVarName->text());
}
