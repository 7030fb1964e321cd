#include "simulation/simulation.h"

#include "simulation/lcd_blocks.h"
#include "simulation/panel16x2.h"
#include "simulation/picture_panels.h"

Simulation::Simulation(ProgramState &program, BoardState &board, QWidget *owner)
    : QObject(owner), scan(state, board, program, this), projects(state, board, owner), mOwner(owner)
{
    setObjectName(QStringLiteral("Simulation"));
    registerPicturePanels(projects, scan);
}

Simulation::~Simulation()
{
    delete mLcdPanel.data();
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

void Simulation::registerBlocks(BlockTable &table)
{
    registerLcdBlocks(table, [this]() -> Panel16x2 & { return lcdPanel(); });
}
