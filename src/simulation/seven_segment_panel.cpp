/*
 * Paints a digit made of dots with a row of buttons below, and turns mouse clicks into button
 * states. One index ties it together: dotPosition gives its place, dotAt finds it again from a
 * click, and mSEG1 holds the picture shown there. A click on a button flips its toggle and passes
 * the matching picture to setSEG1, while painting only reads mSEG1.
 */
#include "simulation/seven_segment_panel.h"

#include "simulation/panel_pictures.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {

// The order is the button order: entry k names SEG1 index 31 + k and stands above the number k.
const char *const kButtonNames[Form5::kButtons] = {"START", "STOP", "RESET", "UP", "DOWN"};
// Label2(0..6): the output number beside each segment.
const QPointF kSegmentLabels[7] = {{120, 40}, {160, 72}, {160, 176}, {112, 208}, {72, 176}, {72, 72}, {120, 144}};

} // namespace

Form5::Form5(QWidget *owner, bool *openFlag)
    : SimulationPanel(owner, QStringLiteral("7 Segment"), QSize(247, 355), openFlag)
{
    setObjectName(QStringLiteral("Form5"));
    mSEG1.fill(Picture::Image1);
    Check1 = new QCheckBox(this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(224, 248, 18, 18);
    Check1->setCursor(Qt::PointingHandCursor);
    Check1->setToolTip(QStringLiteral("Off-line: the buttons drive virtual inputs 0 to 4"));
    setCursor(Qt::ArrowCursor);
}

bool Form5::offLine() const
{
    return Check1->isChecked();
}

// The tests run upwards, so each range starts where the one before ended. The indices follow the
// segments in the order a, b, g, c, d, e, f, not by letter or output number. Flat segments have
// five dots and upright ones four, 24 pixels apart: index 10 is the second dot of g, at 160 - 24 =
// 136, 120.
QPointF Form5::dotPosition(int i)
{
    if (i <= 4)
        return {64.0 + 24 * i, 16};            // a: left to right
    if (i <= 8)
        return {176, 32.0 + 24 * (i - 5)};     // b: downwards
    if (i <= 13)
        return {160.0 - 24 * (i - 9), 120};    // g: right to left
    if (i <= 17)
        return {176, 136.0 + 24 * (i - 14)};   // c: downwards
    if (i <= 22)
        return {160.0 - 24 * (i - 18), 224};   // d: right to left
    if (i <= 26)
        return {48, 208.0 - 24 * (i - 23)};    // e: upwards
    if (i <= 30)
        return {48, 104.0 - 24 * (i - 27)};    // f: upwards
    // Index 33 is the third button, at 16 + 48 * 2 = 112.
    return {16.0 + 48 * (i - kFirstButton), 304}; // the buttons
}

// The whole 20 x 20 square counts, not just the round dot. Squares overlap where segments meet,
// and the lowest index wins: the point 178, 34 lies in dots 4 and 5 and gives 4.
int Form5::dotAt(QPointF point)
{
    for (int i = 0; i < kDots + kButtons; ++i)
        if (QRectF(dotPosition(i), QSizeF(20, 20)).contains(point))
            return i;
    return -1;
}

void Form5::SEG1_Click(int index)
{
    if (index < kFirstButton || index >= kFirstButton + kButtons)
        return;
    // The toggle decides the new look, not the picture now shown. If setSEG1 has changed the
    // picture in between, the click still flips from the last click.
    bool &toggle = mButtonToggle[static_cast<size_t>(index - kFirstButton)];
    toggle = !toggle;
    setSEG1(index, toggle ? Picture::Image3 : Picture::Image1);
}

void Form5::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        const int index = dotAt(event->position());
        if (index >= 0)
            SEG1_Click(index);
    }
    SimulationPanel::mousePressEvent(event);
}

void Form5::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    paintFixedPicture(p, event->region());
    for (int i = 0; i < kDots + kButtons; ++i) {
        const Picture picture = mSEG1[static_cast<size_t>(i)];
        // The number differs for each pair of dot and picture: the pictures count 0 to 2, so dot 2
        // uses 8 to 10 and dot 3 starts at 12.
        paintPicture(p, event->region(), i * 4 + static_cast<int>(picture), QRectF(dotPosition(i), QSizeF(20, 20)),
                     [picture](QPainter &q, const QRectF &r) {
                         switch (picture) {
                         case Picture::Image1: panel_pictures::drawDot(q, r, Qt::white); break;
                         case Picture::Image2: panel_pictures::drawDot(q, r, QColor(230, 20, 20)); break;
                         case Picture::Image3: panel_pictures::drawDot(q, r, QColor(60, 230, 60)); break;
                         }
                     });
    }
}

void Form5::drawFixedPicture(QPainter &p)
{
    // This covers the whole panel, so the dots have to be painted after it.
    p.fillRect(rect(), QColor(0, 128, 0));
    QFont f = font();
    f.setPointSizeF(8);
    p.setFont(f);
    p.setPen(Qt::white);
    for (int k = 0; k < 7; ++k)
        p.drawText(QRectF(kSegmentLabels[k], QSizeF(14, 16)), Qt::AlignCenter, QString::number(k));

    // The heading of the buttons with a line on either side.
    const QRectF heading(88, 264, 76, 16);
    p.fillRect(heading, QColor(128, 255, 128));
    p.setPen(Qt::black);
    p.drawText(heading, Qt::AlignCenter, QStringLiteral(" Input Button "));
    p.setPen(QPen(QColor(200, 255, 200), 1));
    p.drawLine(QPointF(16, 272), QPointF(84, 272));
    p.drawLine(QPointF(168, 272), QPointF(228, 272));
    p.setPen(Qt::white);
    // Right-aligned to end at x 220, just before the box at 224.
    p.drawText(QRectF(160, 248, 60, 18), Qt::AlignVCenter | Qt::AlignRight, QStringLiteral("Off-line"));
    for (int k = 0; k < kButtons; ++k) {
        // The same spacing as in dotPosition, which must change together with it. The name's box
        // is centred on the button: for k = 2 it runs from 98 to 146, with its middle at 122, as
        // is the 20 pixel button at 112.
        const double x = 16.0 + 48 * k;
        p.drawText(QRectF(x - 14, 287, 48, 16), Qt::AlignCenter, QString::fromLatin1(kButtonNames[k]));
        p.drawText(QRectF(x, 326, 20, 16), Qt::AlignCenter, QString::number(k));
    }
}
