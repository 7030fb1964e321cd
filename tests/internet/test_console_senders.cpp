// The test console's e-mail panel and spreadsheet row against a local
// server: what they send, what the user is told, and when nothing is sent.
#include "internet/console_senders.h"

#include "platform/network_state.h"
#include "support/fake_clock.h"
#include "support/local_web_server.h"
#include "support/printers.h"
#include "support/recording_ui.h"
#include "support/test_settings.h"

#include <gtest/gtest.h>

using Answer = LocalWebServer::Answer;
using platform::MsgIcon;

namespace {

// Holds the two text fields as plain strings. The setter writes to message, so a test can see
// whether a send emptied it.
struct Panel : ConsoleMailHost {
    QString recipient, message;
    QString Text12() const override { return recipient; }
    QString Text13() const override { return message; }
    void setText13(const QString &text) override { message = text; }
};

// Installs itself as the network state when built and withdraws when destroyed, so no pointer to
// it is left after the test. Tests change answer to go offline.
struct FixedNetwork : platform::NetworkState {
    platform::Reachability answer = platform::Reachability::Online;
    FixedNetwork() { platform::setNetworkState(this); }
    ~FixedNetwork() override { platform::setNetworkState(nullptr); }
    platform::Reachability reachability() override { return answer; }
};

// A fixed local time. Its one-digit month, day, minute and second show that the mail's date is
// padded with zeros.
struct DateClock : FakeClock {
    QDateTime now() override { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); }
};

struct ConsoleSendersTest : ::testing::Test {
    LocalWebServer server;
    RecordingUi ui;
    FixedNetwork network;
    DateClock clock;
    Panel panel;
    // Declared after panel, which it is built on.
    ConsoleSenders senders{panel};

    void SetUp() override
    {
        ASSERT_TRUE(server.listening()) << server.problem().toStdString();
        // Mail and sheet have separate addresses, so a test can spoil one without touching the
        // other.
        writeSetting("Internet/emailRelay", server.baseUrl());
        writeSetting("Internet/sheetWebApp", server.baseUrl() + "/macros/s/ABC123/exec");
    }
    void TearDown() override
    {
        // Cleared again because the settings would outlast this test's server.
        writeSetting("Internet/emailRelay", {});
        writeSetting("Internet/sheetWebApp", {});
    }
    // The one box shown: its text and icon.
    std::pair<QString, MsgIcon> onlyBox() const
    {
        // EXPECT does not stop the test, so the next line still has to guard against calling
        // front() on an empty list.
        EXPECT_EQ(ui.boxes.size(), 1u);
        return ui.boxes.empty() ? std::pair{QString(), MsgIcon::None}
                                : std::pair{ui.boxes.front().text, ui.boxes.front().icon};
    }
};

} // namespace

TEST_F(ConsoleSendersTest, TheMailGoesFormEncodedAndASuccessEmptiesTheMessage)
{
    server.answer("/mEmail.php", Answer::reply(200, "done", "text/plain"));
    // The spaces around both texts are missing from the request below, but the recipient field
    // itself keeps them.
    panel.recipient = "  a@b.com ";
    panel.message = " Hi there! ";
    senders.EM_Click();

    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0].method, "GET");
    // Escaped "-" and "." go out as the characters themselves.
    EXPECT_EQ(server.requests[0].target, "/mEmail.php?SysName=Pemblic&DT=2024-03-05+14%3A07%3A09&Name=Tarnwick"
                                         "&Email=a%40b.com&Message=Hi+there%21");
    EXPECT_EQ(onlyBox(), std::pair(QString("Message sent successfully!"), MsgIcon::Information));
    EXPECT_EQ(panel.message, "");
    EXPECT_EQ(panel.recipient, "  a@b.com ");
}

TEST_F(ConsoleSendersTest, AnotherStatusShowsItWithItsReason)
{
    server.answer("/mEmail.php", Answer::reply(500, "oops", "text/plain"));
    panel.recipient = "a@b.com";
    panel.message = "m";
    senders.EM_Click();
    // "Scripted" is the reason phrase the local server sends with its status line.
    EXPECT_EQ(onlyBox(), std::pair(QString("Server error: 500 - Scripted"), MsgIcon::Exclamation));
    // Only a success empties the message; after a failure the text is still there to send again.
    EXPECT_EQ(panel.message, "m");
}

