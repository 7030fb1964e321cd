// The chat-bot client against the fake bot service: token check, sending,
// polling, the reply parser, the command dispatch, encoding and secrets.
#include "bot_fixture.h"

#include "internet/web_request.h"
#include "support/fake_clock.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

using namespace internet;
using Answer = LocalWebServer::Answer;

// Both parts come from the fake service's getMe reply: the user name gets an @, and the first name
// goes in brackets only when there is a user name before it. With both empty the call still
// succeeds and gives a fixed name.
TEST_F(BotFixture, GetMeNamesTheBotFromItsUserAndFirstName)
{
    struct Row {
        const char *user;
        const char *first;
        const char *name;
    };
    const Row rows[] = {
        {"demo_bot", "Demo", "@demo_bot (Demo)"},
        {"", "Demo", "Demo"},
        {"demo_bot", "", "@demo_bot"},
        {"", "", "Unknown bot"},
    };
    for (const Row &row : rows) {
        service.userName = QString::fromLatin1(row.user);
        service.firstName = QString::fromLatin1(row.first);
        // The old value must be gone afterwards, so the call has to overwrite the name in every
        // row, even when the service gives neither part.
        QString name = QStringLiteral("old");
        EXPECT_TRUE(TelegramGetMe(name)) << row.name;
        EXPECT_EQ(name, QString::fromLatin1(row.name));
        EXPECT_EQ(TelegramLastError(), "");
    }
}

// The server logs requests in the order they arrive, so the three calls must stay in the order of
// the two arrays they are compared with.
TEST_F(BotFixture, RequestsArePostsToTheBotPathsWithTheThreeHeaderLines)
{
    QString name;
    TelegramGetMe(name);
    TelegramSendMessage(QStringLiteral("42"), QStringLiteral("hi"));
    RecordingHandler handler;
    TelegramPoll(handler);

    ASSERT_EQ(server.requests.size(), 3);
    const QByteArray paths[] = {"/bot123:SECRET/getMe", "/bot123:SECRET/sendMessage", "/bot123:SECRET/getUpdates"};
    // The poll asks for the last seen update id plus one. The client has seen none, so 0 + 1 gives
    // offset=1.
    const QByteArray bodies[] = {"", "chat_id=42&text=hi", "offset=1&limit=100&timeout=0"};
    for (int i = 0; i < 3; ++i) {
        const LocalWebServer::Request &r = server.requests[i];
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.target, paths[i]);
        EXPECT_EQ(r.body, bodies[i]);
        EXPECT_EQ(r.header("Content-Type"), "application/x-www-form-urlencoded");
        // The length is counted from the expected body: 18 for the message, 28 for the poll. The
        // empty getMe body still needs a length line that says 0.
        EXPECT_EQ(r.header("Content-Length"), QByteArray::number(bodies[i].size()));
        EXPECT_EQ(r.header("Connection"), "close");
        EXPECT_EQ(r.header("User-Agent"), "Tarnwick/5.6");
    }
}

// A message without text reaches no handler method, yet it must be counted as seen. Otherwise each
// later poll would fetch it again.
TEST_F(BotFixture, AnUpdateWithoutTextOnlyMovesTheOffset)
{
    service.queueText("42", "hello");                                   // id 10
    service.queueUpdate(QJsonObject{{"message", QJsonObject{{"chat", QJsonObject{{"id", 42}}},
                                                           {"photo", QJsonObject{}}}}}); // id 11
    RecordingHandler handler;
    TelegramPoll(handler);
    // Each recorded call is the method, the chat id and the sender joined by bars; Unknown adds
    // the message text.
    EXPECT_EQ(handler.calls, QStringList{"Unknown|42|learner|hello"});
    EXPECT_EQ(botState().gLastUpdateId, 11);

    // The second poll turns last id 11 into offset=12. That confirms both updates, so nothing is
    // left pending and the handler's one call is not repeated.
    TelegramPoll(handler);
    EXPECT_EQ(server.requests.last().body, "offset=12&limit=100&timeout=0");
    EXPECT_EQ(handler.calls.size(), 1);
    EXPECT_EQ(service.pendingCount(), 0);
}

