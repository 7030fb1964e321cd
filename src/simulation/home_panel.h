#pragma once
// The Home Automation panel `HomeAutomation` ("Home"): a house whose lights
// the scan switches with output 0, an alarm on output 1 (played by the
// scan's step, not by the panel) and the motion-detector switch `MD`,
// which the scan reads into level 0 (one tick later).
#include "simulation/simulation_panel.h"

class HomeAutomation : public SimulationPanel {
    Q_OBJECT
public:
    enum class HousePicture { Home_lightOFF, Home_LightON };
    enum class DetectorPicture { LED_OFF, LED_ON };

    HomeAutomation(QWidget *owner, bool *openFlag);

    // The house picture `Image1` shows.
    HousePicture Image1() const { return mHouse; }
    void setImage1(HousePicture picture) { assign(mHouse, picture, houseRect()); }
    // The picture the detector switch shows.
    DetectorPicture MD() const { return mDetector; }
    // Toggles the detector: on -> off shows LED_OFF, otherwise on shows LED_ON.
    void MD_Click();

    static QRectF houseRect();
    static QRectF detectorRect();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void drawLabels(QPainter &p) const;

    HousePicture mHouse = HousePicture::Home_lightOFF;
    DetectorPicture mDetector = DetectorPicture::LED_OFF;
    int mDetectorState = 0; // 1 on, 0 off
};
