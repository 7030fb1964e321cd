// The main window's command surface: the menu bar as a whole, the strip's
// pictures, the window openers, the work-space lock, the hidden "Load GUI"
// switch and the window-wide keys.
#include "editor_fixture.h"

#include "board/board_readings_frame.h"
#include "controls/tcroll_bar.h"
#include "editor/main_window_run.h"
#include "interpreter/message_window.h"
#include "interpreter/timer_monitor_window.h"
#include "interpreter/vars_window.h"
#include "model/helpers.h"
#include "simulation/counter_window.h"
#include "simulation/panel16x2.h"
#include "simulation/simulation.h"
#include "support/user_input.h"
#include "support/wait.h"
#include "support/window_manager.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Adds nothing to EditorTest; the separate type gives these tests a suite name of their own.
struct CommandSurface : EditorTest {};

// One entry of a menu as the user sees it: "-" for a separator, "caption"
// or "caption|shortcut", with "*" in front when it carries a check mark and
// ">" in front of a submenu.
QStringList entries(const QMenu *menu)
{
    QStringList out;
    for (const QAction *a : menu->actions()) {
        if (a->isSeparator()) {
            out << QStringLiteral("-");
            continue;
        }
        // A key written after a tab is just part of the caption and is cut off here, so a "|" part
        // in the result stands for a real shortcut.
        QString e = a->text().section(QLatin1Char('\t'), 0, 0);
        if (!a->shortcut().isEmpty())
            e += QLatin1Char('|') + a->shortcut().toString();
        if (a->isChecked())
            e.prepend(QLatin1Char('*'));
        if (a->menu())
            e.prepend(QLatin1Char('>'));
        out << e;
    }
    return out;
}

// Finds a menu by its title without the "&" that marks the access key. text() returns a copy, so
// removing the mark does not change the menu. The result is null when no title matches.
QMenu *menuNamed(frmMain &w, const QString &title)
{
    for (QAction *a : w.menuBar()->actions())
        if (a->menu() && a->text().remove(QLatin1Char('&')) == title)
            return a->menu();
    return nullptr;
}

// Reaches the protected receiver count of an action's signal.
struct ActionPeek : QAction {
    int triggeredReceivers() const { return receivers(SIGNAL(triggered(bool))); }
};

int receiversOf(const QAction *a)
{
    return static_cast<const ActionPeek *>(a)->triggeredReceivers();
}

} // namespace

TEST_F(CommandSurface, MenuBarHasEveryItemInItsPlace)
{
    QStringList bar;
    for (QAction *a : w().menuBar()->actions())
        bar << a->text().remove(QLatin1Char('&'));
    EXPECT_EQ(bar, (QStringList{"File", "View", "Option", "Control Blocks", "Comm", "Run", "Help"}));

    // The strings use the format of entries(): "*Workspace Grid" is ticked at start, and a leading
    // ">" opens a submenu. The order of the items counts, separators included.
    const struct {
        const char *menu;
        QStringList items;
    } menus[] = {
        {"File",
         {"New Tarnwick|Ctrl+N", "-", "Open a Tarnwick|Ctrl+O", "Open Recent Tarnwicks|Ctrl+R", "-",
          "Save Tarnwick|Ctrl+S", "Save Tarnwick As...", "-", "Exit Quellon 6"}},
        {"View",
         {"Digital IO Window", "Counter Window", "Console Window", "Media Control Window", "Variable Window",
          "Stack Window", "Timer Monitoring Window", "Analog Data Profile Viewer", "-", ">Quellon 6 Theme"}},
        {"Option",
         {"Auto Connect|Ctrl+A", "*Workspace Grid", "Hide Show Panel", "-", "Turn OFF Shift Register Bits",
          "Clear Visual IO Bits", "-", "Install Arduino Driver - 32 Bit", "Install Arduino Driver - 64 Bit",
          "Install CH341 Driver"}},
        {"Comm", {"Open/Close Board", "Reset/Rescan", "Check Board (?)", "Upload Firmware..."}},
        {"Run", {"Run Tarnwick", "Stop Tarnwick"}},
        {"Help", {"About", "Telegram Bot Setup Guide", "Google Sheet App Script"}},
    };
    for (const auto &m : menus) {
        QMenu *menu = menuNamed(w(), QString::fromLatin1(m.menu));
        // Stops the test before entries() would read through a null menu.
        ASSERT_NE(menu, nullptr) << m.menu;
        EXPECT_EQ(entries(menu), m.items) << m.menu;
    }
    // For this menu just the number of items is checked, not their captions.
    EXPECT_EQ(menuNamed(w(), "Control Blocks")->actions().size(), 9);

    // The hidden menus keep their keys as text only.
    EXPECT_EQ(entries(ed().mnupopup),
              (QStringList{"Cancel", "Run", "Stop", "Pause", "Continue", "-", "Digital Io Window", "Counter Window",
                           "Console Window"}));
    // Qt treats a key assigned to two active actions as ambiguous and runs neither. A real
    // shortcut here could therefore switch off the one in the menu bar, so these menus show their
    // keys as caption text.
    for (QAction *a : ed().mnupopup->actions())
        EXPECT_TRUE(a->shortcut().isEmpty()) << a->text().toStdString();
    for (QAction *a : ed().blockMenu->actions())
        EXPECT_TRUE(a->shortcut().isEmpty()) << a->text().toStdString();
}

