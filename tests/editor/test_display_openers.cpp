// The main window's display windows: their toolbar pictures and menu item,
// the gauge drop-down, and the display blocks on the window's interpreter.
#include "editor_fixture.h"

#include "controls/xp_button.h"
#include "editor/main_window_run.h"
#include "interpreter/interpreter.h"
#include "simulation/counter_window.h"
#include "simulation/frm_sgraph.h"
#include "simulation/gauge_menu.h"
#include "simulation/gauge_window.h"
#include "simulation/image_viewer_window.h"
#include "simulation/simulation.h"
#include "simulation/stopwatch_display.h"
#include "support/fake_clock.h"
#include "support/flow_builder.h"
#include "support/wait.h"

#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace {

// Clicks the openers, runs small flowcharts and then compares the open flags in DisplayState with
// the window pointers that Simulation hands out. The fixture's flow adds blocks to the same state
// that the window runs, so a test first builds its chart and then calls Run(). A run may still be
// active when Run() returns, so results are read only after isRunActive() has turned false. The
// flags and the pointers are checked separately, because a window can be loaded while its flag is
// still false, as the chart test shows.
struct DisplayOpenersTest : MainWindowTest {
    FlowBuilder flow{state};

    void SetUp() override
    {
        // The override replaces the base SetUp, so it has to be called here, before startEmpty()
        // and before a test uses the window.
        MainWindowTest::SetUp();
        startEmpty();
    }
    Simulation &sim() { return window->simulation(); }
    DisplayState &displays() { return window->simulation().displays; }

    // START -> the blocks -> STOP, run to its end.
    void runChain(std::initializer_list<std::pair<QString, std::initializer_list<QString>>> blocks)
    {
        // previous holds the key of the last block placed, so each new block is joined to the one
        // before it; with an empty list START would be joined straight to STOP.
        QString previous = flow.block("START");
        for (const auto &[type, params] : blocks) {
            const QString key = flow.block(type, params);
            flow.line(previous, key);
            previous = key;
        }
        flow.line(previous, flow.block("STOP"));
        state.gModified = false;
        run().Run();
        // A fatal assertion in a helper leaves only the helper: after a timeout the calling test
        // still goes on to its own checks.
        ASSERT_TRUE(waitUntil([&] { return !run().isRunActive(); }, 20000));
    }
};

} // namespace

