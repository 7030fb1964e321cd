/*
 * Starts a chat bot from a token, shows its state in a status label and hands received texts that
 * are not commands to the main window. StartTelegramBot checks the token while events still run,
 * so SetTelegramStatus(0) can arrive in the middle of it; mStarting and mStoppedWhileStarting
 * carry that news back to the waiting check. Once the token is accepted, Timer15 drives the polls,
 * and the bot client calls Cmd_Unknown from inside a poll. Timer16 turns the spinner during the
 * connecting and verifying states.
 */
#include "internet/flowchart_bot.h"

#include "internet/web_request.h"
#include "platform/clock.h"
#include "platform/ui.h"

#include <QTimer>
#include <functional>

namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kRed = 0x0000FF; // RGB(255, 0, 0)
const QString kConnecting = QStringLiteral("Connecting...");
const QString kVerifying = QStringLiteral("Verifying token...");
const QChar kSpinnerGlyphs[8] = {u'|', u'/', u'-', u'\\', u'|', u'/', u'-', u'\\'};

// Runs a step; a failing step is passed over and the next one runs.
void step(const std::function<void()> &body)
{
    // Swallowing every exception keeps the plain assignments between steps reachable, such as
    // clearing mStarting and mPollBusy.
    try {
        body();
    } catch (...) {
    }
}

} // namespace

FlowchartBot::FlowchartBot(FlowchartBotHost &host, QTimer &Timer15, QTimer &Timer16)
    : mHost(host), mTimer15(Timer15), mTimer16(Timer16)
{
    connect(&mTimer15, &QTimer::timeout, this, &FlowchartBot::Timer15_Timer);
    connect(&mTimer16, &QTimer::timeout, this, &FlowchartBot::Timer16_Timer);
}

void FlowchartBot::StartTelegramBot(const QString &Token)
{
    const QString token = Token.trimmed();
    if (token.isEmpty()) {
        platform::ui().messageBox(QStringLiteral("Please enter your Bot Token and Chat ID to continue."),
                                  platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        return;
    }
    // Set before the first step, since each status change pumps events and a Stop may be handled
    // there.
    mStarting = true;
    mStoppedWhileStarting = false;
    // Stop and the program's end end the check of the token, as does the end
    // of the run whose block started the bot.
    const internet::RequestScope scope([this] { return mStoppedWhileStarting || mHost.shuttingDown(); }, true);
    step([&] { SetTelegramStatus(1); });
    step([&] { internet::TelegramInit(token, 10000); });
    step([&] { SetTelegramStatus(2); });
    QString name;
    bool ok = false;
    // A throw here leaves ok false, so it ends in state 4 like a rejected token.
    step([&] { ok = internet::TelegramGetMe(name); });
    mStarting = false;
    // Stop pressed while the token was being checked, or the run or the
    // program ended meanwhile: the bot stays idle and says nothing.
    if (internet::senderGone())
        return;
    if (ok) {
        step([&] { SetTelegramStatus(3); });
        step([&] { mHost.addLogLine(QStringLiteral("Connected as: ") + name); });
        step([&] { mHost.addLogLine(QStringLiteral("=== Bot STARTED ===")); });
        // Back to 0, so the first poll asks for offset 1.
        step([] { internet::TelegramResetOffset(); });
        step([&] { mTimer15.start(); });
        return;
    }
    step([&] { SetTelegramStatus(4); });
    step([] {
        platform::ui().messageBox(QStringLiteral("Could not connect to Telegram.\r\n") + internet::TelegramLastError(),
                                  platform::MsgButtons::OK, platform::MsgIcon::Critical,
                                  QStringLiteral("Bot init failed"));
    });
}

void FlowchartBot::SetTelegramStatus(int State)
{
    switch (State) {
    case 0:
        // The stop is only recorded here; the scope in StartTelegramBot reads the flag and ends
        // the request.
        if (mStarting)
            mStoppedWhileStarting = true;
        step([&] { mTimer16.stop(); });
        step([&] { mHost.setStatusColour(kRed); });
        step([&] { mHost.addLogLine(QStringLiteral("Telegram Idle")); });
        break;
    case 1:
    case 2:
        step([&] { mTimer16.start(); });
        step([&] { mHost.setStatusColour(kBlack); });
        step([&] { mHost.setStatusCaption(State == 1 ? kConnecting : kVerifying); });
        break;
    case 3:
        step([&] { mTimer16.stop(); });
        step([&] { mHost.setStatusColour(kBlack); });
        step([&] { mHost.setStatusCaption(QStringLiteral(" [OK] Bot online")); });
        break;
    case 4:
        step([&] { mTimer16.stop(); });
        step([&] { mHost.setStatusColour(kRed); });
        step([&] { mHost.setStatusCaption(QStringLiteral(" [FAIL] Failed - check token")); });
        break;
    default:
        // An unknown state changes nothing and lets no events run.
        return;
    }
    step([] { platform::pumpEvents(); });
}

void FlowchartBot::Timer15_Timer()
{
    // Re-entered while a poll's request lets timers run: that poll goes on.
    if (mPollBusy)
        return;
    mPollBusy = true;
    {
        // Stop (which switches the poll off) and the program's end end the poll.
        const bool polling = mTimer15.isActive();
        const internet::RequestScope scope(
            [this, polling] { return (polling && !mTimer15.isActive()) || mHost.shuttingDown(); });
        step([&] { internet::TelegramPoll(*this); });
    }
    // Reached even when the poll throws, because step catches it; a flag left set would make every
    // later tick return at once.
    mPollBusy = false;
}

void FlowchartBot::Timer16_Timer()
{
    if (mHost.shuttingDown())
        return;
    step([&] {
        // The index moves before the glyph is drawn: 0 becomes 1, and 7 wraps to 0.
        mSpinnerIndex = (mSpinnerIndex + 1) % 8;
        // The label itself tells the phase: "Verifying token... /" still contains "Verif".
        // Rebuilding from the bare text keeps old glyphs from piling up.
        const QString base = mHost.statusCaption().contains(QLatin1String("Verif")) ? kVerifying : kConnecting;
        mHost.setStatusCaption(base + QLatin1Char(' ') + kSpinnerGlyphs[mSpinnerIndex]);
    });
    step([] { platform::pumpEvents(); });
}

void FlowchartBot::Cmd_Unknown(const QString &ChatID, const QString &, const QString &RawText)
{
    step([&] { mLastChatID = ChatID; });
    // The log gets the text with known tokens masked; the next step stores it unmasked.
    step([&] { mHost.addLogLine(internet::redactSecrets(RawText)); });
    step([&] { mHost.setLastTelegramText(RawText); });
}
