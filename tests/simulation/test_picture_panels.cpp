// The chooser, the four picture panels and their scan steps, and "Clear
// Visual IO Bits".
#include "simulation_fixture.h"

#include "simulation/flashing_tree_panel.h"
#include "simulation/light_wheel_panel.h"
#include "simulation/seven_segment_panel.h"
#include "simulation/traffic_light_panel.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QTimer>

using Lamp = TrafficLight::Lamp;
using P = Form5::Picture;

TEST_F(SimulationTest, ChoosingAPanelSetsItsFlagAndShowsOneWindow)
{
    const struct {
        const char *item;
        bool SimulationState::*flag;
        const char *caption;
    } cases[] = {{"Traffic Light", &SimulationState::gTrafficLightOpen, "Traffic Light"},
                 {"Light Wheel", &SimulationState::gLightWheelOpen, "Light Wheel"},
                 {"Flashing Tree", &SimulationState::gFlashingTreeOpen, "Flashing Tree"},
                 {"7-Segment", &SimulationState::gSevenSegmentOpen, "7 Segment"}};
    for (const auto &c : cases) {
        choose(c.item);
        // The second choice must find the open window instead of adding one; a surplus window
        // would still be among the owner's children at the end of the test.
        choose(c.item);
        EXPECT_TRUE(sim().*c.flag) << c.item;
        SimulationPanel *window = simulation->projects.panel(c.item);
        ASSERT_TRUE(window) << c.item;
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->windowTitle(), c.caption);
        EXPECT_EQ(window->parentWidget(), &owner);
        window->close();
        // close() resets the flag at once, while the window object lives until settle() runs the
        // deferred deletion.
        EXPECT_FALSE(sim().*c.flag) << c.item;
        settle();
        EXPECT_FALSE(simulation->projects.panel(c.item)) << c.item;
    }
    EXPECT_EQ(owner.findChildren<SimulationPanel *>().size(), 0);
}

TEST_F(SimulationTest, ItemsWithoutAPanelAndOtherTextsDoNothing)
{
    // Names are matched exactly: the wrong case in "traffic light" or the trailing blank in "Water
    // Flow " is enough to open nothing.
    for (const char *text : {"Virtual Projects", "robot maze", "traffic light", "toll plaza", "Water Flow "})
        choose(text);
    EXPECT_TRUE(owner.findChildren<SimulationPanel *>().isEmpty());
    EXPECT_FALSE(sim().gTrafficLightOpen);
    EXPECT_FALSE(sim().gTollPlazaOpen);
}

TEST_F(SimulationTest, TrafficLightLampsFollowOutputsAndPins)
{
    choose("Traffic Light");
    auto *light = panel<TrafficLight>("Traffic Light");
    // A lamp is lit when its virtual output or its board pin is on: red, yellow and green take
    // outputs 0 to 2 and pins 6 to 8. Each case sets all six, an empty list meaning all off, so
    // nothing carries over.
    const struct {
        std::array<bool, 3> outputs;
        std::array<bool, 3> pins;
        std::array<bool, 3> lit;
    } cases[] = {{{true, false, true}, {}, {true, false, true}},
                 {{}, {false, true, false}, {false, true, false}},
                 {{}, {true, false, true}, {true, false, true}},
                 {{false, true, false}, {false, true, false}, {false, true, false}},
                 {{}, {}, {false, false, false}}};
    for (const auto &c : cases) {
        for (int k = 0; k < 3; ++k) {
            board.setVirtualOutput(k, c.outputs[k]);
            board.setBoardOutput(6 + k, c.pins[k]);
        }
        tick();
        EXPECT_EQ(light->lit(Lamp::Red), c.lit[0]);
        EXPECT_EQ(light->lit(Lamp::Yellow), c.lit[1]);
        EXPECT_EQ(light->lit(Lamp::Green), c.lit[2]);
    }
}

TEST_F(SimulationTest, TrafficLightThroughTheBlocks)
{
    choose("Traffic Light");
    auto *light = panel<TrafficLight>("Traffic Light");
    // Outputs 0 and 2 from DIO-ON; pin 7 from ArDIO-ON with no board.
    EXPECT_EQ(step("DIO-ON", {"O0"}), "");
    EXPECT_EQ(step("DIO-ON", {"O2"}), "");
    tick();
    EXPECT_TRUE(light->lit(Lamp::Red));
    EXPECT_FALSE(light->lit(Lamp::Yellow));
    EXPECT_TRUE(light->lit(Lamp::Green));
    EXPECT_EQ(step("DIO-OFF", {"O0"}), "");
    EXPECT_EQ(step("DIO-OFF", {"O2"}), "");
    // Both outputs are off by now, so yellow has to come from pin 7, that is 6 + 1.
    EXPECT_EQ(step("ArDIO-ON", {"7"}), "");
    tick();
    EXPECT_FALSE(light->lit(Lamp::Red));
    EXPECT_TRUE(light->lit(Lamp::Yellow));
    EXPECT_FALSE(light->lit(Lamp::Green));
}

