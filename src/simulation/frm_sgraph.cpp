/*
 * Builds and runs the analysis chart window: controls are created and laid out in code, signals
 * are connected, and the load then writes the start captions and starts the sampling timer. Each
 * tick hands the two captions of the display state to the chart, which draws into a kept image
 * that the window shows. Sliders pass their values to the graph module, while check boxes and the
 * mouse act on the chart's lanes. Set-up runs once, and closing sets a flag that stops later ticks
 * and interval changes. All layout is calculated in twips and rounded to pixels at the end.
 */
#include "simulation/frm_sgraph.h"

#include "controls/window_placement.h"

#include "controls/drawn_picture.h"
#include "controls/rounding.h"
#include "simulation/display_state.h"
#include "simulation/display_windows.h"
#include "simulation/graph_settings.h"
#include "simulation/mod_graph.h"
#include "simulation/options_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

namespace {

// The client area at design, in twips.
constexpr int kDesignWidth = 6975, kDesignHeight = 4530;
// The window keeps 8500 twips from the right edge of the screen and stands
// at a fifth of the free height.
constexpr int kRightTwips = 8500;
constexpr int kTopDivisor = 5;

// Converts one twip measure to whole pixels, with halves going to the even neighbour. Positions
// and sizes are rounded separately, so two touching rectangles may differ by a pixel at their
// common edge.
int pixels(int twips)
{
    return static_cast<int>(roundHalfEven(static_cast<double>(twips) / kTwipsPerPixel));
}

QRect twipRect(int x, int y, int w, int h)
{
    return QRect(pixels(x), pixels(y), pixels(w), pixels(h));
}

// The input labels: centred bold 9-point Segoe UI (or a similar sans face),
// green.
QLabel *inputLabel(const QString &name, const QColor &background, QWidget *parent)
{
    auto *label = new QLabel(QStringLiteral("0"), parent);
    label->setObjectName(name);
    QFont font;
    font.setFamilies({QStringLiteral("Segoe UI"), QStringLiteral("Noto Sans"), QStringLiteral("DejaVu Sans"),
                      QStringLiteral("Liberation Sans")});
    font.setPointSize(9);
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    // Without this a child label leaves its ground to the parent, and the background colour set in
    // the palette would not show.
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, QColor(0, 255, 0));
    label->setPalette(palette);
    return label;
}

// The window's icon: two traces on a dark chart.
QPixmap chartIcon()
{
    return drawnPicture(QSize(16, 16), [](QPainter &p) {
        p.fillRect(QRect(0, 0, 16, 16), QColor(10, 10, 10));
        p.setPen(QPen(QColor(0, 230, 50), 1.5));
        p.drawPolyline(QPolygonF({QPointF(1, 6), QPointF(5, 2), QPointF(9, 5), QPointF(15, 1)}));
        p.setPen(QPen(QColor(255, 180, 0), 1.5));
        p.drawPolyline(QPolygonF({QPointF(1, 14), QPointF(6, 10), QPointF(10, 13), QPointF(15, 9)}));
    });
}

} // namespace

