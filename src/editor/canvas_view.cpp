/*
 * Paints the flowchart's records and turns mouse and key events into signals. A change of the
 * canvas, offset, background or grid step only asks for a repaint; paintAll then reads the records
 * afresh, so only the grid tile is kept between paints. Painting and hit testing share mOffset and
 * both skip record 0 and hidden blocks.
 */
#include "editor/canvas_view.h"

#include "model/program_state.h"
#include "platform/input_codes.h"
#include "platform/win_color.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <vector>

using platform::buttonCode;
using platform::shiftCode;

CanvasView::CanvasView(ProgramState &state, QWidget *parent) : QWidget(parent), mState(state)
{
    setObjectName(QStringLiteral("WorkSpace"));
    // Qt no longer clears the widget before paintEvent, so paintAll has to fill the whole area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);
    connect(&mState.canvas, &Canvas::changed, this, qOverload<>(&QWidget::update));
    setGridStep(mGridStep);
}

void CanvasView::setScrollOffset(int dx, int dy)
{
    if (mOffset == QPoint(dx, dy))
        return;
    mOffset = QPoint(dx, dy);
    update();
}

// Tests the bounding box, not the outline, so the corners around a circle hit too. Right and
// bottom edges are outside: a block with left 100 and width 90 is hit from 100 up to, but not at,
// 190.
int CanvasView::shapeIndexAt(const QPointF &viewPos) const
{
    const QPointF p = toCanvas(viewPos);
    int best = -1;
    std::int64_t bestZ = 0;
    for (const auto &[index, e] : mState.canvas.shapes()) {
        if (index == 0 || !e.visible)
            continue;
        if (p.x() >= e.left && p.x() < e.left + e.width && p.y() >= e.top && p.y() < e.top + e.height
            && (best == -1 || e.z > bestZ)) {
            best = index;
            bestZ = e.z;
        }
    }
    return best;
}

void CanvasView::setBackColor(std::uint32_t color)
{
    mBackColor = color;
    update();
}

// Step 10 makes a transparent 10 by 10 tile with one dot in its top left pixel. A step of 1 or
// less, zero and negative included, leaves a null pixmap, which paintAll takes as no grid.
void CanvasView::setGridStep(int step)
{
    mGridStep = step;
    if (step > 1) {
        QImage tile(step, step, QImage::Format_ARGB32);
        tile.fill(Qt::transparent);
        tile.setPixel(0, 0, WinColor(kGridDotColor).rgb());
        mGridTile = QPixmap::fromImage(tile);
    } else {
        mGridTile = QPixmap();
    }
    update();
}

QImage CanvasView::render(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    paintAll(painter, QRect(QPoint(0, 0), size));
    return image;
}

void CanvasView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintAll(painter, rect());
}

