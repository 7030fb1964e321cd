// The test console's bot, headless: a host whose port leads to a simulated
// board, the fake bot service answering, chat id 42 configured.
#include "internet/console_bot.h"

#include "board/com_port.h"
#include "bot_fixture.h"
#include "support/fake_clock.h"
#include "support/recording_ui.h"
#include "support/simulated_board.h"

#include <QTimer>
#include <map>

using Answer = LocalWebServer::Answer;

namespace {

// Packs red into the lowest byte and blue into the third: rgb(41, 182, 246) is 0xF6B629.
constexpr std::uint32_t rgb(int r, int g, int b)
{
    return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) | (static_cast<std::uint32_t>(b) << 16);
}

// Keeps whatever the bot sets on its host in plain fields, and passes serial writes to a real
// ComPort, so a test can check both the display and the bytes that reach the board.
struct ConsoleHost : ConsoleBotHost {
    ComPort port;
    // One of two conditions: boardConnected also wants the port open, so a test can break either
    // one alone.
    bool connected = false;
    std::array<std::uint32_t, 5> leds{};
    std::uint32_t lamp = 0;
    QString caption;
    // Every caption in order, since the passing ones such as "Connecting..." are overwritten in
    // caption before a test can look.
    QStringList captions;
    std::uint32_t colour = 0;
    std::map<ConsoleBotButton, bool> enabled{
        {ConsoleBotButton::Start, true}, {ConsoleBotButton::Stop, false}, {ConsoleBotButton::Send, true}};

    void SerWrite(const QString &s) override { port.SerWrite(s); }
    bool boardConnected() const override { return connected && port.isOpen(); }
    // Index 0 is pin 6 and index 4 is pin 10. at() throws for an index outside 0 to 4 instead of
    // writing past the array.
    void setLedColour(int index, std::uint32_t c) override { leds.at(static_cast<std::size_t>(index)) = c; }
    void setLampFill(std::uint32_t c) override { lamp = c; }
    QString statusCaption() const override { return caption; }
    void setStatusCaption(const QString &c) override
    {
        caption = c;
        captions << c;
    }
    void setStatusColour(std::uint32_t c) override { colour = c; }
    void setButtonEnabled(ConsoleBotButton b, bool on) override { enabled[b] = on; }
};

// Puts a console bot between the fake bot service and a simulated board. The bot is built on host,
// so host is declared first and outlives it. The pointer lets SetUp create the bot after the base
// fixture has set the client up.
struct ConsoleBotTest : BotFixture {
    RecordingUi ui;
    SimulatedBoard board;
    ConsoleHost host;
    std::unique_ptr<ConsoleBot> bot;

    void SetUp() override
    {
        BotFixture::SetUp();
        // The board has to be mapped to port 7 before SerOpen(7) can find it.
        board.mapAs(7);
        ASSERT_TRUE(host.port.SerOpen(7));
        host.connected = true;
        bot = std::make_unique<ConsoleBot>(host);
        // Called by hand, as no form loads here. It also leaves the idle caption as the first
        // entry of host.captions.
        bot->Form_Load();
    }
    void start() { bot->cmdStart_Click(service.token, QStringLiteral("42")); }
    // The chat texts the bot sent, in order.
    QStringList replies() const
    {
        QStringList texts;
        for (const FakeBotService::Sent &s : service.sent)
            texts << s.chatId + ": " + s.text;
        return texts;
    }
    QString circle(const char *name) const { return TG_Emoji(QString::fromLatin1(name)); }
};

} // namespace

TEST_F(ConsoleBotTest, LoadShowsIdleWithBothTimersOff)
{
    EXPECT_EQ(host.caption, "Telegram Idle");
    EXPECT_EQ(host.lamp, rgb(180, 180, 180));
    EXPECT_EQ(host.colour, rgb(100, 100, 100));
    // Timer4 drives the polls, Timer5 the spinner. Tests call their handlers directly rather than
    // wait for these intervals.
    EXPECT_EQ(bot->Timer4->interval(), 3000);
    EXPECT_EQ(bot->Timer5->interval(), 180);
    EXPECT_FALSE(bot->Timer4->isActive());
    EXPECT_FALSE(bot->Timer5->isActive());
    EXPECT_FALSE(bot->mLedOn);
    EXPECT_EQ(bot->mSpinnerColors[0], rgb(41, 182, 246));
    EXPECT_EQ(bot->mSpinnerColors[3], rgb(200, 235, 255));
}

