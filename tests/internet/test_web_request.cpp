// The web-request layer against the local server: what goes out, what comes
// back, and every way a request can fail.
#include "internet/web_request.h"

#include "support/fake_clock.h"
#include "support/local_web_server.h"
#include "support/peak_memory.h"
#include "support/printers.h"
#include "support/test_settings.h"
#include "support/wait.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

using internet::WebReply;
using internet::WebRequest;
using Answer = LocalWebServer::Answer;

namespace {

// Each test gets its own server, so request logs and prepared answers do not carry over from one
// test to the next.
struct WebRequestTest : ::testing::Test {
    LocalWebServer server;

    void SetUp() override { ASSERT_TRUE(server.listening()) << server.problem().toStdString(); }
    // Clearing the setting brings back the default user agent, also after a test that stopped
    // half-way.
    void TearDown() override { writeSetting(QStringLiteral("Internet/userAgent"), {}); }

    // Sends one request and waits for its reply. The verb is left at its default, which is POST,
    // and the length line is written here from the body, as the client's callers do.
    WebReply post(const QByteArray &path, const QByteArray &body = "x=1")
    {
        WebRequest r;
        r.url = QUrl(server.baseUrl() + QString::fromUtf8(path));
        r.headers = {{"Content-Type", "application/x-www-form-urlencoded"},
                     {"Content-Length", QByteArray::number(body.size())},
                     {"Connection", "close"}};
        r.body = body;
        return internet::webClient().send(r);
    }
};

} // namespace

TEST_F(WebRequestTest, APostArrivesWithItsHeaderLinesAndBodyAndTheReplyComesBack)
{
    writeSetting(QStringLiteral("Internet/userAgent"), QStringLiteral("TestAgent/1"));
    server.answer("/echo", Answer::json(R"({"ok":true})"));
    const WebReply reply = post("/echo", "offset=12&limit=100&timeout=0");

    EXPECT_EQ(reply.outcome, WebReply::Outcome::Replied);
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, R"({"ok":true})");
    EXPECT_EQ(reply.error, "");
    ASSERT_EQ(server.requests.size(), 1);
    const LocalWebServer::Request &r = server.requests[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.target, "/echo");
    EXPECT_EQ(r.body, "offset=12&limit=100&timeout=0");
    EXPECT_EQ(r.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(r.header("Content-Length"), "29");
    // The length and connection lines come from the caller. A count of one shows that the client
    // does not add its own beside them.
    EXPECT_EQ(r.headerCount("Content-Length"), 1);
    EXPECT_EQ(r.header("Connection"), "close");
    EXPECT_EQ(r.headerCount("Connection"), 1);
    EXPECT_EQ(r.header("User-Agent"), "TestAgent/1");
    EXPECT_EQ(r.header("Cookie"), "");
}

// The outcome tells only whether a whole reply came back. A 401 is therefore Replied, and the
// caller can still read the description from its body.
TEST_F(WebRequestTest, AnErrorStatusWithABodyIsAReply)
{
    server.answer("/bad", Answer::reply(401, R"({"ok":false,"description":"Unauthorized"})"));
    const WebReply reply = post("/bad");
    EXPECT_EQ(reply.outcome, WebReply::Outcome::Replied);
    EXPECT_EQ(reply.status, 401);
    EXPECT_EQ(reply.body, R"({"ok":false,"description":"Unauthorized"})");
}

// The wait must keep the event loop running, or neither the ticker nor the windows of the program
// would move. With 500 ms a tick, 20 ticks make up the ten seconds.
TEST_F(WebRequestTest, AStalledServerEndsTheRequestAfterTenSecondsWhileTimersTick)
{
    FakeClock clock;
    server.answer("/slow", Answer::stall());
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        // Time passes once the request has reached the server, however slow the machine.
        if (server.requests.isEmpty())
            return;
        ++ticks;
        clock.advance(500);
    });
    ticker.start(1);
    // The clock's value is unsigned, so the differences below stay right even if it wraps past
    // zero.
    const std::uint32_t start = clock.ticks;
    const WebReply reply = post("/slow");
    ticker.stop();

    EXPECT_EQ(reply.outcome, WebReply::Outcome::TimedOut);
    EXPECT_EQ(reply.error, "Read timeout");
    EXPECT_GE(clock.ticks - start, 10000u);
    // The upper bound allows for a tick or so of delay before the client notices that the time is
    // up.
    EXPECT_LT(clock.ticks - start, 11000u);
    EXPECT_GE(ticks, 20);
    // A timed-out request is not sent again; the server may already have acted on it.
    EXPECT_EQ(server.requests.size(), 1);
}

