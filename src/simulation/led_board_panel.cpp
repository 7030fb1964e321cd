/*
 * Draws a board of eight LEDs with eight switches and turns mouse presses into changes of their
 * pictures. A press is matched against the same rectangles that painting uses, so moving a
 * rectangle moves its picture and its click area together. Switches keep a toggle state beside the
 * picture shown, and `TS_Click` changes both. A swatch press changes only the lit picture chosen
 * for later, not the LEDs already showing one.
 */
#include "simulation/led_board_panel.h"

#include "model/helpers.h"
#include "simulation/project_pictures.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {

constexpr double kLedX[LEDCIRCUIT::kLeds] = {196, 235, 276, 314, 353, 392, 431, 470};
// Each switch starts 6 pixels to the right of its LED, so the two tables must be changed together
// to keep the columns aligned.
constexpr double kSwitchX[LEDCIRCUIT::kLeds] = {202, 241, 282, 320, 359, 398, 437, 476};
constexpr LEDCIRCUIT::LedPicture kSwatches[] = {LEDCIRCUIT::LedPicture::Image2, LEDCIRCUIT::LedPicture::Image4,
                                                LEDCIRCUIT::LedPicture::Image5, LEDCIRCUIT::LedPicture::Image6};

// Picture keys: LEDs by index and look, the switches, the swatches.
int ledKey(int k, LEDCIRCUIT::LedPicture picture)
{
    // Eight numbers are reserved per LED for its five looks, so keys cannot collide: LED 3 dark is
    // 3 * 8 + 4 = 28. The highest is 60, below the switch keys.
    return k * 8 + static_cast<int>(picture);
}
constexpr int kSwitchKey = 100;
// The dark picture: a smoky lens whatever colour is chosen.
const QColor kDarkLens(150, 150, 160);
constexpr int kSwatchKey = 200;

} // namespace

LEDCIRCUIT::LEDCIRCUIT(QWidget *owner, bool *openFlag)
    : SimulationPanel(owner, QStringLiteral("LED Circuit"), QSize(536, 340), openFlag)
{
    setObjectName(QStringLiteral("LEDCIRCUIT"));
    // The LED array has no initial value of its own, so it must be filled before the first paint
    // reads it.
    mLeds.fill(LedPicture::loff);
    Form_Load();
}

void LEDCIRCUIT::Form_Load()
{
    // State 1 and picture `tlon` belong together; set one without the other and the first click
    // would show no change.
    mSwitchState.fill(1);
    mSwitches.fill(SwitchPicture::tlon);
    mLon = CL;
}

QColor LEDCIRCUIT::colourOf(LedPicture picture)
{
    switch (picture) {
    case LedPicture::Image2: return QColor(255, 214, 0);  // yellow
    case LedPicture::Image4: return QColor(255, 28, 28);  // red
    case LedPicture::Image5: return QColor(40, 235, 60);  // green
    case LedPicture::Image6: return QColor(40, 120, 255); // blue
    case LedPicture::loff: break;
    }
    // Reached for `loff`, which has no colour of its own; `paintEvent` draws that look with the
    // dark lens instead.
    return QColor(255, 28, 28);
}

QRectF LEDCIRCUIT::ledRect(int k)
{
    // The index is not checked here or in `switchRect`, so callers must pass 0..7.
    return {kLedX[k], 32, 38, 58};
}

QRectF LEDCIRCUIT::switchRect(int k)
{
    return {kSwitchX[k], 144, 37, 54};
}

QRectF LEDCIRCUIT::swatchRect(LedPicture swatch)
{
    switch (swatch) {
    case LedPicture::Image2: return {0, 32, 30, 41};
    case LedPicture::Image4: return {32, 32, 30, 41};
    case LedPicture::Image5: return {64, 32, 30, 41};
    case LedPicture::Image6: return {96, 32, 33, 41};
    case LedPicture::loff: break;
    }
    return {};
}

