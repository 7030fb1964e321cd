/*
 * Implements three block dialogs: a sub-program call, a delay with a unit, and an on-delay timer
 * that can be set or reset. Each follows the base dialog's path, with prefill copying parameters
 * into controls and writeBlock copying them back on OK. The delay dialog keeps its unit as a
 * letter in a text box that the radio buttons overwrite. The timer dialog serves two block actions
 * from two overlaid frames, and its current mode decides which frame is shown, whether the preset
 * is checked and what is written.
 */
#include "blockedit/timer_dialogs.h"

#include "blockedit/block_dialogs.h"
#include "controls/drawn_picture.h"
#include "controls/xp_button.h"
#include "model/block.h"
#include "model/helpers.h"
#include "model/numbers.h"
#include "platform/ui.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Only the text is translated; the object name stays the same in every language. Both are read as
// Latin-1, so a literal passed here must not hold characters outside it.
QLabel *label(QWidget *parent, const char *name, const char *text)
{
    auto *l = new QLabel(TranslateText(QString::fromLatin1(text)), parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

XpBs *tabButton(QWidget *parent, const char *name, const char *caption)
{
    auto *b = new XpBs(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setCaption(TranslateText(QString::fromLatin1(caption)));
    b->setFixedSize(81, 27);
    return b;
}

// The on-delay timer dialog's picture: a clock face with a red hand.
QPixmap timerPicture()
{
    return drawnPicture(QSize(48, 48), [](QPainter &p) {
        // The white disc of radius 15 over the orange one of radius 20 leaves an orange rim, so
        // the larger one has to be drawn first.
        p.setPen(QPen(QColor(60, 60, 60), 2));
        p.setBrush(QColor(255, 128, 0));
        p.drawEllipse(QPointF(24, 25), 20, 20);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(24, 25), 15, 15);
        p.setPen(QPen(QColor(60, 60, 60), 2));
        // Twelve ticks at 30 degrees make the full circle; tick 3, for instance, is turned by 90
        // degrees. Save and restore bring the painter back each time, otherwise the shifts and
        // turns would add up and the hands below would be drawn off the face.
        for (int i = 0; i < 12; ++i) {
            p.save();
            p.translate(24, 25);
            p.rotate(30.0 * i);
            p.drawLine(QPointF(0, -13), QPointF(0, -11));
            p.restore();
        }
        p.drawLine(QPointF(24, 25), QPointF(24, 15));
        p.setPen(QPen(QColor(200, 0, 0), 2));
        p.drawLine(QPointF(24, 25), QPointF(32, 29));
    });
}

// These are the dialog's mode texts, not both block actions: set mode is "TSET" here but is stored
// in the block as "TON", while "TRESET" serves as mode and action alike.
const QString kSet = QStringLiteral("TSET");
const QString kReset = QStringLiteral("TRESET");

} // namespace

// Each name is the same string the dialog's constructor passes to PropertyDialog as its form name,
// so a rename has to change both places.
void registerTimerDialogs(BlockDialogs &host)
{
    host.registerDialog<frmDlgFunction>(QStringLiteral("frmDlgFunction"));
    host.registerDialog<Form1>(QStringLiteral("Form1"));
    host.registerDialog<frmRTimer>(QStringLiteral("frmRTimer"));
}

// ---- frmDlgFunction ----

frmDlgFunction::frmDlgFunction(BlockDialogs &host)
    : PropertyDialog(host, QStringLiteral("frmDlgFunction"), TranslateText(QStringLiteral("Sub-Program")))
{
    auto *outer = new QVBoxLayout(this);
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *grid = new QGridLayout(Frame1);
    lblFuncName = label(Frame1, "lblFuncName", "Tarnwick Program name:");
    cboxFunctionName = makeEditableCombo(Frame1, QStringLiteral("cboxFunctionName"));
    lblPar = label(Frame1, "lblPar", "Parameters:");
    cboxParam1 = makeEditableCombo(Frame1, QStringLiteral("cboxParam1"));
    lblResult = label(Frame1, "lblResult", "Store result in:");
    cboxResult = makeEditableCombo(Frame1, QStringLiteral("cboxResult"));
    grid->addWidget(lblFuncName, 0, 0);
    grid->addWidget(cboxFunctionName, 0, 1);
    grid->addWidget(lblPar, 1, 0);
    grid->addWidget(cboxParam1, 1, 1);
    grid->addWidget(lblResult, 2, 0);
    grid->addWidget(cboxResult, 2, 1);
    grid->setColumnStretch(1, 1);
    outer->addWidget(Frame1);
    outer->addWidget(buttonRow());
    resize(420, 170);
}

// The name combo draws on the recent sub-programs, the other two on the recent variables and
// values. The texts already in the boxes are kept, so this may run after prefill.
void frmDlgFunction::Form_Activate()
{
    lists().fillCombo_func(*cboxFunctionName);
    lists().fillCombo_var_val(*cboxParam1);
    lists().fillCombo_var_val(*cboxResult);
}

// Parameters 1, 2 and 3 are name, argument and result; writeBlock uses the same order, and the two
// must change together.
void frmDlgFunction::prefill(const cBlock &block)
{
    cboxFunctionName->setEditText(block.zParam[1]);
    cboxParam1->setEditText(block.zParam[2]);
    cboxResult->setEditText(block.zParam[3]);
}

void frmDlgFunction::writeBlock(cBlock &block)
{
    block.zAction = QStringLiteral("FUNCTION");
    block.zParam[1] = cboxFunctionName->currentText();
    block.zParam[2] = cboxParam1->currentText();
    block.zParam[3] = cboxResult->currentText();
}

void frmDlgFunction::RememberRecent()
{
    // Only the sub-program name is remembered here. The parameter and result texts are not added
    // to the variables list, although their combos offer it.
    lists().addRecentFunc(cboxFunctionName->currentText());
}

// ---- Form1 ----

Form1::Form1(BlockDialogs &host)
    : PropertyDialog(host, QStringLiteral("Form1"), TranslateText(QStringLiteral("Timer DELAY")))
{
    auto *outer = new QVBoxLayout(this);
    frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("frame"));
    auto *grid = new QGridLayout(frame);

    Label1 = label(frame, "Label1", "Delay Value:");
    Timer1i = makeEditableCombo(frame, QStringLiteral("Timer1i"));
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Timer1i, 0, 1, 1, 3);

    Label2 = label(frame, "Label2", "Measure:");
    Option9 = new QRadioButton(TranslateText(QStringLiteral("Second")), frame);
    Option9->setObjectName(QStringLiteral("Option9"));
    Option10 = new QRadioButton(TranslateText(QStringLiteral("Minutes")), frame);
    Option10->setObjectName(QStringLiteral("Option10"));
    Option11 = new QRadioButton(TranslateText(QStringLiteral("Hours")), frame);
    Option11->setObjectName(QStringLiteral("Option11"));
    Timer2i = new TextBox(frame);
    Timer2i->setObjectName(QStringLiteral("Timer2i"));
    Timer2i->setFixedWidth(36);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Option9, 1, 1);
    grid->addWidget(Option10, 1, 2);
    grid->addWidget(Option11, 1, 3);
    grid->addWidget(Timer2i, 1, 4);
    // The handlers hang on clicked, which a button emits when the user presses it but not when
    // setChecked changes it. Code that checks a button therefore sets the unit letter itself.
    connect(Option9, &QRadioButton::clicked, this, &Form1::Option9_Click);
    connect(Option10, &QRadioButton::clicked, this, &Form1::Option10_Click);
    connect(Option11, &QRadioButton::clicked, this, &Form1::Option11_Click);

    // The keypad: 7 8 9 / 4 5 6 / 1 2 3 / 0 . , / Clear.
    auto *keypad = new QGridLayout;
    keypad->setSpacing(3);
    // Builds one key and files it under its number in Command, where the connecting loop below
    // finds it. The keys take no focus, so the cursor stays in the value box while the keypad is
    // clicked.
    const auto key = [&](int n, const QString &caption, int row, int column, int span = 1) {
        auto *b = new QPushButton(caption, frame);
        b->setObjectName(QStringLiteral("Command%1").arg(n));
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(36, 26);
        Command[static_cast<std::size_t>(n)] = b;
        keypad->addWidget(b, row, column, 1, span);
    };
    // Puts the digits in calculator order with 7 8 9 on top: digit 7 gives row 2 - 6/3 = 0, column
    // 0, and digit 5 gives row 2 - 4/3 = 1, column 1.
    for (int digit = 1; digit <= 9; ++digit)
        key(digit, QString::number(digit), 2 - (digit - 1) / 3, (digit - 1) % 3);
    key(10, QStringLiteral("0"), 3, 0);
    key(11, QStringLiteral("."), 3, 1);
    key(14, QStringLiteral(","), 3, 2);
    key(12, TranslateText(QStringLiteral("Clear")), 4, 0, 3);
    // Key 12 is left out because it clears the value instead of adding its caption. The character
    // is copied into the lambda, so each key types what it showed when it was built.
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14}) {
        QPushButton *b = Command[static_cast<std::size_t>(n)];
        const QString character = b->text();
        connect(b, &QPushButton::clicked, this, [this, character] { keyPressed(character); });
    }
    connect(Command[12], &QPushButton::clicked, this, [this] { Timer1i->setEditText(QString()); });
    grid->addLayout(keypad, 2, 1, 1, 3);
    grid->setColumnStretch(4, 1);

    outer->addWidget(frame);
    outer->addWidget(buttonRow());
    // buttonRow must have run first, since it creates the Exit button. The button is renamed
    // because the keypad's digit 1 already has the object name "Command1".
    Command13 = PropertyDialog::Command1;
    Command13->setObjectName(QStringLiteral("Command13"));
    resize(380, 300);
}

