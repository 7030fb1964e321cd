/*
 * Draws a drop-down list of rows into a kept picture and turns mouse positions into row numbers.
 * Opening, a change of hovered row and a resize all go through DrawDropdownMenu, which rebuilds
 * the picture from the hover and selection members and asks for a repaint; paintEvent merely
 * copies it. A press records the row, calls chooseRow if it is set, and hides the menu.
 */
#include "simulation/gauge_menu.h"

#include "platform/clock.h"

#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

const QColor GaugeMenu::kBackColor(38, 38, 38);

namespace {

const QColor kHoverColor(60, 60, 60);
const QColor kSelectedColor(0, 200, 255);

} // namespace

GaugeMenu::GaugeMenu(const std::array<QString, kRows> &captions, QWidget *parent)
    : QWidget(parent), mCaptions(captions)
{
    setObjectName(QStringLiteral("picMenu"));
    setMouseTracking(true);
    // paintEvent covers the whole widget, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont font;
    // Segoe UI where it is installed, else a similar sans face.
    font.setFamilies({QStringLiteral("Segoe UI"), QStringLiteral("Noto Sans"), QStringLiteral("DejaVu Sans"),
                      QStringLiteral("Liberation Sans")});
    font.setPointSize(9);
    setFont(font);
    hide();
}

int GaugeMenu::rowAt(double y)
{
    // Rounding NaN or infinity to an integer has no usable result; 0 stands for no row.
    if (!std::isfinite(y))
        return 0;
    // Whole pixels first (halves to even), then whole rows, truncating.
    const long long pixel = std::llrint(y);
    // With rows of 34 pixels, y = 33 gives row 1, y = 34 gives row 2 and y = 170 gives 6, which
    // callers treat as no row.
    return static_cast<int>(pixel / kRowHeight) + 1;
}

void GaugeMenu::cmdDropdown_Click()
{
    RoundCorners(5);
    setEnabled(true);
    show();
    platform::pumpEvents();
    // Set after the events are pumped, so a mouse move handled there cannot change the starting
    // highlight.
    mMenuHoverItem = 1;
    DrawDropdownMenu();
    raise();
}

void GaugeMenu::picMenu_MouseMove(int, int, double, double y)
{
    setCursor(Qt::ArrowCursor);
    const int row = rowAt(y);
    // Moves arrive far more often than the row changes, so the picture is rebuilt just when it
    // does.
    if (row != mMenuHoverItem) {
        mMenuHoverItem = row;
        DrawDropdownMenu();
    }
}

void GaugeMenu::picMenu_MouseDown(int, int, double, double y)
{
    const int row = rowAt(y);
    if (row >= 1 && row <= kRows) {
        // Stored before the callback, so the choice stays marked even if chooseRow throws. The bar
        // shows at the next drawing, normally when the menu is opened again.
        mMenuSelectedItem = row;
        if (chooseRow) {
            try {
                chooseRow(row);
            } catch (...) {
                // A gauge that fails to show leaves its flag set; the menu closes anyway.
            }
        }
    }
    hide();
}

void GaugeMenu::FillMenuBackground(QImage &picture)
{
    picture.fill(kBackColor);
}

void GaugeMenu::DrawDropdownMenu()
{
    // At least 1 x 1, because a painter cannot work on an empty image.
    if (mFace.size() != size())
        mFace = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    FillMenuBackground(mFace);
    QPainter p(&mFace);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font());
    const int w = width();
    for (int i = 1; i <= kRows; ++i) {
        const int y = (i - 1) * kRowHeight;
        if (i == mMenuHoverItem)
            p.fillRect(QRect(QPoint(8, y + 4), QPoint(w - 8, y + 30)), kHoverColor);
        if (i == mMenuSelectedItem)
            p.fillRect(QRect(QPoint(4, y + 8), QPoint(6, y + 26)), kSelectedColor);
        const QPixmap &icon = mMenuIcons[static_cast<std::size_t>(i - 1)];
        if (!icon.isNull())
            p.drawPixmap(QRect(12, y + 9, 16, 16), icon);
        p.setPen(Qt::white);
        p.drawText(QRect(40, y + 8, std::max(0, w - 44), kRowHeight - 8), Qt::AlignLeft | Qt::AlignTop,
                   mCaptions[static_cast<std::size_t>(i - 1)]);
    }
    p.end();
    ++mDrawCount;
    update();
}

void GaugeMenu::RoundCorners(int cornerSize)
{
    // Pixels left at color0 are cut out of the widget and those painted color1 stay visible.
    QBitmap mask(size().expandedTo(QSize(1, 1)));
    mask.fill(Qt::color0);
    QPainter p(&mask);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::color1);
    // The corner size is the ellipse's width and height, as the system's
    // rounded regions take it.
    p.drawRoundedRect(QRectF(0, 0, width(), height()), cornerSize / 2.0, cornerSize / 2.0);
    p.end();
    setMask(mask);
}

void GaugeMenu::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // A picture of another size would leave part of the widget unpainted, so the plain ground
    // colour stands in.
    if (mFace.size() == size())
        p.drawImage(0, 0, mFace);
    else
        p.fillRect(rect(), kBackColor);
}

void GaugeMenu::mouseMoveEvent(QMouseEvent *event)
{
    picMenu_MouseMove(static_cast<int>(event->buttons()), static_cast<int>(event->modifiers()), event->position().x(),
                      event->position().y());
}

void GaugeMenu::mousePressEvent(QMouseEvent *event)
{
    picMenu_MouseDown(static_cast<int>(event->button()), static_cast<int>(event->modifiers()), event->position().x(),
                      event->position().y());
}

void GaugeMenu::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    DrawDropdownMenu();
}
