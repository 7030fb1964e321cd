#include "simulation/simulation.h"

#include "simulation/lcd_blocks.h"
#include "simulation/maze_blocks.h"
#include "simulation/panel16x2.h"
#include "simulation/picture_panels.h"
#include "simulation/robot_maze_panel.h"

Simulation::Simulation(ProgramState &program, BoardState &board, QWidget *owner)
    : QObject(owner), scan(state, board, program, this), projects(state, board, owner), mOwner(owner)
{
    setObjectName(QStringLiteral("Simulation"));
    registerPicturePanels(projects, scan);
    // No open flag: the chooser shows the one window the blocks move.
    projects.addProject({QStringLiteral("Robot Maze"), nullptr,
                         [this](QWidget *) -> SimulationPanel * { return &mazePanel(); }});
}

Simulation::~Simulation()
{
    delete mLcdPanel.data();
    delete mMazePanel.data();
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
    if (!mMazePanel || mMazePanel->isClosed())
        mMazePanel = new Form12(mOwner, robot);
    return *mMazePanel;
}

Form12 *Simulation::mazePanelIfLoaded() const
{
    return mMazePanel && !mMazePanel->isClosed() ? mMazePanel.data() : nullptr;
}

void Simulation::registerBlocks(BlockTable &table)
{
    registerLcdBlocks(table, [this]() -> Panel16x2 & { return lcdPanel(); });
    registerMazeBlocks(table, robot, [this]() -> Form12 & { return mazePanel(); });
}