TEST_F(ConsoleSendersTest, NothingIsSentWithoutRecipientConnectionOrRelay)
{
    struct Row {
        const char *recipient;
        platform::Reachability network;
        bool relaySet;
        const char *box;
        MsgIcon icon;
    };
    // Each row breaks one condition and leaves the other two in order, so the box names exactly
    // that one.
    const Row rows[] = {
        {"   ", platform::Reachability::Online, true, "Please enter a recipient email address.", MsgIcon::Exclamation},
        {"a@b.com", platform::Reachability::Offline, true, "No internet connection detected. Unable to send email.",
         MsgIcon::Critical},
        {"a@b.com", platform::Reachability::Online, false,
         "An error occurred while sending: E-mail relay address not set.", MsgIcon::Critical},
    };
    for (const Row &r : rows) {
        ui.boxes.clear();
        panel.recipient = r.recipient;
        panel.message = "kept";
        network.answer = r.network;
        // An invalid QVariant stands for a relay address that is not set.
        writeSetting("Internet/emailRelay", r.relaySet ? QVariant(server.baseUrl()) : QVariant());
        senders.EM_Click();
        EXPECT_EQ(onlyBox(), std::pair(QString(r.box), r.icon)) << r.box;
        EXPECT_EQ(panel.message, "kept");
    }
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(ConsoleSendersTest, AFailedExchangeSaysWhatWentWrong)
{
    {
        // Lives only for this block: afterwards its address is still in the settings, but nothing
        // listens on the port.
        LocalWebServer gone;
        writeSetting("Internet/emailRelay", gone.baseUrl());
    }
    panel.recipient = "a@b.com";
    senders.EM_Click();
    EXPECT_EQ(onlyBox(), std::pair(QString("An error occurred while sending: Connection refused"), MsgIcon::Critical));
}

TEST_F(ConsoleSendersTest, TheSheetRowFollowsTheWebAppsRedirectToItsReply)
{
    // The 302 turns the POST into a GET without the form; the text returned is the body of the
    // second reply.
    server.answer("/macros/s/ABC123/exec", Answer::redirect(302, "/macros/echo?user_content_key=k1"));
    server.answer("/macros/echo", Answer::reply(200, "OK", "text/plain"));
    EXPECT_EQ(senders.SendToGoogleSheet("", "", "", "", ""), "OK");

    ASSERT_EQ(server.requests.size(), 2);
    EXPECT_EQ(server.requests[0].method, "POST");
    EXPECT_EQ(server.requests[0].body, "field1=&field2=&field3=&field4=&field5=");
    EXPECT_EQ(server.requests[0].header("Content-Type"), "application/x-www-form-urlencoded");
    // Empty values are still sent: five times "field1=" is 35 characters, and four "&" make 39.
    EXPECT_EQ(server.requests[0].header("Content-Length"), "39");
    EXPECT_EQ(server.requests[1].method, "GET");
    EXPECT_EQ(server.requests[1].target, "/macros/echo?user_content_key=k1");
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ConsoleSendersTest, TheSheetRowEncodesItsValuesAndReportsFailuresAsErr)
{
    server.queue("/macros/s/ABC123/exec", Answer::reply(200, "ERR:Sheet is protected", "text/plain"));
    // The script reports its own failures with status 200, so its "ERR:" text is passed on
    // unchanged.
    EXPECT_EQ(senders.SendToGoogleSheet("a b", "1.5", "x&y", "é", "-"), "ERR:Sheet is protected");
    // Here "." and "-" stay escaped, unlike in the mail's address; "é" becomes its two UTF-8
    // bytes.
    EXPECT_EQ(server.requests[0].body, "field1=a+b&field2=1%2E5&field3=x%26y&field4=%C3%A9&field5=%2D");

    server.queue("/macros/s/ABC123/exec", Answer::reply(500, "<html>error page</html>", "text/html"));
    // For another status the page in the body is dropped and only the number is reported.
    EXPECT_EQ(senders.SendToGoogleSheet("1", "2", "3", "4", "5"), "ERR:HTTP 500");

    {
        LocalWebServer gone;
        writeSetting("Internet/sheetWebApp", gone.baseUrl() + "/exec");
    }
    EXPECT_EQ(senders.SendToGoogleSheet("1", "2", "3", "4", "5"), "ERR:Connection refused");

    writeSetting("Internet/sheetWebApp", {});
    // Earlier calls have already left requests on this server, so the count is compared instead of
    // expecting none.
    const int before = static_cast<int>(server.requests.size());
    EXPECT_EQ(senders.SendToGoogleSheet("1", "2", "3", "4", "5"), "ERR:no web-app address set");
    EXPECT_EQ(server.requests.size(), before);
    // Sheet failures come back only as the returned text; unlike the mail, they show no box.
    EXPECT_TRUE(ui.boxes.empty());
}
