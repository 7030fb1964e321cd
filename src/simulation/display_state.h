#pragma once
// The display windows as the running flowchart sees them: their open flags
// and the values the display blocks write, in one headless place.
//
// Who uses it:
//   - the display blocks (display_blocks.h) read the flags and write the
//     values, and only while the flag of the addressed window is set;
//   - the windows (counter, gauges, picture viewer, and the analysis chart
//     later) show the values and follow their change signals; each sets
//     its flag on load and clears it when it is closed;
//   - the main window's openers set a flag and then show the window.
// Tests drive the blocks against this state alone: no window is needed to
// see what a block wrote.
//
// A value outlives its window: a window's load puts its value back to the
// start value, as a new window would hold. Everything runs on the
// user-interface thread.
#include <QImage>
#include <QObject>
#include <QString>
#include <array>

// The five gauges, in the order of the display codes W4..W8 and the rows
// of the gauge drop-down menu.
enum class Gauge { Temperature, Humidity, Gas, WaterLevel, Moisture };
constexpr int kGaugeCount = 5;

// The value carrier of a gauge window (its hidden scroll bar `HScroll1`):
// a whole number 0..32767, 0 at first. Setting a value outside the range
// is refused with error 380 and changes nothing; setting the current value
// again does nothing; any other value is stored and `Change` follows, on
// which the window redraws.
class GaugeValue : public QObject {
    Q_OBJECT
public:
    static constexpr int kMin = 0;
    static constexpr int kMax = 32767;

    int Value() const { return mValue; }
    void setValue(int value);
    // The value a new control holds, without `Change` (the window's load).
    void reset(int value = 0);

signals:
    void Change();

private:
    int mValue = 0;
};

class DisplayState : public QObject {
    Q_OBJECT
public:
    explicit DisplayState(QObject *parent = nullptr);

    // ---- Open flags (false at program start) ----
    bool gCounterOpen = false;
    bool gAnalysisChartOpen = false; // set by the chart button, cleared by the chart's Close
    bool gTemperatureGaugeOpen = false;
    bool gHumidityGaugeOpen = false;
    bool gGasGaugeOpen = false;
    bool gWaterLevelGaugeOpen = false;
    bool gMoistureGaugeOpen = false;
    bool mImageViewerOpen = false;

    bool &gaugeOpen(Gauge gauge);
    bool gaugeOpen(Gauge gauge) const { return const_cast<DisplayState *>(this)->gaugeOpen(gauge); }

    // ---- Counter window: its hidden text box Text1 ----
    // The text to show; the window reads the number at its start every
    // 10 ms. Its load writes "0".
    QString counterText() const { return mCounterText; }
    void setCounterText(const QString &text) { mCounterText = text; }

    // ---- Gauge windows: HScroll1 of each ----
    GaugeValue &gauge(Gauge gauge) { return mGauges[static_cast<std::size_t>(gauge)]; }

    // ---- Analysis chart: the captions of its channel labels ----
    // Channel 1 is the chart's Label2, channel 2 its Label1; the chart's
    // sampling reads the number at their start. Empty at first.
    QString chartCaption(int channel) const;
    void setChartCaption(int channel, const QString &caption);

    // ---- Picture viewer: Image1's picture and Label1's caption ----
    const QImage &viewerPicture() const { return mViewerPicture; }
    QString viewerCaption() const { return mViewerCaption; }
    // The picture of the file: the empty path clears it; a file that cannot
    // be read as a picture keeps the one shown (false then).
    bool loadViewerPicture(const QString &path);
    void setViewerCaption(const QString &caption);
    // The viewer's load: no picture, no caption.
    void clearViewer();

signals:
    void chartCaptionChanged(int channel);
    void viewerChanged();

private:
    QString mCounterText;
    std::array<GaugeValue, kGaugeCount> mGauges;
    QString mChartCaption1, mChartCaption2;
    QImage mViewerPicture;
    QString mViewerCaption;
};
