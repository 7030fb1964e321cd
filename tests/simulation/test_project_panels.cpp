// The Toll Plaza, Steam Process, LED board, Home Automation and Rocket
// Launcher panels and their scan steps. Animations wait on a fake clock:
// every wait is recorded and ends at once (the test moves the clock on by
// the wait's length), and a test may act inside a chosen wait.
#include "simulation_fixture.h"

#include "controls/process_bar.h"
#include "controls/xp_button.h"
#include "simulation/home_panel.h"
#include "simulation/launcher_panel.h"
#include "simulation/led_board_panel.h"
#include "simulation/steam_process_panel.h"
#include "simulation/toll_plaza_panel.h"
#include "interpreter/media_playback.h"
#include "simulation/home_alarm.h"
#include "support/fake_clock.h"
#include "support/recording_media.h"
#include "support/test_settings.h"

#include <QLabel>
#include <QSlider>
#include <functional>
#include <vector>

namespace {

// Panels signal animationWaiting when an animation waits; the fixture turns that signal into a
// record and moves its fake clock on, so a movement of several seconds runs through inside one
// tick(). Tests set look to note a value per wait and during to act in a chosen one, then compare
// waits and seen with the expected frames.
struct ProjectPanels : SimulationTest {
    FakeClock clock;
    RecordingMediaBackend media;
    MediaPlayback playback; // goes before the backend it plays through
    ProjectPanels() { simulation->setMediaPlayback(&playback); }
    // The length of every wait so far, and what each showed (`seen`).
    std::vector<long> waits;
    std::vector<int> seen;
    std::function<int()> look;              // what to record at each wait
    std::function<void(size_t wait)> during; // runs inside wait n (0-based)

    void watch(SimulationPanel *panel)
    {
        // The panel is the context object, so the connection ends with it. The order inside
        // matters: the length and the look value are recorded before during runs, so seen holds
        // the state from before the test acted.
        QObject::connect(panel, &SimulationPanel::animationWaiting, panel, [this](long ms) {
            // Taken before during runs, because an action in there may start waits of its own that
            // lengthen the vector.
            const size_t n = waits.size();
            waits.push_back(ms);
            if (look)
                seen.push_back(look());
            if (during)
                during(n);
            // Without this the fake clock would stand still and the panel's wait would not end.
            clock.advance(static_cast<std::uint32_t>(ms));
        });
    }
    // Wait numbers restart at 0 afterwards, since they come from the size of waits; look and
    // during stay set.
    void forget()
    {
        waits.clear();
        seen.clear();
    }
    // Call it once per window: a second call would find the same panel, connect it again and
    // record its waits twice. A reopened panel is a new object and needs its own call.
    template <class Panel> Panel *open(const char *item)
    {
        choose(item);
        auto *p = panel<Panel>(item);
        if (p)
            watch(p);
        return p;
    }
    static std::vector<int> range(int from, int to)
    {
        // Both ends are included and the direction follows from them: range(0, 12) has 13 values,
        // range(12, 0) the same in reverse, and equal ends give one value.
        std::vector<int> values;
        for (int v = from;; v += from < to ? 1 : -1) {
            values.push_back(v);
            if (v == to)
                return values;
        }
    }
};

} // namespace

// ------------------------------------------------------------ the chooser

TEST_F(ProjectPanels, ChoosingEachPanelSetsItsFlagAndShowsOneWindow)
{
    const struct {
        const char *item;
        bool SimulationState::*flag;
        const char *caption;
        QSize client;
    } cases[] = {{"Toll Plaza", &SimulationState::gTollPlazaOpen, "Toll Plaza", {400, 397}},
                 {"Home Automation", &SimulationState::gHomeAutomationOpen, "Home", {400, 400}},
                 {"Led Board", &SimulationState::gLedBoardOpen, "LED Circuit", {536, 340}},
                 {"Water Flow", &SimulationState::gWaterFlowOpen, "Steam Process", {691, 541}},
                 {"Rocket Launcher", &SimulationState::gLauncherOpen, "Launcher", {149, 496}}};
    for (const auto &c : cases) {
        choose(c.item);
        choose(c.item);
        EXPECT_TRUE(sim().*c.flag) << c.item;
        SimulationPanel *window = simulation->projects.panel(c.item);
        ASSERT_TRUE(window) << c.item;
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->windowTitle(), c.caption);
        EXPECT_EQ(window->size(), c.client);
        EXPECT_EQ(window->parentWidget(), &owner);
        EXPECT_EQ(window->windowType(), Qt::Tool); // stays in front of the owner
        window->close();
        EXPECT_FALSE(sim().*c.flag) << c.item;
        settle();
        EXPECT_FALSE(simulation->projects.panel(c.item)) << c.item;
    }
    EXPECT_EQ(owner.findChildren<SimulationPanel *>().size(), 0);
}

