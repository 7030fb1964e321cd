// The flowchart's chat bot on the main window: binds the headless bot
// (internet/flowchart_bot.h) to Label27, List1, Timer15 and Timer16.
#include "editor/main_window.h"

#include "board/port_controls.h"
#include "internet/flowchart_bot.h"
#include "model/program_state.h"
#include "platform/network_state.h"
#include "platform/shown_text.h"

#include <QLabel>
#include <QListWidget>

namespace {

class MainWindowBotHost : public FlowchartBotHost {
public:
    explicit MainWindowBotHost(frmMain &window) : w(window) {}

    QString statusCaption() const override { return w.Label27->text(); }
    void setStatusCaption(const QString &caption) override { w.Label27->setText(caption); }
    void setStatusColour(std::uint32_t colour) override { showStatus(w.Label27, w.Label27->text(), colour); }
    // A line may be a received chat text of any length: the list shows it
    // as the screen does (the flowchart reads the whole text).
    void addLogLine(const QString &line) override
    {
        w.List1->addItem(platform::shownText(line));
        w.List1->scrollToBottom();
    }
    void setLastTelegramText(const QString &text) override { w.mLastTelegramText = text; }
    bool shuttingDown() const override { return w.state().mShuttingDown; }

private:
    frmMain &w;
};

// The host lives as long as the bot: both belong to the window.
class BoundFlowchartBot : public FlowchartBot {
public:
    BoundFlowchartBot(std::unique_ptr<MainWindowBotHost> host, QTimer &Timer15, QTimer &Timer16)
        : FlowchartBot(*host, Timer15, Timer16), mHost(std::move(host))
    {
    }

private:
    std::unique_ptr<MainWindowBotHost> mHost;
};

} // namespace

void frmMain::buildTelegramBot()
{
    mTelegramBot = std::make_unique<BoundFlowchartBot>(std::make_unique<MainWindowBotHost>(*this), *Timer15, *Timer16);
}

void frmMain::StartTelegramBot(const QString &Token)
{
    mTelegramBot->StartTelegramBot(Token);
}

void frmMain::SetTelegramStatus(int state)
{
    mTelegramBot->SetTelegramStatus(state);
}

bool frmMain::IsOnLine()
{
    return platform::IsOnLine();
}
