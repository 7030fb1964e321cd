#pragma once
// frmTelegramHelp, "Telegram Setup Help": how to make a bot, find a chat id,
// test the bot by hand and try it from the test console. The guide is built
// when the window loads; the two addresses in it use the bot service's
// address setting. The Help menu shows it modally:
//     frmTelegramHelp::showModal(mainWindow);
#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;

// The guide: 36 lines joined by CR LF, no line break after the last.
QString TelegramGuideText();

class frmTelegramHelp : public QDialog {
    Q_OBJECT
public:
    explicit frmTelegramHelp(QWidget *parent = nullptr);

    // Creates the window, shows it modally and unloads it when closed.
    static void showModal(QWidget *owner);

    void Form_Load();
    void cmdClose_Click();

    QPlainTextEdit *txt = nullptr; // the guide, read-only, with scroll bars
    QPushButton *cmdClose = nullptr;
};