TEST_F(ProjectPanels, StepsOfClosedPanelsTouchNothingAndMakeNoWindow)
{
    // Flags set without windows (as a chooser that failed would leave them).
    for (bool SimulationState::*flag : {&SimulationState::gTollPlazaOpen, &SimulationState::gHomeAutomationOpen,
                                        &SimulationState::gLedBoardOpen, &SimulationState::gWaterFlowOpen,
                                        &SimulationState::gLauncherOpen})
        sim().*flag = true;
    for (int k = 0; k < 8; ++k)
        board.setVirtualOutput(k, true);
    // A step has to check for its window as well as the flag. Outputs that a step would switch off
    // after acting must still be on below, which shows that it did nothing.
    tick();
    EXPECT_TRUE(owner.findChildren<SimulationPanel *>().isEmpty());
    EXPECT_TRUE(waits.empty());
    for (int k = 0; k < 8; ++k)
        EXPECT_TRUE(board.virtualOutputOn(k)) << k;
}

// ------------------------------------------------------------- Toll Plaza

TEST_F(ProjectPanels, TollPlazaSwitchIsInputZero)
{
    auto *toll = open<frmtoll>("Toll Plaza");
    tick();
    EXPECT_EQ(inp(0), "0");
    // A click flips the switch picture, and the input follows in the very next tick, unlike the
    // LED board's switches further down, which need two.
    toll->SEG1_Click();
    EXPECT_EQ(toll->SEG1_34(), frmtoll::Switch::Image3_1);
    tick();
    EXPECT_EQ(inp(0), "1");
    toll->SEG1_Click();
    EXPECT_EQ(toll->SEG1_34(), frmtoll::Switch::Image1_13);
    tick();
    EXPECT_EQ(inp(0), "0");
}

TEST_F(ProjectPanels, TollPlazaVirtualOutputActsOnceAPinEveryTick)
{
    auto *toll = open<frmtoll>("Toll Plaza");
    EXPECT_TRUE(toll->redLit());
    EXPECT_FALSE(toll->greenLit());

    EXPECT_EQ(step("DIO-ON", {"O1"}), "");
    tick();
    EXPECT_TRUE(toll->greenLit());
    EXPECT_FALSE(toll->redLit());
    // The step switches the output off after acting on it, so one DIO-ON causes one action. O1
    // turns the light green, O0 red.
    EXPECT_FALSE(board.virtualOutputOn(1));

    EXPECT_EQ(step("DIO-ON", {"O0"}), "");
    tick();
    EXPECT_TRUE(toll->redLit());
    EXPECT_FALSE(toll->greenLit());
    EXPECT_FALSE(board.virtualOutputOn(0));
    // Once: the lamps stay as the user sets them now.
    toll->Cgreen_Click();
    tick();
    EXPECT_TRUE(toll->greenLit());

    // Pin 6 stays on: rg on every tick, until ArDIO-OFF.
    EXPECT_EQ(step("ArDIO-ON", {"6"}), "");
    // A board pin is not switched off by the step, so it overrules the click again on each tick,
    // where a virtual output acted once.
    for (int i = 0; i < 3; ++i) {
        toll->Cgreen_Click();
        tick();
        EXPECT_TRUE(toll->redLit()) << i;
        EXPECT_TRUE(board.boardOutput(6));
    }
    EXPECT_EQ(step("ArDIO-OFF", {"6"}), "");
    toll->Cgreen_Click();
    tick();
    EXPECT_TRUE(toll->greenLit());
    EXPECT_TRUE(waits.empty());
}

TEST_F(ProjectPanels, TollPlazaMovementIsThirteenFramesEachFollowedByTheSliderWait)
{
    auto *toll = open<frmtoll>("Toll Plaza");
    look = [toll] { return toll->Image2(); };
    // The slider value is the length of a wait in milliseconds. A movement has 13 frames, numbered
    // 0 to 12, and waits after drawing each of them, the last one included: at 10 that is 130 ms.
    for (int speed : {10, 100}) {
        toll->HScroll1->setValue(speed);
        forget();
        board.setVirtualOutput(2, true);
        tick();
        EXPECT_EQ(seen, range(0, 12)) << speed;
        EXPECT_EQ(waits, std::vector<long>(13, speed));
        EXPECT_EQ(toll->Image2(), 12);
        EXPECT_FALSE(board.virtualOutputOn(2));

        forget();
        board.setVirtualOutput(3, true);
        tick();
        EXPECT_EQ(seen, range(12, 0)) << speed;
        EXPECT_EQ(waits, std::vector<long>(13, speed));
        EXPECT_EQ(toll->Image2(), 0);
        EXPECT_FALSE(board.virtualOutputOn(3));
    }
    // Lowering a lowered barrier replays 12 to 0; raising a raised one 0 to 12.
    forget();
    toll->Cdn_Click();
    EXPECT_EQ(seen, range(12, 0));
    toll->Cup_Click();
    forget();
    toll->Cup_Click();
    EXPECT_EQ(seen, range(0, 12));
}

