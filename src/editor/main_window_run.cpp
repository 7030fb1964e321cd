// The main window's run control: its interpreter, the run commands and the
// windows of a run. See main_window_run.h.
#include "editor/main_window_run.h"

#include "board/port_controls.h"
#include "controls/drawn_picture.h"

#include "controls/tcroll_bar.h"
#include "controls/xp_button.h"
#include "editor/editor_controls.h"
#include "editor/main_window.h"
#include "internet/service_blocks.h"
#include "interpreter/console_window.h"
#include "interpreter/interpreter.h"
#include "interpreter/message_window.h"
#include "interpreter/run_window.h"
#include "interpreter/stack_window.h"
#include "interpreter/timer_monitor_window.h"
#include "interpreter/vars_window.h"
#include "simulation/simulation.h"
#include "model/file_commands.h"
#include "model/program_state.h"
#include "platform/shown_text.h"
#include "platform/win_color.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <utility>

namespace {

// The pictures of the two toolbar buttons, drawn here: a small screen with
// a prompt, and a grid of named values.
QPixmap consolePicture()
{
    return drawnPicture(QSize(28, 28), [&](QPainter &p) {
        p.setPen(QPen(QColor(60, 60, 60), 1.5));
        p.setBrush(Qt::black);
        p.drawRoundedRect(QRectF(2, 4, 24, 18), 2, 2);
        p.setPen(QPen(Qt::white, 1.5));
        p.drawLine(QPointF(6, 9), QPointF(9, 12));
        p.drawLine(QPointF(9, 12), QPointF(6, 15));
        p.drawLine(QPointF(11, 17), QPointF(17, 17));
        p.setPen(QPen(QColor(60, 60, 60), 2));
        p.drawLine(QPointF(10, 25), QPointF(18, 25));
    });
}

QPixmap variablesPicture()
{
    return drawnPicture(QSize(28, 28), [&](QPainter &p) {
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(QColor(0xC0, 0xC0, 0xC0));
        p.drawRect(QRectF(2.5, 5.5, 23, 7));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 12.5, 23, 9));
        p.drawLine(QPointF(10.5, 5.5), QPointF(10.5, 21.5));
        p.drawLine(QPointF(18.5, 5.5), QPointF(18.5, 21.5));
        p.setPen(QPen(QColor(0, 120, 125), 1.5));
        p.drawLine(QPointF(4, 17), QPointF(9, 17));
        p.drawLine(QPointF(12, 17), QPointF(17, 17));
    });
}

// The timer monitor's picture: a stopwatch face with its hand near the top.
QPixmap timerMonitorPicture()
{
    return drawnPicture(QSize(28, 28), [&](QPainter &p) {
        p.setPen(QPen(QColor(60, 60, 60), 1.5));
        p.setBrush(QColor(255, 128, 0));
        p.drawRect(QRectF(12, 2, 4, 3));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(14, 15.5), 10, 10);
        p.setPen(QPen(QColor(200, 0, 0), 2));
        p.drawLine(QPointF(14, 15.5), QPointF(18, 9));
        p.setPen(QPen(QColor(0, 160, 0), 2));
        p.drawLine(QPointF(14, 15.5), QPointF(14, 21));
    });
}

} // namespace

RunControl::RunControl(frmMain &window)
    : mWindow(window), mRun(std::make_unique<Interpreter>(window.state()))
{
    mRun->setHost(this);
    mWindow.connectBoardTo(*mRun);
    mWindow.connectSimulationTo(*mRun);
    registerInternetBlocks(mRun->blocks(), *this);
    mScreen = new frmScreen(mRun->console, &mWindow);
    frmWindow::install(*mRun, &mWindow);
    // "Clear Visual IO Bits" also clears the monitor's first row.
    mWindow.simulation().projects.addClearHook([this] { mRun->timers.clearRow0(); });
    buildMenus();
    buildToolbarPictures();
    connectControls();
}

RunControl::~RunControl()
{
    // The run ends, then its windows go before the interpreter they show.
    mRun->setHost(nullptr);
    mRun->TerminateExecution();
    delete mScreen;
    delete mVars;
    delete mStack;
    delete mMessages;
    delete mTimerMonitor.data();
}

