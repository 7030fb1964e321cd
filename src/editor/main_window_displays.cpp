// The main window's openers of the display windows: the toolbar pictures
// of the counter (Image2), the gauge drop-down (cmdDropdown), the stopwatch
// display (Image9) and the picture viewer (Image4), and View > "Counter
// Window" (mnucounter). Each opens its window through one opener of the
// simulation; the gauge menu picMenu opens the gauges the same way.
#include "controls/drawn_picture.h"
#include "editor/main_window.h"
#include "editor/main_window_run.h"
#include "interpreter/interpreter.h"
#include "simulation/gauge_menu.h"
#include "simulation/simulation.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace {

// A small counter: green seven-segment eights on black.
QPixmap counterPicture()
{
    return drawnPicture(QSize(28, 28), [](QPainter &p) {
        p.setPen(QPen(QColor(60, 60, 60), 1.5));
        p.setBrush(Qt::black);
        p.drawRoundedRect(QRectF(1.5, 6.5, 25, 15), 2, 2);
        p.setPen(QPen(QColor(40, 230, 60), 1.6, Qt::SolidLine, Qt::RoundCap));
        for (int d = 0; d < 3; ++d) {
            const double x = 5 + 7 * d;
            p.drawLine(QPointF(x, 10), QPointF(x + 4, 10));
            p.drawLine(QPointF(x, 14), QPointF(x + 4, 14));
            p.drawLine(QPointF(x, 18), QPointF(x + 4, 18));
            p.drawLine(QPointF(x + 4, 10), QPointF(x + 4, 18));
            if (d != 1)
                p.drawLine(QPointF(x, 10), QPointF(x, 18));
        }
    });
}

// A gauge arc with a small arrow below: the drop-down of the gauges.
QPixmap gaugesPicture()
{
    return drawnPicture(QSize(28, 28), [](QPainter &p) {
        const QRectF box(4, 6, 20, 20);
        p.setPen(QPen(QColor(220, 220, 220), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(box, 180 * 16, -180 * 16);
        p.setPen(QPen(QColor(255, 154, 53), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(box, 180 * 16, -110 * 16);
        p.setPen(QPen(QColor(60, 60, 60), 1.5));
        p.drawLine(QPointF(14, 16), QPointF(19, 10));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 60, 60));
        p.drawPolygon(QPolygonF({QPointF(10, 21), QPointF(18, 21), QPointF(14, 26)}));
    });
}

// A stopwatch with a digital display.
QPixmap stopwatchPicture()
{
    return drawnPicture(QSize(28, 28), [](QPainter &p) {
        p.setPen(QPen(QColor(60, 60, 60), 1.5));
        p.setBrush(QColor(90, 90, 90));
        p.drawRect(QRectF(11.5, 1.5, 5, 3));
        p.setBrush(QColor(230, 230, 230));
        p.drawEllipse(QPointF(14, 15.5), 11, 11);
        p.setBrush(Qt::black);
        p.drawRoundedRect(QRectF(6.5, 12, 15, 7), 1, 1);
        p.setPen(QPen(QColor(0, 230, 0), 1.2));
        for (int d = 0; d < 3; ++d)
            p.drawLine(QPointF(8.5 + 4.5 * d, 15.5), QPointF(11 + 4.5 * d, 15.5));
    });
}

// A framed picture: a sun over two hills.
QPixmap viewerPicture()
{
    return drawnPicture(QSize(28, 28), [](QPainter &p) {
        p.setPen(QPen(QColor(60, 60, 60), 1.5));
        p.setBrush(QColor(170, 215, 250));
        p.drawRect(QRectF(2.5, 5.5, 23, 17));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 200, 40));
        p.drawEllipse(QPointF(19, 10.5), 2.5, 2.5);
        p.setBrush(QColor(60, 160, 70));
        QPainterPath hills;
        hills.moveTo(3.3, 21.7);
        hills.lineTo(10, 13);
        hills.lineTo(15, 18);
        hills.lineTo(19, 15);
        hills.lineTo(24.7, 21.7);
        hills.closeSubpath();
        p.drawPath(hills);
    });
}

} // namespace

void frmMain::buildDisplayOpeners()
{
    Image2 = addStripButton(QStringLiteral("Image2"), QStringLiteral("7 Segment Counter display"), counterPicture(),
                            429);
    cmdDropdown = addStripButton(QStringLiteral("cmdDropdown"), QStringLiteral("Analog Data display Gauges"),
                                 gaugesPicture(), 463);
    Image9 = addStripButton(QStringLiteral("Image9"), QStringLiteral("Stop Watch Timer Display"), stopwatchPicture(),
                            531);
    Image4 = addStripButton(QStringLiteral("Image4"), QStringLiteral("Image Viewer window"), viewerPicture(), 599);
    connect(Image2, &QToolButton::clicked, this, &frmMain::Image2_Click);
    connect(cmdDropdown, &QToolButton::clicked, this, &frmMain::cmdDropdown_Click);
    connect(Image9, &QToolButton::clicked, this, &frmMain::Image9_Click);
    connect(Image4, &QToolButton::clicked, this, &frmMain::Image4_Click);

    // View > "Counter Window" stands before "Console Window".
    RunControl &rc = runControl();
    mnucounter = new QAction(QStringLiteral("Counter Window"), this);
    mnucounter->setObjectName(QStringLiteral("mnucounter"));
    rc.mnuView->insertAction(rc.mnuconsole, mnucounter);
    connect(mnucounter, &QAction::triggered, this, &frmMain::mnucounter_Click);

    gaugeMenu().chooseRow = [this](int row) { openWindow(QStringLiteral("Gauge%1").arg(row - 1)); };
}

GaugeMenu &frmMain::gaugeMenu() const
{
    return *static_cast<GaugeMenu *>(picMenu);
}

void frmMain::Image2_Click()
{
    picMenu->hide();
    openWindow(QStringLiteral("Counter"));
}

void frmMain::mnucounter_Click()
{
    openWindow(QStringLiteral("Counter"));
}

void frmMain::cmdDropdown_Click()
{
    // Below its button, at the top of the canvas.
    const int x = WorkSpace->mapFrom(this, cmdDropdown->mapTo(this, QPoint(0, 0))).x();
    const int left = std::clamp(x, 0, std::max(0, WorkSpace->width() - picMenu->width()));
    picMenu->move(WorkSpace->mapToGlobal(QPoint(left, 0)));
    gaugeMenu().cmdDropdown_Click();
}

void frmMain::Image9_Click()
{
    openWindow(QStringLiteral("Form15"));
}

void frmMain::Image4_Click()
{
    openWindow(QStringLiteral("ImageViewer"));
}
