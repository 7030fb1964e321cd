/*
 * Paints a kept image over a solid background and turns Qt mouse events into signals carrying
 * small integer codes. The setters store a value and request a repaint, so changes made before the
 * next paint show together.
 */
#include "controls/pick_surface.h"

#include "platform/win_color.h"

#include <QMouseEvent>
#include <QPainter>

int mouseButtonCode(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0)
        | (buttons & Qt::MiddleButton ? 4 : 0);
}

int shiftCode(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
        | (modifiers & Qt::AltModifier ? 4 : 0);
}

PickSurface::PickSurface(QWidget *parent) : QWidget(parent)
{
    // Promises Qt that paintEvent covers every pixel; the full fill there keeps that promise when
    // the image is null or smaller than the widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PickSurface::setImage(const QImage &image)
{
    mImage = image;
    update();
}

void PickSurface::setBackColor(std::uint32_t color)
{
    mBackColor = color;
    update();
}

void PickSurface::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), WinColor(mBackColor));
    if (!mImage.isNull())
        p.drawImage(0, 0, mImage);
}

void PickSurface::mousePressEvent(QMouseEvent *event)
{
    emit mouseDown(mouseButtonCode(event->button()), shiftCode(event->modifiers()), event->position().x(),
                   event->position().y());
}

void PickSurface::mouseMoveEvent(QMouseEvent *event)
{
    // A move has no button of its own, so the held ones are reported: left and right together give
    // 1 + 2 = 3.
    emit mouseMove(mouseButtonCode(event->buttons()), shiftCode(event->modifiers()), event->position().x(),
                   event->position().y());
}

void PickSurface::mouseReleaseEvent(QMouseEvent *event)
{
    emit mouseUp(mouseButtonCode(event->button()), shiftCode(event->modifiers()), event->position().x(),
                 event->position().y());
}

void PickSurface::mouseDoubleClickEvent(QMouseEvent *)
{
    // The second press of a double click comes as the double click alone,
    // as the program's handlers expect.
    emit doubleClick();
}
