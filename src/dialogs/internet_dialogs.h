#pragma once
// The property dialogs of the internet-service blocks:
//
//   form             caption                              type             parameters
//   frmIOT           "THINGs to cloud"                    IOT              key, fields 1..5
//   frmGS            "Send Data to Google Sheet"          GS               deployment id, fields 1..5
//   frmBlynkWRITE    "Send Data to Blynk App"             BlynkWRITE       token, V0..V5
//   BlynkREAD        "Read Data from Blynk App"           BlynkREAD        token, variable, pin
//   ThingsBoardSEND  "Send Data to ThingBoard Widget"     ThingsBoardSEND  token, key, value
//   frmEMAIL         "Send Email..."                      EMAIL            address, message
//   frmTelegram      "Telegram Send  Messaging"           TELEGRAM         token, chat id, message
//   frmRTelegram     "Initialise Telegram Bot"            TRECEIVE         token
//   TelegramREAD     "Receive Message from Telegram"      TELEGRAMREAD     variable
//
// They store what was typed (blanks kept, "" for an empty box); only
// frmRTelegram checks anything (a token is needed). Keys, tokens and
// deployment ids echo masked and go into no recent list; the variable names
// of BlynkREAD, ThingsBoardSEND and TelegramREAD go into the list of
// variables and values, and nothing else does.
#include "blockedit/property_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <vector>

class BlockDialogs;

void registerInternetDialogs(BlockDialogs &host);

// The family with one service key and a value combo box per field: frmIOT,
// frmGS and frmBlynkWRITE.
class CloudFieldsDialog : public PropertyDialog {
    Q_OBJECT
public:
    void Form_Activate() override;
    void prefill(const cBlock &block) override;

    TextBox *keyBox = nullptr;             // the key, token or deployment id (masked)
    std::vector<QComboBox *> cboxParam;    // cboxParam1.. in parameter order

protected:
    struct Design {
        const char *formName, *caption, *type;
        const char *keyName, *keyLabel;
        int keyLimit;
        std::vector<const char *> fieldLabels;
        const char *keyInstruction, *fieldInstruction;
    };
    CloudFieldsDialog(BlockDialogs &host, const Design &design);
    void writeBlock(cBlock &block) override;

private:
    QString mType;
};

class frmIOT : public CloudFieldsDialog {
    Q_OBJECT
public:
    explicit frmIOT(BlockDialogs &host);
    TextBox *cboxDIDName; // "API WRITE Key:"
};

class frmGS : public CloudFieldsDialog {
    Q_OBJECT
public:
    explicit frmGS(BlockDialogs &host);
    TextBox *cboxDIDName; // "Deployment ID:"
};

class frmBlynkWRITE : public CloudFieldsDialog {
    Q_OBJECT
public:
    explicit frmBlynkWRITE(BlockDialogs &host);
    TextBox *cboxTokenID; // "Token ID:"
};

// BlynkREAD: one pin read into a variable.
class BlynkREAD : public PropertyDialog {
    Q_OBJECT
public:
    explicit BlynkREAD(BlockDialogs &host);
    void prefill(const cBlock &block) override;

    TextBox *TokenID;  // masked
    TextBox *bReadVar; // at most 16 characters
    QComboBox *vPin;     // "V0" .. "V10", any typed pin too

protected:
    void writeBlock(cBlock &block) override;
    void RememberRecent() override;
};

// ThingsBoardSEND: one key and value to a device.
class ThingsBoardSEND : public PropertyDialog {
    Q_OBJECT
public:
    explicit ThingsBoardSEND(BlockDialogs &host);
    void Form_Activate() override;
    void prefill(const cBlock &block) override;

    TextBox *TokenID; // masked
    TextBox *KeyName; // at most 16 characters
    QComboBox *cboxVAR;

protected:
    void writeBlock(cBlock &block) override;
    void RememberRecent() override;
};

class frmEMAIL : public PropertyDialog {
    Q_OBJECT
public:
    explicit frmEMAIL(BlockDialogs &host);
    void prefill(const cBlock &block) override;

    TextBox *cboxDIDName;     // the address, at most 200 characters
    MultiLineTextBox *eMessage;

protected:
    void writeBlock(cBlock &block) override;
};

class frmTelegram : public PropertyDialog {
    Q_OBJECT
public:
    explicit frmTelegram(BlockDialogs &host);
    void prefill(const cBlock &block) override;

    TextBox *cboxToken;       // masked, at most 200 characters
    TextBox *cboxChartID;     // the chat id
    MultiLineTextBox *tMessage;

protected:
    void writeBlock(cBlock &block) override;
};

class frmRTelegram : public PropertyDialog {
    Q_OBJECT
public:
    explicit frmRTelegram(BlockDialogs &host);
    void prefill(const cBlock &block) override;
    // Refuses a blank token: a box, and the dialog stays.
    void cmdOK_click() override;

    TextBox *cboxToken; // masked, at most 200 characters

protected:
    void writeBlock(cBlock &block) override;
};

class TelegramREAD : public PropertyDialog {
    Q_OBJECT
public:
    explicit TelegramREAD(BlockDialogs &host);
    void prefill(const cBlock &block) override;

    TextBox *tReadVar; // at most 16 characters

protected:
    void writeBlock(cBlock &block) override;
    void RememberRecent() override;
};
