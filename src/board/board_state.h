#pragma once
// What the program knows of the board and of the virtual inputs and outputs:
// one headless object, owned by the board link (the main window's), read and
// written directly by the status-line reader, the interpreter's board and
// virtual blocks, and the simulation scan. No widgets: the main window shows
// what it holds, tests build one bare.
//
// Who writes what:
//   readings, mDigitalInputs  the status-line reader (Timer14) only; the
//                             connect button sets readings.BoardId to "0".
//   mBoardConnected           the connect handshake, disconnect, refresh, the
//                             release for the test console and the uploader,
//                             a port that disappears, and the safe shutdown.
//   mBoardOutputs             the board output blocks ArDIO-ON, ArDIO-OFF,
//                             OUTBIT and PulseOUT (never reset by a run).
//   mVirtualOutputs           the blocks DIO-ON, DIO-OFF and vPulseOUT; the
//                             toll-plaza panel sets O0..O3 back off; "Clear
//                             Visual IO Bits" clears all eight.
//   mVirtualInputs            the simulation scan (from the panels' switches,
//                             and while the board is connected i0..i3 from
//                             the inverted mDigitalInputs); INP reads them
//                             after `refreshVirtualInputs`.
//   mLastRfidTag              RFIDRESET only.
// Everything runs on the user-interface thread; no locking.
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

// The newest value of every field of the board's status lines, as the text
// the line carried (readers convert it themselves). A slot keeps its value
// until a newer line brings the field, also after a disconnect.
struct BoardReadings {
    QString Analog0 = QStringLiteral("0"); // "E".."@"   (Text9)
    QString Analog1 = QStringLiteral("0"); // "F".."$"   (Text10)
    QString Analog2 = QStringLiteral("0"); // "G".."%"   (Text15)
    QString Analog3 = QStringLiteral("0"); // "H".."#"   (Text16)
    QString SonarDistance;                 // "P".."&"   (Text6), only values > 0
    QString Humidity;                      // "Q".."*"   (Text4), only values > 0
    QString Temperature;                   // "R".."!"   (Text5), only values > 0
    QString BoardId;                       // "S".."~"   (Text8), only values > 0
    QString LoadCell;                      // "T".."^"   (Text17), only values > 0
    // The digital flags as received, "0" or "1" ("" before the first):
    // pins 2..5 from "A", "B", "C", "D" (Text11..Text14).
    std::array<QString, 4> Inputs;
};

struct BoardState {
    // Pin numbers of the board's digital outputs, in the order of mBoardOutputs.
    static constexpr int kFirstOutputPin = 6;
    static constexpr int kOutputPins = 5;

    BoardReadings readings;
    // The digital inputs of pins 2, 3, 4, 5 as the numbers 1 or 0 (0 until
    // a status line brings the pin).
    std::array<int, 4> mDigitalInputs{};

    // The board answered the connect handshake and its port is open.
    bool mBoardConnected = false;

    // The state last commanded for pins 6, 7, 8, 9, 10 (on = true).
    std::array<bool, kOutputPins> mBoardOutputs{};

    // The virtual outputs O0..O7: -1 on, 0 off (O0..O6 are switches, O7 is
    // read as a number by the panels; both use these two values).
    std::array<std::int16_t, 8> mVirtualOutputs{};

    // The virtual inputs i0..i7, each 1 or 0 (0 until the simulation scan
    // first writes them).
    std::array<int, 8> mVirtualInputs{};
    // Brings mVirtualInputs up to date before a reader takes them: the
    // simulation scan installs it and computes them here while its timer
    // sleeps (no panel open). Unset (a bare state): they stand as written.
    std::function<void()> refreshVirtualInputs;

    // The last RFID tag text (no status field feeds it yet).
    QString mLastRfidTag;

    bool boardOutput(int pin) const
    {
        const int k = pin - kFirstOutputPin;
        return k >= 0 && k < kOutputPins && mBoardOutputs[static_cast<size_t>(k)];
    }
    void setBoardOutput(int pin, bool on)
    {
        const int k = pin - kFirstOutputPin;
        if (k >= 0 && k < kOutputPins)
            mBoardOutputs[static_cast<size_t>(k)] = on;
    }
    bool virtualOutputOn(int k) const { return k >= 0 && k < 8 && mVirtualOutputs[static_cast<size_t>(k)] != 0; }
    void setVirtualOutput(int k, bool on)
    {
        if (k >= 0 && k < 8)
            mVirtualOutputs[static_cast<size_t>(k)] = on ? -1 : 0;
    }
    // "Clear Visual IO Bits": all eight virtual outputs off.
    void clearVirtualOutputs() { mVirtualOutputs.fill(0); }
};
