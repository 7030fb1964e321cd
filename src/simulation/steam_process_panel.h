#pragma once
// The Steam Process panel `WaterFlow` ("Steam Process", the item "Water
// Flow"): a tank whose level is the progress bar `PB1` (its value is the
// empty share: 100 empty, 1 full), a valve that fills it, a heater that
// boils it off, a high and a low level sensor, START and STOP, the DEMO box
// and the speed slider.
//
// The panel talks to the scan through the six Steam Process flags of
// SimulationState: START, STOP and the sensor clicks set them, the scan's
// steps turn them into inputs 5, 4, 0 and 1 and, from outputs 3 and 1,
// show the valve and heater and call `waterUP` / `waterDN`. A fill or
// boil-off is 100 steps, each followed by a wait of the slider's value in
// milliseconds (read again before every wait); with DEMO ticked its end
// also sets the level flags. Closing the panel, or the program's shutdown,
// stops it at its next wait:
// `waterUP`/`waterDN` then return false and the caller touches nothing of
// the panel afterwards.
#include "simulation/project_pictures.h"
#include "simulation/simulation_panel.h"

class QCheckBox;
class QSlider;
class XpBs;
class cProcessbar;
struct SimulationState;

class WaterFlow : public SimulationPanel {
    Q_OBJECT
public:
    // The pictures the valve, the heater and the two sensors can show.
    enum class ValvePicture { Vclosed, vopen };
    enum class HeaterPicture { HEATER_OFF, HEATER_ON };
    enum class SensorPicture { LWN, LW_ON, LW_OFF };

    // `sim` holds the flags the panel shares with the scan.
    WaterFlow(QWidget *owner, SimulationState &sim);

    cProcessbar *PB1 = nullptr;  // the tank level (empty share)
    XpBs *cmdStart = nullptr;    // "START"
    XpBs *cmdStop = nullptr;     // "STOP"
    QSlider *HScroll1 = nullptr; // speed: milliseconds a step, 10..100
    QCheckBox *Check1 = nullptr; // "DEMO"

    ValvePicture Valve() const { return mValve; }
    void setValve(ValvePicture picture) { assign(mValve, picture, valveRect()); }
    HeaterPicture HEATER() const { return mHeater; }
    void setHeater(HeaterPicture picture) { assign(mHeater, picture, heaterRect()); }
    SensorPicture LW_High() const { return mHigh; }
    SensorPicture LW_Low() const { return mLow; }

    // False when the panel was closed (or the program shut down) during the
    // animation.
    bool waterUP();
    bool waterDN();

    void cmdStart_Click();
    void cmdStop_Click();
    void LW_High_Click();
    void LW_Low_Click();

    static QRectF valveRect();
    static QRectF heaterRect();
    static QRectF highSensorRect();
    static QRectF lowSensorRect();

protected:
    void paintEvent(QPaintEvent *event) override;
    void drawFixedPicture(QPainter &p) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void Form_Load();
    void setSensors(SensorPicture high, SensorPicture low);

    SimulationState &mSim;
    ValvePicture mValve = ValvePicture::Vclosed;
    HeaterPicture mHeater = HeaterPicture::HEATER_OFF;
    SensorPicture mHigh = SensorPicture::LWN;
    SensorPicture mLow = SensorPicture::LWN;
};
