/*
 * Builds the window part that drives the board's outputs and links its controls to `outputs`,
 * which holds the logic. The build functions create the widgets and fill the member pointers;
 * bind() and joinGroups() then work from those pointers, so they have to run afterwards. A click,
 * tick or slider move goes to a handler of `outputs`, which reads and writes the widgets through
 * the host functions near the end and sends its lines through SerWrite() to the console's port.
 * The window's console supplies the connection state and enables the controls by group.
 */
#include "board_windows/console_outputs_panel.h"

#include "board_windows/test_console_window.h"
#include "controls/drawn_picture.h"
#include "controls/tcroll_bar.h"
#include "controls/xp_button.h"
#include "model/helpers.h"
#include "platform/win_color.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Captions pass through TranslateText() here, while values written later by setText() are shown as
// given. An empty text skips the translation and leaves a blank label to be filled later. Labels
// that no code has to find get an empty object name.
QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text = {})
{
    auto *l = new QLabel(text.isEmpty() ? QString() : TranslateText(text), parent);
    l->setObjectName(name);
    return l;
}

// Width 0 means that the layout decides the width; a positive value fixes it, which keeps the
// buttons of one column equal whatever the length of their translated captions.
XpBs *makeButton(QWidget *parent, const QString &name, const QString &caption, int width = 0)
{
    auto *b = new XpBs(parent);
    b->setObjectName(name);
    b->setCaption(TranslateText(caption));
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(24);
    if (width > 0)
        b->setFixedWidth(width);
    return b;
}

// Creates the edit without text and without a length limit; a caller that needs a limit sets it
// afterwards, as buildLcd() does. Width 0 lets the box grow with its grid column.
QLineEdit *makeBox(QWidget *parent, const QString &name, bool centred, int width = 0)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    if (centred)
        e->setAlignment(Qt::AlignCenter);
    if (width > 0)
        e->setFixedWidth(width);
    return e;
}

// Name and limits come from consoleSliderRange(), so a slider's range is changed there and not in
// the build functions. The limits are set before bind() connects Change, so nothing that happens
// to the value here reaches `outputs`.
ctlTcrollBar *makeSlider(QWidget *parent, ConsoleSlider which, int width = 150)
{
    const ConsoleSliderRange range = consoleSliderRange(which);
    auto *bar = new ctlTcrollBar(parent);
    bar->setObjectName(QString::fromLatin1(range.name));
    bar->setOrientation(0);
    bar->setMin(range.min);
    bar->setMax(range.max);
    bar->setSmallChange(1);
    bar->setLargeChange(10);
    // The height is fixed but the width is only a minimum, so the bar can widen with its column.
    bar->setFixedHeight(18);
    bar->setMinimumWidth(width);
    return bar;
}

// Qt makes radio buttons with the same parent exclusive among themselves, so the parent passed
// here also decides which options form one choice.
QRadioButton *makeOption(QWidget *parent, const QString &name, const QString &caption = {})
{
    auto *o = new QRadioButton(caption.isEmpty() ? QString() : TranslateText(caption), parent);
    o->setObjectName(name);
    o->setCursor(Qt::PointingHandCursor);
    return o;
}

QGroupBox *makeFrame(QWidget *parent, const QString &name, const QString &caption)
{
    auto *f = new QGroupBox(caption.isEmpty() ? QString() : TranslateText(caption), parent);
    f->setObjectName(name);
    return f;
}

