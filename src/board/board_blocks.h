#pragma once
// The interpreter's cases for the board and virtual input/output blocks:
//   board outputs   ArDIO-ON, ArDIO-OFF, OUTBIT, P_OUTPUT, PulseOUT,
//                   SHIFT-ON, SHIFT-OFF, ANALOGWRITE, RGBCODE
//   virtual I/O     DIO-ON, DIO-OFF, vPulseOUT, INP
//   board inputs    ANALOGINP, aINP, SONAR, DHT11, LoadCell, RFIDINP, RFIDRESET
// Commands go out through the run's board port (`run.boardPort().SerWrite`),
// one line per call; a closed port drops them and the block goes on. The
// blocks read and write the board state they are registered with.
//
// The main window registers them on its interpreter:
//   registerBoardBlocks(run.blocks(), boardLink.state);
#include <QString>

class BlockTable;
class Interpreter;
struct BoardState;

void registerBoardBlocks(BlockTable &table, BoardState &board);
