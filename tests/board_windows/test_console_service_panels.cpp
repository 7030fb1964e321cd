// The test console's "Telegram Messaging" and "Send Email" panels through
// the real window: a simulated board on the console's own port, the fake
// bot service and the e-mail relay and web app on a local server.
#include "board_windows/test_console_window.h"
#include "board_windows/console_open.h"

#include "controls/xp_button.h"
#include "platform/network_state.h"
#include "support/fake_bot_service.h"
#include "support/fake_clock.h"
#include "support/fake_sysfs.h"
#include "support/local_web_server.h"
#include "support/printers.h"
#include "support/recording_ui.h"
#include "support/simulated_board.h"
#include "support/temporary_data_root.h"
#include "support/test_settings.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using Answer = LocalWebServer::Answer;
using platform::MsgIcon;

namespace {

// Drives a real arduinoCB window through its controls and reads the outcome at the far ends: bytes
// at a simulated board, requests at a local web server, and message boxes in a recorder. The
// fixture points the three service addresses at that server before a test builds its window, then
// each test prepares replies, clicks, and compares. Bot commands take the longest path, from a
// queued update through the poll to the board's port, the lamp and the reply to the chat. The
// later tests act from inside the server's handler or a short timer, so that something happens
// while a request is still waiting.
constexpr std::uint32_t kLightGreen = RGB(128, 255, 128);

// Registers itself as the process-wide network state for as long as it lives and clears the
// pointer on destruction, so the tests get the same answer whether or not the machine is online.
struct OnlineNetwork : platform::NetworkState {
    OnlineNetwork() { platform::setNetworkState(this); }
    ~OnlineNetwork() override { platform::setNetworkState(nullptr); }
    platform::Reachability reachability() override { return platform::Reachability::Online; }
};

// Member order matters: the bot service holds on to the server, so the server is declared before
// it and destroyed after it. A window is a local of the test body and is gone before these members
// are.
struct ServicePanels : ::testing::Test {
    TemporaryDataRoot home;
    FakeSysfs sysfs;
    RecordingUi ui;
    OnlineNetwork network;
    LocalWebServer server;
    FakeBotService service{server};
    SimulatedBoard board;

    void SetUp() override
    {
        ASSERT_TRUE(server.listening()) << server.problem().toStdString();
        // The settings are written before the test body constructs its window. All three services
        // share one server, so the request path alone tells them apart.
        writeSetting("Internet/telegramApi", server.baseUrl());
        writeSetting("Internet/emailRelay", server.baseUrl());
        writeSetting("Internet/sheetWebApp", server.baseUrl() + "/macros/s/ABC123/exec");
        board.mapAs(5, "USB-SERIAL CH340");
        // This is the board's reply to the console's opening query; with it the opening ends with
        // mConnected true.
        board.answerQuery("S1~");
    }

    // Opens COM5 on the console while a fake clock passes the 5-second
    // check once the board number shows; the reader is ticked directly.
    static void connect(arduinoCB &w)
    {
        w.cmbComPort->setEditText("COM5");
        // The fake clock lives for the opening only and is destroyed on return, so it must not be
        // relied on by later steps of a test.
        FakeClock clock;
        openConsoleOnFakeClock(w, clock);
    }

    // Types the token and chat id and clicks Start.
    void start(arduinoCB &w, const QString &chat = "42")
    {
        w.txtToken->setText(service.token);
        w.txtChatID->setText(chat);
        w.cmdStart->click();
    }

    // What the board received since the last call, after a short while
    // for the bytes to arrive.
    QByteArray receivedAfter(int ms = 200)
    {
        // The condition is never true, so the wait runs its full length. That matters for the
        // tests that expect an empty result, which must mean that nothing came and not that it was
        // still on its way.
        SimulatedBoard::waitFor([] { return false; }, ms);
        const QByteArray got = board.received();
        // Clearing makes each call report new bytes only: after "a000\n" has been read once, the
        // next call gives "" unless the board is written to again.
        board.clearReceived();
        return got;
    }
};

} // namespace

