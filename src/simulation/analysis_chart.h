#pragma once
// The analysis chart's logic, without a window: four channels of the
// newest 600 samples, the lanes they are drawn in, the drawing of the whole
// chart into an image, and the dragging of lane borders. `frmSgraph`
// (frm_sgraph.h) binds its controls to it; tests and the benchmark drive it
// directly.
//
// Channel and sample numbers are 1-based as the chart shows them: channel
// 1..4, sample 1..count, oldest first. Channels 1 and 2 take the numbers at
// the start of the chart's two input captions; 3 and 4 take none and are
// hidden until SetLineEnabled shows them.
//
// The drawing (everything in pixels of the picture, SW x SH):
//   - the picture cleared to RGB(10, 10, 10); nothing more with no channel
//     visible;
//   - one lane per visible channel, top down, 2 pixels apart; each lane but
//     the last ends at its border (kept at least 20 pixels below the lane's
//     top and 20 pixels above each lane below), the last at the bottom;
//   - in each lane: a grid, a scale column of 72 pixels with the lane's
//     maximum, middle and minimum ("0.0"), the channel's name, the newest
//     value ("###.0") and, from two samples on, the trace over the plot
//     width SW - 78, scaled to the minimum and maximum of the samples;
//   - a separator with a grip under every lane but the last, and the sample
//     numbers 0, 100, ... along the bottom.
// With the graph settings' marks switched on, every sample point and every
// local peak and trough is marked too; with them off nothing else is drawn.
#include "simulation/graph_settings.h"

#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

constexpr int kChartChannels = 4;
constexpr int kChartSamples = 600;

// The number at the start of a caption (blanks skipped, "." the decimal
// point): "abc" 0, " 3.5" 3.5, "12abc" 12. Nothing for a number beyond the
// double range.
std::optional<double> ChartCaptionValue(const QString &caption);

// The scale format "0.0": at least one digit before the point and exactly
// one after it, "." in every locale (2.25 "2.3", 0 "0.0").
QString ScaleText(double value);
// The newest value's format "###.0": no leading zero (0.5 ".5", 0 ".0").
QString NewestValueText(double value);

// The lane borders after a layout: the lanes of the visible channels share
// the height equally; the border of a hidden channel equals the one before
// it, and the last visible channel's border lies at the bottom.
std::array<float, 3> LaneBoundaries(double height, const std::array<bool, kChartChannels> &enabled);

// The 0-based indexes of the local peaks and troughs of a trace: the first
// sample of every run of equal values that lies above both neighbouring
// runs or below both.
std::vector<int> TurnPoints(const float *samples, int count);

class AnalysisChart {
public:
    AnalysisChart();

    // ---- Samples ----
    int mSampleCount = 0;
    float sample(int channel, int j) const { return mSamples[channel - 1][j - 1]; }
    // Takes room for one more sample: the count grows up to 600; at 600
    // every channel moves one sample towards the start.
    void AdvanceSample();
    // Sample number mSampleCount of the channel takes the value as a 32-bit
    // float; false (and nothing stored) for a value beyond a float.
    bool StoreSample(int channel, double value);

    // One sampling tick: the two captions read, one sample taken, the chart
    // drawn. A caption whose number cannot be read or stored leaves its
    // sample as it was; the tick goes on.
    void Tick(const QString &caption1, const QString &caption2, QImage &picture);

    // ---- Channels and lanes ----
    std::array<bool, kChartChannels> mLineEnabled{true, true, false, false};
    std::array<QRgb, kChartChannels> mLineColor;
    std::array<QRgb, kChartChannels> mGlowColor;
    std::array<QString, kChartChannels> mLineName;
    std::array<float, 3> mLaneBoundary{};
    std::array<float, kChartChannels> mLaneTop{};
    std::array<float, kChartChannels> mLaneBottom{};
    int visibleCount() const;
    // The borders laid out equally over a picture of that height.
    void LayoutLanes(double height);

    // ---- Drawing ----
    // Draws the whole chart into the picture (and moves borders that lie
    // beyond their limits back to them).
    void DrawChart(QImage &picture);
    // The scale of a channel's lane at the last drawing; false when the
    // lane was not drawn.
    struct Scale {
        bool drawn = false;
        double minimum = 0, maximum = 0;
    };
    const Scale &scale(int channel) const { return mScales[channel - 1]; }
    // The three scale texts of a drawn lane: maximum, middle, minimum.
    std::array<QString, 3> scaleTexts(int channel) const;
    // The marks' settings (none: no marks).
    const GraphSettings *options = nullptr;

    // ---- Dragging a lane border (pointer y in pixels of the picture) ----
    bool mDragging = false;
    int mDragIndex = 0;
    float mDragStartY = 0, mDragStartBoundary = 0;
    // The left button within 6 pixels of the border of a visible channel
    // 1..3 starts a drag of the first such border; true when one started.
    bool MouseDown(bool leftButton, double y);
    // While dragging: the border follows the pointer, at least 30 pixels
    // from the top, the bottom and its neighbours. Returns whether the
    // pointer shows the north-south arrow.
    bool MouseMove(double y, double pictureHeight);
    void MouseUp();

private:
    void FitLanes(double height);
    void drawLane(class QPainter &p, class ChartTraceRaster &raster, int c, double SW, double SH, bool last);
    QRgb markColor(int c) const;

    std::array<std::array<float, kChartSamples>, kChartChannels> mSamples{};
    std::array<Scale, kChartChannels> mScales{};
};
