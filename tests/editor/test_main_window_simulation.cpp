// The main window's simulation: Timer1 runs while a panel is open and stops
// with the shutdown, Combo1 opens the panels, "Clear Visual IO Bits" and the LCD
// panel button.
#include "editor_fixture.h"

#include "board/board_link.h"
#include "controls/process_bar.h"
#include "interpreter/interpreter.h"
#include "interpreter/media_playback.h"
#include "platform/clock.h"
#include "platform/media_backend.h"
#include "simulation/home_alarm.h"
#include "simulation/launcher_panel.h"
#include "simulation/led_board_panel.h"
#include "simulation/panel16x2.h"
#include "simulation/robot_maze_panel.h"
#include "simulation/simulation.h"
#include "simulation/simulation_panel.h"
#include "simulation/steam_process_panel.h"
#include "simulation/toll_plaza_panel.h"
#include "simulation/traffic_light_panel.h"
#include "support/fake_clock.h"
#include "support/recording_media.h"
#include "support/wait.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QToolButton>

using MainWindowSimulation = EditorTest;

namespace {

// Gives the scan 2 s to bring a condition about; if it never holds, the result is false and the
// expectation around it fails.
bool waitFor(const std::function<bool()> &condition)
{
    return waitUntil(condition, 2000);
}

// Picks a project as a user would and returns its panel, or nullptr when the list has no such
// item. The item's text serves both as the entry in Combo1 and as the key of the panel.
SimulationPanel *choose(frmMain &window, const QString &item)
{
    const int index = window.Combo1->findText(item);
    if (index < 0)
        return nullptr;
    window.Combo1->setCurrentIndex(index);
    // Setting the index from code does not emit activated, which Qt keeps for the user's choice,
    // so it is emitted by hand.
    emit window.Combo1->activated(index);
    return window.simulation().projects.panel(item);
}

} // namespace

TEST_F(MainWindowSimulation, TheScanRunsWhileAPanelIsOpenAndStopsAtShutdown)
{
    auto *timer = w().findChild<QTimer *>(QStringLiteral("Timer1"));
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->interval(), 1);
    // Nothing to scan yet: the timer sleeps, and INP still reads the
    // inputs a tick would compute (no panel, no board).
    EXPECT_FALSE(timer->isActive());
    w().board().state.refreshVirtualInputs();
    // With no panel and no board, input 0 reads 1 and input 7 reads 0; the inputs do not share one
    // idle level.
    EXPECT_EQ(w().board().state.mVirtualInputs[0], 1);
    EXPECT_EQ(w().board().state.mVirtualInputs[7], 0);

    ASSERT_TRUE(choose(w(), QStringLiteral("Traffic Light")));
    EXPECT_TRUE(timer->isActive());
    // The panel is still open here, so it is the shutdown that stops the timer and not the lack of
    // something to scan.
    w().SafeShutdown();
    EXPECT_FALSE(timer->isActive());
}

