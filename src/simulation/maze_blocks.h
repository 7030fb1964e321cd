#pragma once
// The interpreter's cases of the two Robot Maze blocks:
//   MFWD  the robot forward along its heading: zParam1 (resolved, read as a
//         number, rounded half to even to 16 bits; beyond that error 6)
//         counted steps of 2 mm, one every 30 ms (run.Pause(0.03)); the
//         picture is placed before each step, so it trails the stored
//         position by one step. `Label1` shows the count, `Label2` the
//         picture's place.
//   MRG   the heading from zParam1 (resolved): exactly "Up", "Down",
//         "Left" or "Right"; any other text changes nothing.
// Both reach the maze window through `mazePanel`, which makes it hidden
// when it does not exist (its load resets the robot); MFWD makes it before
// it reads the heading. Closing the window during a move ends the move:
// the block goes on to its next block without touching the closed window.
// The main window registers them with its simulation
// (Simulation::registerBlocks).
#include <functional>

class BlockTable;
class Form12;
struct RobotMazeState;

void registerMazeBlocks(BlockTable &table, RobotMazeState &robot, std::function<Form12 &()> mazePanel);
