/*
 * Paints the house panel and turns clicks on its detector switch into a state others can read
 * through MD(). The house look is set from outside through setImage1, while a left click inside
 * detectorRect runs MD_Click. paintEvent then chooses each picture from those two members.
 */
#include "simulation/home_panel.h"

#include "model/helpers.h"
#include "simulation/project_pictures.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {

// Picture keys: the house (with the captions over it) in its two looks,
// the detector switch, the detector device.
constexpr int kHouseKey = 0;
// The look is added to the base key as 0 or 1, giving 0 and 1 for the house and 10 and 11 for the
// switch. The bases must stay far enough apart for these sums never to meet.
constexpr int kSwitchKey = 10;
constexpr int kDeviceKey = 20;
const QRectF kImage2(320, 312, 64, 37); // the detector device above its caption

} // namespace

HomeAutomation::HomeAutomation(QWidget *owner, bool *openFlag)
    : SimulationPanel(owner, QStringLiteral("Home"), QSize(400, 400), openFlag)
{
    setObjectName(QStringLiteral("HomeAutomation"));
}

QRectF HomeAutomation::houseRect()
{
    return {0, 0, 400, 400};
}

QRectF HomeAutomation::detectorRect()
{
    return {344, 352, 18, 18};
}

void HomeAutomation::MD_Click()
{
    // The number and the picture change together; toggling one alone would let the switch show the
    // wrong state.
    mDetectorState = mDetectorState == 1 ? 0 : 1;
    assign(mDetector, mDetectorState == 1 ? DetectorPicture::LED_ON : DetectorPicture::LED_OFF, detectorRect());
}

void HomeAutomation::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && detectorRect().contains(event->position()))
        MD_Click();
    // The base class gets every press, including one that has just toggled the detector.
    SimulationPanel::mousePressEvent(event);
}

void HomeAutomation::drawLabels(QPainter &p) const
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    const struct {
        double x, y;
        const char *text;
    } labels[] = {{8, 320, "Output"}, {8, 336, "Lights = 0"},          {8, 352, "Alarm = 1"},
                  {8, 368, "Input"},  {8, 384, "Motion Detector = 0"}, {312, 376, "Motion Detector"}};
    for (const auto &l : labels)
        p.drawText(QRectF(l.x, l.y, 140, 15), Qt::AlignLeft | Qt::AlignVCenter, TranslateText(QString::fromLatin1(l.text)));
}

void HomeAutomation::paintEvent(QPaintEvent *event)
{
    using namespace project_pictures;
    QPainter p(this);
    const QRegion &area = event->region();
    const bool lit = mHouse == HousePicture::Home_LightON;
    // The captions are part of the house picture, so they are drawn again over whichever look is
    // painted.
    paintPicture(p, area, kHouseKey + lit, houseRect(), [this, lit](QPainter &q, const QRectF &r) {
        drawHouse(q, r, lit);
        drawLabels(q);
    });
    // The house fills 400 x 400 and lies under both the device and the switch, so it has to be
    // painted before them.
    paintPicture(p, area, kDeviceKey, kImage2, [](QPainter &q, const QRectF &r) { drawDetector(q, r); });
    const bool on = mDetector == DetectorPicture::LED_ON;
    paintPicture(p, area, kSwitchKey + on, detectorRect(), [on](QPainter &q, const QRectF &r) { drawPushSwitch(q, r, on); });
}
