#pragma once
// What a run uses of the main window's serial port to the board. The board
// link implements it over the real port; without one a run sees a closed
// port (blocks then write nothing); tests record what was written.
#include <QString>

class BoardPort {
public:
    virtual ~BoardPort() = default;

    // Writes one complete command line (text and line feed) in one piece,
    // Windows-1252 encoded. Nothing happens while the port is closed or the
    // text is empty; nothing is returned or shown.
    virtual void SerWrite(const QString &sData) = 0;
    // A port is open (the main window's `mComHandle` is not 0).
    virtual bool isOpen() const = 0;
    // The board answered the connect handshake (`mBoardConnected`).
    virtual bool boardConnected() const = 0;
};

// No port: nothing is open, nothing is written.
class ClosedBoardPort : public BoardPort {
public:
    void SerWrite(const QString &) override {}
    bool isOpen() const override { return false; }
    bool boardConnected() const override { return false; }
};