TEST_F(ProjectPanels, TollPlazaSpeedIsReadBeforeEveryFrame)
{
    auto *toll = open<frmtoll>("Toll Plaza");
    // Wait 4 has already begun with 50 ms when the slider moves, so waits 0 to 4 stay at 50 and
    // the remaining eight, 5 to 12, take 20.
    during = [toll](size_t n) {
        if (n == 4)
            toll->HScroll1->setValue(20);
    };
    toll->Cup_Click();
    std::vector<long> expected(5, 50);
    expected.resize(13, 20);
    EXPECT_EQ(waits, expected);
}

TEST_F(ProjectPanels, TollPlazaPinHeldOnRaisesTheBarrierOnEveryTick)
{
    auto *toll = open<frmtoll>("Toll Plaza");
    look = [toll] { return toll->Image2(); };
    // Pin 8 does the work of output 2 (6 + 2) but stays on, so the second tick plays the whole
    // movement again.
    board.setBoardOutput(8, true);
    tick();
    tick();
    std::vector<int> twice = range(0, 12);
    twice.insert(twice.end(), twice.begin(), twice.end());
    EXPECT_EQ(seen, twice);
}

TEST_F(ProjectPanels, TollPlazaClicksDuringAScanMovementRunInsideItsWait)
{
    auto *toll = open<frmtoll>("Toll Plaza");
    look = [toll] { return toll->Image2(); };
    const auto ticksBefore = simulation->scan.completedTicks();
    during = [&](size_t n) {
        if (n == 2) {
            // A tick meanwhile does nothing: the scan is inside its movement.
            board.setVirtualOutput(3, true);
            // The outer tick is still waiting in its movement, so this one returns without
            // counting or touching output 3. The output stays on for the outer tick to handle
            // later.
            tick();
            EXPECT_EQ(simulation->scan.completedTicks(), ticksBefore);
            toll->Cdn_Click(); // its own movement runs to its end first
        }
    };
    board.setVirtualOutput(2, true);
    tick();
    // The inner lowering runs complete inside wait 2, then the raising goes on at frame 3, and the
    // step for output 3 adds a last lowering: 3 + 13 + 10 + 13 = 39 frames.
    std::vector<int> expected{0, 1, 2};
    for (int f : range(12, 0))
        expected.push_back(f);
    for (int f = 3; f <= 12; ++f)
        expected.push_back(f);
    // Then the same tick's own step lowers it for O3.
    for (int f : range(12, 0))
        expected.push_back(f);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(simulation->scan.completedTicks(), ticksBefore + 1);
    EXPECT_FALSE(board.virtualOutputOn(3));
}

TEST_F(ProjectPanels, TollPlazaClosedDuringAMovementStopsAtItsNextWait)
{
    auto *toll = open<frmtoll>("Toll Plaza");
    QPointer<frmtoll> guard(toll);
    // Wait 4 is the fifth, and the movement gives up as that wait ends, which makes five waits.
    during = [toll](size_t n) {
        if (n == 4)
            toll->close();
    };
    board.setVirtualOutput(2, true);
    board.setVirtualOutput(3, true);
    tick();
    EXPECT_EQ(waits.size(), 5u);
    EXPECT_FALSE(sim().gTollPlazaOpen);
    // Off although the movement was cut short: the output is taken back whether or not the barrier
    // got to its end.
    EXPECT_FALSE(board.virtualOutputOn(2));
    EXPECT_TRUE(board.virtualOutputOn(3)); // bardn did not run on the closed panel
    settle();
    EXPECT_FALSE(guard);
    tick();
    EXPECT_TRUE(board.virtualOutputOn(3));

    // Reopened: a fresh panel in its design state.
    toll = open<frmtoll>("Toll Plaza");
    EXPECT_EQ(toll->Image2(), 0);
    EXPECT_TRUE(toll->redLit());
    EXPECT_EQ(toll->SEG1_34(), frmtoll::Switch::Image1_13);
    EXPECT_EQ(toll->HScroll1->value(), 50);
}

// ----------------------------------------------------------- Steam Process

