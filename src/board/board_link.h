#pragma once
// The main window's link to the board, without widgets: its COM port, the
// choice of port, the status-line reader `Timer14`, the connect handshake
// and every way the window gives the port up, and the shared board state
// (board_state.h). It is the interpreter's board port.
//
// Connection states:
//   disconnected  port closed, mBoardConnected false, Timer14 off
//   connecting    port open,   mBoardConnected true,  Timer14 on (the 4 s wait)
//   connected     port open,   mBoardConnected true,  Timer14 on
// A connect sends "*" and waits 4 seconds while the reader runs; it counts
// the board when a status line brought a board field above 0 and the port
// is still open at the end. A port that disappears disconnects at once.
//
// The display is held here as plain values (`displayChanged`) and status
// texts (`statusText`, which shares the status label with the chooser's
// texts); the main window binds them to its controls:
//   lampColour()       Shape3         statusText       Label27
//   cportEnabled()     the "?" button image6Enabled()   Image6 (refresh)
//   connectedPicture() cmdOpenCom's picture, chooser.connectEnabled() its state
//   mnuOpenCaption()   the "Comm" menu's "Open/Close Board" item
// Message boxes go through platform::ui(). Everything runs on the user-
// interface thread; the wait pumps events, so the reader, timers and menus
// run inside it.
#include "board/board_state.h"
#include "board/com_port.h"
#include "board/port_chooser.h"
#include "interpreter/board_port.h"
#include "platform/win_color.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>

class ProgramState;

class BoardLink : public QObject, public BoardPort {
    Q_OBJECT
public:
    static constexpr std::uint32_t kLampGrey = RGB(224, 224, 224);
    static constexpr std::uint32_t kLampCyan = RGB(0, 255, 255);
    static constexpr std::uint32_t kLampGreen = RGB(0, 255, 0);
    static constexpr int kReaderIntervalMs = 10;

    explicit BoardLink(ProgramState &program, QObject *parent = nullptr);
    ~BoardLink() override;

    BoardState state;
    ComPort port;
    PortChooser chooser;
    QTimer Timer14; // the status-line reader, every 10 ms

    // How long the handshake waits for the board (4 s; tests shorten it).
    double handshakeSeconds = 4.0;

    // ---- BoardPort (the interpreter's) ----
    void SerWrite(const QString &sData) override { port.SerWrite(sData); }
    bool isOpen() const override { return port.isOpen(); }
    bool boardConnected() const override { return state.mBoardConnected; }

    // ---- Actions ----
    // The reader's tick: the newest status line into the readings.
    void Timer14_Timer();
    // The connect button and "Open/Close Board": connect when not connected,
    // else disconnect. Ignored while a handshake waits, unless connected.
    void cmdOpenCom_Click();
    void mnuOpen_Click() { cmdOpenCom_Click(); }
    // "Reset/Rescan" and the refresh button: gives up the connection and
    // lists the ports again.
    void Image6_Click();
    void mnuReset_Click() { Image6_Click(); }
    // "Turn OFF Shift Register Bits".
    void mnuSH_Click();
    // Before the test console opens: the port is released and the display
    // shows "NOT Connected"; a run is held (`runHoldRequested`).
    void releaseForTestConsole();
    // Before a firmware upload: as for the test console, and the connect
    // button is enabled.
    void ReleaseComPort();
    // The safe shutdown: reader off, port closed, not connected.
    void shutdown();
    // Waits the seconds (rounded to milliseconds) while events run.
    static void PauseWithEvents(double seconds);

    // ---- Display ----
    std::uint32_t lampColour() const { return mLamp; }
    bool cportEnabled() const { return mCportEnabled; }
    bool image6Enabled() const { return mImage6Enabled; }
    bool connectedPicture() const { return mConnectedPicture; }
    const QString &mnuOpenCaption() const { return mMnuOpenCaption; }
    bool handshaking() const { return mHandshaking; }
    const QString &lastStatusText() const { return mStatusText; }
    std::uint32_t lastStatusColour() const { return mStatusColour; }

signals:
    // Lamp, button states, picture or menu caption changed.
    void displayChanged();
    // A text for the status label, in a Windows RGB colour.
    void statusText(const QString &text, std::uint32_t colour);
    // A slot of the readings or the digital inputs changed.
    void readingsChanged();
    // The run timer is to be switched off (a run stays where it is).
    void runHoldRequested();

private:
    void disconnectPort();
    // Reader off, not connected, port closed; the display stays.
    void dropPort();
    void onPortGone();
    // Grey lamp, the status in red, buttons enabled.
    void showDisconnected(const QString &status = QStringLiteral("NOT Connected"));
    void setStatus(const QString &text, std::uint32_t colour);
    void setLamp(std::uint32_t colour);
    void setButtons(bool cport, bool image6);
    void setConnectedPicture(bool connected);

    ProgramState &mProgram;
    bool mHandshaking = false;
    std::uint32_t mLamp = kLampGrey;
    bool mCportEnabled = true;
    bool mImage6Enabled = true;
    bool mConnectedPicture = false;
    QString mMnuOpenCaption = QStringLiteral("Open/Close Board");
    QString mStatusText = QStringLiteral("NOT Connected");
    std::uint32_t mStatusColour = PortChooser::kRed;
};
