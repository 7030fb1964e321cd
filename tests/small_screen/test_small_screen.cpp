// The program on the screen of a classroom laptop, 1366 x 768 pixels: every
// window it opens is owned by the main window, lies on the screen and leaves
// the menu bar and the toolbar strip free; a window without a place of its
// own leaves each window opened before it, with the windows above it, more
// than half in sight, and its title bar too; the toolbar strip
// keeps every control whole and clickable down to a window 1024 pixels
// wide; the gauge menu opens above the other windows. The tests run on an
// offscreen screen and again under a window manager, which frames and
// places the windows (support/window_manager.h): they measure the frames it
// gives, once it has given them.
#include "board/port_controls.h"
#include "board_windows/test_console_window.h"
#include "controls/status_text.h"
#include "controls/window_placement.h"
#include "controls/xp_button.h"
#include "editor/main_window.h"
#include "interpreter/interpreter.h"
#include "interpreter/run_window.h"
#include "editor/startup.h"
#include "model/helpers.h"
#include "model/program_state.h"
#include "simulation/gauge_menu.h"
#include "simulation/simulation.h"
#include "simulation/simulation_panel.h"
#include "simulation/virtual_projects.h"
#include "support/fake_sysfs.h"
#include "support/flow_builder.h"
#include "support/recording_ui.h"
#include "support/shown_bounds.h"
#include "support/wait.h"
#include "support/window_manager.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QRegion>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QToolTip>
#include <QHelpEvent>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>

namespace {

// This program's one screen is 1366 x 768 pixels. Offscreen it is chosen
// before the application starts (the test main keeps a platform that is
// already set); under the window manager it is the display's size.
const bool kLaptopScreen = [] {
    if (!underWindowManager())
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + TARNWICK_SCREEN_CONFIG);
    return true;
}();

QString describe(const QRect &r)
{
    return QStringLiteral("(%1, %2, %3 x %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

std::set<QWidget *> visibleWindows()
{
    std::set<QWidget *> shown;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            shown.insert(w);
    return shown;
}

struct SmallScreen : ::testing::Test {
    FakeSysfs sysfs; // no ports: nothing is detected
    RecordingUi ui;
    ProgramState state;
    std::unique_ptr<frmMain> window;
    std::function<void(arduinoCB &)> savedConsoleRun = arduinoCB::modalRun();

    void SetUp() override
    {
        ASSERT_TRUE(kLaptopScreen);
        ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 1366, 768));
        startupHooks() = {};
        StartOptions options;
        options.splashMs = 0;
        window = Main(state, options); // maximised, as the program starts
        window->endProgram = [] {};
        ASSERT_TRUE(waitForFrame(window.get()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->isMaximized() && window->frameGeometry().width() >= screenArea().width() - 2; }));
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        arduinoCB::modalRun() = savedConsoleRun;
        window->Form_Unload();
        startupHooks() = {};
    }

    QRect screenArea() const { return window->screen()->availableGeometry(); }

    // The band of the title bar, the menu bar and the toolbar strip.
    QRect menuBand() const
    {
        const QRect frame = window->frameGeometry();
        const int bottom = window->Picture4->mapToGlobal(QPoint(0, window->Picture4->height() - 1)).y();
        return QRect(QPoint(frame.left(), frame.top()), QPoint(frame.right(), bottom));
    }

    // What a user expects of an owned window on this screen.
    void expectOwnedAndPlaced(QWidget *w, const QString &what)
    {
        const std::string name = what.toStdString();
        EXPECT_TRUE(waitForFrame(w)) << name << " got no frame";
        EXPECT_TRUE(w->windowType() == Qt::Tool || w->windowType() == Qt::Dialog)
            << name << ": a type the desktop keeps above its owner, not " << int(w->windowType());
        ASSERT_NE(w->windowHandle(), nullptr) << name;
        EXPECT_EQ(w->windowHandle()->transientParent(), window->windowHandle()) << name << ": owned by the main window";
        const QRect frame = w->frameGeometry();
        EXPECT_TRUE(screenArea().contains(frame)) << name << " lies off the screen: " << describe(frame).toStdString();
        EXPECT_FALSE(frame.intersects(menuBand()))
            << name << " covers the menus or the toolbar strip: " << describe(frame).toStdString() << " over "
            << describe(menuBand()).toStdString();
    }

    // The point on the screen of the chooser's drop-down arrow.
    QPoint chooserArrow() const
    {
        QComboBox *box = window->Combo1;
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = box->isEditable();
        option.subControls = QStyle::SC_All;
        const QRect arrow =
            box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
        return box->mapToGlobal(arrow.center());
    }

    // A click on a menu bar's menu and then on one of its items.
    void chooseMenuItem(const char *menuName, const char *itemName)
    {
        auto *menu = window->findChild<QMenu *>(QLatin1String(menuName));
        ASSERT_NE(menu, nullptr) << menuName;
        QAction *item = nullptr;
        for (QAction *a : menu->actions())
            if (a->objectName() == QLatin1String(itemName))
                item = a;
        ASSERT_NE(item, nullptr) << itemName;
        QMenuBar *bar = window->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); })) << menuName << " did not open";
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); })) << menuName << " stayed open";
    }

    // A press and release where the user points, on whatever lies there.
    void clickOnScreen(QPoint global)
    {
        QWidget *target = window->childAt(window->mapFromGlobal(global));
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFromGlobal(global));
    }

    // One click on the chooser's arrow opens its list, and a click on an
    // entry closes it.
    void chooseProject(const QString &item)
    {
        QComboBox *chooser = window->Combo1;
        clickOnScreen(chooserArrow());
        ASSERT_TRUE(QTest::qWaitFor([&] { return chooser->view()->isVisible(); }))
            << "the chooser's list did not open";
        // The list ignores the release of the click that opened it for a
        // double-click interval, until a timer of its own has run. A wait
        // that a busy machine stretches past its end returns without a last
        // look at the events, so the timer, due by then, is let run after it.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QCoreApplication::processEvents();
        const QModelIndex entry = chooser->model()->index(chooser->findText(item), 0);
        QWidget *list = chooser->view()->viewport();
        QTest::mouseClick(list, Qt::LeftButton, {}, chooser->view()->visualRect(entry).center());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !chooser->view()->isVisible(); }));
    }
};

} // namespace

