/*
 * Shows a toll gate with a swinging barrier, two lamps and a switch, and plays the barrier's
 * movements. The picture fields change through assign, which also gets the rectangle the picture
 * occupies, and paintEvent draws the pictures from those fields over the fixed scene. Both
 * movements run through move, which holds its caller between frames while events go on, so after a
 * false result the panel must not be used.
 */
#include "simulation/toll_plaza_panel.h"

#include "controls/xp_button.h"
#include "model/helpers.h"
#include "simulation/project_pictures.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QSlider>

namespace {

// The barrier's pivot on its post and the arm's length.
const QPointF kPivot(236, 232);
constexpr double kArmLength = 200;
// The lamp colours: lit and dark red, lit and dark green.
const QColor kRedLit(255, 0, 0), kRedDark(192, 0, 0), kGreenLit(0, 255, 0), kGreenDark(0, 64, 0);

// Picture keys: the barrier frames, then the lamps, then the switch.
constexpr int kLampKey = 100;
// Frames take keys 0 to 12, the red lamp 100 and 101, the green one 102 and 103, the switch 200
// and 201, so no two pictures share a key.
constexpr int kSwitchKey = 200;

} // namespace

frmtoll::frmtoll(QWidget *owner, bool *openFlag)
    : SimulationPanel(owner, QStringLiteral("Toll Plaza"), QSize(400, 397), openFlag)
{
    setObjectName(QStringLiteral("frmtoll"));
    Cup = addButton("Cup", "UP", QRect(336, 232, 49, 20));
    Cdn = addButton("Cdn", "DOWN", QRect(336, 256, 49, 20));
    Cred = addButton("Cred", "RED", QRect(344, 280, 41, 20));
    Cgreen = addButton("Cgreen", "Green", QRect(336, 304, 49, 20));
    connect(Cup, &XpBs::click, this, &frmtoll::Cup_Click);
    connect(Cdn, &XpBs::click, this, &frmtoll::Cdn_Click);
    connect(Cred, &XpBs::click, this, &frmtoll::Cred_Click);
    connect(Cgreen, &XpBs::click, this, &frmtoll::Cgreen_Click);

    HScroll1 = new QSlider(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    // The lower limit keeps each requested wait at 10 ms or more; a full movement of 13 frames
    // waits about 0.13 to 1.3 s, 0.65 s at the initial 50.
    HScroll1->setRange(10, 100);
    HScroll1->setValue(50);
    HScroll1->setGeometry(304, 356, 89, 17);
    HScroll1->setToolTip(QStringLiteral("Bar Speed: milliseconds a frame"));
}

QRectF frmtoll::barrierArea()
{
    // The arm swings from across the road up to upright; the hub and its
    // stub stay near the pivot.
    const double reach = kArmLength + 8;
    // With a reach of 208 the area runs from (28, 24) to (248, 246), which leaves 12 pixels right
    // of the pivot and 14 below it.
    return {kPivot.x() - reach, kPivot.y() - reach, reach + 12, reach + 14};
}

QRectF frmtoll::switchRect()
{
    return {368, 160, 18, 18};
}

QRectF frmtoll::lampRect(int index)
{
    return {296, index == 0 ? 170.0 : 192.0, 17, 17};
}

void frmtoll::showFrame(int frame)
{
    // A frame outside the range goes to the nearest end: 13 shows frame 12, -1 shows frame 0.
    assign(mFrame, std::clamp(frame, 0, kFrames - 1), barrierArea());
}

bool frmtoll::move(int from, int to)
{
    const int step = from < to ? 1 : -1;
    // The end is tested after the wait, so the last frame is held like the others. The counter is
    // local: a movement started by a click during a wait does not change where this one goes on.
    for (int i = from;; i += step) {
        showFrame(i);
        // The speed is read again before every wait.
        if (!animationWait(HScroll1->value() / 1000.0))
            return false;
        if (i == to)
            return true;
    }
}

bool frmtoll::Barup()
{
    return move(0, kFrames - 1);
}

bool frmtoll::bardn()
{
    return move(kFrames - 1, 0);
}

void frmtoll::cg()
{
    assign(mRedLit, false, lampRect(0));
    assign(mGreenLit, true, lampRect(1));
}

void frmtoll::rg()
{
    assign(mRedLit, true, lampRect(0));
    assign(mGreenLit, false, lampRect(1));
}

void frmtoll::SEG1_Click()
{
    mSwitchOn = !mSwitchOn;
    assign(mSwitch, mSwitchOn ? Switch::Image3_1 : Switch::Image1_13, switchRect());
}

void frmtoll::mousePressEvent(QMouseEvent *event)
{
    // The base class gets the press afterwards in every case, also when it has toggled the switch.
    if (event->button() == Qt::LeftButton && switchRect().contains(event->position()))
        SEG1_Click();
    SimulationPanel::mousePressEvent(event);
}

void frmtoll::paintEvent(QPaintEvent *event)
{
    using namespace project_pictures;
    QPainter p(this);
    const QRegion &area = event->region();
    paintFixedPicture(p, area);
    paintPicture(p, area, mFrame, barrierArea(),
                 [frame = mFrame](QPainter &q, const QRectF &) { drawBarrier(q, kPivot, kArmLength, frame, kFrames); });
    paintPicture(p, area, kLampKey + mRedLit, lampRect(0), [lit = mRedLit](QPainter &q, const QRectF &r) {
        drawSignalLamp(q, r, lit ? kRedLit : kRedDark, lit);
    });
    paintPicture(p, area, kLampKey + 2 + mGreenLit, lampRect(1), [lit = mGreenLit](QPainter &q, const QRectF &r) {
        drawSignalLamp(q, r, lit ? kGreenLit : kGreenDark, lit);
    });
    const bool on = mSwitch == Switch::Image3_1;
    paintPicture(p, area, kSwitchKey + on, switchRect(),
                 [on](QPainter &q, const QRectF &r) { drawPushSwitch(q, r, on); });
}

void frmtoll::drawFixedPicture(QPainter &p)
{
    using namespace project_pictures;
    // The scene reaches down to y 342 and the black band starts at 317, so the band has to be
    // painted later to cover the overlap.
    drawTollScene(p, QRectF(0, 0, 400, 342));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRectF(288, 144, 40, 16), Qt::AlignLeft, QStringLiteral("Light"));  // Label1(0)
    p.drawText(QRectF(248, 224, 30, 16), Qt::AlignLeft, QStringLiteral("Bar"));    // Label1(2)
    p.drawText(QRectF(358, 182, 40, 16), Qt::AlignLeft, QStringLiteral("Switch")); // Label2

    // Shape2: the black band with the numbering.
    p.fillRect(QRectF(0, 317, 401, 81), Qt::black);
    // The painter holds its own copy of the font, so bold takes effect only with the second
    // setFont.
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    const struct {
        double x, y;
        const char *text;
    } labels[] = {{8, 320, "Output"},        {16, 336, "Bar Up - 2"},     {16, 352, "Bar Down - 3"},
                  {16, 368, "Red Light - 0"}, {16, 383, "Green Light - 1"}, {136, 320, "Input"},
                  {144, 336, "Switch - 0"},   {312, 336, "Bar Speed"}};
    for (const auto &l : labels)
        p.drawText(QRectF(l.x, l.y, 120, 15), Qt::AlignLeft | Qt::AlignVCenter,
                   TranslateText(QString::fromLatin1(l.text)));
}