void CanvasView::paintAll(QPainter &painter, const QRect &area)
{
    painter.fillRect(area, WinColor(mBackColor));
    // The grid stays where it is; the flowchart slides over it.
    if (!mGridTile.isNull())
        painter.drawTiledPixmap(area, mGridTile, area.topLeft());

    const Canvas &c = mState.canvas;
    // Everything in stacking order.
    struct Item {
        std::int64_t z;
        int kind; // 0 block, 1 line, 2 dot, 3 label
        int index;
        // The kind tells the type behind this pointer: ShapeElement, LineElement (arrow heads
        // too), DotElement or LabelElement. Nothing checks the casts below, and the canvas must
        // not add or drop records while the list is in use.
        const void *element;
    };
    std::vector<Item> items;
    items.reserve(c.shapes().size() + 5 * c.lines().size());
    for (const auto &[i, e] : c.shapes())
        if (i > 0 && e.visible)
            items.push_back({e.z, 0, i, &e});
    auto &mc = const_cast<Canvas &>(c);
    for (const auto &[i, e] : c.lines()) {
        if (i == 0)
            continue;
        if (e.ln.visible)
            items.push_back({e.ln.z, 1, i, &e.ln});
        if (e.arrUp.visible)
            items.push_back({e.arrUp.z, 1, i, &e.arrUp});
        if (e.arrDown.visible)
            items.push_back({e.arrDown.z, 1, i, &e.arrDown});
        if (e.aDot.visible)
            items.push_back({e.aDot.z, 2, i, &e.aDot});
        if (e.lblLineCap.visible && !e.lblLineCap.text.isEmpty())
            items.push_back({e.lblLineCap.z, 3, i, &e.lblLineCap});
    }
    // Stable, so elements with equal z keep the order they were added in: blocks before lines, and
    // a line before its own arrow heads, dot and caption.
    std::stable_sort(items.begin(), items.end(), [](const Item &a, const Item &b) { return a.z < b.z; });

    // From here on the painter takes canvas coordinates: with an offset of 30, a block at left 100
    // appears at view x 70. A view 400 wide then covers canvas x 30 to 430, which is what
    // `visible` holds.
    painter.translate(-mOffset);
    const QRectF visible = QRectF(area).translated(mOffset);
    const QFont captionFont = BlockCaptionFont();
    for (const Item &item : items) {
        switch (item.kind) {
        case 0: {
            const auto &e = *static_cast<const ShapeElement *>(item.element);
            const QRectF box(e.left, e.top, e.width, e.height);
            if (!box.intersects(visible))
                break;
            const BlockPtr block = mState.theBlockCollection.Item(e.tag);
            // The tag must lead to a block that names this same picture as its own; otherwise
            // nothing is painted for it.
            if (!block || block->theObjectShape != item.index)
                break;
            // Keeps the shift and whatever PaintMe does to pen, brush or font away from the next
            // items; the restore is reached after an exception too.
            painter.save();
            // Blocks sit on whole pixels, as their pictures do.
            painter.translate(std::round(e.left), std::round(e.top));
            try {
                block->PaintMe(painter);
            } catch (...) {
                // A failing block paints what it got to; the rest go on.
            }
            painter.restore();
            break;
        }
        case 1: {
            const auto &e = *static_cast<const LineElement *>(item.element);
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setPen(QPen(WinColor(e.borderColor), 1.2));
            painter.drawLine(QPointF(e.x1, e.y1), QPointF(e.x2, e.y2));
            painter.setRenderHint(QPainter::Antialiasing, false);
            break;
        }
        case 2: {
            const auto &e = *static_cast<const DotElement *>(item.element);
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setPen(WinColor(e.backColor));
            painter.setBrush(WinColor(e.fillColor));
            painter.drawEllipse(QRectF(e.left, e.top, e.width, e.height));
            painter.setBrush(Qt::NoBrush);
            painter.setRenderHint(QPainter::Antialiasing, false);
            break;
        }
        case 3: {
            const auto &e = *static_cast<const LabelElement *>(item.element);
            painter.setFont(captionFont);
            // Captions take the colour of line record 0, not of their own line, so that record has
            // to exist.
            painter.setPen(WinColor(c.lines().at(0).ln.borderColor));
            painter.drawText(QRectF(e.left, e.top, e.width, e.height), Qt::AlignCenter | Qt::TextDontClip, e.text);
            break;
        }
        }
    }

    // Drawn after the sorted items, so the frame lies over them whatever their z.
    const SelectorElement &sel = mc.shp_Selector();
    if (sel.visible) {
        painter.setPen(QPen(WinColor(sel.borderColor), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(sel.left, sel.top, sel.width, sel.height));
    }
    painter.translate(mOffset);
}

void CanvasView::mousePressEvent(QMouseEvent *event)
{
    const QPointF p = toCanvas(event->position());
    // shapeIndexAt converts to canvas coordinates itself, so it gets the view position; passing p
    // would add the offset twice.
    emit mouseDown(shapeIndexAt(event->position()), buttonCode(event->button()), shiftCode(event->modifiers()),
                   p.x(), p.y());
}

void CanvasView::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF p = toCanvas(event->position());
    // A move has no button of its own in Qt, so the held buttons are passed instead.
    emit mouseMove(shapeIndexAt(event->position()), buttonCode(event->buttons()), shiftCode(event->modifiers()),
                   p.x(), p.y());
}

void CanvasView::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF p = toCanvas(event->position());
    emit mouseUp(shapeIndexAt(event->position()), buttonCode(event->button()), shiftCode(event->modifiers()),
                 p.x(), p.y());
}

// Takes the place of the second press: the signals run mouseDown, mouseUp, doubleClick, mouseUp.
void CanvasView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPointF p = toCanvas(event->position());
    emit doubleClick(shapeIndexAt(event->position()), p.x(), p.y());
}

void CanvasView::keyPressEvent(QKeyEvent *event)
{
    // keyDown comes first and for each key; keyPress follows only if the key yields text, so an
    // arrow key sends keyDown alone.
    emit keyDown(event->key(), shiftCode(event->modifiers()));
    if (!event->text().isEmpty())
        emit keyPress(event->text().at(0).unicode());
    QWidget::keyPressEvent(event);
}