TEST_F(SmallScreen, EveryWindowIsOwnedOnTheScreenAndClearOfTheMenus)
{
    ASSERT_TRUE(screenArea().contains(window->frameGeometry()));
    std::map<QWidget *, QString> opened;
    auto openAndFind = [&](const QString &what, const std::function<void()> &open) {
        const std::set<QWidget *> before = visibleWindows();
        open();
        QCoreApplication::processEvents();
        QWidget *found = nullptr;
        for (QWidget *w : visibleWindows())
            if (!before.count(w) && w != window->picMenu)
                found = w;
        EXPECT_NE(found, nullptr) << what.toStdString() << " showed no window";
        if (!found)
            return;
        opened[found] = what;
        expectOwnedAndPlaced(found, what);
    };

    // Every row of the openers' table; they all stay open together. The
    // test console is modal: it is looked at while it is shown.
    arduinoCB::modalRun() = [&](arduinoCB &console) {
        console.show();
        QCoreApplication::processEvents();
        expectOwnedAndPlaced(&console, QStringLiteral("frmTestConsole"));
        console.close();
    };
    const QStringList names = window->windowOpenerNames();
    ASSERT_GE(names.size(), 17);
    for (const QString &name : names) {
        if (name == QLatin1String("frmTestConsole"))
            window->openWindow(name);
        else
            openAndFind(name, [&] { window->openWindow(name); });
    }
    // The ten panels of the chooser.
    for (const QString &item : virtualProjectItems())
        openAndFind(item, [&] { window->simulation().projects.Combo1_Click(item); });
    // The message window, as a block's message brings it up (a message of
    // the start may have shown it already).
    ShowMessage(state, QStringLiteral("one"));
    QCoreApplication::processEvents();
    QWidget *messages = nullptr;
    for (QWidget *w : visibleWindows())
        if (w->objectName() == QLatin1String("frm_mBox"))
            messages = w;
    EXPECT_NE(messages, nullptr) << "a message showed no window";
    if (messages)
        expectOwnedAndPlaced(messages, QStringLiteral("frm_mBox"));
    // The firmware uploader, modal, looked at while it is shown.
    bool uploaderSeen = false;
    QTimer::singleShot(0, [&] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            uploaderSeen = true;
            expectOwnedAndPlaced(dialog, QStringLiteral("frmreguploader"));
            dialog->close();
        }
    });
    window->OpenUploaderForm();
    EXPECT_TRUE(uploaderSeen);

    // The windows without a place of their own are cascaded: no two stand
    // exactly on each other.
    std::map<std::pair<int, int>, QString> corners;
    for (const auto &[w, what] : opened) {
        const QPoint corner = w->frameGeometry().topLeft();
        const auto [at, fresh] = corners.emplace(std::make_pair(corner.x(), corner.y()), what);
        EXPECT_TRUE(fresh) << what.toStdString() << " stands exactly on " << at->second.toStdString();
    }
}

