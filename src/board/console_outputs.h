#pragma once
// The test console's manual output, servo and robot-arm controls without
// widgets: the handler of every such control and the sequences (OFF ALL, the
// five patterns, Play ALL, TONE, ">>>", HOME, GO) as routines over the small
// interface ConsoleOutputsHost below. The console window binds its check
// boxes, option buttons, XpBs buttons and ctlTcrollBar sliders to a host and
// calls these handlers; tests use a host of values and read the exact lines.
//
//   control (caption)               handler             sends (each + "\n")
//   Check2(0..7) bit boxes          Check2_Click        A<bit>,1 | A<bit>,0
//   SH_ALLOFF "OFF ALL"             SH_ALLOFF_click     bits 0..7 set to 0
//   Command13 "one after another"   Command13_click     bit steps, 16 waits
//   Command14 "one at a time"       Command14_click     bit steps, 16 waits
//   Command15 "ping pong"           Command15_click     bit steps, 8 waits
//   Command16 "Random"              Command16_click     8 random bits, 8 waits
//   Command17 "marquee"             Command17_click     as "ping pong"
//   Command18 "Play ALL"            Command18_click     13, 14, 15, 16, 17: 56 waits
//   cmdLED(0..9) "ON"/"OFF"         cmdLED_click        a000 .. j000 (pins 6..10)
//   HScroll1/9/10 PWM sliders       HScroll*_Change     6vvv / 9vvv / 7vvv, connected only
//   Command1(0..2) PWM ">>"         Command1_click      the typed value, 0..255, one line
//   Command10 "TONE"                Command10_click     B8,1026,400  500 ms  B8,1078,200
//   ST_SD stepper "GO"              ST_SD_click         Y[-]steps,speed
//   Command5/6 LCD ">>"             Command5/6_click    4<line 1> / 5<line 2>, 19 characters
//   Command7 LCD ">>>"              Command7_click      both lines, 100 ms apart
//   XpBs1 7-segment number ">>"     XpBs1_click         3<number>
//   XpBs2 7-segment clock ">>"      XpBs2_click         2<hour>,<minute>
//   Option3/1/2 "Pin 11/12/13"      Option*_Click       nothing (servo Z / W / X)
//   HScroll2 servo position         HScroll2_Change     <Z|W|X><position>,<speed>
//   SSpd servo speed                SSpd_Change         nothing (SDV shows it)
//   Command4 servo ">>"             Command4_click      as HScroll2
//   HScroll3..7, 11 arm axes 1..6   armAxisChange       P Q R V T U<angle>,<speed>
//   HScroll8 arm speed              HScroll8_Change     nothing
//   Command8 arm "GO"               Command8_click      the typed line, then its axes
//   Command9 arm "HOME"             Command9_click      the axes' moves, L96,122,90,33,78,86,20
//
// Every command text comes from board/board_commands.h, so control
// characters in typed texts go out as blanks. Nothing waits for a reply;
// with the console's port closed the host's SerWrite drops every line and
// the controls work on screen all the same.
//
// The host's rules, which the handlers rely on:
//   - setBox and setSlider run the control's change handler at once, inside
//     the call, when (and only when) the state or value changes, exactly as
//     a user's change does (a box's state-change signal, ctlTcrollBar's
//     Change raised inside setValue); setSlider first limits the value to
//     the slider's range (consoleSliderRange).
//   - DelayMs waits while events run and says false once the window has
//     gone; a sequence then returns at once, sending and touching nothing
//     more.
#include "interpreter/random_generator.h"
#include "platform/win_color.h"

#include <QChar>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

// The sliders of the outputs, the servo test and the arm.
enum class ConsoleSlider {
    HScroll1,  // PWM pin 6
    HScroll9,  // PWM pin 9
    HScroll10, // PWM pin 10
    HScroll2,  // servo test position
    SSpd,      // servo test speed
    HScroll3,  // arm axis 1
    HScroll4,  // arm axis 2
    HScroll5,  // arm axis 3
    HScroll6,  // arm axis 4
    HScroll7,  // arm axis 5
    HScroll11, // arm axis 6
    HScroll8,  // arm speed
};
constexpr int kConsoleSliderCount = 12;

struct ConsoleSliderRange {
    const char *name;
    int min, max;
};
// The name and range of a slider (all start at 0).
ConsoleSliderRange consoleSliderRange(ConsoleSlider slider);

// The text boxes and the speed label the handlers read and write.
enum class ConsoleText {
    ssValue0, ssValue1, ssValue2, // PWM value boxes of pins 6, 9, 10
    Text10,                       // stepper steps
    Text11,                       // stepper speed
    Text5,                        // LCD line 1
    Text6,                        // LCD line 2
    sNum,                         // 7-segment number
    Spos,                         // servo test position
    SDV,                          // servo test speed (a label)
    Text8_0, Text8_1, Text8_2, Text8_3, Text8_4, // arm axes 1..5
    Text8_5,                      // arm speed
    Text8_6,                      // arm axis 6
    Text9,                        // the arm's pose line, shown only
    Text7,                        // the arm's command line for GO
};
constexpr int kConsoleTextCount = 19;
// Text8(i), i = 0..6.
constexpr ConsoleText Text8(int i)
{
    return static_cast<ConsoleText>(static_cast<int>(ConsoleText::Text8_0) + i);
}
// The control name of a text ("ssValue(0)", "Text8(6)", "Spos", ...).
QString consoleTextName(ConsoleText text);

