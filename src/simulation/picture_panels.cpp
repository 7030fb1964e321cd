/*
 * Registers the four panels as projects, each with a caption, an open flag and a factory for its
 * window, and hooks their work into the scan. Output steps carry board and virtual outputs from
 * BoardState to the pictures; the seven-segment panel also has an input step that exchanges button
 * levels with SimulationState. The steps and the clear hook hold references to the flags, window
 * handles and state, so these must stay alive and in place as long as the callbacks can run, also
 * when further projects are added.
 */
#include "simulation/picture_panels.h"

#include "board/board_state.h"
#include "simulation/flashing_tree_panel.h"
#include "simulation/light_wheel_panel.h"
#include "simulation/seven_segment_panel.h"
#include "simulation/simulation_scan.h"
#include "simulation/simulation_state.h"
#include "simulation/traffic_light_panel.h"
#include "simulation/virtual_projects.h"

namespace {

// Adds a scan step that runs on the panel while its flag is set and its
// window exists.
template <class Panel, class Step>
void addPanelStep(SimulationScan &scan, int order, const bool &open, const QPointer<SimulationPanel> &handle, Step step)
{
    // The flag and handle are captured by reference and so read afresh on every run, while the
    // step is copied. The cast is unchecked: Panel must be the class that the project's factory
    // creates.
    scan.addStep(order, [&open, &handle, step] {
        if (open && handle)
            step(*static_cast<Panel *>(handle.data()));
    });
}

// The dots of each segment, in the order the output step paints them.
struct SegmentDots {
    // Both ends of the dot range are inclusive.
    int output, first, last;
};
// Together the ranges cover dots 0 to 30 once each. They do not follow the output numbers: output
// 6 owns dots 9 to 13, between those of outputs 1 and 2.
constexpr SegmentDots kSegments[] = {{0, 0, 4},   {1, 5, 8},   {2, 14, 17}, {3, 18, 22},
                                     {4, 23, 26}, {5, 27, 30}, {6, 9, 13}};

// The button pictures double as the input state: Image3 means false and any other picture true.
void sevenSegmentInput(SimulationState &sim, Form5 &panel)
{
    using P = Form5::Picture;
    // Only off line do the pictures set the levels. Otherwise the levels come from elsewhere and
    // the loop below overwrites whatever the buttons showed.
    if (panel.offLine()) {
        for (int k = 0; k < Form5::kButtons; ++k)
            sim.setLevel(k, panel.SEG1(Form5::kFirstButton + k) != P::Image3);
    }
    for (int k = 0; k < Form5::kButtons; ++k)
        panel.setSEG1(Form5::kFirstButton + k, sim.levelTrue(k) ? P::Image1 : P::Image3);
}

// Image1 here means an unlit dot, whereas on a button it means a true level.
void sevenSegmentOutput(const BoardState &board, Form5 &panel)
{
    for (const SegmentDots &s : kSegments) {
        const auto picture = board.virtualOutputOn(s.output) ? Form5::Picture::Image2 : Form5::Picture::Image1;
        for (int i = s.first; i <= s.last; ++i)
            panel.setSEG1(i, picture);
    }
}

// Each lamp has two sources, a board output (6 to 8) and a virtual output (0 to 2). Either one
// lights it, and it goes dark only when both are off.
void trafficLightOutput(const BoardState &board, TrafficLight &panel)
{
    panel.setLit(TrafficLight::Lamp::Red, board.boardOutput(6) || board.virtualOutputOn(0));
    panel.setLit(TrafficLight::Lamp::Yellow, board.boardOutput(7) || board.virtualOutputOn(1));
    panel.setLit(TrafficLight::Lamp::Green, board.boardOutput(8) || board.virtualOutputOn(2));
}

// Group k follows virtual output k alone. Panels open together share these outputs: output 0
// drives the first group here, the red lamp, the first segment and the wheel's bulb 0.
void flashingTreeOutput(const BoardState &board, frmLEDFlash &panel)
{
    for (int k = 0; k < 8; ++k)
        panel.setGroupLit(k, board.virtualOutputOn(k));
}

void lightWheelOutput(const BoardState &board, Form6 &panel)
{
    for (int k = 0; k < 8; ++k)
        panel.setDOP0(k, board.virtualOutputOn(k));
}

} // namespace

// The handles returned by addProject are kept as references, not copies, so the steps see a window
// that is created or closed later.
void registerPicturePanels(VirtualProjects &projects, SimulationScan &scan)
{
    SimulationState &sim = projects.sim();
    BoardState &board = projects.board();

    // The project and the panel receive the address of the same flag, which the scan steps below
    // test as well.
    const auto &sevenSegment = projects.addProject(
        {QStringLiteral("7-Segment"), &sim.gSevenSegmentOpen,
         [&sim](QWidget *owner) { return new Form5(owner, &sim.gSevenSegmentOpen); }});
    const auto &trafficLight = projects.addProject(
        {QStringLiteral("Traffic Light"), &sim.gTrafficLightOpen,
         [&sim](QWidget *owner) { return new TrafficLight(owner, &sim.gTrafficLightOpen); }});
    const auto &lightWheel = projects.addProject(
        {QStringLiteral("Light Wheel"), &sim.gLightWheelOpen,
         [&sim](QWidget *owner) { return new Form6(owner, &sim.gLightWheelOpen); }});
    const auto &flashingTree = projects.addProject(
        {QStringLiteral("Flashing Tree"), &sim.gFlashingTreeOpen,
         [&sim](QWidget *owner) { return new frmLEDFlash(owner, &sim.gFlashingTreeOpen); }});

    addPanelStep<Form5>(scan, ScanOrder::SevenSegmentInput, sim.gSevenSegmentOpen, sevenSegment,
                        [&sim](Form5 &panel) { sevenSegmentInput(sim, panel); });
    addPanelStep<Form5>(scan, ScanOrder::SevenSegmentOutput, sim.gSevenSegmentOpen, sevenSegment,
                        [&board](Form5 &panel) { sevenSegmentOutput(board, panel); });
    addPanelStep<TrafficLight>(scan, ScanOrder::TrafficLightOutput, sim.gTrafficLightOpen, trafficLight,
                               [&board](TrafficLight &panel) { trafficLightOutput(board, panel); });
    addPanelStep<frmLEDFlash>(scan, ScanOrder::FlashingTreeOutput, sim.gFlashingTreeOpen, flashingTree,
                              [&board](frmLEDFlash &panel) { flashingTreeOutput(board, panel); });
    addPanelStep<Form6>(scan, ScanOrder::LightWheelOutput, sim.gLightWheelOpen, lightWheel,
                        [&board](Form6 &panel) { lightWheelOutput(board, panel); });

    // Clear Visual IO Bits repaints these two panels unlit, open or not
    // (panels that do not exist are not made for it).
    projects.addClearHook([&sevenSegment, &lightWheel] {
        // A handle is null while its window does not exist, and that panel is skipped. If the
        // panel is open, its next output step paints it again from the virtual outputs.
        if (auto *panel = static_cast<Form5 *>(sevenSegment.data()))
            for (int i = 0; i <= 7; ++i)
                panel->setSEG1(i, Form5::Picture::Image1);
        if (auto *panel = static_cast<Form6 *>(lightWheel.data()))
            for (int k = 0; k < 8; ++k)
                panel->setDOP0(k, false);
    });
}