// The six-axis arm beside the arm's controls.
QPixmap armPicture()
{
    // The painting order matters: the links go over the base, and the joint discs go over the link
    // ends. A disc of radius 5 is 10 across and so covers the 9-wide round ends of the two thick
    // links.
    return drawnPicture(QSize(120, 110), [](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 90, 100));
        p.drawRoundedRect(QRectF(25, 92, 60, 12), 3, 3); // base
        p.setBrush(QColor(150, 150, 160));
        p.drawEllipse(QRectF(44, 80, 22, 16)); // turntable
        const QPointF shoulder(55, 84), elbow(40, 45), wrist(82, 28), hand(100, 40);
        p.setPen(QPen(QColor(240, 165, 36), 9, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(shoulder, elbow);
        p.drawLine(elbow, wrist);
        p.setPen(QPen(QColor(240, 165, 36), 6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(wrist, hand);
        p.setPen(QPen(QColor(60, 60, 60), 2));
        p.setBrush(QColor(200, 200, 210));
        for (const QPointF &joint : {shoulder, elbow, wrist, hand})
            p.drawEllipse(joint, 5, 5);
        p.setPen(QPen(QColor(60, 60, 60), 3, Qt::SolidLine, Qt::RoundCap));
        // The fingers are offsets from the hand at (100, 40): they end at (114, 48) and (106, 56),
        // inside the 120 x 110 picture. Moving the hand takes them along, but it must leave this
        // margin.
        p.drawLine(hand + QPointF(3, 3), hand + QPointF(14, 8)); // gripper
        p.drawLine(hand + QPointF(-1, 5), hand + QPointF(6, 16));
    });
}

} // namespace

// The base class gets no parent here; the window receives the finished panel through addPanel().
ConsoleOutputsPanel::ConsoleOutputsPanel(arduinoCB &window)
    : mWindow(window)
{
    setObjectName(QStringLiteral("ConsoleOutputsPanel"));
    auto *columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);
    auto *first = new QVBoxLayout;
    auto *second = new QVBoxLayout;
    auto *third = new QVBoxLayout;
    // The column layouts join the outer layout while still empty. The frames already have the
    // panel as parent, because each build function passes `this` to makeFrame().
    for (QVBoxLayout *c : {first, second, third})
        columns->addLayout(c);
    first->addWidget(buildShiftRegister());
    first->addWidget(buildDigitalOutputs());
    first->addWidget(buildTone());
    // The stretch at the foot of each column takes the spare height, so the frames stay together
    // at the top.
    first->addStretch();
    second->addWidget(buildPwm());
    second->addWidget(buildStepper());
    second->addWidget(buildLcd());
    second->addWidget(buildSevenSegment());
    second->addStretch();
    third->addWidget(buildServo());
    third->addWidget(buildArm());
    third->addStretch();

    // bind() copies the widget pointers into mSliders and mTexts, so it must follow all the build
    // calls. Form_Load() comes last: by then the host functions find their widgets, and a slider
    // moved by it already reports its change to `outputs`.
    bind();
    window.addPanel(this);
    joinGroups();
    outputs.Form_Load();
}

// ---- Building ----