TEST_F(ServicePanels, ThePanelsShowTheirControls)
{
    arduinoCB w;
    const auto *bot = w.findChild<QGroupBox *>("FrameTelegram");
    const auto *mail = w.findChild<QGroupBox *>("FrameEmail");
    ASSERT_NE(bot, nullptr);
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(bot->title(), "Telegram Messaging");
    EXPECT_EQ(mail->title(), "Send Email");
    // isAncestorOf also accepts controls nested deeper in the group box, so a change of layout
    // inside the frame does not break this.
    for (QWidget *c : std::initializer_list<QWidget *>{w.txtToken, w.txtChatID, w.tmes, w.tmSend, w.cmdStart,
                                                       w.cmdStop, w.shpStatus, w.lblStatus, w.Label55})
        EXPECT_TRUE(bot->isAncestorOf(c)) << c->objectName().toStdString();
    for (QWidget *c : std::initializer_list<QWidget *>{w.Text12, w.Text13, w.EM})
        EXPECT_TRUE(mail->isAncestorOf(c)) << c->objectName().toStdString();

    EXPECT_EQ(w.txtToken->echoMode(), QLineEdit::Password) << "the token is never shown";
    EXPECT_EQ(w.txtChatID->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(w.tmSend->Caption(), "Send");
    EXPECT_EQ(w.EM->Caption(), "Send");
    EXPECT_EQ(w.tmSend->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(w.EM->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(w.cmdStart->isEnabled());
    EXPECT_FALSE(w.cmdStop->isEnabled());
    // A fresh window allows Send before the bot has been started. After Stop or a failed Start it
    // is disabled, as the tests below check.
    EXPECT_TRUE(w.tmSend->isEnabled());
    EXPECT_EQ(w.lblStatus->text(), "Telegram Idle");
}

TEST_F(ServicePanels, TheBotSwitchesTheConsolesBoardFromTheConfiguredChatOnly)
{
    arduinoCB w;
    connect(w);
    ASSERT_TRUE(w.console().mConnected);
    // Drops the bytes of the opening, so the first comparison below sees just what the bot command
    // caused.
    board.clearReceived();

    start(w);
    EXPECT_EQ(w.lblStatus->text(), " [OK] Bot online");
    EXPECT_FALSE(w.cmdStart->isEnabled());
    EXPECT_TRUE(w.cmdStop->isEnabled());
    EXPECT_TRUE(w.tmSend->isEnabled());
    EXPECT_TRUE(w.bot().Timer4->isActive());
    EXPECT_TRUE(ui.boxes.empty());

    QSignalSpy lamp(&w, &arduinoCB::ledColourChanged);
    service.queueText("42", "/on6");
    // The poll is called by hand instead of waiting for the 3-second timer, which keeps the test
    // quick and its order fixed.
    w.bot().Timer4_Timer();
    // Pin 6 is output index 0. "/on6" therefore becomes "a000\n" on the port, and the same 0 is
    // the index in ledColours, the suffix of the lamp's object name and the argument of the
    // signal.
    EXPECT_EQ(receivedAfter(), "a000\n");
    EXPECT_EQ(w.ledColours[0], kLightGreen);
    const auto *lblLED0 = w.findChild<QLabel *>("lblLED_0"); // the outputs panel's pin-6 lamp
    ASSERT_NE(lblLED0, nullptr);
    EXPECT_EQ(lblLED0->palette().color(QPalette::Window), QColor(128, 255, 128));
    ASSERT_EQ(lamp.size(), 1);
    EXPECT_EQ(lamp[0][0].toInt(), 0);
    ASSERT_EQ(service.sent.size(), 1);
    // The text is UTF-8, percent-encoded, with a space as %20. The e-mail query below writes its
    // spaces as + instead, so the two encodings are not interchangeable.
    EXPECT_EQ(service.sent[0].body, "chat_id=42&text=%F0%9F%9F%A2%20Pin%206%20is%20now%20ON");

    // Another chat changes and hears nothing.
    service.queueText("99", "/off6");
    w.bot().Timer4_Timer();
    EXPECT_EQ(receivedAfter(), "");
    EXPECT_EQ(w.ledColours[0], kLightGreen);
    // The count still being 1 shows that the stranger got no refusal either, in addition to the
    // pin staying as it was.
    EXPECT_EQ(service.sent.size(), 1);

    w.cmdStop->click();
    EXPECT_EQ(w.lblStatus->text(), "Telegram Idle");
    EXPECT_TRUE(w.cmdStart->isEnabled());
    EXPECT_FALSE(w.cmdStop->isEnabled());
    EXPECT_FALSE(w.tmSend->isEnabled());
    EXPECT_FALSE(w.bot().Timer4->isActive());
    service.queueText("42", "/off6");
    // Calling the poll directly although its timer is stopped also covers a tick that arrives
    // late: the handler itself must do nothing once the bot is stopped.
    w.bot().Timer4_Timer();
    EXPECT_EQ(receivedAfter(), "");
    EXPECT_EQ(service.sent.size(), 1) << "after Stop nothing is answered";
}

TEST_F(ServicePanels, StartNeedsTokenAndChatAndReportsARejectedToken)
{
    arduinoCB w;
    // Two spaces count as an empty chat id. The input is refused before anything is sent, which
    // the empty request list confirms.
    start(w, "  ");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Please enter your Bot Token and Chat ID to continue.");
    EXPECT_EQ(ui.boxes[0].icon, MsgIcon::Exclamation);
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_TRUE(w.cmdStart->isEnabled());

    ui.boxes.clear();
    // This token passes the check for missing input, so Start gets as far as the service and fails
    // there.
    w.txtToken->setText("999:WRONGTOKEN");
    w.txtChatID->setText("42");
    w.cmdStart->click();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].title, "Bot init failed");
    EXPECT_EQ(ui.boxes[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(ui.boxes[0].text.startsWith("Could not connect to Telegram.\r\n"));
    // The failure text must not repeat the token, which the input field also keeps masked.
    EXPECT_FALSE(ui.boxes[0].text.contains("WRONGTOKEN"));
    EXPECT_EQ(w.lblStatus->text(), " [FAIL] Failed - check token");
    EXPECT_TRUE(w.cmdStart->isEnabled());
    EXPECT_FALSE(w.cmdStop->isEnabled());
    EXPECT_FALSE(w.tmSend->isEnabled());
    EXPECT_FALSE(w.bot().Timer4->isActive());
}

TEST_F(ServicePanels, SendPostsTheTestMessageToTheChat)
{
    // Neither Start nor an open port comes first: the test message needs just the token, the chat
    // id and the text.
    arduinoCB w;
    w.txtToken->setText(service.token);
    w.txtChatID->setText("42");
    // The accented letter shows that text outside ASCII survives the encoding of the request and
    // its decoding at the service.
    w.tmes->setText("Hello é");
    w.tmSend->performClick();
    ASSERT_EQ(service.sent.size(), 1);
    EXPECT_EQ(service.sent[0].chatId, "42");
    EXPECT_EQ(service.sent[0].text, "Hello é");
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ServicePanels, TheEmailGoesThroughTheRelayAndASuccessEmptiesTheMessage)
{
    server.answer("/mEmail.php", Answer::reply(200, "done", "text/plain"));
    arduinoCB w;
    w.Text12->setText("a@b.com");
    w.Text13->setPlainText("Hi there!");
    w.EM->performClick();
    ASSERT_EQ(server.requestsFor("/mEmail.php").size(), 1);
    const QByteArray target = server.requestsFor("/mEmail.php")[0].target;
    // Comparing the end leaves the earlier part of the query open. The values are form-encoded: @
    // becomes %40, a space becomes + and ! becomes %21.
    EXPECT_TRUE(target.endsWith("&Email=a%40b.com&Message=Hi+there%21")) << target.toStdString();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Message sent successfully!");
    EXPECT_EQ(w.Text13->toPlainText(), "");
    // A success empties the message but keeps the recipient for the next mail.
    EXPECT_EQ(w.Text12->text(), "a@b.com");

    ui.boxes.clear();
    w.Text12->setText("   ");
    w.Text13->setPlainText("kept");
    w.EM->performClick();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Please enter a recipient email address.");
    // The count is cumulative, so it staying at 1 means that the blank recipient caused no
    // request.
    EXPECT_EQ(server.requestsFor("/mEmail.php").size(), 1);
    EXPECT_EQ(w.Text13->toPlainText(), "kept");
}

TEST_F(ServicePanels, ASecondClickWhileTheMailIsSendingSendsNothingMore)
{
    arduinoCB w;
    w.Text12->setText("a@b.com");
    w.Text13->setPlainText("once");
    bool clickedAgain = false;
    // The handler runs while the outer click is still waiting for its reply, so the click inside
    // it re-enters the window's send code at the moment that matters.
    server.handler = [&](const LocalWebServer::Request &r) -> std::optional<Answer> {
        if (r.path() != "/mEmail.php")
            return std::nullopt;
        if (!clickedAgain) {
            // Set before the click, so that a wrongly sent second request would be counted and
            // answered rather than click again without end.
            clickedAgain = true;
            w.EM->performClick(); // the user clicks again while the first waits
        }
        return Answer::reply(200, "done", "text/plain");
    };
    w.EM->performClick();
    EXPECT_EQ(server.requestsFor("/mEmail.php").size(), 1);
    // The ignored click shows no box of its own; the single one belongs to the first mail.
    EXPECT_EQ(ui.boxes.size(), 1u);
}

TEST_F(ServicePanels, TheSheetRowGoesThroughTheWindow)
{
    // The web app answers with a redirect, and "OK" is found only at the second address, so the
    // result proves that the redirect was followed.
    server.answer("/macros/s/ABC123/exec", Answer::redirect(302, "/macros/echo?user_content_key=k1"));
    server.answer("/macros/echo", Answer::reply(200, "OK", "text/plain"));
    arduinoCB w;
    EXPECT_EQ(w.SendToGoogleSheet("", "", "", "", ""), "OK");
    ASSERT_FALSE(server.requests.isEmpty());
    // Empty values still send their field names. The first request is the one to the web app,
    // before the redirect.
    EXPECT_EQ(server.requests[0].body, "field1=&field2=&field3=&field4=&field5=");
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(arduinoCB::StripOut("a-b-c", "-"), "abc");
    EXPECT_EQ(arduinoCB::GetBetween("x[abc]y", "[", "]"), "abc");
    // True because the fixture's network state answers Online.
    EXPECT_TRUE(arduinoCB::IsOnLine());
}

// ---- Requests end with the console; each Send waits on its own ----

namespace {

// Shows the console as a user meets it.
void showConsole(arduinoCB &w)
{
    w.show();
    w.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
}

// Sends a real mouse press and release to the middle of the widget, so the click passes through
// its mouse handling, unlike performClick. The window should be shown first.
void clickOn(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

} // namespace

// One window per sender: the request is held open, the window is closed during the wait, and the
// sender must then return quickly and leave no trace.
TEST_F(ServicePanels, ClosingTheConsoleEndsAWaitingRequestAtOnceAndShowsNothing)
{
    enum class Sender { EmailSend, BotStart, BotSend, BotPoll, SheetRow };
    struct Row {
        const char *what;
        Sender sender;
        QByteArray path;
    };
    const Row rows[] = {
        {"e-mail Send", Sender::EmailSend, "/mEmail.php"},
        {"bot Start", Sender::BotStart, service.path("getMe")},
        {"bot Send", Sender::BotSend, service.path("sendMessage")},
        {"bot poll", Sender::BotPoll, service.path("getUpdates")},
        {"sheet row", Sender::SheetRow, "/macros/s/ABC123/exec"},
    };
    for (const Row &r : rows) {
        arduinoCB w;
        showConsole(w);
        w.Text12->setText("a@b.com");
        w.Text13->setPlainText("kept");
        w.txtToken->setText(service.token);
        w.txtChatID->setText("42");
        w.tmes->setText("hi");
        // A poll needs a running bot. Start comes before the clearing and the stall below, so its
        // own request is answered normally and does not count towards the single request expected
        // later.
        if (r.sender == Sender::BotPoll)
            clickOn(w.cmdStart);
        ui.boxes.clear();
        server.requests.clear();
        server.queue(r.path, Answer::stall());
        // A message is ready at the service, so a poll that carried on after the close would
        // answer "/status" and show up in service.sent.
        service.queueText("42", "/status");
        // Counted from the close, not from the sending, which a busy
        // machine may make slow.
        QElapsedTimer sinceClose;
        QTimer closer;
        // The sending call below blocks but keeps running events, so this timer can fire during
        // it. It waits until the request has reached the server, then closes once; the visibility
        // test stops a later tick from restarting the measurement.
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (!server.requestsFor(r.path).isEmpty() && w.isVisible()) {
                sinceClose.start();
                w.close(); // the window's close box
            }
        });
        closer.start(5);
        QString sheet;
        // Each of these returns only when its request has ended, so the checks after the switch
        // see the state after the close.
        switch (r.sender) {
        case Sender::EmailSend: clickOn(w.EM); break;
        case Sender::BotStart: clickOn(w.cmdStart); break;
        case Sender::BotSend: clickOn(w.tmSend); break;
        case Sender::BotPoll: w.bot().Timer4_Timer(); break;
        case Sender::SheetRow: sheet = w.SendToGoogleSheet("1", "2", "3", "4", "5"); break;
        }
        closer.stop();
        // The timer is invalid until started, and it is started just before the close, so this
        // catches a run in which the close never happened.
        ASSERT_TRUE(sinceClose.isValid()) << r.what << ": the request never reached the server";
        EXPECT_LT(sinceClose.elapsed(), 1000) << r.what; // the time-out is 10 s
        EXPECT_FALSE(w.isVisible()) << r.what;
        // One request means that the close led to no repeat and no further poll.
        EXPECT_EQ(server.requests.size(), 1) << r.what;
        EXPECT_TRUE(ui.boxes.empty()) << r.what << ": " << (ui.boxes.empty() ? "" : ui.boxes[0].text.toStdString());
        EXPECT_TRUE(service.sent.isEmpty()) << r.what;
        EXPECT_EQ(w.Text13->toPlainText(), "kept") << r.what;
        EXPECT_FALSE(w.bot().Timer4->isActive()) << r.what;
        // The sheet call reports a failure through its return value, marked by "ERR:", where the
        // others have nothing to return.
        if (r.sender == Sender::SheetRow)
            EXPECT_EQ(sheet, "ERR:Request ended");
    }
}

TEST_F(ServicePanels, TheBotsSendAndTheEmailsSendEachWaitOnTheirOwn)
{
    arduinoCB w;
    showConsole(w);
    w.Text12->setText("a@b.com");
    w.Text13->setPlainText("mail");
    w.txtToken->setText(service.token);
    w.txtChatID->setText("42");
    w.tmes->setText("chat");
    // While the e-mail waits for the relay the user sends the test message,
    // and the other way round.
    const auto bot = server.handler; // the fake bot service
    bool botClicked = false;
    server.handler = [&](const LocalWebServer::Request &r) -> std::optional<Answer> {
        if (r.path() == "/mEmail.php" && !botClicked) {
            botClicked = true;
            // The mail gets no reply until this click returns, so the test message is sent
            // entirely within the mail's wait. A shared busy flag would swallow the click.
            clickOn(w.tmSend);
        }
        return bot(r);
    };
    server.answer("/mEmail.php", Answer::reply(200, "done", "text/plain"));
    clickOn(w.EM);
    EXPECT_EQ(server.requestsFor("/mEmail.php").size(), 1);
    ASSERT_EQ(service.sent.size(), 1) << "the test message went while the e-mail waited";
    EXPECT_EQ(service.sent[0].text, "chat");
    // The box comes from the mail; a test message that succeeds shows none.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Message sent successfully!");

    ui.boxes.clear();
    w.Text13->setPlainText("mail 2");
    bool mailClicked = false;
    server.handler = [&](const LocalWebServer::Request &r) -> std::optional<Answer> {
        if (r.path() == service.path("sendMessage") && !mailClicked) {
            mailClicked = true;
            clickOn(w.EM);
        }
        return bot(r);
    };
    clickOn(w.tmSend);
    // Both counts include the first half of the test, so 2 means one more of each.
    EXPECT_EQ(service.sent.size(), 2);
    EXPECT_EQ(server.requestsFor("/mEmail.php").size(), 2) << "the e-mail went while the test message waited";
    EXPECT_EQ(ui.boxes.size(), 1u);
}

TEST_F(ServicePanels, AnEmailWhoseReplyIsCutOffOrOddSaysSo)
{
    struct Row {
        Answer answer;
        QString box;
    };
    // The replies break in three ways: 10 bytes arrive where 1000 were announced, a body of 100 MB
    // exceeds what is accepted, and a status phrase is far too long and contains a tab.
    const Row rows[] = {
        {Answer::raw("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n0123456789"),
         "An error occurred while sending: Reply cut off"},
        {Answer::stream(100 * 1024 * 1024, false), "An error occurred while sending: Reply too large"},
        {Answer::raw("HTTP/1.1 500 Broken\tdown " + QByteArray(400, 'z') + "\r\nContent-Length: 0\r\n\r\n"),
         "Server error: 500 - Broken\\tdown " + QString(200 - 13, 'z')},
    };
    arduinoCB w;
    showConsole(w);
    // The same window serves all rows, so a failed send must also leave it able to send again.
    for (const Row &r : rows) {
        ui.boxes.clear();
        server.queue("/mEmail.php", r.answer);
        w.Text12->setText("a@b.com");
        w.Text13->setPlainText("kept");
        clickOn(w.EM);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, r.box);
        EXPECT_EQ(w.Text13->toPlainText(), "kept");
    }
}

TEST_F(ServicePanels, ARelayOrWebAppThatClosesWithoutAReplyGetsOneRequestAndTheFailureShows)
{
    // The connection ends without a reply, so the client cannot know whether the request was acted
    // on. Repeating it could deliver the mail or add the row twice.
    server.answer("/mEmail.php", Answer::close());
    server.answer("/macros/s/ABC123/exec", Answer::close());
    arduinoCB w;
    showConsole(w);
    w.Text12->setText("a@b.com");
    w.Text13->setPlainText("kept");
    clickOn(w.EM);
    const QString sheet = w.SendToGoogleSheet("1", "2", "3", "4", "5");
    // A second request, were one sent, would arrive meanwhile.
    QTest::qWait(100);
    EXPECT_EQ(server.requestsFor("/mEmail.php").size(), 1);
    EXPECT_EQ(server.requestsFor("/macros/s/ABC123/exec").size(), 1);
    // Two failures but one box: the mail reports in a box, the sheet row in its returned text.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "An error occurred while sending: The server closed the connection");
    EXPECT_EQ(ui.boxes[0].icon, MsgIcon::Critical);
    EXPECT_EQ(w.Text13->toPlainText(), "kept");
    EXPECT_EQ(sheet, "ERR:The server closed the connection");
}