void Form1::Form_Load()
{
    // Checking the button in code emits no clicked signal, so the handler is called by hand to put
    // "S" in the unit box. Without it a new block would be stored with an empty unit.
    Option9->setChecked(true);
    Option9_Click();
}

void Form1::Form_Activate()
{
    lists().fillCombo_var_val(*Timer1i);
    Timer1i->setFocus();
}

void Form1::keyPressed(const QString &character)
{
    // The character goes to the end of the text wherever the cursor stands: "1", then "." and "5"
    // give "1.5". Nothing is checked here, so a second point is accepted too.
    Timer1i->setEditText(Timer1i->currentText() + character);
}

void Form1::Option9_Click()
{
    Timer2i->setText(QStringLiteral("S"));
}

void Form1::Option10_Click()
{
    Timer2i->setText(QStringLiteral("M"));
}

void Form1::Option11_Click()
{
    Timer2i->setText(QStringLiteral("H"));
}

void Form1::prefill(const cBlock &block)
{
    const QString &unit = block.zParam[2];
    // A unit other than exactly "M" or "H", an empty or lower-case one included, checks the
    // seconds button. The unit box still gets the stored text below, so an OK without changes
    // writes back the same unit.
    QRadioButton *option = unit == u"M" ? Option10 : unit == u"H" ? Option11 : Option9;
    option->setChecked(true);
    Timer1i->setEditText(block.zParam[1]);
    Timer2i->setText(unit);
}

