// The flowchart's chat bot on the real main window: Label27, List1, the
// timers and the run's Stop, against the fake bot service.
#include "editor_fixture.h"

#include "editor/main_window_run.h"
#include "internet/flowchart_bot.h"
#include "interpreter/interpreter.h"
#include "platform/network_state.h"
#include "support/fake_bot_service.h"
#include "support/local_web_server.h"
#include "support/shown_bounds.h"
#include "support/test_settings.h"

#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTimer>

namespace {

// An editor test whose bot talks to a local server. The service is built on the server and
// therefore has to be declared after it.
struct MainWindowBotTest : EditorTest {
    LocalWebServer server;
    FakeBotService service{server};

    void SetUp() override
    {
        EditorTest::SetUp();
        ASSERT_TRUE(server.listening());
        // Written before a test starts the bot, so that its requests go to the local server.
        writeSetting(QStringLiteral("Internet/telegramApi"), server.baseUrl());
    }
    void TearDown() override
    {
        // Taken back before the base class cleans up, or later tests would be pointed at a server
        // that is gone.
        writeSetting(QStringLiteral("Internet/telegramApi"), {});
        EditorTest::TearDown();
    }
    QStringList log() const
    {
        QStringList lines;
        for (int i = 0; i < window->List1->count(); ++i)
            lines << window->List1->item(i)->text();
        return lines;
    }
};

// Stands in for the system's network state as long as it lives, and takes itself out again at the
// end. The answer is read at each query, so a test can change it in between.
struct FixedNetwork : platform::NetworkState {
    platform::Reachability answer = platform::Reachability::Unknown;
    FixedNetwork() { platform::setNetworkState(this); }
    ~FixedNetwork() override { platform::setNetworkState(nullptr); }
    platform::Reachability reachability() override { return answer; }
};

} // namespace

TEST_F(MainWindowBotTest, TheBotShowsItsStateInLabel27AndLogsInList1)
{
    // The receiver block starts it through the run's host.
    window->runControl().StartTelegramBot(service.token);
    EXPECT_EQ(window->Label27->text(), " [OK] Bot online");
    EXPECT_EQ(window->Label27->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    const QStringList lines = log();
    ASSERT_GE(lines.size(), 2);
    // Counted from the end, because the list already holds lines from the start of the window.
    EXPECT_EQ(lines[lines.size() - 2], "Connected as: @demo_bot (Demo)");
    EXPECT_EQ(lines.last(), "=== Bot STARTED ===");
    EXPECT_TRUE(window->Timer15->isActive());
    EXPECT_EQ(window->Timer15->interval(), 3000);

    service.queueText("42", "/start");
    service.queueText("42", "hello");
    // Polls by hand instead of waiting for the three-second timer.
    window->telegramBot().Timer15_Timer();
    EXPECT_EQ(log().last(), "hello");
    // Both texts were queued, but the command is neither logged nor kept as the last text; only
    // "hello" is.
    EXPECT_FALSE(log().contains("/start"));
    EXPECT_EQ(window->mLastTelegramText, "hello");
    // Taking the text also empties it, so a flowchart gets each message once.
    EXPECT_EQ(window->runControl().takeLastTelegramText(), "hello");
    EXPECT_EQ(window->mLastTelegramText, "");

    // The run's Stop ends the polling.
    window->interpreter().Stop();
    EXPECT_FALSE(window->Timer15->isActive());
    EXPECT_EQ(log().last(), "=== Bot STOPPED ===");
    EXPECT_EQ(window->Label27->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

TEST_F(MainWindowBotTest, TheSpinnerShowsInLabel27WhileConnecting)
{
    // The test turns the spinner by hand: the timer's own turns are kept
    // out, since on a busy machine one may come during the events that the
    // status change and the turn let run.
    const QSignalBlocker noOwnTurns(window->Timer16);
    window->SetTelegramStatus(1);
    EXPECT_EQ(window->Label27->text(), "Connecting...");
    // Blocked signals don't stop a timer: it still counts as active, only its timeouts reach
    // nobody.
    EXPECT_TRUE(window->Timer16->isActive());
    window->telegramBot().Timer16_Timer();
    EXPECT_EQ(window->Label27->text(), "Connecting... /");
    // Any turn after this would write over the failure text, so the status change has to stop the
    // spinner.
    window->SetTelegramStatus(4);
    EXPECT_EQ(window->Label27->text(), " [FAIL] Failed - check token");
    EXPECT_FALSE(window->Timer16->isActive());
}

TEST_F(MainWindowBotTest, IsOnLineCountsAnUnknownStateAsOnLine)
{
    FixedNetwork network;
    // The network state starts as Unknown, which must not keep the bot or other services from
    // being tried.
    EXPECT_TRUE(window->IsOnLine());
    network.answer = platform::Reachability::Offline;
    EXPECT_FALSE(window->IsOnLine());
    network.answer = platform::Reachability::Online;
    EXPECT_TRUE(window->IsOnLine());
}

TEST_F(MainWindowBotTest, ALongChatTextShowsWithinTheScreensBoundAndTheFlowchartReadsItWhole)
{
    window->runControl().StartTelegramBot(service.token);
    ASSERT_TRUE(window->Timer15->isActive());
    const std::vector<LongText> rows = longTexts(false);
    for (const LongText &row : rows) {
        SCOPED_TRACE(row.what);
        service.queueText("42", row.text);
        window->telegramBot().Timer15_Timer();
        // Only the first 100 characters are compared, since the list shows the text cut.
        ASSERT_TRUE(log().last().startsWith(row.text.left(100)));
        const QStringList overlong = overlongTexts(window.get());
        EXPECT_TRUE(overlong.isEmpty()) << overlong.join('\n').toStdString();
        // The cut is for display alone: the window keeps the full text and the flowchart takes it
        // whole, which also leaves the field empty for the next row.
        EXPECT_EQ(window->mLastTelegramText, row.text);
        EXPECT_EQ(window->runControl().takeLastTelegramText(), row.text);
    }
    // Ends the polling before the fixture takes the server's address away.
    window->interpreter().Stop();
}
