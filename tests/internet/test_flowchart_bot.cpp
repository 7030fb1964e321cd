// The flowchart's bot on a headless host: start, status, spinner, poll tick
// and the texts it keeps, against the fake bot service.
#include "internet/flowchart_bot.h"

#include "bot_fixture.h"
#include "support/fake_clock.h"
#include "support/recording_ui.h"

#include <QElapsedTimer>
#include <QTimer>

using Answer = LocalWebServer::Answer;

namespace {

// Stands in for the window the bot reports to and keeps what it was told. The caption member is
// the current text, which the bot can read back, while captions keeps the whole sequence, so a
// test can check states that were shown only in passing.
struct RecordingBotHost : FlowchartBotHost {
    QString caption = QStringLiteral("NOT Connected");
    QStringList captions; // every caption shown, in order
    // Starts as neither of the colours the tests expect (0x000000 online, 0x0000FF failed or
    // idle), so a matching colour proves that the bot set it.
    std::uint32_t colour = 0xFFFFFF;
    QStringList log;
    QString lastText;
    bool shutting = false;

    QString statusCaption() const override { return caption; }
    void setStatusCaption(const QString &c) override
    {
        caption = c;
        captions << c;
    }
    void setStatusColour(std::uint32_t c) override { colour = c; }
    void addLogLine(const QString &line) override { log << line; }
    void setLastTelegramText(const QString &text) override { lastText = text; }
    bool shuttingDown() const override { return shutting; }
};

// Gives each test its own bot with its host and timers, on top of the server and service from
// BotFixture. The bot works on the host and timers it was given by reference, so it is declared
// after them: members are destroyed in reverse order, and the bot goes first.
struct FlowchartBotTest : BotFixture {
    RecordingUi ui;
    RecordingBotHost host;
    QTimer Timer15, Timer16;
    std::unique_ptr<FlowchartBot> bot;

    void SetUp() override
    {
        BotFixture::SetUp();
        Timer15.setInterval(3000);
        Timer16.setInterval(180);
        bot = std::make_unique<FlowchartBot>(host, Timer15, Timer16);
    }
};

// Red sits in the lowest byte, as in a Windows COLORREF (0x00BBGGRR); read as RRGGBB the same
// number would be blue.
constexpr std::uint32_t kRed = 0x0000FF;

} // namespace

TEST_F(FlowchartBotTest, StartShowsEachStateAndGoesOnline)
{
    bot->StartTelegramBot(QStringLiteral("  123:SECRET "));
    EXPECT_EQ(host.captions, (QStringList{"Connecting...", "Verifying token...", " [OK] Bot online"}));
    EXPECT_EQ(host.colour, 0x000000u);
    EXPECT_EQ(host.log, (QStringList{"Connected as: @demo_bot (Demo)", "=== Bot STARTED ==="}));
    EXPECT_TRUE(Timer15.isActive());
    EXPECT_FALSE(Timer16.isActive());
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(internet::botState().gBotToken, "123:SECRET");
}

TEST_F(FlowchartBotTest, ACommandWordIsPassedOverAndTheTextAfterItArrives)
{
    bot->StartTelegramBot(service.token);
    host.log.clear();
    // Both messages are fetched by the one tick below. The command leaves no log line, so "hello"
    // is the whole log.
    service.queueText("42", "/start");
    service.queueText("42", "hello");
    bot->Timer15_Timer();
    EXPECT_EQ(host.log, QStringList{"hello"});
    EXPECT_EQ(host.lastText, "hello");

    service.queueText("42", "first");
    service.queueText("42", "second");
    bot->Timer15_Timer();
    EXPECT_EQ(host.lastText, "second");
    EXPECT_EQ(bot->mLastChatID, "42");
}

