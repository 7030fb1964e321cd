// The internet services on the real main window: the service blocks run on
// the window's interpreter and log in List1, and Help shows the script.
#include "editor_fixture.h"

#include "controls/xp_button.h"
#include "editor/main_window_run.h"
#include "internet/code_viewer.h"
#include "interpreter/interpreter.h"
#include "support/flow_builder.h"
#include "support/local_web_server.h"
#include "support/test_settings.h"
#include "support/wait.h"

#include <QApplication>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

namespace {

// Points the ThingSpeak address at a web server inside the test, so a flowchart built with flow
// makes its request locally and the answer can be chosen. The base fixture supplies the state and
// the window.
struct MainWindowServicesTest : MainWindowTest {
    FlowBuilder flow{state};
    LocalWebServer server;

    void SetUp() override
    {
        ASSERT_TRUE(server.listening());
        // Written before the base SetUp creates the window, so the address is in place from its
        // start.
        writeSetting("Internet/thingSpeak", server.baseUrl());
        MainWindowTest::SetUp();
        startEmpty();
    }
    void TearDown() override
    {
        // Emptied again, so that no later test is sent to a server that has gone.
        writeSetting("Internet/thingSpeak", {});
        MainWindowTest::TearDown();
    }
    // An empty list gives an empty string instead of asking for item -1.
    QString lastLogLine() const
    {
        const int n = window->List1->count();
        return n ? window->List1->item(n - 1)->text() : QString();
    }
};

} // namespace

TEST_F(MainWindowServicesTest, ServiceBlocksRunOnTheWindowAndLogInList1)
{
    // The error must be logged without ending the flow: the TELEGRAMREAD block after it still has
    // to run.
    server.answer("/update", LocalWebServer::Answer::reply(500, "0", "text/plain"));
    window->mLastTelegramText = "from the chat";
    flow.chain({flow.block("START"), flow.block("IOT", {"KEY", "1", "2"}), flow.block("TELEGRAMREAD", {"said"}),
                flow.block("STOP")});
    state.gModified = false;
    window->Image11->performClick();
    ASSERT_TRUE(waitUntil([&] { return !window->interpreter().isRunActive(); }, 10000));

    EXPECT_EQ(server.requests.size(), 1);
    EXPECT_EQ(lastLogLine(), "ThingSpeak error: HTTP 500");
    EXPECT_EQ(window->interpreter().ifVarGetValue("said"), "from the chat");
    // Reading hands the text over to the variable and empties the store.
    EXPECT_EQ(window->mLastTelegramText, "");
    EXPECT_EQ(state.messages.text(), "");
}

TEST_F(MainWindowServicesTest, HelpShowsTheSheetScriptModally)
{
    ASSERT_NE(window->mnuHelp, nullptr);
    ASSERT_NE(window->mnuGS, nullptr);
    EXPECT_EQ(window->mnuGS->text(), "Google Sheet App Script");
    QString shownText;
    // Queued before the trigger, which does not return while the viewer is modal. The timer fires
    // inside the viewer's own event loop and clicks it shut; if no viewer is active, shownText
    // stays empty and the comparison fails.
    QTimer::singleShot(0, [&] {
        if (auto *viewer = qobject_cast<frmCodeViewer *>(QApplication::activeModalWidget())) {
            shownText = viewer->scriptText();
            viewer->Command1->click();
        }
    });
    window->mnuGS->trigger();
    EXPECT_EQ(shownText, GoogleSheetScriptText());
}