// The whole trimmed text decides, not its first word: case, a leading slash and an @ suffix do not
// count, but extra words do. So "/ON7@MyBot" calls on7, while "/on7 now" goes to Unknown.
TEST_F(BotFixture, TheCommandWordChoosesTheMethod)
{
    struct Row {
        const char *text;
        const char *call;
    };
    // One blank or an underscore inside "led off" is accepted, two blanks are not. Pin 10 has a
    // method and 11 has none. Unknown receives the text trimmed at both ends, with its inner
    // blanks kept.
    const Row rows[] = {
        {"  /ON7@MyBot  ", "on7|42|learner"},    {"/on7 now", "Unknown|42|learner|/on7 now"},
        {"led off", "LedOff|42|learner"},        {"led  off", "Unknown|42|learner|led  off"},
        {"LED_OFF", "LedOff|42|learner"},        {"/ledoff", "LedOff|42|learner"},
        {"/Status@SomeBot", "Status|42|learner"}, {"/start", "Help|42|learner"},
        {"help", "Help|42|learner"},             {"off10", "off10|42|learner"},
        {"on11", "Unknown|42|learner|on11"},     {"  hello  ", "Unknown|42|learner|hello"},
    };
    // All twelve messages are queued before the one poll, so a single reply carries them and the
    // comparison also checks that they are dispatched in order.
    for (const Row &row : rows)
        service.queueText("42", QString::fromUtf8(row.text));
    RecordingHandler handler;
    TelegramPoll(handler);
    QStringList expected;
    for (const Row &row : rows)
        expected << QString::fromUtf8(row.call);
    EXPECT_EQ(handler.calls, expected);
}

namespace {

// Offers only Cmd_Unknown, as the main window does; fails on "boom".
struct UnknownOnly : BotHandler {
    QStringList texts;
    void Cmd_Unknown(const QString &, const QString &, const QString &RawText) override
    {
        // The throw comes before the append, so a failing text leaves no trace in the list.
        if (RawText == QLatin1String("boom"))
            throw std::runtime_error("handler failed");
        texts << RawText;
    }
};

} // namespace

// Six updates get the ids 10 to 15. Three need methods this handler does not override and one
// throws, so only "hello" and "world" are recorded.
TEST_F(BotFixture, EachRecordIsDispatchedAloneSoAMissingOrFailingMethodLosesOnlyItself)
{
    for (const char *text : {"/start", "hello", "on6", "boom", "world", "led off"})
        service.queueText("42", QString::fromLatin1(text));
    UnknownOnly handler;
    TelegramPoll(handler);
    EXPECT_EQ(handler.texts, (QStringList{"hello", "world"}));
    // The last id covers the lost records too: 10 + 5 = 15. If a failure held the offset back, the
    // same message would fail again at every poll.
    EXPECT_EQ(botState().gLastUpdateId, 15);
    // A handler's exception stays inside the poll and is not reported as a Telegram error.
    EXPECT_EQ(TelegramLastError(), "");
}

TEST(BotParser, TheUpdatesOwnMessageGivesTextChatAndSender)
{
    // The reply quotes an older message first; the update's own text counts.
    const QByteArray reply = R"({"ok":true,"result":[{"update_id":7,"message":{
        "reply_to_message":{"text":"old text","chat":{"id":99},"from":{"username":"other"}},
        "from":{"id":1,"first_name":"Ann"},"chat":{"id":-1001234567890,"type":"group"},
        "text":"  new text "}}]})";
    // The caller passes in the highest id known so far, and the parser raises it when the reply
    // holds a higher one.
    qint64 highest = 0;
    const QList<TelegramUpdate> records = ParseUpdates(reply, highest);
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].updateId, "7");
    // The chat id is kept as text with its minus sign, since group ids are negative and too long
    // for 32 bits.
    EXPECT_EQ(records[0].chatId, "-1001234567890");
    // This message's sender has no username, so the first name is used. The "other" of the quoted
    // message must not leak in.
    EXPECT_EQ(records[0].sender, "Ann");
    EXPECT_EQ(records[0].text, "new text");
    // The command word keeps its inner blank, which is what lets a two-word command such as "led
    // off" match.
    EXPECT_EQ(records[0].commandWord, "new text");
    EXPECT_EQ(highest, 7);
}