TEST_F(SmallScreen, AWindowWithoutAPlaceOfItsOwnHidesAtMostHalfOfAnyOpenedBefore)
{
    // As in a lesson: the View menu's windows, the five gauges, the picture
    // viewer and two panels, one after another, as a user opens them. The
    // windows with a place of their own (a formula on the screen's size)
    // stand where it puts them; the others are placed beside the canvas.
    struct Opened {
        QWidget *window;
        QString what;
    };
    std::vector<Opened> opened;
    auto open = [&](const QString &what, bool besideCanvas, const std::function<void()> &userAction) {
        SCOPED_TRACE(what.toStdString());
        const std::set<QWidget *> before = visibleWindows();
        userAction();
        QWidget *found = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            for (QWidget *w : visibleWindows())
                if (!before.count(w) && w != window->picMenu && w->windowType() != Qt::Popup)
                    found = w;
            return found != nullptr;
        })) << what.toStdString() << " showed no window";
        if (!found)
            return;
        expectOwnedAndPlaced(found, what);
        const QRect frame = found->frameGeometry();
        if (besideCanvas) {
            // Each window opened later stands above the earlier ones. This
            // one leaves more than half of each earlier window's title bar
            // in sight, and more than half of its inside, where the windows
            // above it had left that much; only once the windows together
            // are larger than the free area may one of them lose its inside.
            qint64 together = qint64(frame.width()) * frame.height();
            for (const Opened &o : opened)
                together += qint64(o.window->frameGeometry().width()) * o.window->frameGeometry().height();
            const QRect free = window->ownedWindowArea();
            const bool crowded = together > qint64(free.width()) * free.height();
            for (size_t i = 0; i < opened.size(); ++i) {
                const QRect under = opened[i].window->frameGeometry();
                if (!under.intersects(frame))
                    continue;
                QRegion before;
                for (size_t j = i + 1; j < opened.size(); ++j)
                    before += opened[j].window->frameGeometry();
                const QRegion after = before + frame;
                const QRect titleBar = titleBarOf(opened[i].window);
                const std::string message = what.toStdString() + " " + describe(frame).toStdString()
                                            + " with the windows above hides most of "
                                            + opened[i].what.toStdString() + " " + describe(under).toStdString();
                if (hiddenTitleShare(titleBar, before) <= 0.5)
                    EXPECT_LE(hiddenTitleShare(titleBar, after), 0.5) << message << ": its title bar";
                if (hiddenShare(under, before) <= 0.5 && !crowded)
                    EXPECT_LE(hiddenShare(under, after), 0.5) << message;
            }
        }
        opened.push_back({found, what});
    };

    const struct {
        const char *item;
        bool besideCanvas;
    } viewItems[] = {{"mnuio", true},         {"mnucounter", false}, {"mnuconsole", false}, {"mnuMedia", false},
                     {"mnuVariable", false}, {"mnuStack", true},    {"mnuTimer", false},   {"mnuAnalog", false}};
    for (const auto &v : viewItems)
        open(QLatin1String(v.item), v.besideCanvas, [&] { chooseMenuItem("mnuView", v.item); });
    for (int row = 1; row <= GaugeMenu::kRows; ++row) {
        open(QStringLiteral("gauge %1").arg(row), true, [&] {
            QTest::mouseClick(window->cmdDropdown, Qt::LeftButton);
            ASSERT_TRUE(QTest::qWaitFor([&] { return window->picMenu->isVisible(); }));
            QTest::mouseClick(window->picMenu, Qt::LeftButton, {},
                              QPoint(60, (row - 1) * GaugeMenu::kRowHeight + 12));
        });
    }
    open(QStringLiteral("ImageViewer"), true, [&] { QTest::mouseClick(window->Image4, Qt::LeftButton); });
    for (const QString &item : {QStringLiteral("Traffic Light"), QStringLiteral("Light Wheel")})
        open(item, true, [&] { chooseProject(item); });
    EXPECT_EQ(opened.size(), 16u);
}

