#pragma once
// The Toll Plaza panel `frmtoll` ("Toll Plaza"): a toll gate whose barrier
// swings up and down in thirteen frames, a red and a green lamp, one input
// switch (virtual input 0), four test buttons and the barrier speed.
//
// The scan drives it through `rg`, `cg`, `Barup` and `bardn` (outputs 0..3
// or board pins 6..9) and reads the switch by the picture it shows. A
// movement shows frame 0..12 (up) or 12..0 (down), each followed by a wait
// of the speed slider's value in milliseconds, read again before every
// frame; it always starts from its first frame. The waits run events, so
// clicks on the panel work during a movement (a button runs its own
// movement to the end first); closing the panel, or the program's
// shutdown, stops the movement at its next wait, and `Barup`/`bardn` then return false: the caller touches
// nothing of the panel afterwards.
#include "simulation/simulation_panel.h"

class QSlider;
class XpBs;

class frmtoll : public SimulationPanel {
    Q_OBJECT
public:
    static constexpr int kFrames = 13; // Image1(0) barrier down .. Image1(12) up

    // The pictures the switch `SEG1(34)` can show: Image1(13) off, Image3(1) on.
    enum class Switch { Image1_13, Image3_1 };

    frmtoll(QWidget *owner, bool *openFlag);

    // The barrier frame `Image2` shows (0 down .. 12 up).
    int Image2() const { return mFrame; }
    void showFrame(int frame);
    // The switch picture.
    Switch SEG1_34() const { return mSwitch; }
    bool redLit() const { return mRedLit; }   // Shape1(0)
    bool greenLit() const { return mGreenLit; } // Shape1(1)

    QSlider *HScroll1 = nullptr; // barrier speed, 10..100 ms a frame
    XpBs *Cup = nullptr;         // "UP"
    XpBs *Cdn = nullptr;         // "DOWN"
    XpBs *Cred = nullptr;        // "RED"
    XpBs *Cgreen = nullptr;      // "Green"

    // False when the panel was closed (or the program shut down) during the
    // movement.
    bool Barup();
    bool bardn();
    void cg(); // red dark, green lit
    void rg(); // red lit, green dark

    void Cup_Click() { Barup(); }
    void Cdn_Click() { bardn(); }
    void Cred_Click() { rg(); }
    void Cgreen_Click() { cg(); }
    // Toggles the switch between its off and on picture.
    void SEG1_Click();

    // Where the pictures stand, in client pixels.
    static QRectF barrierArea();
    static QRectF switchRect();
    static QRectF lampRect(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void drawFixedPicture(QPainter &p) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool move(int from, int to);

    int mFrame = 0;
    Switch mSwitch = Switch::Image1_13;
    bool mSwitchOn = false; // the toggle the clicks flip
    bool mRedLit = true;
    bool mGreenLit = false;
};
