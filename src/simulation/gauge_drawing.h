#pragma once
// The semicircular arc gauge of the five gauge windows: the table of the
// windows' constants and the one drawing routine.
//
//   form       window caption         gauge caption             min   max  arc colour (RGB)
//   frmTGauge  "Temperaature Gauge"   "TEMPERATURE"               0  1024  255, 154,  53
//   frmHGauge  "Humidity Gauge"       "HUMIDITY"                  0   100    0, 200, 255
//   frmGGauge  "Gas Gauge"            "ENVIRONMENTAL TOXICITY"    0  1024   81, 224,  28
//   frmWGauge  "Water Level Gauge"    "WATER LEVEL"               0  1024    0, 100, 180
//   frmMGauge  "Moisture Gauge"       "MOISTURE"                  0  1024  175,  73, 222
//
// A gauge is a light grey track over the upper half circle, from the left
// end clockwise over the top to the right end, the value's arc in the
// gauge's colour over it from the left end, the value in bold in the middle
// and the caption below it, on white. Values beyond the range draw the
// nearest end; the smallest arc is a 1-degree stub.
#include "simulation/display_state.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <optional>

struct GaugeRow {
    const char *form;
    const char *windowCaption;
    const char *gaugeCaption;
    double minimum;
    double maximum;
    std::uint32_t color; // Windows RGB
};

const GaugeRow &gaugeRow(Gauge gauge);

// Where DrawGauge puts things on a surface of that size, for a value; none
// when minimum and maximum are equal (nothing is drawn then).
struct GaugeLayout {
    int W = 0, H = 0;
    int half = 0;       // H / 2, the caption's base line is measured from it
    QRectF arcBox;      // the circle whose upper half the arcs run on
    double value = 0;   // clamped into minimum..maximum
    float sweep = 0;    // degrees, 1..180
    QString valueText;  // the clamped value as a whole number
};
std::optional<GaugeLayout> gaugeLayout(const QSize &size, double value, double minimum, double maximum);

// Draws the gauge on the picture (which keeps it): cleared to white, both
// arcs anti-aliased with round ends 14 pixels wide, the value text in bold
// 20 points, the caption (when not empty) in 10 points. Draws nothing on a
// null picture or when minimum equals maximum.
void DrawGauge(QImage *picture, double value, double minimum, double maximum, std::uint32_t color,
               const QString &caption);

// The track's colour, RGB(240, 240, 240).
constexpr std::uint32_t kGaugeTrackColor = 0xF0F0F0;
