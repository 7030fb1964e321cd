/*
 * Shows a tank whose level rises and falls in animated steps, with START and STOP buttons, two
 * level sensors and pictures of a valve and a heater. Clicks and finished animations write flags
 * in the shared SimulationState, which outlives the panel. waterUP and waterDN each run a full
 * sweep of the bar and return false when the panel closes or the program shuts down. The changing
 * pictures are painted over a fixed scene, with one cached pixmap for each look.
 */
#include "simulation/steam_process_panel.h"

#include "controls/process_bar.h"
#include "controls/xp_button.h"
#include "model/helpers.h"
#include "simulation/simulation_state.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QSlider>

namespace {

// Button faces (Windows RGB values: red in the low byte).
constexpr std::uint32_t kDarkGreen = 0x008000;
// While START is latched its face is bright green and STOP's is dark red; otherwise START is dark
// green and STOP is plain red.
constexpr std::uint32_t kBrightGreen = 0x00FF00;
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kDarkRed = 0x000080;

// The START and STOP faces: white text on a flat colour.
void paintFace(XpBs *b, std::uint32_t face)
{
    b->setButtonStyle(0);
    b->setBackColor(face);
    b->setForeColor(0xFFFFFF);
}

// Picture keys.
constexpr int kValveKey = 0;
// Each picture has its own block of ten keys, and its look is added to the base: the valve uses 0
// and 1, the heater 10 and 11.
constexpr int kHeaterKey = 10;
constexpr int kHighKey = 20;
constexpr int kLowKey = 30;

project_pictures::Sensor sensorLook(WaterFlow::SensorPicture picture)
{
    switch (picture) {
    case WaterFlow::SensorPicture::LW_ON: return project_pictures::Sensor::Active;
    case WaterFlow::SensorPicture::LW_OFF: return project_pictures::Sensor::Inactive;
    case WaterFlow::SensorPicture::LWN: break;
    }
    return project_pictures::Sensor::Neutral;
}

} // namespace