QWidget *ConsoleOutputsPanel::buildShiftRegister()
{
    QGroupBox *frame = makeFrame(this, QStringLiteral("FrameShift"), {});
    auto *grid = new QGridLayout(frame);
    QLabel *title = makeLabel(frame, QStringLiteral("LabelShift"), QStringLiteral("Shift Register"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    grid->addWidget(title, 0, 0, 1, 2);
    // Bit n sits in row n + 1 under the title, so bits 0 to 7 fill rows 1 to 8 and bit 7 ends
    // level with OFF ALL.
    for (int bit = 0; bit < 8; ++bit) {
        Check2[bit] = new QCheckBox(QString::number(bit), frame);
        Check2[bit]->setObjectName(QStringLiteral("Check2_%1").arg(bit));
        Check2[bit]->setCursor(Qt::PointingHandCursor);
        grid->addWidget(Check2[bit], bit + 1, 0);
    }
    Label30 = makeLabel(frame, QStringLiteral("Label30"), QStringLiteral("DEMO"));
    Label30->setAlignment(Qt::AlignCenter);
    grid->addWidget(Label30, 1, 1);
    // Each entry holds the address of a member pointer, so the loop both creates the button and
    // stores it in its member. The order of the entries has to follow the numbers, because the
    // object names are counted up from 13: the third entry becomes "Command15".
    const std::pair<XpBs **, const char *> patterns[] = {
        {&Command13, "one after another"}, {&Command14, "one at a time"}, {&Command15, "ping pong"},
        {&Command16, "Random"},            {&Command17, "marquee"},       {&Command18, "Play ALL"},
    };
    int row = 2;
    int number = 13;
    for (const auto &[button, caption] : patterns) {
        *button = makeButton(frame, QStringLiteral("Command%1").arg(number++), QString::fromLatin1(caption), 130);
        grid->addWidget(*button, row++, 1);
    }
    // Six pattern buttons starting in row 2 leave `row` at 8. Another pattern would push this
    // button below the last bit box.
    SH_ALLOFF = makeButton(frame, QStringLiteral("SH_ALLOFF"), QStringLiteral("OFF ALL"), 130);
    grid->addWidget(SH_ALLOFF, row, 1);
    return frame;
}

QWidget *ConsoleOutputsPanel::buildDigitalOutputs()
{
    QGroupBox *frame = makeFrame(this, QStringLiteral("FrameDigitalOut"), QStringLiteral("Digital Outputs"));
    auto *grid = new QGridLayout(frame);
    for (int pin = 0; pin < 5; ++pin) {
        Label8[pin] = makeLabel(frame, QStringLiteral("Label8_%1").arg(pin), QStringLiteral("Pin %1").arg(pin + 6));
        grid->addWidget(Label8[pin], pin, 0);
        for (int k = 0; k < 2; ++k) {
            // Even indexes are ON and odd ones OFF, and cmdLED_click() receives this index. For
            // the line "Pin 8", `pin` is 2, so its buttons are cmdLED[4] (ON) and cmdLED[5] (OFF),
            // and its lamp is lblLED[2].
            const int i = pin * 2 + k;
            cmdLED[i] = makeButton(frame, QStringLiteral("cmdLED_%1").arg(i),
                                   k == 0 ? QStringLiteral("ON") : QStringLiteral("OFF"), 56);
            grid->addWidget(cmdLED[i], pin, 1 + k);
        }
        lblLED[pin] = makeLabel(frame, QStringLiteral("lblLED_%1").arg(pin));
        lblLED[pin]->setFixedSize(36, 18);
        lblLED[pin]->setFrameShape(QFrame::Box);
        grid->addWidget(lblLED[pin], pin, 3);
    }
    return frame;
}

QWidget *ConsoleOutputsPanel::buildPwm()
{
    QGroupBox *frame = makeFrame(this, QStringLiteral("FramePwm"), QStringLiteral("PWM - Analog Write"));
    auto *grid = new QGridLayout(frame);
    grid->addWidget(makeLabel(frame, QStringLiteral("LabelPwmPin"), QStringLiteral("Pin")), 0, 0);
    grid->addWidget(makeLabel(frame, QStringLiteral("LabelPwmValue"), QStringLiteral("Value")), 0, 2,
                    Qt::AlignHCenter);
    HScroll1 = makeSlider(frame, ConsoleSlider::HScroll1);
    HScroll9 = makeSlider(frame, ConsoleSlider::HScroll9);
    HScroll10 = makeSlider(frame, ConsoleSlider::HScroll10);
    // The bars, the pin captions, ssValue and Command1 share one row index, and Command1_click()
    // gets that index, not the pin. Row 1 is HScroll9, pin 9, ssValue[1] and Command1[1]. A change
    // of order has to be made in all of them.
    const std::array<ctlTcrollBar *, 3> bars{HScroll1, HScroll9, HScroll10};
    const char *const pins[3] = {"6", "9", "10"};
    for (int row = 0; row < 3; ++row) {
        grid->addWidget(makeLabel(frame, QString(), QString::fromLatin1(pins[row])), row + 1, 0);
        grid->addWidget(bars[row], row + 1, 1);
        ssValue[row] = makeBox(frame, QStringLiteral("ssValue_%1").arg(row), true, 48);
        grid->addWidget(ssValue[row], row + 1, 2);
        Command1[row] = makeButton(frame, QStringLiteral("Command1_%1").arg(row), QStringLiteral(">>"), 40);
        grid->addWidget(Command1[row], row + 1, 3);
    }
    return frame;
}

QWidget *ConsoleOutputsPanel::buildTone()
{
    QGroupBox *frame = makeFrame(this, QStringLiteral("FrameTone"), {});
    auto *row = new QHBoxLayout(frame);
    row->addWidget(makeLabel(frame, QStringLiteral("LabelTone"), QStringLiteral("Tone - Pin 8 :")));
    Command10 = makeButton(frame, QStringLiteral("Command10"), QStringLiteral("TONE"), 80);
    row->addWidget(Command10);
    row->addStretch();
    return frame;
}

QWidget *ConsoleOutputsPanel::buildStepper()
{
    QGroupBox *frame = makeFrame(this, QStringLiteral("FrameStepper"), QStringLiteral("StepperWrite - Pin 8,9,10,11"));
    auto *grid = new QGridLayout(frame);
    grid->addWidget(makeLabel(frame, QString(), QStringLiteral("Steps:")), 0, 0);
    Text10 = makeBox(frame, QStringLiteral("Text10"), false, 70);
    grid->addWidget(Text10, 0, 1);
    grid->addWidget(makeLabel(frame, QString(), QStringLiteral("Speed:")), 1, 0);
    Text11 = makeBox(frame, QStringLiteral("Text11"), false, 70);
    grid->addWidget(Text11, 1, 1);
    Option4 = makeOption(frame, QStringLiteral("Option4"), QStringLiteral("CW"));
    Option5 = makeOption(frame, QStringLiteral("Option5"), QStringLiteral("CCW"));
    // CW is the starting direction. The two options share the frame as parent, so choosing one
    // clears the other. No signal of theirs is connected; the direction is read through
    // counterClockwise() when it is needed.
    Option4->setChecked(true);
    grid->addWidget(Option4, 0, 2);
    grid->addWidget(Option5, 1, 2);
    ST_SD = makeButton(frame, QStringLiteral("ST_SD"), QStringLiteral("GO"), 60);
    grid->addWidget(ST_SD, 0, 3, 2, 1);
    grid->setColumnStretch(4, 1);
    return frame;
}

QWidget *ConsoleOutputsPanel::buildLcd()
{
    QGroupBox *frame = makeFrame(this, QStringLiteral("FrameLcd"), QStringLiteral("16 x 2 LCD Panel  - SDA SCL / A4 A5 "));
    auto *grid = new QGridLayout(frame);
    grid->addWidget(makeLabel(frame, QStringLiteral("LabelPanelText"), QStringLiteral("Panel Text :")), 0, 0, 1, 3);
    grid->addWidget(makeLabel(frame, QString(), QStringLiteral("Line #1:")), 1, 0);
    Text5 = makeBox(frame, QStringLiteral("Text5"), false);
    grid->addWidget(Text5, 1, 1);
    Command5 = makeButton(frame, QStringLiteral("Command5"), QStringLiteral(">>"), 40);
    grid->addWidget(Command5, 1, 2);
    grid->addWidget(makeLabel(frame, QString(), QStringLiteral("Line #2:")), 2, 0);
    Text6 = makeBox(frame, QStringLiteral("Text6"), false);
    grid->addWidget(Text6, 2, 1);
    Command6 = makeButton(frame, QStringLiteral("Command6"), QStringLiteral(">>"), 40);
    grid->addWidget(Command6, 2, 2);
    // Each box takes at most 16 characters, the width of one line of the 16 x 2 panel.
    for (QLineEdit *line : {Text5, Text6})
        line->setMaxLength(16);
    Command7 = makeButton(frame, QStringLiteral("Command7"), QStringLiteral(">>>"), 40);
    // This button spans both text rows, beside the two buttons that each belong to one line.
    grid->addWidget(Command7, 1, 3, 2, 1);
    return frame;
}

QWidget *ConsoleOutputsPanel::buildSevenSegment()
{
    QGroupBox *frame =
        makeFrame(this, QStringLiteral("FrameSevenSegment"), QStringLiteral("7-Seg Display - DIO Pin 11  CLK Pin 12"));
    auto *grid = new QGridLayout(frame);
    grid->addWidget(makeLabel(frame, QString(), QStringLiteral("Number:")), 0, 0);
    sNum = makeBox(frame, QStringLiteral("sNum"), true, 80);
    grid->addWidget(sNum, 0, 1);
    XpBs1 = makeButton(frame, QStringLiteral("XpBs1"), QStringLiteral(">>"), 40);
    grid->addWidget(XpBs1, 0, 2);
    grid->addWidget(makeLabel(frame, QString(), QStringLiteral("Current Time:")), 1, 0, 1, 2);
    XpBs2 = makeButton(frame, QStringLiteral("XpBs2"), QStringLiteral(">>"), 40);
    grid->addWidget(XpBs2, 1, 2);
    grid->setColumnStretch(3, 1);
    return frame;
}

QWidget *ConsoleOutputsPanel::buildServo()
{
    QGroupBox *frame = makeFrame(this, QStringLiteral("FrameServo"), QStringLiteral("Servo Motors"));
    auto *grid = new QGridLayout(frame);
    // The three options sit alone in a box of their own, so that they are
    // exclusive among themselves only.
    auto *pins = new QWidget(frame);
    pins->setObjectName(QStringLiteral("ServoPins"));
    auto *pinGrid = new QGridLayout(pins);
    pinGrid->setContentsMargins(0, 0, 0, 0);
    Option3 = makeOption(pins, QStringLiteral("Option3"));
    Option1 = makeOption(pins, QStringLiteral("Option1"));
    Option2 = makeOption(pins, QStringLiteral("Option2"));
    // The options are placed by pin and not by number: Option3 comes first for pin 11, then
    // Option1 and Option2. None is ticked here.
    const std::pair<QRadioButton *, const char *> options[] = {{Option3, "Pin 11"}, {Option1, "Pin 12"}, {Option2, "Pin 13"}};
    int column = 0;
    for (const auto &[option, caption] : options) {
        QLabel *label = makeLabel(pins, QString(), QString::fromLatin1(caption));
        label->setAlignment(Qt::AlignCenter);
        pinGrid->addWidget(label, 0, column);
        pinGrid->addWidget(option, 1, column, Qt::AlignHCenter);
        ++column;
    }
    grid->addWidget(pins, 0, 0, 1, 4);
    grid->addWidget(makeLabel(frame, QString(), QStringLiteral("Value")), 1, 0);
    HScroll2 = makeSlider(frame, ConsoleSlider::HScroll2, 140);
    grid->addWidget(HScroll2, 1, 1);
    Spos = makeBox(frame, QStringLiteral("Spos"), true, 48);
    grid->addWidget(Spos, 1, 2);
    Command4 = makeButton(frame, QStringLiteral("Command4"), QStringLiteral(">>"), 40);
    grid->addWidget(Command4, 1, 3);
    grid->addWidget(makeLabel(frame, QString(), QStringLiteral("Speed")), 2, 0);
    SSpd = makeSlider(frame, ConsoleSlider::SSpd, 140);
    grid->addWidget(SSpd, 2, 1);
    SDV = makeLabel(frame, QStringLiteral("SDV"));
    SDV->setAlignment(Qt::AlignCenter);
    grid->addWidget(SDV, 2, 2);
    return frame;
}

QWidget *ConsoleOutputsPanel::buildArm()
{
    QGroupBox *frame = makeFrame(this, QStringLiteral("FrameArm"), QStringLiteral("Robotic Applications"));
    auto *grid = new QGridLayout(frame);
    auto *picture = makeLabel(frame, QStringLiteral("ArmPicture"));
    picture->setPixmap(armPicture());
    grid->addWidget(picture, 0, 0, 1, 4, Qt::AlignHCenter);
    grid->addWidget(makeLabel(frame, QString(), QStringLiteral("PIN")), 1, 3);
    // Indexed by axis - 1. The sixth axis uses HScroll11, because HScroll8 is the speed slider and
    // is handled apart from the axes.
    static constexpr ConsoleSlider kAxes[6] = {ConsoleSlider::HScroll3, ConsoleSlider::HScroll4,
                                               ConsoleSlider::HScroll5, ConsoleSlider::HScroll6,
                                               ConsoleSlider::HScroll7, ConsoleSlider::HScroll11};
    const char *const pinLabels[6] = {"- 8", "- 9", "- 10", "- 11", "- 12", "- 13"};
    // All seven boxes are created before the rows, because the rows do not take them in index
    // order.
    for (int i = 0; i < 7; ++i)
        Text8[i] = makeBox(frame, QStringLiteral("Text8_%1").arg(i), true, 56);
    // Passes 1 to 6 build the axes in grid rows 2 to 7, and pass 7 builds the speed in row 8. The
    // command lines start in row 9, so an added axis would also move everything below it.
    for (int axis = 1; axis <= 7; ++axis) {
        const int row = axis + 1;
        ctlTcrollBar *bar = nullptr;
        if (axis <= 6) {
            bar = armAxes[axis - 1] = makeSlider(frame, kAxes[axis - 1], 140);
            grid->addWidget(makeLabel(frame, QString(), QStringLiteral("Axis %1").arg(axis)), row, 0);
            grid->addWidget(makeLabel(frame, QString(), QString::fromLatin1(pinLabels[axis - 1])), row, 3);
        } else {
            bar = HScroll8 = makeSlider(frame, ConsoleSlider::HScroll8, 140);
            grid->addWidget(makeLabel(frame, QString(), QStringLiteral("Speed")), row, 0);
        }
        grid->addWidget(bar, row, 1);
        // Axis 6 shows in Text8(6); Text8(5) is the speed's.
        const int box = axis == 7 ? 5 : (axis == 6 ? 6 : axis - 1);
        // Axes 1 to 5 take boxes 0 to 4. Axis 6 then takes box 6 in row 7, and the speed takes box
        // 5 in row 8, so the last two boxes appear in swapped order.
        grid->addWidget(Text8[static_cast<size_t>(box)], row, 2);
    }
    grid->addWidget(makeLabel(frame, QString(), QStringLiteral("Serial Command :")), 9, 0, 1, 4);
    Text9 = makeBox(frame, QStringLiteral("Text9"), true);
    // The box can be selected and copied but not typed into; setText() can still fill it.
    Text9->setReadOnly(true);
    grid->addWidget(Text9, 10, 0, 1, 4);
    grid->addWidget(makeLabel(frame, QString(), QStringLiteral("Command Line :")), 11, 0, 1, 4);
    Text7 = makeBox(frame, QStringLiteral("Text7"), false);
    grid->addWidget(Text7, 12, 0, 1, 4);
    auto *buttons = new QHBoxLayout;
    Command8 = makeButton(frame, QStringLiteral("Command8"), QStringLiteral("GO"), 80);
    Command9 = makeButton(frame, QStringLiteral("Command9"), QStringLiteral("HOME"), 80);
    buttons->addStretch();
    buttons->addWidget(Command8);
    buttons->addWidget(Command9);
    grid->addLayout(buttons, 13, 0, 1, 4);
    return frame;
}

// ---- Binding ----

void ConsoleOutputsPanel::bind()
{
    // The order must match the values of ConsoleSlider, because sliderOf() uses the value as an
    // index and the loop below turns the index back into the value. Entry 5 is armAxes[0], which
    // was built as HScroll3, so HScroll3 must have the value 5. A wrong order would send changes
    // to the wrong handler branch.
    mSliders = {HScroll1,    HScroll9,    HScroll10,   HScroll2,    SSpd,        armAxes[0],
                armAxes[1], armAxes[2], armAxes[3], armAxes[4], armAxes[5], HScroll8};
    for (int s = 0; s < kConsoleSliderCount; ++s) {
        const auto which = static_cast<ConsoleSlider>(s);
        // `which` is copied into the lambda, so each bar keeps its own identity after the loop.
        // Change also comes from setSlider(), so sliderChanged() runs for moves made by code as
        // well as by the user.
        connect(mSliders[static_cast<size_t>(s)], &ctlTcrollBar::Change, this,
                [this, which] { outputs.sliderChanged(which); });
    }
    // Indexed by the value of ConsoleText, so the order here and there must agree: sNum is entry
    // 7, SDV entry 9 and Text8[0] entry 10. SDV is a label among line edits, which is why text()
    // and setText() test the widget's type.
    mTexts = {ssValue[0], ssValue[1], ssValue[2], Text10,   Text11,   Text5,    Text6,
              sNum,       Spos,       SDV,        Text8[0], Text8[1], Text8[2], Text8[3],
              Text8[4],   Text8[5],   Text8[6],   Text9,    Text7};

    // Shift register.
    for (int bit = 0; bit < 8; ++bit)
        connect(Check2[bit], &QCheckBox::toggled, this, [this, bit] { outputs.Check2_Click(bit); });
    connect(SH_ALLOFF, &XpBs::click, this, [this] { outputs.SH_ALLOFF_click(); });
    connect(Command13, &XpBs::click, this, [this] { outputs.Command13_click(); });
    connect(Command14, &XpBs::click, this, [this] { outputs.Command14_click(); });
    connect(Command15, &XpBs::click, this, [this] { outputs.Command15_click(); });
    connect(Command16, &XpBs::click, this, [this] { outputs.Command16_click(); });
    connect(Command17, &XpBs::click, this, [this] { outputs.Command17_click(); });
    connect(Command18, &XpBs::click, this, [this] { outputs.Command18_click(); });

    // LEDs, PWM, tone, stepper, LCD, 7-segment.
    for (int i = 0; i < 10; ++i)
        connect(cmdLED[i], &XpBs::click, this, [this, i] { outputs.cmdLED_click(i); });
    for (int row = 0; row < 3; ++row)
        connect(Command1[row], &XpBs::click, this, [this, row] { outputs.Command1_click(row); });
    connect(Command10, &XpBs::click, this, [this] { outputs.Command10_click(); });
    connect(ST_SD, &XpBs::click, this, [this] { outputs.ST_SD_click(); });
    connect(Command5, &XpBs::click, this, [this] { outputs.Command5_click(); });
    connect(Command6, &XpBs::click, this, [this] { outputs.Command6_click(); });
    connect(Command7, &XpBs::click, this, [this] { outputs.Command7_click(); });
    connect(XpBs1, &XpBs::click, this, [this] { outputs.XpBs1_click(); });
    connect(XpBs2, &XpBs::click, this, [this] { outputs.XpBs2_click(); });

    // Servo test and arm.
    connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            outputs.Option1_Click();
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            outputs.Option2_Click();
    });
    connect(Option3, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            outputs.Option3_Click();
    });
    connect(Command4, &XpBs::click, this, [this] { outputs.Command4_click(); });
    connect(Command8, &XpBs::click, this, [this] { outputs.Command8_click(); });
    connect(Command9, &XpBs::click, this, [this] { outputs.Command9_click(); });

    // The chat bot switches the same LEDs.
    connect(&mWindow, &arduinoCB::ledColourChanged, this,
            [this](int index) { setLampColour(index, mWindow.ledColours[static_cast<size_t>(index)]); });
}

