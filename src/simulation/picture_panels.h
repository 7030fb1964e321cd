#pragma once
// The four picture panels as virtual projects: "7-Segment" (Form5),
// "Traffic Light", "Light Wheel" (Form6) and "Flashing Tree"
// (frmLEDFlash), with their scan steps and their part of "Clear Visual IO
// Bits" (the seven-segment dots 0..7 and the wheel's bulbs unlit).
class SimulationScan;
class VirtualProjects;

void registerPicturePanels(VirtualProjects &projects, SimulationScan &scan);
