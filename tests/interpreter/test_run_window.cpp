// The run-time user window: the WINDOW block, its objects' events that
// call sub-flowcharts, and the property assignments of ASSIGN.
#include "controls/cut_text_box.h"
#include "controls/key_note.h"
#include "interpreter/gui_objects.h"
#include "interpreter/run_window.h"
#include "interpreter/win_module.h"
#include "platform/shown_text.h"
#include "run_fixture.h"
#include "support/file_bytes.h"
#include "support/peak_memory.h"
#include "support/shown_bounds.h"
#include "support/temporary_data_root.h"
#include "support/test_settings.h"
#include "support/user_input.h"
#include "support/wait.h"
#include "support/window_manager.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QGuiApplication>
#include <QScreen>
#include <functional>
#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <optional>

// ---- Reading the block's texts ----------------------------------------------------

TEST(WinModule, NextTokenTakesTheTextBeforeTheDelimiter)
{
    const struct {
        const char *text;
        const char *token;
        const char *rest;
    } cases[] = {
        {"a|b|", "a", "b|"}, {"|b", "", "b"},     {"no bar", "", "no bar"},
        {" x |", " x ", ""}, {"", "", ""},        {"a||", "a", "|"},
    };
    for (const auto &c : cases) {
        QString text = c.text;
        EXPECT_EQ(NextToken(text, "|"), c.token) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
    }
}

TEST(WinModule, RecordsAreReadUpToTheFirstEmptyType)
{
    QString spec = "LABEL|lblCount|0|120|120|2400|375|||BUTTON|btnAdd|Add one|120|600|1200|480|AddOne||";
    const auto label = NextGuiObjectRecord(spec);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->TYPE, "LABEL");
    EXPECT_EQ(label->ID, "lblCount");
    EXPECT_EQ(label->TEXT, "0");
    EXPECT_EQ(label->X, 120);
    EXPECT_EQ(label->W, 2400);
    EXPECT_EQ(label->FUNCTION1, "");
    const auto button = NextGuiObjectRecord(spec);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->TEXT, "Add one");
    EXPECT_EQ(button->Y, 600);
    EXPECT_EQ(button->H, 480);
    EXPECT_EQ(button->FUNCTION1, "AddOne");
    EXPECT_FALSE(NextGuiObjectRecord(spec));

    // A record cut short after its TYPE ends the records.
    QString cut = "PIC";
    EXPECT_FALSE(NextGuiObjectRecord(cut));
    // Coordinates round to even and must fit in 16 bits.
    QString rounded = "PIC|p||2.5|3.5|-0.5|abc|||";
    const auto pic = NextGuiObjectRecord(rounded);
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->X, 2);
    EXPECT_EQ(pic->Y, 4);
    EXPECT_EQ(pic->W, 0);
    EXPECT_EQ(pic->H, 0);
    QString tooFar = "PIC|p||40000|0|0|0|||";
    try {
        NextGuiObjectRecord(tooFar);
        ADD_FAILURE() << "no overflow";
    } catch (const RunError &e) {
        EXPECT_EQ(e.number(), 6);
    }
    EXPECT_EQ(ReadClientSize("4800|3600|"), QSizeF(4800, 3600));
    EXPECT_EQ(ReadClientSize(""), QSizeF(0, 0));
}

// ---- The window in a run ------------------------------------------------------------

namespace {

const QString kObjects = "LABEL|lblCount|0|120|120|2400|375|||BUTTON|btnAdd|Add one|120|600|1200|480|AddOne||";

} // namespace

class RunWindowTest : public RunFixture {
protected:
    QTemporaryDir dir;
    QString folder() const { return dir.path() + "/"; }
    QString window;  // the WINDOW block's key
    QString behind;  // the block behind it

    RunWindowTest()
    {
        state.gCurrentFile = folder() + "main.wkz";
        state.gCurrentDir = folder();
        run.scroll_ExecutionDelay_Change(0);
        // TEST_CLOSE: the user closes the run-time window.
        run.blocks().replaceBlock("TEST_CLOSE", [](Interpreter &r, cBlock &) {
            frmWindow::of(r)->close();
            r.leaveBy();
        });
    }

    // START -> WINDOW -> TEST_SET behind=1 -> STOP.
    void buildMain(const QString &objects = kObjects, const QString &functions = "", const QString &size = "4800|3600|")
    {
        window = flow.block("WINDOW", {size, objects, functions});
        behind = flow.block("TEST_SET", {"behind", "1"});
        flow.chain({flow.block("START"), window, behind, flow.block("STOP")});
    }

    // A function file: START, the blocks, STOP.
    void writeFunction(const QString &name, const std::function<QStringList(FlowBuilder &)> &blocks)
    {
        writeFlowchart(dir.path(), name + ".wkz", [&](FlowBuilder &f) {
            QStringList keys{f.block("START")};
            keys << blocks(f);
            keys << f.block("STOP");
            for (int i = 1; i < keys.size(); ++i)
                f.line(keys[i - 1], keys[i]);
        });
    }

    frmWindow &win() const { return *frmWindow::of(run); }
    cGUI_obj &object(const QString &id) const { return win().theGUI()->Item(id); }
    QWidget *control(const QString &id) const { return object(id).objGUI; }

    // The run waits at the WINDOW block.
    bool waitingAtWindow() const
    {
        return run.isRunActive() && !run.timerRunnerEnabled() && run.gCurrentBlock
            && run.gCurrentBlock->zAction == "WINDOW";
    }

    void runToWindow()
    {
        run.Run();
        ASSERT_TRUE(waitingAtWindow()) << qPrintable(state.messages.text());
        win().Form_Activate();
    }

    void click(QWidget *widget, Qt::MouseButton button = Qt::LeftButton, std::optional<QPoint> at = {})
    {
        if (at && at->isNull()) {
            // QTest takes the point 0,0 for "the centre": the first pixel
            // gets its press and release by hand.
            const QPointF global = widget->mapToGlobal(QPointF(0, 0));
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(0, 0), global, button, button, {});
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(0, 0), global, button, {}, {});
            QApplication::sendEvent(widget, &press);
            QApplication::sendEvent(widget, &release);
            return;
        }
        QTest::mouseClick(widget, button, {}, at ? *at : widget->rect().center());
    }

    // Lets events run until the run waits at the WINDOW block again (or ended).
    bool settle()
    {
        platform::pumpEvents(); // the event's call comes once the event is over
        return waitUntil([this] { return waitingAtWindow() || !run.isRunActive(); });
    }
};

