/*
 * Shows the console's drawing in a window and turns key presses into console input. The console's
 * signals drive repainting, showing and restoring; in the other direction, keys go to processKey
 * and resizes to setClientSize. The window holds only a reference to the console, so the console
 * must outlive it.
 */
#include "interpreter/console_window.h"

#include "controls/window_placement.h"

#include "interpreter/console.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <algorithm>

frmScreen::frmScreen(Console &console, QWidget *owner)
    : QWidget(owner, kOwnedWindowFlags | Qt::CustomizeWindowHint),
      mConsole(console), mPopup(new QMenu(this)), mClear(mPopup->addAction(QStringLiteral("Clear Screen")))
{
    setObjectName(QStringLiteral("frmScreen"));
    setWindowTitle(QStringLiteral("Screen Console"));
    // paintEvent fills the exposed area itself, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    setFont(Console::consoleFont());
    if (owner)
        setWindowIcon(owner->windowIcon());
    mClear->setObjectName(QStringLiteral("mnuClearScreen"));
    resize(Console::designedClientSize());
    placeOnScreen();

    connect(mClear, &QAction::triggered, &mConsole, &Console::clearScreen);
    connect(&mConsole, &Console::surfaceChanged, this, qOverload<>(&QWidget::update));
    connect(&mConsole, &Console::showRequested, this, &frmScreen::showConsole);
    connect(&mConsole, &Console::restoreRequested, this, &frmScreen::restoreIfMinimised);
}

void frmScreen::placeOnScreen()
{
    // Near the right edge, a sixth of the free height down (13 400 twips
    // from the right edge at 15 twips a pixel).
    const QScreen *screen = this->screen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    // Integer division gives 893 pixels: a 310-pixel window gets left = 717 on a 1920-pixel
    // screen, but -179 on a 1024-pixel one, which is clamped to 0 below.
    const int left = area.width() - width() - 13400 / 15;
    const int top = (area.height() - height()) / 6;
    placeWindow(this, QPoint(area.left() + std::max(0, left), area.top() + std::max(0, top)));
}

void frmScreen::showConsole()
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void frmScreen::restoreIfMinimised()
{
    // A hidden window stays hidden, so printing does not reopen a console the user closed.
    if (isVisible() && isMinimized())
        showNormal();
}

void frmScreen::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.fillRect(event->rect(), Qt::black);
    // surface() first draws the rows that printing postponed, so many printed lines cost one
    // redraw here.
    p.drawImage(event->rect().topLeft(), mConsole.surface(), event->rect());
}

void frmScreen::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        mConsole.processKey(13);
        return;
    case Qt::Key_Backspace:
        mConsole.processKey(8);
        return;
    default:
        break;
    }
    // One event can carry several characters, and each UTF-16 unit is passed on by itself; events
    // without text go to the base class.
    const QString text = event->text();
    if (text.isEmpty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    for (const QChar c : text)
        mConsole.processKey(c.unicode());
}

void frmScreen::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        mPopup->popup(event->globalPosition().toPoint());
        return;
    }
    QWidget::mousePressEvent(event);
}

void frmScreen::resizeEvent(QResizeEvent *event)
{
    // The console decides by this height when to scroll, so it must learn of each resize.
    mConsole.setClientSize(size());
    QWidget::resizeEvent(event);
}

void frmScreen::closeEvent(QCloseEvent *event)
{
    // The close box hides the console; it lives as long as the program.
    event->ignore();
    hide();
}
