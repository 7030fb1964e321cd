/*
 * Builds nine property dialogs, one for each kind of internet block, and registers them with the
 * host under their form names. Each constructor lays out its rows through a local Form, top to
 * bottom, and ends with finish, which adds the button row and sets the size. After that, data
 * takes two mirrored paths: prefill copies the block's zParam texts into the inputs, and
 * writeBlock copies them back and sets zAction. Both must use the same indexes, starting at 1, or
 * an edited block comes back with its values swapped. frmRTelegram alone puts a check in front of
 * the base class's OK handling.
 */
#include "dialogs/internet_dialogs.h"

#include "blockedit/block_dialogs.h"
#include "model/block.h"
#include "model/helpers.h"
#include "platform/ui.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {

// The text passed in is the untranslated source text, because the translation happens here; a
// caller that translates first would have it looked up twice. It is read as Latin-1, so other
// characters don't survive in these literals.
QLabel *label(QWidget *parent, const QString &name, const char *text, bool wrap = false)
{
    auto *l = new QLabel(TranslateText(QString::fromLatin1(text)), parent);
    l->setObjectName(name);
    l->setWordWrap(wrap);
    return l;
}

// A text box; limit 0 takes any length. A secret echoes masked.
TextBox *textBox(QWidget *parent, const char *name, int limit, bool secret = false)
{
    auto *box = new TextBox(parent, QString::fromLatin1(name), limit);
    // Password echo changes only what is displayed. text() still returns the typed characters, so
    // prefill and writeBlock treat a masked box like an open one.
    if (secret)
        box->setEchoMode(QLineEdit::Password);
    return box;
}

// The dialog's body: a frame with a grid of rows, then OK and Exit.
struct Form {
    // A Qt child of the dialog, as the grid belongs to the frame. The Form itself is a local of
    // the constructor and may go away without taking the widgets along.
    QGroupBox *frame;
    QGridLayout *grid;
    // The next free grid row. note and add each use up one, so the order of the calls is the order
    // on screen.
    int row = 0;

    // The frame caption is shown as given, so a caller passes it already translated; note and add
    // translate their own texts through label.
    Form(PropertyDialog &dialog, const QString &frameCaption = {})
    {
        frame = new QGroupBox(frameCaption, &dialog);
        frame->setObjectName(QStringLiteral("Frame1"));
        grid = new QGridLayout(frame);
        // Column 1 takes the spare width: the inputs grow with the dialog while the captions keep
        // their own width.
        grid->setColumnStretch(1, 1);
    }
    void note(const char *name, const char *text)
    {
        // A note spans both columns and wraps, so a long instruction doesn't widen the caption
        // column.
        grid->addWidget(label(frame, QString::fromLatin1(name), text, true), row++, 0, 1, 2);
    }
    void add(const QString &labelName, const char *caption, QWidget *input)
    {
        // The row is not advanced yet, because the input must land beside this caption. A
        // multi-line input gets its caption at the top edge instead of halfway down; other inputs
        // use the default alignment.
        grid->addWidget(label(frame, labelName, caption), row, 0, input->inherits("QPlainTextEdit") ? Qt::AlignTop
                                                                                                      : Qt::Alignment());
        grid->addWidget(input, row++, 1);
    }
    // Call this once, after the last row. It installs the dialog's outer layout, and a widget can
    // hold only one. Width and height are a starting size, not a limit.
    void finish(PropertyDialog &dialog, QWidget *buttons, int width, int height)
    {
        auto *outer = new QVBoxLayout(&dialog);
        outer->addWidget(frame);
        outer->addWidget(buttons);
        dialog.resize(width, height);
    }
};

} // namespace