TEST_F(ProjectPanels, SteamProcessLoadsEmptyWithTheLowSensorActive)
{
    // Set beforehand so the checks can tell a reset by the loading panel from flags that were
    // simply unset. The load clears five and keeps gWaterStop.
    sim().gWaterStart = sim().gLevelHigh = sim().gLevelLow = sim().gValveOpen = sim().gHeaterOn = true;
    sim().gWaterStop = true;
    auto *steam = open<WaterFlow>("Water Flow");
    // The bar measures how empty the tank is: 100 is empty, and filling counts down.
    EXPECT_EQ(steam->PB1->Value(), 100);
    EXPECT_EQ(steam->PB1->Max(), 100);
    EXPECT_EQ(steam->PB1->Orientation(), 1);
    EXPECT_FALSE(steam->PB1->ShowText());
    EXPECT_EQ(steam->PB1->BorderStyle(), 3);
    EXPECT_EQ(steam->LW_Low(), WaterFlow::SensorPicture::LW_ON);
    EXPECT_EQ(steam->LW_High(), WaterFlow::SensorPicture::LWN);
    EXPECT_EQ(steam->Valve(), WaterFlow::ValvePicture::Vclosed);
    EXPECT_EQ(steam->HEATER(), WaterFlow::HeaterPicture::HEATER_OFF);
    EXPECT_FALSE(steam->Check1->isChecked());
    EXPECT_FALSE(sim().gWaterStart);
    EXPECT_FALSE(sim().gLevelHigh);
    EXPECT_FALSE(sim().gLevelLow);
    EXPECT_FALSE(sim().gValveOpen);
    EXPECT_FALSE(sim().gHeaterOn);
    EXPECT_TRUE(sim().gWaterStop); // the load keeps it
}

TEST_F(ProjectPanels, SteamProcessValveFillsOnceAndClosesWithOutputThree)
{
    auto *steam = open<WaterFlow>("Water Flow");
    std::vector<WaterFlow::ValvePicture> valve;
    look = [&] {
        valve.push_back(steam->Valve());
        return static_cast<int>(steam->PB1->Value());
    };
    steam->cmdStart_Click();
    board.setVirtualOutput(3, true);
    tick();
    // A hundred steps from 100 to 1 at 50 ms each, five seconds on the fake clock, all within one
    // tick.
    EXPECT_EQ(seen, range(100, 1));
    EXPECT_EQ(waits, std::vector<long>(100, 50));
    EXPECT_EQ(valve.front(), WaterFlow::ValvePicture::vopen);
    EXPECT_EQ(steam->Valve(), WaterFlow::ValvePicture::vopen);
    EXPECT_EQ(steam->PB1->Value(), 1); // full is 1 % empty, not 0 %
    EXPECT_TRUE(sim().gValveOpen);
    EXPECT_FALSE(sim().gWaterStart);
    // Without DEMO the sensors' pictures follow, their flags do not.
    EXPECT_EQ(steam->LW_High(), WaterFlow::SensorPicture::LW_ON);
    EXPECT_EQ(steam->LW_Low(), WaterFlow::SensorPicture::LW_OFF);
    EXPECT_FALSE(sim().gLevelHigh);

    forget();
    // gValveOpen is set by now, so output 3 still being on starts nothing; it must go off to close
    // the valve, and that needs no animation.
    tick(); // still on: no second fill
    EXPECT_TRUE(waits.empty());
    board.setVirtualOutput(3, false);
    tick();
    EXPECT_EQ(steam->Valve(), WaterFlow::ValvePicture::Vclosed);
    EXPECT_FALSE(sim().gValveOpen);
    EXPECT_TRUE(waits.empty());
}

TEST_F(ProjectPanels, SteamProcessHeaterBoilsOffWithOutputOne)
{
    auto *steam = open<WaterFlow>("Water Flow");
    look = [steam] { return static_cast<int>(steam->PB1->Value()); };
    // Check1 is the DEMO switch: with it the level flags follow the tank, without it just the
    // sensor pictures do.
    steam->Check1->setChecked(true);
    steam->cmdStop_Click();
    board.setVirtualOutput(1, true);
    tick();
    // The boil-off starts at 1 whatever the bar showed before; here it stood at 100, an empty
    // tank.
    EXPECT_EQ(seen, range(1, 100));
    EXPECT_EQ(steam->HEATER(), WaterFlow::HeaterPicture::HEATER_ON);
    EXPECT_TRUE(sim().gHeaterOn);
    EXPECT_FALSE(sim().gWaterStop);
    // DEMO: the level flags follow the tank.
    EXPECT_TRUE(sim().gLevelLow);
    EXPECT_FALSE(sim().gLevelHigh);
    EXPECT_EQ(steam->LW_Low(), WaterFlow::SensorPicture::LW_ON);
    EXPECT_EQ(steam->LW_High(), WaterFlow::SensorPicture::LW_OFF);

    board.setVirtualOutput(1, false);
    tick();
    EXPECT_EQ(steam->HEATER(), WaterFlow::HeaterPicture::HEATER_OFF);
    EXPECT_FALSE(sim().gHeaterOn);
}