void Form1::writeBlock(cBlock &block)
{
    block.zAction = QStringLiteral("TIMER");
    // The unit is taken from the text box, not from the radio buttons, so a letter typed there by
    // hand is what gets stored.
    block.zParam[1] = Timer1i->currentText();
    block.zParam[2] = Timer2i->text();
}

void Form1::RememberRecent()
{
    lists().addRecentVarVal(Timer1i->currentText());
}

// ---- frmRTimer ----

frmRTimer::frmRTimer(BlockDialogs &host)
    : PropertyDialog(host, QStringLiteral("frmRTimer"), TranslateText(QStringLiteral("Time ON Delay")))
{
    auto *outer = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // This label is never shown to the user; it takes the mode text whenever a tab, a block or a
    // palette tool chooses the mode.
    Label1->setVisible(false);

    auto *top = new QHBoxLayout;
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(timerPicture());
    Command2 = tabButton(this, "Command2", "Set");
    Command3 = tabButton(this, "Command3", "Reset");
    top->addWidget(Image1);
    top->addWidget(Command2);
    top->addWidget(Command3);
    top->addStretch(1);
    outer->addLayout(top);
    connect(Command2, &XpBs::click, this, &frmRTimer::Command2_click);
    connect(Command3, &XpBs::click, this, &frmRTimer::Command3_click);

    // The two tabs are two frames at the same place; one is shown at a time.
    auto *tabs = new QGridLayout;
    frame[1] = new QGroupBox(TranslateText(QStringLiteral("SET Timer")), this);
    frame[1]->setObjectName(QStringLiteral("frame1"));
    auto *set = new QGridLayout(frame[1]);
    Label2 = label(frame[1], "Label2", "Select Timer variable from the list");
    lblDefVarName = label(frame[1], "lblDefVarName", "Variable name:");
    QStringList names;
    // Offers TM0 to TM9. Form_Activate does not fill this combo from the recent lists, as that
    // would replace these entries.
    for (int k = 0; k <= 9; ++k)
        names << QStringLiteral("TM%1").arg(k);
    cboxVarName = makeEditableCombo(frame[1], QStringLiteral("cboxVarName"), names);
    lblDefValue = label(frame[1], "lblDefValue", "Key in value in Second:");
    txtVarValue = new TextBox(frame[1]);
    txtVarValue->setObjectName(QStringLiteral("txtVarValue"));
    set->addWidget(Label2, 0, 0, 1, 2);
    set->addWidget(lblDefVarName, 1, 0);
    set->addWidget(cboxVarName, 1, 1);
    set->addWidget(lblDefValue, 2, 0);
    set->addWidget(txtVarValue, 2, 1);
    set->setColumnStretch(1, 1);

    frame[2] = new QGroupBox(TranslateText(QStringLiteral("RESET Timer")), this);
    frame[2]->setObjectName(QStringLiteral("frame2"));
    auto *reset = new QGridLayout(frame[2]);
    lblMathOp1 = label(frame[2], "lblMathOp1", "Timer Variable");
    cboxOperand1 = makeEditableCombo(frame[2], QStringLiteral("cboxOperand1"));
    reset->addWidget(lblMathOp1, 0, 0);
    reset->addWidget(cboxOperand1, 0, 1);
    reset->setColumnStretch(1, 1);
    reset->setRowStretch(1, 1);

    tabs->addWidget(frame[1], 0, 0);
    tabs->addWidget(frame[2], 0, 0);
    // Both frames start hidden and stay so until a mode is chosen, because showTabOfMode changes
    // nothing when the mode is neither set nor reset.
    frame[1]->setVisible(false);
    frame[2]->setVisible(false);
    outer->addLayout(tabs);
    outer->addWidget(buttonRow());
    resize(400, 230);
}