TEST_F(MainWindowSimulation, TheScanSleepsOnceAWholeTickHasRunWithEveryPanelClosed)
{
    auto *timer = w().findChild<QTimer *>(QStringLiteral("Timer1"));
    ASSERT_TRUE(timer);
    Simulation &sim = w().simulation();
    SimulationPanel *steam = choose(w(), QStringLiteral("Water Flow"));
    ASSERT_TRUE(steam);
    SimulationPanel *light = choose(w(), QStringLiteral("Traffic Light"));
    ASSERT_TRUE(light);
    EXPECT_TRUE(timer->isActive());
    // The running scan reads the Steam Process panel's START into input 5.
    sim.state.gWaterStart = true;
    // The input is inverted: START being true makes the level of input 5 false.
    EXPECT_TRUE(waitFor([&] { return !sim.state.levelTrue(5); }));

    steam->close();
    // Counting from the close, the wait needs at least three more ticks: with 10 done it goes on
    // until 13. A tick that was already under way at the close is thus not taken for proof.
    const auto ticks = sim.scan.completedTicks();
    EXPECT_TRUE(waitFor([&] { return sim.scan.completedTicks() > ticks + 2; }));
    EXPECT_TRUE(timer->isActive()) << "the traffic light is still open";
    EXPECT_FALSE(sim.state.gWaterStart) << "cleared while its panel is closed";

    light->close();
    EXPECT_TRUE(waitFor([&] { return !timer->isActive(); }));
    // At an interval of 1 ms a timer still running would add ticks during the 20 ms of events, so
    // an equal count shows the scan is asleep.
    const auto idle = sim.scan.completedTicks();
    platform::pumpEventsFor(20);
    EXPECT_EQ(sim.scan.completedTicks(), idle);

    // A panel opened again is scanned again.
    w().board().state.setVirtualOutput(0, true);
    auto *again = static_cast<TrafficLight *>(choose(w(), QStringLiteral("Traffic Light")));
    ASSERT_TRUE(again);
    EXPECT_TRUE(timer->isActive());
    EXPECT_TRUE(waitFor([&] { return again->lit(TrafficLight::Lamp::Red); }));
}

TEST_F(MainWindowSimulation, TheChooserOpensPanelsAboveTheWindow)
{
    EXPECT_EQ(w().Combo1->currentText(), "Virtual Projects");
    const int item = w().Combo1->findText(QStringLiteral("Traffic Light"));
    ASSERT_GE(item, 0);
    w().Combo1->setCurrentIndex(item);
    emit w().Combo1->activated(item);
    Simulation &sim = w().simulation();
    EXPECT_TRUE(sim.state.gTrafficLightOpen);
    auto *light = static_cast<TrafficLight *>(sim.projects.panel(QStringLiteral("Traffic Light")));
    ASSERT_TRUE(light);
    EXPECT_EQ(light->parentWidget(), window.get());
    EXPECT_TRUE(light->isVisible());

    // The running scan lights the red lamp; Clear Visual IO Bits puts it out.
    w().board().state.setVirtualOutput(0, true);
    EXPECT_TRUE(waitFor([&] { return light->lit(TrafficLight::Lamp::Red); }));
    // Clearing changes the output at once, but the lamp follows with a later tick, hence the wait
    // after it.
    w().mnuCL->trigger();
    EXPECT_FALSE(w().board().state.virtualOutputOn(0));
    EXPECT_TRUE(waitFor([&] { return !light->lit(TrafficLight::Lamp::Red); }));
}

TEST_F(MainWindowSimulation, TheLcdButtonShowsThePanelAndRunsWriteIt)
{
    // The window's own interpreter has the LCD blocks.
    Interpreter &run = w().interpreter();
    EXPECT_TRUE(run.blocks().contains(QStringLiteral("vLCDPANEL")));
    EXPECT_TRUE(run.blocks().contains(QStringLiteral("LCDPANEL")));
    // The panel does not exist until it is asked for; the button creates and shows it.
    EXPECT_FALSE(w().simulation().lcdPanelIfLoaded());
    emit w().Image7->pressed();
    Panel16x2 *panel = w().simulation().lcdPanelIfLoaded();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->parentWidget(), window.get());
}

TEST_F(MainWindowSimulation, RobotMazeFromTheChooserAndItsBlocksOnTheWindowsRun)
{
    Interpreter &run = w().interpreter();
    EXPECT_TRUE(run.blocks().contains(QStringLiteral("MFWD")));
    EXPECT_TRUE(run.blocks().contains(QStringLiteral("MRG")));
    EXPECT_EQ(w().simulation().robot.gRobotHeading, "rRG");
    const int item = w().Combo1->findText(QStringLiteral("Robot Maze"));
    // The first project sits at index 0, so 0 is a real choice, although the box shows "Virtual
    // Projects" before anything is picked.
    ASSERT_EQ(item, 0);
    w().Combo1->setCurrentIndex(item);
    emit w().Combo1->activated(item);
    Form12 *maze = w().simulation().mazePanelIfLoaded();
    ASSERT_TRUE(maze);
    EXPECT_TRUE(maze->isVisible());
    EXPECT_EQ(maze->parentWidget(), window.get());
    // Opening the maze turns the robot from its starting heading "rRG" to "rUP".
    EXPECT_EQ(w().simulation().robot.gRobotHeading, "rUP");
}

