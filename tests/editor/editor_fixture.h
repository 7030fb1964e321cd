#pragma once
// A main window started offscreen on a canvas of 800 x 600 pixels, with
// helpers that synthesize mouse and key events on the canvas, property
// dialogs that answer from a script, and pop-up menus that are recorded
// (and optionally chosen from) instead of shown.
#include "editor/creation_defaults.h"
#include "editor/editor_controls.h"
#include "editor/main_window.h"
#include "editor/main_window_run.h"
#include "editor/property_dialogs.h"
#include "editor/startup.h"
#include "interpreter/interpreter.h"
#include "model/program_state.h"
#include "support/printers.h"
#include "support/recording_ui.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <deque>
#include <gtest/gtest.h>

// The main window as the start leaves it, offscreen, without the splash
// wait, on a canvas of 800 x 600 pixels.
inline std::unique_ptr<frmMain> startWindowForTest(ProgramState &state)
{
    startupHooks() = {};
    StartOptions options;
    options.splashMs = 0;
    options.maximized = false;
    std::unique_ptr<frmMain> window = Main(state, options);
    window->endProgram = [] {};
    window->WorkSpace->resize(800, 600);
    return window;
}

// A started main window with recorded message boxes, unloaded as the
// program unloads it.
struct MainWindowTest : ::testing::Test {
    RecordingUi ui;
    ProgramState state;
    std::unique_ptr<frmMain> window;

    void SetUp() override { window = startWindowForTest(state); }
    void TearDown() override
    {
        window->Form_Unload();
        startupHooks() = {};
    }
    // Clears the untitled template, so that a test builds its flowchart
    // from nothing.
    void startEmpty()
    {
        state.theBlockCollection.clear();
        state.theLineCollection.clear();
        state.gModified = false;
        state.messages.clear();
    }
    Interpreter &run() { return window->interpreter(); }
    RunControl &rc() { return window->runControl(); }
};

// Dialogs that write the scripted type (or "" for Exit) into the new block.
struct FakeDialogs : PropertyDialogs {
    struct Answer {
        QString type;     // "" = Exit
        QString param1;
    };
    std::deque<Answer> answers;
    QStringList shown;    // dialog names, in order
    QStringList armed;    // keywords armed
    int edits = 0;
    int duplicates = 0;

    void toolArmed(frmMain &, const QString &keyword) override { armed << keyword; }
    void showNewBlockDialog(frmMain &window, const CreationRow &row, const QString &, cBlock &block) override
    {
        shown << QString::fromLatin1(row.dialog);
        // The dialog finds its block as the selected one.
        EXPECT_EQ(window.selectedBlock().get(), &block);
        if (answers.empty())
            return;
        const Answer a = answers.front();
        answers.pop_front();
        if (a.type.isEmpty())
            return;
        block.zAction = a.type;
        block.zParam[1] = a.param1;
        block.setCaptionToAction();
        window.state().gModified = true;
    }
    void EditSelectedBlock(frmMain &) override { ++edits; }
    void mnukil_Click(frmMain &) override { ++duplicates; }
};

struct EditorTest : ::testing::Test {
    RecordingUi ui;
    ProgramState state;
    std::unique_ptr<frmMain> window;
    FakeDialogs dialogs;
    QStringList menusShown;       // object names of the pop-ups shown
    QString menuChoice;           // object name of the item to choose, "" for none
    bool running = false;

    void SetUp() override
    {
        window = startWindowForTest(state);
        window->setPropertyDialogs(&dialogs);
        window->isRunning = [this] { return running; };
        window->showPopupMenu = [this](QMenu &menu) {
            menusShown << menu.objectName();
            if (menuChoice.isEmpty())
                return;
            for (QAction *a : menu.findChildren<QAction *>()) {
                if (a->objectName() == menuChoice) {
                    a->trigger();
                    return;
                }
            }
            ADD_FAILURE() << "no item " << menuChoice.toStdString();
        };
        state.gModified = false;
        state.messages.clear();
    }
    void TearDown() override
    {
        window->Form_Unload();
        startupHooks() = {};
    }

    frmMain &w() { return *window; }
    EditorControls &ed() { return window->editor(); }

    // ---- Mouse and keys on the canvas (canvas pixels) ----
    void send(QEvent::Type type, QPointF p, Qt::MouseButton button, Qt::MouseButtons held)
    {
        const QPointF view = window->WorkSpace->toView(p);
        QMouseEvent e(type, view, window->WorkSpace->mapToGlobal(view), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(window->WorkSpace, &e);
    }
    void press(QPointF p, Qt::MouseButton b = Qt::LeftButton) { send(QEvent::MouseButtonPress, p, b, b); }
    void release(QPointF p, Qt::MouseButton b = Qt::LeftButton) { send(QEvent::MouseButtonRelease, p, b, Qt::NoButton); }
    void moveTo(QPointF p, Qt::MouseButtons held = Qt::LeftButton) { send(QEvent::MouseMove, p, Qt::NoButton, held); }
    void click(QPointF p, Qt::MouseButton b = Qt::LeftButton)
    {
        press(p, b);
        release(p, b);
    }
    void doubleClick(QPointF p)
    {
        click(p);
        send(QEvent::MouseButtonDblClick, p, Qt::LeftButton, Qt::LeftButton);
        release(p);
    }
    void ctrlKey(Qt::Key key)
    {
        const QString text(QChar(key - Qt::Key_A + 1));
        QKeyEvent e(QEvent::KeyPress, key, Qt::ControlModifier, text);
        QCoreApplication::sendEvent(window->WorkSpace, &e);
    }

    // ---- Flowchart helpers ----
    // A block placed directly through the model at left, top, with the type.
    BlockPtr block(const QString &key, double left, double top, const QString &type = QStringLiteral("OUTPUT"),
                   int width = 90, int height = 30)
    {
        BlockPtr b = state.theBlockCollection.AddShape(0, key, 0, 0);
        b->setShapeLeft(left);
        b->setShapeTop(top);
        b->setShapeWidth(width);
        b->setShapeHeight(height);
        b->zAction = type;
        return b;
    }
    // The middle of a block's picture.
    QPointF middle(const BlockPtr &b)
    {
        const ShapeElement *e = b->element();
        return {e->left + e->width / 2, e->top + e->height / 2};
    }
    // Selects a then b with clicks (b selected, a previous).
    void selectPair(const BlockPtr &a, const BlockPtr &b)
    {
        click(middle(a));
        click(middle(b));
    }
    // Arms a tool and clicks the canvas; the block created, or null.
    BlockPtr create(const QString &keyword, QPointF at)
    {
        window->mPendingTool = keyword;
        const int before = state.theBlockCollection.count();
        click(at);
        if (state.theBlockCollection.count() == before)
            return nullptr;
        return state.theBlockCollection.Item(state.theBlockCollection.count());
    }
    int lineCount() const { return state.theLineCollection.count(); }
    QStringList lineCaptions() const
    {
        QStringList c;
        for (const auto &l : state.theLineCollection)
            c << l->sCaption();
        return c;
    }
    bool messaged(const QString &text) const { return state.messages.text().contains(text); }
};