TEST_F(ConsoleBotTest, StartGoesOnlineAndPolls)
{
    start();
    // mid(1) skips the idle caption that Form_Load set in SetUp.
    EXPECT_EQ(host.captions.mid(1), (QStringList{"Connecting...", "Verifying token...", " [OK] Bot online"}));
    EXPECT_EQ(host.lamp, rgb(76, 175, 80));
    EXPECT_EQ(host.colour, rgb(40, 130, 40));
    EXPECT_TRUE(bot->Timer4->isActive());
    // The spinner belongs to the verifying state and has stopped by the time the bot is online.
    EXPECT_FALSE(bot->Timer5->isActive());
    EXPECT_FALSE(host.enabled[ConsoleBotButton::Start]);
    EXPECT_TRUE(host.enabled[ConsoleBotButton::Stop]);
    EXPECT_TRUE(host.enabled[ConsoleBotButton::Send]);
    EXPECT_EQ(bot->chatId(), "42");
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ConsoleBotTest, OnSixSwitchesThePinLightsItsLampAndAnswers)
{
    start();
    service.queueText("42", "/on6");
    // The poll, the serial write and the answer are all done when this call returns, so the
    // results can be checked at once.
    bot->Timer4_Timer();
    EXPECT_EQ(board.received(), "a000\n");
    EXPECT_EQ(host.leds[0], rgb(128, 255, 128));
    EXPECT_TRUE(bot->mLedOn);
    ASSERT_EQ(service.sent.size(), 1);
    // The body is compared in its encoded form: a space goes out as %20, not "+", and the emoji as
    // escaped UTF-8 bytes.
    EXPECT_EQ(service.sent[0].body, "chat_id=42&text=%F0%9F%9F%A2%20Pin%206%20is%20now%20ON");
}

TEST_F(ConsoleBotTest, EveryCommandGetsItsAnswer)
{
    start();
    // Mixes the accepted spellings: with and without the slash, and with a "@demo_bot" suffix. All
    // ten are queued before a single poll, which must answer them in order.
    for (const char *text : {"on6", "off9", "status", "/on10@demo_bot", "/status", "help", "/start", "hello", "led off", "off6"})
        service.queueText("42", QString::fromLatin1(text));
    bot->Timer4_Timer();
    const QString help = ConsoleBot::helpText();
    // The status follows the last pin command, whichever pin it named: OFF after off9, ON after
    // on10. Ten messages give nine answers.
    EXPECT_EQ(replies(), (QStringList{
                             "42: " + circle("green_circle") + " Pin 6 is now ON",
                             "42: " + circle("red_circle") + " Pin 9 is now OFF",
                             "42: " + circle("red_circle") + " LED is currently OFF",
                             "42: " + circle("green_circle") + " Pin 10 is now ON",
                             "42: " + circle("green_circle") + " LED is currently ON",
                             "42: " + help,
                             "42: " + help,
                             "42: Unknown command: hello\nType /help for the list of commands.",
                             // "led off" is passed over: the console has no Cmd_LedOff.
                             "42: " + circle("red_circle") + " Pin 6 is now OFF",
                         }));
    // Only the four pin commands reach the board, one letter each: a for on6, h for off9, i for
    // on10, b for off6.
    EXPECT_EQ(board.received(), "a000\nh000\ni000\nb000\n");
    // Pin 6 was switched on first and off last, so its lamp ends red.
    EXPECT_EQ(host.leds[0], rgb(255, 128, 128));
    EXPECT_EQ(host.leds[3], rgb(255, 128, 128));
    EXPECT_EQ(host.leds[4], rgb(128, 255, 128));
    EXPECT_EQ(help.split('\n').size(), 8);
    EXPECT_EQ(help.split('\n')[5], "/on10,/off10 - Turn ON/OFF pin 10");
    EXPECT_EQ(help.split('\n')[6], "/status     - Show current LED state");
    EXPECT_EQ(help.split('\n')[7], "/help       - Show this message");
}

