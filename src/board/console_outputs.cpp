/*
 * Turns the test console's control events into command lines for the board and keeps the related
 * boxes and sliders in step. Input arrives through the click handlers or through sliderChanged,
 * and text, slider positions and output all pass through the host. Moving a slider from code runs
 * its change handler inside the call, so many routines here re-enter this class and may send lines
 * before they continue. That makes the order of setText, setSlider and SerWrite matter. Sequences
 * with waits stop as soon as a wait reports false, and pass that result up to their caller.
 */
#include "board/console_outputs.h"

#include "board/board_commands.h"
#include "model/helpers.h"
#include "model/slider_text.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "platform/win_color.h"

#include <QScopedValueRollback>
#include <algorithm>

namespace {

// Indexed by the numeric value of ConsoleSlider, so the rows must stay in the order of that enum,
// where HScroll2 and SSpd come before the arm axes.
constexpr ConsoleSliderRange kSliders[kConsoleSliderCount] = {
    {"HScroll1", 0, 255}, {"HScroll9", 0, 255}, {"HScroll10", 0, 255}, {"HScroll2", 0, 180},
    {"SSpd", 0, 100},     {"HScroll3", 0, 180}, {"HScroll4", 0, 180},  {"HScroll5", 0, 180},
    {"HScroll6", 0, 180}, {"HScroll7", 0, 180}, {"HScroll11", 0, 180}, {"HScroll8", 0, 100},
};

// Indexed by the numeric value of ConsoleText. The seven Text8 names must also stay together,
// because Text8(i) finds its entry by adding i to the first one.
const char *const kTextNames[kConsoleTextCount] = {
    "ssValue(0)", "ssValue(1)", "ssValue(2)", "Text10",   "Text11",   "Text5",    "Text6",
    "sNum",       "Spos",       "SDV",        "Text8(0)", "Text8(1)", "Text8(2)", "Text8(3)",
    "Text8(4)",   "Text8(5)",   "Text8(6)",   "Text9",    "Text7",
};

// The PWM rows: slider, value box and channel character.
struct PwmRow {
    ConsoleSlider slider;
    ConsoleText box;
    char16_t channel;
};
constexpr PwmRow kPwmRows[3] = {
    {ConsoleSlider::HScroll1, ConsoleText::ssValue0, u'6'},
    {ConsoleSlider::HScroll9, ConsoleText::ssValue1, u'9'},
    {ConsoleSlider::HScroll10, ConsoleText::ssValue2, u'7'}, // pin 10 is channel "7"
};

// The home pose: axes 1..6, then the speed.
constexpr int kHome[7] = {96, 122, 90, 33, 78, 86, 20};

QString pwmLine(char16_t channel, int value)
{
    return board::PwmCommand(QChar(channel), board::pwmValueThreeDigits(value));
}

} // namespace

ConsoleSliderRange consoleSliderRange(ConsoleSlider slider)
{
    return kSliders[static_cast<int>(slider)];
}

QString consoleTextName(ConsoleText text)
{
    return QString::fromLatin1(kTextNames[static_cast<int>(text)]);
}

// Waits in short slices so that events keep running and a vanished window is noticed soon. The
// gone test comes first, so even a zero wait returns false when the window has already closed.
bool consoleDelayMs(std::int32_t ms, const std::function<bool()> &gone)
{
    if (gone())
        return false;
    if (ms <= 0)
        return true;
    const std::uint32_t start = platform::clock().tickCount();
    const auto wanted = static_cast<std::uint32_t>(ms);
    for (;;) {
        const std::uint32_t elapsed = platform::ticksSince(start);
        if (elapsed >= wanted)
            return !gone();
        // A slice is at most 11 ms. With 100 ms wanted and 95 elapsed, min(10, 5) + 1 gives 6 ms;
        // the extra millisecond keeps the last slice from ending just short of the target and
        // spinning.
        platform::pumpEventsFor(static_cast<int>(std::min<std::uint32_t>(10, wanted - elapsed)) + 1);
        if (gone())
            return false;
    }
}

ConsoleOutputs::ConsoleOutputs(ConsoleOutputsHost &host) : mHost(host) {}