// ---- Building ---------------------------------------------------------------

void RunControl::buildMenus()
{
    QMenuBar *bar = mWindow.menuBar();
    mnuView = new QMenu(QStringLiteral("&View"), &mWindow);
    mnuView->setObjectName(QStringLiteral("mnuView"));
    // View stands between File and Option.
    bar->insertMenu(mWindow.mnuOption ? mWindow.mnuOption->menuAction() : nullptr, mnuView);
    mnuconsole = addNamedAction(mnuView, QStringLiteral("mnuconsole"), QStringLiteral("Console Window"));
    mnuVariable = addNamedAction(mnuView, QStringLiteral("mnuVariable"), QStringLiteral("Variable Window"));
    mnuStack = addNamedAction(mnuView, QStringLiteral("mnuStack"), QStringLiteral("Stack Window"));
    mnuTimer = addNamedAction(mnuView, QStringLiteral("mnuTimer"), QStringLiteral("Timer Monitoring Window"));

    mnuRRun = bar->addMenu(QStringLiteral("&Run"));
    mnuRRun->setObjectName(QStringLiteral("mnuRRun"));
    mnu_Run = addNamedAction(mnuRRun, QStringLiteral("mnu_Run"), QStringLiteral("Run Tarnwick"));
    mnu_Stop = addNamedAction(mnuRRun, QStringLiteral("mnu_Stop"), QStringLiteral("Stop Tarnwick"));
}

void RunControl::buildToolbarPictures()
{
    // The main window places them in the strip.
    Image24 =
        mWindow.addStripButton(QStringLiteral("Image24"), QStringLiteral("Screen Console"), consolePicture(), 327);
    Image26 = mWindow.addStripButton(QStringLiteral("Image26"), QStringLiteral("Runtime Variable Monitor"),
                                     variablesPicture(), 361);
    Image27 = mWindow.addStripButton(QStringLiteral("Image27"), QStringLiteral("On Delay Timer Monitoring"),
                                     timerMonitorPicture(), 395);
}

void RunControl::connectControls()
{
    frmMain &w = mWindow;
    connect(w.Image11, &XpBs::click, this, &RunControl::Run);
    connect(w.Image13, &XpBs::click, this, &RunControl::Stop);
    connect(w.Image14, &XpBs::click, this, &RunControl::Pause);
    connect(w.Image15, &XpBs::click, this, &RunControl::Continue);
    for (XpBs *b : {w.Image11, w.Image13, w.Image14, w.Image15})
        b->setCursor(Qt::PointingHandCursor);
    connect(mnu_Run, &QAction::triggered, this, &RunControl::Run);
    connect(mnu_Stop, &QAction::triggered, this, &RunControl::Stop);

    // The canvas pop-up (its Stop ends the run through the window's request).
    EditorControls &ed = w.editor();
    connect(ed.mRun, &QAction::triggered, this, &RunControl::RunFromPopup);
    connect(ed.mnupause, &QAction::triggered, this, &RunControl::Pause);
    connect(ed.mnucontinue, &QAction::triggered, this, &RunControl::Continue);
    connect(ed.mnupconsole, &QAction::triggered, this, &RunControl::mnuconsole_Click);
    connect(&w, &frmMain::TerminateExecutionRequested, mRun.get(), &Interpreter::TerminateExecution);

    // F5..F8 on the canvas; a focused block picture takes them and has no
    // use for them.
    connect(w.WorkSpace, &CanvasView::keyDown, this, [this](int key, int) {
        if (mWindow.blockHasFocus())
            return;
        switch (key) {
        case Qt::Key_F5:
            Run();
            break;
        case Qt::Key_F6:
            Stop();
            break;
        case Qt::Key_F7:
            Pause();
            break;
        case Qt::Key_F8:
            Continue();
            break;
        default:
            break;
        }
    });

    // The delay slider drives the step delay; the run's limits drive the slider.
    connect(w.scroll_ExecutionDelay, &ctlTcrollBar::Change, this,
            [this] { mRun->scroll_ExecutionDelay_Change(mWindow.scroll_ExecutionDelay->Value()); });
    connect(mRun.get(), &Interpreter::delaySliderChanged, this, &RunControl::mirrorDelaySlider);
    mirrorDelaySlider();

    // The windows of a run open through the main window's opener table.
    connect(&w.state().messages, &MessageLog::showRequested, this, &RunControl::showMessageWindow);

    // Editing refuses some commands while the run timer is on.
    w.isRunning = [this] { return mRun->timerRunnerEnabled(); };
    // The file commands refuse while a run is under way, paused ones too.
    w.isRunActive = [this] { return mRun->isRunActive(); };
}