TEST_F(ProjectPanels, SteamProcessFillWithDemoSetsTheHighLevel)
{
    auto *steam = open<WaterFlow>("Water Flow");
    steam->Check1->setChecked(true);
    steam->LW_Low_Click();
    board.setVirtualOutput(3, true);
    tick();
    EXPECT_TRUE(sim().gLevelHigh);
    EXPECT_FALSE(sim().gLevelLow);
}

TEST_F(ProjectPanels, SteamProcessButtonsAndSensorsAreInputs)
{
    auto *steam = open<WaterFlow>("Water Flow");
    tick();
    // These are the panel's inputs: 0 and 1 are the high and low sensor, 4 is Stop and 5 is Start.
    for (int k : {0, 1, 4, 5})
        EXPECT_EQ(inp(k), "0") << k;

    steam->cmdStart_Click();
    tick();
    EXPECT_EQ(inp(5), "1");
    EXPECT_EQ(inp(4), "0");
    EXPECT_TRUE(sim().gWaterStart);
    EXPECT_FALSE(sim().gWaterStop);
    steam->cmdStart_Click(); // twice: the same
    tick();
    EXPECT_EQ(inp(5), "1");
    // Windows colours hold red in the low byte: 0x00FF00 and 0x008000 are the bright and dark
    // green of Start, 0x0000FF and 0x000080 the bright and dark red of Stop.
    EXPECT_EQ(steam->cmdStart->BackColor(), 0x00FF00u);
    EXPECT_EQ(steam->cmdStop->BackColor(), 0x000080u);

    steam->cmdStop_Click();
    tick();
    EXPECT_EQ(inp(5), "0");
    EXPECT_EQ(inp(4), "1");
    EXPECT_FALSE(sim().gWaterStart);
    EXPECT_TRUE(sim().gWaterStop);
    EXPECT_EQ(steam->cmdStart->BackColor(), 0x008000u);
    EXPECT_EQ(steam->cmdStop->BackColor(), 0x0000FFu);

    steam->cmdStart_Click();
    EXPECT_FALSE(sim().gWaterStop);

    steam->LW_High_Click();
    tick();
    EXPECT_EQ(inp(0), "1");
    EXPECT_EQ(inp(1), "0");
    steam->LW_Low_Click();
    tick();
    EXPECT_EQ(inp(0), "0");
    EXPECT_EQ(inp(1), "1");
    // The clicks change no picture.
    EXPECT_EQ(steam->LW_High(), WaterFlow::SensorPicture::LWN);
}

TEST_F(ProjectPanels, SteamProcessClosedClearsItsSixFlags)
{
    auto *steam = open<WaterFlow>("Water Flow");
    steam->cmdStart_Click();
    steam->LW_High_Click();
    board.setVirtualOutput(3, true);
    tick();
    ASSERT_TRUE(sim().gValveOpen);
    steam->close();
    EXPECT_FALSE(sim().gWaterFlowOpen);
    // Set after the close, so it is the tick that has to clear them: while the panel is closed its
    // step resets the six flags.
    sim().gWaterStop = sim().gHeaterOn = sim().gLevelLow = sim().gWaterStart = true;
    tick();
    EXPECT_FALSE(sim().gWaterStart);
    EXPECT_FALSE(sim().gWaterStop);
    EXPECT_FALSE(sim().gLevelHigh);
    EXPECT_FALSE(sim().gLevelLow);
    EXPECT_FALSE(sim().gHeaterOn);
    EXPECT_FALSE(sim().gValveOpen);
    // ... on every tick while it is closed.
    sim().gLevelHigh = true;
    tick();
    EXPECT_FALSE(sim().gLevelHigh);
}

TEST_F(ProjectPanels, SteamProcessClosedDuringAFillSetsOnlyItsFlags)
{
    auto *steam = open<WaterFlow>("Water Flow");
    QPointer<WaterFlow> guard(steam);
    steam->cmdStart_Click();
    // Wait 10 shows the bar at 100 - 10 = 90, and the fill ends there after 11 waits. The step
    // still sets its flags for the valve, but draws nothing more and skips the boil-off that
    // output 1 asks for.
    during = [steam](size_t n) {
        if (n == 10)
            steam->close();
    };
    board.setVirtualOutput(3, true);
    board.setVirtualOutput(1, true);
    tick();
    EXPECT_EQ(waits.size(), 11u); // no boil-off after it
    EXPECT_FALSE(sim().gWaterFlowOpen);
    EXPECT_TRUE(sim().gValveOpen);
    EXPECT_FALSE(sim().gWaterStart);
    EXPECT_FALSE(sim().gHeaterOn);
    EXPECT_EQ(steam->PB1->Value(), 90); // where it stopped; nothing drawn after
    EXPECT_EQ(steam->LW_High(), WaterFlow::SensorPicture::LWN);
    settle();
    EXPECT_FALSE(guard);
    tick();
    EXPECT_FALSE(sim().gValveOpen);
}

