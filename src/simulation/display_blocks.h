#pragma once
// The interpreter's cases of the display blocks, which write into the
// display windows through their headless state (display_state.h):
//
//   VDISPLAY     z1 value, z2 widget code, z3 second value (all operands)
//     "W1"       the console: the number of the value as a line of its own
//     "W2"       the counter's text, unchanged         (while gCounterOpen)
//     "W3"       the chart's two channel captions, the label form of the
//                absolute numbers of z1 and z3         (while gAnalysisChartOpen)
//     "W4".."W8" the value of the temperature, humidity, gas, water-level
//                or moisture gauge                      (while its flag is set)
//     Codes are compared exactly ("w1" addresses nothing). Errors end the
//     run: a gauge value that is no number 13, beyond the 16-bit range 6,
//     negative 380 (the gauge keeps its value).
//   ShowNumber   z1 the number (operand): "3" + the text without its
//                leading blanks, to the board's seven-segment display
//   EClock       z2 target: "2" hour "," minute to the board, then the time
//                of day in the locale's long form into the target; both
//                from one reading of the clock
//   ImageViewer  z1 picture file, z2 caption (as typed): while the viewer
//                is open, its picture (the empty path clears it, a file
//                that is no picture keeps the old one) and then its caption
// ShowNumber, EClock and ImageViewer pass over failures without a word.
//
// The window registers them on its interpreter with its display state:
//   registerDisplayBlocks(run.blocks(), simulation.displays);
#include <QString>

class BlockTable;
class DisplayState;

void registerDisplayBlocks(BlockTable &table, DisplayState &displays);

// A number as a chart label shows it: blank in front of zero and positive
// values, no 0 before the point between -1 and 1 (" 12.5", " .5", " 0",
// "-3", "-.5").
QString LabelNumberText(double value);

// The text as a gauge value: a number ("." as the decimal point, blanks
// around it) rounded to a whole number, halves to even. Not a number is
// error 13, outside -32768..32767 error 6.
int GaugeNumber(const QString &text);