class ConsoleOutputsHost {
public:
    virtual ~ConsoleOutputsHost() = default;

    // Writes one command line on the console's port (nothing while closed).
    virtual void SerWrite(const QString &line) = 0;
    // The console's connection flag mConnected.
    virtual bool connected() const = 0;

    // Shift-register box Check2(bit), bit 0..7.
    virtual bool box(int bit) const = 0;
    virtual void setBox(int bit, bool ticked) = 0;

    virtual int slider(ConsoleSlider slider) const = 0;
    virtual void setSlider(ConsoleSlider slider, int value) = 0;

    virtual QString text(ConsoleText text) const = 0;
    virtual void setText(ConsoleText text, const QString &value) = 0;

    // The stepper's "CCW" option (Option5) is chosen.
    virtual bool counterClockwise() const = 0;
    // The back colour of LED lamp lblLED(lamp), lamp 0..4 (a Windows RGB value).
    virtual void setLampColour(int lamp, std::uint32_t colour) = 0;
    // Enables the arm's seven sliders (group D) and its "GO".
    virtual void enableArm() = 0;

    // Waits while events run; false when the window has gone meanwhile.
    virtual bool DelayMs(std::int32_t ms) = 0;
};

// The console's wait: `ms` milliseconds on platform::clock() while events
// run (no sleep beyond the event wait), across the tick count's wrap; ends
// early, with false, as soon as `gone` says so. 0 or less returns at once.
bool consoleDelayMs(std::int32_t ms, const std::function<bool()> &gone);

class ConsoleOutputs {
public:
    static constexpr std::uint32_t kLampOn = RGB(128, 255, 128);  // light green
    static constexpr std::uint32_t kLampOff = RGB(255, 128, 128); // light red
    static constexpr QChar kDegree = QChar(0x00B0);
    static constexpr int kPatternWaitMs = 100;

    explicit ConsoleOutputs(ConsoleOutputsHost &host);

    // The start state of a load: no servo chosen, the arm's remembered
    // angles empty and its speed "0", the boxes' start texts.
    void Form_Load();

    // ---- Shift register ----
    void Check2_Click(int bit);
    void SH_ALLOFF_click();
    // The patterns; false when the window went during one of their waits.
    bool Command13_click(); // one after another
    bool Command14_click(); // one at a time
    bool Command15_click(); // ping pong
    bool Command16_click(); // Random
    bool Command17_click(); // marquee
    bool Command18_click(); // Play ALL

    // ---- LEDs, PWM, tone, stepper, LCD, 7-segment ----
    void cmdLED_click(int index);
    void HScroll1_Change() { pwmChange(0); }
    void HScroll9_Change() { pwmChange(1); }
    void HScroll10_Change() { pwmChange(2); }
    void Command1_click(int row);
    bool Command10_click(); // TONE
    void ST_SD_click();
    void Command5_click();
    void Command6_click();
    bool Command7_click();
    void XpBs1_click();
    void XpBs2_click();

    // ---- Servo test ----
    void Option1_Click() { mPanelServo = u'W'; } // "Pin 12"
    void Option2_Click() { mPanelServo = u'X'; } // "Pin 13"
    void Option3_Click() { mPanelServo = u'Z'; } // "Pin 11"
    void SSpd_Change();
    void HScroll2_Change();
    void Command4_click();

    // ---- Robot arm ----
    void armAxisChange(int axis); // axis 1..6
    void HScroll8_Change();
    void Command8_click(); // GO
    void Command9_click(); // HOME
    QString BuildArmPoseLine() const;

    // Runs the change handler of a slider (what the host calls).
    void sliderChanged(ConsoleSlider slider);

    // The servo letter the options chose: null for none.
    QChar mPanelServo;
    std::array<QString, 6> mArmAngle; // mArmAngle1..6
    QString mArmSpeed = QStringLiteral("0");

    // "Random" seeds this from the clock at each press; tests replace the
    // seeding to know the bits.
    RandomGenerator random{0};
    std::function<void(RandomGenerator &)> seedRandom = [](RandomGenerator &g) { g.seedFromClock(); };

    static ConsoleSlider axisSlider(int axis); // axis 1..6
    static ConsoleText axisBox(int axis);      // axis 1..6

private:
    void setBit(int bit, bool on);
    bool pause();
    bool stepThenClear(int bit);
    bool pingPong();
    void pwmChange(int row);
    // Set while a PWM ">>" moves its slider: the slider's handler then
    // leaves the line to the button.
    bool mPwmButtonSending = false;
    void sendPanelServo();
    void sendLcdLine(int line);

    ConsoleOutputsHost &mHost;
};
