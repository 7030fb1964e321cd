#pragma once
// The Rocket Launcher panel `Form10` ("Launcher"): a rocket on its pad, the
// launch button "Launch - 0" (it sets `gLaunchPressed`, which the scan
// reads into level 0), Reset, and `Launch`, which the scan calls while
// output 1 is on. Output 0 hides the clamp `Image4` at the rocket's base.
//
// The rocket's top is kept in twips, as the window measured it: 3340 in
// the design, 3360 after Reset; `Launch` moves it up 10 twips and waits
// 0.01 s, until the top is at -3500, then shows the completion message. It
// is drawn at twips / 15 pixels. A Reset during a flight puts the rocket
// back and the flight climbs on from there; closing the panel, or the
// program's shutdown, ends the flight at its next wait (`Launch` then returns false and the caller
// touches nothing of the panel afterwards).
#include "simulation/simulation_panel.h"

class QLabel;
class XpBs;
struct SimulationState;

class Form10 : public SimulationPanel {
    Q_OBJECT
public:
    static constexpr int kDesignTop = 3340;
    static constexpr int kResetTop = 3360;
    static constexpr int kEndTop = -3500;
    static constexpr int kStep = 10;
    static constexpr int kTwipsPerPixel = 15;

    // `sim` holds the open flag and `gLaunchPressed`.
    Form10(QWidget *owner, SimulationState &sim);

    QLabel *Label2 = nullptr;  // "Launch Complete !!! ..." (hidden at start)
    XpBs *Command5 = nullptr;  // "Launch - 0"
    XpBs *Command4 = nullptr;  // "Reset"

    // The rocket `Image2`: its top in twips.
    int rocketTop() const { return mTop; }
    // `Image4`, the clamp at the rocket's base.
    bool Image4Visible() const { return mImage4Visible; }
    void hideImage4();
    bool flying() const { return mFlying; }

    // False when the panel was closed (or the program shut down) during the
    // flight.
    bool Launch();
    void Command5_Click();
    void Command4_Click();

    // The rocket's place in client pixels for a top in twips.
    static QRectF rocketRect(int topTwips);
    static QRectF clampRect();

protected:
    void paintEvent(QPaintEvent *event) override;
    void drawFixedPicture(QPainter &p) override;

private:
    void setRocketTop(int twips);
    void setFlying(bool flying);

    SimulationState &mSim;
    int mTop = kDesignTop;
    bool mImage4Visible = true;
    bool mFlying = false;
};
