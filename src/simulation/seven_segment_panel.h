#pragma once
// The seven-segment panel `Form5` ("7 Segment"): a digit of 31 dots in
// seven segments that show virtual outputs 0..6, five input buttons
// (START, STOP, RESET, UP, DOWN) that feed virtual inputs 0..4, and the
// "Off-line" box: only while it is ticked do the buttons drive the inputs;
// otherwise the scan shows on them the levels other panels wrote, and a
// click is undone on the next tick.
//
// `SEG1`(0..30) are the segment dots, `SEG1`(31..35) the buttons; each
// shows one of the panel's reference pictures.
#include "simulation/simulation_panel.h"

#include <QPointF>
#include <array>

class QCheckBox;

class Form5 : public SimulationPanel {
    Q_OBJECT
public:
    enum class Picture { Image1, Image2, Image3 }; // white (unlit, released), red (lit), green (pressed)
    static constexpr int kDots = 31;
    static constexpr int kFirstButton = 31;
    static constexpr int kButtons = 5;

    Form5(QWidget *owner, bool *openFlag);

    Picture SEG1(int index) const { return mSEG1[static_cast<size_t>(index)]; }
    void setSEG1(int index, Picture picture)
    {
        assign(mSEG1[static_cast<size_t>(index)], picture, QRectF(dotPosition(index), QSizeF(20, 20)));
    }
    // A click on a dot or a button: a button toggles between pressed and
    // released; a segment dot does nothing.
    void SEG1_Click(int index);
    // "Off-line".
    QCheckBox *Check1 = nullptr;
    bool offLine() const;

    // Whether the last click on each button pressed it.
    std::array<bool, kButtons> mButtonToggle{};

    // The top-left corner of a SEG1 picture (20 x 20), in client pixels.
    static QPointF dotPosition(int index);
    // The SEG1 index at a client point, or -1.
    static int dotAt(QPointF point);

protected:
    void paintEvent(QPaintEvent *event) override;
    void drawFixedPicture(QPainter &p) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    std::array<Picture, kDots + kButtons> mSEG1{};
};