void ConsoleOutputsPanel::joinGroups()
{
    for (XpBs *led : cmdLED)
        mWindow.addBoardControl(BoardGroup::A, led);
    // ST_SD is registered here and again in group B below, so switching either group concerns it.
    mWindow.addBoardControl(BoardGroup::A, ST_SD);
    // Text boxes and option buttons join no group, so values can be prepared while no board is
    // connected. The buttons that send them are the ones switched.
    for (QWidget *w : std::initializer_list<QWidget *>{
             Command1[0], Command1[1], Command1[2], HScroll1, HScroll9, HScroll10, Command13, Command14,
             Command15, Command16, Command17, Command18, SH_ALLOFF, Command4, SSpd, HScroll2, Command5,
             Command6, Command7, Command8, Command9, Command10, XpBs1, XpBs2, ST_SD})
        mWindow.addBoardControl(BoardGroup::B, w);
    for (QCheckBox *bit : Check2)
        mWindow.addBoardControl(BoardGroup::C, bit);
    for (ctlTcrollBar *axis : armAxes)
        mWindow.addBoardControl(BoardGroup::D, axis);
    // The arm's speed slider goes with its axes, whereas the servo's two sliders belong to group
    // B. The arm's sliders therefore wait for enableArm().
    mWindow.addBoardControl(BoardGroup::D, HScroll8);
}

