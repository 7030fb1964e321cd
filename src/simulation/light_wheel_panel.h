#pragma once
// The light wheel panel `Form6`: eight bulbs (`DOP0`(0..7)) on a wheel of
// coloured sectors, clockwise from the top; bulb k shows virtual output k.
#include "simulation/simulation_panel.h"

#include <array>

class Form6 : public SimulationPanel {
    Q_OBJECT
public:
    Form6(QWidget *owner, bool *openFlag);

    bool DOP0(int k) const { return mLit[static_cast<size_t>(k)]; }
    void setDOP0(int k, bool lit) { assign(mLit[static_cast<size_t>(k)], lit, bulbRect(k)); }
    // The top-left corner of bulb k (26 x 27).
    static QPointF lampPosition(int k);
    static QRectF bulbRect(int k);

protected:
    void paintEvent(QPaintEvent *event) override;
    void drawFixedPicture(QPainter &p) override;

private:
    std::array<bool, 8> mLit{};
};
