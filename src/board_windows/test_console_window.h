#pragma once
// arduinoCB, the hardware test console "Arduino Control Panel": a window of
// its own in which a user checks a board without a flowchart. The window
// only binds its controls to the headless TestConsole (board/test_console.h)
// and passes the clicks on; the console's chat bot (internet/console_bot.h)
// is bound here too.
//
// Controls (on screen):
//   cmbComPort   port box            cmdOpenCom  "OPEN" / "CLOSE"
//   cport        "?" detection       Command3    "RESCAN"
//   Label21      upper status text   Label39     lower status text
//   Label3(0..3) analog values A0..A3, bars cProcessbar1(0..3), show boxes Check1(0..3)
//   Label3(4)    board number        Label7      sonar distance
//   Label32      humidity            Label33     temperature
//   Label48      load cell
//   Shape1..4    input lamps of pins 2..5, texts Label31(0..3), follow boxes Check3(3..0)
//   shpStatus    bot lamp            lblStatus   bot status text
//   Label55      the bot's "Started" (hidden until the bot panel shows it)
//   Command2     "CLOSE": closes the port and the window
//
// The "Telegram Messaging" and "Send Email" panels (test_console_services.cpp):
//   txtToken     bot token (masked)  txtChatID   the chat the bot obeys and writes to
//   tmes         test message        tmSend      "Send": sends the test message
//   cmdStart     "Start" the bot     cmdStop     "Stop" the bot
//   Text12       e-mail recipient    Text13      e-mail message
//   EM           "Send": sends the e-mail through the relay
//
// Panels join the window through `addPanel` (the board outputs, servos and
// arm: console_outputs_panel.h); a panel
// puts its board controls into their group with `addBoardControl`, and the
// group's enabled state then follows the connection.
#include "board/test_console.h"
#include "internet/console_bot.h"
#include "internet/console_senders.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <array>
#include <cstdint>
#include <functional>

class BoardLink;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class ThemedComboBox;
class XpBs;

class arduinoCB : public QDialog, public ConsoleBotHost {
    Q_OBJECT
public:
    explicit arduinoCB(QWidget *parent = nullptr);
    ~arduinoCB() override;

    TestConsole &console() { return mConsole; }
    ConsoleBot &bot() { return *mBot; }

    // ---- Controls ----
    QComboBox *cmbComPort = nullptr;
    ThemedComboBox *ThemedComboBox1 = nullptr; // flat look of the combo boxes (placed, not shown)
    XpBs *cmdOpenCom = nullptr;
    XpBs *cport = nullptr;
    XpBs *Command3 = nullptr;
    QLabel *Label21 = nullptr;
    QLabel *Label39 = nullptr;
    std::array<QLabel *, 5> Label3{};
    std::array<QLabel *, 4> cProcessbar1{};
    std::array<QCheckBox *, 4> Check1{};
    QLabel *Label7 = nullptr;
    QLabel *Label32 = nullptr;
    QLabel *Label33 = nullptr;
    QLabel *Label48 = nullptr;
    std::array<QLabel *, 4> Shape{};   // Shape1..Shape4
    std::array<QLabel *, 4> Label31{};
    std::array<QCheckBox *, 4> Check3{};
    QLabel *shpStatus = nullptr;
    QLabel *lblStatus = nullptr;
    QLabel *Label55 = nullptr;
    XpBs *Command2 = nullptr;
    // "Telegram Messaging" and "Send Email"
    QLineEdit *txtToken = nullptr;
    QLineEdit *txtChatID = nullptr;
    QLineEdit *tmes = nullptr;
    XpBs *tmSend = nullptr;
    QPushButton *cmdStart = nullptr;
    QPushButton *cmdStop = nullptr;
    QLineEdit *Text12 = nullptr;
    QPlainTextEdit *Text13 = nullptr;
    XpBs *EM = nullptr;

    // ---- Events ----
    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void Command2_click();

    // ---- Panels ----
    void addPanel(QWidget *panel);
    void addBoardControl(BoardGroup group, QWidget *control);

    // ---- ConsoleBotHost ----
    void SerWrite(const QString &s) override { mConsole.SerWrite(s); }
    bool boardConnected() const override { return mConsole.mConnected; }
    void setLedColour(int index, std::uint32_t colour) override;
    void setLampFill(std::uint32_t colour) override;
    QString statusCaption() const override;
    void setStatusCaption(const QString &caption) override;
    void setStatusColour(std::uint32_t colour) override;
    void setButtonEnabled(ConsoleBotButton button, bool enabled) override;
    // What the bot last asked of the LED lamps lblLED(0..4), which the
    // outputs panel shows (ledColourChanged tells it).
    std::array<std::uint32_t, 5> ledColours{};

    // ---- Web senders and text helpers of the console ----
    // Posts five values as one row to the spreadsheet web app: its reply
    // text, or "ERR:" and what went wrong (see internet/console_senders.h).
    QString SendToGoogleSheet(const QString &field1, const QString &field2, const QString &field3,
                              const QString &field4, const QString &field5);
    static bool IsOnLine();
    static QString StripOut(const QString &From, const QString &What);
    static QString GetBetween(const QString &sSource, const QString &sStart, const QString &sEnd);

    // Shows the console modally (a new window for each showing). Tests
    // replace the modal run: `run` gets the window after it was shown.
    static void showModal(QWidget *owner);
    static std::function<void(arduinoCB &)> &modalRun();

    // Closing by any way (the close box, Escape, CLOSE) unloads first.
    void done(int result) override;

signals:
    // The bot coloured the lamp of an LED pin (index 0..4 for pins 6..10).
    void ledColourChanged(int index);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    // Sizes the window to its contents, at most the free area of the
    // screen (the scroll area takes the rest), and places it beside the
    // main window's canvas.
    void fitOnScreen();
    void showPortControls();
    void showStatus();
    void showReadings();
    void showGroups();
    QLayout *buildServicePanels();

    // The e-mail panel's boxes as the senders read them.
    struct MailBoxes : ConsoleMailHost {
        explicit MailBoxes(arduinoCB &window) : w(window) {}
        QString Text12() const override;
        QString Text13() const override;
        void setText13(const QString &text) override;
        arduinoCB &w;
    };

    TestConsole mConsole;
    ConsoleBot *mBot = nullptr;
    QHBoxLayout *mPanels = nullptr;
    QScrollArea *mScroll = nullptr; // holds every control; scrolls on a small screen
    bool mFitted = false;
    std::array<QList<QPointer<QWidget>>, 4> mGroupControls; // a control that goes is skipped
    bool mUnloaded = false;
    bool mBotSending = false;  // the bot's test message waits for its reply
    bool mMailSending = false; // the e-mail waits for its reply
    MailBoxes mMailBoxes{*this};
    ConsoleSenders mSenders{mMailBoxes};
};

// The main window's console button: gives the board up (the reader stops,
// the port closes, the status reads "NOT Connected", a run holds where it
// is) and shows the console modally; the main window does not reconnect
// afterwards. A failure shows "Cannot open Arduino panel: " and its reason.
void OpenTestConsole(BoardLink &mainLink, QWidget *owner);