TEST_F(CommandSurface, EveryItemReachesItsHandler)
{
    // Items the table gives no action.
    const QStringList noAction{"mnu_Check", "WorkspaceGrid"};
    for (const char *title : {"File", "View", "Option", "Control Blocks", "Comm", "Run", "Help"}) {
        for (QAction *a : menuNamed(w(), QString::fromLatin1(title))->actions()) {
            // Separators and submenus have no command of their own, and the two named items are
            // expected to have none.
            if (a->isSeparator() || a->menu() || noAction.contains(a->objectName()))
                continue;
            // Checks that something is connected to the action, not what it does. A failure does
            // not end the loop, so one run lists each item that lacks a handler.
            EXPECT_GT(receiversOf(a), 0) << title << " > " << a->text().toStdString();
        }
    }
}

TEST_F(CommandSurface, StripButtonsStandAtTheirLeftEdges)
{
    const struct {
        const char *name;
        int left;
        const char *tip;
    } strip[] = {
        {"Image16", 0, "New Tarnwick"},
        {"Image17", 33, "Load Tarnwick"},
        {"Image18", 67, "Save Tarnwick"},
        {"Image23", 101, "Save Tarnwick As"},
        {"Image19", 141, "Lock Workspace"},
        {"Image20", 183, "Connect Line"},
        {"Image21", 217, "Delete Line"},
        {"Image22", 251, "Delete Block"},
        {"Image25", 293, "Media Control"},
        {"Image24", 327, "Screen Console"},
        {"Image26", 361, "Runtime Variable Monitor"},
        {"Image27", 395, "On Delay Timer Monitoring"},
        {"Image2", 429, "7 Segment Counter display"},
        {"cmdDropdown", 463, "Analog Data display Gauges"},
        {"Image1", 497, "Multiline Data Analysis Line Chart"},
        {"Image9", 531, "Stop Watch Timer Display"},
        {"Image7", 565, "Virtual 16x2 LCD Panel"},
        {"Image4", 599, "Image Viewer window"},
        {"Image28", 643, "Arduino control and monitoring panel"},
    };
    for (const auto &s : strip) {
        // The lookup goes by object name below Picture4, so renaming a button or moving it out of
        // the strip fails the test even if it looks the same on screen.
        auto *b = w().Picture4->findChild<QToolButton *>(QString::fromLatin1(s.name));
        ASSERT_NE(b, nullptr) << s.name;
        EXPECT_EQ(b->geometry(), QRect(s.left, 8, 32, 32)) << s.name;
        EXPECT_EQ(b->toolTip(), s.tip) << s.name;
        EXPECT_EQ(b->cursor().shape(), Qt::PointingHandCursor) << s.name;
    }
    // The board controls and the project box follow the pictures.
    for (QWidget *c : std::initializer_list<QWidget *>{w().cmbComPort, w().cmdOpenCom, w().Image6, w().Combo1})
        EXPECT_GT(c->x(), 675) << c->objectName().toStdString();
}

