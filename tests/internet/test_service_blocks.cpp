// The internet-service blocks run as steps of an interpreter whose services
// all point at a local web server: what each block sends, what it makes of
// the reply, and how every kind of failure lets the run go on.
#include "internet/service_blocks.h"

#include "internet/telegram_bot.h"
#include "internet/telemetry.h"
#include "internet/web_request.h"
#include "interpreter/interpreter.h"
#include "model/program_state.h"
#include "support/fake_bot_service.h"
#include "support/fake_clock.h"
#include "support/flow_builder.h"
#include "support/local_web_server.h"
#include "support/peak_memory.h"
#include "support/printers.h"
#include "support/recording_ui.h"
#include "support/test_settings.h"
#include "support/wait.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QTimer>
#include <gtest/gtest.h>
#include <utility>

using Answer = LocalWebServer::Answer;

namespace {

// Settings under "Internet/" that hold the services' addresses. The two sender names of the e-mail
// block are not in the list, since pointServicesAt() writes an address to each key; TearDown()
// blanks them separately.
const char *const kServiceKeys[] = {"telegramApi", "blynk", "thingSpeak", "googleScript", "thingsBoard", "emailRelay"};

// The main window as the blocks see it.
struct ServiceHost : RunHost {
    QStringList log;
    QStringList botStarts;
    QString lastText;
    // Called from inside StartTelegramBot(), so a test can stop the run while the block is still
    // waiting for the bot to start; empty for the other tests.
    std::function<void()> duringBotStart;

    void addLogLine(const QString &line) override { log << line; }
    void StartTelegramBot(const QString &token) override
    {
        botStarts << token;
        if (duringBotStart)
            duringBotStart();
    }
    // Hands the text over and leaves an empty one behind, so a second read gets nothing.
    QString takeLastTelegramText() override { return std::exchange(lastText, QString()); }
};

// A clock that shows a fixed date and time.
struct DateClock : FakeClock {
    QDateTime when;
    explicit DateClock(const QDateTime &at) : when(at) {}
    QDateTime now() override { return when; }
};

// Builds a flowchart in state, runs it with the interpreter and records what comes out in host, ui
// and server. The interpreter and the flow builder both work on the one state, which therefore has
// to be declared before them.
struct ServiceBlocksTest : ::testing::Test {
    LocalWebServer server;
    ProgramState state;
    Interpreter run{state};
    FlowBuilder flow{state};
    RecordingUi ui;
    ServiceHost host;

    void SetUp() override
    {
        // A fatal failure in SetUp() makes GoogleTest skip the test's body, so no block runs
        // without a server.
        ASSERT_TRUE(server.listening()) << server.problem().toStdString();
        pointServicesAt(server.baseUrl());
        // Has to follow pointServicesAt(), which writes the bare address to this key too. The
        // block appends the token directly, hence the path with its closing slash: "dev1" becomes
        // /api/v1/dev1/telemetry.
        writeSetting(QStringLiteral("Internet/thingsBoard"), server.baseUrl() + "/api/v1/");
        run.setHost(&host);
        registerInternetBlocks(run.blocks(), host);
        // REACHED: the block after the one under test.
        run.blocks().replaceBlock("REACHED", [](Interpreter &r, cBlock &) {
            r.setVar("reached", "yes");
            r.leaveBy();
        });
        // PRESET name value: a variable set before the block (Run clears them).
        run.blocks().replaceBlock("PRESET", [](Interpreter &r, cBlock &b) {
            // Parameters count from 1: zParam[1] is the name, zParam[2] the value.
            r.setVar(b.zParam[1], b.zParam[2]);
            r.leaveBy();
        });
        run.scroll_ExecutionDelay_Change(0);
    }
    void TearDown() override
    {
        // Blanks the addresses, so no later test sends to a server that closes with this fixture.
        for (const char *key : kServiceKeys)
            writeSetting(QStringLiteral("Internet/") + key, {});
        for (const char *key : {"emailSysName", "emailSenderName"})
            writeSetting(QStringLiteral("Internet/") + key, {});
        // The host is declared after the interpreter and so is destroyed before it; the
        // interpreter must not be left with a pointer to it.
        run.setHost(nullptr);
    }

    static void pointServicesAt(const QString &base)
    {
        for (const char *key : kServiceKeys)
            writeSetting(QStringLiteral("Internet/") + key, base);
    }

    // Before another flowchart of one test: no blocks, lines, variables,
    // log lines or boxes left from the one before.
    void startAfresh()
    {
        // Leaves server.requests alone; a test that counts requests per flowchart clears them
        // itself.
        host.log.clear();
        ui.boxes.clear();
        state.theBlockCollection.clear();
        state.theLineCollection.clear();
        run.vars.clearVars();
    }