TEST_F(ConsoleBotTest, AnotherChatIsPassedOverWithoutAnAnswer)
{
    start();
    service.queueText("99", "/on6");
    service.queueText("99", "hello");
    // The allowed chat comes last, so its answer shows that the foreign messages were skipped and
    // did not end the poll.
    service.queueText("42", "status");
    bot->Timer4_Timer();
    EXPECT_EQ(board.received(), "");
    // Still the initial 0, so no colour was set at all, neither on nor off.
    EXPECT_EQ(host.leds[0], 0u);
    EXPECT_FALSE(bot->mLedOn);
    EXPECT_EQ(replies(), QStringList{"42: " + circle("red_circle") + " LED is currently OFF"});
}

TEST_F(ConsoleBotTest, WithoutABoardAPinCommandChangesNothingAndSaysSo)
{
    start();
    service.queueText("42", "/on6");
    bot->Timer4_Timer();
    // The port stays open here; only the host's own flag says there is no board.
    host.connected = false;
    service.queueText("42", "/off6");
    bot->Timer4_Timer();
    // Still the one command from before. Lamp and LED state also keep their values, so the display
    // goes on matching what the board was last told.
    EXPECT_EQ(board.received(), "a000\n");
    EXPECT_EQ(host.leds[0], rgb(128, 255, 128));
    EXPECT_TRUE(bot->mLedOn);
    EXPECT_EQ(replies().last(), "42: " + circle("cross") + " Board not connected - pin 6 unchanged");

    // A closed port is not connected either.
    host.connected = true;
    // The opposite case: the flag is set, but the port is closed.
    host.port.SerClose();
    service.queueText("42", "/on7");
    bot->Timer4_Timer();
    EXPECT_EQ(host.leds[1], 0u);
    EXPECT_EQ(replies().last(), "42: " + circle("cross") + " Board not connected - pin 7 unchanged");
}

TEST_F(ConsoleBotTest, AfterStopNothingIsAnswered)
{
    start();
    bot->cmdStop_Click();
    EXPECT_FALSE(bot->Timer4->isActive());
    EXPECT_EQ(host.caption, "Telegram Idle");
    EXPECT_TRUE(host.enabled[ConsoleBotButton::Start]);
    EXPECT_FALSE(host.enabled[ConsoleBotButton::Stop]);
    EXPECT_FALSE(host.enabled[ConsoleBotButton::Send]);

    // Nor a poll tick that still comes after Stop.
    service.queueText("42", "/on6");
    service.queueText("42", "help");
    // Calling the handler goes around the stopped timer, so the bot itself has to ignore the tick.
    bot->Timer4_Timer();
    EXPECT_TRUE(service.sent.isEmpty());
    EXPECT_EQ(board.received(), "");
}

TEST_F(ConsoleBotTest, StartAndSendNeedTokenAndChatId)
{
    // No token, a blank chat id, and both missing. Entries of spaces alone count as empty.
    const std::pair<const char *, const char *> rows[] = {{"", "42"}, {"123:SECRET", "  "}, {"   ", ""}};
    for (const auto &[token, chat] : rows) {
        ui.boxes.clear();
        bot->cmdStart_Click(QString::fromLatin1(token), QString::fromLatin1(chat));
        bot->tmSend_Click(QString::fromLatin1(token), QString::fromLatin1(chat), QStringLiteral("hi"));
        // One box from Start and one from Send; the list is cleared for each row so that the count
        // holds.
        ASSERT_EQ(ui.boxes.size(), 2u);
        for (const RecordedBox &box : ui.boxes) {
            EXPECT_EQ(box.text, "Please enter your Bot Token and Chat ID to continue.");
            EXPECT_EQ(box.icon, platform::MsgIcon::Exclamation);
        }
    }
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_EQ(host.caption, "Telegram Idle");
}

TEST_F(ConsoleBotTest, ARejectedTokenShowsStateFourAndEnablesStartAgain)
{
    bot->cmdStart_Click(QStringLiteral("999:WRONG"), QStringLiteral("42"));
    EXPECT_EQ(host.caption, " [FAIL] Failed - check token");
    EXPECT_EQ(host.lamp, rgb(229, 57, 53));
    EXPECT_EQ(host.colour, rgb(180, 20, 20));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].title, "Bot init failed");
    // The second line is the reason for the refusal, set after the fixed text with CR LF.
    EXPECT_EQ(ui.boxes[0].text, "Could not connect to Telegram.\r\nUnauthorized");
    EXPECT_EQ(ui.boxes[0].icon, platform::MsgIcon::Critical);
    EXPECT_TRUE(host.enabled[ConsoleBotButton::Start]);
    EXPECT_FALSE(host.enabled[ConsoleBotButton::Stop]);
    // Send was enabled before the attempt, so a failed start takes it away and leaves only Start
    // to try again.
    EXPECT_FALSE(host.enabled[ConsoleBotButton::Send]);
    EXPECT_FALSE(bot->Timer4->isActive());
}

