#pragma once
// The simulation as the main window holds it: the state of the simulated
// inputs and panels, the 1 ms scan `Timer1`, the "Virtual Projects" chooser
// with the panels built so far, the virtual LCD window, the Robot Maze
// window with its robot and the display windows (counter, gauges, picture
// viewer, stopwatch display) with their state. The window binds its
// controls to it (the combo box, "Clear Visual IO Bits", the LCD panel
// button, the display openers) and gives its interpreter the LCD, maze and
// display blocks.
//
// Everything is owned by the window it is made for (a child QObject): the
// panels and the LCD window are owned windows of it, and the window's
// shutdown finds `Timer1` among its timers.
#include "simulation/display_state.h"
#include "simulation/graph_settings.h"
#include "simulation/panel16x2.h"
#include "simulation/robot_maze_state.h"
#include "simulation/simulation_scan.h"
#include "simulation/simulation_state.h"
#include "simulation/virtual_projects.h"

#include <QObject>
#include <QPointer>

class BlockTable;
class Form12;
class Counter;
class Form15;
class GaugeWindow;
class ImageViewer;
class MediaPlayback;
class frmSgraph;
class ProgramState;
class Stopwatch;
struct BoardState;

class Simulation : public QObject {
    Q_OBJECT
public:
    Simulation(ProgramState &program, BoardState &board, QWidget *owner);
    ~Simulation() override;

    SimulationState state;
    RobotMazeState robot;
    SimulationScan scan;
    VirtualProjects projects;

    // The virtual LCD window; made hidden (and cleared) when it does not
    // exist. `lcdPanelIfLoaded` never makes it.
    Panel16x2 &lcdPanel();
    Panel16x2 *lcdPanelIfLoaded() const { return mLcdPanel; }
    // The LCD panel button: the window shown modeless above the owner.
    void showLcdPanel();

    // The Robot Maze window ("Robot Maze" in the chooser); made hidden when
    // it does not exist or was closed.
    Form12 &mazePanel();
    Form12 *mazePanelIfLoaded() const;

    // The display windows' open flags and the values the display blocks
    // write (display_state.h).
    DisplayState displays;

    // The openers of the display windows: each makes its window when it
    // does not exist (modeless, owned by the owner window), shows it and
    // brings it forward. The counter's, the gauges' and the viewer's set
    // the window's open flag first. The `...IfLoaded` ones never make one.
    void showCounter();
    void showGauge(Gauge gauge);
    void showImageViewer();
    void showStopwatchDisplay(Stopwatch &stopwatch);
    Counter *counterIfLoaded() const;
    GaugeWindow *gaugeIfLoaded(Gauge gauge) const;
    ImageViewer *imageViewerIfLoaded() const;
    Form15 *stopwatchDisplayIfLoaded() const;

    // The program's playback, which plays the Home Automation alarm; no
    // alarm plays until it is given.
    void setMediaPlayback(MediaPlayback *media) { mMedia = media; }

    // The analysis chart "Analysis Chart", the opener of the chart button
    // (fromChartButton: sets gAnalysisChartOpen first) and of View >
    // "Analog Data Profile Viewer" (leaves the flag as it is). A chart
    // made hidden by a "W3" write (while the flag is set and no chart
    // exists) is the one shown, with what it sampled meanwhile.
    void showAnalysisChart(bool fromChartButton);
    frmSgraph *analysisChartIfLoaded() const;
    // The graph settings that the chart's "Graph Options..." edits.
    GraphSettings graphSettings;

    // LCDPANEL, vLCDPANEL, MFWD, MRG, VDISPLAY, ShowNumber, EClock and
    // ImageViewer on an interpreter.
    void registerBlocks(BlockTable &table);

private:
    ProgramState &mProgram;
    QWidget *mOwner;
    MediaPlayback *mMedia = nullptr;
    QPointer<Panel16x2> mLcdPanel;
    QPointer<Form12> mMazePanel;
    QPointer<Counter> mCounter;
    std::array<QPointer<GaugeWindow>, kGaugeCount> mGauges;
    QPointer<ImageViewer> mImageViewer;
    QPointer<Form15> mStopwatchDisplay;
    QPointer<frmSgraph> mAnalysisChart;
    bool mMakingChart = false;

    frmSgraph &analysisChart();
    void chartCaptionWritten(int channel);
};
