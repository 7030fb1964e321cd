#pragma once
// The main window's serial port: at most one open COM port, the one that
// leads to the board. Opens COMn at the board's fixed line settings, writes
// command texts, and reads the newest complete line the board has sent. It
// never waits for an answer, never retries and shows no message: callers
// learn of failures from the results and show their own.
//
// The main window owns one; the interpreter, the dialogs and the connect
// handshake write through its `SerWrite` (a closed port drops what is
// written). The test console owns a second one with its own profile (a
// larger ring that is purged when it fills, its own error texts); the main
// window's port keeps the default profile. Everything runs on the user-
// interface thread.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstdint>

// What differs between the owners of a port.
struct ComPortProfile {
    // What happens when a byte arrives while the ring is full: the newest
    // bytes are dropped and the held ones stay, or the port is purged, the
    // ring and the carried text are emptied and the read returns "".
    enum class FullRing { DropNewest, PurgeAll };

    int ringSize = 8192; // ComPort::kRingSize
    FullRing fullRing = FullRing::DropNewest;
    // `SerLastErrorText` for the codes 2, 5 and 31, and the start of the
    // text for any other code (followed by the code).
    QString notFoundText = QStringLiteral("COM port not found (Error 2)");
    QString accessDeniedText = QStringLiteral("Access denied - port already in use (Error 5)");
    QString deviceGoneText = QStringLiteral("Device not attached (Error 31)");
    QString otherErrorText = QStringLiteral("Win32 Error ");
    // The text when no system error was recorded (the device opened and
    // the failure came after it); "" reads as `otherErrorText` + "0".
    QString noErrorText;

    // The main window's port (the defaults above).
    static ComPortProfile mainWindow() { return {}; }
    // The test console's port: 16384 bytes, purged when full, its own texts.
    static ComPortProfile testConsole();
};

class ComPort : public QObject {
    Q_OBJECT
public:
    // The main window's ring (the default profile's).
    static constexpr int kRingSize = 8192;
    // How long one write may wait for the device to take the bytes.
    static constexpr int kWriteTimeoutMs = 500;

    explicit ComPort(QObject *parent = nullptr);
    explicit ComPort(const ComPortProfile &profile, QObject *parent = nullptr);
    ~ComPort() override;

    const ComPortProfile &profile() const { return mProfile; }
    int ringSize() const { return mProfile.ringSize; }

    // Closes a port already open, then opens COMn (through the port map) at
    // 9600 baud, 8 data bits, no parity, 1 stop bit, DTR raised. True when
    // the port is open; on failure no port is open. A device whose line
    // cannot be set (not a serial device) fails and is closed again.
    bool SerOpen(std::int16_t portNumber);
    // The same for a 32-bit port number (the test console's).
    bool openPort(std::int32_t portNumber);
    // Purges and closes the port and forgets what was received; nothing when
    // no port is open.
    void SerClose();
    // Writes the text's bytes (Windows-1252) in one write, bounded by the
    // write time-out; nothing when no port is open, the port is gone or the
    // text is empty. Callers end commands with their own line feed.
    void SerWrite(const QString &text);
    // Takes in every pending byte and returns the newest complete line (one
    // trailing CR removed, spaces trimmed), or "". The unfinished rest is
    // kept for the next call (at most a ring's worth, the newest); older
    // complete lines are dropped. A full ring acts by the profile.
    QString SerReadLine();
    // A readable text for the last failure of a port call.
    QString SerLastErrorText() const;

    bool isOpen() const { return mComHandle != 0; }
    // The open port's device hung up or disappeared: reads and writes do
    // nothing more until the port is closed. `portGone` was emitted once.
    bool isGone() const { return mGone; }

    // The port's state; the rest of the program only reads it
    // (`mComHandle` nonzero: a port is open).
    std::int32_t mComHandle = 0;
    QByteArray mRxRing;
    std::int32_t mRxReadPos = 0;
    std::int32_t mRxWritePos = 0;
    std::int32_t mRxCount = 0;
    QString mRxCarry;

signals:
    // The open port's device went away (unplugged, hung up).
    void portGone();

private:
    void resetReceiveState();
    void markGone();

    ComPortProfile mProfile;
    bool mGone = false;
};