void registerInternetDialogs(BlockDialogs &host)
{
    // The name is the same text the class hands to PropertyDialog as its form name, so change both
    // together. It is not always the block type: frmIOT writes "IOT" into zAction, while BlynkREAD
    // uses one name for both.
    host.registerDialog<frmIOT>(QStringLiteral("frmIOT"));
    host.registerDialog<frmGS>(QStringLiteral("frmGS"));
    host.registerDialog<frmBlynkWRITE>(QStringLiteral("frmBlynkWRITE"));
    host.registerDialog<BlynkREAD>(QStringLiteral("BlynkREAD"));
    host.registerDialog<ThingsBoardSEND>(QStringLiteral("ThingsBoardSEND"));
    host.registerDialog<frmEMAIL>(QStringLiteral("frmEMAIL"));
    host.registerDialog<frmTelegram>(QStringLiteral("frmTelegram"));
    host.registerDialog<frmRTelegram>(QStringLiteral("frmRTelegram"));
    host.registerDialog<TelegramREAD>(QStringLiteral("TelegramREAD"));
}

// ---- frmIOT, frmGS, frmBlynkWRITE ----

CloudFieldsDialog::CloudFieldsDialog(BlockDialogs &host, const Design &design)
    : PropertyDialog(host, QString::fromLatin1(design.formName), TranslateText(QString::fromLatin1(design.caption))),
      mType(QString::fromLatin1(design.type))
{
    // The order of the fields in the design decides everything below: label i, box i and parameter
    // 2 + i belong together. Nothing keeps a reference to the design, which is a temporary of the
    // derived constructor; its texts are turned into QStrings here.
    Form form(*this);
    form.note("Label1", design.keyInstruction);
    keyBox = textBox(form.frame, design.keyName, design.keyLimit, true);
    form.add(QStringLiteral("lblKey"), design.keyLabel, keyBox);
    form.note("Label2", design.fieldInstruction);
    for (size_t i = 0; i < design.fieldLabels.size(); ++i) {
        // Control names count from 1 and the vector from 0: i = 0 gives cboxParam1, whose text is
        // kept in zParam[2].
        QComboBox *combo = makeEditableCombo(form.frame, QStringLiteral("cboxParam%1").arg(i + 1));
        cboxParam.push_back(combo);
        form.add(QStringLiteral("lblParam%1").arg(i + 1), design.fieldLabels[i], combo);
    }
    // The height grows by 32 for each field: five fields give 120 + 160 = 280, six give 312.
    form.finish(*this, buttonRow(), 460, 120 + 32 * static_cast<int>(design.fieldLabels.size()));
}

// Gives every field box its choices from the shared variable and value lists. The key box is left
// out, so a key is typed or pasted.
void CloudFieldsDialog::Form_Activate()
{
    for (QComboBox *combo : cboxParam)
        lists().fillCombo_var_val(*combo);
}

void CloudFieldsDialog::prefill(const cBlock &block)
{
    keyBox->setText(block.zParam[1]);
    // The number of boxes sets the bound, so the block needs parameters up to index 1 + the number
    // of fields: 6 for five fields, 7 for six.
    for (size_t i = 0; i < cboxParam.size(); ++i)
        cboxParam[i]->setEditText(block.zParam[2 + i]);
}

// mType is the only thing that tells the three derived dialogs apart here. With five fields,
// zParam[7] keeps whatever it held before; an empty box overwrites its parameter with empty text.
void CloudFieldsDialog::writeBlock(cBlock &block)
{
    block.zAction = mType;
    block.zParam[1] = keyBox->text();
    for (size_t i = 0; i < cboxParam.size(); ++i)
        block.zParam[2 + i] = cboxParam[i]->currentText();
}

// The base constructor runs before the members are set, so keyBox already points to the finished
// box. cboxDIDName is a second name for that same widget, not another one, and owns nothing.
frmIOT::frmIOT(BlockDialogs &host)
    : CloudFieldsDialog(host, {"frmIOT", "THINGs to cloud", "IOT", "cboxDIDName", "API WRITE Key:", 200,
                               {"Field 1 :", "Field 2 :", "Field 3 :", "Field 4 :", "Field 5 :"},
                               "Fill in (or copy &  paste) the API WRITE keys from your channel...",
                               "Select variable or type the value for field "}),
      cboxDIDName(keyBox)
{
}