void LEDCIRCUIT::TS_Click(int k)
{
    if (k < 0 || k >= kLeds)
        return;
    // The state is flipped first and the picture follows from it: 1 becomes 0 and shows `TLoff`,
    // the next click restores 1 and `tlon`.
    int &state = mSwitchState[static_cast<size_t>(k)];
    state = state == 1 ? 0 : 1;
    assign(mSwitches[static_cast<size_t>(k)], state == 1 ? SwitchPicture::tlon : SwitchPicture::TLoff, switchRect(k));
}

void LEDCIRCUIT::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        const QPointF at = event->position();
        for (int k = 0; k < kLeds; ++k) {
            if (switchRect(k).contains(at))
                TS_Click(k);
            else if (ledRect(k).contains(at))
                Image3_Click(k);
        }
        if (swatchRect(LedPicture::Image2).contains(at))
            Image2_Click();
        else if (swatchRect(LedPicture::Image4).contains(at))
            Image4_Click();
        else if (swatchRect(LedPicture::Image5).contains(at))
            Image5_Click();
        else if (swatchRect(LedPicture::Image6).contains(at))
            Image6_Click();
    }
    // The base class receives every press, including other buttons and presses that already hit
    // something here.
    SimulationPanel::mousePressEvent(event);
}

void LEDCIRCUIT::paintEvent(QPaintEvent *event)
{
    using namespace project_pictures;
    QPainter p(this);
    const QRegion &area = event->region();
    // The background goes first, so that the LEDs and switches land on top of it.
    paintFixedPicture(p, area);
    for (int k = 0; k < kLeds; ++k) {
        const LedPicture led = mLeds[static_cast<size_t>(k)];
        paintPicture(p, area, ledKey(k, led), ledRect(k), [led](QPainter &q, const QRectF &r) {
            if (led == LedPicture::loff)
                drawLed(q, r, kDarkLens, false);
            else
                drawLed(q, r, colourOf(led), true);
        });
        const bool on = mSwitches[static_cast<size_t>(k)] == SwitchPicture::tlon;
        // Two keys per switch, off then on: switch 3 when on is 100 + 6 + 1 = 107, and the whole
        // range is 100..115.
        paintPicture(p, area, kSwitchKey + k * 2 + on, switchRect(k),
                     [on](QPainter &q, const QRectF &r) { drawToggleSwitch(q, r, on); });
    }
}

void LEDCIRCUIT::drawFixedPicture(QPainter &p)
{
    using namespace project_pictures;
    drawLedBoard(p, QRectF(-8, 0, 597, 342));
    for (int k = 0; k < kLeds; ++k) {
        const QRectF led = ledRect(k), sw = switchRect(k);
        // The trace runs straight down at the switch's centre, from 12 pixels below the LED to 4
        // above the switch. For column 0 that is x = 220.5, from y = 102 to 140.
        drawTrace(p, QPointF(sw.center().x(), led.bottom() + 12), QPointF(sw.center().x(), sw.top() - 4));
    }
    // The swatches never change: they are lit LEDs of their colours.
    for (const LedPicture swatch : kSwatches)
        drawLed(p, swatchRect(swatch), colourOf(swatch), true);

    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(8, 74, 140, 16), Qt::AlignLeft, TranslateText(QStringLiteral("Click LED to select"))); // Label1
    p.drawText(QRectF(168, 88, 44, 16), Qt::AlignLeft, TranslateText(QStringLiteral("Output")));               // Label2
    p.drawText(QRectF(184, 200, 44, 16), Qt::AlignLeft, TranslateText(QStringLiteral("Input")));                // Label3
    // The number of each column (its LED and its switch), beside the trace.
    p.setPen(QColor(255, 240, 180));
    // The box spans y = 112 to 128, within the length of the trace, and starts 4 pixels to its
    // right so the digit does not cover it.
    for (int k = 0; k < kLeds; ++k)
        p.drawText(QRectF(switchRect(k).center().x() + 4, 112, 14, 16), Qt::AlignCenter, QString::number(k));
}
