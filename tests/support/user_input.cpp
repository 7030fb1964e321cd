/*
 * Finds the QWindow of the widget's top-level window and has QTest send the mouse and key events
 * to it, so that window must already be shown.
 */
#include "support/user_input.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

namespace userInput {

namespace {

QWindow *windowOf(QWidget *widget)
{
    QWindow *window = widget->window()->windowHandle();
    Q_ASSERT_X(window, "userInput", "the widget's window is not shown");
    return window;
}

} // namespace

void click(QWidget *widget, Qt::MouseButton button, QPoint at)
{
    if (at == QPoint(-1, -1))
        at = widget->rect().center();
    // The point is mapped to the top-level window's coordinates, since that window receives the
    // event.
    QTest::mouseClick(windowOf(widget), button, Qt::NoModifier, widget->mapTo(widget->window(), at));
}

void key(QWidget *inWindow, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(windowOf(inWindow), key, modifiers);
}

void type(QWidget *inWindow, const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(windowOf(inWindow), c.toLatin1());
}

} // namespace userInput