frmSgraph::frmSgraph(DisplayState &displays, GraphSettings &options, QWidget *owner)
    // An owned window that can still be made larger.
    : QWidget(owner, kOwnedWindowFlags | Qt::WindowMinMaxButtonsHint),
      mDisplays(displays), mOptions(options)
{
    setObjectName(QStringLiteral("frmSgraph"));
    setWindowTitle(QStringLiteral("Analysis Chart"));
    setWindowIcon(QIcon(chartIcon()));
    // Closing also destroys the window, so a pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    // The chart points at the caller's settings instead of copying them, so the settings must
    // outlive this window.
    mChart.options = &mOptions;

    pGraph = new GraphPicture(this);
    pGraph->setObjectName(QStringLiteral("pGraph"));
    // Moves are needed without a pressed button too, because the cursor changes when the mouse
    // merely passes over the chart.
    pGraph->setMouseTracking(true);
    // This policy makes a right click arrive as customContextMenuRequested, which opens the menu
    // below.
    pGraph->setContextMenuPolicy(Qt::CustomContextMenu);

    Frame2 = new QGroupBox(QStringLiteral("Incoming data"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Label2 = inputLabel(QStringLiteral("Label2"), Qt::black, Frame2);
    Label1 = inputLabel(QStringLiteral("Label1"), QColor(64, 64, 64), Frame2);

    fraScrollTime = new QGroupBox(QStringLiteral("Scrolling Time"), this);
    fraScrollTime->setObjectName(QStringLiteral("fraScrollTime"));
    HScroll2 = new QScrollBar(Qt::Horizontal, fraScrollTime);
    HScroll2->setObjectName(QStringLiteral("HScroll2"));
    lblTime = new QLabel(QStringLiteral("123"), fraScrollTime);
    lblTime->setObjectName(QStringLiteral("lblTime"));

    fraChannelSelector = new QGroupBox(QStringLiteral("Channel Selector"), this);
    fraChannelSelector->setObjectName(QStringLiteral("fraChannelSelector"));
    chkLine1 = new QCheckBox(QStringLiteral("CH1"), fraChannelSelector);
    chkLine1->setObjectName(QStringLiteral("chkLine1"));
    chkLine2 = new QCheckBox(QStringLiteral("CH2"), fraChannelSelector);
    chkLine2->setObjectName(QStringLiteral("chkLine2"));

    Command1 = new QPushButton(QStringLiteral("Close"), this);
    Command1->setObjectName(QStringLiteral("Command1"));

    tmrGraph = new QTimer(this);
    tmrGraph->setObjectName(QStringLiteral("tmrGraph"));
    tmrGraph->setTimerType(Qt::PreciseTimer);

    hsGridX = new QScrollBar(Qt::Horizontal, this);
    hsGridX->setObjectName(QStringLiteral("hsGridX"));
    hsGridY = new QScrollBar(Qt::Horizontal, this);
    hsGridY->setObjectName(QStringLiteral("hsGridY"));
    lblX = new QLabel(QStringLiteral("X Grid line:"), this);
    lblY = new QLabel(QStringLiteral("Y Grid line:"), this);
    lblXValue = new QLabel(QStringLiteral("Label1"), this);
    lblYValue = new QLabel(QStringLiteral("Label1"), this);
    // The hidden bars still hold values and send their signals, so the grid handlers work as if
    // they were visible. The casts give the list one common element type.
    for (QWidget *hidden : {static_cast<QWidget *>(hsGridX), static_cast<QWidget *>(hsGridY),
                            static_cast<QWidget *>(lblX), static_cast<QWidget *>(lblY),
                            static_cast<QWidget *>(lblXValue), static_cast<QWidget *>(lblYValue)})
        hidden->hide();

    mnuChart = new QMenu(this);
    QAction *mnuGraphOptions = mnuChart->addAction(QStringLiteral("Graph Options..."));
    mnuGraphOptions->setObjectName(QStringLiteral("mnuGraphOptions"));

    // The controls as designed, for the design's client area.
    layoutControls(kDesignWidth, kDesignHeight);
    // The controls were laid out by a direct call because Form_Resize does nothing while the
    // window is hidden.
    resize(pixels(kDesignWidth), pixels(kDesignHeight));

    connect(tmrGraph, &QTimer::timeout, this, &frmSgraph::tmrGraph_Timer);
    connect(HScroll2, &QScrollBar::valueChanged, this, &frmSgraph::HScroll2_Change);
    connect(hsGridX, &QScrollBar::valueChanged, this, &frmSgraph::hsGridX_Change);
    connect(hsGridY, &QScrollBar::valueChanged, this, &frmSgraph::hsGridY_Change);
    // clicked comes from the user's action only, so setting the boxes from the chart's state
    // during the load does not lay out the lanes.
    connect(chkLine1, &QCheckBox::clicked, this, &frmSgraph::chkLine1_Click);
    connect(chkLine2, &QCheckBox::clicked, this, &frmSgraph::chkLine2_Click);
    connect(Command1, &QPushButton::clicked, this, &frmSgraph::Command1_Click);
    connect(pGraph, &GraphPicture::MouseDown, this, &frmSgraph::pGraph_MouseDown);
    connect(pGraph, &GraphPicture::MouseMove, this,
            [this](Qt::MouseButtons, QPointF position) { pGraph_MouseMove(position); });
    connect(pGraph, &GraphPicture::MouseUp, this, [this] { pGraph_MouseUp(); });
    connect(pGraph, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { mnuChart->popup(pGraph->mapToGlobal(at)); });
    connect(mnuGraphOptions, &QAction::triggered, this, &frmSgraph::mnuGraphOptions_Click);
    // Connected before the load writes its captions, so that those reach the labels as well. With
    // this window as the context, the connection ends when the window is destroyed.
    connect(&mDisplays, &DisplayState::chartCaptionChanged, this, [this](int channel) {
        QLabel *label = channel == 1 ? Label2 : channel == 2 ? Label1 : nullptr;
        if (label)
            label->setText(mDisplays.chartCaption(channel));
    });

    // The load: its place, the inputs at "0", the channels' boxes, the
    // chart's picture, then the set-up that starts the sampling.
    if (const QScreen *screen = owner && owner->screen() ? owner->screen() : this->screen())
        placeWindow(this, displayWindowPlacement(screen->availableGeometry(), expectedFrameSize(this), kRightTwips,
                                                 kTopDivisor));
    // The display state outlives the window and may still hold captions from an earlier chart;
    // these writes replace them before the first sample.
    mDisplays.setChartCaption(1, QStringLiteral("0"));
    mDisplays.setChartCaption(2, QStringLiteral("0"));
    chkLine1->setChecked(mChart.mLineEnabled[0]);
    chkLine2->setChecked(mChart.mLineEnabled[1]);
    pGraph->setBackColor(QColor(10, 10, 10));
    pGraph->Cls();
    ChartSetUp();
}

frmSgraph::~frmSgraph() = default;

void frmSgraph::ChartSetUp()
{
    if (mSetUpDone)
        return;
    // Set before any event can run. From here on layoutControls also lays out the lanes and
    // adjusts the grid bars.
    mSetUpDone = true;
    tmrGraph->stop();
    GraphInit(tmrGraph, pGraph, 1000, 20, 20);
    // Setting the range already lifts the bar's initial 0 to 1 and so calls the handler; the value
    // 25 then calls it again.
    HScroll2->setRange(1, 1000);
    HScroll2->setValue(25);
    // A scroll bar signals only when its value changes. The direct call makes sure that the
    // interval and its label are set in any case; the grid handlers below are called for the same
    // reason.
    HScroll2_Change();
    hsGridX->setRange(1, pGraph->width());
    hsGridX->setValue(20);
    hsGridY->setRange(1, pGraph->height());
    hsGridY->setValue(20);
    hsGridX_Change();
    hsGridY_Change();
    mChart.LayoutLanes(pGraph->height());
    // Pending events run once: a tick that comes now finds the lanes laid
    // out, and the set-up is not run again.
    QCoreApplication::processEvents();
    // The events just handled may have closed the window, and then the timer must stay stopped.
    if (!mClosed)
        tmrGraph->start();
}

void frmSgraph::SetLineEnabled(int lineId, bool enabled)
{
    if (lineId < 1 || lineId > kChartChannels)
        return;
    // Channels count from 1 and the array from 0, so channel 1 is element 0.
    mChart.mLineEnabled[lineId - 1] = enabled;
    mChart.LayoutLanes(pGraph->height());
}

void frmSgraph::tmrGraph_Timer()
{
    if (mClosed)
        return;
    // The captions are taken from the display state, not from the labels. The tick draws into the
    // image, and update() then only queues the copy to the screen.
    mChart.Tick(mDisplays.chartCaption(1), mDisplays.chartCaption(2), pGraph->image());
    pGraph->update();
}

void frmSgraph::Command1_Click()
{
    // Cleared first, so the flag is already false while closeEvent runs.
    mDisplays.gAnalysisChartOpen = false;
    close();
}

void frmSgraph::chkLine1_Click()
{
    SetLineEnabled(1, chkLine1->isChecked());
}

void frmSgraph::chkLine2_Click()
{
    SetLineEnabled(2, chkLine2->isChecked());
}

void frmSgraph::HScroll2_Change()
{
    // A bar without its range could still stand at 0; the timer interval is kept at 1 ms or more.
    const int interval = std::max(1, HScroll2->value());
    if (mClosed)
        return;
    GraphSetInterval(interval);
    lblTime->setText(QString::number(interval) + QStringLiteral(" ms"));
}

void frmSgraph::hsGridX_Change()
{
    GraphSetGridX(hsGridX->value());
    lblXValue->setText(QString::number(hsGridX->value()));
}

void frmSgraph::hsGridY_Change()
{
    GraphSetGridY(hsGridY->value());
    lblYValue->setText(QString::number(hsGridY->value()));
}

void frmSgraph::pGraph_MouseDown(Qt::MouseButton button, QPointF position)
{
    // Only a true result changes the cursor; otherwise it stays as the last move left it.
    if (mChart.MouseDown(button == Qt::LeftButton, position.y()))
        pGraph->setCursor(Qt::SizeVerCursor);
}

void frmSgraph::pGraph_MouseMove(QPointF position)
{
    // Runs for hovering and dragging alike, and the chart's answer decides the cursor anew at each
    // move.
    pGraph->setCursor(mChart.MouseMove(position.y(), pGraph->height()) ? Qt::SizeVerCursor : Qt::ArrowCursor);
}

void frmSgraph::pGraph_MouseUp()
{
    mChart.MouseUp();
    pGraph->setCursor(Qt::ArrowCursor);
}

void frmSgraph::mnuGraphOptions_Click()
{
    Options dialog(mOptions, this);
    // exec() runs an event loop of its own, so the timer goes on sampling while the dialog is
    // open.
    dialog.exec();
}

void frmSgraph::Form_Resize()
{
    // A resize skipped here because the window is hidden is made up for by showEvent, which calls
    // this again.
    if (mInResize || !isVisible() || isMinimized() || width() <= 0 || height() <= 0)
        return;
    mInResize = true;
    layoutControls(width() * kTwipsPerPixel, height() * kTwipsPerPixel);
    mInResize = false;
}

void frmSgraph::layoutControls(int W, int H)
{
    // The lower limits keep the chart usable in a small window: under 2175 twips of height or 6105
    // of width the layout stops shrinking and the controls run past the edge.
    const int GH = std::max(H - 975, 1200);
    const int GW = std::max(W - 240, 5865);
    pGraph->setGeometry(twipRect(120, 120, GW, GH));
    // Before the set-up this is left out, as ChartSetUp lays out the lanes itself once the picture
    // has its size.
    if (mSetUpDone)
        mChart.LayoutLanes(pGraph->height());

    const int Y = GH + 240;
    // The scrolling frame takes the width that the other controls leave. At the design size of
    // 6975 by 4530, GW is 6735, FW is 2070 and Y is 3795.
    const int FW = std::max(GW - 4665, 1200);
    Frame2->setGeometry(twipRect(120, Y, 1455, 615));
    Label2->setGeometry(twipRect(120, 255, 555, 255));
    Label1->setGeometry(twipRect(555 + 200, 255, 615, 255));

    fraScrollTime->setGeometry(twipRect(1695, Y, FW, 615));
    // At the design size the bar gets 2070 - 840 = 1230 twips, and the interval text follows
    // directly at 1470.
    const int barWidth = std::max(FW - 840, 120);
    HScroll2->setGeometry(twipRect(240, 240, barWidth, 255));
    lblTime->setGeometry(twipRect(barWidth + 240, 280, 600, 195));

    fraChannelSelector->setGeometry(twipRect(1815 + FW, Y, 1695, 615));
    chkLine1->setGeometry(twipRect(120, 240, 735, 255));
    chkLine2->setGeometry(twipRect(840, 240, 735, 255));

    // At the design size the button starts at 5700 and ends at 6855, which is also the chart's
    // right edge (120 + 6735).
    Command1->setGeometry(twipRect(3630 + FW, Y + 60, 1155, 495));

    // The grid steps may not exceed the picture. If it shrinks below a bar's value, the bar lowers
    // the value and its handler passes the new step on.
    if (mSetUpDone) {
        hsGridX->setMaximum(std::max(1, pGraph->width()));
        hsGridY->setMaximum(std::max(1, pGraph->height()));
    }
}

void frmSgraph::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmSgraph::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Form_Resize();
}

void frmSgraph::closeEvent(QCloseEvent *event)
{
    // The unload: sampling ends here, before the window is gone; the
    // samples go with it.
    mClosed = true;
    // The closed flag is already set at this point, so a tick that still arrives returns at once.
    tmrGraph->stop();
    // Comes after the timer has stopped and while the timer and the picture given to GraphInit
    // still exist.
    GraphRelease();
    QWidget::closeEvent(event);
}
