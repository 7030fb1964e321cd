#pragma once
// modGraph: the graph module. It serves one chart window at a time: it
// attaches the window's timer and picture box, paints a background grid on
// the picture, sets the timer's interval, keeps two grid steps and lets go
// of the timer and picture again. The analysis chart is its only user; the
// chart's first tick draws over the grid.
//
//   GraphInit(timer, picture, interval, stepX, stepY)
//                      attaches both, steps below 1 give 20, an interval
//                      below 1 gives 25 ms; starts the timer and paints
//   GraphSetInterval   the attached timer's interval (below 1: 1 ms); with
//                      no timer attached it does nothing
//   GraphSetGridX/Y    the grid steps (below 1: 1); nothing is repainted
//   GraphRelease       stops the timer and drops both references
//   GraphRedraw        background RGB(16, 0, 32), cleared, then the grid
//                      when the picture is more than 1 pixel each way
//   DrawGrid           vertical lines anchored at the right edge, every
//                      gGridStepX pixels; horizontal lines from the top,
//                      every gGridStepY; a grey centre line
//
// The module owns neither the timer nor the picture: both are QPointers
// into the chart window, so a window that is gone leaves nothing behind
// that a late call could touch. Everything runs on the user-interface
// thread.
#include <QColor>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

// A picture box that keeps its drawing between repaints: drawing goes into
// a retained image the size of the box, and painting only copies it. A
// resize keeps what is drawn at the top left and fills new area with the
// back colour. Coordinates are pixels. The mouse arrives as signals in
// pixels of the box.
class GraphPicture : public QWidget {
    Q_OBJECT
public:
    explicit GraphPicture(QWidget *parent = nullptr);

    // The drawing, the size of the box (also while the box is hidden and
    // has not had its resize event yet).
    QImage &image();
    const QImage &image() const { return const_cast<GraphPicture *>(this)->image(); }

    QColor BackColor() const { return mBackColor; }
    void setBackColor(const QColor &color) { mBackColor = color; }
    // Fills the drawing with the back colour.
    void Cls();

signals:
    void MouseDown(Qt::MouseButton button, QPointF position);
    void MouseMove(Qt::MouseButtons buttons, QPointF position);
    void MouseUp(Qt::MouseButton button, QPointF position);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void fitImage(const QSize &size);

    QImage mImage;
    QColor mBackColor{Qt::white};
};

struct GraphModule {
    QPointer<QTimer> gGraphTimer;
    QPointer<GraphPicture> gGraphPicture;
    int gGridStepX = 0;
    int gGridStepY = 0;
    int gGraphWidth = 0;
    int gGraphHeight = 0;
};

// The module's one set of state.
GraphModule &modGraph();

void GraphInit(QTimer *timer, GraphPicture *picture, int interval, int stepX, int stepY);
void GraphSetInterval(int interval);
void GraphSetGridX(int step);
void GraphSetGridY(int step);
void GraphRelease();
void GraphRedraw();
void DrawGrid();

// The grid's colours: the background, the lines and the centre line.
constexpr QRgb kGraphBackground = qRgb(16, 0, 32);
constexpr QRgb kGraphGridLine = qRgb(40, 72, 96);
constexpr QRgb kGraphCentreLine = qRgb(128, 128, 128);