void frmRTimer::showTabOfMode()
{
    if (mode() == kSet) {
        frame[1]->setVisible(true);
        frame[2]->setVisible(false);
    } else if (mode() == kReset) {
        frame[1]->setVisible(false);
        frame[2]->setVisible(true);
    }
}

void frmRTimer::Form_Load()
{
    showTabOfMode();
}

// Runs on each showing, after a prefill or an armed tool has chosen the mode, and brings the
// frames in line with it.
void frmRTimer::Form_Activate()
{
    lists().fillCombo_var_val(*cboxOperand1);
    showTabOfMode();
}

void frmRTimer::toolArmed(const QString &keyword)
{
    // Only the mode is set here; the frame follows when the dialog is shown. Other keywords leave
    // the mode as it was.
    if (keyword == u"TON")
        Label1->setText(kSet);
}

void frmRTimer::Command2_click()
{
    // The frames and the mode text change together. If the text were left behind, OK would write
    // the block of the tab that is no longer visible.
    frame[1]->setVisible(true);
    frame[2]->setVisible(false);
    Label1->setText(kSet);
}

void frmRTimer::Command3_click()
{
    frame[1]->setVisible(false);
    frame[2]->setVisible(true);
    Label1->setText(kReset);
}

void frmRTimer::ShowTab(int nTab)
{
    // The frames are numbered from 1, and a number other than 1 or 2 hides both. The mode text is
    // not touched, so this changes what is seen but not what OK writes.
    for (int i = 1; i <= 2; ++i)
        frame[static_cast<std::size_t>(i)]->setVisible(i == nTab);
}

void frmRTimer::prefill(const cBlock &block)
{
    // The test is on the block's action "TON", not on the mode text "TSET". This only shows the
    // matching frame; hiding the other is left to showTabOfMode on showing. A block with another
    // action leaves the controls alone.
    if (block.zAction == u"TON") {
        Label1->setText(kSet);
        frame[1]->setVisible(true);
        cboxVarName->setEditText(block.zParam[1]);
        txtVarValue->setText(block.zParam[2]);
    } else if (block.zAction == u"TRESET") {
        Label1->setText(kReset);
        frame[2]->setVisible(true);
        cboxOperand1->setEditText(block.zParam[1]);
    }
}

void frmRTimer::cmdOK_click()
{
    // The preset is checked before anything is written; the dialog stays open.
    if (mode() == kSet && !IsNumericText(wholeText(txtVarValue->text()))) {
        platform::ui().messageBox(TranslateText(QStringLiteral("Please enter numbers value only.")),
                                  platform::MsgButtons::OK, platform::MsgIcon::Information,
                                  QStringLiteral("Quellon 6"));
        // The refused text is removed and the base OK is not reached, so the block keeps its old
        // values and the user can type again.
        txtVarValue->clear();
        return;
    }
    PropertyDialog::cmdOK_click();
}

void frmRTimer::writeBlock(cBlock &block)
{
    // Only the visible tab's controls are written. Reset stores one parameter and leaves parameter
    // 2 of the block as it was; with no mode chosen the action and parameters stay unchanged.
    if (mode() == kSet) {
        block.zAction = QStringLiteral("TON");
        block.zParam[1] = cboxVarName->currentText();
        block.zParam[2] = txtVarValue->text();
    } else if (mode() == kReset) {
        block.zAction = QStringLiteral("TRESET");
        block.zParam[1] = cboxOperand1->currentText();
    }
}

void frmRTimer::RememberRecent()
{
    // Both combos are offered whatever the mode; the list itself skips an empty text or one it
    // already holds, so an unused tab adds nothing.
    lists().addRecentVarVal(cboxVarName->currentText());
    lists().addRecentVarVal(cboxOperand1->currentText());
}