// Resets the remembered servo and arm state along with the texts. The sliders are not moved, so no
// change handler runs and nothing is sent to the board.
void ConsoleOutputs::Form_Load()
{
    mPanelServo = QChar();
    mArmAngle = {};
    mArmSpeed = QStringLiteral("0");
    for (const ConsoleText box : {ConsoleText::ssValue0, ConsoleText::ssValue1, ConsoleText::ssValue2,
                                  ConsoleText::Text10, ConsoleText::Text11, ConsoleText::Text5, ConsoleText::Text6,
                                  ConsoleText::Text9, ConsoleText::Text7})
        mHost.setText(box, QString());
    mHost.setText(ConsoleText::sNum, QStringLiteral("0"));
    mHost.setText(ConsoleText::Spos, QStringLiteral("128"));
    mHost.setText(ConsoleText::SDV, QStringLiteral("10"));
    for (int i = 0; i < 7; ++i)
        mHost.setText(Text8(i), QStringLiteral("0"));
}

ConsoleSlider ConsoleOutputs::axisSlider(int axis)
{
    static constexpr ConsoleSlider kAxes[6] = {ConsoleSlider::HScroll3, ConsoleSlider::HScroll4,
                                               ConsoleSlider::HScroll5, ConsoleSlider::HScroll6,
                                               ConsoleSlider::HScroll7, ConsoleSlider::HScroll11};
    // An axis outside 1..6 is pulled to the nearest end, so the table is never read out of bounds.
    return kAxes[std::clamp(axis, 1, 6) - 1];
}

ConsoleText ConsoleOutputs::axisBox(int axis)
{
    // Axis 6 writes Text8(6); Text8(5) is the speed.
    return Text8(axis == 6 ? 6 : std::clamp(axis, 1, 5) - 1);
}

// The arm sliders share one handler and are told apart by axis number. HScroll11 is axis 6, while
// HScroll8 is the arm speed and has its own handler.
void ConsoleOutputs::sliderChanged(ConsoleSlider slider)
{
    switch (slider) {
    case ConsoleSlider::HScroll1:
        HScroll1_Change();
        break;
    case ConsoleSlider::HScroll9:
        HScroll9_Change();
        break;
    case ConsoleSlider::HScroll10:
        HScroll10_Change();
        break;
    case ConsoleSlider::HScroll2:
        HScroll2_Change();
        break;
    case ConsoleSlider::SSpd:
        SSpd_Change();
        break;
    case ConsoleSlider::HScroll3:
        armAxisChange(1);
        break;
    case ConsoleSlider::HScroll4:
        armAxisChange(2);
        break;
    case ConsoleSlider::HScroll5:
        armAxisChange(3);
        break;
    case ConsoleSlider::HScroll6:
        armAxisChange(4);
        break;
    case ConsoleSlider::HScroll7:
        armAxisChange(5);
        break;
    case ConsoleSlider::HScroll11:
        armAxisChange(6);
        break;
    case ConsoleSlider::HScroll8:
        HScroll8_Change();
        break;
    }
}

// ---- Shift register ----

void ConsoleOutputs::Check2_Click(int bit)
{
    if (bit < 0 || bit > 7)
        return;
    // Sends the state the box has now, so the host must have updated the box before it calls this.
    mHost.SerWrite(board::ShiftBitCommand(QString::number(bit), mHost.box(bit)));
}

// A pattern step: the box first (which sends the bit's line when the box
// changes), then the same line again.
void ConsoleOutputs::setBit(int bit, bool on)
{
    // When the box changes, Check2_Click sends the line inside this call and the board gets it
    // twice. When the box already has that state, only the line below goes out.
    mHost.setBox(bit, on);
    mHost.SerWrite(board::ShiftBitCommand(QString::number(bit), on));
}

bool ConsoleOutputs::pause()
{
    return mHost.DelayMs(kPatternWaitMs);
}

bool ConsoleOutputs::stepThenClear(int bit)
{
    setBit(bit, true);
    if (!pause())
        return false;
    setBit(bit, false);
    return true;
}

void ConsoleOutputs::SH_ALLOFF_click()
{
    for (int bit = 0; bit < 8; ++bit)
        setBit(bit, false);
}