TEST_F(ProjectPanels, ClearVisualIoBitsLeavesTheHeaterPictureOn)
{
    auto *steam = open<WaterFlow>("Water Flow");
    board.setVirtualOutput(1, true);
    tick();
    ASSERT_TRUE(sim().gHeaterOn);
    simulation->projects.mnuCL_Click();
    EXPECT_FALSE(sim().gHeaterOn);
    EXPECT_FALSE(board.virtualOutputOn(1));
    tick();
    // The menu command cleared both the flag and the output, so the tick finds nothing to switch
    // off and leaves the picture.
    EXPECT_EQ(steam->HEATER(), WaterFlow::HeaterPicture::HEATER_ON);
    // Output 1 again restarts the heater sequence.
    forget();
    board.setVirtualOutput(1, true);
    tick();
    EXPECT_EQ(waits.size(), 100u);
    EXPECT_TRUE(sim().gHeaterOn);
}

// --------------------------------------------------------------- LED board

TEST_F(ProjectPanels, LedBoardSwitchesAreInputsFromTheNextTick)
{
    auto *led = open<LEDCIRCUIT>("Led Board");
    tick();
    // Two ticks are needed: the panel's output step writes the levels after the inputs of that
    // tick were read, so the second tick is the first to show them.
    tick();
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(inp(k), "1") << k;
    // A switch that is on reads 1 at inputs 0 to 6 but 0 at input 7, which works the other way
    // round.
    EXPECT_EQ(inp(7), "0");

    led->TS_Click(0);
    EXPECT_EQ(led->TS(0), LEDCIRCUIT::SwitchPicture::TLoff);
    tick(); // the output step writes level 0 after this tick's inputs
    EXPECT_EQ(inp(0), "1");
    tick();
    EXPECT_EQ(inp(0), "0");

    led->TS_Click(7); // off
    tick();
    tick();
    EXPECT_EQ(inp(7), "1");
    led->TS_Click(7); // on again
    EXPECT_EQ(led->TS(7), LEDCIRCUIT::SwitchPicture::tlon);
    tick();
    tick();
    EXPECT_EQ(inp(7), "0");
}

TEST_F(ProjectPanels, LedBoardLedsShowTheOutputsInTheChosenColour)
{
    using L = LEDCIRCUIT::LedPicture;
    auto *led = open<LEDCIRCUIT>("Led Board");
    for (int k : {0, 3, 7})
        board.setVirtualOutput(k, true);
    tick();
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(led->Image3(k), k == 0 || k == 3 || k == 7 ? L::Image4 : L::loff) << k;

    // Chooses the lit colour. The LEDs take it from the next scan, which also undoes a click on a
    // single LED.
    led->Image6_Click();
    EXPECT_EQ(led->Image3(3), L::Image4); // until the next pass
    tick();
    EXPECT_EQ(led->Image3(3), L::Image6);
    EXPECT_EQ(led->Image3(1), L::loff);
    EXPECT_NE(LEDCIRCUIT::colourOf(L::Image6), LEDCIRCUIT::colourOf(L::Image4));

    // A click on a dark LED shows the default lit picture until the scan.
    led->Image3_Click(1);
    EXPECT_EQ(led->Image3(1), L::Image4);
    tick();
    EXPECT_EQ(led->Image3(1), L::loff);

    led->close();
    settle();
    led = open<LEDCIRCUIT>("Led Board");
    EXPECT_EQ(led->Lon(), L::Image4);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(led->TS(k), LEDCIRCUIT::SwitchPicture::tlon);
}

TEST_F(ProjectPanels, TollPlazaSwitchWinsOverTheLedBoardSwitch)
{
    auto *toll = open<frmtoll>("Toll Plaza");
    open<LEDCIRCUIT>("Led Board");
    toll->SEG1_Click(); // on: input 0 reads 1; the LED switch 0 is on too
    tick();
    tick();
    EXPECT_EQ(inp(0), "1");
    // Both panels write level 0. The toll switch writes before the inputs are read and the LED
    // board after, so the LED board's value is replaced before the next read.
    toll->SEG1_Click(); // off: the toll switch's level comes first in a tick
    tick();
    tick();
    EXPECT_EQ(inp(0), "0");
}

// ---------------------------------------------------------- Home Automation

