#pragma once
// The interpreter's cases of the two text-display blocks:
//   LCDPANEL   the board's 16 x 2 LCD: line 1 ("4" + text padded to 16),
//              20 ms wait, line 2 ("5" + text, or with zParam3 = "1" the
//              number formatted "####.##", padded to 16)
//   vLCDPANEL  the virtual LCD window: both rows from column 1 in one
//              update (not padded, not cut), then a 200 ms wait
// The main window registers them on its interpreter with the way to its
// LCD window (made hidden when it does not exist):
//   registerLcdBlocks(run.blocks(), [this]() -> Panel16x2 & { ... });
#include <functional>

class BlockTable;
class Panel16x2;

void registerLcdBlocks(BlockTable &table, std::function<Panel16x2 &()> lcdPanel);
