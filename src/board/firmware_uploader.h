#pragma once
// The firmware uploader without widgets: finds the board's port, and writes
// the companion firmware into the board's ATmega328P by running avrdude
// against the board's serial bootloader (programmer "arduino", 115200 baud).
// The window `frmreguploader` (board_windows) binds its controls to it
// through an UploaderDisplay; tests drive it headless with a recording one.
//
// One upload (`RunFirmwareUpload`, the UPLOAD button), only after a refresh
// found the board:
//   copy the firmware image to the working copy s502.hex
//   release the main window's port (BoardLink::ReleaseComPort), wait 4.5 s
//   probe the board's port up to three times (open, close; 0.5 s apart)
//   UploadFirmware: find avrdude, read its version, write avrdude_kq4.conf,
//     run avrdude (90 s limit); a sync failure is run once more after 4.5 s
//   on success delete the working copy and wait 2.5 s for the board to restart
// Every step reports on the status line; any failure ends the upload with
// its message, and the end step (UPLOAD enabled, bar hidden) always runs.
//
// Files: the image is the setting "Uploader/firmware" (by default clear.dll
// in the program folder; none is shipped). The working copy and the
// configuration file are written to the folder "Uploader" under the data
// root, never beside the program or beside avrdude.
//
// avrdude is run with a program and an argument list, never a shell line:
//   -C <conf> (avrdude before 8) or -C +<conf> (8 and later), -p m328p,
//   -c arduino, -P <the device the port map gives COMn>, -b 115200, -D,
//   -U flash:w:<working copy>:i
//
// Message boxes go through platform::ui(), the manual port prompt too.
// Everything runs on the user-interface thread; the waits and the runner
// pump events, so the window stays live while an upload runs.
#include "board/avrdude_runner.h"
#include "board/com_port.h"
#include "board/uploader_display.h"

#include <QString>
#include <QStringList>
#include <cstdint>

class BoardLink;

class FirmwareUploader {
public:
    // `mainLink` is the main window's board link (nullptr: none to release).
    explicit FirmwareUploader(BoardLink *mainLink = nullptr);
    ~FirmwareUploader();

    // Not owned; nullptr shows nothing.
    void setDisplay(UploaderDisplay *display);

    // ---- Waits and limits (tests shorten them) ----
    int releaseWaitMs = 4500;  // after the main window gave up the port
    int probeWaitMs = 500;     // after a failed probe of the port
    int retryWaitMs = 4500;    // before the second run after a sync failure
    int restartWaitMs = 2500;  // for the board to restart after an upload
    int uploadTimeoutSeconds = 90;

    // Where avrdude is searched first (the program folder by default).
    QString programFolder;
    AvrdudeRunner runner;

    // ---- The board's port, as the last refresh found it ----
    QString mPortName;          // "COM5", "" while none is known
    std::int32_t mPortNumber = 0;
    bool mBoardFound = false;

    // The REFRESH button: finds the board's port (asking the user when no
    // device looks like a board) and shows the result.
    void btnRefresh_Click();
    // The first device whose name looks like a board, else the user's
    // answer. True with mPortName and mPortNumber set.
    bool DetectBoardPort();
    // Whether a device name looks like a USB-serial adapter or an Arduino.
    static bool IsUsbSerialName(const QString &name);
    // Asks the user for the port number among the ports present.
    bool SelectPortManually();

    // The UPLOAD button.
    void RunFirmwareUpload();
    // Uploads the Intel HEX file to the board on COMn. True only when
    // avrdude ended with exit code 0.
    bool UploadFirmware(std::int32_t comPortNum, const QString &hexFilePath);
    // Frees the board's port: this uploader's own, then the main window's
    // (reader and run timer off, port closed, connect button enabled).
    void ReleaseComPort();

    // The uploader's own port, only ever opened to test that the board's
    // port is free.
    bool SerOpen(std::int16_t portNumber) { return mPort.SerOpen(portNumber); }
    void SerClose() { mPort.SerClose(); }

    // ---- Files ----
    static QString firmwareImagePath();
    static QString workFolder();          // under the data root, with a trailing "/"
    static QString workingCopyPath();     // .../s502.hex
    static QString confPath();            // .../avrdude_kq4.conf

    // Whether an upload is running now (UPLOAD is disabled meanwhile).
    bool uploading() const { return mUploading; }
    // Ends a running upload: avrdude's process group is killed at once, and
    // the upload goes no further and asks nothing (the window is closing).
    void stop();

private:
    void status(std::uint32_t colour, const QString &text);
    void caption(const QString &text, std::uint32_t colour);
    void hint(const QString &text);
    void showFailure(const QString &message, const QString &output);

    BoardLink *mMainLink;
    ComPort mPort;
    NoUploaderDisplay mNoDisplay;
    UploaderDisplay *mDisplay = &mNoDisplay;
    bool mUploading = false;
};