TEST_F(ProjectPanels, HomeLightsFollowOutputZeroAndTheDetectorIsInputZero)
{
    using H = HomeAutomation::HousePicture;
    auto *home = open<HomeAutomation>("Home Automation");
    EXPECT_EQ(home->Image1(), H::Home_lightOFF);
    EXPECT_EQ(step("DIO-ON", {"O0"}), "");
    tick();
    EXPECT_EQ(home->Image1(), H::Home_LightON);
    // The light's output is left on, unlike output 1, which the alarm step takes back.
    EXPECT_TRUE(board.virtualOutputOn(0));
    EXPECT_EQ(step("DIO-OFF", {"O0"}), "");
    tick();
    EXPECT_EQ(home->Image1(), H::Home_lightOFF);

    tick();
    EXPECT_EQ(inp(0), "0");
    home->MD_Click();
    EXPECT_EQ(home->MD(), HomeAutomation::DetectorPicture::LED_ON);
    tick();
    EXPECT_EQ(inp(0), "0"); // from the next tick on
    tick();
    EXPECT_EQ(inp(0), "1");
    home->MD_Click();
    tick();
    tick();
    EXPECT_EQ(inp(0), "0");
}

TEST_F(ProjectPanels, HomeAlarmPlaysOncePerSettingOfOutputOne)
{
    open<HomeAutomation>("Home Automation");
    const QString alarm = homeAlarmFile();
    EXPECT_TRUE(alarm.endsWith("/Tarnwick/Media Files/Sounds/warning1.wav")) << alarm.toStdString();
    // The calls one playing makes on the backend: the old file goes, the alarm is loaded and
    // started, then put at its beginning.
    const QStringList once{"release", "load " + alarm, "run", "position 0"};

    EXPECT_EQ(step("DIO-ON", {"O1"}), "");
    tick();
    EXPECT_FALSE(board.virtualOutputOn(1));
    tick();
    tick();
    // Three ticks but one set of calls, because the first tick switched the output off.
    EXPECT_EQ(media.take(), once); // left on: once
    EXPECT_TRUE(media.playing);

    EXPECT_EQ(step("DIO-ON", {"O1"}), "");
    tick();
    // Set again after the tick took it back, so it counts as a new request and plays from the
    // start.
    EXPECT_EQ(step("DIO-ON", {"O1"}), "");
    tick();
    EXPECT_EQ(media.take(), once + once); // set twice: twice
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ProjectPanels, HomeAlarmFromTheSetting)
{
    open<HomeAutomation>("Home Automation");
    writeSetting("HomeAutomation/alarm", "/srv/sounds/siren.wav");
    board.setVirtualOutput(1, true);
    tick();
    // Writes an empty value back before the check, so the siren path does not reach tests that
    // expect the default file.
    writeSetting("HomeAutomation/alarm", QVariant());
    EXPECT_TRUE(media.take().contains("load /srv/sounds/siren.wav"));
}

TEST_F(ProjectPanels, AMissingAlarmIsOneLineAndTheScanGoesOn)
{
    open<HomeAutomation>("Home Automation");
    media.failAll = true;
    // Emptied so that the whole text can be compared: one line for three ticks, as the output is
    // taken back even when loading fails.
    program.messages.clear();
    board.setVirtualOutput(1, true);
    const auto before = simulation->scan.completedTicks();
    tick();
    tick();
    tick();
    EXPECT_EQ(simulation->scan.completedTicks(), before + 3);
    EXPECT_FALSE(board.virtualOutputOn(1));
    EXPECT_EQ(program.messages.text(), "Home Automation alarm not played: cannot load " + homeAlarmFile() + "\r\n");
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_FALSE(playback.loaded());
    EXPECT_FALSE(media.playing);
}

TEST_F(ProjectPanels, HomeClosedWhileTheAlarmLoadsIsNotTouchedAfterwards)
{
    auto *home = open<HomeAutomation>("Home Automation");
    // Closes the panel from inside its own step, at a point where the detector is still to be
    // read.
    media.duringLoad = [home] { home->close(); };
    home->MD_Click();
    // A detector that is on makes input 0 read 1, which is an unset level. A level that is still
    // set afterwards therefore shows that the detector was not read.
    sim().setLevel(0, true);
    board.setVirtualOutput(1, true);
    tick();
    EXPECT_FALSE(sim().gHomeAutomationOpen);
    EXPECT_TRUE(sim().levelTrue(0)); // the detector was not read
    EXPECT_TRUE(media.playing);      // the alarm plays all the same
    settle();
    tick();
}

// --------------------------------------------------------- Rocket Launcher

