#pragma once
// The hardware test console ("Arduino Control Panel", arduinoCB) without
// widgets: its own COM port, the choice of port (the "?" detection, RESCAN
// with its probe, the manual choice), OPEN/CLOSE with the 5-second check of
// the board, the status reader `Timer3` and the enabled state of the four
// groups of board controls. The window (board_windows/test_console_window.h)
// binds its controls to the values below and calls the handlers; tests drive
// this object alone.
//
// Connection states:
//   closed     mPortOpen false, mConnected false, port closed, Timer3 off;
//              groups A, B, C off; "OPEN" red and enabled; "?", RESCAN and
//              the port box enabled
//   verifying  mPortOpen true,  mConnected true,  port open,   Timer3 on;
//              "CLOSE" green but disabled; "?" and RESCAN disabled (5 s)
//   connected  mPortOpen true,  mConnected true,  port open,   Timer3 on;
//              groups A, B, C on; "CLOSE" enabled; the port box disabled
// A verification counts the board when the reader showed a board number
// above 0 in Label3(4) and the port is still there. A port that goes away
// while open closes the board ("Board disconnected - click ? to detect..."
// in red). Closing the window (Form_Unload) ends whatever waits: the port
// is closed, Timer3 is off and the waiting handler returns without touching
// anything.
//
// What the window shows, as values (colours are Windows RGB values):
//   portList() portText() comboEnabled()                cmbComPort
//   openCaption() openColour() openEnabled()            cmdOpenCom
//   cportEnabled() rescanEnabled()                      cport "?", Command3 "RESCAN"
//   Label21 / Label39 (text, colour)                    the two status texts
//   Label3[0..4] Label7 Label32 Label33 Label48         readings (Timer3)
//   Text[0..3] lampColour[0..3] Label31[0..3]           digital inputs, lamps Shape1..4
//   Check1[0..3] Check3[0..3]                           show and follow boxes
//   barValue[0..3] barColour[0..3]                      bars cProcessbar1(0..3)
//   groupEnabled(A..D)                                  groups of board controls
// Signals say which of these changed. Message boxes and the manual port
// question go through platform::ui(). Everything runs on the user-interface
// thread; the waits pump events, so the reader and the window's other
// handlers run inside them.
#include "board/com_port.h"
#include "platform/win_color.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <array>
#include <cstdint>

// The groups of board controls that are enabled and disabled together.
enum class BoardGroup {
    A, // the LED ON/OFF buttons and the stepper's GO (disableButton / enableButton)
    B, // PWM, shift patterns, servo, LCD, arm GO/HOME, tone, 7-segment (SetBoardControlsEnabled)
    C, // the eight shift-register bit boxes (a verified connection only)
    D, // the arm's axis and speed sliders (enabled by the arm's HOME only)
};

// One status line as the console reads it, decoded before anything is shown.
struct ConsoleStatusLine {
    std::array<QString, 4> analog;  // E F G H ("" when the field is absent or empty)
    std::array<QString, 5> sensors; // P Q R S T, only values above 0 ("" otherwise)
    std::array<QString, 4> digital; // the character after A B C D ("" when none)
};
// Decodes one line: the analog fields E..H (the E terminator searched after
// the E), the sensor fields P..T (letter before terminator, value above 0)
// and the character after each of A..D.
ConsoleStatusLine parseConsoleStatusLine(const QString &line);

class TestConsole : public QObject {
    Q_OBJECT
public:
    // Status colours.
    static constexpr std::uint32_t kOrange = RGB(240, 165, 36);
    static constexpr std::uint32_t kAmber = RGB(240, 175, 25);
    static constexpr std::uint32_t kBlue = RGB(0, 0, 255);
    static constexpr std::uint32_t kRed = RGB(255, 0, 0);
    static constexpr std::uint32_t kDarkRed = RGB(214, 39, 12);
    static constexpr std::uint32_t kGreen = RGB(13, 199, 134);
    static constexpr std::uint32_t kLightGreen = RGB(15, 214, 78);
    static constexpr std::uint32_t kBlack = RGB(0, 0, 0);
    // The OPEN/CLOSE button and the input lamps.
    static constexpr std::uint32_t kButtonRed = RGB(255, 0, 0);
    static constexpr std::uint32_t kButtonGreen = RGB(0, 255, 0);
    static constexpr std::uint32_t kLampOn = RGB(0, 255, 0);
    static constexpr std::uint32_t kLampOff = RGB(255, 0, 0);
    // The empty bar's colour: the system's window colour.
    static constexpr std::uint32_t kWindowColour = 0x80000005;
    // Bar colours of A0..A3 and the bars' full scale.
    static constexpr std::array<std::uint32_t, 4> kBarColours{RGB(0, 255, 255), RGB(255, 255, 0),
                                                              RGB(128, 255, 0), RGB(255, 192, 128)};
    static constexpr std::int32_t kBarMax = 1024;
    static constexpr int kReaderIntervalMs = 100;
    static constexpr int kVerifyMs = 5000;
    static constexpr int kProbeLast = 99;

    explicit TestConsole(QObject *parent = nullptr);
    ~TestConsole() override;

    // ---- The console's own port ----
    ComPort port{ComPortProfile::testConsole()};
    bool SerOpen(std::int32_t n) { return port.openPort(n); }
    void SerClose() { port.SerClose(); }
    // The one writer on the console's port (its panels and the chat bot);
    // nothing while the port is closed.
    virtual void SerWrite(const QString &text) { port.SerWrite(text); }
    QString SerReadLine() { return port.SerReadLine(); }
    QString SerLastErrorText() const { return port.SerLastErrorText(); }