TEST_F(WebRequestTest, FailuresNameWhatWentWrongWithoutTheAddress)
{
    server.answer("/drop", Answer::close());
    // The key stands in the query here and in the path further down, as a bot token does. Neither
    // it nor the host may show up in an error.
    const WebReply dropped = post("/drop?key=SECRET");
    EXPECT_EQ(dropped.outcome, WebReply::Outcome::Failed);
    EXPECT_FALSE(dropped.error.isEmpty());
    EXPECT_FALSE(dropped.error.contains("SECRET"));
    EXPECT_FALSE(dropped.error.contains("127.0.0.1"));

    // Nothing listens on a port of a server that is gone.
    QString closedBase;
    {
        LocalWebServer gone;
        closedBase = gone.baseUrl();
    }
    WebRequest r;
    r.url = QUrl(closedBase + "/bot1:SECRET/getMe");
    const WebReply refused = internet::webClient().send(r);
    EXPECT_EQ(refused.outcome, WebReply::Outcome::Failed);
    // The refusal is a fixed text, because a system message would usually name the host and port.
    EXPECT_EQ(refused.error, "Connection refused");
}

// Without TLS a token would cross the network readable, so plain HTTP is limited to the loopback
// addresses.
TEST_F(WebRequestTest, PlainHttpGoesOnlyToThisComputer)
{
    struct Row {
        const char *url;
        bool allowed;
    };
    // The whole 127 block, localhost and the IPv6 loopback count as this computer. The scheme is
    // checked too: ftp is refused even on loopback, and so is a text that is no address.
    const Row rows[] = {
        {"https://api.telegram.org/x", true}, {"http://127.0.0.1:9/x", true},  {"http://127.8.0.1/x", true},
        {"http://localhost:80/x", true},     {"http://[::1]:8/x", true},       {"http://api.telegram.org/x", false},
        {"http://192.0.2.1/x", false},        {"ftp://127.0.0.1/x", false},     {"not an address", false},
    };
    for (const Row &row : rows)
        EXPECT_EQ(internet::addressRefusal(QUrl(QString::fromLatin1(row.url))).isEmpty(), row.allowed) << row.url;

    WebRequest r;
    r.url = QUrl(QStringLiteral("http://192.0.2.1/bot1:SECRET/getMe"));
    const WebReply reply = internet::webClient().send(r);
    // The client makes the same check itself, so a caller that forgets addressRefusal is still
    // stopped. Refused sets this apart from a connection that was tried and failed.
    EXPECT_EQ(reply.outcome, WebReply::Outcome::Refused);
    EXPECT_FALSE(reply.error.contains("192.0.2.1"));
}

// Each new address has to pass the same rule as the first one, or a server could send the request
// on to a place the caller may not use.
TEST_F(WebRequestTest, RedirectsAreFollowedOnlyWhereARequestMayGo)
{
    server.answer("/moved", Answer::redirect(307, (server.baseUrl() + "/here").toUtf8()));
    server.answer("/here", Answer::json("arrived"));
    const WebReply followed = post("/moved", "a=1");
    EXPECT_EQ(followed.outcome, WebReply::Outcome::Replied);
    EXPECT_EQ(followed.body, "arrived");
    ASSERT_EQ(server.requestsFor("/here").size(), 1);
    // A 307 keeps the verb and the body, so the form data arrives at the new address.
    EXPECT_EQ(server.requestsFor("/here")[0].body, "a=1");

    server.answer("/away", Answer::redirect(302, "http://192.0.2.1/elsewhere"));
    const WebReply refused = post("/away");
    EXPECT_EQ(refused.outcome, WebReply::Outcome::Refused);
    EXPECT_EQ(refused.error, "Redirect refused");

    server.answer("/loop", Answer::redirect(302, (server.baseUrl() + "/loop").toUtf8()));
    const WebReply looping = post("/loop");
    EXPECT_EQ(looping.outcome, WebReply::Outcome::Failed);
    EXPECT_EQ(looping.error, "Too many redirects");
    // The number of redirects is limited: the first request and at most six more may reach the
    // server before the client gives up.
    EXPECT_LE(server.requestsFor("/loop").size(), 7);
}