// Each row starts with 5 as the highest id, so a changed value shows that the parser accepted an
// update from that reply.
TEST(BotParser, RepliesThatGiveNoRecords)
{
    struct Row {
        const char *reply;
        qint64 highest; // after parsing, from 5
        int records;
    };
    // The cut-off reply holds one complete update, but neither a record nor its id is taken, so
    // the next poll can fetch it again. An update with the lower id 3 is still a record, but the
    // highest stays 5 because it never goes down. An id in quotes does not count as an id.
    const Row rows[] = {
        {R"({"ok":true,"result":[]})", 5, 0},                                            // nothing new
        {R"({"ok":true,"result":[{"update_id":9,"message":{"text":"hi"}}]})", 9, 1},    // no chat
        {R"({"ok":true,"result":[{"update_id":9,"message":{"chat":{"id":1},"text":"hi"}},{"upd)", 5, 0}, // cut off
        {R"(<html>Bad Gateway</html>)", 5, 0},                                           // not JSON
        {R"({"ok":false,"description":"Conflict"})", 5, 0},
        {R"({"ok":true,"result":[{"update_id":3,"message":{"text":"old"}}]})", 5, 1},   // lower id
        {R"({"ok":true,"result":[{"update_id":"12","message":{"text":"x"}}]})", 5, 0},  // id not a number
    };
    for (const Row &row : rows) {
        qint64 highest = 5;
        const QList<TelegramUpdate> records = ParseUpdates(QByteArray(row.reply), highest);
        EXPECT_EQ(records.size(), row.records) << row.reply;
        EXPECT_EQ(highest, row.highest) << row.reply;
    }
    // A record without a chat is still handed on, with empty fields instead of being dropped.
    qint64 highest = 0;
    const auto records = ParseUpdates(R"({"ok":true,"result":[{"update_id":9,"message":{"text":"hi"}}]})", highest);
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].chatId, "");
    EXPECT_EQ(records[0].sender, "");
}

// These ids lie just above 2^53, where a double can no longer hold every whole number. Read as a
// double, the one ending in 993 would become 992, so the ids must be read as 64-bit integers.
TEST(BotParser, EscapesAndLargeIdsComeOutWhole)
{
    // Raw JSON text values: \\n is a backslash and an n, \\\n a backslash
    // and a line feed; \u00e9 is é.
    const QByteArray reply = R"({"ok":true,"result":[
        {"update_id":9007199254740993,"message":{"chat":{"id":1},"text":"a\\nb"}},
        {"update_id":9007199254740994,"message":{"chat":{"id":1},"text":"a\\\nb"}},
        {"update_id":9007199254740995,"message":{"chat":{"id":1},"text":"caf\u00e9 \"q\" \/"}}]})";
    qint64 highest = 0;
    const QList<TelegramUpdate> records = ParseUpdates(reply, highest);
    ASSERT_EQ(records.size(), 3);
    // Escapes must be read from left to right in one pass. Replacing the line-feed escape first
    // would find one in the second backslash and the n, and break this text.
    EXPECT_EQ(records[0].text, "a\\nb");
    EXPECT_EQ(records[1].text, "a\\\nb");
    EXPECT_EQ(records[2].text, QString::fromUtf8("café \"q\" /"));
    EXPECT_EQ(records[0].updateId, "9007199254740993");
    EXPECT_EQ(highest, Q_INT64_C(9007199254740995));
}

// The id is above 2^32. Cut to 32 bits, 5000000000 would become 705032704 and the offset sent
// would be wrong.
TEST_F(BotFixture, TheNextOffsetIsSixtyFourBit)
{
    service.nextUpdateId = Q_INT64_C(5000000000);
    service.queueText("42", "hello");
    RecordingHandler handler;
    TelegramPoll(handler);
    // The first poll only learns the id; the offset made from it shows in the second request.
    TelegramPoll(handler);
    EXPECT_EQ(server.requests.last().body, "offset=5000000001&limit=100&timeout=0");
}

