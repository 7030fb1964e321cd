#pragma once
// The test console's chat bot ("Telegram Messaging" panel of `arduinoCB`):
// the user enters a bot token and a chat id and starts the bot; the console
// then polls the bot client every 3000 ms (Timer4) with this object as the
// handler. Commands from the configured chat switch the board's pins 6-10
// through the console's own port and answer with a coloured circle and a
// text; "status" and "help" answer with the LED state and the command list;
// any other text gets "Unknown command: ...". Texts from other chats are
// passed over without an answer. The panel also sends one test message.
//
// The logic is headless: the console window binds its controls through
// ConsoleBotHost and calls the handlers below from its buttons:
//   cmdStart click   cmdStart_Click(txtToken text, txtChatID text)
//   cmdStop click    cmdStop_Click()
//   tmSend click     tmSend_Click(txtToken text, txtChatID text, tmes text)
//   Form_Load        Form_Load()      (state 0, timers off)
//   Form_Unload      Form_Unload()    (timers off)
// Timer4 (poll) and Timer5 (spinner) are children of this object, so a
// shutdown that stops every timer of a window finds them.
//
// Requests end with the console: Form_Unload ends a waiting Start, test
// message or poll at once (and Stop a poll), and nothing is shown for it.
//
// Status states (SetBotStatus):
//   state          spinner  lamp fill        lblStatus caption                 colour
//   0 idle         off      (180, 180, 180)  "Telegram Idle"                   (100, 100, 100)
//   1 connecting   on       unchanged        "Connecting..."                   (41, 182, 246)
//   2 verifying    on       unchanged        "Verifying token..."              (41, 182, 246)
//   3 online       off      (76, 175, 80)    " [OK] Bot online"                (40, 130, 40)
//   4 failed       off      (229, 57, 53)    " [FAIL] Failed - check token"    (180, 20, 20)
#include "internet/telegram_bot.h"

#include <QObject>
#include <QString>
#include <array>
#include <cstdint>

class QTimer;

enum class ConsoleBotButton { Start, Stop, Send }; // cmdStart, cmdStop, tmSend

// What the bot needs of the test console window.
class ConsoleBotHost {
public:
    virtual ~ConsoleBotHost() = default;
    // The console's own serial write: one command line; nothing happens
    // while its port is closed.
    virtual void SerWrite(const QString &s) = 0;
    // The console is connected to its board.
    virtual bool boardConnected() const = 0;
    // The background of `lblLED(index)`, index 0-4 for pins 6-10 (Windows RGB).
    virtual void setLedColour(int index, std::uint32_t colour) = 0;
    // The status lamp `shpStatus` and the status text `lblStatus`.
    virtual void setLampFill(std::uint32_t colour) = 0;
    virtual QString statusCaption() const = 0;
    virtual void setStatusCaption(const QString &caption) = 0;
    virtual void setStatusColour(std::uint32_t colour) = 0;
    virtual void setButtonEnabled(ConsoleBotButton button, bool enabled) = 0;
};

// The UTF-8 emoji of a name (compared in lower case): "green_circle",
// "red_circle", "lightning", "check", "cross", "bulb", "siren"; "" for any
// other name.
QString TG_Emoji(const QString &sName);

class ConsoleBot : public QObject, public internet::BotHandler {
    Q_OBJECT
public:
    explicit ConsoleBot(ConsoleBotHost &host, QObject *parent = nullptr);

    void Form_Load();
    void Form_Unload();
    void cmdStart_Click(const QString &token, const QString &chatId);
    void cmdStop_Click();
    void tmSend_Click(const QString &token, const QString &chatId, const QString &text);
    void Timer4_Timer();
    void Timer5_Timer();
    void SetBotStatus(int State);

    void Cmd_on6(const QString &ChatID, const QString &UserName) override;
    void Cmd_off6(const QString &ChatID, const QString &UserName) override;
    void Cmd_on7(const QString &ChatID, const QString &UserName) override;
    void Cmd_off7(const QString &ChatID, const QString &UserName) override;
    void Cmd_on8(const QString &ChatID, const QString &UserName) override;
    void Cmd_off8(const QString &ChatID, const QString &UserName) override;
    void Cmd_on9(const QString &ChatID, const QString &UserName) override;
    void Cmd_off9(const QString &ChatID, const QString &UserName) override;
    void Cmd_on10(const QString &ChatID, const QString &UserName) override;
    void Cmd_off10(const QString &ChatID, const QString &UserName) override;
    void Cmd_Status(const QString &ChatID, const QString &UserName) override;
    void Cmd_Help(const QString &ChatID, const QString &UserName) override;
    void Cmd_Unknown(const QString &ChatID, const QString &UserName, const QString &RawText) override;

    // The help text (eight lines joined by LF).
    static QString helpText();

    QTimer *Timer4 = nullptr; // poll, 3000 ms
    QTimer *Timer5 = nullptr; // spinner, 180 ms
    bool mLedOn = false;      // one flag for all five pins: on after any on command
    int mSpinnerIndex = 0;
    std::array<std::uint32_t, 8> mSpinnerColors{};
    // The chat the running bot obeys ("" while stopped).
    QString chatId() const { return mChatID; }
    bool pollBusy() const { return mPollBusy; }

private:
    void switchPin(int pin, bool on, const QString &ChatID);
    // Whether a command from the chat is answered: the bot runs and the
    // chat is the configured one.
    bool obeys(const QString &ChatID) const;
    // Token and chat id without outer blanks; false (after the message)
    // when either is empty.
    bool readToken(const QString &token, const QString &chatId, QString &tokenOut, QString &chatOut);

    ConsoleBotHost &mHost;
    QString mChatID;
    bool mRunning = false;
    bool mPollBusy = false;
    bool mUnloaded = false; // the console has closed: its requests end
};