ctlTcrollBar *ConsoleOutputsPanel::sliderOf(ConsoleSlider slider) const
{
    return mSliders[static_cast<size_t>(slider)];
}

// ---- ConsoleOutputsHost ----

void ConsoleOutputsPanel::SerWrite(const QString &line)
{
    // There is no connection test here, because the console's writer sends nothing while its port
    // is closed.
    mWindow.console().SerWrite(line);
}

bool ConsoleOutputsPanel::connected() const
{
    // Already true during the 5-second check of the board, before the connection is confirmed.
    return mWindow.console().mConnected;
}

// A bit outside 0 to 7 reads as unticked; the range tests come first so that the array is not
// indexed with it.
bool ConsoleOutputsPanel::box(int bit) const
{
    return bit >= 0 && bit < 8 && Check2[static_cast<size_t>(bit)]->isChecked();
}

// A real change runs Check2_Click(bit) before this returns, just as a click by the user would.
// Setting several boxes in turn therefore calls the handler once per changed box. Bits outside 0
// to 7 are ignored.
void ConsoleOutputsPanel::setBox(int bit, bool ticked)
{
    if (bit >= 0 && bit < 8)
        Check2[static_cast<size_t>(bit)]->setChecked(ticked); // toggled sends when it changes
}

int ConsoleOutputsPanel::slider(ConsoleSlider slider) const
{
    return sliderOf(slider)->Value();
}

