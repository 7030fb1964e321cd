#pragma once
// The selection frame `shp_Selector` around a block: the editor frames the
// selected block with it, the interpreter the block it executes.
#include <cstdint>

class ProgramState;
class cBlock;

// Frame colours (Windows RGB, red in the low byte).
inline constexpr std::uint32_t kSelectorRunning = 0x00FF00; // green while steps run
inline constexpr std::uint32_t kSelectorStopped = 0x0000FF; // red when a run stops
inline constexpr std::uint32_t kSelectorEditing = 0x0080FF; // orange while editing

// Moves the frame around the block's picture (left - 2, top - 2, width + 5,
// height + 5) and shows it; its colour stays. Nothing happens without a
// block, without "Load GUI" or when the block has no picture.
void setSelector(ProgramState &state, const cBlock *block);