TEST_F(WebRequestTest, APostRedirectedBy301To303GoesOnAsAGetWithoutItsBody)
{
    struct Row {
        int status;
        QByteArray verb; // of the request that follows the redirect
        QByteArray body;
    };
    // The first three statuses turn the POST into a GET without a body; 307 and 308 repeat it
    // unchanged.
    const Row rows[] = {
        {301, "GET", ""}, {302, "GET", ""}, {303, "GET", ""}, {307, "POST", "a=1"}, {308, "POST", "a=1"},
    };
    for (const Row &r : rows) {
        // The second entry of the log must be the followed request, so the entries of the last row
        // have to go.
        server.requests.clear();
        // A relative address, as the spreadsheet web app gives.
        server.queue("/form", Answer::redirect(r.status, "/result?k=1"));
        server.answer("/result", Answer::json("done"));
        const WebReply reply = post("/form", "a=1");
        EXPECT_EQ(reply.outcome, WebReply::Outcome::Replied) << r.status;
        EXPECT_EQ(reply.body, "done") << r.status;
        ASSERT_EQ(server.requests.size(), 2) << r.status;
        const LocalWebServer::Request &next = server.requests[1];
        EXPECT_EQ(next.method, r.verb) << r.status;
        EXPECT_EQ(next.target, "/result?k=1") << r.status;
        EXPECT_EQ(next.body, r.body) << r.status;
        // The two content lines describe a body, so they must disappear along with it when the
        // request becomes a GET.
        const bool get = r.verb == "GET";
        EXPECT_EQ(next.headerCount("Content-Type"), get ? 0 : 1) << r.status;
        EXPECT_EQ(next.headerCount("Content-Length"), get ? 0 : 1) << r.status;
    }
}

