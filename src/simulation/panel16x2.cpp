#include "simulation/panel16x2.h"

#include "controls/window_placement.h"

#include "simulation/lcd16x2.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// 5010 x 1365 twips for the client area, 5000 x 1400 for the display
// (15 twips a pixel): the display's lowest two pixels are cut off.
constexpr QSize kClient(334, 91);
constexpr QSize kDisplay(333, 93);
// The window keeps this far (9480 twips) from the right edge of the screen.
constexpr int kRightMargin = 632;

} // namespace

Panel16x2::Panel16x2(QWidget *owner)
    : QWidget(owner, kOwnedWindowFlags | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("Panel16x2"));
    setWindowTitle(QStringLiteral("Virtual 16 x 2 LCD Panel"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kClient);
    LCD16x21 = new LCD16x2(this);
    LCD16x21->setObjectName(QStringLiteral("LCD16x21"));
    LCD16x21->setGeometry(QRect(QPoint(0, 0), kDisplay));
    // The load: a clear display, near the top right of the screen.
    LCD16x21->lcdClear();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        placeWindow(this, screen->availableGeometry().topLeft()
                              + placement(screen->availableGeometry().size(), expectedFrameSize(this)));
}

Panel16x2::~Panel16x2() = default;

QPoint Panel16x2::placement(QSize screen, QSize window)
{
    return {std::max(0, screen.width() - window.width() - kRightMargin),
            std::max(0, (screen.height() - window.height()) / 7)};
}

void Panel16x2::lcdWriteBoth(const QString &sRow1, const QString &sRow2, int col)
{
    LCD16x21->lcdBeginUpdate();
    try {
        LCD16x21->lcdWrite(1, col, sRow1);
        LCD16x21->lcdWrite(2, col, sRow2);
    } catch (...) {
        // A failed write still ends the batch, so the display goes on
        // repainting.
        LCD16x21->lcdEndUpdate();
        throw;
    }
    LCD16x21->lcdEndUpdate();
}

void Panel16x2::lcdWriteRow(int Row, const QString &sText, int col)
{
    LCD16x21->lcdWrite(Row, col, sText);
}

void Panel16x2::lcdClear()
{
    LCD16x21->lcdClear();
}