TEST_F(SmallScreen, TheTestConsoleShowsEveryControlWithinTheScreen)
{
    bool seen = false;
    arduinoCB::modalRun() = [&](arduinoCB &console) {
        seen = true;
        console.show();
        EXPECT_TRUE(waitForFrame(&console));
        const QRect frame = console.frameGeometry();
        EXPECT_TRUE(screenArea().contains(frame)) << describe(frame).toStdString();
        EXPECT_FALSE(frame.intersects(menuBand())) << describe(frame).toStdString();
        // As large as its page of controls, or as the screen below the
        // menus allows: the scroll area takes only what does not fit.
        auto *page = console.findChild<QWidget *>(QStringLiteral("ConsolePage"));
        ASSERT_NE(page, nullptr);
        const int freeHeight = screenArea().bottom() - menuBand().bottom();
        EXPECT_GE(frame.width(), std::min(page->sizeHint().width(), screenArea().width()) - 4);
        EXPECT_GE(frame.height(), std::min(page->sizeHint().height(), freeHeight) - 4);
        // Every board control shows without scrolling, the servo and arm
        // controls of the last column too; the chat bot and e-mail panels
        // below them may need the scroll bar.
        auto *scroll = console.findChild<QScrollArea *>(QStringLiteral("ScrollConsole"));
        ASSERT_NE(scroll, nullptr);
        const QRect shown = scroll->viewport()->rect();
        for (const char *name : {"cmdOpenCom", "Command2", "SH_ALLOFF", "Command10", "ST_SD", "XpBs2", "HScroll2",
                                 "Command4", "Command8", "Command9"}) {
            auto *control = console.findChild<QWidget *>(QLatin1String(name));
            ASSERT_NE(control, nullptr) << name;
            const QRect place(control->mapTo(scroll->viewport(), QPoint(0, 0)), control->size());
            EXPECT_TRUE(shown.contains(place)) << name << " at " << describe(place).toStdString() << " outside "
                                               << describe(shown).toStdString();
        }
        console.close();
    };
    window->Image28_Click();
    EXPECT_TRUE(seen);
}

TEST_F(SmallScreen, TheToolbarStripKeepsEveryControlWholeAndTheChooserOpensWithOneClick)
{
    // A classroom projector (1024), the common laptop widths, and narrower
    // than any: the window does not go below the width where the strip
    // holds.
    const QStringList items = virtualProjectItems();
    int itemIndex = 0;
    for (const int width : {1366, 1280, 1152, 1024, 800}) {
        SCOPED_TRACE(width);
        if (width != screenArea().width()) {
            window->showNormal();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isMaximized(); }));
            ASSERT_TRUE(waitForFrame(window.get()));
            // The frame `width` pixels wide, as far as the window allows
            // (a second time with the margins of the frame it has now).
            for (int pass = 0; pass < 2; ++pass) {
                const QSize margins = window->frameGeometry().size() - window->size();
                window->setGeometry(QRect(QPoint(2, 30) + QPoint(margins.width() / 2, margins.height()),
                                          QSize(width - margins.width(), 700)));
                const int expected = std::max(width - margins.width(), window->minimumWidth());
                ASSERT_TRUE(QTest::qWaitFor([&] { return window->width() == expected; }))
                    << "the window is " << window->width() << " wide, not " << expected;
                ASSERT_TRUE(waitForFrame(window.get()));
            }
        }
        QCoreApplication::processEvents();
        QWidget *strip = window->Picture4;
        const int visibleWidth = window->centralWidget()->width();
        if (width >= 1024)
            EXPECT_LE(window->frameGeometry().width(), width) << "a window this wide is allowed";
        else
            EXPECT_GE(window->width(), window->stripMinimumWidth()) << "narrower than the strip allows";
        // Every control of the strip lies whole within the window and
        // clear of every other; the openers show.
        QList<QWidget *> controls;
        for (QWidget *child : strip->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (child->isVisibleTo(strip))
                controls << child;
        for (QWidget *opener : std::initializer_list<QWidget *>{window->cmbComPort, window->cmdDetect,
                                                                 window->cmdOpenCom, window->Image6, window->Combo1})
            EXPECT_TRUE(controls.contains(opener)) << opener->objectName().toStdString() << " is hidden";
        for (QWidget *c : controls) {
            EXPECT_GE(c->x(), 0) << c->objectName().toStdString();
            EXPECT_LE(c->x() + c->width(), visibleWidth) << c->objectName().toStdString() << " is cut off";
            for (QWidget *other : controls)
                if (other != c)
                    EXPECT_FALSE(c->geometry().intersects(other->geometry()))
                        << c->objectName().toStdString() << " lies over " << other->objectName().toStdString();
        }
        // The status text, where it shows, either shows all of itself or is
        // cut short; its tooltip holds it all.
        EXPECT_FALSE(window->Label27->text().isEmpty());

        // One click on the chooser's arrow opens its list and a click on an
        // entry shows its panel.
        const QString item = items.at(1 + itemIndex++ % (items.size() - 1));
        chooseProject(item);
        SimulationPanel *panel = window->simulation().projects.panel(item);
        ASSERT_NE(panel, nullptr) << item.toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return panel->isVisible(); })) << item.toStdString();
        panel->close();
    }
}

