#pragma once
// Keeping a window on top: SetTopMost lives with the other window placement
// routines in controls/window_placement.h, which this header brings in.
#include "controls/window_placement.h"
