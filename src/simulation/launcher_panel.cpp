/*
 * Shows a rocket on its pad and animates its flight. The launch button does not start the flight:
 * it sets gLaunchPressed in the shared simulation state, and Launch must be called to move the
 * rocket. Launch steps mTop upwards with a wait after each step until the end position, then shows
 * the completion label. Reset puts the rocket, clamp, label and flag back for another run.
 */
#include "simulation/launcher_panel.h"

#include "controls/xp_button.h"
#include "model/helpers.h"
#include "simulation/project_pictures.h"
#include "simulation/simulation_state.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace {

constexpr double kRocketLeft = 40; // 600 twips
const QSizeF kRocketSize(72, 211); // 1080 x 3165 twips

// Picture keys.
constexpr int kRocketKey = 0;
constexpr int kClampKey = 10;

} // namespace

Form10::Form10(QWidget *owner, SimulationState &sim)
    : SimulationPanel(owner, QStringLiteral("Launcher"), QSize(149, 496), &sim.gLauncherOpen), mSim(sim)
{
    setObjectName(QStringLiteral("Form10"));

    Label2 = new QLabel(TranslateText(QStringLiteral("Launch Complete !!! Click Reset to Launch Again")), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(16, 128, 113, 41);
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignCenter);
    QFont bold(QStringLiteral("Arial"));
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    Label2->setFont(bold);
    Label2->setStyleSheet(QStringLiteral("color: rgb(255, 230, 90);"));
    Label2->hide();

    Command5 = addButton("Command5", "Launch - 0", QRect(8, 480, 89, 17));
    Command5->setButtonStyle(0);
    Command5->setBackColor(0x00FF00);
    Command4 = addButton("Command4", "Reset", QRect(104, 480, 41, 17));
    connect(Command5, &XpBs::click, this, &Form10::Command5_Click);
    connect(Command4, &XpBs::click, this, &Form10::Command4_Click);

    // The flag lives in the shared state and outlasts the panel, so a press left from an earlier
    // one is dropped here.
    mSim.gLaunchPressed = false; // Form_Load
}

QRectF Form10::rocketRect(int topTwips)
{
    // Rounded to whole pixels, so two nearby twip positions can give the same rectangle.
    const double top = std::lround(static_cast<double>(topTwips) / kTwipsPerPixel);
    return {QPointF(kRocketLeft, top), kRocketSize};
}

QRectF Form10::clampRect()
{
    return {56, 369, 41, 64};
}

void Form10::setRocketTop(int twips)
{
    const QRectF before = rocketRect(mTop), after = rocketRect(twips);
    mTop = twips;
    // Repaints the old and new places together, so no trace of the rocket stays behind. The extra
    // pixel on each side takes in smoothed edges, and a move that rounds to the same pixel
    // repaints nothing.
    if (before != after)
        update((before | after).toAlignedRect().adjusted(-1, -1, 1, 1));
}

void Form10::setFlying(bool flying)
{
    assign(mFlying, flying, rocketRect(mTop));
}

void Form10::hideImage4()
{
    assign(mImage4Visible, false, clampRect());
}

bool Form10::Launch()
{
    // mTop is read afresh each round, so a reset made during a wait is taken up by the next step.
    // A call with the rocket already at the end skips the flight and returns true.
    for (;;) {
        if (mTop > kEndTop) {
            // Set before the move, because setFlying passes on the rectangle of the current mTop.
            setFlying(true);
            setRocketTop(mTop - kStep);
            // A false wait ends the flight at once: no member is touched afterwards and the
            // completion label is not shown.
            if (!animationWait(0.01))
                return false;
        } else {
            setFlying(false);
            Label2->show();
            return true;
        }
    }
}

void Form10::Command5_Click()
{
    mSim.gLaunchPressed = true;
}

void Form10::Command4_Click()
{
    // The completion label and the clamp, which hideImage4 may have removed, return to their
    // starting state along with the rocket.
    setRocketTop(kResetTop);
    Label2->hide();
    assign(mImage4Visible, true, clampRect());
    mSim.gLaunchPressed = false;
}

void Form10::paintEvent(QPaintEvent *event)
{
    using namespace project_pictures;
    QPainter p(this);
    const QRegion &area = event->region();
    paintFixedPicture(p, area);
    const bool burning = mFlying;
    // The burning look adds 1 to the key, so the two rocket pictures have keys 0 and 1.
    paintPicture(p, area, kRocketKey + burning, rocketRect(mTop),
                 [burning](QPainter &q, const QRectF &r) { drawRocket(q, r, burning); });
    // Painted after the rocket, because the two rectangles can overlap and the clamp belongs in
    // front.
    if (mImage4Visible)
        paintPicture(p, area, kClampKey, clampRect(), [](QPainter &q, const QRectF &r) { drawClamp(q, r); });
}

void Form10::drawFixedPicture(QPainter &p)
{
    using namespace project_pictures;
    // The order matters: black covers the whole panel, the sky goes over it down to 449, and the
    // pad from 365 covers the sky's lower part. The white captions from 448 on need the black
    // ground beneath them.
    p.fillRect(rect(), Qt::black);
    drawLauncherSky(p, QRectF(0, 0, 150, 449)); // Image1
    drawLaunchPad(p, QRectF(0, 365, 150, 85));  // Image3
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 448, 149, 16), Qt::AlignLeft | Qt::AlignVCenter,
               TranslateText(QStringLiteral("Digital Output Signal"))); // Label3
    p.drawText(QRectF(0, 464, 149, 16), Qt::AlignLeft | Qt::AlignVCenter,
               TranslateText(QStringLiteral("Start = 0   Launch = 1"))); // Label1
    p.fillRect(QRectF(0, 480, 153, 17), QColor(48, 48, 56)); // Shape1
}
