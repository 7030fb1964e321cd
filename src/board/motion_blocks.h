#pragma once
// The interpreter's cases for the blocks that move things and make sound on
// the board:
//   SETUPSERVO  "1" attaches, "0" detaches the servos; other values send nothing
//   SERVO       up to three servos, sent in the order servo 2, 3, 1 (T, U, V)
//   STEPPER     steps ("-" in front for "CCW") and speed
//   TONE        pin, frequency and duration; the run does not wait for the tone
//   ROBOT       the arm's pose line, rebuilt from its fields; refused (the run
//               stops with a message box) until the arm has been homed
// Each sends its lines through the run's board port and goes on at once;
// none writes a variable. Every parameter is an operand.
//
// The main window registers them beside the board blocks:
//   registerMotionBlocks(run.blocks());
class BlockTable;

void registerMotionBlocks(BlockTable &table);
