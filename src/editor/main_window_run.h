#pragma once
// The run control of the main window: the one Interpreter of the window,
// what the run needs of the window (RunHost), and every command that starts,
// stops, pauses or continues a run or opens one of the run's windows.
//
// Commands: Run (toolbar Image11, Run > "Run Tarnwick", F5), Stop (Image13,
// Run > "Stop Tarnwick", F6), Pause (Image14, F7), Continue (Image15, F8),
// the canvas pop-up's Run, Stop, Pause, Continue and "Console Window", the
// delay slider with Text1, View > "Console Window" / toolbar "Screen
// Console" (Image24), View > "Variable Window" / toolbar "Runtime Variable
// Monitor" (Image26), View > "Stack Window", View > "Timer Monitoring
// Window" / toolbar "On Delay Timer Monitoring" (Image27). F5..F8 act while
// the canvas has the keyboard focus.
#include "interpreter/run_host.h"

#include <QObject>
#include <QPointer>
#include <memory>

class frmMain;
class Interpreter;
class frmScreen;
class frmVars;
class frmStack;
class frm_mBox;
class Form9;
class QAction;
class QMenu;
class QToolButton;

class RunControl : public QObject, public RunHost {
    Q_OBJECT
public:
    explicit RunControl(frmMain &window);
    ~RunControl() override;

    Interpreter &interpreter() const { return *mRun; }

    // ---- Commands ----
    void Run();
    void RunFromPopup();
    void Stop();
    void Pause();
    void Continue();
    // The console command: restored when minimised, shown modeless.
    void mnuconsole_Click();
    void mnuVariable_Click();
    void mnuStack_Click();
    // The on-delay timer monitor, made when missing, shown modeless.
    void mnuTimer_Click();

    // ---- The run's windows (owned by the main window) ----
    frmScreen *screen() const { return mScreen; }
    frmVars *varsWindow();
    frmStack *stackWindow();
    // Created with the first message.
    frm_mBox *messageWindow() const { return mMessages; }
    // The timer monitor while it is open (closing discards it).
    Form9 *timerMonitor() const;

    // ---- Menus and toolbar pictures ----
    QMenu *mnuView = nullptr;
    QAction *mnuconsole = nullptr;
    QAction *mnuVariable = nullptr;
    QAction *mnuStack = nullptr;
    QAction *mnuTimer = nullptr;
    QMenu *mnuRRun = nullptr;
    QAction *mnu_Run = nullptr;
    QAction *mnu_Stop = nullptr;
    QToolButton *Image24 = nullptr; // "Screen Console"
    QToolButton *Image26 = nullptr; // "Runtime Variable Monitor"
    QToolButton *Image27 = nullptr; // "On Delay Timer Monitoring"

    // ---- RunHost ----
    bool ConfirmSaveChanges() override;
    void ConfirmSaveBeforeReplacing() override;
    void setFileAndOptionMenusEnabled(bool enabled) override;
    void setOptionMenuEnabled(bool enabled) override;
    void setStatusLabel(const QString &text, std::uint32_t color) override;
    void stopBotTimers() override;
    void SetTelegramStatus(int state) override;
    void addLogLine(const QString &line) override;
    void StartTelegramBot(const QString &token) override;
    QString takeLastTelegramText() override;

private:
    void buildMenus();
    void buildToolbarPictures();
    void connectControls();
    void mirrorDelaySlider();
    void showMessageWindow();

    frmMain &mWindow;
    std::unique_ptr<Interpreter> mRun;
    frmScreen *mScreen = nullptr;
    frmVars *mVars = nullptr;
    frmStack *mStack = nullptr;
    frm_mBox *mMessages = nullptr;
    QPointer<Form9> mTimerMonitor;
};
