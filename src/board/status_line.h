#pragma once
// The board's status line as the PC reads it: any subset of fields in any
// order. A value field is its start letter, the value and its terminator
// ("E512@"); a digital field is its letter and one character "0" or "1"
// ("A1"). Each field is found by the first occurrence of its letter (and
// terminator) in the line; upper case only.
//
//   field          letter  end  slot                     stored when
//   Analog0..3     E F G H @ $ % #  readings.Analog0..3  the value is not empty
//   SonarDistance  P       &    readings.SonarDistance   its number is > 0
//   Humidity       Q       *    readings.Humidity        its number is > 0
//   Temperature    R       !    readings.Temperature     its number is > 0
//   BoardId        S       ~    readings.BoardId         its number is > 0
//   LoadCell       T       ^    readings.LoadCell        its number is > 0
//   Input2..5      A B C D      readings.Inputs, mDigitalInputs  "0" or "1"
//
// A value keeps its printable characters only: CR, LF, NUL, the other
// control characters and DEL are dropped from it.
// A missing, empty, misordered or malformed field leaves its slot alone;
// the other fields of the line are still stored.
#include <QString>

struct BoardState;

// Stores the fields of one status line; true when any slot changed.
bool applyStatusLine(const QString &line, BoardState &state);
