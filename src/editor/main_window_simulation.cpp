// The main window's simulation: the 1 ms scan it owns, the "Virtual
// Projects" chooser (Combo1), "Clear Visual IO Bits" in the Option menu and
// the LCD panel button (Image7).
#include "board/board_link.h"
#include "controls/drawn_picture.h"
#include "editor/main_window.h"
#include "interpreter/interpreter.h"
#include "simulation/simulation.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPainter>
#include <QToolButton>

namespace {

// The LCD panel button's picture: a small green display with two rows.
QPixmap lcdPicture()
{
    return drawnPicture(QSize(28, 28), [&](QPainter &p) {
        p.setPen(QPen(QColor(40, 40, 40), 1.5));
        p.setBrush(QColor(30, 30, 30));
        p.drawRoundedRect(QRectF(1.5, 6.5, 25, 15), 2, 2);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(42, 166, 74));
        p.drawRect(QRectF(4, 9, 20, 10));
        p.setBrush(QColor(16, 24, 16));
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 6; ++col)
                if ((row + col) % 3 != 2)
                    p.drawRect(QRectF(5.5 + 3 * col, 10.5 + 4.5 * row, 2, 3));
    });
}

} // namespace

void frmMain::buildSimulation()
{
    mSimulation = std::make_unique<Simulation>(mState, mBoard->state, this);
    // The Home Automation alarm plays through the program's one playback.
    mSimulation->setMediaPlayback(mMedia.get());

    Combo1->setToolTip(QStringLiteral("Virtual Projects"));
    connect(Combo1, &QComboBox::activated, this, [this](int) { Combo1_Click(); });

    mnuCL = mnuOption->addAction(QStringLiteral("Clear Visual IO Bits"));
    mnuCL->setObjectName(QStringLiteral("mnuCL"));
    connect(mnuCL, &QAction::triggered, this, &frmMain::mnuCL_Click);

    Image7 = new QToolButton(Picture4);
    Image7->setObjectName(QStringLiteral("Image7"));
    Image7->setToolTip(QStringLiteral("Virtual 16x2 LCD Panel"));
    Image7->setAutoRaise(true);
    Image7->setIconSize(QSize(28, 28));
    Image7->setIcon(lcdPicture());
    Image7->setCursor(Qt::PointingHandCursor);
    Image7->setGeometry(565, 8, 32, 32);
    // Any mouse button opens it, on the press.
    connect(Image7, &QToolButton::pressed, this, &frmMain::Image7_MouseDown);
}

void frmMain::Combo1_Click()
{
    mSimulation->projects.Combo1_Click(Combo1->currentText());
}

void frmMain::mnuCL_Click()
{
    mSimulation->projects.mnuCL_Click();
}

void frmMain::Image7_MouseDown()
{
    openWindow(QStringLiteral("Panel16x2"));
}

void frmMain::connectSimulationTo(Interpreter &run)
{
    mSimulation->registerBlocks(run.blocks());
}