TEST_F(MainWindowSimulation, TheHomeAlarmPlaysThroughTheWindowsPlayback)
{
    // It is not handed to the window: constructing it is enough for playback to land in it. It
    // therefore has to exist before the output below sets off the alarm.
    RecordingMediaBackend media;
    const int item = w().Combo1->findText(QStringLiteral("Home Automation"));
    ASSERT_GE(item, 0);
    w().Combo1->setCurrentIndex(item);
    emit w().Combo1->activated(item);
    ASSERT_TRUE(w().simulation().state.gHomeAutomationOpen);
    w().board().state.setVirtualOutput(1, true);
    EXPECT_TRUE(waitFor([&] { return media.playing; }));
    EXPECT_EQ(media.loadedPath, homeAlarmFile());
    EXPECT_TRUE(w().media().loaded());
    // The alarm takes the output back once it has sounded, so one set bit gives one alarm.
    EXPECT_FALSE(w().board().state.virtualOutputOn(1));
}

// The test above records calls without decoding anything; this one puts the shipped file through
// the real Qt player. The length, 1.2 s give or take 0.05, shows that the sound was read and not
// just found.
TEST(ShippedAlarm, LoadsInTheProgramsPlayer)
{
    platform::QtMediaBackend player;
    ASSERT_TRUE(player.load(QStringLiteral(TARNWICK_SOURCE_DIR "/media/Sounds/warning1.wav")));
    EXPECT_NEAR(player.duration(), 1.2, 0.05);
    player.release();
}

TEST_F(MainWindowSimulation, TheTollPlazaSampleRaisesTheBarrierAndLightsLedsFromTheSwitch)
{
    // The barrier's frames wait on this clock; each wait ends at once.
    FakeClock clock;
    ASSERT_TRUE(w().openFlowchart(QStringLiteral(TARNWICK_SOURCE_DIR "/examples/toll_plaza_switch.wkz")));
    auto *toll = static_cast<frmtoll *>(choose(w(), QStringLiteral("Toll Plaza")));
    auto *led = static_cast<LEDCIRCUIT *>(choose(w(), QStringLiteral("Led Board")));
    ASSERT_TRUE(toll && led);
    // Each panel announces the length of its wait, and the fake clock jumps ahead by just that
    // much, so the frames follow one another without real time passing.
    for (SimulationPanel *panel : {static_cast<SimulationPanel *>(toll), static_cast<SimulationPanel *>(led)})
        QObject::connect(panel, &SimulationPanel::animationWaiting, panel,
                         [&clock](long ms) { clock.advance(static_cast<std::uint32_t>(ms)); });
    // An LED is lit when its picture is the one that Lon returns.
    const auto lit = [led](int k) { return led->Image3(k) == led->Lon(); };

    w().interpreter().Run();
    ASSERT_TRUE(w().interpreter().isRunActive());
    toll->SEG1_Click();
    // Frame 12 is the raised barrier and frame 0 the lowered one. The same click must also bring
    // the green light and LEDs 4 and 5, so all are awaited together while the run reacts to the
    // switch.
    EXPECT_TRUE(waitFor([&] { return toll->Image2() == 12 && toll->greenLit() && lit(4) && lit(5); }));
    EXPECT_FALSE(toll->redLit());
    for (int k : {0, 1, 2, 3, 6, 7})
        EXPECT_FALSE(lit(k)) << k;

    // The second click turns the switch back, and everything the first one changed has to return.
    toll->SEG1_Click();
    EXPECT_TRUE(waitFor([&] { return toll->Image2() == 0 && toll->redLit() && !lit(4) && !lit(5); }));
    EXPECT_FALSE(toll->greenLit());
    // The sample keeps reading the switch and does not end by itself, so Stop has to end it.
    EXPECT_TRUE(w().interpreter().isRunActive());
    w().interpreter().Stop();
    EXPECT_EQ(state.messages.text(), "");
}