// Each UTF-8 byte is encoded by itself, so é gives two groups and the emoji four. Only letters,
// digits and - _ . ~ stay as they are.
TEST(BotEncoding, UrlEncodeSendsUtf8)
{
    struct Row {
        QString text;
        const char *encoded;
    };
    // The plus must become %2B, because in a form body a bare plus is read as a blank. A null
    // string gives an empty result.
    const Row rows[] = {
        {QStringLiteral("a b&c~"), "a%20b%26c~"},
        {QString::fromUtf8("é"), "%C3%A9"},
        {QString::fromUtf8("\xF0\x9F\x9F\xA2 Pin 6 is now ON"), "%F0%9F%9F%A2%20Pin%206%20is%20now%20ON"},
        {QStringLiteral("A-z_0.9+/=\n"), "A-z_0.9%2B%2F%3D%0A"},
        {QString(), ""},
    };
    for (const Row &row : rows)
        EXPECT_EQ(UrlEncode(row.text), QString::fromLatin1(row.encoded));
}

TEST_F(BotFixture, ARejectedOrMissingServiceSaysWhy)
{
    QString name;
    // This token is well formed, so it passes the local check. The refusal comes from the service,
    // whose own description becomes the error.
    TelegramInit(QStringLiteral("999:WRONG"), 10000);
    EXPECT_FALSE(TelegramGetMe(name));
    EXPECT_EQ(TelegramLastError(), "Unauthorized");

    TelegramInit(service.token, 10000);
    // A refusal without a description needs a text of its own, or the user would see an empty
    // error.
    server.queue(service.path("getMe"), Answer::json(R"({"ok":false})"));
    EXPECT_FALSE(TelegramGetMe(name));
    EXPECT_EQ(TelegramLastError(), "Token rejected by Telegram.");

    // No server at the address.
    {
        // The server lives only to the end of this block. Its port is then closed, and the setting
        // points at an address where nobody answers.
        LocalWebServer gone;
        writeSetting(QStringLiteral("Internet/telegramApi"), gone.baseUrl());
    }
    // TelegramInit is not called again after the setting changed, so the service address is read
    // anew for the request.
    EXPECT_FALSE(TelegramGetMe(name));
    EXPECT_EQ(TelegramLastError(), "No response from Telegram. Check internet connection.");
    EXPECT_EQ(name, "");
    // The live address has to be back before the next step, or the send below would fail for the
    // wrong reason.
    writeSetting(QStringLiteral("Internet/telegramApi"), server.baseUrl());

    const QByteArray longReply = R"({"ok":false,"description":")" + QByteArray(300, 'x') + R"("})";
    server.queue(service.path("sendMessage"), Answer::reply(400, longReply));
    EXPECT_FALSE(TelegramSendMessage("42", "hi"));
    // A failed send quotes the start of the raw reply, not the description inside it. The JSON
    // before the description's text takes 27 characters, so 173 of the 300 x are shown.
    EXPECT_EQ(TelegramLastError(), "sendMessage failed: " + QString::fromUtf8(longReply.left(200)));
}

// The token becomes part of the request path, so a slash or question mark in it would change where
// the request goes. Each entry point has to check it by itself.
TEST_F(BotFixture, AnInvalidTokenIsRefusedBeforeAnyRequest)
{
    // One token each with a blank, slashes, a question mark, nothing at all and a letter outside
    // ASCII.
    for (const char *token : {"123:SE CRET", "123/../x", "123:SECRET?x=1", "", "123:S\xC3\xA9"}) {
        TelegramInit(QString::fromUtf8(token), 10000);
        QString name;
        EXPECT_FALSE(TelegramGetMe(name)) << token;
        EXPECT_EQ(TelegramLastError(), "Invalid bot token.");
        EXPECT_FALSE(TelegramSendMessage("42", "hi"));
        // The refused send reports the bare token error, without the "sendMessage failed" prefix
        // it uses once a request has been tried.
        EXPECT_EQ(TelegramLastError(), "Invalid bot token.");
        RecordingHandler handler;
        TelegramPoll(handler);
        EXPECT_EQ(TelegramLastError(), "Invalid bot token.");
    }
    // The log is checked after all five tokens, so one request from any of the three calls would
    // show here.
    EXPECT_TRUE(server.requests.isEmpty());
    // Hyphen and underscore are allowed after the colon; a stricter check would turn this token
    // away.
    EXPECT_TRUE(isValidBotToken("123456:AAF-x_yZ"));
}