TEST_F(RunWindowTest, TheWindowShowsItsObjectsAndTheRunWaits)
{
    buildMain(kObjects + "BUTTON|btnWide|Wide|0|1200|0|0|||");
    run.Run();
    EXPECT_EQ(state.messages.text(), "");
    ASSERT_TRUE(waitingAtWindow());
    EXPECT_EQ(run.gCurrentBlock->TagID(), window);
    frmWindow &w = win();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.gWindowLoaded());
    EXPECT_EQ(w.windowTitle(), "Window");
    EXPECT_EQ(TwipsPerPixelX(), 15);
    EXPECT_EQ(w.size(), QSize(320, 240)); // 4800 x 3600 twips

    auto *label = qobject_cast<QLabel *>(control("lblCount"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "0");
    EXPECT_EQ(label->geometry(), QRect(8, 8, 160, 25));
    auto *button = qobject_cast<QPushButton *>(control("BTNADD")); // names in any case
    ASSERT_TRUE(button);
    EXPECT_EQ(button->text(), "Add one");
    EXPECT_EQ(button->geometry(), QRect(8, 40, 80, 32));
    // W and H of 0 keep the template size.
    EXPECT_EQ(object("btnWide").w(), 1245);
    EXPECT_EQ(object("btnWide").h(), 480);
    EXPECT_FALSE(run.vars.exists("behind"));
}

