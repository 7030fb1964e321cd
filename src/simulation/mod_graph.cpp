/*
 * Keeps a drawing in memory behind a widget and paints a grid into it for one attached chart. In
 * GraphPicture, image, Cls and the resize event go through fitImage, so the drawing matches the
 * widget before use. The Graph functions share the single GraphModule: GraphInit attaches timer
 * and picture and records the picture's size, the others work on what is attached, and
 * GraphRelease lets go.
 */
#include "simulation/mod_graph.h"

#include "controls/rounding.h"

#include <QMouseEvent>
#include <QPainter>

GraphPicture::GraphPicture(QWidget *parent) : QWidget(parent), mImage(1, 1, QImage::Format_RGB32)
{
    // The image covers the whole box on every paint, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    mImage.fill(mBackColor);
}

QImage &GraphPicture::image()
{
    fitImage(size());
    return mImage;
}

void GraphPicture::Cls()
{
    fitImage(size());
    mImage.fill(mBackColor);
    update();
}

void GraphPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, image());
}

void GraphPicture::resizeEvent(QResizeEvent *event)
{
    fitImage(event->size());
}

void GraphPicture::fitImage(const QSize &wanted)
{
    // A QImage without pixels cannot be painted on, so the size never falls below 1 x 1.
    const QSize size = wanted.expandedTo(QSize(1, 1));
    if (size == mImage.size())
        return;
    QImage grown(size, QImage::Format_RGB32);
    grown.fill(mBackColor);
    QPainter p(&grown);
    p.drawImage(0, 0, mImage);
    // The painter must let go of grown before it is moved.
    p.end();
    mImage = std::move(grown);
}

void GraphPicture::mousePressEvent(QMouseEvent *event)
{
    emit MouseDown(event->button(), event->position());
}

void GraphPicture::mouseMoveEvent(QMouseEvent *event)
{
    emit MouseMove(event->buttons(), event->position());
}

void GraphPicture::mouseReleaseEvent(QMouseEvent *event)
{
    emit MouseUp(event->button(), event->position());
}

GraphModule &modGraph()
{
    static GraphModule module;
    return module;
}

void GraphInit(QTimer *timer, GraphPicture *picture, int interval, int stepX, int stepY)
{
    GraphModule &m = modGraph();
    m.gGraphTimer = timer;
    m.gGraphPicture = picture;
    if (picture) {
        // No other function here updates the recorded size: after a resize GraphRedraw keeps the
        // old grid size until GraphInit runs again.
        m.gGraphWidth = static_cast<int>(roundHalfEven(static_cast<double>(picture->width())));
        m.gGraphHeight = static_cast<int>(roundHalfEven(static_cast<double>(picture->height())));
    }
    m.gGridStepX = stepX < 1 ? 20 : stepX;
    m.gGridStepY = stepY < 1 ? 20 : stepY;
    if (timer) {
        timer->setInterval(interval < 1 ? 25 : interval);
        timer->start();
    }
    if (picture) {
        picture->setBackColor(QColor(kGraphBackground));
        picture->Cls();
        GraphRedraw();
        picture->repaint();
    }
}

void GraphSetInterval(int interval)
{
    GraphModule &m = modGraph();
    if (m.gGraphTimer)
        m.gGraphTimer->setInterval(interval < 1 ? 1 : interval);
}

void GraphSetGridX(int step)
{
    modGraph().gGridStepX = step < 1 ? 1 : step;
}

void GraphSetGridY(int step)
{
    modGraph().gGridStepY = step < 1 ? 1 : step;
}

void GraphRelease()
{
    GraphModule &m = modGraph();
    // Stopped before the reference goes, since the module cannot reach the timer afterwards.
    if (m.gGraphTimer)
        m.gGraphTimer->stop();
    m.gGraphTimer = nullptr;
    m.gGraphPicture = nullptr;
}

void GraphRedraw()
{
    GraphModule &m = modGraph();
    if (!m.gGraphPicture)
        return;
    m.gGraphPicture->setBackColor(QColor(kGraphBackground));
    m.gGraphPicture->Cls();
    if (m.gGraphWidth > 1 && m.gGraphHeight > 1)
        DrawGrid();
}

void DrawGrid()
{
    GraphModule &m = modGraph();
    if (!m.gGraphPicture)
        return;
    const int w = m.gGraphWidth, h = m.gGraphHeight;
    // The stored steps start at 0, and a step of 0 would keep the loops from ending.
    const int stepX = std::max(1, m.gGridStepX), stepY = std::max(1, m.gGridStepY);
    QPainter p(&m.gGraphPicture->image());
    p.setPen(QColor(kGraphGridLine));
    // With w = 100 and a step of 20 the lines stand at x = 99, 79, 59, 39 and 19.
    for (int x = w - 1; x >= 0; x -= stepX)
        p.drawLine(x, 0, x, h - 1);
    for (int y = 0; y < h; y += stepY)
        p.drawLine(0, y, w - 1, y);
    p.setPen(QColor(kGraphCentreLine));
    p.drawLine(0, h / 2, w - 1, h / 2);
    p.end();
    m.gGraphPicture->update();
}