TEST_F(BotFixture, TheTokenNeverAppearsInAnErrorOrName)
{
    // A service (or a proxy) that quotes the request path back.
    server.queue(service.path("getMe"),
                 Answer::reply(404, R"x({"ok":false,"description":"No /bot123:SECRET/getMe (token SECRET, 123%3ASECRET)"})x"));
    QString name;
    EXPECT_FALSE(TelegramGetMe(name));
    // The description quotes the token in three forms: whole in the path, the part after the colon
    // alone, and with the colon percent-encoded. All three must be masked.
    EXPECT_FALSE(TelegramLastError().contains("SECRET")) << TelegramLastError().toStdString();
    EXPECT_TRUE(TelegramLastError().startsWith("No /bot***/getMe"));

    server.queue(service.path("sendMessage"), Answer::reply(500, "Internal error at /bot123:SECRET/sendMessage"));
    EXPECT_FALSE(TelegramSendMessage("42", "hi"));
    EXPECT_FALSE(TelegramLastError().contains("SECRET"));

    // The bot's name comes from the service as well, so it has to pass through the same masking as
    // the errors.
    service.userName = QStringLiteral("SECRET");
    EXPECT_TRUE(TelegramGetMe(name));
    EXPECT_FALSE(name.contains("SECRET"));
    // Nor after another token replaced it.
    TelegramInit(QStringLiteral("456:OTHERKEY"), 10000);
    // Tokens used earlier stay on the list of secrets after TelegramInit, since a late error or
    // log text may still quote one.
    EXPECT_EQ(redactSecrets("was 123:SECRET"), "was ***");
}

TEST_F(BotFixture, InitStartsTheClientAfresh)
{
    // Values left from an earlier bot. Keeping its last id would make the new bot skip its own
    // updates with lower ids.
    botState().gLastUpdateId = 77;
    botState().gBotLastError = QStringLiteral("old");
    // A time-out of 0 means the default of 10000 ms, while 2500 further down is taken as given.
    TelegramInit(QStringLiteral("1:abc"), 0);
    EXPECT_EQ(botState().gBotTimeoutMs, 10000);
    EXPECT_EQ(botState().gLastUpdateId, 0);
    EXPECT_EQ(TelegramLastError(), "");
    TelegramInit(QStringLiteral("1:abc"), 2500);
    EXPECT_EQ(botState().gBotTimeoutMs, 2500);
    botState().gLastUpdateId = 9;
    TelegramResetOffset();
    EXPECT_EQ(botState().gLastUpdateId, 0);
}

// The ticker moves the fake clock on by 1000 ms at each real millisecond, so the ten-second limit
// is reached after about ten ticks and the test stays quick. It can only fire because the poll
// keeps the event loop running while it waits.
TEST_F(BotFixture, AStalledPollEndsAfterTheTimeOutWithWhatArrived)
{
    FakeClock clock;
    server.queue(service.path("getUpdates"), Answer::stall());
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        ++ticks;
        clock.advance(1000);
    });
    ticker.start(1);
    RecordingHandler handler;
    TelegramPoll(handler);
    EXPECT_EQ(TelegramLastError(), "Read timeout");
    EXPECT_GE(ticks, 10);
    EXPECT_TRUE(handler.calls.isEmpty());
    // Nothing was received, so the offset stays and the next poll asks for the same updates.
    EXPECT_EQ(botState().gLastUpdateId, 0);
}

TEST(BotTls, ASelfSignedServiceIsRefused)
{
    if (!LocalWebServer::canMakeCertificates())
        GTEST_SKIP() << "the openssl command is missing";
    LocalWebServer server(LocalWebServer::Transport::SelfSignedTls);
    ASSERT_TRUE(server.listening()) << server.problem().toStdString();
    FakeBotService service(server);
    writeSetting(QStringLiteral("Internet/telegramApi"), server.baseUrl());
    TelegramInit(service.token, 10000);
    QString name;
    EXPECT_FALSE(TelegramGetMe(name));
    EXPECT_EQ(TelegramLastError(), "No response from Telegram. Check internet connection.");
    // The handshake fails before any HTTP is sent, so the token in the request path never reaches
    // the untrusted server.
    EXPECT_TRUE(server.requests.isEmpty());
    // This test runs without the fixture, so it has to clear the address itself or later tests
    // would use a dead server.
    writeSetting(QStringLiteral("Internet/telegramApi"), {});
}

