/*
 * Keeps one slot for each registered project and opens, finds and deletes the panel windows
 * through it. A slot holds a guarded pointer that turns null when its window is destroyed, and the
 * handles given out by addProject refer to that same pointer.
 */
#include "simulation/virtual_projects.h"

#include "controls/window_placement.h"

#include "board/board_state.h"
#include "simulation/simulation_panel.h"
#include "simulation/simulation_state.h"

#include <QWidget>

QStringList virtualProjectItems()
{
    return {QStringLiteral("Robot Maze"),   QStringLiteral("Traffic Light"),   QStringLiteral("Light Wheel"),
            QStringLiteral("Flashing Tree"), QStringLiteral("Toll Plaza"),      QStringLiteral("7-Segment"),
            QStringLiteral("Home Automation"), QStringLiteral("Led Board"),     QStringLiteral("Water Flow"),
            QStringLiteral("Rocket Launcher")};
}

VirtualProjects::VirtualProjects(SimulationState &sim, BoardState &board, const ProgramState &program,
                                 QWidget *owner)
    : mSim(sim), mBoard(board), mProgram(program), mOwner(owner)
{
}

// A window already destroyed has left a null pointer in its slot, and deleting null does nothing.
VirtualProjects::~VirtualProjects()
{
    // The panels go with the state their flags live in.
    for (const auto &slot : mSlots)
        delete slot->window.data();
}

const QPointer<SimulationPanel> &VirtualProjects::addProject(VirtualProject project)
{
    // The slot lives on the heap, so the returned reference stays valid when later projects make
    // the vector grow.
    mSlots.push_back(std::make_unique<Slot>(Slot{std::move(project), {}}));
    return mSlots.back()->window;
}

void VirtualProjects::Combo1_Click(const QString &text)
{
    for (const auto &slot : mSlots) {
        if (slot->project.item != text)
            continue;
        if (slot->project.openFlag) {
            *slot->project.openFlag = true;
            if (mOpenedHook)
                mOpenedHook();
        }
        // A panel the user closed (still going while an animation ends) is
        // replaced by a fresh one.
        if (!slot->window || slot->window->isClosed()) {
            // Storing the new window in the slot also redirects the handle from addProject; the
            // closed one is let go of here, not deleted.
            slot->window = slot->project.create(mOwner);
            if (!slot->window)
                return;
            slot->window->endWaitsAtShutdown(mProgram);
            // Beside the canvas, clear of the menus and of the panels
            // already open.
            placeBesideCanvas(slot->window);
        }
        // A shown panel may lie behind other windows, and show alone does nothing for a visible
        // widget, so it is raised first.
        if (slot->window->isVisible()) {
            slot->window->raise();
            slot->window->activateWindow();
        }
        slot->window->show();
        return;
    }
}

SimulationPanel *VirtualProjects::panel(const QString &item) const
{
    for (const auto &slot : mSlots)
        if (slot->project.item == item)
            return slot->window;
    return nullptr;
}

void VirtualProjects::mnuCL_Click()
{
    // The state is cleared before the hooks run, so a hook that reads it sees everything off.
    mSim.gWaterStart = false;
    mSim.gWaterStop = false;
    mSim.gLevelHigh = false;
    mSim.gLevelLow = false;
    mSim.gHeaterOn = false;
    mSim.gValveOpen = false;
    mBoard.clearVirtualOutputs();
    for (const auto &hook : mClearHooks)
        hook();
}
