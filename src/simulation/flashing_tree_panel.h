#pragma once
// The flashing tree panel `frmLEDFlash`: a centre lamp and four rings of
// eight lamps around it, and three lamp pairs on the trunk; each group
// shows one virtual output:
//   output 0  the centre lamp `Image8`(0)       orange
//   output 1  inner ring `Image6`(0..7)         green
//   output 2  second ring `Image8`(1..8)        orange
//   output 3  third ring `Image7`(0..7)         yellow
//   output 4  outer ring `Image5`(0..7)         red
//   output 7  top trunk pair `Image5`(8..9)     red
//   output 6  middle trunk pair `Image5`(10..11) red
//   output 5  lowest trunk pair `Image5`(12..13) red
#include "simulation/simulation_panel.h"

#include <QColor>
#include <QRectF>
#include <array>
#include <vector>

class frmLEDFlash : public SimulationPanel {
    Q_OBJECT
public:
    frmLEDFlash(QWidget *owner, bool *openFlag);

    // Whether the lamps of output k's group are lit.
    bool groupLit(int output) const { return mLit[static_cast<size_t>(output)]; }
    void setGroupLit(int output, bool lit);

    struct LampPlace {
        int output;
        QRectF rect;
    };
    // Every lamp with the output it shows, in client pixels.
    static const std::vector<LampPlace> &lamps();
    static QColor groupColour(int output);

protected:
    void paintEvent(QPaintEvent *event) override;
    void drawFixedPicture(QPainter &p) override;

private:
    std::array<bool, 8> mLit{};
};