    using Blocks = QList<std::pair<QString, QStringList>>;
    // START -> the presets -> the blocks -> REACHED -> STOP, run to the end.
    void runBlocks(const Blocks &blocks, const QList<std::pair<QString, QString>> &presets = {})
    {
        QString previous = flow.block("START");
        Blocks all;
        // The presets become blocks at the head of the flowchart, so they run after Run() has
        // cleared the variables and before the block under test.
        for (const auto &[name, value] : presets)
            all.append({"PRESET", {name, value}});
        all.append(blocks);
        for (const auto &[type, params] : all) {
            const QString key = flow.block(type);
            int i = 1;
            for (const QString &p : params)
                flow.item(key)->zParam[i++] = p;
            flow.line(previous, key);
            previous = key;
        }
        const QString reached = flow.block("REACHED");
        flow.line(previous, reached).line(reached, flow.block("STOP"));
        run.Run();
    }
    void runBlock(const QString &type, const QStringList &params, const QList<std::pair<QString, QString>> &presets = {})
    {
        runBlocks({{type, params}}, presets);
    }

    // The marker block is the one that sets this variable, so it exists just when the run got past
    // the blocks under test.
    bool reachedTheNextBlock() const { return run.vars.exists("reached"); }
    QString value(const QString &name) const
    {
        // Tells a variable that was never made from one that holds an empty text.
        return run.vars.exists(name) ? run.ifVarGetValue(name) : QStringLiteral("(none)");
    }
    QStringList boxes() const
    {
        QStringList texts;
        for (const RecordedBox &b : ui.boxes)
            texts << b.text;
        return texts;
    }
    QByteArray onlyTarget() const
    {
        // EXPECT and not ASSERT, which returns without a value and so cannot stand in a function
        // that has a result. With no request the empty array is returned, as front() needs a
        // non-empty list.
        EXPECT_EQ(server.requests.size(), 1);
        return server.requests.isEmpty() ? QByteArray() : server.requests.front().target;
    }
};

} // namespace

// ---- What goes out ----

TEST_F(ServiceBlocksTest, IotSendsItsFieldsAndStoresFieldsOneAndTwoAsNumbers)
{
    server.answer("/update", Answer::reply(200, "17", "text/plain"));
    // The variable x holds 12.50, which goes out as 12.5; abc is neither a variable nor a number
    // and goes out as 0. Both results are also written back, so abc exists afterwards with the
    // value 0. Fields three to five were not given and stay empty.
    runBlock("IOT", {"K", "x", "abc"}, {{"x", "12.50"}});

    // Escaped "." goes out as "." itself (see IotQuery below).
    EXPECT_EQ(onlyTarget(), "/update?key=K&field1=12.5&field2=0&field3=&field4=&field5=");
    EXPECT_EQ(server.requests.front().method, "GET");
    EXPECT_EQ(value("x"), "12.5");
    EXPECT_EQ(value("abc"), "0");
    EXPECT_EQ(host.log, QStringList());
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(reachedTheNextBlock());
}

TEST_F(ServiceBlocksTest, TheQueriesAreBuiltWithEveryValueEncoded)
{
    // Called directly, the builder also encodes ".", "-" and "_". On the wire the address shows
    // "." and "-" plain again, so the tests that look at the target expect another spelling than
    // this one.
    EXPECT_EQ(internet::IotQuery("K", {"12.5", "0", "", "", ""}),
              "key=K&field1=12%2E5&field2=0&field3=&field4=&field5=");
    EXPECT_EQ(internet::IotQuery("a&b", {"1", "2", "x y", "a_b", "-"}),
              "key=a%26b&field1=1&field2=2&field3=x%20y&field4=a%5Fb&field5=%2D");
    EXPECT_EQ(internet::EmailQuery("2024-03-05 14:07:09", "a@b.com", "Hi there!"),
              "SysName=Pemblic&DT=2024%2D03%2D05%2014%3A07%3A09&Name=Tarnwick&Email=a%40b%2Ecom&Message=Hi%20there%21");
    EXPECT_EQ(internet::SheetBody({"", "", "", "", ""}), "field1=&field2=&field3=&field4=&field5=");
}