// The strip picture and the menu item have to lead to the same window. Comparing pointers shows
// that the second command reuses the first window and does not build another.
TEST_F(CommandSurface, AnOpenerShowsOneWindowAndBringsItForward)
{
    w().Image2->click();
    Counter *first = w().simulation().counterIfLoaded();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->parentWidget(), &w());
    EXPECT_TRUE(w().simulation().displays.gCounterOpen);
    w().mnucounter->trigger();
    EXPECT_EQ(w().simulation().counterIfLoaded(), first);

    RunControl &run = w().runControl();
    run.Image27->click();
    Form9 *monitor = run.timerMonitor();
    ASSERT_NE(monitor, nullptr);
    run.mnuTimer->trigger();
    EXPECT_EQ(run.timerMonitor(), monitor);
    EXPECT_EQ(monitor->parentWidget(), &w());
    // Opening a window that has no opener puts up a message box, so an empty list shows that real
    // windows were opened.
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(CommandSurface, TheLcdPanelOpensOnAPressOfAnyButton)
{
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton, Qt::LeftButton}) {
        // Hidden before each round, so each button has to open the panel by itself.
        w().simulation().lcdPanel().hide();
        // Checked between press and release, because the panel opens on the press. An ordinary
        // click signal would not do here: a tool button gives it for the left button alone, and
        // not before the release.
        QTest::mousePress(w().Image7, button, {}, QPoint(16, 16));
        EXPECT_TRUE(w().simulation().lcdPanel().isVisible()) << button;
        QTest::mouseRelease(w().Image7, button, {}, QPoint(16, 16));
    }
}