// sliderChanged() can run before this returns, so `outputs` must have its own state in order
// before it calls.
void ConsoleOutputsPanel::setSlider(ConsoleSlider slider, int value)
{
    sliderOf(slider)->setValue(value); // Change runs inside, when the value changes
}

// Returns an empty string when the entry is neither a line edit nor a label, so a new kind of
// widget in mTexts also needs a branch here and in setText().
QString ConsoleOutputsPanel::text(ConsoleText text) const
{
    QWidget *w = mTexts[static_cast<size_t>(text)];
    if (auto *line = qobject_cast<QLineEdit *>(w))
        return line->text();
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    return {};
}

void ConsoleOutputsPanel::setText(ConsoleText text, const QString &value)
{
    QWidget *w = mTexts[static_cast<size_t>(text)];
    if (auto *line = qobject_cast<QLineEdit *>(w)) {
        line->setText(value);
        // QLineEdit::setText() leaves the cursor at the end, which would scroll a long text to its
        // tail; position 0 shows its beginning. bind() connects no text signal, so writing here
        // calls no handler of `outputs`.
        line->setCursorPosition(0);
    } else if (auto *label = qobject_cast<QLabel *>(w)) {
        label->setText(value);
    }
}

bool ConsoleOutputsPanel::counterClockwise() const
{
    return Option5->isChecked();
}