// Differs from frmIOT in its texts, its block type and the longer key limit, 300 instead of 200.
// The parameter layout is the same: key in zParam[1], fields in zParam[2] to zParam[6].
frmGS::frmGS(BlockDialogs &host)
    : CloudFieldsDialog(host, {"frmGS", "Send Data to Google Sheet", "GS", "cboxDIDName", "Deployment ID:", 300,
                               {"Field 1 :", "Field 2 :", "Field 3 :", "Field 4 :", "Field 5 :"},
                               "Fill in (or copy &  paste) the Google Sheet Deployment ID:",
                               "Select data variable or type the value for field to send to Google Sheet"}),
      cboxDIDName(keyBox)
{
}

// Has six fields where its siblings have five, so it also fills zParam[7]. The first field is in
// zParam[2], which puts the field for pin n at index 2 + n.
frmBlynkWRITE::frmBlynkWRITE(BlockDialogs &host)
    : CloudFieldsDialog(host, {"frmBlynkWRITE", "Send Data to Blynk App", "BlynkWRITE", "cboxTokenID", "Token ID:",
                               300, {"VO :", "V1 :", "V2 :", "V3 :", "V4 :", "V5 :"},
                               "Fill in (or copy &  paste) the Bylnk Token ID here:",
                               "Select data variable or type the value to send to Bylnk Pins:"}),
      cboxTokenID(keyBox)
{
}

// ---- BlynkREAD ----

BlynkREAD::BlynkREAD(BlockDialogs &host)
    : PropertyDialog(host, QStringLiteral("BlynkREAD"), TranslateText(QStringLiteral("Read Data from Blynk App")))
{
    Form form(*this);
    form.note("Label1", "Type in the Blynk Token ID Here.");
    TokenID = textBox(form.frame, "TokenID", 0, true);
    form.add(QStringLiteral("Label2"), "Token ID:", TokenID);
    form.note("Label3", "Select the vPin and type in the variable to store the value from Blynk");
    QStringList pins;
    // The bound is inclusive, which gives eleven entries, V0 to V10. They are only suggestions,
    // since the box is editable.
    for (int k = 0; k <= 10; ++k)
        pins << QStringLiteral("V%1").arg(k);
    vPin = makeEditableCombo(form.frame, QStringLiteral("vPin"), pins);
    form.add(QStringLiteral("Label4"), "vPin:", vPin);
    bReadVar = textBox(form.frame, "bReadVar", 16);
    form.add(QStringLiteral("Label5"), "Variable:", bReadVar);
    form.finish(*this, buttonRow(), 420, 230);
}

// The storage order differs from the screen order: the variable is parameter 2 and the pin
// parameter 3, although the pin stands above the variable in the dialog.
void BlynkREAD::prefill(const cBlock &block)
{
    TokenID->setText(block.zParam[1]);
    bReadVar->setText(block.zParam[2]);
    vPin->setEditText(block.zParam[3]);
}

void BlynkREAD::writeBlock(cBlock &block)
{
    block.zAction = QStringLiteral("BlynkREAD");
    block.zParam[1] = TokenID->text();
    block.zParam[2] = bReadVar->text();
    block.zParam[3] = vPin->currentText();
}

// Passes on the name as typed, even when the box is empty; the pin is not remembered.
void BlynkREAD::RememberRecent()
{
    lists().addRecentVarVal(bReadVar->text());
}

// ---- ThingsBoardSEND ----