TEST_F(DisplayOpenersTest, ToolbarPicturesAndTheViewMenuItem)
{
    const struct {
        QToolButton *button;
        const char *name, *tip;
    } pictures[] = {
        {window->Image2, "Image2", "7 Segment Counter display"},
        {window->cmdDropdown, "cmdDropdown", "Analog Data display Gauges"},
        {window->Image9, "Image9", "Stop Watch Timer Display"},
        {window->Image4, "Image4", "Image Viewer window"},
    };
    for (const auto &p : pictures) {
        // Fatal, because the checks below dereference the button.
        ASSERT_NE(p.button, nullptr) << p.name;
        EXPECT_EQ(p.button->objectName(), p.name);
        EXPECT_EQ(p.button->toolTip(), p.tip);
        EXPECT_EQ(p.button->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_EQ(p.button->parentWidget(), window->Picture4);
    }
    QStringList view;
    for (QAction *a : window->runControl().mnuView->actions())
        view << a->objectName();
    // Adding one to the index demands that the counter item stands directly before the console
    // item, not just somewhere above it.
    EXPECT_EQ(view.indexOf("mnucounter") + 1, view.indexOf("mnuconsole"));
    EXPECT_EQ(window->mnucounter->text(), "Counter Window");
}

TEST_F(DisplayOpenersTest, EachOpenerShowsOneModelessWindowOwnedByTheMainWindow)
{
    EXPECT_FALSE(displays().gCounterOpen);
    EXPECT_FALSE(displays().mImageViewerOpen);

    window->Image2->click();
    Counter *counter = sim().counterIfLoaded();
    ASSERT_NE(counter, nullptr);
    EXPECT_TRUE(displays().gCounterOpen);
    // The menu item is a second opener for the counter; the unchanged pointer shows that it reuses
    // the window the picture made.
    window->mnucounter->trigger();
    EXPECT_EQ(sim().counterIfLoaded(), counter);

    window->Image4->click();
    ImageViewer *viewer = sim().imageViewerIfLoaded();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(displays().mImageViewerOpen);

    window->Image9->click();
    Form15 *stopwatch = sim().stopwatchDisplayIfLoaded();
    ASSERT_NE(stopwatch, nullptr);

    // The list type is spelled out because the three pointers have different classes and no common
    // type could be deduced from them.
    for (QWidget *w : std::initializer_list<QWidget *>{counter, viewer, stopwatch}) {
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
        EXPECT_FALSE(w->isModal()) << w->objectName().toStdString();
        EXPECT_EQ(w->parentWidget(), window.get()) << w->objectName().toStdString();
    }
    window->Image4->click();
    window->Image9->click();
    EXPECT_EQ(sim().imageViewerIfLoaded(), viewer);
    EXPECT_EQ(sim().stopwatchDisplayIfLoaded(), stopwatch);

    // The load handler starts with the counter and viewer flags cleared.
    window->Form_Load();
    // Both flags were seen true above and the test closed neither window, so it is the load
    // handler that resets them.
    EXPECT_FALSE(displays().gCounterOpen);
    EXPECT_FALSE(displays().mImageViewerOpen);
}

TEST_F(DisplayOpenersTest, TheChartPictureLetsTheBlocksWriteAndTheMenuItemDoesNot)
{
    // The menu item loads and shows the chart but leaves gAnalysisChartOpen false; the picture,
    // clicked later, sets the flag on the same chart window.
    window->mnuAnalog->trigger();
    frmSgraph *chart = sim().analysisChartIfLoaded();
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->isVisible());
    EXPECT_EQ(chart->parentWidget(), window.get());
    EXPECT_FALSE(displays().gAnalysisChartOpen);
    EXPECT_TRUE(ui.boxes.empty()) << "no stand-in";

    // Shown directly, so that the click on the picture has an open gauge menu to close.
    window->picMenu->show();
    window->Image1->click();
    EXPECT_FALSE(window->picMenu->isVisible());
    EXPECT_TRUE(displays().gAnalysisChartOpen);
    EXPECT_EQ(sim().analysisChartIfLoaded(), chart);

    chart->Command1_Click();
    EXPECT_FALSE(displays().gAnalysisChartOpen);
}

TEST_F(DisplayOpenersTest, TheGaugeMenuOpensBelowItsButtonAndOpensTheChosenGauge)
{
    GaugeMenu &menu = window->gaugeMenu();
    EXPECT_EQ(window->picMenu, &menu);
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(menu.size(), QSize(220, 170));

    window->cmdDropdown->click();
    EXPECT_TRUE(menu.isVisible());
    // A window of its own, owned by the main window, so that it opens above
    // the other owned windows.
    EXPECT_EQ(menu.parentWidget(), window.get());
    EXPECT_TRUE(menu.isWindow());
    EXPECT_EQ(menu.mMenuHoverItem, 1);
    // The last argument is the height of the press and picks the gauge: 10 gives temperature and
    // 150, further down, gives moisture.
    menu.picMenu_MouseDown(1, 0, 50, 10);
    EXPECT_FALSE(menu.isVisible());
    EXPECT_TRUE(displays().gTemperatureGaugeOpen);
    GaugeWindow *temperature = sim().gaugeIfLoaded(Gauge::Temperature);
    ASSERT_NE(temperature, nullptr);
    EXPECT_EQ(temperature->windowTitle(), "Temperaature Gauge");
    EXPECT_EQ(temperature->parentWidget(), window.get());

    window->cmdDropdown->click();
    menu.picMenu_MouseDown(1, 0, 50, 150);
    EXPECT_TRUE(displays().gMoistureGaugeOpen);
    ASSERT_NE(sim().gaugeIfLoaded(Gauge::Moisture), nullptr);

    window->cmdDropdown->click();
    // 175 lies below the menu's height of 170, so the press closes the menu without choosing a
    // gauge.
    menu.picMenu_MouseDown(1, 0, 50, 175);
    EXPECT_FALSE(menu.isVisible());
    EXPECT_FALSE(displays().gHumidityGaugeOpen);

    // The counter button closes an open menu.
    window->cmdDropdown->click();
    EXPECT_TRUE(menu.isVisible());
    window->Image2->click();
    EXPECT_FALSE(menu.isVisible());
}

