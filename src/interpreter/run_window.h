#pragma once
// The run-time user window `frmWindow` (caption "Window"): the window a
// flowchart builds with a WINDOW block, its objects' events that call
// sub-flowcharts, and the ASSIGN side of it (OBJECT.PROPERTY).
//
// One frmWindow per interpreter, made by the first WINDOW block (or by the
// main window beforehand, so that it is owned by it) with `install`: it is
// then the interpreter's ObjectAssignment and lives as long as the
// interpreter. "Loading" builds the window's objects; "unloading" hides it
// and drops them.
//
// The WINDOW block (registerWindowBlocks) switches the run timer off, builds
// the window from the block's texts when none is loaded (win_module.h),
// shows it and stays the current block: the run waits there. A window with
// an on-load function is shown only once that function has come back to the
// block, so it appears as the function left it (size, texts), centred. A
// client size larger than the screen's available area is limited to it
// (what the flowchart reads back is the size the window has). An event of an
// object with a function name calls that flowchart like a FUNCTION block,
// with the frame PARAM, the event's parameter text, "SUB_RETURN", the
// caller's file name and the block that was due; its STOP comes back to the
// WINDOW block, which waits again.
//
//   object   first event -> FUNCTION1     second event -> FUNCTION2   text
//   BUTTON   click                        right button down           NO_PARAMETERS
//   LABEL    right button down            (none)                      NO_PARAMETERS
//   TAREA    left button down             right button down           X,Y in twips
//   TBOX     left button down             right button down           X,Y in twips
//   PIC      left button down             right button down           X,Y in pixels
//
// Event calls start once the event is over and between two steps
// (`Interpreter::afterStep`), never inside a control's handler or a block.
// Closing the window while the run waits at the WINDOW block goes on behind
// it; a close while an event's function runs is kept until the function
// returns to that block, and the run goes on behind it then. The end of a
// run unloads an activated window (`runTerminated`).
#include "interpreter/object_assignment.h"

#include <QMargins>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

class Interpreter;
class cBlock;
class cGUI_obj;
class GUI_Collection;

class frmWindow : public QWidget, public ObjectAssignment {
    Q_OBJECT
public:
    ~frmWindow() override;

    // Makes the interpreter's window (owned by the interpreter; `owner`
    // keeps it above and lends it its icon) and installs it as the
    // interpreter's ObjectAssignment.
    static frmWindow &install(Interpreter &run, QWidget *owner = nullptr);
    // The installed window, or null.
    static frmWindow *of(const Interpreter &run);

    // ---- ObjectAssignment ------------------------------------------------
    bool gWindowLoaded() const override { return mLoaded; }
    // One assignment between a variable and an object's or the window's
    // property (see run_window.cpp for the properties); false after a
    // message in the message window.
    bool processObjectDefinition(const QString &p1, const QString &p2) override;

    // ---- State ------------------------------------------------------------
    bool gWindowActivated() const { return mActivated; }
    bool gWindowResizing() const { return mResizing; }
    bool gWindowClosingByProgram() const { return mClosingByProgram; }
    // The loaded window's objects (none while unloaded).
    GUI_Collection *theGUI() const { return mGUI.get(); }
    const QString &windowFile() const { return mWindowFile; }

    // ---- The WINDOW block ---------------------------------------------------
    void WINDOW_block(cBlock &block);
    // Builds the window from the block's texts; a failure unloads it again
    // and passes the error on.
    void Form_Load(const cBlock &block);
    // Hides the window and drops its objects.
    void Form_Unload();
    // The window was activated (its activation event; tests call it where
    // the platform activates nothing).
    void Form_Activate();

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    frmWindow(Interpreter &run, QWidget *owner);

    void showWindow();
    // Starts the on-load function; the window shows once it is back at the
    // WINDOW block.
    void callOnLoadFunction();
    // The client size, no larger than the screen's available area (less
    // the window's frame).
    QSize limitedToScreen(QSize client) const;
    // The window manager's frame around the client area (estimated from the
    // main window's until this window has been shown).
    QMargins frameMargins() const;
    // The outer size, frame included (with the estimated frame before the
    // window has been shown).
    QSize outerSize() const;
    void SetClientSize(const QString &spec);
    void BuildGUIObjects(const QString &spec, bool keyed);
    void CallWindowFunction(const QString &name, const QString &parameterText);
    void callWindowFunctionNow(const QString &name, const QString &parameterText);
    // An event's call, once the event is over.
    void postWindowFunction(const QString &name, const QString &parameterText);
    void objBUTTON_Click(int Index);
    void objBUTTON_MouseDown(int Index, Qt::MouseButton Button);
    void objlabel_MouseDown(int Index, Qt::MouseButton Button);
    void objPIC_MouseDown(int Index, Qt::MouseButton Button, const QPointF &at);
    void objTAREA_MouseDown(int Index, Qt::MouseButton Button, const QPointF &at);
    void objTBOX_MouseDown(int Index, Qt::MouseButton Button, const QPointF &at);
    void textFieldMouseDown(cGUI_obj *object, Qt::MouseButton Button, const QPointF &at);
    void Form_Resize();
    void Form_QueryUnload();
    void onRunTerminated();
    // Whether the on-resize function may be called now.
    bool resizeCallAllowed() const;

    bool readProperty(const QString &p1, const QString &p2);
    bool writeProperty(const QString &p1, QString &p2);
    void cannotDo(const QString &p1, const QString &p2, const QString &why);
    // The window's outer size in pixels, and setting it.
    void setOuterSize(int width, int height);

    Interpreter &mRun;
    QPointer<QWidget> mOwner;
    std::unique_ptr<GUI_Collection> mGUI;
    QString mOnLoadFunction;
    QString mOnResizeFunction;
    QString mWindowFile;
    bool mLoadDone = false;
    bool mLoaded = false;
    bool mActivated = false;
    bool mResizing = false;
    bool mClosingByProgram = false;
    // Centred over the owner when shown after a build.
    bool mPlaceOnShow = false;
    // The on-load function has been started and the window waits for it
    // to come back before it is shown.
    bool mOnLoadPending = false;
    bool mShownOnce = false;
    // Counts the builds, so that an event of an unloaded window calls nothing.
    std::uint64_t mGeneration = 0;
    // The client size the on-resize function last saw (or the program set).
    QSize mHandledSize;
    // The WINDOW block the run last waited at (file name and key), and the
    // same when the user closed the window while an event's function ran.
    struct BlockPlace {
        QString file, key;
        bool operator==(const BlockPlace &) const = default;
    };
    BlockPlace mHeldAt;
    BlockPlace mCloseWhenBackAt;
};