TEST_F(CommandSurface, DigitalIoShowsTheBoardInputsAsAnOwnedWindow)
{
    // Both menu items have to show the same board frame. In the second round the frame is already
    // open and has to stay a visible window.
    for (QAction *item : {w().mnuio, ed().mnuDIO}) {
        item->trigger();
        QWidget *frame = w().boardReadings;
        // The frame has a parent and is still a window of its own, so it floats above the main
        // window instead of being laid out inside it.
        EXPECT_TRUE(frame->isWindow());
        EXPECT_TRUE(frame->isVisible());
        EXPECT_EQ(frame->parentWidget(), &w());
        EXPECT_EQ(frame->windowTitle(), "Digital Inputs - Arduino");
    }
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(CommandSurface, AWindowNotBuiltYetOpensAStandInAndSetsNoFlag)
{
    // An opener of nullptr registers the caption alone; openWindow then puts up a message with
    // that caption.
    w().setWindowOpener("Probe", "Probe Window", nullptr);
    EXPECT_FALSE(w().isWindowBuilt("Probe"));
    w().openWindow("Probe");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Probe Window is not built yet");

    int opened = 0;
    // Registering the same key again replaces the opener. The count of boxes stays at 1, so the
    // message does not appear a second time.
    w().setWindowOpener("Probe", "Probe Window", [&] { ++opened; });
    w().openWindow("Probe");
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(ui.boxes.size(), 1u);
}

TEST_F(CommandSurface, AutoConnectSwitchedTwiceFromTheMenuIsOffInRed)
{
    ed().AutoConnect->trigger();
    EXPECT_TRUE(w().mAutoConnect);
    ed().AutoConnect->trigger();
    EXPECT_FALSE(w().mAutoConnect);
    // The tick in the menu has to follow the flag, since the item can be switched from the
    // keyboard as well.
    EXPECT_FALSE(ed().AutoConnect->isChecked());
    EXPECT_EQ(ed().Label14->text(), "Auto Connect OFF");
    // The label's colour is set through its style sheet and not its palette, so the check searches
    // the style text.
    EXPECT_TRUE(ed().Label14->styleSheet().contains("#ff0000"));
}

// Image19 and Command11 switch the same lock but leave different colours on Command11 after
// unlocking: 0x404040 through Image19 and 0xE0E0E0 through Command11. The armed tool has to
// outlast the lock, so work can go on with it afterwards.
TEST_F(CommandSurface, LockKeepsTheArmedToolAndIgnoresClicks)
{
    EXPECT_EQ(w().Command11BackColor, 0xE0E0E0u);
    // A tool is armed so that the click on the locked canvas further down would have something to
    // do if it got through.
    w().mPendingTool = "OUTPUT";
    w().Image19->click();
    EXPECT_FALSE(w().WorkSpace->isEnabled());
    EXPECT_EQ(w().Command11BackColor, 255u);
    EXPECT_EQ(w().mPendingTool, "OUTPUT");

    // A click on the locked canvas reaches nothing.
    const int before = state.theBlockCollection.count();
    QTest::mouseClick(w().WorkSpace, Qt::LeftButton, {}, QPoint(200, 200));
    EXPECT_EQ(state.theBlockCollection.count(), before);
    EXPECT_EQ(w().mPendingTool, "OUTPUT");

    w().Image19->click();
    EXPECT_TRUE(w().WorkSpace->isEnabled());
    EXPECT_EQ(w().Command11BackColor, 0x404040u);

    w().Command11->click();
    EXPECT_FALSE(w().WorkSpace->isEnabled());
    w().Command11->click();
    EXPECT_TRUE(w().WorkSpace->isEnabled());
    EXPECT_EQ(w().Command11BackColor, 0xE0E0E0u);
}

TEST_F(CommandSurface, LoadGuiSwitchIsHiddenAndTicked)
{
    // isHidden() is true for a control that was hidden on purpose. isVisible() would also be false
    // just because the main window is not shown, and so would prove nothing here.
    EXPECT_TRUE(w().chk_LOAD_GUI->isHidden());
    EXPECT_EQ(w().chk_LOAD_GUI->text(), "Load GUI");
    EXPECT_TRUE(state.gLoadGui);
    // The box has three states, and the half-ticked one counts as off; gLoadGui is true again once
    // the box is fully ticked.
    w().chk_LOAD_GUI->setCheckState(Qt::PartiallyChecked);
    EXPECT_FALSE(state.gLoadGui);
    w().chk_LOAD_GUI->setCheckState(Qt::Checked);
    EXPECT_TRUE(state.gLoadGui);
}

namespace {

// Sends a key to a widget as the window delivers it: to the focused control.
void key(QWidget *to, Qt::Key k, Qt::KeyboardModifiers mods = {}, const QString &text = {})
{
    to->setFocus();
    // The event goes straight to the widget and so skips Qt's shortcut lookup, which works on keys
    // from the window system. What these tests see is the handling of the key press itself.
    QKeyEvent e(QEvent::KeyPress, k, mods, text);
    QCoreApplication::sendEvent(to, &e);
}

} // namespace

TEST_F(CommandSurface, ArrowKeysScrollTheCanvasFromAnyControl)
{
    struct Row {
        Qt::Key key;
        int v, h;           // bar values before
        int vAfter, hAfter; // and after
    };
    // One step is 10, and the two axes differ near their ends. Up from 10 stays at 10 and Down
    // from 495 stays at 495, while Left from 5 still goes to 0. Home moves neither bar.
    const Row rows[] = {
        {Qt::Key_Up, 10, 0, 10, 0},      {Qt::Key_Up, 30, 0, 20, 0},     {Qt::Key_Down, 490, 0, 500, 0},
        {Qt::Key_Down, 495, 0, 495, 0},  {Qt::Key_Right, 0, 500, 0, 500}, {Qt::Key_Left, 0, 500, 0, 490},
        {Qt::Key_Left, 0, 5, 0, 0},      {Qt::Key_Right, 0, 490, 0, 500}, {Qt::Key_Home, 20, 20, 20, 20},
    };
    // The text box is tried as well because it would use the arrow keys itself to move its cursor;
    // the canvas has to scroll from there too.
    for (QWidget *target : std::initializer_list<QWidget *>{w().WorkSpace, w().txtWidth}) {
        for (const Row &r : rows) {
            // Both bars are set before each key, so no row depends on the one before it.
            w().VScroll1->setValue(r.v);
            w().HScroll1->setValue(r.h);
            key(target, r.key);
            EXPECT_EQ(w().VScroll1->Value(), r.vAfter) << r.key << " on " << target->objectName().toStdString();
            EXPECT_EQ(w().HScroll1->Value(), r.hAfter) << r.key << " on " << target->objectName().toStdString();
        }
    }
}

TEST_F(CommandSurface, KeysOfAnotherWindowScrollNothing)
{
    QDialog dialog(&w());
    // The box is inside a dialog that belongs to the main window but is a window of its own, and
    // keys typed there must not scroll the canvas.
    auto *box = new QLineEdit(&dialog);
    w().VScroll1->setValue(100);
    key(box, Qt::Key_Down);
    key(box, Qt::Key_Up);
    EXPECT_EQ(w().VScroll1->Value(), 100);
}

TEST_F(CommandSurface, CopyKeysStayWithTextBoxes)
{
    BlockPtr a = block("A", 100, 100);
    BlockPtr b = block("B", 100, 200);
    // With two blocks selected, Ctrl+C on the canvas would join them, so a line count of 0 shows
    // that the text box kept the key.
    selectPair(a, b);
    // Ctrl+C in a text box copies there and joins nothing.
    key(w().txtWidth, Qt::Key_C, Qt::ControlModifier, QString(QChar(3)));
    // With Ctrl held, a letter's text is the control character at its place in the alphabet: 3 for
    // C, 22 for V.
    key(w().txtWidth, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
    EXPECT_EQ(lineCount(), 0);
    EXPECT_EQ(dialogs.duplicates, 0);
    // On the canvas it joins the two blocks.
    key(w().WorkSpace, Qt::Key_C, Qt::ControlModifier, QString(QChar(3)));
    EXPECT_EQ(lineCount(), 1);
}

// Brings the window of `clicked` forward and active as the user does, then
// clicks into `clicked` at `at`; whether `focused` then has the focus.
bool clickIntoActiveWindow(QWidget *clicked, QWidget *focused, QPoint at)
{
    // Activation and focus are granted by the window system and arrive later, so each step here
    // waits for the one before it. The result is false, with no click made in `clicked`, if the
    // window does not become active.
    QWidget *window = clicked->window();
    window->show();
    window->raise();
    window->activateWindow();
    // A window manager may turn down a program's own request to activate a
    // window (openbox does when another window of the program took the
    // focus later, as a busy machine can make it seem); a user's click on
    // its title bar always activates it.
    if (!QTest::qWaitForWindowActive(window, 2000) && underWindowManager() && waitForFrame(window)) {
        // frameGeometry includes the title bar and geometry leaves it out, so the middle between
        // their tops lies on the bar. With a frame top at 100 and a content top at 124, the click
        // goes to y 112.
        const QRect frame = window->frameGeometry();
        clickThroughServer(QPoint(frame.center().x(), (frame.top() + window->geometry().top()) / 2));
    }
    if (!QTest::qWaitForWindowActive(window) || !waitForFrame(window))
        return false;
    userInput::click(clicked, Qt::LeftButton, at);
    // The focus may arrive after the click has returned, so it is waited for and not read at once.
    return waitUntil([focused] { return focused->hasFocus(); });
}

// A key pressed in a window beside the canvas never switches Auto Connect,
// which only the main window shows; Ctrl+A on the canvas of the active main
// window still does.
TEST_F(CommandSurface, CtrlAInAWindowBesideTheCanvasLeavesAutoConnect)
{
    w().show();
    // `open` shows the window and returns the scroll area to type into. It runs inside the loop,
    // so the second window is not opened until the first has been checked.
    struct Row {
        const char *what;
        std::function<QAbstractScrollArea *()> open;
    };
    const Row rows[] = {
        {"the message window's box",
         [this] {
             ShowMessage(state, "Variable: zz - not defined!");
             return w().runControl().messageWindow()->txtMessage();
         }},
        {"the variable window's grid",
         [this] {
             w().runControl().mnuVariable->trigger();
             return w().runControl().varsWindow()->grid();
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        QAbstractScrollArea *area = row.open();
        ASSERT_NE(area, nullptr);
        // A scroll area receives mouse clicks on its viewport, but the focus goes to the area
        // itself, hence the two different widgets.
        ASSERT_TRUE(clickIntoActiveWindow(area->viewport(), area, QPoint(10, 10)));
        userInput::key(area, Qt::Key_A, Qt::ControlModifier);
        EXPECT_FALSE(w().mAutoConnect);
        EXPECT_FALSE(ed().AutoConnect->isChecked());
        // The label is still empty, which says more than the flag does: switching on and off again
        // would leave the flag false but the label at "Auto Connect OFF".
        EXPECT_EQ(ed().Label14->text(), "");
    }

    // On the canvas of the active main window it switches Auto Connect on
    // and off.
    const QPoint empty = w().WorkSpace->toView(QPointF(700, 500)).toPoint();
    ASSERT_TRUE(clickIntoActiveWindow(w().WorkSpace, w().WorkSpace, empty));
    userInput::key(w().WorkSpace, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(w().mAutoConnect);
    EXPECT_EQ(ed().Label14->text(), "Auto Connect ON");
    userInput::key(w().WorkSpace, Qt::Key_A, Qt::ControlModifier);
    EXPECT_FALSE(w().mAutoConnect);
    EXPECT_EQ(ed().Label14->text(), "Auto Connect OFF");
}

// In the message window's box Ctrl+A selects every message and Ctrl+C
// copies them; the box stays read-only and the messages stay as they were.
TEST_F(CommandSurface, CtrlAAndCtrlCInTheMessageWindowSelectAndCopyItsText)
{
    w().show();
    ShowMessage(state, "Variable: zz - not defined!");
    ShowMessage(state, "Data file not written: x");
    frm_mBox *messages = w().runControl().messageWindow();
    ASSERT_NE(messages, nullptr);
    QPlainTextEdit *box = messages->txtMessage();
    ASSERT_TRUE(clickIntoActiveWindow(box->viewport(), box, QPoint(10, 10)));
    // Emptied first, so the text found at the end has to come from this test's Ctrl+C.
    QGuiApplication::clipboard()->clear();

    userInput::key(box, Qt::Key_A, Qt::ControlModifier);
    const QString all = "Variable: zz - not defined!\nData file not written: x";
    // selectedText() separates lines with Unicode's paragraph separator and not with a newline, so
    // the expected text is converted to match.
    EXPECT_EQ(box->textCursor().selectedText(), QString(all).replace('\n', QChar(QChar::ParagraphSeparator)));
    EXPECT_FALSE(w().mAutoConnect);
    EXPECT_EQ(ed().Label14->text(), "");
    userInput::key(box, Qt::Key_C, Qt::ControlModifier);
    // The clipboard belongs to the window system and may be filled a little later, so the check
    // waits for the text.
    EXPECT_TRUE(waitUntil([&] { return QGuiApplication::clipboard()->text() == all; }))
        << QGuiApplication::clipboard()->text().toStdString();
    EXPECT_TRUE(box->isReadOnly());
    EXPECT_EQ(box->toPlainText(), all);
    // The stored text ends each message with "\r\n", the last one too, while the box shows plain
    // newlines and none at the end.
    EXPECT_EQ(state.messages.text(), "Variable: zz - not defined!\r\nData file not written: x\r\n");
}

// The list acts as a wheel: choosing an entry scrolls by 10 and the list goes back to "Idle".
// Without that return the same entry could not be used twice in a row, since a combo box reports
// no change when its index stays the same. "Up" from 10 does nothing, as with the arrow key, while
// "Up" from 40 gives 30.
TEST_F(CommandSurface, MouseWheelListScrollsThenShowsIdle)
{
    QComboBox *wheel = w().cmbMouseWheel;
    EXPECT_EQ(wheel->currentText(), "Idle");
    w().VScroll1->setValue(0);
    wheel->setCurrentIndex(2); // "Down"
    EXPECT_EQ(w().VScroll1->Value(), 10);
    EXPECT_EQ(wheel->currentText(), "Idle");
    wheel->setCurrentIndex(0); // "Up" from 10 does nothing
    EXPECT_EQ(w().VScroll1->Value(), 10);
    EXPECT_EQ(wheel->currentText(), "Idle");
    w().VScroll1->setValue(40);
    wheel->setCurrentIndex(0);
    EXPECT_EQ(w().VScroll1->Value(), 30);
}