// Closing the main window while a panel animates (a rocket in flight takes
// 7 s, a fill of the Steam Process tank 5 s) ends the animation's wait with
// the shutdown, as the run's own delay ends: the event loop returns at once
// instead of keeping a program without windows alive until the end.
TEST_F(MainWindowSimulation, ClosingTheMainWindowDuringAnAnimationEndsItsWaitAtOnce)
{
    struct Row {
        const char *item;
        int output; // the virtual output that starts the animation
        // True once the panel shows the last state of its animation; the test needs it to be
        // false, as the close must cut the animation short.
        std::function<bool(SimulationPanel *)> ranToItsEnd;
    };
    const Row rows[] = {
        {"Rocket Launcher", 1,
         [](SimulationPanel *p) { return static_cast<Form10 *>(p)->rocketTop() <= Form10::kEndTop; }},
        {"Water Flow", 3, [](SimulationPanel *p) { return static_cast<WaterFlow *>(p)->PB1->Value() <= 1; }},
        {"Toll Plaza", 2, [](SimulationPanel *p) { return static_cast<frmtoll *>(p)->Image2() == 12; }},
    };
    for (const Row &r : rows) {
        // Closing ends a program for good, so each row starts its own state and window, which hide
        // the fixture's.
        ProgramState program;
        std::unique_ptr<frmMain> window = startWindowForTest(program);
        program.gModified = false;
        QEventLoop loop;
        QElapsedTimer clock;
        // Stays -1 when the end of the program was never asked for, which the check after the loop
        // tells apart from any real time.
        qint64 endAsked = -1;
        // Takes the place of quitting. The exit only marks the loop; exec returns after the
        // animation's nested wait has unwound, and that gap is what the test measures.
        window->endProgram = [&] {
            endAsked = clock.elapsed();
            loop.exit();
        };
        SimulationPanel *panel = choose(*window, QString::fromLatin1(r.item));
        ASSERT_TRUE(panel) << r.item;
        // The user closes the main window shortly after the animation began.
        bool closing = false;
        QObject::connect(panel, &SimulationPanel::animationWaiting, panel, [&](long) {
            // The signal comes with every wait of the animation. exchange returns false the first
            // time and true from then on, so exactly one close is scheduled, 50 ms after the first
            // wait.
            if (!std::exchange(closing, true))
                QTimer::singleShot(50, window.get(), [&] { window->close(); });
        });
        // The animation does not start here but in the scan, once the loop below delivers the
        // timer's ticks.
        window->board().state.setVirtualOutput(r.output, true);
        // With the loop as its context, the timer is dropped when the loop goes at the end of the
        // row and cannot fire into the next one.
        QTimer::singleShot(20000, &loop, [&] { loop.exit(); }); // a hang fails instead
        clock.start();
        loop.exec();
        const qint64 returned = clock.elapsed();

        EXPECT_TRUE(closing) << r.item;
        ASSERT_GE(endAsked, 0) << r.item;
        EXPECT_TRUE(program.mShuttingDown) << r.item;
        // If a rocket's 7 s flight ran on after a close at about 50 ms, the loop would return
        // nearly 7000 ms later, far over the limit of 1000.
        EXPECT_LT(returned - endAsked, 1000) << r.item << ": ms from the close until the loop returned";
        EXPECT_FALSE(r.ranToItsEnd(panel)) << r.item;
        // Unloaded last, because the check above still reads the panel.
        window->Form_Unload();
    }
}