TEST_F(FlowchartBotTest, AFailedStartShowsStateFourAndTheReasonAndDoesNotPoll)
{
    struct Row {
        QString token;
        bool serverThere;
        const char *reason;
    };
    // A token the service refuses, a server that is gone, and a token with a space inside, which
    // trimming does not remove.
    const Row rows[] = {
        {QStringLiteral("999:WRONG"), true, "Unauthorized"},
        {QStringLiteral("123:SECRET"), false, "No response from Telegram. Check internet connection."},
        {QStringLiteral("123 SECRET"), true, "Invalid bot token."},
    };
    for (const Row &row : rows) {
        ui.boxes.clear();
        host.captions.clear();
        if (!row.serverThere) {
            // The server closes at the end of this block, after its address was written, so the
            // setting then names a port where nothing listens.
            LocalWebServer gone;
            writeSetting(QStringLiteral("Internet/telegramApi"), gone.baseUrl());
        }
        bot->StartTelegramBot(row.token);
        writeSetting(QStringLiteral("Internet/telegramApi"), server.baseUrl());
        EXPECT_EQ(host.captions.last(), " [FAIL] Failed - check token");
        EXPECT_EQ(host.colour, kRed);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].title, "Bot init failed");
        EXPECT_EQ(ui.boxes[0].icon, platform::MsgIcon::Critical);
        EXPECT_EQ(ui.boxes[0].text, QStringLiteral("Could not connect to Telegram.\r\n") + row.reason);
        EXPECT_FALSE(Timer15.isActive());
        EXPECT_FALSE(Timer16.isActive());
    }
}

TEST_F(FlowchartBotTest, AnEmptyTokenAsksForItAndSendsNothing)
{
    bot->StartTelegramBot(QStringLiteral("   "));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Please enter your Bot Token and Chat ID to continue.");
    EXPECT_EQ(ui.boxes[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_TRUE(host.captions.isEmpty());
}

TEST_F(FlowchartBotTest, APollTickDuringAStalledPollReturnsAtOnce)
{
    bot->StartTelegramBot(service.token);
    FakeClock clock;
    server.queue(service.path("getUpdates"), Answer::stall());
    int ticks = 0;
    QTimer ticker;
    // Runs inside the waiting poll, which turns the event loop while it waits. Each counted tick
    // moves the time on by 1000 ms, so a 10 s time-out takes about ten ticks.
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        // Time passes once the poll has reached the server, however slow the machine.
        // Once the poll has ended, a tick would start the next one inside
        // this handler, where the fake time can no longer move.
        if (server.requestsFor(service.path("getUpdates")).isEmpty() || !bot->pollBusy())
            return;
        ++ticks;
        clock.advance(1000);
        bot->Timer15_Timer(); // the poll timer again, while the first poll waits
    });
    ticker.start(1);
    bot->Timer15_Timer();
    ticker.stop();
    EXPECT_GE(ticks, 10);
    // At least ten ticks came during the wait and still one request went out: the inner calls
    // returned without polling.
    EXPECT_EQ(server.requestsFor(service.path("getUpdates")).size(), 1);
    EXPECT_EQ(internet::TelegramLastError(), "Read timeout");
    // The mark has to be cleared after a failed poll too; if it stayed set, later ticks would
    // return without polling.
    EXPECT_FALSE(bot->pollBusy());

    // The next tick polls again.
    service.queueText("42", "hello");
    bot->Timer15_Timer();
    EXPECT_EQ(host.lastText, "hello");
}

TEST_F(FlowchartBotTest, TheSpinnerTurnsWhileConnectingAndStopsWithTheOtherStates)
{
    bot->SetTelegramStatus(1);
    EXPECT_TRUE(Timer16.isActive());
    QStringList shown;
    // Two turns of four characters: tick 0 shows "/", tick 3 "|", tick 4 "/" again. Having ended
    // on a full turn, the spinner shows "/" next whether or not a new state restarts it.
    for (int i = 0; i < 8; ++i) {
        bot->Timer16_Timer();
        shown << host.caption;
    }
    EXPECT_EQ(shown, (QStringList{"Connecting... /", "Connecting... -", "Connecting... \\", "Connecting... |",
                                  "Connecting... /", "Connecting... -", "Connecting... \\", "Connecting... |"}));
    bot->SetTelegramStatus(2);
    bot->Timer16_Timer();
    EXPECT_EQ(host.caption, "Verifying token... /");
    bot->Timer16_Timer();
    EXPECT_EQ(host.caption, "Verifying token... -");

    host.shutting = true;
    bot->Timer16_Timer();
    EXPECT_EQ(host.caption, "Verifying token... -");
    host.shutting = false;

    for (int state : {3, 4, 0}) {
        // Starts the spinner again first, so that the inactive timer is the doing of the state
        // that follows.
        bot->SetTelegramStatus(1);
        bot->SetTelegramStatus(state);
        EXPECT_FALSE(Timer16.isActive()) << state;
    }
    // Idle keeps the caption, turns it red and logs the state.
    host.caption = QStringLiteral("Connected");
    host.log.clear();
    bot->SetTelegramStatus(0);
    EXPECT_EQ(host.caption, "Connected");
    EXPECT_EQ(host.colour, kRed);
    EXPECT_EQ(host.log, QStringList{"Telegram Idle"});
}

