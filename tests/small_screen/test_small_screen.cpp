// The program on the screen of a classroom laptop, 1366 x 768 pixels: every
// window it opens is owned by the main window, lies on the screen and leaves
// the menu bar and the toolbar strip free; the toolbar strip keeps every
// control whole and clickable; the gauge menu opens above the other windows.
#include "board_windows/test_console_window.h"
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
#include "support/wait.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>

namespace {

// This program's one screen is 1366 x 768 pixels. It is chosen before the
// application starts: the test main keeps a platform that is already set.
const bool kLaptopScreen = [] {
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

    // A press and release where the user points, on whatever lies there.
    void clickOnScreen(QPoint global)
    {
        QWidget *target = window->childAt(window->mapFromGlobal(global));
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFromGlobal(global));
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

TEST_F(SmallScreen, TheTestConsoleShowsEveryControlWithinTheScreen)
{
    bool seen = false;
    arduinoCB::modalRun() = [&](arduinoCB &console) {
        seen = true;
        console.show();
        QCoreApplication::processEvents();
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
    for (const int width : {1366, 1280}) {
        SCOPED_TRACE(width);
        if (width != screenArea().width()) {
            window->showNormal();
            window->setGeometry(QRect(QPoint(2, 30), QSize(width - 4, 700)));
        }
        QCoreApplication::processEvents();
        window->Form_Resize();
        QWidget *strip = window->Picture4;
        const int visibleWidth = window->centralWidget()->width();
        // Every control of the strip lies whole within the window and
        // clear of every other.
        QList<QWidget *> controls;
        for (QWidget *child : strip->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (child->isVisibleTo(strip))
                controls << child;
        for (QWidget *c : controls) {
            EXPECT_GE(c->x(), 0) << c->objectName().toStdString();
            EXPECT_LE(c->x() + c->width(), visibleWidth) << c->objectName().toStdString() << " is cut off";
            for (QWidget *other : controls)
                if (other != c)
                    EXPECT_FALSE(c->geometry().intersects(other->geometry()))
                        << c->objectName().toStdString() << " lies over " << other->objectName().toStdString();
        }

        // One click on the chooser's arrow opens its list.
        QComboBox *chooser = window->Combo1;
        clickOnScreen(chooserArrow());
        ASSERT_TRUE(chooser->view()->isVisible()) << "the chooser's list did not open";
        // A click on an entry shows its panel (the list ignores the release
        // of the click that opened it for a double-click interval).
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        const QString item = width == 1366 ? QStringLiteral("Traffic Light") : QStringLiteral("Light Wheel");
        const QModelIndex entry = chooser->model()->index(chooser->findText(item), 0);
        QWidget *list = chooser->view()->viewport();
        QTest::mouseClick(list, Qt::LeftButton, {}, chooser->view()->visualRect(entry).center());
        QCoreApplication::processEvents();
        EXPECT_FALSE(chooser->view()->isVisible());
        SimulationPanel *panel = window->simulation().projects.panel(item);
        ASSERT_NE(panel, nullptr) << item.toStdString();
        EXPECT_TRUE(panel->isVisible());
        panel->close();
    }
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
