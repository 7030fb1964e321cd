/*
 * Ties the simulation's state, its scan, the project chooser and the separately opened windows
 * together for one owner window. Windows are made when an opener or a block's getter asks for them
 * and are held through QPointer, so one destroyed elsewhere reads as null here. Opening a project
 * wakes the scan. The robot, the display values and the graph settings stay in this object and are
 * handed to the next window when a closed one is replaced.
 */
#include "simulation/simulation.h"

#include "controls/window_placement.h"

#include "simulation/counter_window.h"
#include "simulation/display_blocks.h"
#include "simulation/frm_sgraph.h"
#include "simulation/gauge_window.h"
#include "simulation/home_alarm.h"
#include "simulation/image_viewer_window.h"
#include "simulation/lcd_blocks.h"
#include "simulation/maze_blocks.h"
#include "simulation/panel16x2.h"
#include "simulation/picture_panels.h"
#include "simulation/project_panels.h"
#include "simulation/robot_maze_panel.h"
#include "simulation/stopwatch_display.h"

namespace {

// Shows a window made on first use and brings it forward.
void showInFront(QWidget *window)
{
    if (window->isVisible())
        window->raise();
    window->show();
}

// A window closed by the user is hidden until its deletion comes round: the
// opener makes a new one then.
template <class Window>
void forgetClosed(QPointer<Window> &window)
{
    if (window && window->isHidden())
        window = nullptr;
}

} // namespace

// Members are built in the order the class declares them, so state exists before scan and projects
// receive it. scan is both a member and a child of this object; it is destroyed first and then
// leaves the child list, so it is not deleted twice.
Simulation::Simulation(ProgramState &program, BoardState &board, QWidget *owner)
    : QObject(owner), scan(state, board, program, this), projects(state, board, program, owner), mProgram(program),
      mOwner(owner)
{
    setObjectName(QStringLiteral("Simulation"));
    projects.setOpenedHook([this] { scan.wake(); });
    registerPicturePanels(projects, scan);
    // mMedia is looked up when the alarm is asked for, since it is still null during construction.
    registerProjectPanels(projects, scan, [this] {
        if (mMedia)
            playHomeAlarm(*mMedia, mProgram);
    });
    // No open flag: the chooser shows the one window the blocks move.
    projects.addProject({QStringLiteral("Robot Maze"), nullptr,
                         [this](QWidget *) -> SimulationPanel * { return &mazePanel(); }});
    connect(&displays, &DisplayState::chartCaptionChanged, this, &Simulation::chartCaptionWritten);
}

Simulation::~Simulation()
{
    // The windows go before the state they show.
    delete mLcdPanel.data();
    delete mMazePanel.data();
    delete mCounter.data();
    for (const QPointer<GaugeWindow> &gauge : mGauges)
        delete gauge.data();
    delete mImageViewer.data();
    delete mStopwatchDisplay.data();
    delete mAnalysisChart.data();
}

Panel16x2 &Simulation::lcdPanel()
{
    if (!mLcdPanel)
        mLcdPanel = new Panel16x2(mOwner);
    return *mLcdPanel;
}

void Simulation::showLcdPanel()
{
    Panel16x2 &panel = lcdPanel();
    if (panel.isVisible())
        panel.raise();
    panel.show();
}

Form12 &Simulation::mazePanel()
{
    // A closed window can live on while an animation in it waits, so a non-null pointer is not
    // enough. The new window gets the same robot state.
    if (!mMazePanel || mMazePanel->isClosed()) {
        mMazePanel = new Form12(mOwner, robot);
        placeBesideCanvas(mMazePanel);
    }
    return *mMazePanel;
}

Form12 *Simulation::mazePanelIfLoaded() const
{
    return mMazePanel && !mMazePanel->isClosed() ? mMazePanel.data() : nullptr;
}

void Simulation::showCounter()
{
    displays.gCounterOpen = true;
    forgetClosed(mCounter);
    if (!mCounter)
        mCounter = new Counter(displays, mOwner);
    showInFront(mCounter);
}

void Simulation::showGauge(Gauge gauge)
{
    displays.gaugeOpen(gauge) = true;
    QPointer<GaugeWindow> &window = mGauges[static_cast<std::size_t>(gauge)];
    forgetClosed(window);
    if (!window) {
        window = new GaugeWindow(gauge, displays, mOwner);
        placeBesideCanvas(window);
    }
    showInFront(window);
}

void Simulation::showImageViewer()
{
    displays.mImageViewerOpen = true;
    forgetClosed(mImageViewer);
    if (!mImageViewer) {
        mImageViewer = new ImageViewer(displays, mOwner);
        placeBesideCanvas(mImageViewer);
    }
    showInFront(mImageViewer);
}

void Simulation::showStopwatchDisplay(Stopwatch &stopwatch)
{
    // stopwatch matters only when a window has to be made; one still open comes forward with the
    // stopwatch it already has.
    forgetClosed(mStopwatchDisplay);
    if (!mStopwatchDisplay)
        mStopwatchDisplay = new Form15(stopwatch, mOwner);
    showInFront(mStopwatchDisplay);
}

frmSgraph &Simulation::analysisChart()
{
    if (!mAnalysisChart || mAnalysisChart->isClosed()) {
        // Loading the chart writes both captions, which signals chartCaptionWritten before
        // mAnalysisChart points to the new chart; without the flag that call would make a second
        // chart inside the first.
        mMakingChart = true;
        mAnalysisChart = new frmSgraph(displays, graphSettings, mOwner);
        mMakingChart = false;
    }
    return *mAnalysisChart;
}

void Simulation::showAnalysisChart(bool fromChartButton)
{
    if (fromChartButton)
        displays.gAnalysisChartOpen = true;
    showInFront(&analysisChart());
}

frmSgraph *Simulation::analysisChartIfLoaded() const
{
    return mAnalysisChart && !mAnalysisChart->isClosed() ? mAnalysisChart.data() : nullptr;
}

// A "W3" write while the flag is set makes the chart when there is none:
// hidden, sampling, and with the written caption (its load puts both
// captions back to "0", as a new window's labels hold).
void Simulation::chartCaptionWritten(int channel)
{
    if (mMakingChart || !displays.gAnalysisChartOpen || analysisChartIfLoaded())
        return;
    // Copied before the chart is made, because making it resets the captions: a written "5" is
    // kept, both become "0", and the last line puts the "5" back. A signal from that write finds
    // the chart loaded and returns early.
    const QString written = displays.chartCaption(channel);
    analysisChart();
    displays.setChartCaption(channel, written);
}

Counter *Simulation::counterIfLoaded() const
{
    return mCounter;
}

GaugeWindow *Simulation::gaugeIfLoaded(Gauge gauge) const
{
    return mGauges[static_cast<std::size_t>(gauge)];
}

ImageViewer *Simulation::imageViewerIfLoaded() const
{
    return mImageViewer;
}

Form15 *Simulation::stopwatchDisplayIfLoaded() const
{
    return mStopwatchDisplay;
}

void Simulation::registerBlocks(BlockTable &table)
{
    // The getters look the window up at each call, so a block that calls one gets a live window
    // even when an earlier one was destroyed. They hold this object, which must outlive their use.
    registerLcdBlocks(table, [this]() -> Panel16x2 & { return lcdPanel(); });
    registerMazeBlocks(table, robot, [this]() -> Form12 & { return mazePanel(); });
    registerDisplayBlocks(table, displays);
}