TEST_F(FlowchartBotTest, StopWhileTheTokenIsCheckedLeavesTheBotIdle)
{
    // The run's Stop comes while getMe is on its way.
    QObject::connect(&server, &LocalWebServer::requestReceived, [&] {
        // Runs in the middle of StartTelegramBot(), while it waits for the reply. When the call
        // goes on it has to notice that the bot was stopped; otherwise it would start Timer15 and
        // report the bot online after the Stop.
        Timer16.stop();
        Timer15.stop();
        bot->SetTelegramStatus(0);
    });
    bot->StartTelegramBot(service.token);
    EXPECT_FALSE(Timer15.isActive());
    EXPECT_FALSE(host.log.contains("=== Bot STARTED ==="));
    EXPECT_NE(host.caption, " [OK] Bot online");
}

TEST_F(FlowchartBotTest, NoShownOrLoggedTextHoldsTheSecret)
{
    // The refusal itself quotes the token, once bare and once in a path. It is used up by the
    // first start, so the second one gets the fake service's own answer.
    server.queue(service.path("getMe"),
                 Answer::reply(401, R"x({"ok":false,"description":"Token 123:SECRET refused at /bot123:SECRET/getMe"})x"));
    bot->StartTelegramBot(service.token);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_FALSE(ui.boxes[0].text.contains("SECRET")) << ui.boxes[0].text.toStdString();

    bot->StartTelegramBot(service.token);
    service.queueText("42", "my token is 123:SECRET");
    bot->Timer15_Timer();
    for (const QString &line : host.log + host.captions)
        EXPECT_FALSE(line.contains("SECRET")) << line.toStdString();
}

TEST_F(FlowchartBotTest, StopOrTheProgramsEndDuringAStalledRequestEndsItAtOnceSilently)
{
    enum class Ending { StopDuringPoll, EndDuringPoll, EndDuringStart };
    for (const Ending ending : {Ending::StopDuringPoll, Ending::EndDuringPoll, Ending::EndDuringStart}) {
        host.shutting = false;
        host.log.clear();
        host.lastText.clear();
        ui.boxes.clear();
        server.requests.clear();
        if (ending == Ending::EndDuringStart) {
            server.queue(service.path("getMe"), Answer::stall());
        } else {
            // A poll needs a started bot. The start's own log lines and requests are then cleared,
            // so the counts below belong to the poll alone.
            bot->StartTelegramBot(service.token);
            ASSERT_TRUE(Timer15.isActive());
            host.log.clear();
            server.requests.clear();
            server.queue(service.path("getUpdates"), Answer::stall());
        }
        // Would show in the log and in lastText if the bot still took up messages after the end.
        service.queueText("42", "too late");
        // Counted from the end, not from the sending, which a busy machine
        // may make slow.
        QElapsedTimer sinceEnd;
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            // Acts once: a valid sinceEnd means the end has been made, and starting it again would
            // shorten the measured time.
            if (server.requests.isEmpty() || sinceEnd.isValid())
                return;
            sinceEnd.start();
            if (ending == Ending::StopDuringPoll)
                Timer15.stop(); // what the run's Stop does to the bot
            else
                host.shutting = true;
        });
        watcher.start(5);
        if (ending == Ending::EndDuringStart)
            bot->StartTelegramBot(service.token);
        else
            bot->Timer15_Timer();
        watcher.stop();
        ASSERT_TRUE(sinceEnd.isValid()) << "the request never reached the server";
        EXPECT_LT(sinceEnd.elapsed(), 1000); // the time-out is 10 s
        EXPECT_EQ(server.requests.size(), 1);
        EXPECT_EQ(host.log, QStringList());
        EXPECT_EQ(host.lastText, "");
        EXPECT_TRUE(ui.boxes.empty());
        // The program's end does not go through Timer15, so the timer may still run here.
        Timer15.stop();
    }
    host.shutting = false;
}