TEST_F(DisplayOpenersTest, AFlowchartCountsIntoTheGaugeAndTheCounter)
{
    // Both displays are opened before the run, so that the blocks have windows to write to.
    sim().showGauge(Gauge::Temperature);
    window->Image2->click();
    const QString add = flow.block("ADD", {"i", "100", "i"});
    const QString gauge = flow.block("VDISPLAY", {"i", "W4"});
    const QString counter = flow.block("VDISPLAY", {"i", "W2"});
    const QString test = flow.block("IF_LESS", {"i", "500"});
    flow.chain({flow.block("START"), flow.block("DEFINITION", {"i", "0"}), add, gauge, counter, test});
    // YES leads back to the ADD block, so i is shown as 100, 200, 300, 400 and 500; at 500 the
    // test fails and NO leads to STOP.
    flow.line(test, add, "YES").line(test, flow.block("STOP"), "NO");
    state.gModified = false;
    run().Run();
    ASSERT_TRUE(waitUntil([&] { return !run().isRunActive(); }));
    EXPECT_EQ(state.messages.text(), "");
    EXPECT_EQ(displays().gauge(Gauge::Temperature).Value(), 500);
    // The loop passes the gauge block five times, so one of the six draws comes on top of one per
    // pass.
    EXPECT_EQ(sim().gaugeIfLoaded(Gauge::Temperature)->drawCount(), 6);
    // The timer handler is called by hand, so the cells are brought up to date without waiting for
    // a tick; 500 then fills six cells as 000500.
    sim().counterIfLoaded()->Timer1_Timer();
    EXPECT_EQ(sim().counterIfLoaded()->shownCells(), "000500");
}

TEST_F(DisplayOpenersTest, TheStopwatchMeasuresWithItsDisplayNeverOpened)
{
    FakeClock clock;
    // Set before the chain runs, so that the stopwatch and the TIMER block both work under the
    // fake clock.
    clock.stepPerRead = 10;
    // The two StopWatch blocks enclose a wait of 2.5 seconds, and the second one puts the measured
    // time into t.
    runChain({{"StopWatch", {"sStart"}}, {"TIMER", {"2.5", "S"}}, {"StopWatch", {"sStop", "t"}}});
    EXPECT_EQ(sim().stopwatchDisplayIfLoaded(), nullptr);
    EXPECT_NEAR(run().getVar("t").toDouble(), 2.5, 0.05);
    EXPECT_EQ(state.messages.text(), "");
}

TEST_F(DisplayOpenersTest, TheStopwatchDisplaysCloseStopsTheTick)
{
    window->Image9->click();
    Form15 *display = sim().stopwatchDisplayIfLoaded();
    ASSERT_NE(display, nullptr);
    // Started directly on the interpreter, without a flowchart, so the click on Command1 is the
    // only thing here that can stop it.
    run().stopwatch.start();
    EXPECT_TRUE(run().stopwatch.isRunning());
    display->Command1->performClick();
    EXPECT_FALSE(run().stopwatch.isRunning());
    // The display is hidden but must still exist after its close, since the pointer is used once
    // more here.
    EXPECT_FALSE(display->isVisible());
}
