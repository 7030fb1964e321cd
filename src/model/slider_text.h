#pragma once
// How a stored or typed text becomes a slider value (the device dialogs'
// pre-fills, the test console's typed values): the text's leading number,
// rounded to the nearest whole number (halves to the even neighbour).
#include <QString>
#include <optional>

// The slider value for the text; nothing when the text does not start with
// a number (blanks before it are allowed) or the rounded number lies
// outside min..max, so that the caller can leave the slider alone.
std::optional<int> sliderValueIn(const QString &text, int min, int max);

// The slider value for the text, limited to min..max; a text that does not
// start with a number gives 0 (limited as well).
int sliderValueClamped(const QString &text, int min, int max);
