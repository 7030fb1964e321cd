#pragma once
// The "Virtual Projects" chooser of the main window (its combo box
// `Combo1`) and "Clear Visual IO Bits" (Option menu, `mnuCL`).
//
// Each panel registers itself as a project: the item name in the combo
// box, its open flag and how its window is made. Choosing an item (exact
// text, letter case counts) sets the flag and then shows the panel modeless
// above the main window, making it when it does not exist (or was closed);
// choosing a shown panel again shows the same window. Items without a
// registered project do nothing.
//
// The scan steps reach a panel through the handle `addProject` returns; it
// is null while the panel does not exist, so a step never makes a window.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class ProgramState;
class QWidget;
class SimulationPanel;
struct BoardState;
struct SimulationState;

// The item names of the combo box, in their order.
QStringList virtualProjectItems();

struct VirtualProject {
    QString item;   // "Traffic Light"
    bool *openFlag; // null: the panel has none (the robot maze)
    std::function<SimulationPanel *(QWidget *owner)> create;
};

class VirtualProjects {
public:
    // The panels' animation waits end when `program` shuts down.
    VirtualProjects(SimulationState &sim, BoardState &board, const ProgramState &program, QWidget *owner);
    ~VirtualProjects();

    // Registers a project; the handle follows its window.
    const QPointer<SimulationPanel> &addProject(VirtualProject project);

    // The chooser: the combo box's text after the user picked an item.
    void Combo1_Click(const QString &text);
    // The window of a project, or null while it does not exist.
    SimulationPanel *panel(const QString &item) const;

    // "Clear Visual IO Bits": the Steam Process flags and the eight virtual
    // outputs off, then the hooks (panels that repaint their lamps unlit,
    // the on-delay timer monitor's first row). Levels and the board's
    // output pins stay as they are.
    void mnuCL_Click();
    void addClearHook(std::function<void()> hook) { mClearHooks.push_back(std::move(hook)); }
    // Called whenever the chooser has set a panel's open flag (the scan
    // wakes up for it).
    void setOpenedHook(std::function<void()> hook) { mOpenedHook = std::move(hook); }

    SimulationState &sim() const { return mSim; }
    BoardState &board() const { return mBoard; }
    QWidget *owner() const { return mOwner; }

private:
    struct Slot {
        VirtualProject project;
        QPointer<SimulationPanel> window;
    };

    SimulationState &mSim;
    BoardState &mBoard;
    const ProgramState &mProgram;
    QWidget *mOwner;
    std::vector<std::unique_ptr<Slot>> mSlots;
    std::vector<std::function<void()>> mClearHooks;
    std::function<void()> mOpenedHook;
};
