#pragma once
// The flowchart's chat bot on the main window. A flowchart's receiver block
// starts it with a token (StartTelegramBot); from then on Timer15 polls the
// bot client every 3000 ms with this object as the handler. The bot offers
// only Cmd_Unknown: every received text that is not a command word is
// logged and kept as the last text, which the flowchart's read block takes.
// The status label shows the bot's state, with a spinner (Timer16) while it
// connects.
//
// The main window binds it (editor/main_window_bot.cpp) through
// FlowchartBotHost; tests drive it headless with a host of their own.
//
// Requests end with the bot: a poll ends at once when Stop switches Timer15
// off or the program ends; the check of the token when Stop shows state 0,
// the program ends or the run whose receiver block started it ends. Nothing
// is shown or logged for an ended request.
//
// Status states:   0 idle  1 connecting  2 verifying  3 online  4 failed
#include "internet/telegram_bot.h"

#include <QObject>
#include <QString>
#include <cstdint>

class QTimer;

// What the bot needs of the main window.
class FlowchartBotHost {
public:
    virtual ~FlowchartBotHost() = default;
    // The status label `Label27` (shared with the board link's port status).
    virtual QString statusCaption() const = 0;
    virtual void setStatusCaption(const QString &caption) = 0;
    virtual void setStatusColour(std::uint32_t colour) = 0; // Windows RGB
    // Appends a line to the log list `List1`.
    virtual void addLogLine(const QString &line) = 0;
    // Stores the main window's `mLastTelegramText`.
    virtual void setLastTelegramText(const QString &text) = 0;
    // The program is shutting down (`mShuttingDown`).
    virtual bool shuttingDown() const = 0;
};

class FlowchartBot : public QObject, public internet::BotHandler {
    Q_OBJECT
public:
    // The timers are the main window's `Timer15` (poll) and `Timer16`
    // (spinner); the bot handles their ticks.
    FlowchartBot(FlowchartBotHost &host, QTimer &Timer15, QTimer &Timer16);

    // Checks the token and, when the service knows it, starts polling.
    void StartTelegramBot(const QString &Token);
    // Shows a state (0-4) in the status label, then lets events run.
    void SetTelegramStatus(int State);
    void Timer15_Timer();
    void Timer16_Timer();
    void Cmd_Unknown(const QString &ChatID, const QString &UserName, const QString &RawText) override;

    int mSpinnerIndex = 0;
    QString mLastChatID; // the chat of the last text received
    // A poll is in progress (its request lets timers run).
    bool pollBusy() const { return mPollBusy; }

private:
    FlowchartBotHost &mHost;
    QTimer &mTimer15;
    QTimer &mTimer16;
    bool mPollBusy = false;
    bool mStarting = false;
    bool mStoppedWhileStarting = false;
};
