// The web-request layer against the local server: what goes out, what comes
// back, and every way a request can fail.
#include "internet/web_request.h"

#include "support/fake_clock.h"
#include "support/local_web_server.h"
#include "support/printers.h"
#include "support/test_settings.h"

#include <QTimer>
#include <gtest/gtest.h>

using internet::WebReply;
using internet::WebRequest;
using Answer = LocalWebServer::Answer;

namespace {

struct WebRequestTest : ::testing::Test {
    LocalWebServer server;

    void SetUp() override { ASSERT_TRUE(server.listening()) << server.problem().toStdString(); }
    void TearDown() override { writeSetting(QStringLiteral("Internet/userAgent"), {}); }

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
    EXPECT_EQ(r.headerCount("Content-Length"), 1);
    EXPECT_EQ(r.header("Connection"), "close");
    EXPECT_EQ(r.header("User-Agent"), "TestAgent/1");
    EXPECT_EQ(r.header("Cookie"), "");
}

TEST_F(WebRequestTest, AnErrorStatusWithABodyIsAReply)
{
    server.answer("/bad", Answer::reply(401, R"({"ok":false,"description":"Unauthorized"})"));
    const WebReply reply = post("/bad");
    EXPECT_EQ(reply.outcome, WebReply::Outcome::Replied);
    EXPECT_EQ(reply.status, 401);
    EXPECT_EQ(reply.body, R"({"ok":false,"description":"Unauthorized"})");
}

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
    const std::uint32_t start = clock.ticks;
    const WebReply reply = post("/slow");
    ticker.stop();

    EXPECT_EQ(reply.outcome, WebReply::Outcome::TimedOut);
    EXPECT_EQ(reply.error, "Read timeout");
    EXPECT_GE(clock.ticks - start, 10000u);
    EXPECT_LT(clock.ticks - start, 11000u);
    EXPECT_GE(ticks, 20);
    EXPECT_EQ(server.requests.size(), 1);
}

TEST_F(WebRequestTest, FailuresNameWhatWentWrongWithoutTheAddress)
{
    server.answer("/drop", Answer::close());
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
    EXPECT_EQ(refused.error, "Connection refused");
}

TEST_F(WebRequestTest, PlainHttpGoesOnlyToThisComputer)
{
    struct Row {
        const char *url;
        bool allowed;
    };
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
    EXPECT_EQ(reply.outcome, WebReply::Outcome::Refused);
    EXPECT_FALSE(reply.error.contains("192.0.2.1"));
}

TEST_F(WebRequestTest, RedirectsAreFollowedOnlyWhereARequestMayGo)
{
    server.answer("/moved", Answer::redirect(307, (server.baseUrl() + "/here").toUtf8()));
    server.answer("/here", Answer::json("arrived"));
    const WebReply followed = post("/moved", "a=1");
    EXPECT_EQ(followed.outcome, WebReply::Outcome::Replied);
    EXPECT_EQ(followed.body, "arrived");
    ASSERT_EQ(server.requestsFor("/here").size(), 1);
    EXPECT_EQ(server.requestsFor("/here")[0].body, "a=1");

    server.answer("/away", Answer::redirect(302, "http://192.0.2.1/elsewhere"));
    const WebReply refused = post("/away");
    EXPECT_EQ(refused.outcome, WebReply::Outcome::Refused);
    EXPECT_EQ(refused.error, "Redirect refused");

    server.answer("/loop", Answer::redirect(302, (server.baseUrl() + "/loop").toUtf8()));
    const WebReply looping = post("/loop");
    EXPECT_EQ(looping.outcome, WebReply::Outcome::Failed);
    EXPECT_EQ(looping.error, "Too many redirects");
    EXPECT_LE(server.requestsFor("/loop").size(), 7);
}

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
    EXPECT_EQ(internet::serviceBaseUrl("nothing"), "");
    EXPECT_EQ(internet::userAgent(), "Tarnwick/5.6");
    writeSetting(QStringLiteral("Internet/telegramApi"), QStringLiteral("http://127.0.0.1:8080/"));
    EXPECT_EQ(internet::serviceBaseUrl("telegramApi"), "http://127.0.0.1:8080");
    writeSetting(QStringLiteral("Internet/telegramApi"), {});
}
