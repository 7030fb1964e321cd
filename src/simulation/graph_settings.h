#pragma once
// The shared graph display settings that the "Options" dialog edits and
// the analysis chart honours. One set for the program (the simulation
// holds it); only the dialog's OK writes it.
//
//   gGraphShowPoints      "Show Points": the chart marks every sample point
//   gGraphShowTurnPoints  "Show Turn. Pts": the chart marks every local peak
//                         and trough of its traces
//   gGraphColor           the colour of the marks (Windows RGB, red in the
//                         low byte); black, its start value, marks in each
//                         channel's own colour, since black does not show
//                         on the dark chart
#include <cstdint>

struct GraphSettings {
    bool gGraphShowPoints = false;
    bool gGraphShowTurnPoints = false;
    std::uint32_t gGraphColor = 0;
};
