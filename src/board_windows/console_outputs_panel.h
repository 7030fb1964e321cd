#pragma once
// The test console's manual outputs, servo test and robot arm on screen: a
// panel of arduinoCB that only binds its widgets to the headless
// ConsoleOutputs (board/console_outputs.h) and is its host. The window adds
// the panel when it is built; the panel puts its controls into the window's
// groups of board controls, so they follow the connection.
//
// How the widgets keep the host's rules:
//   - the bit boxes Check2(0..7) send from `toggled`, so a box set by a
//     pattern sends like a box ticked by hand, and a box already in that
//     state sends nothing;
//   - the sliders are ctlTcrollBar, which raises Change inside setValue;
//   - the servo options Option3/Option1/Option2 are auto-exclusive radio
//     buttons alone in their frame: they start with none chosen, and once
//     one is chosen one stays chosen;
//   - every wait is consoleDelayMs, which ends as soon as the window has
//     unloaded (or the panel has gone); the sequence then stops there and
//     touches nothing more.
// The LED lamps also show what the chat bot switches (arduinoCB's
// ledColourChanged).
#include "board/console_outputs.h"

#include <QWidget>
#include <array>
#include <cstdint>

class arduinoCB;
class ctlTcrollBar;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class XpBs;

class ConsoleOutputsPanel : public QWidget, public ConsoleOutputsHost {
    Q_OBJECT
public:
    // Builds the controls, adds itself to `window` and sets the start state.
    explicit ConsoleOutputsPanel(arduinoCB &window);

    ConsoleOutputs outputs{*this};

    // ---- Controls ----
    // Shift register.
    std::array<QCheckBox *, 8> Check2{}; // bits 0..7, bit 0 at the top
    XpBs *Command13 = nullptr;           // "one after another"
    XpBs *Command14 = nullptr;           // "one at a time"
    XpBs *Command15 = nullptr;           // "ping pong"
    XpBs *Command16 = nullptr;           // "Random"
    XpBs *Command17 = nullptr;           // "marquee"
    XpBs *Command18 = nullptr;           // "Play ALL"
    XpBs *SH_ALLOFF = nullptr;           // "OFF ALL"
    QLabel *Label30 = nullptr;           // "DEMO" above the pattern buttons
    // Digital outputs: pins 6..10, ON at even and OFF at odd indexes.
    std::array<XpBs *, 10> cmdLED{};
    std::array<QLabel *, 5> Label8{};    // "Pin 6" .. "Pin 10"
    std::array<QLabel *, 5> lblLED{};    // the pins' lamps
    // PWM rows of pins 6, 9, 10.
    ctlTcrollBar *HScroll1 = nullptr;
    ctlTcrollBar *HScroll9 = nullptr;
    ctlTcrollBar *HScroll10 = nullptr;
    std::array<QLineEdit *, 3> ssValue{};
    std::array<XpBs *, 3> Command1{};
    // Tone, stepper.
    XpBs *Command10 = nullptr;           // "TONE"
    QLineEdit *Text10 = nullptr;         // steps
    QLineEdit *Text11 = nullptr;         // speed
    QRadioButton *Option4 = nullptr;     // "CW"
    QRadioButton *Option5 = nullptr;     // "CCW"
    XpBs *ST_SD = nullptr;               // "GO"
    // LCD, 7-segment.
    QLineEdit *Text5 = nullptr;          // line 1
    QLineEdit *Text6 = nullptr;          // line 2
    XpBs *Command5 = nullptr;
    XpBs *Command6 = nullptr;
    XpBs *Command7 = nullptr;            // ">>>" both lines
    QLineEdit *sNum = nullptr;
    XpBs *XpBs1 = nullptr;               // the number
    XpBs *XpBs2 = nullptr;               // the PC's clock
    // Servo test.
    QRadioButton *Option3 = nullptr;     // "Pin 11"
    QRadioButton *Option1 = nullptr;     // "Pin 12"
    QRadioButton *Option2 = nullptr;     // "Pin 13"
    ctlTcrollBar *HScroll2 = nullptr;    // position
    QLineEdit *Spos = nullptr;
    XpBs *Command4 = nullptr;
    ctlTcrollBar *SSpd = nullptr;        // speed
    QLabel *SDV = nullptr;
    // Robot arm.
    std::array<ctlTcrollBar *, 6> armAxes{}; // HScroll3..HScroll7, HScroll11
    ctlTcrollBar *HScroll8 = nullptr;        // speed
    std::array<QLineEdit *, 7> Text8{};      // axes 1..5 at 0..4, speed at 5, axis 6 at 6
    QLineEdit *Text9 = nullptr;              // the pose line, shown only
    QLineEdit *Text7 = nullptr;              // the line GO sends
    XpBs *Command8 = nullptr;                // "GO"
    XpBs *Command9 = nullptr;                // "HOME"

    ctlTcrollBar *sliderOf(ConsoleSlider slider) const;
    // The colour a lamp shows (Windows RGB), or none yet.
    std::array<std::uint32_t, 5> lampColour{};
    std::array<bool, 5> lampLit{};

    // ---- ConsoleOutputsHost ----
    void SerWrite(const QString &line) override;
    bool connected() const override;
    bool box(int bit) const override;
    void setBox(int bit, bool ticked) override;
    int slider(ConsoleSlider slider) const override;
    void setSlider(ConsoleSlider slider, int value) override;
    QString text(ConsoleText text) const override;
    void setText(ConsoleText text, const QString &value) override;
    bool counterClockwise() const override;
    void setLampColour(int lamp, std::uint32_t colour) override;
    void enableArm() override;
    bool DelayMs(std::int32_t ms) override;

private:
    QWidget *buildShiftRegister();
    QWidget *buildDigitalOutputs();
    QWidget *buildPwm();
    QWidget *buildTone();
    QWidget *buildStepper();
    QWidget *buildLcd();
    QWidget *buildSevenSegment();
    QWidget *buildServo();
    QWidget *buildArm();
    void bind();
    void joinGroups();

    arduinoCB &mWindow;
    std::array<ctlTcrollBar *, kConsoleSliderCount> mSliders{};
    std::array<QWidget *, kConsoleTextCount> mTexts{}; // QLineEdit, or the label SDV
};
