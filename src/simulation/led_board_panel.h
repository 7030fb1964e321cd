#pragma once
// The LED board panel `LEDCIRCUIT` ("LED Circuit", the item "Led Board"):
// eight LEDs `Image3`(0..7) that the scan lights from outputs 0..7, eight
// switches `TS`(0..7) that it reads into levels 0..7 (one tick later), and
// four colour swatches that choose the lit picture `Lon`.
//
// An LED shows one of the four lit pictures (the swatches' own) or the dark
// picture `loff`; a switch shows `tlon` (on) or `TLoff` (off). The scan
// reads and writes only these pictures; the switches' toggle states are
// the panel's own. All switches start on.
#include "simulation/simulation_panel.h"

#include <QColor>
#include <array>

class LEDCIRCUIT : public SimulationPanel {
    Q_OBJECT
public:
    static constexpr int kLeds = 8;
    // What an LED can show: the four swatch pictures (lit in their colour)
    // and the dark picture. `CL`, the default lit picture, is Image4's.
    enum class LedPicture { Image2, Image4, Image5, Image6, loff };
    enum class SwitchPicture { tlon, TLoff };
    static constexpr LedPicture CL = LedPicture::Image4;

    LEDCIRCUIT(QWidget *owner, bool *openFlag);

    LedPicture Image3(int k) const { return mLeds[static_cast<size_t>(k)]; }
    void setImage3(int k, LedPicture picture) { assign(mLeds[static_cast<size_t>(k)], picture, ledRect(k)); }
    SwitchPicture TS(int k) const { return mSwitches[static_cast<size_t>(k)]; }
    // The lit picture the scan gives a lit LED.
    LedPicture Lon() const { return mLon; }

    // Toggles switch k: on -> off shows TLoff, otherwise on shows tlon.
    void TS_Click(int k);
    // The swatches: the lit picture becomes the clicked swatch's.
    void Image2_Click() { mLon = LedPicture::Image2; }
    void Image4_Click() { mLon = LedPicture::Image4; }
    void Image5_Click() { mLon = LedPicture::Image5; }
    void Image6_Click() { mLon = LedPicture::Image6; }
    // A click on LED k shows the default lit picture until the next scan.
    void Image3_Click(int k) { setImage3(k, CL); }

    // The colour of a lit picture.
    static QColor colourOf(LedPicture picture);

    static QRectF ledRect(int k);
    static QRectF switchRect(int k);
    static QRectF swatchRect(LedPicture swatch);

protected:
    void paintEvent(QPaintEvent *event) override;
    void drawFixedPicture(QPainter &p) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void Form_Load();

    std::array<LedPicture, kLeds> mLeds;
    std::array<SwitchPicture, kLeds> mSwitches;
    std::array<int, kLeds> mSwitchState{}; // 1 on, 0 off
    LedPicture mLon = CL;
};
