#pragma once
// The canvas `WorkSpace`: a widget that draws the canvas elements of the
// program state (block pictures through PaintMe, lines, arrow heads, end
// dots, line captions, the selection frame) over a fixed grid of dots, and
// repaints whenever the canvas records change.
//
// Scrolling moves only the view: the element positions are canvas
// coordinates that never depend on the scroll bars, so a file saved while
// scrolled holds the same positions. `toCanvas` and `toView` convert.
//
// Mouse and key events are passed on as signals in canvas coordinates, so
// that the editing code plugs in without touching the drawing.
#include <QPointF>
#include <QWidget>
#include <cstdint>

class ProgramState;

class CanvasView : public QWidget {
    Q_OBJECT
public:
    explicit CanvasView(ProgramState &state, QWidget *parent = nullptr);

    // The scroll offset in pixels (3 per scroll-bar unit).
    void setScrollOffset(int dx, int dy);
    QPoint scrollOffset() const { return mOffset; }
    QPointF toCanvas(const QPointF &viewPos) const { return viewPos + mOffset; }
    QPointF toView(const QPointF &canvasPos) const { return canvasPos - mOffset; }

    // Index of the front-most visible block picture under a view point, or -1.
    int shapeIndexAt(const QPointF &viewPos) const;

    // Background colour (Windows RGB) and the spacing of the grid dots
    // (below 2: no grid).
    void setBackColor(std::uint32_t color);
    std::uint32_t backColor() const { return mBackColor; }
    void setGridStep(int step);
    int gridStep() const { return mGridStep; }
    static constexpr std::uint32_t kGridDotColor = 0xE0E0E0;

    // Draws the view as the user sees it (tests, screenshots).
    QImage render(const QSize &size);

signals:
    // Empty canvas (index -1) or block picture `index`; x, y in canvas
    // pixels; button 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt.
    void mouseDown(int index, int button, int shift, double x, double y);
    void mouseMove(int index, int button, int shift, double x, double y);
    void mouseUp(int index, int button, int shift, double x, double y);
    void doubleClick(int index, double x, double y);
    void keyDown(int key, int shift);
    void keyPress(int ascii);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void paintAll(QPainter &painter, const QRect &area);

    ProgramState &mState;
    QPoint mOffset;
    std::uint32_t mBackColor = 0xFFFFFF;
    int mGridStep = 10;
    QPixmap mGridTile;
};