bool ConsoleOutputs::Command13_click()
{
    // Lights the bits from 0 up to 7 and leaves them on, then clears them from 7 down to 0. If the
    // window goes during a wait, the bits stay as they are.
    for (int bit = 0; bit < 8; ++bit) {
        setBit(bit, true);
        if (!pause())
            return false;
    }
    for (int bit = 7; bit >= 0; --bit) {
        setBit(bit, false);
        if (!pause())
            return false;
    }
    return true;
}

bool ConsoleOutputs::Command14_click()
{
    for (int bit = 0; bit < 8; ++bit)
        if (!stepThenClear(bit))
            return false;
    for (int bit = 7; bit >= 0; --bit)
        if (!stepThenClear(bit))
            return false;
    return true;
}

bool ConsoleOutputs::pingPong()
{
    // Bits k and k + 4 move as a pair: 0 and 4, 1 and 5, up to 3 and 7, then back. The pair 3 and
    // 7 runs twice in a row at the turn, which makes eight waits in all.
    const auto pair = [this](int k) {
        setBit(k, true);
        setBit(k + 4, true);
        if (!pause())
            return false;
        setBit(k, false);
        setBit(k + 4, false);
        return true;
    };
    for (int k = 0; k <= 3; ++k)
        if (!pair(k))
            return false;
    for (int k = 3; k >= 0; --k)
        if (!pair(k))
            return false;
    return true;
}

bool ConsoleOutputs::Command15_click()
{
    return pingPong();
}

bool ConsoleOutputs::Command16_click()
{
    seedRandom(random);
    for (int n = 0; n < 8; ++n) {
        // The product is cut to a whole number, so 0.99 gives 7. The clamp keeps a result of 1.0
        // from naming a bit 8. The same bit may come up more than once.
        const int bit = std::clamp(static_cast<int>(random.next() * 8.0f), 0, 7);
        if (!stepThenClear(bit))
            return false;
    }
    return true;
}

bool ConsoleOutputs::Command17_click()
{
    return pingPong();
}

bool ConsoleOutputs::Command18_click()
{
    // The && chain stops at the first pattern that returns false, so no later pattern touches the
    // host after the window has gone.
    return Command13_click() && Command14_click() && Command15_click() && Command16_click()
        && Command17_click();
}

// ---- LEDs ----

void ConsoleOutputs::cmdLED_click(int index)
{
    if (index < 0 || index > 9)
        return;
    try {
        // Buttons come in pairs, the even one for on and the odd one for off. Index 7 gives pin 6
        // + 3 = 9, lamp 3, off.
        const bool on = index % 2 == 0;
        mHost.SerWrite(board::DigitalOutCommand(6 + index / 2, on, true));
        mHost.setLampColour(index / 2, on ? kLampOn : kLampOff);
    } catch (...) {
        // The LED handler ends quietly.
    }
}

// ---- PWM ----

void ConsoleOutputs::pwmChange(int row)
{
    const PwmRow &r = kPwmRows[row];
    // Without a connection the box keeps its old text and nothing is sent. Only the first row
    // shows the message; the other two return silently.
    if (!mHost.connected()) {
        if (row == 0)
            platform::ui().messageBox(TranslateText(QStringLiteral("Device not ready.")), platform::MsgButtons::OK,
                                      platform::MsgIcon::Exclamation);
        return;
    }
    const int value = mHost.slider(r.slider);
    mHost.setText(r.box, QString::number(value));
    // The row's ">>" sends the value itself once the slider has moved.
    if (!mPwmButtonSending)
        mHost.SerWrite(pwmLine(r.channel, value));
}

void ConsoleOutputs::Command1_click(int row)
{
    if (row < 0 || row > 2)
        return;
    const PwmRow &r = kPwmRows[row];
    // The typed value, limited to the slider's range for the button's own
    // send as well: a PWM value has three digits at most.
    const ConsoleSliderRange range = consoleSliderRange(r.slider);
    const int value = sliderValueClamped(mHost.text(r.box), range.min, range.max);
    // One press, one line: the slider follows (and rewrites the box) without
    // sending a line of its own.
    {
        // The flag is read by pwmChange, which runs inside setSlider. The rollback restores it on
        // leaving the block, even by an exception, so later slider moves send their own lines
        // again.
        const QScopedValueRollback<bool> buttonSends(mPwmButtonSending, true);
        mHost.setSlider(r.slider, value);
    }
    // The send cannot be left to the slider: if it already stands at this value, its handler does
    // not run and the press would send nothing.
    mHost.SerWrite(pwmLine(r.channel, value));
}