ThingsBoardSEND::ThingsBoardSEND(BlockDialogs &host)
    : PropertyDialog(host, QStringLiteral("ThingsBoardSEND"),
                     TranslateText(QStringLiteral("Send Data to ThingBoard Widget")))
{
    Form form(*this);
    form.note("Label1", "Copy and Paste the Device Access Token here.");
    TokenID = textBox(form.frame, "TokenID", 0, true);
    form.add(QStringLiteral("Label2"), "Token ID:", TokenID);
    form.note("Label3", "Type the device keyname and the variable to send to thingsboard");
    KeyName = textBox(form.frame, "KeyName", 16);
    form.add(QStringLiteral("Label4"), "Key Name:", KeyName);
    cboxVAR = makeEditableCombo(form.frame, QStringLiteral("cboxVAR"));
    form.add(QStringLiteral("Label5"), "Variable:", cboxVAR);
    form.finish(*this, buttonRow(), 420, 230);
}

// Only the value box has choices to fill. The key name is a plain text box, because it names
// something on the service and not a variable.
void ThingsBoardSEND::Form_Activate()
{
    lists().fillCombo_var_val(*cboxVAR);
}

void ThingsBoardSEND::prefill(const cBlock &block)
{
    TokenID->setText(block.zParam[1]);
    KeyName->setText(block.zParam[2]);
    cboxVAR->setEditText(block.zParam[3]);
}

// Key name before value, as in prefill. The 16-character limit applies to the key name alone; the
// value box is created without one.
void ThingsBoardSEND::writeBlock(cBlock &block)
{
    block.zAction = QStringLiteral("ThingsBoardSEND");
    block.zParam[1] = TokenID->text();
    block.zParam[2] = KeyName->text();
    block.zParam[3] = cboxVAR->currentText();
}

// The box may hold a variable name or a literal value; either one is passed on as it stands.
void ThingsBoardSEND::RememberRecent()
{
    lists().addRecentVarVal(cboxVAR->currentText());
}

// ---- frmEMAIL ----

frmEMAIL::frmEMAIL(BlockDialogs &host)
    : PropertyDialog(host, QStringLiteral("frmEMAIL"), TranslateText(QStringLiteral("Send Email...")))
{
    Form form(*this);
    form.note("Label1", "Type in the Email address that you want send an email message");
    // Left unmasked, unlike the key and token boxes, so the address can be read back while typing.
    cboxDIDName = textBox(form.frame, "cboxDIDName", 200);
    form.add(QStringLiteral("Label2"), "Email Address :", cboxDIDName);
    form.note("Label3", "Type the Message that you want to send");
    eMessage = new MultiLineTextBox(form.frame);
    eMessage->setObjectName(QStringLiteral("eMessage"));
    // The fixed height keeps the message box from taking the spare height when the dialog is
    // enlarged.
    eMessage->setFixedHeight(80);
    form.add(QStringLiteral("Label4"), "Message :", eMessage);
    form.note("Label5", "NOTE: If email message not in Inbox, Please check your SPAM folder");
    form.finish(*this, buttonRow(), 460, 300);
}

void frmEMAIL::prefill(const cBlock &block)
{
    cboxDIDName->setText(block.zParam[1]);
    eMessage->setText(block.zParam[2]);
}

// The type stored is "EMAIL", not the form name. The address isn't checked for its form, so an
// empty or partial one is stored too.
void frmEMAIL::writeBlock(cBlock &block)
{
    block.zAction = QStringLiteral("EMAIL");
    block.zParam[1] = cboxDIDName->text();
    block.zParam[2] = eMessage->text();
}

// ---- frmTelegram ----

frmTelegram::frmTelegram(BlockDialogs &host)
    : PropertyDialog(host, QStringLiteral("frmTelegram"), TranslateText(QStringLiteral("Telegram Send  Messaging")))
{
    Form form(*this);
    form.note("Label1", "Key in your Telegram Bot Token, your Chat ID and Message to send to your Telegram Bot");
    cboxToken = textBox(form.frame, "cboxToken", 200, true);
    form.add(QStringLiteral("Label2"), "Token :", cboxToken);
    // Limit 0 leaves the length open, and the box echoes normally; only the token above it is
    // masked.
    cboxChartID = textBox(form.frame, "cboxChartID", 0);
    form.add(QStringLiteral("Label3"), "Chart ID :", cboxChartID);
    form.note("Label4", "Type the Message that you want to send");
    tMessage = new MultiLineTextBox(form.frame);
    tMessage->setObjectName(QStringLiteral("tMessage"));
    tMessage->setFixedHeight(80);
    form.add(QStringLiteral("Label5"), "Message :", tMessage);
    form.note("Label6", "Goto Help to view the Telegram Bot Setup guide");
    form.note("Label7", "NOTE: It will take about 15 sec to Initialise the Telegram Bot");
    form.finish(*this, buttonRow(), 460, 340);
}

