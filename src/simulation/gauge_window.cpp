/*
 * Shows one gauge value in a fixed-size window and redraws it when the value changes. HScroll1
 * belongs to the display state, and its Change signal leads through HScroll1_Change to draw, which
 * paints into mPicture and schedules a repaint of the surface. The open flag in the display state
 * is set at the end of construction and cleared on closing.
 */
#include "simulation/gauge_window.h"

#include "controls/window_placement.h"

#include "model/numbers.h"
#include "simulation/gauge_drawing.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>

namespace {

constexpr QSize kClient(249, 200);
// One pixel taller than the client area, so the lowest line of the picture is cut off.
constexpr QSize kSurface(249, 201);

// pGauge: shows the kept picture, so what was drawn survives repaints.
class GaugeSurface : public QWidget {
public:
    GaugeSurface(const QImage &picture, QWidget *parent) : QWidget(parent), mPicture(picture)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.drawImage(0, 0, mPicture);
    }

private:
    // A reference to the window's own picture: each repaint shows the latest drawing without being
    // handed a new one.
    const QImage &mPicture;
};

} // namespace

GaugeWindow::GaugeWindow(Gauge gauge, DisplayState &displays, QWidget *owner)
    : QWidget(owner, kOwnedWindowFlags | Qt::MSWindowsFixedSizeDialogHint),
      HScroll1(displays.gauge(gauge)), mGauge(gauge), mDisplays(displays), mPicture(kSurface, QImage::Format_RGB32)
{
    const GaugeRow &row = gaugeRow(gauge);
    setObjectName(QString::fromLatin1(row.form));
    setWindowTitle(QString::fromLatin1(row.windowCaption));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kClient);
    if (owner)
        setWindowIcon(owner->windowIcon());
    mPicture.fill(Qt::white);
    pGauge = new GaugeSurface(mPicture, this);
    pGauge->setObjectName(QStringLiteral("pGauge"));
    pGauge->setGeometry(QRect(QPoint(0, 0), kSurface));
    Label4 = new QLabel(QStringLiteral("0"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->hide();

    // The load: a new scroll bar holds 0; the label's value is drawn.
    HScroll1.reset(0);
    draw(ReadNumber(Label4->text()));
    // Connected after the reset and the first drawing, so the load draws once whether or not the
    // reset signals a change.
    connect(&HScroll1, &GaugeValue::Change, this, &GaugeWindow::HScroll1_Change);
    mDisplays.gaugeOpen(mGauge) = true;
}

GaugeWindow::~GaugeWindow() = default;

void GaugeWindow::closeEvent(QCloseEvent *event)
{
    // The unload: the display block writes no more from now on.
    mDisplays.gaugeOpen(mGauge) = false;
    // Delete-on-close destroys the window later, while HScroll1 lives on in the display state; a
    // change in between must not draw on a closed window.
    disconnect(&HScroll1, nullptr, this, nullptr);
    QWidget::closeEvent(event);
}

void GaugeWindow::HScroll1_Change()
{
    draw(HScroll1.Value());
}

void GaugeWindow::draw(double value)
{
    const GaugeRow &row = gaugeRow(mGauge);
    DrawGauge(&mPicture, value, row.minimum, row.maximum, row.color, QString::fromLatin1(row.gaugeCaption));
    ++mDrawCount;
    pGauge->update();
}
