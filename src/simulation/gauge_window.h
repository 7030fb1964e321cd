#pragma once
// The five gauge windows (frmTGauge, frmHGauge, frmGGauge, frmWGauge,
// frmMGauge): one class, told by its row of the gauge table which gauge it
// is (gauge_drawing.h). Each shows one value as an arc gauge on `pGauge`,
// a kept picture of 249 x 201 pixels covering the client area.
//
// The value is the gauge's hidden scroll bar `HScroll1`, the GaugeValue in
// the display state: VDISPLAY writes it while the window's open flag is set,
// and each change redraws the gauge (the same value again draws nothing).
// The load draws the value of the hidden label `Label4` ("0"), puts the
// value back to 0 and sets the open flag; closing clears the flag and
// destroys the window. The owner keeps one instance per gauge
// (Simulation::showGauge).
#include "simulation/display_state.h"

#include <QImage>
#include <QWidget>

class QLabel;

class GaugeWindow : public QWidget {
    Q_OBJECT
public:
    GaugeWindow(Gauge gauge, DisplayState &displays, QWidget *owner);
    ~GaugeWindow() override;

    Gauge gauge() const { return mGauge; }

    QWidget *pGauge = nullptr;  // the drawing surface
    GaugeValue &HScroll1;       // the value, never shown
    QLabel *Label4 = nullptr;   // hidden: the value drawn at load

    // The picture pGauge shows, and how often it was drawn.
    const QImage &picture() const { return mPicture; }
    int drawCount() const { return mDrawCount; }

    // HScroll1's change: the gauge with the new value.
    void HScroll1_Change();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void draw(double value);

    Gauge mGauge;
    DisplayState &mDisplays;
    QImage mPicture;
    int mDrawCount = 0;
};
