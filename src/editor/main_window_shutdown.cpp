// Closing the main window: the save question, the one routine that stops
// everything, the Exit menu item and the end of the session.
#include "editor/main_window.h"
#include "editor/guarded.h"

#include "board/avrdude_runner.h"
#include "controls/tcroll_bar.h"
#include "interpreter/interpreter.h"
#include "model/file_commands.h"
#include "model/helpers.h"
#include "model/program_state.h"
#include "platform/ui.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTimer>

namespace {

// While a sub-program runs it is the open flowchart, and the flowchart it
// was called from waits in memory with its unsaved edits. The sub-program's
// own changes are asked about first, while closing can still be cancelled
// (false then); ending the run then brings the caller back when it was
// changed, so the save question that follows is asked about it. Each
// changed file has its own question.
bool bringBackTheCaller(frmMain &w)
{
    if (w.interpreter().heldCallerCount() == 0)
        return true;
    if (!w.files().ConfirmSaveChanges())
        return false;
    // Saved, or dropped with No: not asked about again.
    w.state().gModified = false;
    emit w.TerminateExecutionRequested();
    return true;
}

} // namespace

bool frmMain::Form_QueryUnload(int reason)
{
    if (reason != 0 && reason != 2)
        return false;
    try {
        if (!bringBackTheCaller(*this) || !askToSaveChanges())
            return true;
    } catch (...) {
        // Nothing was decided: keep the window and the flowchart.
        return true;
    }
    SafeShutdown();
    return false;
}

void frmMain::Form_Unload()
{
    if (!mState.mShuttingDown)
        SafeShutdown();
}

void frmMain::closeEvent(QCloseEvent *event)
{
    if (!mUnloading && Form_QueryUnload(0)) {
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
    // Once the main window is gone the program ends, whatever else is open.
    if (endProgram)
        endProgram();
}

void frmMain::SafeShutdown()
{
    // Every step runs even when one before it failed.
    const auto step = RunIgnoringErrors;
    step([this] {
        mState.mShuttingDown = true;
        ++mSafeShutdownRuns;
    });
    step([this] {
        for (const char *name : {"Timer14", "Timer15", "Timer16"})
            if (auto *timer = findChild<QTimer *>(QLatin1String(name)))
                timer->stop();
    });
    step([this] {
        // The interpreter's on-delay timer ticks (Timer3..Timer12) and the
        // stopwatch tick (Timer13) live outside the window's children.
        if (!mRunControl)
            return;
        for (int n = 3; n <= 13; ++n)
            if (auto *timer = interpreter().findChild<QTimer *>(QStringLiteral("Timer%1").arg(n)))
                timer->stop();
    });
    step([this] { emit SerCloseRequested(); });
    // A firmware upload's avrdude, and whatever it started, ends with the
    // program.
    step([] { AvrdudeRunner::StopAll(); });
    step([this] {
        for (QTimer *timer : findChildren<QTimer *>())
            timer->stop();
    });
    step([this] { mBoardConnected = false; });
    step([this] { emit TerminateExecutionRequested(); });
    step([] {
        for (QWidget *window : QApplication::topLevelWidgets())
            for (QTimer *timer : window->findChildren<QTimer *>())
                timer->stop();
    });
    step([] { UnsubclassAll(); });
    // Every other window goes with the main window (tool windows only hide
    // on their own close box, so they are hidden here, not closed).
    step([this] {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window != this && window->isVisible())
                window->hide();
    });
}

void frmMain::mnuExit_Click()
{
    // Exit asks the same question as the close box: a modified flowchart
    // is never dropped without asking.
    try {
        if (!bringBackTheCaller(*this) || !askToSaveChanges())
            return;
    } catch (...) {
        return;
    }
    try {
        for (QTimer *timer : findChildren<QTimer *>())
            timer->stop();
    } catch (...) {
    }
    SafeShutdown();
    mUnloading = true;
    close();
}

void frmMain::SessionEnd(int reason)
{
    if (Form_QueryUnload(reason))
        return;
    Form_Unload();
    mUnloading = true;
    close();
}