void ConsoleOutputsPanel::setLampColour(int lamp, std::uint32_t colour)
{
    // Lamps 0 to 4 stand beside pins 6 to 10; other numbers change nothing.
    if (lamp < 0 || lamp >= 5)
        return;
    const auto i = static_cast<size_t>(lamp);
    lampColour[i] = colour;
    // Set for any colour, including one that means off, so it tells a lamp that has been coloured
    // from one still untouched, not on from off.
    lampLit[i] = true;
    QLabel *l = lblLED[i];
    // Without this the label would not paint its own background and the palette colour would stay
    // invisible. The palette is copied and one role replaced, so the label's other colours remain.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, WinColor(colour));
    l->setPalette(p);
}

void ConsoleOutputsPanel::enableArm()
{
    mWindow.console().setGroupEnabled(BoardGroup::D, true);
    // Command8 belongs to group B, so enabling group D does not reach it and it is switched on
    // separately.
    Command8->setEnabledState(true);
}

bool ConsoleOutputsPanel::DelayMs(std::int32_t ms)
{
    // Events run during the wait, so the window can close and this panel can be destroyed before
    // it ends. The lambda holds a QPointer instead of `this`, and tests it before going through it
    // to the console. After the wait, this function touches no member and just hands back the
    // result.
    const QPointer<ConsoleOutputsPanel> self(this);
    return consoleDelayMs(ms, [self] { return !self || self->mWindow.console().unloaded(); });
}