TEST_F(SimulationTest, SevenSegmentOffLineButtonsDriveInputsZeroToFour)
{
    choose("7-Segment");
    auto *seven = panel<Form5>("7-Segment");
    // Check1 puts the panel off line: its buttons then drive inputs 0 to 4, where otherwise they
    // show the levels.
    seven->Check1->setChecked(true);
    tick();
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(board.mVirtualInputs[k], 0) << "released button " << k;

    // START: first click presses, second releases.
    seven->SEG1_Click(Form5::kFirstButton);
    EXPECT_EQ(seven->SEG1(Form5::kFirstButton), P::Image3);
    tick();
    EXPECT_EQ(inp(0), "1");
    // Off line the tick reads the button and leaves its picture alone; on line, in the next test,
    // it overwrites it.
    EXPECT_EQ(seven->SEG1(Form5::kFirstButton), P::Image3);
    seven->SEG1_Click(Form5::kFirstButton);
    tick();
    EXPECT_EQ(inp(0), "0");
    EXPECT_EQ(seven->SEG1(Form5::kFirstButton), P::Image1);

    // DOWN through a real mouse press on the button.
    const QPointF at = Form5::dotPosition(Form5::kFirstButton + 4) + QPointF(10, 10);
    // Sent straight to the panel, so finding button 4 from the mouse position is covered as well,
    // not just the click handler. sendEvent returns after the press is handled, so no event loop
    // is needed.
    QMouseEvent press(QEvent::MouseButtonPress, at, seven->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(seven, &press);
    tick();
    EXPECT_EQ(board.mVirtualInputs[4], 1);
    EXPECT_EQ(board.mVirtualInputs[3], 0);
}

TEST_F(SimulationTest, SevenSegmentOnLineButtonsMirrorTheLevels)
{
    choose("7-Segment");
    auto *seven = panel<Form5>("7-Segment");
    sim().setLevel(1, true);
    tick();
    // Unset levels count as pressed; level 1 is released.
    EXPECT_EQ(seven->SEG1(Form5::kFirstButton + 0), P::Image3);
    EXPECT_EQ(seven->SEG1(Form5::kFirstButton + 1), P::Image1);
    // A click changes the picture until the next tick restores it.
    seven->SEG1_Click(Form5::kFirstButton + 1);
    EXPECT_EQ(seven->SEG1(Form5::kFirstButton + 1), P::Image3);
    tick();
    EXPECT_EQ(seven->SEG1(Form5::kFirstButton + 1), P::Image1);
    // A set level reads as "0": the input is the inverse of its level, which is also why an unset
    // level shows as pressed.
    EXPECT_EQ(inp(1), "0");
    // A segment dot does nothing.
    seven->SEG1_Click(3);
    EXPECT_EQ(seven->SEG1(3), P::Image1);
}

TEST_F(SimulationTest, SevenSegmentReopensInItsDesignState)
{
    choose("7-Segment");
    auto *seven = panel<Form5>("7-Segment");
    seven->Check1->setChecked(true);
    seven->SEG1_Click(Form5::kFirstButton + 2);
    seven->close();
    settle();
    choose("7-Segment");
    // settle() destroyed the first window, so the pointer has to be fetched again before use.
    seven = panel<Form5>("7-Segment");
    EXPECT_FALSE(seven->Check1->isChecked());
    for (int k = 0; k < Form5::kButtons; ++k) {
        EXPECT_EQ(seven->SEG1(Form5::kFirstButton + k), P::Image1);
        EXPECT_FALSE(seven->mButtonToggle[k]);
    }
}

TEST_F(SimulationTest, SevenSegmentSegmentsShowOutputsZeroToSix)
{
    choose("7-Segment");
    auto *seven = panel<Form5>("7-Segment");
    // Output -> its dots (a, b, c, d, e, f, g).
    const std::pair<int, std::pair<int, int>> segments[] = {{0, {0, 4}},   {1, {5, 8}},   {2, {14, 17}}, {3, {18, 22}},
                                                            {4, {23, 26}}, {5, {27, 30}}, {6, {9, 13}}};
    for (const auto &[output, dots] : segments) {
        board.clearVirtualOutputs();
        board.setVirtualOutput(output, true);
        tick();
        // Goes through all dots, so a segment that also lit a neighbour would fail. The dots do
        // not follow the order of the outputs: output 6 has dots 9 to 13, between those of outputs
        // 1 and 2.
        for (int i = 0; i < Form5::kDots; ++i) {
            const bool inSegment = i >= dots.first && i <= dots.second;
            EXPECT_EQ(seven->SEG1(i), inSegment ? P::Image2 : P::Image1) << "output " << output << " dot " << i;
        }
    }
}

TEST_F(SimulationTest, FlashingTreeLightsRingTwoOnlyDuringThePulse)
{
    choose("Flashing Tree");
    auto *tree = panel<frmLEDFlash>("Flashing Tree");
    tick();
    EXPECT_FALSE(tree->groupLit(2));
    std::vector<bool> during;
    // Fires 60 ms into the 150 ms pulse, while step() is still waiting inside the block. The lamps
    // have to be sampled there, because the output is off again when step() returns.
    QTimer::singleShot(60, [&] {
        tick();
        for (int k = 0; k < 8; ++k)
            during.push_back(tree->groupLit(k));
    });
    EXPECT_EQ(step("vPulseOUT", {"2", "0.15"}), "");
    // Shows that the timer did fire during the pulse; with an empty list the loop below would read
    // past its end.
    ASSERT_EQ(during.size(), 8u);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(during[k], k == 2) << k;
    tick();
    EXPECT_FALSE(tree->groupLit(2));
}

TEST_F(SimulationTest, FlashingTreeGroupsAndLampPlaces)
{
    choose("Flashing Tree");
    auto *tree = panel<frmLEDFlash>("Flashing Tree");
    board.setVirtualOutput(4, true);
    tick();
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(tree->groupLit(k), k == 4);
    // One centre lamp, four rings of eight, three trunk pairs.
    std::array<int, 8> count{};
    for (const auto &lamp : frmLEDFlash::lamps())
        ++count[lamp.output];
    // In numbers: 1 + 4 x 8 + 3 x 2 = 39 lamps, the rings on outputs 1 to 4 and the trunk on 5 to
    // 7.
    EXPECT_EQ(count, (std::array<int, 8>{1, 8, 8, 8, 8, 2, 2, 2}));
}

TEST_F(SimulationTest, LightWheelBulbsShowTheOutputs)
{
    choose("Light Wheel");
    auto *wheel = panel<Form6>("Light Wheel");
    for (int k : {1, 6, 7})
        board.setVirtualOutput(k, true);
    tick();
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(wheel->DOP0(k), k == 1 || k == 6 || k == 7) << k;
}

TEST_F(SimulationTest, ClosedPanelsAreNoLongerScanned)
{
    choose("Light Wheel");
    auto *wheel = panel<Form6>("Light Wheel");
    QPointer<Form6> guard(wheel);
    wheel->close();
    board.setVirtualOutput(0, true);
    tick(); // the window still exists until deferred deletion
    // The closed window can still be read here; output 0 is on, so a dark bulb shows that the scan
    // passed it by.
    EXPECT_FALSE(wheel->DOP0(0));
    settle();
    EXPECT_FALSE(guard);
    tick();
}

TEST_F(SimulationTest, ClearVisualIoBitsKeepsBoardPinsAndLevels)
{
    choose("Traffic Light");
    choose("Light Wheel");
    choose("7-Segment");
    auto *light = panel<TrafficLight>("Traffic Light");
    auto *wheel = panel<Form6>("Light Wheel");
    auto *seven = panel<Form5>("7-Segment");
    board.setBoardOutput(6, true);
    for (int k = 0; k < 8; ++k)
        board.setVirtualOutput(k, true);
    sim().setLevel(0, true);
    // What the command must clear and what it must keep are both switched on first, so that the
    // checks can tell them apart.
    sim().gHeaterOn = sim().gWaterStart = sim().gValveOpen = true;
    tick();
    ASSERT_TRUE(wheel->DOP0(3));
    ASSERT_EQ(seven->SEG1(7), P::Image2);

    simulation->projects.mnuCL_Click();
    for (int k = 0; k < 8; ++k)
        EXPECT_FALSE(board.virtualOutputOn(k));
    EXPECT_FALSE(sim().gHeaterOn);
    EXPECT_FALSE(sim().gWaterStart);
    EXPECT_FALSE(sim().gValveOpen);
    EXPECT_TRUE(board.boardOutput(6));
    EXPECT_TRUE(sim().levelTrue(0));
    // Repainted unlit at once: the wheel and the first eight dots.
    EXPECT_FALSE(wheel->DOP0(3));
    EXPECT_EQ(seven->SEG1(7), P::Image1);
    // Dot 8 is the last of output 1's dots 5 to 8 and lies outside the eight repainted at once, so
    // it stays lit until the next tick.
    EXPECT_EQ(seven->SEG1(8), P::Image2);
    tick();
    EXPECT_TRUE(light->lit(Lamp::Red)); // pin 6
    EXPECT_FALSE(light->lit(Lamp::Green));
    EXPECT_EQ(seven->SEG1(8), P::Image1);
}

namespace {

// A panel that animates from its output step, as the toll plaza and the
// steam process do.
struct AnimatedPanel : SimulationPanel {
    AnimatedPanel(QWidget *owner, bool *flag) : SimulationPanel(owner, "Animated", QSize(100, 100), flag) {}
    int frames = 0;
    bool stopped = false;
    void animate()
    {
        for (int i = 0; i < 20; ++i) {
            // A false result means the panel was closed during the wait. The loop must end then
            // without drawing another frame.
            if (!animationWait(0.01)) {
                stopped = true;
                return;
            }
            ++frames;
        }
    }
};

} // namespace

TEST_F(SimulationTest, ClosingAPanelDuringItsAnimationStopsItSafely)
{
    bool open = false;
    // The name, the open flag and the window factory are registered together; the returned handle
    // follows the window and turns null once it is deleted.
    const auto &handle = simulation->projects.addProject(
        {QStringLiteral("Animated"), &open, [&open](QWidget *o) { return new AnimatedPanel(o, &open); }});
    bool stopped = false;
    simulation->scan.addStep(ScanOrder::TollPlazaOutput, [&] {
        if (auto *p = static_cast<AnimatedPanel *>(handle.data()); open && p) {
            // The panel may be deleted while animate() waits, so its member is read through the
            // guard, and a vanished panel counts as stopped.
            QPointer<AnimatedPanel> guard(p);
            p->animate();
            stopped = guard ? guard->stopped : true;
        }
    });
    choose("Animated");
    QPointer<SimulationPanel> window = handle.data();
    // The animation lasts about 20 x 10 ms, so 40 ms falls inside it. The close is handled within
    // one of the waits, while tick() has not yet returned.
    QTimer::singleShot(40, [&] { window->close(); });
    tick();
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(open);
    // A scan left busy would ignore the ticks that follow.
    EXPECT_EQ(simulation->scan.mScanBusy, 0);
    settle();
    EXPECT_FALSE(window);
    // Chosen again: a fresh panel, and the scan goes on.
    choose("Animated");
    EXPECT_TRUE(open);
    EXPECT_TRUE(handle);
    EXPECT_NE(handle.data(), nullptr);
}

// The scan runs every millisecond: a lamp that changes repaints its own area
// only, and the panel's picture shows every change (no stale picture).
TEST_F(SimulationTest, AChangedLampRepaintsOnlyItsAreaAndShowsInThePicture)
{
    struct PaintRecorder : QObject {
        QRegion painted;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                painted += static_cast<QPaintEvent *>(event)->region();
            // Passes the event on; returning true would keep the window from painting at all.
            return false;
        }
    };
    const struct {
        const char *item;
        int output;
        QPointF lamp; // a point inside one of the output's lamps
    } cases[] = {
        {"Traffic Light", 0, TrafficLight::lampRect(Lamp::Red).center()},
        {"Light Wheel", 3, Form6::bulbRect(3).center()},
        {"Flashing Tree", 4, frmLEDFlash::lamps()[25].rect.center()},
        {"7-Segment", 0, Form5::dotPosition(2) + QPointF(10, 10)},
    };
    for (const auto &c : cases) {
        choose(c.item);
        SimulationPanel *window = simulation->projects.panel(c.item);
        ASSERT_TRUE(window) << c.item;
        tick();
        // Delivers the first full paint before the recorder is installed, or it would count
        // towards the changed area.
        QCoreApplication::processEvents();
        const QPoint at = c.lamp.toPoint();
        const QRgb dark = window->grab().toImage().pixel(at);

        PaintRecorder recorder;
        window->installEventFilter(&recorder);
        board.setVirtualOutput(c.output, true);
        tick();
        QCoreApplication::processEvents();
        // grab() paints the whole window too, so the recorder has to be gone before the picture is
        // taken.
        window->removeEventFilter(&recorder);
        const QRgb lit = window->grab().toImage().pixel(at);
        EXPECT_NE(lit, dark) << c.item;
        ASSERT_FALSE(recorder.painted.isEmpty()) << c.item;
        qint64 area = 0;
        // The rectangles of a QRegion do not overlap, so the sum is the painted area. It must stay
        // under a tenth of the window.
        for (const QRect &r : recorder.painted)
            area += qint64(r.width()) * r.height();
        EXPECT_LT(area * 10, qint64(window->width()) * window->height()) << c.item;

        board.setVirtualOutput(c.output, false);
        tick();
        QCoreApplication::processEvents();
        EXPECT_EQ(window->grab().toImage().pixel(at), dark) << c.item;
        window->close();
        settle();
    }
}
