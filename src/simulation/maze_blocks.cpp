/*
 * Registers the two blocks that drive the robot: one moves it along its heading in timed steps,
 * the other turns it. Both read their argument from zParam[1], reach the window through mazePanel,
 * work on the shared RobotMazeState and finish with run.leaveBy(). The registered functions hold
 * robot by reference, so it must outlive their use.
 */
#include "simulation/maze_blocks.h"

#include "interpreter/interpreter.h"
#include "model/block.h"
#include "model/numbers.h"
#include "model/program_state.h"
#include "simulation/robot_maze_panel.h"
#include "simulation/robot_maze_state.h"

#include <QLabel>
#include <QPointer>

namespace {

// The axis and direction of a heading.
struct Move {
    bool horizontal;
    double sign;
};

// Vertical positions grow downwards, so up is -1. On false, move is left unset and must not be
// read.
bool moveFor(const QString &heading, Move &move)
{
    if (heading == u"rRG")
        move = {true, 1};
    else if (heading == u"rLF")
        move = {true, -1};
    else if (heading == u"rUP")
        move = {false, -1};
    else if (heading == u"rDN")
        move = {false, 1};
    else
        return false;
    return true;
}

} // namespace

void registerMazeBlocks(BlockTable &table, RobotMazeState &robot, std::function<Form12 &()> mazePanel)
{
    table.registerBlock(QStringLiteral("MFWD"), [&robot, mazePanel](Interpreter &run, cBlock &block) {
        const int steps = ToInt16(ReadNumber(run.ifVarGetValue(block.zParam[1])));
        // The window first: made now, its load resets the robot, and the
        // move follows the heading that holds afterwards.
        const QPointer<Form12> panel = &mazePanel();
        Move move;
        if (!moveFor(robot.gRobotHeading, move)) {
            run.leaveBy();
            return;
        }
        double &stored = move.horizontal ? robot.gRobotX : robot.gRobotY;
        const auto place = [&](double at) {
            if (move.horizontal)
                panel->placeRobot(at, robot.robotTop);
            else
                panel->placeRobot(robot.robotLeft, at);
        };
        place(stored);
        // Three steps to the right from 10 place the picture at 10, 12 and 14 and leave 16 stored.
        // With a count of zero or less the robot is only placed once, above.
        for (int i = 1; i <= steps; ++i) {
            panel->Label2->setText(NumberText(move.horizontal ? robot.robotLeft : robot.robotTop));
            place(stored);
            panel->Label1->setText(QString::number(i));
            // Stored before the pause, so the step counts even when the window closes during it.
            stored += move.sign * RobotMazeState::kStepMm;
            run.Pause(0.03);
            // Closed meanwhile (or the program ends): the move is over.
            if (!panel || panel->isClosed() || run.state().mShuttingDown)
                break;
        }
        run.leaveBy();
    });

    table.registerBlock(QStringLiteral("MRG"), [&robot, mazePanel](Interpreter &run, cBlock &block) {
        const QString heading = RobotMazeState::headingFor(run.ifVarGetValue(block.zParam[1]));
        if (!heading.isEmpty()) {
            Form12 &panel = mazePanel(); // made first: its load resets the heading
            panel.setRobotPicture(heading);
            robot.gRobotHeading = heading;
        }
        run.leaveBy();
    });
}