TEST_F(SmallScreen, TheStatusTextKeepsItsWholeTextInItsTooltipAndTheLamps)
{
    window->showNormal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isMaximized(); }));
    auto tooltipOf = [](QWidget *w) {
        QToolTip::hideText();
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
        QCoreApplication::sendEvent(w, &help);
        return QToolTip::text();
    };
    auto *status = qobject_cast<StatusText *>(window->Label27);
    ASSERT_NE(status, nullptr);
    const QString longText(524288, u'a');
    for (const int width : {1366, 1024}) {
        SCOPED_TRACE(width);
        window->resize(width - (window->frameGeometry().width() - window->width()), 700);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->frameGeometry().width() <= width; }));
        const QString text = window->Label27->text();
        ASSERT_FALSE(text.isEmpty());
        for (QWidget *w : std::initializer_list<QWidget *>{window->Label27, window->Shape3}) {
            if (!w->isVisible())
                continue;
            EXPECT_EQ(tooltipOf(w), text) << w->objectName().toStdString();
        }

        // A status far longer than a screen shows (a system's text quoting
        // what it was given): the label draws one line cut short; its
        // tooltip and the lamp's hold what a screen shows, more than that.
        showStatus(window->Label27, longText, 0x0000FF);
        QCoreApplication::processEvents();
        const QString caption = status->shownCaption();
        EXPECT_TRUE(withinShownBound(caption)) << caption.size();
        for (QWidget *w : std::initializer_list<QWidget *>{window->Label27, window->Shape3}) {
            if (!w->isVisible())
                continue;
            const QString tip = tooltipOf(w);
            EXPECT_TRUE(withinShownBound(tip)) << w->objectName().toStdString() << ": " << tip.size();
            EXPECT_TRUE(tip.startsWith(longText.left(100))) << w->objectName().toStdString();
            EXPECT_GT(tip.size(), caption.size()) << w->objectName().toStdString();
        }
        showStatus(window->Label27, text, 0x0000FF);
    }
    QToolTip::hideText();
}