TEST_F(ConsoleBotTest, SendMessageSendsTheTextAsTypedAndRestartsTheOffset)
{
    // Any value but 0 will do: it makes the reset by the send visible.
    internet::botState().gLastUpdateId = 50;
    bot->tmSend_Click(service.token, QStringLiteral("42"), QString::fromUtf8("Hallo café"));
    ASSERT_EQ(service.sent.size(), 1);
    EXPECT_EQ(service.sent[0].body, "chat_id=42&text=Hallo%20caf%C3%A9");
    EXPECT_EQ(internet::botState().gLastUpdateId, 0);
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ConsoleBotTest, TheSpinnerColoursTheLampAndTurnsTheGlyph)
{
    // State 2 is the verifying state, the one that starts the spinner.
    bot->SetBotStatus(2);
    EXPECT_TRUE(bot->Timer5->isActive());
    QStringList captions;
    std::vector<std::uint32_t> lamps;
    // Eight ticks bring the lamp back to rgb(41, 182, 246), the first of mSpinnerColors. The first
    // tick already shows another colour and glyph.
    for (int i = 0; i < 8; ++i) {
        bot->Timer5_Timer();
        captions << host.caption;
        lamps.push_back(host.lamp);
    }
    EXPECT_EQ(captions.first(), "Verifying token... /");
    EXPECT_EQ(captions[2], "Verifying token... \\");
    EXPECT_EQ(captions.last(), "Verifying token... |");
    EXPECT_EQ(lamps.front(), rgb(100, 200, 250));
    EXPECT_EQ(lamps.back(), rgb(41, 182, 246));
    bot->SetBotStatus(3);
    EXPECT_FALSE(bot->Timer5->isActive());
}

TEST_F(ConsoleBotTest, APollTickDuringAStalledPollReturnsAtOnce)
{
    start();
    FakeClock clock;
    // The stalled answer holds the poll open. The poll handles events while it waits, which is how
    // the ticker gets its turns during the call to Timer4_Timer.
    server.queue(service.path("getUpdates"), Answer::stall());
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        // Time passes once the poll has reached the server, however slow the machine.
        // Once the poll has ended, a tick would start the next one inside
        // this handler, where the fake time can no longer move.
        if (server.requestsFor(service.path("getUpdates")).isEmpty() || !bot->pollBusy())
            return;
        ++ticks;
        // Moves the fake clock on so that the waiting poll can time out; without this it would
        // have no fake time to end on.
        clock.advance(1000);
        // Re-enters the handler while the outer poll is still waiting; it must return without
        // sending a request.
        bot->Timer4_Timer();
    });
    ticker.start(1);
    bot->Timer4_Timer();
    ticker.stop();
    // Ten ticks of 1000 put at least 10000 on the fake clock before the poll ends.
    EXPECT_GE(ticks, 10);
    EXPECT_EQ(server.requestsFor(service.path("getUpdates")).size(), 1);
    EXPECT_FALSE(bot->pollBusy());
}

// A name that is not known, here "star", gives an empty string rather than an error.
TEST(ConsoleEmoji, NamesGiveTheirEmojiInAnyCase)
{
    struct Row {
        const char *name;
        const char *utf8;
    };
    const Row rows[] = {
        {"green_circle", "\xF0\x9F\x9F\xA2"}, {"Green_Circle", "\xF0\x9F\x9F\xA2"}, {"red_circle", "\xF0\x9F\x94\xB4"},
        {"lightning", "\xE2\x9A\xA1"},        {"check", "\xE2\x9C\x85"},           {"CROSS", "\xE2\x9D\x8C"},
        {"bulb", "\xF0\x9F\x92\xA1"},         {"siren", "\xF0\x9F\x9A\xA8"},       {"star", ""},
    };
    for (const Row &row : rows)
        EXPECT_EQ(TG_Emoji(QString::fromLatin1(row.name)).toUtf8(), QByteArray(row.utf8)) << row.name;
}
