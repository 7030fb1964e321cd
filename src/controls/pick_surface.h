#pragma once
// PickSurface: a picture box that shows a kept image unscaled and reports
// the mouse in its own pixels, as the colour spectrum of the side panel and
// the colour picker's swatches, map and value bar need: presses, moves,
// releases and double clicks with the button numbers of the program's
// handlers (1 left, 2 right, 4 middle; for moves the buttons held, added)
// and the shift state (1 Shift, 2 Ctrl, 4 Alt).
//
// Without an image the surface is filled with its background colour.
#include <QImage>
#include <QWidget>
#include <cstdint>

class PickSurface : public QWidget {
    Q_OBJECT
public:
    explicit PickSurface(QWidget *parent = nullptr);

    const QImage &image() const { return mImage; }
    void setImage(const QImage &image);
    // The background colour (Windows RGB); shown where no image is.
    std::uint32_t backColor() const { return mBackColor; }
    void setBackColor(std::uint32_t color);

signals:
    void mouseDown(int button, int shift, double x, double y);
    void mouseMove(int buttons, int shift, double x, double y);
    void mouseUp(int button, int shift, double x, double y);
    void doubleClick();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QImage mImage;
    std::uint32_t mBackColor = 0xFFFFFF;
};

// The program's button numbers of one Qt button or of several held.
int mouseButtonCode(Qt::MouseButtons buttons);
int shiftCode(Qt::KeyboardModifiers modifiers);