TEST_F(SmallScreen, TheGaugeMenuOpensAboveTheOwnedWindowsAndItsRowsAreClickable)
{
    // The LCD panel and the picture viewer open first, as in a lesson.
    window->openWindow(QStringLiteral("Panel16x2"));
    window->openWindow(QStringLiteral("ImageViewer"));
    QWidget *menu = window->picMenu;
    const char *rows[] = {"Temperature", "Humidity", "Gas", "Water Level", "Soil Moisture"};
    for (int row = 1; row <= GaugeMenu::kRows; ++row) {
        SCOPED_TRACE(rows[row - 1]);
        QTest::mouseClick(window->cmdDropdown, Qt::LeftButton);
        ASSERT_TRUE(menu->isVisible());
        ASSERT_TRUE(waitForFrame(menu));
        // A window of its own, kept in front, owned by the main window and
        // directly below its button.
        EXPECT_TRUE(menu->isWindow());
        EXPECT_TRUE(menu->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_EQ(menu->windowHandle()->transientParent(), window->windowHandle());
        const QPoint button = window->cmdDropdown->mapToGlobal(QPoint(0, window->cmdDropdown->height()));
        EXPECT_EQ(menu->frameGeometry().left(), button.x());
        EXPECT_GE(menu->frameGeometry().top(), button.y());
        EXPECT_LE(menu->frameGeometry().top(), menuBand().bottom() + 1);
        QTest::mouseClick(menu, Qt::LeftButton, {}, QPoint(60, (row - 1) * GaugeMenu::kRowHeight + 12));
        EXPECT_FALSE(menu->isVisible());
        EXPECT_TRUE(window->simulation().displays.gaugeOpen(static_cast<Gauge>(row - 1)));
    }
}

TEST_F(SmallScreen, TheFlowchartsOwnWindowIsOwnedAndClearOfTheMenus)
{
    // START -> WINDOW (480 x 360 pixels) -> STOP: the run waits at the
    // WINDOW block while its window is shown.
    state.theBlockCollection.clear();
    state.theLineCollection.clear();
    FlowBuilder flow(state);
    flow.chain({flow.block("START"), flow.block("WINDOW", {"7200|5400|", "", ""}), flow.block("STOP")});
    state.gModified = false;
    Interpreter &run = window->interpreter();
    run.Run();
    ASSERT_TRUE(waitUntil([&] { return frmWindow::of(run) && frmWindow::of(run)->isVisible(); }))
        << state.messages.text().toStdString();
    QCoreApplication::processEvents();
    expectOwnedAndPlaced(frmWindow::of(run), QStringLiteral("frmWindow"));
    run.Stop();
}

// A text of half a million letters in one run, as a class builds it by
// joining a text to itself, written as a data file's name (the write fails
// and its message quotes the name) with the console, the variable, stack
// and timer windows open, then a variable of 600 000 letters named that is
// not defined: every window shows the texts cut, the program keeps
// answering, and the values themselves stay whole.
TEST_F(SmallScreen, AHalfMillionLetterTextIsShownCutEverywhereAndKeptWhole)
{
    state.theBlockCollection.clear();
    state.theLineCollection.clear();
    FlowBuilder flow(state);
    const QString undefinedName(600000, 'u');
    QStringList keys{flow.block("START"), flow.block("JOIN", {"a", "b", "s"})};
    for (int i = 0; i < 18; ++i)
        keys << flow.block("JOIN", {"s", "s", "s"});
    keys << flow.block("OUTPUT", {"s is", "s"}) << flow.block("WRDATA", {"s", "1"})
         << flow.block("OUTPUT", {"and", undefinedName}) << flow.block("STOP");
    QString previous;
    for (const QString &key : keys) {
        if (!previous.isEmpty())
            flow.line(previous, key);
        previous = key;
    }
    state.gModified = false;
    for (const char *view : {"mnuconsole", "mnuVariable", "mnuStack", "mnuTimer"})
        chooseMenuItem("mnuView", view);

    QTest::mouseClick(window->Image11, Qt::LeftButton);
    Interpreter &run = window->interpreter();
    ASSERT_TRUE(waitUntil([&] { return !run.isRunActive(); }, 60000)) << "the run did not end";
    QWidget *messages = window->findChild<QWidget *>(QStringLiteral("frm_mBox"));
    ASSERT_TRUE(messages && waitUntil([&] { return messages->isVisible(); }));
    QCoreApplication::processEvents();

    const QString joined = QStringLiteral("ab").repeated(262144);
    EXPECT_EQ(run.vars.getVar(QStringLiteral("s")), joined);
    // The two messages together pass the log's bound: it keeps the newest
    // whole.
    EXPECT_TRUE(state.messages.text().endsWith(QStringLiteral("Variable: ") + undefinedName + " - not defined!\r\n"));
    const QStringList overlong = overlongTextsOfAllWindows();
    EXPECT_TRUE(overlong.isEmpty()) << overlong.join('\n').toStdString();

    // Still answering: the close box of the message window closes it.
    messages->close();
    EXPECT_TRUE(waitUntil([&] { return !messages->isVisible(); }));
}