// ---- Tone, stepper, LCD, 7-segment ----

bool ConsoleOutputs::Command10_click()
{
    mHost.SerWrite(board::ToneCommand(QStringLiteral("8"), QStringLiteral("1026"), QStringLiteral("400")));
    // The wait separates the two tones. If the window goes meanwhile, the second one is not sent.
    if (!mHost.DelayMs(500))
        return false;
    mHost.SerWrite(board::ToneCommand(QStringLiteral("8"), QStringLiteral("1078"), QStringLiteral("200")));
    return true;
}

void ConsoleOutputs::ST_SD_click()
{
    QString steps = TrimBlanks(mHost.text(ConsoleText::Text10));
    // Direction travels as the sign of the step count, so "200" becomes "-200" when
    // counter-clockwise is chosen.
    if (mHost.counterClockwise())
        steps.prepend(u'-');
    mHost.SerWrite(board::StepperCommand(steps, TrimBlanks(mHost.text(ConsoleText::Text11))));
}

void ConsoleOutputs::sendLcdLine(int line)
{
    // Every line number other than 1 takes its text from the second box.
    const QString text = mHost.text(line == 1 ? ConsoleText::Text5 : ConsoleText::Text6);
    mHost.SerWrite(board::LcdLineCommand(line, board::fitToWidth(text, 19)));
}

void ConsoleOutputs::Command5_click()
{
    sendLcdLine(1);
}

void ConsoleOutputs::Command6_click()
{
    sendLcdLine(2);
}

bool ConsoleOutputs::Command7_click()
{
    sendLcdLine(1);
    if (!mHost.DelayMs(100))
        return false;
    sendLcdLine(2);
    return true;
}

void ConsoleOutputs::XpBs1_click()
{
    mHost.SerWrite(board::SegmentNumberCommand(LTrimBlanks(mHost.text(ConsoleText::sNum))));
}

void ConsoleOutputs::XpBs2_click()
{
    // The time is read once, so hour and minute belong to the same moment even when the minute
    // turns over.
    const QTime now = platform::clock().now().time();
    mHost.SerWrite(board::SegmentTimeCommand(now.hour(), now.minute()));
}

// ---- Servo test ----

void ConsoleOutputs::SSpd_Change()
{
    // Only the label is updated. The new speed reaches the board with the next servo line, which
    // reads it back from SDV.
    mHost.setText(ConsoleText::SDV, QString::number(mHost.slider(ConsoleSlider::SSpd)));
}

void ConsoleOutputs::sendPanelServo()
{
    mHost.SerWrite(board::PanelServoCommand(mPanelServo, LTrimBlanks(mHost.text(ConsoleText::Spos)),
                                            LTrimBlanks(mHost.text(ConsoleText::SDV))));
}

void ConsoleOutputs::HScroll2_Change()
{
    mHost.setText(ConsoleText::Spos, QString::number(mHost.slider(ConsoleSlider::HScroll2)));
    // Until an option has picked a pin there is no servo letter to address, so the move shows in
    // the box only.
    if (mPanelServo.isNull())
        return;
    sendPanelServo();
}

void ConsoleOutputs::Command4_click()
{
    const ConsoleSliderRange range = consoleSliderRange(ConsoleSlider::HScroll2);
    // If this moves the slider, HScroll2_Change rewrites the position box and sends a line for the
    // chosen servo; the send below then follows as a second one.
    mHost.setSlider(ConsoleSlider::HScroll2, sliderValueClamped(mHost.text(ConsoleText::Spos), range.min, range.max));
    if (mPanelServo.isNull())
        return;
    sendPanelServo();
}

// ---- Robot arm ----

QString ConsoleOutputs::BuildArmPoseLine() const
{
    QStringList fields;
    // Index 6 is axis 6 and index 5 is the speed, so they are swapped here to put the six axes
    // first and the speed last.
    for (const int i : {0, 1, 2, 3, 4, 6, 5})
        fields << LTrimBlanks(mHost.text(Text8(i)));
    return QStringLiteral("L") + fields.join(u',');
}

