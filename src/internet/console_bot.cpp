/*
 * Runs a chat bot for a console window: a successful start sets Timer4 going, each tick polls, and
 * the poll calls back into the Cmd_ methods, which switch pins and send answers. mRunning and
 * mChatID together decide which commands are obeyed; they are set only once the token check has
 * succeeded. Events can run while a request waits, so the console may close in the middle of a
 * method: mUnloaded is therefore tested after the waits in cmdStart_Click and read by the
 * RequestScope conditions. Form_Load has to run before the bot is started, since it sets the timer
 * intervals and spinner colours.
 */
#include "internet/console_bot.h"

#include "board/board_commands.h"
#include "internet/web_request.h"
#include "platform/clock.h"
#include "platform/ui.h"

#include <QStringList>
#include <QTimer>

namespace {

// Red sits in the lowest byte: rgb(255, 128, 128) gives 0x8080FF. Nothing masks the parts, so each
// must lie within 0 to 255 or it would spill into its neighbour.
constexpr std::uint32_t rgb(int r, int g, int b)
{
    return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) | (static_cast<std::uint32_t>(b) << 16);
}

constexpr std::uint32_t kLightGreen = rgb(128, 255, 128);
constexpr std::uint32_t kLightRed = rgb(255, 128, 128);
// This text and the next must match the captions of states 1 and 2 in SetBotStatus, because
// Timer5_Timer rebuilds the caption from them with each tick.
const QString kConnecting = QStringLiteral("Connecting...");
const QString kVerifying = QStringLiteral("Verifying token...");
// Eight entries, so that one index serves both this table and mSpinnerColors: the four strokes run
// through twice while the colours fade once.
const QChar kSpinnerGlyphs[8] = {u'|', u'/', u'-', u'\\', u'|', u'/', u'-', u'\\'};
const QString kAskForToken = QStringLiteral("Please enter your Bot Token and Chat ID to continue.");

// The emoji by name.
//   name            character
//   green_circle    U+1F7E2 large green circle
//   red_circle      U+1F534 large red circle
//   lightning       U+26A1 high voltage sign
//   check           U+2705 white heavy check mark
//   cross           U+274C cross mark
//   bulb            U+1F4A1 electric light bulb
//   siren           U+1F6A8 police cars revolving light
struct EmojiRow {
    // Must be in lower case, since TG_Emoji lowers the requested name and then compares exactly.
    const char *name;
    char32_t code;
};
constexpr EmojiRow kEmoji[] = {
    {"green_circle", 0x1F7E2}, {"red_circle", 0x1F534}, {"lightning", 0x26A1}, {"check", 0x2705},
    {"cross", 0x274C},         {"bulb", 0x1F4A1},       {"siren", 0x1F6A8},
};

} // namespace

// A code above U+FFFF takes two UTF-16 units, so "bulb" gives a string of size 2 while "check"
// gives size 1; callers should append the result whole and not index into it.
QString TG_Emoji(const QString &sName)
{
    const QString name = sName.toLower();
    for (const EmojiRow &row : kEmoji)
        if (name == QLatin1String(row.name))
            return QString::fromUcs4(&row.code, 1);
    return {};
}

// The host is kept by reference and must outlive this object. The timers get no interval here and
// do not run yet.
ConsoleBot::ConsoleBot(ConsoleBotHost &host, QObject *parent)
    : QObject(parent), mHost(host)
{
    Timer4 = new QTimer(this);
    Timer4->setObjectName(QStringLiteral("Timer4"));
    Timer5 = new QTimer(this);
    Timer5->setObjectName(QStringLiteral("Timer5"));
    connect(Timer4, &QTimer::timeout, this, &ConsoleBot::Timer4_Timer);
    connect(Timer5, &QTimer::timeout, this, &ConsoleBot::Timer5_Timer);
}