TEST_F(RunWindowTest, AButtonCallsItsFunctionAndTheRunComesBackToTheWindow)
{
    writeFunction("AddOne", [](FlowBuilder &f) {
        return QStringList{f.block("TEST_SET", {"seen", "PARAM"}), f.block("ASSIGN", {"lblCount.TEXT", "1"}),
                           f.block("DEFINITION", {"RETURN", "added"})};
    });
    buildMain();
    runToWindow();
    click(control("btnAdd"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(state.messages.text(), "");
    EXPECT_EQ(run.getVar("seen"), "NO_PARAMETERS");
    EXPECT_EQ(qobject_cast<QLabel *>(control("lblCount"))->text(), "1");
    EXPECT_EQ(run.getVar("SUB_RETURN"), "added");
    EXPECT_EQ(state.gCurrentFile, folder() + "main.wkz");
    ASSERT_TRUE(waitingAtWindow());
    EXPECT_EQ(run.gCurrentBlock->TagID(), window);
    EXPECT_FALSE(run.vars.exists("behind"));
    EXPECT_TRUE(win().isVisible());
    // Only the bottom frame is left on the stack.
    EXPECT_EQ(run.Sp(), CallStack::kEmpty - 5);
}

TEST_F(RunWindowTest, ObjectEventsCallTheirFunctionsWithTheirParameterTexts)
{
    writeFunction("Took", [](FlowBuilder &f) { return QStringList{f.block("TEST_SET", {"took", "PARAM"})}; });
    writeFunction("Other", [](FlowBuilder &f) { return QStringList{f.block("TEST_SET", {"other", "PARAM"})}; });
    buildMain("PIC|pic1||1500|1500|0|0|Took|Other|LABEL|lbl|x|0|0|0|0|Took|Other|BUTTON|btn|b|0|600|0|0|Took|Other|"
              "TBOX|box|t|0|2400|0|0|Took|Other|TAREA|area|t|3000|0|0|0|Took|Other|");
    runToWindow();
    auto *pic = static_cast<PictureArea *>(control("pic1"));
    auto *area = qobject_cast<QPlainTextEdit *>(control("area"));
    // The multi-line text measures inside its border, as a picture does:
    // its first pixel is 0,0.
    ASSERT_GT(area->viewport()->mapTo(area, QPoint(0, 0)).x(), 0) << "the field has a border";
    const struct {
        QWidget *target;
        Qt::MouseButton button;
        QPoint at;
        const char *took;
        const char *other;
    } cases[] = {
        // A picture gives pixels inside its border.
        {pic, Qt::LeftButton, pic->contentsRect().topLeft() + QPoint(35, 12), "35,12", ""},
        {pic, Qt::RightButton, pic->contentsRect().topLeft() + QPoint(1, 2), "", "1,2"},
        // A label answers its right button only, with its first function.
        {control("lbl"), Qt::RightButton, {5, 5}, "NO_PARAMETERS", ""},
        {control("lbl"), Qt::LeftButton, {5, 5}, "", ""},
        {control("btn"), Qt::LeftButton, {5, 5}, "NO_PARAMETERS", ""},
        {control("btn"), Qt::RightButton, {5, 5}, "", "NO_PARAMETERS"},
        {control("btn"), Qt::MiddleButton, {5, 5}, "", ""},
        // Text fields give twips.
        {control("box"), Qt::LeftButton, {2, 3}, "30,45", ""},
        {control("box"), Qt::LeftButton, {0, 0}, "0,0", ""},
        {area->viewport(), Qt::RightButton, {4, 4}, "", "60,60"},
        {area->viewport(), Qt::LeftButton, {4, 4}, "60,60", ""},
        // The first pixel of each, inside its border.
        {area->viewport(), Qt::LeftButton, {0, 0}, "0,0", ""},
        {pic, Qt::LeftButton, pic->contentsRect().topLeft(), "0,0", ""},
    };
    int n = 0;
    for (const auto &c : cases) {
        run.clearVars();
        click(c.target, c.button, c.at);
        ASSERT_TRUE(settle());
        for (int i = 0; i < 3; ++i)
            platform::pumpEvents(); // an event that calls nothing
        EXPECT_EQ(run.vars.exists("took") ? run.getVar("took") : "", c.took) << n;
        EXPECT_EQ(run.vars.exists("other") ? run.getVar("other") : "", c.other) << n;
        EXPECT_TRUE(waitingAtWindow()) << n;
        ++n;
    }
    EXPECT_EQ(state.messages.text(), "");
}

TEST_F(RunWindowTest, BuiltInNamesRunWithoutAFile)
{
    buildMain("BUTTON|btnClear|Clear|0|0|0|0|CLEAR|FIX|BUTTON|btnNone|None|0|600|0|0|||");
    runToWindow();
    QSignalSpy cleared(&run, &Interpreter::consoleClearRequested);
    click(control("btnClear"));
    click(control("btnNone"));
    ASSERT_TRUE(waitUntil([&] { return cleared.count() == 1; }));
    click(control("btnClear"), Qt::RightButton);
    platform::pumpEvents();
    platform::pumpEvents();
    EXPECT_TRUE(waitingAtWindow());
    EXPECT_EQ(run.heldCallerCount(), 0);
    EXPECT_EQ(state.gCurrentFile, folder() + "main.wkz");
    EXPECT_EQ(run.Sp(), CallStack::kEmpty - 5);
    EXPECT_EQ(state.messages.text(), "");
}

TEST_F(RunWindowTest, AFunctionThatCannotBeLoadedEndsTheRun)
{
    for (const QString name : {"Missing", "../main"}) {
        buildMain(QString("BUTTON|btn|b|0|0|0|0|%1||").arg(name));
        runToWindow();
        click(control("btn"));
        ASSERT_TRUE(waitUntil([this] { return !run.isRunActive(); }));
        EXPECT_EQ(state.messages.text(), "Cannot load function: " + name + "\r\n");
        EXPECT_FALSE(run.timerRunnerEnabled());
        EXPECT_FALSE(run.vars.exists("behind"));
        EXPECT_EQ(state.gCurrentFile, folder() + "main.wkz");
        // The run ended with the window activated: it is gone.
        EXPECT_FALSE(win().gWindowLoaded());
        state.messages.clear();
        state.theBlockCollection.clear();
        state.theLineCollection.clear();
    }
}

TEST_F(RunWindowTest, ClosingTheWindowGoesOnBehindTheWindowBlock)
{
    buildMain();
    runToWindow();
    win().close();
    ASSERT_TRUE(waitUntil([this] { return !run.isRunActive(); }));
    EXPECT_EQ(run.getVar("behind"), "1");
    EXPECT_FALSE(win().isVisible());
    EXPECT_FALSE(win().gWindowLoaded());
    EXPECT_EQ(state.messages.text(), "");
    EXPECT_TRUE(run.stack.isEmpty()); // the main program's STOP

    // Stop instead: the window closes and nothing follows.
    run.clearVars();
    runToWindow();
    run.Stop();
    platform::pumpEvents();
    EXPECT_FALSE(win().isVisible());
    EXPECT_FALSE(win().gWindowLoaded());
    EXPECT_TRUE(win().gWindowClosingByProgram());
    EXPECT_FALSE(run.vars.exists("behind"));
    EXPECT_FALSE(run.isRunActive());
}

TEST_F(RunWindowTest, AWindowNeverActivatedStaysOpenAfterTheRun)
{
    buildMain();
    run.Run();
    ASSERT_TRUE(waitingAtWindow());
    run.Stop();
    EXPECT_TRUE(win().isVisible());
    EXPECT_TRUE(win().gWindowLoaded());
    // Its events call nothing now, and closing it continues nothing.
    click(control("btnAdd"));
    platform::pumpEvents();
    win().close();
    platform::pumpEvents();
    EXPECT_FALSE(run.isRunActive());
    EXPECT_FALSE(run.vars.exists("behind"));
    EXPECT_EQ(state.messages.text(), "");
}

TEST_F(RunWindowTest, AClosingDuringAnEventsFunctionWaitsForItsReturn)
{
    // The function closes the window in its first block; its later blocks
    // still run, and no new window is built when it returns.
    writeFunction("AddOne", [](FlowBuilder &f) {
        return QStringList{f.block("TEST_CLOSE"), f.block("TEST_SET", {"later", "1"})};
    });
    buildMain();
    runToWindow();
    click(control("btnAdd"));
    ASSERT_TRUE(waitUntil([this] { return !run.isRunActive(); }));
    EXPECT_EQ(state.messages.text(), "");
    EXPECT_EQ(run.getVar("later"), "1");
    EXPECT_EQ(run.getVar("behind"), "1");
    EXPECT_FALSE(win().isVisible());
    EXPECT_FALSE(win().gWindowLoaded());
    EXPECT_TRUE(run.stack.isEmpty());
}

TEST_F(RunWindowTest, APauseHeldRunStartsAgainWithAnEvent)
{
    writeFunction("AddOne", [](FlowBuilder &f) { return QStringList{f.block("TEST_SET", {"ran", "1"})}; });
    buildMain();
    runToWindow();
    run.PauseRun();
    click(control("btnAdd"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(run.getVar("ran"), "1");
    EXPECT_TRUE(waitingAtWindow());
}

TEST_F(RunWindowTest, TheLoadAndResizeFunctionsRun)
{
    writeFunction("Loaded", [](FlowBuilder &f) {
        return QStringList{f.block("TEST_SET", {"loaded", "PARAM"}), f.block("ASSIGN", {"lblCount.TEXT", "ready"})};
    });
    writeFunction("Resized", [](FlowBuilder &f) {
        return QStringList{f.block("TEST_SET", {"resized", "PARAM"}), f.block("TEST_INC", {"resizes"})};
    });
    buildMain(kObjects, "Loaded|Resized|");
    run.Run();
    ASSERT_TRUE(waitingAtWindow());
    EXPECT_EQ(run.getVar("loaded"), "ONLOAD-NOPARAM");
    EXPECT_EQ(qobject_cast<QLabel *>(control("lblCount"))->text(), "ready");
    EXPECT_FALSE(run.vars.exists("resized")); // not before the first activation
    win().Form_Activate();

    win().resize(400, 300);
    ASSERT_TRUE(waitUntil([this] { return run.vars.exists("resized") && waitingAtWindow(); }));
    EXPECT_EQ(run.getVar("resized"), "ONRESIZE-NOPARAM");
    EXPECT_EQ(run.getVar("resizes"), "1");
    win().showMinimized();
    for (int i = 0; i < 5; ++i)
        platform::pumpEvents();
    EXPECT_EQ(run.getVar("resizes"), "1");
    EXPECT_EQ(state.messages.text(), "");
}

namespace {

// What the window looked like when it was first shown.
struct FirstShow : QObject {
    bool seen = false;
    int shows = 0;
    QSize size;
    QRect frame;
    QString label;
    std::function<QString()> labelText;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && ++shows == 1) {
            auto *w = static_cast<QWidget *>(watched);
            seen = true;
            size = w->size();
            frame = w->frameGeometry();
            label = labelText();
        }
        return false;
    }
};

} // namespace

// The on-load function runs while the window is built: the window appears
// once, at the size and with the texts the function gave it, centred.
TEST_F(RunWindowTest, TheOnLoadFunctionRunsBeforeTheWindowIsShown)
{
    writeFunction("Loaded", [](FlowBuilder &f) {
        return QStringList{f.block("ASSIGN", {"WINDOW.W", "500"}), f.block("ASSIGN", {"WINDOW.H", "360"}),
                           f.block("ASSIGN", {"lblCount.TEXT", "ready"}), f.block("TEST_SET", {"loaded", "PARAM"})};
    });
    buildMain(kObjects, "Loaded||");
    // The main window owns it, as in the program.
    QWidget owner;
    owner.setGeometry(60, 40, 700, 500);
    owner.show();
    frmWindow &w = frmWindow::install(run, &owner);
    FirstShow first;
    first.labelText = [this] { return qobject_cast<QLabel *>(control("lblCount"))->text(); };
    w.installEventFilter(&first);
    run.Run();
    ASSERT_TRUE(waitUntil([this] { return waitingAtWindow() && win().isVisible(); }))
        << qPrintable(state.messages.text());
    EXPECT_EQ(state.messages.text(), "");
    EXPECT_EQ(run.getVar("loaded"), "ONLOAD-NOPARAM");
    ASSERT_TRUE(first.seen);
    EXPECT_EQ(first.shows, 1);
    EXPECT_EQ(first.frame.size(), QSize(500, 360)) << "shown at the block's own size first";
    EXPECT_EQ(first.label, "ready") << "shown before the on-load function set its texts";
    // Centred over the main window (a platform without a window manager
    // may put the client area where the frame was asked for: the frame's
    // width off at most).
    EXPECT_LE((first.frame.center() - owner.frameGeometry().center()).manhattanLength(), 6);
    EXPECT_EQ(w.frameGeometry().size(), first.frame.size()) << "it grew once shown";
    EXPECT_FALSE(run.vars.exists("behind"));
}

TEST_F(RunWindowTest, AnOnLoadNameWithoutAFunctionFile)
{
    // A built-in name runs at once and the window shows; a missing function
    // ends the run, and the window, never seen, is gone with it.
    buildMain(kObjects, "CLEAR||");
    run.Run();
    ASSERT_TRUE(waitUntil([this] { return waitingAtWindow() && win().isVisible(); }));
    EXPECT_EQ(state.messages.text(), "");
    run.Stop();
    win().Form_Unload();

    state.theBlockCollection.clear();
    state.theLineCollection.clear();
    buildMain(kObjects, "Missing||");
    run.Run();
    ASSERT_TRUE(waitUntil([this] { return !run.isRunActive(); }));
    EXPECT_EQ(state.messages.text(), "Cannot load function: Missing\r\n");
    EXPECT_FALSE(win().isVisible());
    EXPECT_FALSE(win().gWindowLoaded());
    EXPECT_FALSE(run.vars.exists("behind"));
}

// The largest window a block or an assignment can ask for is no larger than
// the screen: it costs no more memory than a window that fills the screen,
// and the flowchart reads back the size the window has.
TEST_F(RunWindowTest, AWindowLargerThanTheScreenIsLimitedToIt)
{
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    QWidget owner; // the main window, as in the program
    owner.show();
    frmWindow::install(run, &owner);
    const std::size_t before = residentKiB();
    buildMain("PIC|pic1||0|0|32767|32767|||", "", "491505|491505|"); // 32767 pixels square
    runToWindow();
    win().repaint();
    platform::pumpEvents();
    // The whole window, frame included, fits on the screen.
    EXPECT_EQ(win().frameGeometry().size(), screen);
    EXPECT_TRUE(win().processObjectDefinition("WINDOW.W", "32767"));
    EXPECT_TRUE(win().processObjectDefinition("WINDOW.H", "32767"));
    win().repaint();
    platform::pumpEvents();
    EXPECT_EQ(win().frameGeometry().size(), screen);
    EXPECT_TRUE(win().processObjectDefinition("w", "WINDOW.W"));
    EXPECT_EQ(run.getVar("w"), QString::number(win().frameGeometry().width()));
    const std::size_t after = residentKiB();
    EXPECT_LT(after, 200u * 1024) << "KiB resident";
    EXPECT_LT(after - std::min(after, before), 100u * 1024) << "KiB more for the window";
    // A size the window system cannot take still fails the build.
    run.Stop();
    win().Form_Unload();
    state.theBlockCollection.clear();
    state.theLineCollection.clear();
    buildMain(kObjects, "", "491520|100|"); // 32768 pixels
    run.Run();
    EXPECT_FALSE(run.isRunActive());
    EXPECT_TRUE(state.messages.text().contains("Error number: 380")) << qPrintable(state.messages.text());
}

TEST_F(RunWindowTest, TheWindowsOwnSizeAssignmentCallsOnResizeAfterItsBlock)
{
    writeFunction("Resized", [](FlowBuilder &f) {
        return QStringList{f.block("TEST_SET", {"behindAtResize", "behind"})};
    });
    // The window is open and activated while its flowchart runs again.
    buildMain(kObjects, "|Resized|");
    run.Run();
    ASSERT_TRUE(waitingAtWindow());
    win().Form_Activate();
    state.theBlockCollection.clear();
    state.theLineCollection.clear();
    const QString assign = flow.block("ASSIGN", {"WINDOW.W", "400"});
    const QString after = flow.block("TEST_SET", {"behind", "1"});
    flow.chain({flow.block("START"), assign, after, flow.block("STOP")});
    run.gCurrentBlock = flow.item(assign);
    run.StartExecution();
    ASSERT_TRUE(waitUntil([this] { return !run.isRunActive(); }));
    EXPECT_EQ(state.messages.text(), "");
    // Called after the ASSIGN, before the block behind it.
    EXPECT_EQ(run.getVar("behindAtResize"), "behind");
    EXPECT_EQ(run.getVar("behind"), "1");
}

TEST_F(RunWindowTest, BadObjectRecordsEndTheRun)
{
    const struct {
        QString objects;
        const char *message;
        int error;
    } cases[] = {
        {"LABEL|a|x|0|0|0|0|||SLIDER|s||0|0|0|0|||", "Trying to add wrong object: SLIDER\r\n", 91},
        {"BUTTON|btn|x|0|0|0|0|||LABEL|BTN|y|0|0|0|0|||", "", 457},
        {"BUTTON|btn|x|40000|0|0|0|||", "", 6},
        {"BUTTON|btn|x|0|-32769|0|0|||", "", 6},
    };
    for (const auto &c : cases) {
        ProgramState s;
        Interpreter r(s);
        FlowBuilder f(s);
        const QString w = f.block("WINDOW", {"4800|3600|", c.objects, ""});
        f.chain({f.block("START"), w, f.block("STOP")});
        r.scroll_ExecutionDelay_Change(0);
        r.Run();
        EXPECT_TRUE(s.messages.text().startsWith(c.message)) << qPrintable(c.objects);
        EXPECT_TRUE(s.messages.text().contains(QString("Error number: %1").arg(c.error))) << qPrintable(s.messages.text());
        EXPECT_FALSE(r.isRunActive());
        EXPECT_FALSE(frmWindow::of(r)->gWindowLoaded());
        EXPECT_FALSE(frmWindow::of(r)->isVisible());
    }

    // A record cut short ends the objects; the ones before it stay.
    buildMain("LABEL|a|x|0|0|0|0|||BUTTON");
    run.Run();
    ASSERT_TRUE(waitingAtWindow());
    EXPECT_EQ(win().theGUI()->count(), 1);
    EXPECT_EQ(state.messages.text(), "");
}

// ---- Property assignments --------------------------------------------------------------

class PropertyTest : public RunWindowTest {
protected:
    PropertyTest()
    {
        buildMain("BUTTON|btnAdd|Add|0|0|0|0|||LABEL|lbl|x|0|600|0|0|||PIC|pic1||1500|0|1500|1500|||"
                  "TBOX|box|t|0|1500|0|0|||TAREA|area|a|0|2000|0|0|||");
        runToWindow();
    }

    bool assign(const QString &p1, const QString &p2) { return win().processObjectDefinition(p1, p2); }
    QImage picture() { return static_cast<PictureArea *>(control("pic1"))->image(); }

    // TEXT as a flowchart reads it.
    QString textOf(const QString &id)
    {
        EXPECT_TRUE(assign("back", id + ".TEXT")) << qPrintable(id);
        return run.getVar("back");
    }
    // What a text field shows.
    static QString shownIn(QWidget *field)
    {
        if (auto *area = qobject_cast<QPlainTextEdit *>(field))
            return area->toPlainText();
        return qobject_cast<QLineEdit *>(field)->text();
    }
    // The keys to the end and the start of a field's text.
    static void toEnd(QWidget *field) { userInput::key(field, Qt::Key_End, modifiers(field)); }
    static void toStart(QWidget *field) { userInput::key(field, Qt::Key_Home, modifiers(field)); }
    static Qt::KeyboardModifiers modifiers(QWidget *field)
    {
        return qobject_cast<QPlainTextEdit *>(field) ? Qt::ControlModifier : Qt::NoModifier;
    }
    // The window active, and the field clicked into as a user does.
    void clickInto(QWidget *field)
    {
        win().activateWindow();
        ASSERT_TRUE(waitUntil([&] { return win().isActiveWindow(); }));
        auto *area = qobject_cast<QPlainTextEdit *>(field);
        userInput::click(area ? area->viewport() : field);
        ASSERT_TRUE(waitUntil([&] { return field->hasFocus(); })) << field->objectName().toStdString();
    }
};

namespace {

// A log as a flowchart writes it: numbered entries, one a line (CR LF).
QStringList logLines(int count, const char *entry, int digits)
{
    QStringList lines;
    lines.reserve(count);
    for (int i = 1; i <= count; ++i)
        lines << QString::fromLatin1(entry).arg(i, digits, 10, QLatin1Char('0'));
    return lines;
}

const QString kCutMark = QStringLiteral(" more characters)");

// Two long texts alike; else where they differ, not all of them.
testing::AssertionResult sameText(const QString &actual, const QString &expected)
{
    if (actual == expected)
        return testing::AssertionSuccess();
    const auto at = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end()).first - actual.begin();
    return testing::AssertionFailure() << actual.size() << " characters, expected " << expected.size()
                                       << "; from character " << at << ": \""
                                       << actual.sliced(at).left(40).toStdString() << "\" for \""
                                       << expected.sliced(at).left(40).toStdString() << "\"";
}

} // namespace

TEST_F(PropertyTest, PositionsAndSizesArePixels)
{
    EXPECT_TRUE(assign("btnAdd.X", "10"));
    EXPECT_EQ(object("btnAdd").x(), 150);
    EXPECT_EQ(control("btnAdd")->x(), 10);
    EXPECT_TRUE(assign("n", "BTNADD.x"));
    EXPECT_EQ(run.getVar("n"), "10");
    run.setVar("y", "20");
    EXPECT_TRUE(assign("btnAdd.Y", "y"));
    EXPECT_EQ(object("btnAdd").y(), 300);
    EXPECT_TRUE(assign("btnAdd.W", "100.5"));
    EXPECT_EQ(object("btnAdd").w(), 1508); // 1507.5 to even
    EXPECT_TRUE(assign("h", "btnAdd.W"));
    EXPECT_EQ(run.getVar("h"), "100");
    EXPECT_TRUE(assign("btnAdd.H", "0")); // not taken
    EXPECT_EQ(object("btnAdd").h(), 480);
    EXPECT_EQ(state.messages.text(), "");
    EXPECT_FALSE(assign("btnAdd.X", "3000"));
    EXPECT_EQ(state.messages.text(), "Error in object definition: \r\nbtnAdd.X = 3000\r\nOverflow\r\n");
    EXPECT_EQ(object("btnAdd").x(), 150);
}

TEST_F(PropertyTest, WindowSizeIsTheOuterSize)
{
    EXPECT_TRUE(assign("WINDOW.W", "400"));
    EXPECT_TRUE(assign("window.h", "\"300\""));
    platform::pumpEvents();
    EXPECT_EQ(win().frameGeometry().width(), 400);
    EXPECT_EQ(win().frameGeometry().height(), 300);
    EXPECT_TRUE(assign("w", "WINDOW.W"));
    EXPECT_EQ(run.getVar("w"), "400");
    EXPECT_FALSE(assign("WINDOW.X", "1"));
    EXPECT_FALSE(assign("x", "WINDOW.X"));
    EXPECT_EQ(state.messages.text(), "Cannot do: WINDOW.X = 1\r\nThis window's property isn't\r\navailable for reading!\r\n"
                                     "Cannot do: x = WINDOW.X\r\nThis window's property isn't\r\navailable for reading!\r\n");
}

TEST_F(PropertyTest, TextsAndTheObjectRule)
{
    run.setVar("n", "7");
    const struct {
        const char *p1, *p2;
        const char *shown;
    } cases[] = {
        {"lbl.TEXT", "n", "7"},
        {"lbl.text", "3.5", "3.5"},
        {"lbl.TEXT", "\"3.5\"", "3.5"},
        {"lbl.TEXT", "one\\ntwo\\Nthree", "one\ntwo\nthree"},
        {"lbl.TEXT", "\"\"", ""},
        {"btnAdd.TEXT", "Go", "Go"},
    };
    for (const auto &c : cases) {
        EXPECT_TRUE(assign(c.p1, c.p2)) << c.p2;
        QWidget *w = control(QString(c.p1).section('.', 0, 0));
        const QString shown = qobject_cast<QLabel *>(w) ? qobject_cast<QLabel *>(w)->text()
                                                         : qobject_cast<QPushButton *>(w)->text();
        EXPECT_EQ(shown, c.shown) << c.p2;
    }
    EXPECT_TRUE(assign("lbl.TEXT", "a\\nb"));
    EXPECT_TRUE(assign("t", "lbl.TEXT"));
    EXPECT_EQ(run.getVar("t"), "a\r\nb");
    EXPECT_TRUE(assign("box.TEXT", "typed"));
    EXPECT_EQ(qobject_cast<QLineEdit *>(control("box"))->text(), "typed");
    EXPECT_TRUE(assign("area.TEXT", "l1\\nl2"));
    EXPECT_EQ(qobject_cast<QPlainTextEdit *>(control("area"))->toPlainText(), "l1\nl2");
    EXPECT_TRUE(assign("t", "area.TEXT"));
    EXPECT_EQ(run.getVar("t"), "l1\r\nl2");
    EXPECT_EQ(state.messages.text(), "");

    EXPECT_FALSE(assign("lbl.TEXT", "btnAdd.TEXT"));
    EXPECT_FALSE(assign("x", "nothere.TEXT"));
    EXPECT_FALSE(assign("lbl.COLOUR", "red"));
    EXPECT_FALSE(assign("v", "lbl.VISIBLE"));
    EXPECT_EQ(state.messages.text(), "Object to object assignment is not supported yet!\r\n"
                                     "Cannot do: x = nothere.TEXT\r\nObject with name: nothere\r\nnot found on current window.\r\n"
                                     "Cannot do: lbl.COLOUR = red\r\nProperty not found!\r\n"
                                     "Cannot do: v = lbl.VISIBLE\r\nProperty not available for reading!\r\n");
}

TEST_F(PropertyTest, LongTextsAreShownCutAndReadBackWholeUntilTheUserEdits)
{
    win().activateWindow();
    const QString letters(524288, QLatin1Char('v'));
    // A text of two lines: each control shows the first and the start of
    // the second.
    const QString value = "first\r\n" + letters;
    run.setVar("long", value);
    auto *label = qobject_cast<QLabel *>(control("lbl"));
    auto *button = qobject_cast<QPushButton *>(control("btnAdd"));
    auto *box = qobject_cast<QLineEdit *>(control("box"));
    auto *area = qobject_cast<QPlainTextEdit *>(control("area"));
    const QString lines = "first\n" + letters;
    // A label and a button show what a screen can show; the text fields,
    // which the user edits, show what a box can edit: the line is longer.
    const struct Row {
        const char *id;
        std::function<QString()> shown;
        QString expected;
    } rows[] = {
        {"lbl", [&] { return label->text(); }, platform::shownText(lines)},
        {"btnAdd", [&] { return button->text(); }, platform::shownText(lines)},
        {"box", [&] { return box->text(); }, platform::shownText(lines, platform::kEditableLineChars, platform::kEditableLineChars)},
        {"area", [&] { return area->toPlainText(); }, platform::shownText(lines, platform::kEditableLineChars, platform::kEditableChars)},
    };
    for (const Row &r : rows) {
        const QString id = QString::fromLatin1(r.id);
        ASSERT_TRUE(assign(id + ".TEXT", "long")) << r.id;
        EXPECT_TRUE(sameText(r.shown(), r.expected)) << r.id;
        EXPECT_TRUE(r.shown().startsWith("first\n" + QString(1000, QLatin1Char('v')))) << r.id;
        EXPECT_TRUE(r.shown().contains(kCutMark)) << r.id;
        ASSERT_TRUE(assign("back", id + ".TEXT")) << r.id;
        EXPECT_EQ(run.getVar("back"), value) << r.id;
    }
    platform::pumpEvents();
    EXPECT_EQ(overlongTexts(&win()), QStringList());
    EXPECT_EQ(run.getVar("long"), value);

    // The fields show the cut read-only: typing at its end changes nothing,
    // and they read whole.
    for (QWidget *field : {static_cast<QWidget *>(box), static_cast<QWidget *>(area)}) {
        EXPECT_TRUE(cutTextBox::isGuarded(field)) << field->objectName().toStdString();
        const QString shown = shownIn(field);
        clickInto(field);
        toEnd(field);
        QTest::keyClicks(field, "!");
        EXPECT_TRUE(sameText(shownIn(field), shown)) << field->objectName().toStdString();
    }
    EXPECT_TRUE(sameText(textOf("box"), value));
    EXPECT_TRUE(sameText(textOf("area"), value));
    // Set again, the fields read whole again.
    for (const char *id : {"box", "area"}) {
        ASSERT_TRUE(assign(QString::fromLatin1(id) + ".TEXT", "long"));
        ASSERT_TRUE(assign("back", QString::fromLatin1(id) + ".TEXT"));
        EXPECT_EQ(run.getVar("back"), value) << id;
    }
    // A text area shows every one of many short lines, and is editable.
    QString manyLines;
    for (int i = 0; i < 262144; ++i)
        manyLines += "a\r\n";
    run.setVar("lines", manyLines);
    ASSERT_TRUE(assign("area.TEXT", "lines"));
    EXPECT_EQ(area->document()->blockCount(), 262145);
    EXPECT_TRUE(sameText(area->toPlainText(), QString(manyLines).replace("\r\n", "\n")));
    EXPECT_FALSE(cutTextBox::isGuarded(area));
    EXPECT_FALSE(area->isReadOnly());
    ASSERT_TRUE(assign("back", "area.TEXT"));
    EXPECT_EQ(run.getVar("back"), manyLines);
    // A short text reads back as the field holds it, as before.
    ASSERT_TRUE(assign("box.TEXT", "short"));
    EXPECT_FALSE(cutTextBox::isGuarded(box));
    ASSERT_TRUE(assign("back", "box.TEXT"));
    EXPECT_EQ(run.getVar("back"), "short");
    EXPECT_EQ(state.messages.text(), "");
}

TEST_F(PropertyTest, LongTextsAFieldCanEditAreShownWholeAndEditedAnywhere)
{
    // Logs of short lines in the text area; in the text box, which lays its
    // text out as one line, a line as long as a box edits.
    const QStringList eightThousand = logLines(8192, "%1", 5);
    const QStringList overAMebibyte = logLines(100000, "entry %1", 6);
    const QString longLine(platform::kEditableLineChars - 1, QLatin1Char('t'));
    const struct {
        const char *what;
        const char *id;
        QString value;
        QString lastLine;
    } rows[] = {
        {"a log of 8 192 lines", "area", eightThousand.join("\r\n"), eightThousand.last()},
        {"a log of over 1 MiB", "area", overAMebibyte.join("\r\n"), overAMebibyte.last()},
        {"a line of 32 767 letters", "box", longLine, longLine},
    };
    ASSERT_EQ(rows[0].value.size(), 57342);
    ASSERT_GT(rows[1].value.size(), 1 << 20);
    for (const auto &r : rows) {
        const QString id = QString::fromLatin1(r.id);
        QWidget *field = control(id);
        auto *area = qobject_cast<QPlainTextEdit *>(field);
        run.setVar("log", r.value);
        ASSERT_TRUE(assign(id + ".TEXT", "log")) << r.what;
        EXPECT_TRUE(sameText(shownIn(field), QString(r.value).replace("\r\n", "\n"))) << r.what;
        EXPECT_FALSE(cutTextBox::isGuarded(field)) << r.what;
        if (area) // every line shown: the last is the log's
            EXPECT_EQ(area->document()->lastBlock().text(), r.lastLine) << r.what;
        clickInto(field);
        toEnd(field);
        if (area) {
            // The newest line can be scrolled to.
            EXPECT_EQ(area->textCursor().block(), area->document()->lastBlock()) << r.what;
            EXPECT_TRUE(area->viewport()->rect().contains(area->cursorRect())) << r.what;
        }
        QTest::keyClicks(field, "X");
        EXPECT_TRUE(sameText(textOf(id), r.value + "X")) << r.what;
        toStart(field);
        QTest::keyClicks(field, "Y");
        EXPECT_TRUE(sameText(textOf(id), "Y" + r.value + "X")) << r.what;
    }
    EXPECT_EQ(overlongTexts(&win()), QStringList());
    EXPECT_EQ(state.messages.text(), "");
}

TEST_F(PropertyTest, LongTextsAFieldCannotEditAreShownCutReadOnlyAndReplacedWhole)
{
    const QString letters(819200, QLatin1Char('v'));
    const QString log = logLines(8192, "%1", 5).join("\r\n");
    const struct {
        const char *what;
        const char *id;
        QString value;
    } rows[] = {
        {"a line of 51 200 letters", "area", letters.first(51200)},
        {"a line of 819 200 letters", "area", letters},
        {"a line of 819 200 letters", "box", letters},
        // A text box lays its text out as one line.
        {"a log of 8 192 lines", "box", log},
    };
    for (const auto &r : rows) {
        const QString id = QString::fromLatin1(r.id);
        QWidget *field = control(id);
        run.setVar("long", r.value);
        ASSERT_TRUE(assign(id + ".TEXT", "long")) << r.what;
        const QString shown = shownIn(field);
        EXPECT_TRUE(shown.contains(kCutMark)) << r.what;
        EXPECT_TRUE(sameText(shown.left(1000), QString(r.value).replace("\r\n", "\n").left(1000))) << r.what;
        EXPECT_TRUE(cutTextBox::isGuarded(field)) << r.what;
        EXPECT_EQ(overlongTexts(&win()), QStringList()) << r.what;

        // Typed at its end: nothing changes.
        clickInto(field);
        toEnd(field);
        userInput::type(field, "X");
        EXPECT_TRUE(sameText(shownIn(field), shown)) << r.what;
        EXPECT_TRUE(sameText(textOf(id), r.value)) << r.what;
        // Select all and copy: the whole text, its line breaks as the field
        // gives them.
        userInput::key(field, Qt::Key_A, Qt::ControlModifier);
        userInput::key(field, Qt::Key_C, Qt::ControlModifier);
        EXPECT_TRUE(sameText(QGuiApplication::clipboard()->text(), QString(r.value).replace("\r\n", "\n"))) << r.what;
        // Select all and type: the text is what was typed.
        userInput::type(field, "Y");
        EXPECT_TRUE(sameText(textOf(id), "Y")) << r.what;
        EXPECT_FALSE(cutTextBox::isGuarded(field)) << r.what;
        // One undo brings the cut back, read-only again, and the text reads
        // whole; redo the replacement.
        userInput::key(field, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(sameText(shownIn(field), shown)) << r.what;
        EXPECT_TRUE(sameText(textOf(id), r.value)) << r.what;
        EXPECT_TRUE(field->property("readOnly").toBool()) << r.what;
        userInput::key(field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_TRUE(sameText(textOf(id), "Y")) << r.what;
    }
    EXPECT_EQ(state.messages.text(), "");
}

TEST_F(PropertyTest, LongTextsALogAppendedLineByLineEndsAsIfSetWhole)
{
    auto *area = qobject_cast<QPlainTextEdit *>(control("area"));
    const QString log = logLines(8192, "%1", 5).join("\r\n");
    run.setVar("log", log);
    ASSERT_TRUE(assign("area.TEXT", "log"));
    // The user reads the newest lines.
    clickInto(area);
    QTest::keyClick(area, Qt::Key_End, Qt::ControlModifier);
    ASSERT_GT(area->verticalScrollBar()->value(), 0);
    // A cursor in the lines the area already holds stays where it is: the
    // area takes only the added lines.
    QTextCursor held(area->document());
    held.setPosition(6);

    QString expected = log;
    for (const char *line : {"more 1", "more 2", "more 3"}) {
        // TEXT = TEXT + line, as a flowchart appends to a log.
        ASSERT_TRUE(assign("log", "area.TEXT"));
        run.setVar("log", run.getVar("log") + "\r\n" + line);
        ASSERT_TRUE(assign("area.TEXT", "log"));
        expected += QStringLiteral("\r\n") + line;
    }
    EXPECT_EQ(held.position(), 6);
    EXPECT_TRUE(sameText(textOf("area"), expected));
    EXPECT_TRUE(sameText(area->toPlainText(), QString(expected).replace("\r\n", "\n")));
    EXPECT_EQ(area->document()->lastBlock().text(), "more 3");
    // As setting the whole text leaves it: the cursor at the start, the view
    // at the top left, nothing to undo.
    EXPECT_EQ(area->textCursor().position(), 0);
    EXPECT_EQ(area->verticalScrollBar()->value(), 0);
    EXPECT_EQ(area->horizontalScrollBar()->value(), 0);
    EXPECT_FALSE(area->document()->isUndoAvailable());
    QTest::keyClick(area, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(sameText(textOf("area"), expected));
    // And the user edits it whole.
    QTest::keyClick(area, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(area, "X");
    EXPECT_TRUE(sameText(textOf("area"), expected + "X"));
    // Once edited, a longer text is set anew.
    run.setVar("log", expected + "X\r\nmore 4");
    ASSERT_TRUE(assign("area.TEXT", "log"));
    EXPECT_TRUE(sameText(textOf("area"), expected + "X\r\nmore 4"));
    EXPECT_EQ(state.messages.text(), "");
}

TEST_F(RunWindowTest, LongTextsOfTheWindowBlockAreShownCutAndReadBackWhole)
{
    const QString letters(524288, QLatin1Char('w'));
    buildMain("LABEL|lbl|" + letters + "|0|0|0|0|||TBOX|box|" + letters + "|0|600|0|0|||TAREA|area|" + letters
              + "|0|1200|0|0|||");
    runToWindow();
    EXPECT_EQ(overlongTexts(&win()), QStringList());
    EXPECT_EQ(qobject_cast<QLabel *>(control("lbl"))->text(), platform::shownText(letters));
    for (const char *id : {"lbl", "box", "area"}) {
        ASSERT_TRUE(win().processObjectDefinition("back", QString::fromLatin1(id) + ".TEXT")) << id;
        EXPECT_EQ(run.getVar("back"), letters) << id;
    }
}

// The note of a key refused by a box holding a cut lies over what is below
// the box, and never takes a click meant for it: a button under the note is
// clicked, and the note goes.
TEST_F(RunWindowTest, AButtonUnderTheNoteOfARefusedKeyTakesTheClick)
{
    if (!underWindowManager())
        GTEST_SKIP() << "only the window system finds the window under the pointer: this runs under the window manager";
    buildMain("TBOX|box|" + QString(819200, QLatin1Char('v')) + "|0|0|3000|0|||BUTTON|btn|Go|0|400|0|0|||");
    runToWindow();
    auto *box = qobject_cast<QLineEdit *>(control("box"));
    auto *button = qobject_cast<QPushButton *>(control("btn"));
    win().activateWindow();
    ASSERT_TRUE(waitUntil([&] { return win().isActiveWindow(); }));
    ASSERT_TRUE(waitForFrame(&win()));
    userInput::click(box, Qt::LeftButton, QPoint(10, 8));
    userInput::key(box, Qt::Key_Home);
    userInput::type(box, "x");
    const QWidget *note = keyNote::shown();
    ASSERT_NE(note, nullptr);
    const QPoint onButton = button->mapToGlobal(button->rect().center());
    ASSERT_TRUE(note->geometry().contains(onButton)) << "the note lies over the button";
    QSignalSpy clicked(button, &QPushButton::clicked);
    ASSERT_TRUE(clickThroughServer(onButton));
    EXPECT_TRUE(waitUntil([&] { return clicked.count() == 1; }));
    EXPECT_EQ(keyNote::shown(), nullptr);
}

TEST_F(PropertyTest, VisibleShowsAndHides)
{
    EXPECT_TRUE(assign("lbl.VISIBLE", "false"));
    EXPECT_FALSE(control("lbl")->isVisible());
    EXPECT_TRUE(assign("lbl.Visible", "True"));
    EXPECT_TRUE(control("lbl")->isVisible());
}

TEST_F(PropertyTest, LinesAreDrawnOnPicturesOnly)
{
    const QImage blank = picture();
    EXPECT_TRUE(assign("pic1.LINE", "0, 0, 50 ,50"));
    const QImage drawn = picture();
    EXPECT_NE(drawn, blank);
    EXPECT_EQ(drawn.pixelColor(25, 25), control("pic1")->palette().color(QPalette::WindowText));
    // The lines survive a repaint.
    control("pic1")->repaint();
    EXPECT_EQ(picture(), drawn);

    // Invert twice: back to what it was.
    EXPECT_TRUE(assign("pic1.DRAWMODE", "invert"));
    EXPECT_TRUE(assign("pic1.LINE", "0,50,50,0"));
    EXPECT_NE(picture(), drawn);
    EXPECT_TRUE(assign("pic1.LINE", "0,50,50,0"));
    EXPECT_EQ(picture(), drawn);
    EXPECT_EQ(state.messages.text(), "");

    EXPECT_FALSE(assign("lbl.LINE", "0,0,50,50"));
    EXPECT_FALSE(assign("pic1.LINE", "0,0,fifty,50"));
    EXPECT_FALSE(assign("lbl.DRAWMODE", "invert"));
    EXPECT_EQ(state.messages.text(),
              "Error in object definition: \r\nlbl.LINE = 0,0,50,50\r\nObject doesn't support this property or method\r\n"
              "Error in object definition: \r\npic1.LINE = 0,0,fifty,50\r\nType mismatch\r\n"
              "Error in object definition: \r\nlbl.DRAWMODE = invert\r\nObject doesn't support this property or method\r\n");
}

TEST_F(PropertyTest, PicturesComeFromFiles)
{
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(folder() + "red.png"));
    const QImage blank = picture();

    // A file name is quoted: red.png alone would name a property.
    EXPECT_FALSE(assign("pic1.IMAGE", "red.png"));
    EXPECT_EQ(state.messages.text(), "Object to object assignment is not supported yet!\r\n");
    state.messages.clear();
    EXPECT_TRUE(assign("pic1.IMAGE", "\"red.png\"")); // in the flowchart's folder
    EXPECT_EQ(picture().pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(picture().pixelColor(10, 10), blank.pixelColor(10, 10));
    EXPECT_TRUE(assign("pic1.IMAGE", "\"" + folder() + "red.png\""));
    EXPECT_EQ(picture().pixelColor(1, 1), QColor(Qt::red));

    // A name that is nowhere clears the picture, without a word.
    run.setVar("file", "nowhere.png");
    EXPECT_TRUE(assign("pic1.IMAGE", "file"));
    EXPECT_EQ(picture(), blank);
    EXPECT_EQ(state.messages.text(), "");

    // A button keeps it; a file that is no picture fails.
    EXPECT_TRUE(assign("btnAdd.IMAGE", "\"red.png\""));
    EXPECT_EQ(object("btnAdd").storedPicture.size(), QSize(4, 4));
    writeFile(folder() + "bad.png", "not a picture");
    EXPECT_FALSE(assign("pic1.IMAGE", "\"bad.png\""));
    EXPECT_FALSE(assign("lbl.IMAGE", "\"red.png\""));
    EXPECT_EQ(state.messages.text(), "Error in object definition: \r\npic1.IMAGE = bad.png\r\nInvalid picture\r\n"
                                     "Error in object definition: \r\nlbl.IMAGE = red.png\r\n"
                                     "Object doesn't support this property or method\r\n");
}

// ---- The sample ------------------------------------------------------------------------

TEST_F(RunWindowTest, TheClickCounterSampleCountsLogsAndGoesOn)
{
    TemporaryDataRoot root;
    writeSetting("DataFiles/folder", dir.path());
    ASSERT_TRUE(load_FILE(state, TARNWICK_SOURCE_DIR "/examples/click_counter/click_counter.wkz"));
    runToWindow();
    for (int i = 0; i < 3; ++i) {
        click(control("btnAdd"));
        ASSERT_TRUE(settle());
    }
    EXPECT_EQ(qobject_cast<QLabel *>(control("lblCount"))->text(), "3");
    win().close();
    ASSERT_TRUE(waitUntil([this] { return !run.isRunActive(); }));
    EXPECT_EQ(state.messages.text(), "");
    EXPECT_EQ(run.console.line(0), "Window closed. Clicks: 3");
    const QByteArray log = readFile(folder() + "clicks.csv");
    EXPECT_TRUE(log.startsWith("Date ,Time,Clicks,,,,\r\n"));
    EXPECT_EQ(log.count("\r\n"), 4);
    EXPECT_TRUE(log.endsWith(",3,,,,\r\n"));
}