void RunControl::mirrorDelaySlider()
{
    const DelaySlider &s = mRun->delaySlider();
    ctlTcrollBar *bar = mWindow.scroll_ExecutionDelay;
    bar->setMin(s.minimum);
    bar->setMax(s.maximum);
    bar->setEnabledState(s.enabled);
    if (bar->Value() != s.value)
        bar->setValue(s.value);
}

// ---- Commands ------------------------------------------------------------------

void RunControl::Run()
{
    mRun->Run();
}

void RunControl::RunFromPopup()
{
    mRun->RunFromPopup();
}

void RunControl::Stop()
{
    mRun->Stop();
}

void RunControl::Pause()
{
    mRun->PauseRun();
}

void RunControl::Continue()
{
    mRun->ContinueRun();
}

void RunControl::mnuconsole_Click()
{
    mScreen->showConsole();
}

frmVars *RunControl::varsWindow()
{
    if (!mVars)
        mVars = new frmVars(mRun->vars, &mWindow);
    return mVars;
}

frmStack *RunControl::stackWindow()
{
    if (!mStack)
        mStack = new frmStack(mRun->stack, &mWindow);
    return mStack;
}

void RunControl::mnuVariable_Click()
{
    frmVars *v = varsWindow();
    v->show();
    v->raise();
}

void RunControl::mnuStack_Click()
{
    frmStack *s = stackWindow();
    s->show();
    s->raise();
}

Form9 *RunControl::timerMonitor() const
{
    return mTimerMonitor;
}

void RunControl::mnuTimer_Click()
{
    if (!mTimerMonitor)
        mTimerMonitor = new Form9(mRun->timers, &mWindow);
    mTimerMonitor->show();
    mTimerMonitor->raise();
}

void RunControl::showMessageWindow()
{
    if (mMessages)
        return; // the window shows itself with each message
    mMessages = new frm_mBox(mWindow.state(), &mWindow);
    mMessages->show();
    mMessages->raise();
}

// ---- RunHost -------------------------------------------------------------------

bool RunControl::ConfirmSaveChanges()
{
    return mWindow.askToSaveChanges();
}

void RunControl::ConfirmSaveBeforeReplacing()
{
    mWindow.files().ConfirmSaveBeforeReplacing();
}

void RunControl::setFileAndOptionMenusEnabled(bool enabled)
{
    if (mWindow.mnufile)
        mWindow.mnufile->menuAction()->setEnabled(enabled);
    setOptionMenuEnabled(enabled);
}

void RunControl::setOptionMenuEnabled(bool enabled)
{
    if (mWindow.mnuOption)
        mWindow.mnuOption->menuAction()->setEnabled(enabled);
}

void RunControl::setStatusLabel(const QString &text, std::uint32_t color)
{
    showStatus(mWindow.Label27, text, color);
}

void RunControl::stopBotTimers()
{
    mWindow.Timer16->stop();
    mWindow.Timer15->stop();
}

void RunControl::SetTelegramStatus(int state)
{
    mWindow.SetTelegramStatus(state);
}

void RunControl::addLogLine(const QString &line)
{
    // A failure's line may quote a reply or a value of any length: the list
    // shows what a screen can show of it.
    mWindow.List1->addItem(platform::shownText(line));
    mWindow.List1->scrollToBottom();
}

void RunControl::StartTelegramBot(const QString &token)
{
    mWindow.StartTelegramBot(token);
}

QString RunControl::takeLastTelegramText()
{
    return std::exchange(mWindow.mLastTelegramText, QString());
}

Interpreter &frmMain::interpreter() const
{
    return mRunControl->interpreter();
}
