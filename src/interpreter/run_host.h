#pragma once
// What a run needs of the main window beyond the flowchart: the save
// question before Run, the File and Option menus, the status label, the log
// list and the chat bot's timers. Every member has a harmless default, so a
// headless run (tests, benchmarks) needs no host at all; the main window
// overrides what it has.
#include <QString>
#include <cstdint>

class RunHost {
public:
    virtual ~RunHost() = default;

    // Asks to save a modified flowchart before a run; false when the user
    // cancelled (the run does not start).
    virtual bool ConfirmSaveChanges() { return true; }
    // The run is about to replace the open flowchart, which was changed
    // while on view (`gModified`): the save question about it, Yes saving
    // it to its own file, No dropping the change. The run goes on either
    // way. Asks nothing by default.
    virtual void ConfirmSaveBeforeReplacing() {}
    // Enables or disables the File (`mnufile`) and Option (`mnuOption`) menus.
    virtual void setFileAndOptionMenusEnabled(bool) {}
    // Enables the Option menu alone (Stop does).
    virtual void setOptionMenuEnabled(bool) {}
    // The status label `Label27`: text and Windows RGB colour.
    virtual void setStatusLabel(const QString &, std::uint32_t) {}
    // Switches the bot's status spinner and message poll timers off.
    virtual void stopBotTimers() {}
    // The bot status display (0 = idle).
    virtual void SetTelegramStatus(int) {}
    // Appends a line to the main window's log list `List1`.
    virtual void addLogLine(const QString &) {}
    // Starts the main window's chat bot with a token (the receiver block).
    virtual void StartTelegramBot(const QString &) {}
    // The last text the chat bot received (`mLastTelegramText`), emptied
    // by taking it; "" when none came since.
    virtual QString takeLastTelegramText() { return {}; }
};