void ConsoleBot::Form_Load()
{
    mLedOn = false;
    mSpinnerIndex = 0;
    // The colours go from blue to pale and back, so the step from index 7 to index 0 shows no
    // jump.
    mSpinnerColors = {rgb(41, 182, 246),  rgb(100, 200, 250), rgb(160, 220, 255), rgb(200, 235, 255),
                      rgb(200, 235, 255), rgb(160, 220, 255), rgb(100, 200, 250), rgb(41, 182, 246)};
    Timer4->setInterval(3000);
    Timer5->setInterval(180);
    Timer4->stop();
    Timer5->stop();
    // A console loaded again after Form_Unload needs this reset: while the flag is set,
    // cmdStart_Click gives up early and the request conditions hold from the outset.
    mUnloaded = false;
    SetBotStatus(0);
}

void ConsoleBot::Form_Unload()
{
    Timer4->stop();
    Timer5->stop();
    // Makes obeys() refuse commands that a poll still under way might deliver after the console
    // has closed.
    mRunning = false;
    mUnloaded = true; // a request still waiting ends at once
}

// The trimmed values are written before the check, so both outputs are set even when the result is
// false. A text of blanks only counts as empty.
bool ConsoleBot::readToken(const QString &token, const QString &chatId, QString &tokenOut, QString &chatOut)
{
    tokenOut = token.trimmed();
    chatOut = chatId.trimmed();
    if (tokenOut.isEmpty() || chatOut.isEmpty()) {
        platform::ui().messageBox(kAskForToken, platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        return false;
    }
    return true;
}

void ConsoleBot::cmdStart_Click(const QString &token, const QString &chatId)
{
    QString t, chat;
    if (!readToken(token, chatId, t, chat))
        return;
    // The buttons go off before the first pumpEvents(), so that a second click handled there
    // cannot begin another start inside this one.
    mHost.setButtonEnabled(ConsoleBotButton::Start, false);
    mHost.setButtonEnabled(ConsoleBotButton::Stop, false);
    mHost.setButtonEnabled(ConsoleBotButton::Send, false);
    const internet::RequestScope scope([this] { return mUnloaded; });
    SetBotStatus(1);
    // Lets the window show the new status before the request, but also lets the user close the
    // console, hence the test that follows.
    platform::pumpEvents();
    if (mUnloaded)
        return;
    internet::TelegramInit(t, 10000);
    SetBotStatus(2);
    platform::pumpEvents();
    QString name; // not shown
    // The order matters: with the console closed during the second pumpEvents(), no request is
    // sent at all.
    const bool online = !mUnloaded && internet::TelegramGetMe(name);
    // The console closed meanwhile: nothing more is shown.
    if (mUnloaded)
        return;
    if (online) {
        SetBotStatus(3);
        internet::TelegramResetOffset();
        // Holds the trimmed id, because obeys() compares it exactly with the chat a command came
        // from.
        mChatID = chat;
        mRunning = true;
        // The first poll comes one interval later, after 3000 ms, not at once.
        Timer4->start();
        mHost.setButtonEnabled(ConsoleBotButton::Stop, true);
        mHost.setButtonEnabled(ConsoleBotButton::Send, true);
        return;
    }
    // Set before the message box opens, since this stops Timer5, which could otherwise go on
    // writing the "Verifying token..." caption behind it.
    SetBotStatus(4);
    platform::ui().messageBox(QStringLiteral("Could not connect to Telegram.\r\n") + internet::TelegramLastError(),
                              platform::MsgButtons::OK, platform::MsgIcon::Critical, QStringLiteral("Bot init failed"));
    mHost.setButtonEnabled(ConsoleBotButton::Start, true);
}

void ConsoleBot::cmdStop_Click()
{
    Timer4->stop();
    // Beyond refusing commands, this ends a poll that is still waiting, through the condition set
    // up in Timer4_Timer.
    mRunning = false;
    mChatID.clear();
    mHost.setButtonEnabled(ConsoleBotButton::Start, true);
    mHost.setButtonEnabled(ConsoleBotButton::Stop, false);
    mHost.setButtonEnabled(ConsoleBotButton::Send, false);
    SetBotStatus(0);
}

// Does not depend on a started bot: token and chat come from the arguments, and neither mRunning
// nor mChatID is read or changed.
void ConsoleBot::tmSend_Click(const QString &token, const QString &chatId, const QString &text)
{
    QString t, chat;
    if (!readToken(token, chatId, t, chat))
        return;
    const internet::RequestScope scope([this] { return mUnloaded; });
    internet::TelegramInit(t, 10000);
    internet::TelegramResetOffset();
    internet::TelegramSendMessage(chatId, text); // as typed; the result is not shown
}

void ConsoleBot::Timer4_Timer()
{
    // Re-entered while a poll's request lets timers run: that poll goes on.
    if (mPollBusy)
        return;
    mPollBusy = true;
    {
        // Stop and closing the console end the poll and its answers.
        const bool running = mRunning;
        // The state at the start is remembered so that Stop shows as a change from true to false.
        // A poll called while no bot runs has running == false and is ended only by closing the
        // console.
        const internet::RequestScope scope([this, running] { return mUnloaded || (running && !mRunning); });
        // Exceptions are swallowed so that none leaves this timer handler and the busy flag is
        // still cleared below; were it left set, every later tick would return at once.
        try {
            internet::TelegramPoll(*this);
        } catch (...) {
        }
    }
    mPollBusy = false;
}

void ConsoleBot::SetBotStatus(int State)
{
    struct Row {
        bool spinner;
        bool lamp;
        std::uint32_t lampFill;
        const char *caption;
        std::uint32_t colour;
    };
    static const Row rows[] = {
        {false, true, rgb(180, 180, 180), "Telegram Idle", rgb(100, 100, 100)},
        {true, false, 0, "Connecting...", rgb(41, 182, 246)},
        {true, false, 0, "Verifying token...", rgb(41, 182, 246)},
        {false, true, rgb(76, 175, 80), " [OK] Bot online", rgb(40, 130, 40)},
        {false, true, rgb(229, 57, 53), " [FAIL] Failed - check token", rgb(180, 20, 20)},
    };
    // Keeps the index within the five rows; any other state leaves caption, lamp and spinner as
    // they are.
    if (State < 0 || State > 4)
        return;
    const Row &row = rows[State];
    if (row.spinner)
        Timer5->start();
    else
        Timer5->stop();
    // In states 1 and 2 the lamp keeps its old fill until the first spinner tick, 180 ms later,
    // colours it.
    if (row.lamp)
        mHost.setLampFill(row.lampFill);
    mHost.setStatusCaption(QString::fromLatin1(row.caption));
    mHost.setStatusColour(row.colour);
}

void ConsoleBot::Timer5_Timer()
{
    // Advances before drawing: from index 0 the first tick shows the colour and stroke of index 1,
    // "Connecting... /". After index 7 it wraps to 0.
    mSpinnerIndex = (mSpinnerIndex + 1) % 8;
    mHost.setLampFill(mSpinnerColors[static_cast<std::size_t>(mSpinnerIndex)]);
    // The caption itself tells the phase: "Verifying token... -" still contains "Verif", so the
    // added stroke does not disturb the test, and rebuilding from the base keeps strokes from
    // piling up.
    const QString base = mHost.statusCaption().contains(QLatin1String("Verif")) ? kVerifying : kConnecting;
    mHost.setStatusCaption(base + QLatin1Char(' ') + kSpinnerGlyphs[mSpinnerIndex]);
}

bool ConsoleBot::obeys(const QString &ChatID) const
{
    return mRunning && !mChatID.isEmpty() && ChatID == mChatID;
}

// The shared path of the ten pin commands. A command that is not obeyed changes nothing and gets
// no answer; without a board the chat is told so, and flag, LED and port stay untouched.
void ConsoleBot::switchPin(int pin, bool on, const QString &ChatID)
{
    if (!obeys(ChatID))
        return;
    const QString pinText = QString::number(pin);
    if (!mHost.boardConnected()) {
        internet::TelegramSendMessage(ChatID, TG_Emoji(QStringLiteral("cross"))
                                                  + QStringLiteral(" Board not connected - pin ") + pinText
                                                  + QStringLiteral(" unchanged"));
        return;
    }
    mLedOn = on;
    // Pins 6 to 10 map to LED indexes 0 to 4, so pin 8 colours index 2; a pin outside that range
    // would give an index the host does not have.
    mHost.setLedColour(pin - 6, on ? kLightGreen : kLightRed);
    mHost.SerWrite(board::DigitalOutCommand(pin, on, true));
    internet::TelegramSendMessage(ChatID, TG_Emoji(on ? QStringLiteral("green_circle") : QStringLiteral("red_circle"))
                                              + QStringLiteral(" Pin ") + pinText
                                              + (on ? QStringLiteral(" is now ON") : QStringLiteral(" is now OFF")));
}

// These ten overrides only fix the pin and the level; the checks and the answer are in switchPin.
// The user name is not used.
void ConsoleBot::Cmd_on6(const QString &ChatID, const QString &) { switchPin(6, true, ChatID); }
void ConsoleBot::Cmd_off6(const QString &ChatID, const QString &) { switchPin(6, false, ChatID); }
void ConsoleBot::Cmd_on7(const QString &ChatID, const QString &) { switchPin(7, true, ChatID); }
void ConsoleBot::Cmd_off7(const QString &ChatID, const QString &) { switchPin(7, false, ChatID); }
void ConsoleBot::Cmd_on8(const QString &ChatID, const QString &) { switchPin(8, true, ChatID); }
void ConsoleBot::Cmd_off8(const QString &ChatID, const QString &) { switchPin(8, false, ChatID); }
void ConsoleBot::Cmd_on9(const QString &ChatID, const QString &) { switchPin(9, true, ChatID); }
void ConsoleBot::Cmd_off9(const QString &ChatID, const QString &) { switchPin(9, false, ChatID); }
void ConsoleBot::Cmd_on10(const QString &ChatID, const QString &) { switchPin(10, true, ChatID); }
void ConsoleBot::Cmd_off10(const QString &ChatID, const QString &) { switchPin(10, false, ChatID); }

void ConsoleBot::Cmd_Status(const QString &ChatID, const QString &)
{
    if (!obeys(ChatID))
        return;
    // Answers from the flag without asking the board. The flag follows the last switch command on
    // whichever pin, so pin 6 on and then pin 7 off reports OFF.
    const QString reply = mLedOn
                              ? TG_Emoji(QStringLiteral("green_circle")) + QStringLiteral(" LED is currently ON")
                              : TG_Emoji(QStringLiteral("red_circle")) + QStringLiteral(" LED is currently OFF");
    internet::TelegramSendMessage(ChatID, reply);
}

// The list is written by hand and not derived from the Cmd_ methods, so a changed command needs
// its line changed here too.
QString ConsoleBot::helpText()
{
    return QStringList{
        QStringLiteral("Available commands:"),
        QStringLiteral("/on6,/off6   - Turn ON/OFF pin 6"),
        QStringLiteral("/on7,/off7   - Turn ON/OFF pin 7"),
        QStringLiteral("/on8,/off8   - Turn ON/OFF pin 8"),
        QStringLiteral("/on9,/off9   - Turn ON/OFF pin 9"),
        QStringLiteral("/on10,/off10 - Turn ON/OFF pin 10"),
        QStringLiteral("/status     - Show current LED state"),
        QStringLiteral("/help       - Show this message"),
    }.join(QLatin1Char('\n'));
}

void ConsoleBot::Cmd_Help(const QString &ChatID, const QString &)
{
    if (!obeys(ChatID))
        return;
    internet::TelegramSendMessage(ChatID, helpText());
}

void ConsoleBot::Cmd_Unknown(const QString &ChatID, const QString &, const QString &RawText)
{
    if (!obeys(ChatID))
        return;
    // The text goes back as received, and only to the configured chat.
    internet::TelegramSendMessage(ChatID, QStringLiteral("Unknown command: ") + RawText
                                              + QStringLiteral("\nType /help for the list of commands."));
}