TEST_F(BotFixture, RepliesThatAreNotWholeOrNotJsonSayWhatHappened)
{
    struct Row {
        const char *what;
        Answer answer;
        const char *error;
    };
    // The body is valid JSON that names a bot, but it has 44 bytes where the head promises 1000.
    // Only the length check can reject it.
    const QByteArray cutGetMe = "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n"
                                R"({"ok":true,"result":{"username":"demo_bot"}})";
    const Row rows[] = {
        {"not JSON", Answer::reply(200, "<html>Bad Gateway</html>", "text/html"),
         "Telegram sent a reply that could not be read."},
        {"cut off", Answer::raw(cutGetMe), "Reply cut off"},
        {"too large", Answer::stream(50 * 1024 * 1024, false), "Reply too large"},
        {"closed", Answer::close(), "No response from Telegram. Check internet connection."},
    };
    for (const Row &r : rows) {
        // The log is emptied for each row, so that the count below speaks for this row alone.
        server.requests.clear();
        server.queue(service.path("getMe"), r.answer);
        QString name;
        EXPECT_FALSE(TelegramGetMe(name)) << r.what;
        EXPECT_EQ(TelegramLastError(), r.error) << r.what;
        EXPECT_EQ(name, "") << r.what;
        // A failed request is not repeated, whatever the failure was.
        EXPECT_EQ(server.requests.size(), 1) << r.what;
    }
}

TEST_F(BotFixture, AFailedSendSaysWhyOnOneShortLine)
{
    // The request failed: its reason.
    FakeClock clock;
    server.queue(service.path("sendMessage"), Answer::stall());
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        // Time stands still until the request has arrived. On a slow machine the time-out could
        // otherwise end the send before the server saw it.
        if (!server.requests.isEmpty())
            clock.advance(1000);
    });
    ticker.start(1);
    EXPECT_FALSE(TelegramSendMessage("42", "hi"));
    // The log is no longer empty, so a running ticker would push the clock on during the next
    // sends and could time them out.
    ticker.stop();
    EXPECT_EQ(TelegramLastError(), "sendMessage failed: Read timeout");

    server.queue(service.path("sendMessage"), Answer::close());
    EXPECT_FALSE(TelegramSendMessage("42", "hi"));
    // A send names the transport failure, where getMe gives its general "No response" text for the
    // same closed connection.
    EXPECT_EQ(TelegramLastError(), "sendMessage failed: The server closed the connection");

    // A refused reply: its start, on one line, without the token.
    server.queue(service.path("sendMessage"),
                 Answer::reply(400, "Bad Request\r\nat /bot123:SECRET/sendMessage\r\n" + QByteArray(3000, 'x')));
    EXPECT_FALSE(TelegramSendMessage("42", "hi"));
    const QString error = TelegramLastError();
    // Line ends are shown as the visible characters \r\n, so the error stays on one line in a
    // status bar or log.
    EXPECT_TRUE(error.startsWith("sendMessage failed: Bad Request\\r\\nat /bot***/sendMessage\\r\\nxxx"))
        << error.toStdString();
    // The limit of 200 applies to the reply after masking and escaping, without the prefix. The
    // shown text before the padding takes 41 characters, which leaves room for 159 x.
    EXPECT_EQ(error.size(), QString("sendMessage failed: ").size() + 200);

    // A long description of a refused token: one line of at most 200 characters.
    server.queue(service.path("getMe"),
                 Answer::reply(401, R"({"ok":false,"description":"Unauthorized:\nline two )" + QByteArray(3000, 'y')
                                        + R"("})"));
    QString name;
    EXPECT_FALSE(TelegramGetMe(name));
    // Decoding the JSON turns its escape into a real line feed, so the description must be escaped
    // again before it is shown.
    EXPECT_TRUE(TelegramLastError().startsWith("Unauthorized:\\nline two yyy"));
    // getMe adds no prefix, so here the limit covers the whole error.
    EXPECT_EQ(TelegramLastError().size(), 200);
}