TEST_F(ProjectPanels, LauncherButtonIsInputZeroAndStartHidesTheClamp)
{
    auto *launcher = open<Form10>("Rocket Launcher");
    tick();
    EXPECT_EQ(inp(0), "0");
    launcher->Command5_Click();
    EXPECT_TRUE(sim().gLaunchPressed);
    tick();
    EXPECT_EQ(inp(0), "1");

    EXPECT_TRUE(launcher->Image4Visible());
    EXPECT_EQ(step("DIO-ON", {"O0"}), "");
    tick();
    EXPECT_FALSE(launcher->Image4Visible());
    EXPECT_TRUE(board.virtualOutputOn(0));

    launcher->Command4_Click();
    EXPECT_FALSE(sim().gLaunchPressed);
    EXPECT_TRUE(launcher->Image4Visible());
    EXPECT_EQ(launcher->rocketTop(), Form10::kResetTop);
    // The output was left on and would hide the clamp again at the next tick.
    EXPECT_EQ(step("DIO-OFF", {"O0"}), "");
    tick();
    EXPECT_EQ(inp(0), "0");
    EXPECT_TRUE(waits.empty());
}

TEST_F(ProjectPanels, LauncherFliesFromResetTo3500TwipsAboveTheTop)
{
    auto *launcher = open<Form10>("Rocket Launcher");
    EXPECT_EQ(launcher->rocketTop(), 3340);
    EXPECT_EQ(Form10::rocketRect(3340).top(), 223); // 3340 / 15 = 222.7
    // Reset moves the rocket from its design place at 3340 to 3360, so the flight covers 3360 +
    // 3500 = 6860 twips. At 10 a step that is 686 waits of 10 ms.
    launcher->Command4_Click();
    look = [launcher] { return launcher->rocketTop(); };
    EXPECT_EQ(step("DIO-ON", {"O1"}), "");
    tick();
    ASSERT_EQ(waits.size(), 686u);
    EXPECT_EQ(waits, std::vector<long>(686, 10));
    EXPECT_EQ(seen.front(), 3350);
    EXPECT_EQ(seen.back(), -3500);
    EXPECT_EQ(launcher->rocketTop(), -3500);
    EXPECT_FALSE(launcher->Label2->isHidden());
    EXPECT_EQ(launcher->Label2->text(), "Launch Complete !!! Click Reset to Launch Again");
    EXPECT_FALSE(launcher->flying());
    EXPECT_TRUE(board.virtualOutputOn(1)); // left on

    // The next ticks launch again: the rocket is at the end, only the message.
    forget();
    // Hidden by hand, so that its return shows the step ran even though there was no flight left.
    launcher->Label2->hide();
    tick();
    EXPECT_TRUE(waits.empty());
    EXPECT_FALSE(launcher->Label2->isHidden());
}

TEST_F(ProjectPanels, LauncherFromItsDesignPlaceFlies684Steps)
{
    open<Form10>("Rocket Launcher");
    board.setVirtualOutput(1, true);
    tick();
    // (3340 + 3500) / 10 = 684, two steps fewer than after a reset.
    EXPECT_EQ(waits.size(), 684u);
}

TEST_F(ProjectPanels, LauncherResetDuringAFlightClimbsOnFromThere)
{
    auto *launcher = open<Form10>("Rocket Launcher");
    look = [launcher] { return launcher->rocketTop(); };
    during = [launcher](size_t n) {
        if (n == 99)
            launcher->Command4_Click();
    };
    board.setVirtualOutput(1, true);
    tick();
    // look runs before during, so wait 99 still records 3340 - 1000 = 2340. The reset to 3360
    // shows in the next frame as 3350.
    EXPECT_EQ(seen[99], Form10::kDesignTop - 100 * 10); // Reset inside this wait
    EXPECT_EQ(seen[100], Form10::kResetTop - 10);
    // The flight loop goes on from the new place, so a whole flight as after a reset follows the
    // first 100 steps.
    EXPECT_EQ(waits.size(), 100u + 686u);
    EXPECT_EQ(launcher->rocketTop(), -3500);
}

TEST_F(ProjectPanels, LauncherClosedDuringAFlightEndsIt)
{
    auto *launcher = open<Form10>("Rocket Launcher");
    QPointer<Form10> guard(launcher);
    launcher->Command5_Click();
    during = [launcher](size_t n) {
        if (n == 20)
            launcher->close();
    };
    board.setVirtualOutput(1, true);
    tick();
    EXPECT_EQ(waits.size(), 21u);
    EXPECT_FALSE(sim().gLauncherOpen);
    settle();
    EXPECT_FALSE(guard);
    // The close leaves the button flag alone; clearing it is left to the next tick's step for a
    // closed panel.
    EXPECT_TRUE(sim().gLaunchPressed);
    tick(); // the closed branch
    EXPECT_FALSE(sim().gLaunchPressed);
    EXPECT_EQ(waits.size(), 21u);

    launcher = open<Form10>("Rocket Launcher");
    EXPECT_EQ(launcher->rocketTop(), Form10::kDesignTop);
    EXPECT_TRUE(launcher->Label2->isHidden());
    EXPECT_TRUE(launcher->Image4Visible());
}