void ConsoleOutputs::armAxisChange(int axis)
{
    if (axis < 1 || axis > 6)
        return;
    QString &angle = mArmAngle[static_cast<size_t>(axis - 1)];
    // The angle is kept without the degree sign, which is added for the box only, so the servo
    // command gets a bare number. Axis 6 at 86 stores "86", shows "86°" and sends 86.
    angle = QString::number(mHost.slider(axisSlider(axis)));
    mHost.setText(axisBox(axis), angle + kDegree);
    // The pose line is built from the boxes, so it has to come after the axis box has been
    // updated.
    mHost.setText(ConsoleText::Text9, BuildArmPoseLine());
    mHost.SerWrite(board::ServoCommand(board::servoLetterForAxis(axis), LTrimBlanks(angle), LTrimBlanks(mArmSpeed)));
}

void ConsoleOutputs::HScroll8_Change()
{
    // Sends nothing by itself: the remembered speed goes out with the next axis move.
    mArmSpeed = QString::number(mHost.slider(ConsoleSlider::HScroll8));
    mHost.setText(Text8(5), mArmSpeed);
    mHost.setText(ConsoleText::Text9, BuildArmPoseLine());
}

void ConsoleOutputs::Command8_click()
{
    // Control characters go out as blanks (a pasted line break cannot start
    // a second command), and the boxes are filled from what went out.
    const QString line = TrimBlanks(board::commandText(mHost.text(ConsoleText::Text7)));
    if (line.isEmpty())
        return;
    mHost.SerWrite(board::TypedCommand(line));
    const board::ArmPoseFields pose = board::splitArmPose(line);
    // The line has been sent by now. If the split reports fewer than six terminated fields, it is
    // not treated as a full pose, and the boxes and sliders stay as they were.
    if (pose.terminated < 6)
        return;
    // All boxes are filled before any slider moves, because each move rebuilds the pose line from
    // all of them and would otherwise mix old and new values.
    for (int axis = 1; axis <= 6; ++axis)
        mHost.setText(axisBox(axis), TrimBlanks(pose.axes[static_cast<size_t>(axis - 1)]));
    mHost.setText(Text8(5), TrimBlanks(pose.rest));
    // Axes 1..6, then the speed: the axis commands of this press carry the
    // speed from before it.
    for (int axis = 1; axis <= 6; ++axis) {
        const ConsoleSliderRange range = consoleSliderRange(axisSlider(axis));
        // A slider that really moves sends its own servo line and rewrites its box with the
        // limited value and a degree sign, so "200" ends up as "180°".
        mHost.setSlider(axisSlider(axis), sliderValueClamped(mHost.text(axisBox(axis)), range.min, range.max));
    }
    const ConsoleSliderRange speed = consoleSliderRange(ConsoleSlider::HScroll8);
    mHost.setSlider(ConsoleSlider::HScroll8, sliderValueClamped(mHost.text(Text8(5)), speed.min, speed.max));
}

void ConsoleOutputs::Command9_click()
{
    for (int axis = 1; axis <= 6; ++axis)
        mHost.setText(axisBox(axis), QString::number(kHome[axis - 1]) + kDegree);
    mHost.setText(Text8(5), QString::number(kHome[6]));
    // Set before the sliders move, so each axis command sent by this press already carries the
    // home speed of 20. GO differs here: its speed follows the axes.
    mArmSpeed = QString::number(kHome[6]);
    mHost.enableArm();
    for (int axis = 1; axis <= 6; ++axis)
        mHost.setSlider(axisSlider(axis), kHome[axis - 1]);
    mHost.setSlider(ConsoleSlider::HScroll8, kHome[6]);
    // Sent after the moves, so the full home line also reaches the board when the sliders already
    // stood at home and sent nothing.
    mHost.SerWrite(board::ArmHomeCommand());
    // The command ends with a line feed, which is cut off for display. This also replaces the pose
    // lines that the slider handlers wrote on the way.
    mHost.setText(ConsoleText::Text9, board::ArmHomeCommand().chopped(1));
}
