#pragma once
// The board's command set: every command text the PC sends, built in one
// place. A command is one line: a command character, its arguments and a
// line feed, written with one SerWrite; the board never answers a command
// (only "*" makes it send a status line). The builders return the complete
// line including its line feed; a builder that gets an argument it has no
// command for returns "" (SerWrite sends nothing for "").
//
// Texts from flowcharts and users go into commands as they are, except that
// control characters (CR, LF, TAB, ...) become blanks: a value can never end
// a command early or start another one. Numbers the program formats itself
// always use "." as the decimal point.
//
//   BoardQuery            "*"
//   DigitalOutCommand     "a".."j" (on/off of pins 6..10), pulse form + "000"
//   ShiftBitCommand       "A" bit "," 1|0
//   PwmCommand            channel value  (channel "6" pin 6, "9" pin 9, "7" pin 10)
//   SegmentNumberCommand  "3" number
//   SegmentTimeCommand    "2" hour "," minute
//   LcdLineCommand        "4" text (line 1) | "5" text (line 2)
//   ServoAttachCommand    "1" | "0"
//   ServoCommand          letter angle "," speed   (P Q R V T U: pins 6 9 10 11 12 13)
//   PanelServoCommand     "W"|"X"|"Z" position "," speed
//   ArmPoseCommand        "L" a1 "," .. a6 "," speed
//   StepperCommand        "Y" steps "," speed    (steps "-n" turn counter-clockwise)
//   ToneCommand           "B" pin "," frequency "," duration
//   TypedCommand          any text a user typed as a command line
#include <QChar>
#include <QString>
#include <QStringList>
#include <array>

namespace board {

// The text with every control character replaced by a blank.
QString commandText(const QString &text);

QString BoardQuery();

// The on or off letter of a digital output pin 6..10; a null QChar for
// another pin.
QChar digitalOutLetter(int pin, bool on);
// The pin (6..10) a pin text names exactly ("6".."10"), or 0.
int digitalOutPin(const QString &pinText);
// The letter alone, or with "000" (the pulse form, the test console and the
// chat bot); "" for a pin outside 6..10.
QString DigitalOutCommand(int pin, bool on, bool withZeros = false);

QString ShiftBitCommand(const QString &bit, bool on);
// The eight commands that set bits 0..7 to the state, in this order.
QStringList ShiftAllCommands(bool on);

// The PWM channel of a pin text: "6" -> '6', "9" -> '9', "10" -> '7'; null
// for any other text.
QChar pwmChannel(const QString &pinText);
QString PwmCommand(QChar channel, const QString &value);
// A PWM value with zeros in front up to three digits (7 -> "007").
QString pwmValueThreeDigits(int value);

QString SegmentNumberCommand(const QString &number);
QString SegmentTimeCommand(int hour, int minute);

// line 1 or 2; "" for another line.
QString LcdLineCommand(int line, const QString &text);
// The text followed by blanks up to the width (a longer text stays whole).
QString padRight(const QString &text, int width);
// The text padded with blanks or cut to exactly the width.
QString fitToWidth(const QString &text, int width);
// A number as the LCD panel block shows it: at most two decimals, no
// leading zero before the point and the point always kept ("12." for 12,
// ".5" for 0.5); "." is the decimal point in every locale.
QString lcdNumberText(double value);

QString ServoAttachCommand(bool attach);
// The servo letter of robot-arm axis 1..6 (P Q R V T U); null otherwise.
QChar servoLetterForAxis(int axis);
QString ServoCommand(QChar letter, const QString &angle, const QString &speed);
QString PanelServoCommand(QChar letter, const QString &position, const QString &speed);
QString ArmPoseCommand(const QStringList &angles, const QString &speed);
// The arm's home pose.
QString ArmHomeCommand();

QString StepperCommand(const QString &steps, const QString &speed);
QString ToneCommand(const QString &pin, const QString &frequency, const QString &duration);
// A command line the user typed whole (the arm's teach window); "" for "".
QString TypedCommand(const QString &text);

// A pose line of the arm, "L" a1 "," .. a6 "," speed, cut at its first six
// commas. The first character (normally "L") is skipped whatever it is.
struct ArmPoseFields {
    // Axis k's text: from the previous comma (or the second character) up to
    // comma k; the first field that no comma ends runs to the end of the
    // line, and the ones after it are "".
    std::array<QString, 6> axes;
    // How many of the six axis fields a comma ends (0..6).
    int terminated = 0;
    // The line starts with a comma: axis 1 has no place at all.
    bool startsWithComma = false;
    // Everything after the sixth comma ("" with fewer commas).
    QString rest;
    // Six commas and an axis 1 field.
    bool complete() const { return terminated == 6 && !startsWithComma; }
};
ArmPoseFields splitArmPose(const QString &line);

} // namespace board