    QTimer Timer3; // the status reader, every 100 ms

    // ---- State ----
    bool mConnected = false;  // the port is open for the board (also while verifying)
    bool mPortOpen = false;   // what OPEN/CLOSE does next
    QString mOpenedPort;      // the port of the last successful open
    QString mDetectedPort;    // the port found or typed
    bool mShownOnce = false;  // the first activation of this load ran
    bool mOpening = false;    // OpenBoard runs
    // The window has unloaded: every wait ends and nothing more is shown.
    bool unloaded() const { return mUnloaded; }

    // ---- The window's events ----
    void Form_Load();
    void Form_Activate();
    void Form_Unload();

    // ---- Connection and detection ----
    void cmdOpenCom_click();
    void OpenBoard();
    void CloseBoard();
    void Command3_click(); // RESCAN
    void cport_click();    // "?"
    // The port listing: the present ports by number, the first selected.
    void ScanComPorts();
    // Tries COM1..COM99 with a full open, lists those that open (by number)
    // and shows the highest; the list is emptied first. Stops when the
    // window unloads.
    void ProbeComPorts();
    // Finds a USB-serial adapter or an Arduino among the named ports; else
    // asks for the port (SelectPortManually).
    bool DetectBoardPort();
    // After a detection that found or was given a port (the first
    // activation, "?"): Label21 says which, in place of an older "Could not
    // detect ..." or "No Arduino ..." that would contradict it.
    void showDetectedPort();
    static bool IsUsbSerialName(const QString &name);
    // The manual choice: `deviceList` is the lines "  <name> (COMn)" CR LF.
    bool SelectPortManually(const QString &deviceList);
    static QString TrimAtNull(const QString &text);
    bool ComPortListed(const QString &text) const;
    void SortComPortList();

    // ---- Status display ----
    void Timer3_Timer();
    // Shows one status line (the reader's steps after the read).
    void showStatusLine(const QString &line);
    // The show boxes Check1(i) and follow boxes Check3(i), as the user ticks them.
    void setCheck1(int i, bool ticked);
    void setCheck3(int i, bool ticked);

    // ---- Groups of board controls ----
    void disableButton();
    void enableButton();
    void SetBoardControlsEnabled(bool enabled);
    void setGroupEnabled(BoardGroup group, bool enabled);
    bool groupEnabled(BoardGroup group) const { return mGroups[static_cast<size_t>(group)]; }

    // Waits the milliseconds while events run (nothing for 0 or less). The
    // window may close meanwhile: callers look at `unloaded()` afterwards
    // and stop (the port is closed by then, so nothing more is sent).
    static void DelayMs(std::int32_t ms);

    // ---- What the window shows ----
    const QStringList &portList() const { return mPortList; }
    const QString &portText() const { return mPortText; }
    bool comboEnabled() const { return mComboEnabled; }
    const QString &openCaption() const { return mOpenCaption; }
    std::uint32_t openColour() const { return mOpenColour; }
    bool openEnabled() const { return mOpenEnabled; }
    bool cportEnabled() const { return mCportEnabled; }
    bool rescanEnabled() const { return mRescanEnabled; }
    // What the user picks or types in the port box.
    void setPortText(const QString &text);

    struct Status {
        QString text;
        std::uint32_t colour = kBlack;
    };
    Status Label21{QStringLiteral("Could not detect your Arduino board..., Click ? to check..."), kBlack};
    Status Label39;

    std::array<QString, 5> Label3; // A0..A3 and the board number
    QString Label7;                // sonar
    QString Label32;               // humidity
    QString Label33;               // temperature
    QString Label48;               // load cell
    std::array<QString, 4> Text;   // Text1..Text4: the character after A..D
    std::array<std::uint32_t, 4> lampColour{kLampOff, kLampOff, kLampOff, kLampOff}; // Shape1..Shape4
    std::array<QString, 4> Label31{QStringLiteral("OFF"), QStringLiteral("OFF"), QStringLiteral("OFF"),
                                   QStringLiteral("OFF")};
    std::array<bool, 4> Check1{};                     // show A0..A3
    std::array<bool, 4> Check3{false, false, false, true}; // follow pins 5, 4, 3, 2
    std::array<std::int32_t, 4> barValue{};
    std::array<std::uint32_t, 4> barColour{kWindowColour, kWindowColour, kWindowColour, kWindowColour};

signals:
    // The port list, text, box or buttons changed.
    void portControlsChanged();
    // Label21 or Label39 changed.
    void statusChanged();
    // Readings, lamps, boxes or bars changed.
    void readingsChanged();
    // A group of board controls was enabled or disabled.
    void groupsChanged();

private:
    void setLabel21(const QString &text, std::uint32_t colour);
    void setLabel39(const QString &text, std::uint32_t colour);
    void setLabel39Text(const QString &text);
    void setOpenButton(const QString &caption, std::uint32_t colour, bool enabled);
    void setSearchButtons(bool enabled); // "?" and RESCAN
    void choosePort(const QString &port); // adds it unless listed, shows it, enables OPEN
    void onPortGone();
    // The verification's end: connected, or closed with its reason.
    void finishVerification(const QString &port);

    QStringList mPortList;
    QString mPortText;
    bool mComboEnabled = true;
    QString mOpenCaption = QStringLiteral("OPEN");
    std::uint32_t mOpenColour = kButtonRed;
    bool mOpenEnabled = true;
    bool mCportEnabled = true;
    bool mRescanEnabled = true;
    std::array<bool, 4> mGroups{};
    bool mUnloaded = false;
};