// The certificate is not signed by a known authority, so the handshake has to fail and the request
// with its token is never sent.
TEST(WebRequestTls, ASelfSignedCertificateIsRefused)
{
    if (!LocalWebServer::canMakeCertificates())
        GTEST_SKIP() << "the openssl command is missing (scripts/packages.txt installs it)";
    LocalWebServer server(LocalWebServer::Transport::SelfSignedTls);
    ASSERT_TRUE(server.listening()) << server.problem().toStdString();
    server.answer("", Answer::json(R"({"ok":true})"));
    WebRequest r;
    r.url = QUrl(server.baseUrl() + "/bot1:SECRET/getMe");
    const WebReply reply = internet::webClient().send(r);
    EXPECT_EQ(reply.outcome, WebReply::Outcome::Failed);
    EXPECT_EQ(reply.error, "Secure connection failed: the server's certificate is not trusted");
    EXPECT_TRUE(reply.body.isEmpty());
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST(WebRequestSettings, BaseAddressesAndUserAgentComeFromTheSettings)
{
    EXPECT_EQ(internet::serviceBaseUrl("telegramApi"), "https://api.telegram.org");
    // An unknown service gives an empty address instead of a guess.
    EXPECT_EQ(internet::serviceBaseUrl("nothing"), "");
    EXPECT_EQ(internet::userAgent(), "Tarnwick/5.6");
    writeSetting(QStringLiteral("Internet/telegramApi"), QStringLiteral("http://127.0.0.1:8080/"));
    // The closing slash is removed, since callers append paths that begin with one and would
    // otherwise send two.
    EXPECT_EQ(internet::serviceBaseUrl("telegramApi"), "http://127.0.0.1:8080");
    writeSetting(QStringLiteral("Internet/telegramApi"), {});
}

// ---- At most once, bounded, and ended with the sender ----

TEST_F(WebRequestTest, AConnectionThatClosesBeforeTheReplyIsOneFailureAndOneRequest)
{
    struct Row {
        QByteArray verb;
        Answer answer;
        const char *error;
    };
    // The connection ends before any reply, or in the middle of the head, for both verbs. The last
    // row does send bytes, but they do not start with a status line and so give a different error.
    const Row rows[] = {
        {"GET", Answer::close(), "The server closed the connection"},
        {"POST", Answer::close(), "The server closed the connection"},
        {"GET", Answer::raw(""), "The server closed the connection"},
        {"POST", Answer::raw("HTTP/1.1 200 OK\r\nContent-Le"), "The server closed the connection"},
        {"GET", Answer::raw("<html>not a reply</html>\r\n\r\n"), "Invalid reply"},
    };
    for (const Row &r : rows) {
        server.requests.clear();
        // Connections are counted beside requests, so a second connection that never sent anything
        // would be noticed as well.
        server.connections = 0;
        server.queue("/once", r.answer);
        // The queued answer is used up first and this one stays. A silent retry would get it and
        // turn the expected failure into a success.
        server.answer("/once", Answer::json(R"({"ok":true})")); // what a second request would get
        WebRequest request;
        request.verb = r.verb;
        request.url = QUrl(server.baseUrl() + "/once?x=1");
        const WebReply reply = internet::webClient().send(request);
        EXPECT_EQ(reply.outcome, WebReply::Outcome::Failed) << r.verb.constData();
        EXPECT_EQ(reply.error, r.error) << r.verb.constData();
        // Let a second request arrive if one were on its way.
        waitUntil([] { return false; }, 200);
        // One request and no more matters most for a POST: a repeated sendMessage would deliver
        // the message twice.
        EXPECT_EQ(server.requests.size(), 1) << r.verb.constData();
        EXPECT_EQ(server.connections, 1) << r.verb.constData();
    }
}

// The limit is inclusive: exactly 1 MiB is read and one byte more fails. A failed reply gives no
// body at all, so a caller cannot mistake a part for the whole.
TEST_F(WebRequestTest, RepliesAreReadWholeUpToOneMebibyteAndCutOffRepliesFail)
{
    const QByteArray kib900(900 * 1024, 'a');
    const QByteArray mib(1024 * 1024, 'b');
    struct Row {
        const char *what;
        Answer answer;
        WebReply::Outcome outcome;
        const char *error;
        qsizetype bodySize;
    };
    // Without a length the close of the connection marks the end, so 900 KiB count as whole. With
    // a length or chunks an early close is a cut-off. The size 200000 of the one large chunk is
    // hexadecimal, 2 MiB, and is refused without waiting for its data. The extension after "6" is
    // ignored: 5 + 6 = 11 bytes. A trailer is read past, an interim 100 answer is skipped, and an
    // endless head is refused too.
    const Row rows[] = {
        {"900 KiB", Answer::reply(200, kib900, "text/plain"), WebReply::Outcome::Replied, "", kib900.size()},
        {"1 MiB", Answer::reply(200, mib, "text/plain"), WebReply::Outcome::Replied, "", mib.size()},
        {"1 MiB + 1", Answer::reply(200, mib + "c", "text/plain"), WebReply::Outcome::Failed, "Reply too large", 0},
        {"2 MiB unannounced", Answer::stream(2 * 1024 * 1024, false), WebReply::Outcome::Failed, "Reply too large",
         0},
        {"900 KiB unannounced", Answer::stream(900 * 1024, false), WebReply::Outcome::Replied, "", 900 * 1024},
        {"1000 announced, 10 sent", Answer::raw("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n0123456789"),
         WebReply::Outcome::Failed, "Reply cut off", 0},
        {"chunked, whole", Answer::raw("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n"
                                       "6;x=1\r\n world\r\n0\r\n\r\n"),
         WebReply::Outcome::Replied, "", 11},
        {"chunked, cut off", Answer::raw("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n"),
         WebReply::Outcome::Failed, "Reply cut off", 0},
        {"chunked, too large", Answer::raw("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n200000\r\n"),
         WebReply::Outcome::Failed, "Reply too large", 0},
        {"chunked, with a trailer", Answer::raw("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n"
                                                "0\r\nX-Checksum: 1\r\n\r\n"),
         WebReply::Outcome::Replied, "", 5},
        {"head without end", Answer::raw("HTTP/1.1 200 OK\r\nX-Pad: " + QByteArray(70 * 1024, 'p')),
         WebReply::Outcome::Failed, "Reply too large", 0},
        {"interim answer first", Answer::raw("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 201 Created\r\n"
                                             "Content-Length: 2\r\n\r\nok"),
         WebReply::Outcome::Replied, "", 2},
    };
    // All rows use one path, and each takes the answer queued just before it.
    for (const Row &r : rows) {
        server.queue("/size", r.answer);
        const WebReply reply = post("/size");
        EXPECT_EQ(reply.outcome, r.outcome) << r.what;
        EXPECT_EQ(reply.error, r.error) << r.what;
        EXPECT_EQ(reply.body.size(), r.bodySize) << r.what;
    }
}

// Framing that can be read in two ways is refused, while line ends without a carriage return are
// accepted, as simple servers send them.
TEST_F(WebRequestTest, AStatusThatIsNotThreeDigitsAndConflictingLengthsFailWhileBareLineFeedsAreRead)
{
    struct Row {
        const char *what;
        QByteArray raw;
        WebReply::Outcome outcome;
        int status;
        const char *body;
    };
    const auto replied = WebReply::Outcome::Replied, failed = WebReply::Outcome::Failed;
    // The status shows how far the reading got: 0 when the status line itself is wrong, 200 when
    // only the lengths after it fail. Two lengths that agree, such as "2, 2", count as one, but 2
    // and 5 leave the end of the body open. The line feed at the end of "oops" belongs to the body
    // and is kept.
    const Row rows[] = {
        {"four digits", "HTTP/1.1 2000 OK\r\nContent-Length: 2\r\n\r\nok", failed, 0, ""},
        {"two digits", "HTTP/1.1 20 OK\r\nContent-Length: 2\r\n\r\nok", failed, 0, ""},
        {"digits and a letter", "HTTP/1.1 200x OK\r\nContent-Length: 2\r\n\r\nok", failed, 0, ""},
        {"no reason phrase", "HTTP/1.1 204\r\n\r\n", replied, 204, ""},
        {"two lengths", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Length: 5\r\n\r\nokxyz", failed, 200, ""},
        {"two lengths in a list", "HTTP/1.1 200 OK\r\nContent-Length: 2, 5\r\n\r\nokxyz", failed, 200, ""},
        {"a signed length", "HTTP/1.1 200 OK\r\nContent-Length: +2\r\n\r\nok", failed, 200, ""},
        {"one length twice", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\ncontent-length: 2\r\n\r\nok", replied, 200,
         "ok"},
        {"one length in a list", "HTTP/1.1 200 OK\r\nContent-Length: 2, 2\r\n\r\nok", replied, 200, "ok"},
        {"bare LF", "HTTP/1.1 200 OK\nContent-Type: text/plain\nContent-Length: 2\n\nok", replied, 200, "ok"},
        {"bare LF, until the close", "HTTP/1.1 500 Internal Server Error\nContent-Type: text/plain\n\noops\n", replied,
         500, "oops\n"},
        {"bare LF, chunked", "HTTP/1.1 200 OK\nTransfer-Encoding: chunked\n\n5\nhello\n0\n\n", replied, 200, "hello"},
        {"CR LF and LF mixed", "HTTP/1.1 201 Created\r\nContent-Length: 2\n\r\nok", replied, 201, "ok"},
    };
    for (const Row &r : rows) {
        server.queue("/strict", Answer::raw(r.raw));
        const WebReply reply = post("/strict");
        EXPECT_EQ(reply.outcome, r.outcome) << r.what;
        EXPECT_EQ(reply.error, r.outcome == failed ? "Invalid reply" : "") << r.what;
        EXPECT_EQ(reply.status, r.status) << r.what;
        EXPECT_EQ(reply.body, r.body) << r.what;
    }
}

// A line break in the setting would start a new header line in each request, so such a value is
// not sent at all.
TEST_F(WebRequestTest, AUserAgentSettingWithALineBreakAddsNoHeaderLine)
{
    server.answer("/agent", Answer::json("{}"));
    // CR LF, LF alone and CR alone, since a server may take any of them as the end of a line.
    for (const QString &agent : {QStringLiteral("Evil/1\r\nX-Injected: yes"), QStringLiteral("Evil/1\nX-Injected: yes"),
                                 QStringLiteral("Evil/1\rX-Injected: yes")}) {
        server.requests.clear();
        writeSetting(QStringLiteral("Internet/userAgent"), agent);
        EXPECT_EQ(post("/agent").outcome, WebReply::Outcome::Replied);
        ASSERT_EQ(server.requests.size(), 1);
        const LocalWebServer::Request &r = server.requests[0];
        EXPECT_EQ(r.headerCount("X-Injected"), 0) << r.headerBlock.constData();
        // The setting is dropped as a whole, not cut at the break, so even its harmless first part
        // is missing and the default takes its place.
        EXPECT_FALSE(r.headerBlock.contains("Evil")) << r.headerBlock.constData();
        EXPECT_EQ(r.headerCount("User-Agent"), 1);
        EXPECT_EQ(r.header("User-Agent"), "Tarnwick/5.6");
    }
}

// With no length given the client has to count as it reads; with one it can refuse from the head
// alone. Both must end early and without storing the 100 MiB.
TEST_F(WebRequestTest, AFloodIsDroppedAfterOneMebibyteWithBoundedMemory)
{
    constexpr qint64 flood = 100 * 1024 * 1024;
    server.answer("/flood", Answer::stream(flood, false));
    server.answer("/announced", Answer::stream(flood, true));
    // Taken before the first request, because a peak never falls again and only the growth from
    // here on says something.
    const long before = peakMemoryKiB();
    for (const char *path : {"/flood", "/announced"}) {
        const WebReply reply = post(path);
        EXPECT_EQ(reply.outcome, WebReply::Outcome::Failed) << path;
        EXPECT_EQ(reply.error, "Reply too large") << path;
        EXPECT_TRUE(reply.body.isEmpty());
    }
    // The connection was dropped: the server stopped long before the end.
    waitUntil([] { return false; }, 100);
    // A quarter is 25 MiB. The margin is wide because the server can still fill the socket buffers
    // after the client has stopped reading.
    EXPECT_LT(server.streamed, flood / 4);
    // The peak is in KiB, so 48 * 1024 stands for 48 MiB, less than half of one flood.
    EXPECT_LT(peakMemoryKiB() - before, 48 * 1024) << "KiB more at the peak";
}

TEST_F(WebRequestTest, ARequestEndsWithinASecondOnceItsSenderHasGone)
{
    server.answer("/stall", Answer::stall());
    bool gone = false;
    // Counted from the sender's going, not from the sending, which a busy
    // machine may make slow.
    QElapsedTimer sinceGone;
    // This runs inside the event loop of the post below. It first waits until the request is at
    // the server, so that the sender goes during the request and not before it.
    QTimer::singleShot(0, [&] {
        waitUntil([&] { return !server.requests.isEmpty(); }, 5000);
        sinceGone.start();
        gone = true;
    });
    WebReply reply;
    {
        // The scope lends the client a question to ask while it waits: whether the sender has
        // gone. It captures the flag by reference, so the flag must outlive the scope.
        internet::RequestScope scope([&] { return gone; });
        reply = post("/stall");
        EXPECT_TRUE(internet::senderGone());
    }
    // Reading a timer that was never started gives no meaningful value, so this is checked first.
    ASSERT_TRUE(sinceGone.isValid());
    EXPECT_LT(sinceGone.elapsed(), 1000); // the time-out is 10 s
    EXPECT_EQ(reply.outcome, WebReply::Outcome::Ended);
    EXPECT_EQ(server.requests.size(), 1);
    // Once the scope has closed there is no sender to be gone, and later requests run normally.
    EXPECT_FALSE(internet::senderGone());

    // A sender already gone sends nothing.
    {
        internet::RequestScope scope([] { return true; });
        EXPECT_EQ(post("/stall").outcome, WebReply::Outcome::Ended);
    }
    // Still only the request from before: the question is asked before anything is sent.
    EXPECT_EQ(server.requests.size(), 1);

    // The innermost scope counts: a sender that stays is not ended by an outer one that went.
    server.answer("/fine", Answer::json("fine"));
    // The order of the two counts. The later scope is the inner one and is also destroyed first,
    // which puts the outer one back in force.
    internet::RequestScope outer([] { return true; });
    internet::RequestScope inner([] { return false; });
    EXPECT_EQ(post("/fine").outcome, WebReply::Outcome::Replied);
}

// Secrets are masked and control characters rewritten before the text is cut. Cutting first could
// leave half a secret that no longer matches.
TEST(ShownReply, AReplyIsShownOnOneMaskedLineOfAtMost200Characters)
{
    struct Row {
        QString text;
        QStringList secrets;
        QString shown;
    };
    // Line ends at the end of the text are shown, not trimmed, and a control character without a
    // short escape becomes a blank. The percent-encoded form of a secret is masked as well. In the
    // last row 199 x and the two characters of the escape make 201, so the cut leaves only the
    // backslash.
    const Row rows[] = {
        {"OK\r\n", {}, "OK\\r\\n"},
        {"a\tb\x01" "c", {}, "a\\tb c"},
        {"id AKfy-123_x in /macros/s/AKfy-123_x/exec", {"AKfy-123_x"}, "id *** in /macros/s/***/exec"},
        {"key 123%3ASECRET", {"123:SECRET"}, "key ***"},
        {"abc stays", {"abc"}, "abc stays"}, // too short to be a secret
        {QString(300, 'x'), {}, QString(200, 'x')},
        {QString(199, 'x') + "\n", {}, QString(199, 'x') + "\\"},
    };
    for (const Row &r : rows)
        EXPECT_EQ(internet::shownReply(r.text, r.secrets), r.shown) << r.text.left(40).toStdString();
}
