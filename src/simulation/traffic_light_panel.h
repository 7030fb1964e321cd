#pragma once
// The traffic light panel `TrafficLight`: a street with a traffic light
// whose red, yellow and green lamps (`Image4`, `Image5`, `Image6`) light
// while board pin 6, 7, 8 or virtual output 0, 1, 2 is on.
#include "simulation/simulation_panel.h"

#include <array>

class TrafficLight : public SimulationPanel {
    Q_OBJECT
public:
    enum class Lamp { Red, Yellow, Green };
    TrafficLight(QWidget *owner, bool *openFlag);

    bool lit(Lamp lamp) const { return mLit[static_cast<size_t>(lamp)]; }
    void setLit(Lamp lamp, bool on) { assign(mLit[static_cast<size_t>(lamp)], on, lampRect(lamp)); }
    // Where a lamp stands (24 x 23), in client pixels.
    static QRectF lampRect(Lamp lamp);

protected:
    void paintEvent(QPaintEvent *event) override;
    void drawFixedPicture(QPainter &p) override;

private:
    std::array<bool, 3> mLit{};
};