void frmTelegram::prefill(const cBlock &block)
{
    cboxToken->setText(block.zParam[1]);
    cboxChartID->setText(block.zParam[2]);
    tMessage->setText(block.zParam[3]);
}

// Token, chat id and message go to parameters 1, 2 and 3, matching prefill. None of them is
// required here, in contrast to the token in frmRTelegram.
void frmTelegram::writeBlock(cBlock &block)
{
    block.zAction = QStringLiteral("TELEGRAM");
    block.zParam[1] = cboxToken->text();
    block.zParam[2] = cboxChartID->text();
    block.zParam[3] = tMessage->text();
}

// ---- frmRTelegram ----

frmRTelegram::frmRTelegram(BlockDialogs &host)
    : PropertyDialog(host, QStringLiteral("frmRTelegram"), TranslateText(QStringLiteral("Initialise Telegram Bot")))
{
    Form form(*this);
    form.note("Label1", "Key in your Telegram Bot Token ID to Intialise your Bot");
    form.note("Label2", "Fill in the Correct information required");
    cboxToken = textBox(form.frame, "cboxToken", 200, true);
    form.add(QStringLiteral("Label3"), "Token ID:", cboxToken);
    form.note("Label4", "Goto Help to view the Telegram Bot Setup guide");
    form.note("Label5", "NOTE: It will take about 15 sec to Initialise the Telegram Bot");
    form.finish(*this, buttonRow(), 440, 230);
}

void frmRTelegram::prefill(const cBlock &block)
{
    cboxToken->setText(block.zParam[1]);
}

// Trimming serves the test only. A token of two blanks is refused, while " abc " passes and
// writeBlock stores it with its blanks. The early return matters: reaching the base handler would
// accept the dialog's contents.
void frmRTelegram::cmdOK_click()
{
    if (TrimBlanks(wholeText(cboxToken->text())).isEmpty()) {
        platform::ui().messageBox(TranslateText(QStringLiteral("Please enter your Bot Token ....")),
                                  platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        return;
    }
    PropertyDialog::cmdOK_click();
}

void frmRTelegram::writeBlock(cBlock &block)
{
    block.zAction = QStringLiteral("TRECEIVE");
    block.zParam[1] = cboxToken->text();
}

// ---- TelegramREAD ----

TelegramREAD::TelegramREAD(BlockDialogs &host)
    : PropertyDialog(host, QStringLiteral("TelegramREAD"),
                     TranslateText(QStringLiteral("Receive Message from Telegram")))
{
    // The instruction is the frame's caption instead of a note row, so the variable name sits in
    // grid row 0. It is translated here because Form shows its caption unchanged.
    Form form(*this, TranslateText(QStringLiteral("Type in the variable name to store the data from the Telegram")));
    tReadVar = textBox(form.frame, "tReadVar", 16);
    form.add(QStringLiteral("Label1"), "Variable Name:", tReadVar);
    form.finish(*this, buttonRow(), 400, 140);
}

void TelegramREAD::prefill(const cBlock &block)
{
    tReadVar->setText(block.zParam[1]);
}

// The variable name is parameter 1 here, whereas BlynkREAD keeps its variable in parameter 2
// behind the token.
void TelegramREAD::writeBlock(cBlock &block)
{
    block.zAction = QStringLiteral("TELEGRAMREAD");
    block.zParam[1] = tReadVar->text();
}

void TelegramREAD::RememberRecent()
{
    lists().addRecentVarVal(tReadVar->text());
}
