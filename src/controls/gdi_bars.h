#pragma once
// modGDI: a plain horizontal level bar painted into a picture that a window
// shows (the test console's four reading bars with maximum 1024, the
// uploader's progress with maximum 100). The caller owns the image and
// updates its widget afterwards; nothing is kept between calls.
#include <QImage>
#include <cstdint>

// Clears `target` to light grey and fills the left part in `colour` (a
// Windows RGB value or system colour reference) by value / maximum of its
// width, rounded half to even. A maximum below 1 counts as 100, a value
// above the maximum draws a full bar, a value of 0 or less only the grey.
// An empty image is left alone.
void DrawProgressBar(QImage &target, std::int32_t value, std::int32_t maximum, std::uint32_t colour);

// Kept for the test console's unload; there is no graphics library to shut
// down here, so it does nothing.
void ReleaseGdiPlus();