TEST_F(ServiceBlocksTest, EmailSendsTheDateSenderAddressAndMessage)
{
    DateClock clock(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    server.answer("/mEmail.php", Answer::reply(200, "sent", "text/plain"));
    // The first parameter is the name of a variable and is replaced by its value; the message
    // names no variable and goes out as written. In the address "@", ":" and "!" stay encoded.
    runBlock("EMAIL", {"to", "Hi there!"}, {{"to", "a@b.com"}});

    EXPECT_EQ(onlyTarget(), "/mEmail.php?SysName=Pemblic&DT=2024-03-05%2014%3A07%3A09&Name=Tarnwick&Email=a%40b.com"
                            "&Message=Hi%20there%21");
    EXPECT_EQ(host.log, QStringList());
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(reachedTheNextBlock());
}

TEST_F(ServiceBlocksTest, EmailTakesTheSenderNamesFromTheSettings)
{
    writeSetting("Internet/emailSysName", "School");
    writeSetting("Internet/emailSenderName", "Lab 4");
    DateClock clock(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    server.answer("/mEmail.php", Answer::reply(200, "sent", "text/plain"));
    runBlock("EMAIL", {"x@y.org", "m"});
    EXPECT_TRUE(onlyTarget().startsWith("/mEmail.php?SysName=School&DT=2024-03-05%2014%3A07%3A09&Name=Lab%204&"));
}

TEST_F(ServiceBlocksTest, BlynkWriteSendsSixValuesWithTheToken)
{
    server.answer("/external/api/batch/update", Answer::reply(200, "", "text/plain"));
    // The first parameter is the token and the next six are the pins' values, so parameter 2 goes
    // to V0 and parameter 7 to V5.
    runBlock("BlynkWRITE", {"t", "1", "2", "3", "4", "5", "6"});
    EXPECT_EQ(onlyTarget(), "/external/api/batch/update?token=t&V0=1&V1=2&V2=3&V3=4&V4=5&V5=6");
    EXPECT_EQ(host.log, QStringList());
    EXPECT_TRUE(reachedTheNextBlock());
}

TEST_F(ServiceBlocksTest, TextsThatWouldChangeTheAddressAreEncoded)
{
    // The empty path answers requests to any address; the four blocks each use another one.
    server.answer("", Answer::reply(200, "OK", "text/plain"));
    // Each block has a text with characters that have a meaning in an address. Sent as they are,
    // "t&V9=1" would write one more pin and "/../" would lead to another path.
    runBlocks({{"BlynkWRITE", {"t&V9=1", "a b", "x&y", "", "", "", "/"}},
               {"BlynkREAD", {"t?x", "v", "V1&V2"}},
               {"GS", {"id/../x", "1"}},
               {"ThingsBoardSEND", {"tok/../../x", "k", "1"}}});
    ASSERT_EQ(server.requests.size(), 4);
    EXPECT_EQ(server.requests[0].target,
              "/external/api/batch/update?token=t%26V9%3D1&V0=a%20b&V1=x%26y&V2=&V3=&V4=&V5=%2F");
    // The end of the address is left open, because t comes from the clock and that is real here.
    EXPECT_TRUE(server.requests[1].target.startsWith("/external/api/get?token=t%3Fx&V1%26V2&t="));
    EXPECT_EQ(server.requests[2].target, "/macros/s/id%2F..%2Fx/exec");
    EXPECT_EQ(server.requests[3].target, "/api/v1/tok%2F..%2F..%2Fx/telemetry");
}

TEST_F(ServiceBlocksTest, BlynkReadStoresTheValueOfTheReply)
{
    struct Row {
        QByteArray reply;
        const char *stored;
    };
    // The value arrives as a one-element array, as an object or as plain text with blanks around
    // it. An error object that comes with status 200 is stored too: what is left is the part after
    // the first colon, without its quotes and closing braces.
    const Row rows[] = {
        {R"(["23.5"])", "23.5"},
        {R"({"v":"42"})", "42"},
        {" 17 ", "17"},
        {R"({"error":{"message":"Invalid token."}})", "{message:Invalid token."},
    };
    FakeClock clock;
    for (const Row &r : rows) {
        server.queue("/external/api/get", Answer::reply(200, r.reply, "text/plain"));
        state.theBlockCollection.clear();
        state.theLineCollection.clear();
        run.vars.clearVars();
        runBlock("BlynkREAD", {"tok", "level", "V10"});
        EXPECT_EQ(value("level"), r.stored) << r.reply.constData();
        EXPECT_TRUE(reachedTheNextBlock());
    }
    ASSERT_EQ(server.requests.size(), 4);
    // The t parameter is the fake clock's reading, 1000 here. A changing t makes a new address of
    // each read, so that together with no-cache a stored reply is not taken for the pin's present
    // value.
    EXPECT_EQ(server.requests[0].target, "/external/api/get?token=tok&V10&t=1000");
    EXPECT_EQ(server.requests[0].header("Cache-Control"), "no-cache");
    EXPECT_EQ(host.log, QStringList());
}

TEST_F(ServiceBlocksTest, BlynkReadOfAnErrorStatusIsAFailureAndKeepsTheVariable)
{
    // A failing server that quotes the request back: token, line breaks,
    // tabs, some kilobytes. None of it may become the pin's value.
    server.handler = [](const LocalWebServer::Request &r) -> std::optional<Answer> {
        if (r.path() != "/external/api/get")
            return std::nullopt;
        return Answer::reply(500, "Internal error while serving\r\n\t" + r.method + ' ' + r.target + "\r\n"
                                      + r.headerBlock + QByteArray(3000, '.'),
                             "text/plain");
    };
    runBlock("BlynkREAD", {"SECRETTOKEN", "v", "V1"}, {{"v", "kept"}});
    EXPECT_EQ(value("v"), "kept");
    EXPECT_EQ(host.log, QStringList{"Blynk READ error: HTTP 500"});
    EXPECT_TRUE(reachedTheNextBlock());
    ASSERT_EQ(server.requests.size(), 1);

    // A rejected token (the service's 400) likewise.
    startAfresh();
    // The handler from above would otherwise go on answering with 500.
    server.handler = nullptr;
    server.answer("/external/api/get", Answer::reply(400, R"({"error":{"message":"Invalid token."}})"));
    runBlock("BlynkREAD", {"bad", "v", "V0"}, {{"v", "kept"}});
    EXPECT_EQ(value("v"), "kept");
    EXPECT_EQ(host.log, QStringList{"Blynk READ error: HTTP 400"});
    EXPECT_TRUE(reachedTheNextBlock());
}

TEST_F(ServiceBlocksTest, GsPostsTheRowAndLogsTheExactReply)
{
    struct Row {
        QByteArray reply;
        QString logged;
    };
    // The reply has to be exactly "OK"; even a line break after it makes it a failure.
    const Row rows[] = {
        {"OK", "Google Sheet - Sent OK"},
        // One line: the line break shows as written.
        {"OK\r\n", "Failed: OK\\r\\n"},
        {"ERR:Sheet is protected", "Failed: ERR:Sheet is protected"},
    };
    for (const Row &r : rows) {
        server.queue("/macros/s/DEPLOY-1_x/exec", Answer::reply(200, r.reply, "text/plain"));
        host.log.clear();
        state.theBlockCollection.clear();
        state.theLineCollection.clear();
        run.vars.clearVars();
        runBlock("GS", {"DEPLOY-1_x", "21.5", "on off", "", "a-b", "é"});
        EXPECT_EQ(host.log, QStringList{r.logged}) << r.reply.constData();
        EXPECT_TRUE(reachedTheNextBlock());
    }
    const LocalWebServer::Request &sent = server.requests.front();
    EXPECT_EQ(sent.method, "POST");
    // A form body is not an address, so "." and "-" keep their codes %2E and %2D here. The "é"
    // goes out as its two UTF-8 bytes, C3 A9.
    EXPECT_EQ(sent.body, "field1=21%2E5&field2=on%20off&field3=&field4=a%2Db&field5=%C3%A9");
    EXPECT_EQ(sent.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(sent.header("Content-Length"), QByteArray::number(sent.body.size()));
}

TEST_F(ServiceBlocksTest, ThingsBoardPostsOneMemberAndLogsARejectedToken)
{
    server.queue("/api/v1/dev1/telemetry", Answer::reply(200, ""));
    server.queue("/api/v1/dev1/telemetry", Answer::reply(200, ""));
    server.queue("/api/v1/dev1/telemetry", Answer::reply(401, R"({"status":401})"));
    // The three blocks take the three queued replies in order. The variable t gives the number
    // 21.5, "on" stays a string, and the third block meets the 401, after which the run still goes
    // on.
    runBlocks({{"ThingsBoardSEND", {"dev1", "temp", "t"}},
               {"ThingsBoardSEND", {"dev1", "temp", "on"}},
               {"ThingsBoardSEND", {"dev1", "temp", "1"}}},
              {{"t", "21.5"}});
    ASSERT_EQ(server.requests.size(), 3);
    EXPECT_EQ(server.requests[0].body, R"({"temp":21.5})");
    // 1 brace, 6 for "temp" with its quotes, 1 colon, 4 for 21.5 and 1 brace make 13 bytes, so
    // nothing follows the JSON.
    EXPECT_EQ(server.requests[0].body.size(), 13);
    EXPECT_EQ(server.requests[0].header("Content-Type"), "application/json");
    EXPECT_EQ(server.requests[1].body, R"({"temp":"on"})");
    EXPECT_EQ(host.log, QStringList{"ThingsBoard error: HTTP 401"});
    EXPECT_TRUE(reachedTheNextBlock());
}

TEST(Telemetry, TheBodyIsValidJsonWhateverTheKeyAndValue)
{
    struct Row {
        QString key, value;
        const char *json;
    };
    // What the run reads as a number goes as that number; true, false and
    // null bare; any other text as a string.
    const Row rows[] = {
        {"temp", "21.5", R"({"temp":21.5})"},
        {"temp", "-3", R"({"temp":-3})"},
        {"temp", "1e3", R"({"temp":1000})"},
        {"temp", "on", R"({"temp":"on"})"},
        {"temp", "012", R"({"temp":12})"},
        {"temp", "", R"({"temp":""})"},
        {"temp", " 1", R"({"temp":1})"},
        {"temp", "2.50 ", R"({"temp":2.5})"},
        {"temp", ".5", R"({"temp":0.5})"},
        {"temp", "-.5", R"({"temp":-0.5})"},
        {"temp", "1.5E+20", R"({"temp":1.5E+20})"},
        {"temp", "true", R"({"temp":true})"},
        {"temp", "false", R"({"temp":false})"},
        {"temp", "null", R"({"temp":null})"},
        {"temp", "True", R"({"temp":"True"})"},
        {"temp", "12abc", R"({"temp":"12abc"})"},
        {"temp", "1e999", R"({"temp":"1e999"})"},
        {"a\"b", "x\\y\n", R"({"a\"b":"x\\y\n"})"},
        {"k", "1,\"x\":2", R"({"k":"1,\"x\":2"})"},
    };
    // JSON allows neither a leading zero nor a bare leading point, so "012" is sent as 12 and ".5"
    // as 0.5. The value "1e999" is beyond the range of a double and stays a string. The parser
    // below checks the text independently of the expected column.
    for (const Row &r : rows) {
        const QString json = internet::TelemetryJson(r.key, r.value);
        EXPECT_EQ(json, r.json) << r.value.toStdString();
        QJsonParseError error{};
        QJsonDocument::fromJson(json.toUtf8(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << json.toStdString();
    }
}

TEST_F(ServiceBlocksTest, IotAndEmailLogAStatusOtherThan200)
{
    server.answer("/update", Answer::reply(500, "0", "text/plain"));
    server.answer("/mEmail.php", Answer::reply(403, "no", "text/plain"));
    // A reply with an error status is logged without a box, unlike an exchange that fails
    // altogether, where these two blocks show a box. The e-mail is still sent after the first
    // block's error.
    runBlocks({{"IOT", {"K", "1", "2"}}, {"EMAIL", {"a@b.com", "m"}}});
    EXPECT_EQ(host.log, (QStringList{"ThingSpeak error: HTTP 500", "Email error: HTTP 403"}));
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(reachedTheNextBlock());
}

// ---- Failures ----

TEST_F(ServiceBlocksTest, AClosedPortIsReportedAsEachBlockDoesAndTheRunGoesOn)
{
    QString closedBase;
    {
        // Closes at the end of this block; its port is then without a listener and a connection to
        // it is refused.
        LocalWebServer gone;
        closedBase = gone.baseUrl();
    }
    pointServicesAt(closedBase);
    writeSetting(QStringLiteral("Internet/thingsBoard"), closedBase + "/api/v1/");

    struct Row {
        const char *type;
        QStringList params;
        QStringList log;   // expected log lines
        QStringList boxes; // expected boxes
        const char *var, *varValue; // a variable afterwards
    };
    const Row rows[] = {
        {"BlynkREAD", {"SECRETTOKEN", "v", "V1"}, {"Blynk READ error: Connection refused"}, {}, "v", "kept"},
        {"BlynkWRITE", {"SECRETTOKEN", "1"}, {"Blynk WRITE error: Connection refused"}, {}, "v", "kept"},
        // IOT has stored its normalised fields before the box.
        {"IOT", {"SECRETKEY", "a", "b"}, {}, {"IOT Error: Connection refused"}, "a", "0"},
        {"EMAIL", {"a@b.com", "m"}, {}, {"EMAIL Error: Connection refused"}, "v", "kept"},
        {"GS", {"SECRETID", "1"}, {}, {}, "v", "kept"},
        {"ThingsBoardSEND", {"SECRETTOKEN", "k", "1"}, {"ThingsBoard exception: Connection refused"}, {}, "v",
         "kept"},
    };
    for (const Row &r : rows) {
        startAfresh();
        // Presetting v shows that a failed BlynkREAD leaves its variable alone. For IOT the row
        // looks at a, which the block itself has made with the value 0.
        runBlock(r.type, r.params, {{"v", "kept"}});
        EXPECT_EQ(host.log, r.log) << r.type;
        EXPECT_EQ(boxes(), r.boxes) << r.type;
        EXPECT_EQ(value(r.var), r.varValue) << r.type;
        EXPECT_TRUE(reachedTheNextBlock()) << r.type;
        EXPECT_EQ(state.messages.text(), "") << r.type;
        for (const QString &text : host.log + boxes())
            EXPECT_FALSE(text.contains("SECRET") || text.contains("127.0.0.1")) << text.toStdString();
        for (const RecordedBox &b : ui.boxes) {
            EXPECT_EQ(b.icon, platform::MsgIcon::Exclamation);
            EXPECT_EQ(b.buttons, platform::MsgButtons::OK);
            EXPECT_EQ(b.title, "");
        }
    }
}

TEST_F(ServiceBlocksTest, EmailWithoutARelayAddressSendsNothing)
{
    writeSetting(QStringLiteral("Internet/emailRelay"), {});
    // The built-in default is empty as well.
    runBlock("EMAIL", {"a@b.com", "m"});
    EXPECT_EQ(boxes(), QStringList{"EMAIL Error: E-mail relay address not set."});
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_TRUE(reachedTheNextBlock());
}

TEST_F(ServiceBlocksTest, AStalledServerEndsTheStepWithinTenSeconds)
{
    FakeClock clock;
    QTimer ticker;
    // Time passes while a request waits at the server (IOT's box comes before GS's request).
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        // IOT's request gives 1 > 0 and the clock moves; its time-out shows a box, 1 > 1 is false
        // and the clock rests until GS has sent, 2 > 1. GS shows no box, so the clock goes on
        // after it until the ticker stops.
        if (server.requests.size() > static_cast<qsizetype>(ui.boxes.size()))
            clock.advance(500);
    });
    ticker.start(1);
    server.answer("/update", Answer::stall());
    server.answer("/macros/s/id/exec", Answer::stall());
    const std::uint32_t start = clock.ticks;
    runBlocks({{"IOT", {"K", "1", "2"}}, {"GS", {"id", "1"}}});
    ticker.stop();

    EXPECT_EQ(boxes(), QStringList{"IOT Error: Read timeout"});
    EXPECT_EQ(host.log, QStringList());
    EXPECT_EQ(server.requests.size(), 2);
    EXPECT_TRUE(reachedTheNextBlock());
    // Two time-outs of 10000 ms, counted in steps of 500 ms. The 2000 ms above that leave room for
    // a few steps more.
    EXPECT_GE(clock.ticks - start, 20000u);
    EXPECT_LT(clock.ticks - start, 22000u);
}

// ---- The chat bot ----

TEST_F(ServiceBlocksTest, TelegramSendsWithItsOwnTokenAndResetsTheOffset)
{
    FakeBotService service{server};
    internet::TelegramInit("999:OTHERBOT", 10000);
    internet::botState().gLastUpdateId = 55;
    runBlock("TELEGRAM", {" " + service.token + " ", "42", "msg"}, {{"msg", "Hello there"}});

    ASSERT_EQ(service.sent.size(), 1);
    EXPECT_EQ(service.sent[0].chatId, "42");
    EXPECT_EQ(service.sent[0].text, "Hello there");
    EXPECT_EQ(internet::botState().gBotToken, service.token);
    // The 55 set above counted another bot's updates and has no meaning for the new token.
    EXPECT_EQ(internet::botState().gLastUpdateId, 0);
    EXPECT_EQ(host.log, QStringList());
    EXPECT_TRUE(reachedTheNextBlock());
}

TEST_F(ServiceBlocksTest, AFailedTelegramSendIsLoggedWithoutTheToken)
{
    FakeBotService service{server};
    runBlock("TELEGRAM", {"777:WRONGSECRET", "42", "hi"});
    EXPECT_TRUE(service.sent.isEmpty());
    ASSERT_EQ(host.log.size(), 1);
    EXPECT_TRUE(host.log[0].startsWith("Telegram error: sendMessage failed: ")) << host.log[0].toStdString();
    EXPECT_FALSE(host.log[0].contains("WRONGSECRET"));
    EXPECT_TRUE(reachedTheNextBlock());
}

TEST_F(ServiceBlocksTest, TelegramReadTakesEachTextOnce)
{
    runBlock("TELEGRAMREAD", {"first"});
    EXPECT_EQ(value("first"), "(none)");
    EXPECT_TRUE(reachedTheNextBlock());

    state.theBlockCollection.clear();
    state.theLineCollection.clear();
    run.vars.clearVars();
    host.lastText = "hello bot";
    // The first block takes the text away from the host; the second finds none and leaves "before"
    // in place.
    runBlocks({{"TELEGRAMREAD", {"first"}}, {"TELEGRAMREAD", {"second"}}}, {{"second", "before"}});
    EXPECT_EQ(value("first"), "hello bot");
    EXPECT_EQ(value("second"), "before");
    EXPECT_EQ(host.lastText, "");
}

TEST_F(ServiceBlocksTest, TreceiveStartsTheWindowsBotAndStopsWithTheRun)
{
    runBlock("TRECEIVE", {"tok"}, {{"tok", "123:ABC"}});
    EXPECT_EQ(host.botStarts, QStringList{"123:ABC"});
    EXPECT_TRUE(reachedTheNextBlock());

    // Stop while the bot starts: the run ends there.
    state.theBlockCollection.clear();
    state.theLineCollection.clear();
    run.vars.clearVars();
    // Stops the run from inside the block's own step. When the start returns, the block must not
    // pass control on to REACHED.
    host.duringBotStart = [this] { run.Stop(); };
    runBlock("TRECEIVE", {"tok"}, {{"tok", "123:ABC"}});
    EXPECT_FALSE(reachedTheNextBlock());
    EXPECT_FALSE(run.isRunActive());
}

// ---- Once, bounded, and ended with the run ----

namespace {

// Every block that sends, with what it reports when its exchange fails
// with `what` (log lines and boxes; GS passes failures over in silence).
struct SendingBlock {
    const char *type;
    QStringList params;
    QString logPrefix; // "" when it logs nothing
    QString boxPrefix; // "" when it shows no box
};

// Three tests below run through this table and hold its blocks to the same rules. The BlynkREAD
// row names v as its target, which lets those tests check that a failure does not change the
// variable.
const SendingBlock kSendingBlocks[] = {
    {"BlynkREAD", {"SECRETTOKEN", "v", "V1"}, "Blynk READ error: ", ""},
    {"BlynkWRITE", {"SECRETTOKEN", "1"}, "Blynk WRITE error: ", ""},
    {"IOT", {"SECRETKEY", "1", "2"}, "", "IOT Error: "},
    {"GS", {"SECRETDEPLOYMENT", "1"}, "", ""},
    {"EMAIL", {"a@b.com", "m"}, "", "EMAIL Error: "},
    {"ThingsBoardSEND", {"SECRETTOKEN", "k", "1"}, "ThingsBoard exception: ", ""},
    {"TELEGRAM", {"123:SECRETTOKEN", "42", "hi"}, "Telegram error: sendMessage failed: ", ""},
};

// The program's own client, installed while it lives, noting for each
// request how long after the test ended its sender it came back.
struct EndTimedClient : internet::WebClient {
    internet::QtWebClient real;
    QElapsedTimer sinceEnd; // started by the test as it ends the sender
    QList<qint64> msAfterEnd; // one a request; -1: it came back before an end

    // Installs itself for the whole program and takes itself out again before it is destroyed, so
    // no request reaches a dead object.
    EndTimedClient() { internet::setWebClient(this); }
    ~EndTimedClient() override { internet::setWebClient(nullptr); }
    // A copy would uninstall the original when destroyed.
    EndTimedClient(const EndTimedClient &) = delete;
    EndTimedClient &operator=(const EndTimedClient &) = delete;

    internet::WebReply send(const internet::WebRequest &request) override
    {
        const internet::WebReply reply = real.send(request);
        msAfterEnd << (sinceEnd.isValid() ? sinceEnd.elapsed() : -1);
        // The next request must not be timed from an end that belonged to this one.
        sinceEnd.invalidate();
        return reply;
    }
};

} // namespace

TEST_F(ServiceBlocksTest, EveryBlockReachesAServerThatClosesOnceAndReportsTheFailure)
{
    server.answer("", Answer::close());
    for (const SendingBlock &b : kSendingBlocks) {
        server.requests.clear();
        startAfresh();
        runBlock(b.type, b.params, {{"v", "kept"}});
        waitUntil([] { return false; }, 100); // a second request would arrive meanwhile
        EXPECT_EQ(server.requests.size(), 1) << b.type;
        const QString failure = QStringLiteral("The server closed the connection");
        EXPECT_EQ(host.log, b.logPrefix.isEmpty() ? QStringList() : QStringList{b.logPrefix + failure}) << b.type;
        EXPECT_EQ(boxes(), b.boxPrefix.isEmpty() ? QStringList() : QStringList{b.boxPrefix + failure}) << b.type;
        EXPECT_EQ(value("v"), "kept") << b.type;
        EXPECT_TRUE(reachedTheNextBlock()) << b.type;
    }
}

TEST_F(ServiceBlocksTest, CutOffAndOversizedRepliesAreFailuresOfEveryBlock)
{
    struct Reply {
        const char *what;
        Answer answer;
        const char *failure;
    };
    // The cut-off reply has status 200 and its body begins with "OK", so a block that did not
    // check the announced length, 1000 against 10 bytes, could take it for a success.
    const Reply replies[] = {
        {"1000 bytes announced, 10 sent", Answer::raw("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\nOK23456789"),
         "Reply cut off"},
        {"100 MB", Answer::stream(100 * 1024 * 1024, false), "Reply too large"},
    };
    // A peak does not fall, so the reading taken before the first reply is the base for all of
    // them. The limit of 48 * 1024 KiB, 48 MiB, is below the 100 MB of one large reply: a client
    // that collected it whole before refusing it would break the limit.
    const long before = peakMemoryKiB();
    for (const Reply &r : replies) {
        server.answer("", r.answer);
        for (const SendingBlock &b : kSendingBlocks) {
            startAfresh();
            runBlock(b.type, b.params, {{"v", "kept"}});
            const QString failure = QString::fromLatin1(r.failure);
            EXPECT_EQ(host.log, b.logPrefix.isEmpty() ? QStringList() : QStringList{b.logPrefix + failure})
                << b.type << " " << r.what;
            EXPECT_EQ(boxes(), b.boxPrefix.isEmpty() ? QStringList() : QStringList{b.boxPrefix + failure})
                << b.type << " " << r.what;
            EXPECT_EQ(value("v"), "kept") << b.type << " " << r.what;
            EXPECT_TRUE(reachedTheNextBlock()) << b.type;
        }
    }
    EXPECT_LT(peakMemoryKiB() - before, 48 * 1024) << "KiB more at the peak";
}

TEST_F(ServiceBlocksTest, AReplyEchoingTheRequestIsLoggedOnOneLineWithoutTheDeploymentId)
{
    server.handler = [](const LocalWebServer::Request &request) -> std::optional<Answer> {
        QByteArray echo = "Unknown deployment\r\n" + request.method + " " + request.target + "\r\n";
        // Repeats the deployment id in 500 more lines, far more text than the log line may hold.
        for (int i = 0; i < 500; ++i)
            echo += "line " + QByteArray::number(i) + " of " + request.target + "\n";
        return Answer::reply(404, echo, "text/plain");
    };
    const QString id = QStringLiteral("AKfycbxSECRET1234567890");
    runBlock("GS", {id, "1"});
    ASSERT_EQ(host.log.size(), 1);
    const QString line = host.log[0];
    EXPECT_TRUE(line.startsWith("Failed: Unknown deployment\\r\\nPOST /macros/s/***/exec")) << line.toStdString();
    // "Failed: " has 8 characters; at most 200 of the reply follow it.
    EXPECT_LE(line.size(), 8 + 200);
    // Looks for the end of the id, "RET1234567890", so a half-hidden id is found too.
    EXPECT_FALSE(line.contains(id.mid(10)));
    EXPECT_FALSE(line.contains('\n') || line.contains('\r'));
}

TEST_F(ServiceBlocksTest, StopOrANewRunDuringAStalledRequestEndsItAtOnceAndNothingIsReported)
{
    server.answer("", Answer::stall());
    enum class Ending { Stop, NewRun, ProgramEnd };
    for (const Ending ending : {Ending::Stop, Ending::NewRun, Ending::ProgramEnd}) {
        for (const SendingBlock &b : kSendingBlocks) {
            server.requests.clear();
            startAfresh();
            // Set by the rounds that play the program's end, and has to be undone before the next
            // one.
            state.mShuttingDown = false;
            EndTimedClient client;
            // Once the request waits at the server, the run is ended (once);
            // a new run meets the same stalled server and is then stopped.
            int ended = 0;
            QTimer watcher;
            QObject::connect(&watcher, &QTimer::timeout, [&] {
                // The counter ended holds the ends made so far. With 0 the handler waits for the
                // first request; with 1 it waits for a second, which comes only when a new run
                // sends again. The run must also be inside a step, since that is where a block
                // waits for its reply.
                if (server.requests.size() != ended + 1 || !run.isRunActive() || !run.inStep())
                    return;
                client.sinceEnd.start();
                // With ended at 1 this is the second request, that of the new run, which is then
                // stopped for good.
                if (ended == 1 || ending == Ending::Stop)
                    run.Stop();
                else if (ending == Ending::NewRun)
                    run.Run();
                else
                    state.mShuttingDown = true;
                ++ended;
            });
            watcher.start(5);
            runBlock(b.type, b.params, {{"v", "kept"}});
            // The run started from the timer may still be going when runBlock() returns. 15000 ms
            // is longer than one 10 s time-out, so a request that was not ended would still come
            // back and be measured.
            waitUntil([&] { return !run.isRunActive() || state.mShuttingDown; }, 15000);
            watcher.stop();
            const int requests = ending == Ending::NewRun ? 2 : 1;
            EXPECT_EQ(server.requests.size(), requests) << b.type;
            // Each request came back at once after the end of its run (the
            // time-out is 10 s): counted from the end, not from the start
            // of the run, which a busy machine may make slow.
            ASSERT_EQ(client.msAfterEnd.size(), requests) << b.type;
            for (const qint64 ms : client.msAfterEnd) {
                EXPECT_GE(ms, 0) << b.type << ": a request came back before its run was ended";
                EXPECT_LT(ms, 1000) << b.type;
            }
            for (const QString &line : host.log)
                EXPECT_TRUE(line == "=== Bot STOPPED ===") << b.type << ": " << line.toStdString();
            EXPECT_EQ(boxes(), QStringList()) << b.type;
            EXPECT_EQ(value("v"), "kept") << b.type;
            // (The program's end ends the run by itself as well.)
            if (ending != Ending::ProgramEnd)
                EXPECT_FALSE(reachedTheNextBlock()) << b.type;
            // After the program's end the wait above can finish with the run still active; the
            // next round needs it gone.
            run.TerminateExecution();
        }
    }
    state.mShuttingDown = false;
}

TEST_F(ServiceBlocksTest, AValueOf524288LettersIsSentWhole)
{
    // What a screen shows of a long value is cut; what a block sends is not.
    const QString letters(524288, u'q');
    FakeBotService service{server};
    server.answer("/update", Answer::reply(200, "17", "text/plain"));
    server.answer("/mEmail.php", Answer::reply(200, "sent", "text/plain"));
    server.answer("/macros/s/DEPLOY/exec", Answer::reply(200, "OK", "text/plain"));
    runBlocks({{"TELEGRAM", {service.token, "42", "s"}},
               {"IOT", {"K", "1", "2", "s"}},
               {"EMAIL", {"a@b.com", "s"}},
               {"GS", {"DEPLOY", "1", "2", "s"}}},
              {{"s", letters}});
    ASSERT_TRUE(reachedTheNextBlock());

    ASSERT_EQ(service.sent.size(), 1);
    EXPECT_EQ(service.sent[0].text, letters);
    // The letter q needs no encoding, so the text goes out letter for letter, and the comparisons
    // below check its full length, 512 * 1024.
    const QByteArray encoded = letters.toLatin1();
    const QList<LocalWebServer::Request> iot = server.requestsFor("/update");
    ASSERT_EQ(iot.size(), 1);
    EXPECT_TRUE(iot[0].target.endsWith("&field3=" + encoded + "&field4=&field5="));
    const QList<LocalWebServer::Request> mail = server.requestsFor("/mEmail.php");
    ASSERT_EQ(mail.size(), 1);
    EXPECT_TRUE(mail[0].target.endsWith("&Message=" + encoded));
    const QList<LocalWebServer::Request> sheet = server.requestsFor("/macros/s/DEPLOY/exec");
    ASSERT_EQ(sheet.size(), 1);
    EXPECT_EQ(sheet[0].body, "field1=1&field2=2&field3=" + encoded + "&field4=&field5=");
    // Of the four blocks, GS is the one that logs a success.
    EXPECT_EQ(host.log, QStringList{"Google Sheet - Sent OK"});
    EXPECT_TRUE(ui.boxes.empty());
}
