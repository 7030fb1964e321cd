#pragma once
// The Toll Plaza ("Toll Plaza", frmtoll), Steam Process ("Water Flow",
// WaterFlow), Home Automation ("Home Automation", HomeAutomation), LED
// board ("Led Board", LEDCIRCUIT) and Rocket Launcher ("Rocket Launcher",
// Form10) as virtual projects, with their scan steps:
//
//   input phase
//     Toll Plaza       level 0 from the switch
//     Steam Process    open: levels 5, 4, 0, 1 from START, STOP and the
//                      two level flags; closed: its six flags cleared
//     Rocket Launcher  open: level 0 from the launch button, output 0
//                      hides the clamp, output 1 runs `Launch`;
//                      closed: the launch button cleared
//   output phase
//     Toll Plaza       pin 6 / O0 `rg`, pin 7 / O1 `cg`, pin 8 / O2
//                      `Barup`, pin 9 / O3 `bardn`; the output is set
//                      off after its action (a pin stays and acts again)
//     Steam Process    O3 opens the valve and fills, O1 starts the heater
//                      and boils off, each once per rising edge; falling
//                      edges show them closed and off
//     Home Automation  house lit from O0; O1 is set off and plays the
//                      alarm; level 0 from the motion detector
//     Led Board        levels 0..7 from the switches; LEDs from O0..O7
//
// Only the two closed branches run while a panel is closed; every other
// step needs its panel open and its window there, and no step makes a
// window. An animation (a barrier movement, a fill or boil-off, a flight)
// that finds its panel closed ends at once, and its step then touches
// nothing of the panel: it only sets the flags or the output its branch
// sets after the animation.
#include <functional>

class SimulationScan;
class VirtualProjects;

// `playAlarm` plays the Home Automation alarm once.
void registerProjectPanels(VirtualProjects &projects, SimulationScan &scan, std::function<void()> playAlarm);