WaterFlow::WaterFlow(QWidget *owner, SimulationState &sim)
    : SimulationPanel(owner, QStringLiteral("Steam Process"), QSize(691, 541), &sim.gWaterFlowOpen), mSim(sim)
{
    setObjectName(QStringLiteral("WaterFlow"));

    PB1 = new cProcessbar(this);
    PB1->setObjectName(QStringLiteral("PB1"));
    PB1->setGeometry(168, 97, 49, 265);
    PB1->setMax(100);
    PB1->setShowText(false);
    PB1->setOrientation(1);
    PB1->setBarColor(0x808080);   // grey: the empty part, from the top
    PB1->setBackColor(0xC0C000);  // RGB(0, 192, 192): the water
    PB1->setBorderStyle(3);
    PB1->setTextAlign(2);
    PB1->setBackTexture(project_pictures::tankTexture(QColor(0, 192, 192)));
    PB1->setBarTexture(project_pictures::tankTexture(QColor(128, 128, 128)));

    cmdStart = addButton("cmdStart", "START", QRect(576, 272, 89, 33));
    paintFace(cmdStart, kDarkGreen);
    cmdStop = addButton("cmdStop", "STOP", QRect(576, 312, 89, 33));
    paintFace(cmdStop, kRed);
    connect(cmdStart, &XpBs::click, this, &WaterFlow::cmdStart_Click);
    connect(cmdStop, &XpBs::click, this, &WaterFlow::cmdStop_Click);

    HScroll1 = new QSlider(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->setRange(10, 100);
    // At 50 ms a step, the 100 steps of a full sweep take about 5 seconds.
    HScroll1->setValue(50);
    HScroll1->setGeometry(576, 352, 89, 49);
    HScroll1->setToolTip(QStringLiteral("Speed: milliseconds a step"));

    Check1 = new QCheckBox(TranslateText(QStringLiteral("DEMO")), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(16, 504, 57, 29);
    Check1->setStyleSheet(QStringLiteral("QCheckBox { background-color: rgb(128, 128, 255); }"));
    Check1->setToolTip(QStringLiteral("DEMO: the sensors follow the tank"));

    // Sets the bar and both buttons, so it has to come after they are made.
    Form_Load();
}

void WaterFlow::Form_Load()
{
    // These flags can still hold what an earlier panel left, so a fresh one clears them. The low
    // sensor's picture is lit although gLevelLow is false: pictures and flags are set separately.
    mSim.gWaterStart = false;
    cmdStart->setBackColor(kDarkGreen);
    cmdStop->setBackColor(kRed);
    PB1->setValue(100);
    setSensors(SensorPicture::LWN, SensorPicture::LW_ON);
    mSim.gLevelLow = false;
    mSim.gLevelHigh = false;
    mSim.gValveOpen = false;
    mSim.gHeaterOn = false;
}

QRectF WaterFlow::valveRect()
{
    return {375, 384, 74, 102};
}

QRectF WaterFlow::heaterRect()
{
    return {56, 305, 58, 46};
}

// Drawing, repainting and hit-testing all use this rectangle, so the clickable place follows the
// picture.
QRectF WaterFlow::highSensorRect()
{
    return {264, 138, 63, 37};
}

QRectF WaterFlow::lowSensorRect()
{
    return {264, 288, 60, 37};
}

void WaterFlow::setSensors(SensorPicture high, SensorPicture low)
{
    assign(mHigh, high, highSensorRect());
    assign(mLow, low, lowSensorRect());
}

// Fills the tank by shrinking the grey part from 100 to 1; a value of 30 shows about 70 percent
// water. Only a completed sweep changes the sensors and sets gValveOpen.
bool WaterFlow::waterUP()
{
    for (int v = 100; v >= 1; --v) {
        PB1->setValue(v);
        // The slider is read at each step, so the speed can change during a sweep. On false the
        // panel may already be destroyed, so no member is touched afterwards.
        if (!animationWait(HScroll1->value() / 1000.0))
            return false;
    }
    // Without DEMO the level flags stay as the clicks on the sensors left them; the sensor
    // pictures below change either way.
    if (Check1->isChecked()) {
        mSim.gLevelHigh = true;
        mSim.gLevelLow = false;
    }
    setSensors(SensorPicture::LW_ON, SensorPicture::LW_OFF);
    mSim.gValveOpen = true;
    return true;
}

// The reverse of waterUP: the grey part grows from 1 to 100, and a completed sweep sets gHeaterOn.
bool WaterFlow::waterDN()
{
    for (int v = 1; v <= 100; ++v) {
        PB1->setValue(v);
        if (!animationWait(HScroll1->value() / 1000.0))
            return false;
    }
    if (Check1->isChecked()) {
        mSim.gLevelLow = true;
        mSim.gLevelHigh = false;
    }
    setSensors(SensorPicture::LW_OFF, SensorPicture::LW_ON);
    mSim.gHeaterOn = true;
    return true;
}

void WaterFlow::cmdStart_Click()
{
    // The two latches exclude each other, so each button clears the other's flag. No animation
    // starts from here.
    mSim.gWaterStart = true;
    mSim.gWaterStop = false;
    cmdStart->setBackColor(kBrightGreen);
    cmdStop->setBackColor(kDarkRed);
}

void WaterFlow::cmdStop_Click()
{
    mSim.gWaterStop = true;
    cmdStart->setBackColor(kDarkGreen);
    cmdStop->setBackColor(kRed);
    mSim.gWaterStart = false;
}

void WaterFlow::LW_High_Click()
{
    mSim.gLevelLow = false;
    mSim.gLevelHigh = true;
}

void WaterFlow::LW_Low_Click()
{
    mSim.gLevelLow = true;
    mSim.gLevelHigh = false;
}

void WaterFlow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        if (highSensorRect().contains(event->position()))
            LW_High_Click();
        else if (lowSensorRect().contains(event->position()))
            LW_Low_Click();
    }
    SimulationPanel::mousePressEvent(event);
}

void WaterFlow::paintEvent(QPaintEvent *event)
{
    using namespace project_pictures;
    QPainter p(this);
    const QRegion &area = event->region();
    paintFixedPicture(p, area);
    const bool open = mValve == ValvePicture::vopen;
    paintPicture(p, area, kValveKey + open, valveRect(), [open](QPainter &q, const QRectF &r) { drawValve(q, r, open); });
    const bool on = mHeater == HeaterPicture::HEATER_ON;
    paintPicture(p, area, kHeaterKey + on, heaterRect(), [on](QPainter &q, const QRectF &r) { drawHeater(q, r, on); });
    const Sensor high = sensorLook(mHigh), low = sensorLook(mLow);
    paintPicture(p, area, kHighKey + static_cast<int>(high), highSensorRect(),
                 [high](QPainter &q, const QRectF &r) { drawLevelSensor(q, r, high); });
    paintPicture(p, area, kLowKey + static_cast<int>(low), lowSensorRect(),
                 [low](QPainter &q, const QRectF &r) { drawLevelSensor(q, r, low); });
}

void WaterFlow::drawFixedPicture(QPainter &p)
{
    // One unit wider and higher than the 691 by 541 client area; the pixmap cuts off the excess.
    project_pictures::drawSteamScene(p, QRectF(0, 0, 692, 542));
    // Line1: from the valve over to the controls.
    p.setPen(QPen(QColor(60, 60, 70), 4));
    p.drawLine(QPointF(448, 378), QPointF(576, 378));
}
