/*
 * Drives a firmware upload from the button press to the restored window. RunFirmwareUpload
 * prepares the working copy, frees and probes the port, hands the copy's path to UploadFirmware
 * for the avrdude part, and then gives the controls back. Progress goes through status, caption
 * and hint, which translate the text and pass it to mDisplay. Because status and the waits process
 * events, other handlers can run in the middle of an upload: mUploading keeps a second upload from
 * starting, and runner.stopped() is checked before and after avrdude runs.
 */
#include "board/firmware_uploader.h"

#include "board/avrdude_conf.h"
#include "board/board_link.h"
#include "model/helpers.h"
#include "model/run_error.h"
#include "platform/clock.h"
#include "platform/file_writer.h"
#include "platform/paths.h"
#include "platform/serial_ports.h"
#include "platform/settings.h"
#include "platform/ui.h"
#include "platform/win_color.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <exception>

namespace {

constexpr std::uint32_t kBlack = RGB(0, 0, 0);
constexpr std::uint32_t kRed = RGB(255, 0, 0);
constexpr std::uint32_t kBlue = RGB(0, 0, 255);
constexpr std::uint32_t kOrange = RGB(200, 100, 0);
constexpr std::uint32_t kReleasing = RGB(200, 140, 0);
constexpr std::uint32_t kRestarting = RGB(50, 150, 200);
constexpr std::uint32_t kUploadedOk = RGB(14, 200, 123);
constexpr std::uint32_t kBarStart = RGB(96, 222, 0);
constexpr std::uint32_t kBarPreparing = RGB(245, 207, 37);
constexpr std::uint32_t kBarEmptied = RGB(220, 50, 50);

constexpr int kProbes = 3;
// The most characters of avrdude output the failure box shows; anything after them is cut off.
constexpr int kDetailLength = 1200;

const QString kWorkFolderName = QStringLiteral("Uploader");

// Wait takes seconds, so 4500 becomes 4.5. Zero or a negative value skips the call, which lets the
// public wait fields be set to 0.
void waitMs(int ms)
{
    if (ms > 0)
        Wait(ms / 1000.0);
}

// A RunError carries its text in description(), so that is preferred; any other exception's what()
// is bytes in the local encoding and is converted as such.
QString describe(const std::exception &e)
{
    if (const auto *run = dynamic_cast<const RunError *>(&e))
        return run->description();
    return QString::fromLocal8Bit(e.what());
}

// The image copied whole to the working copy (an older copy replaced).
bool copyImage(const QString &image, const QString &copy)
{
    QFile in(image);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // The image is read whole before the copy is touched, so a read that fails halfway leaves an
    // older copy as it was. readAll itself gives no failure result, hence the check of error()
    // after it.
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return false;
    return platform::replaceFileContents(copy, bytes);
}

} // namespace

FirmwareUploader::FirmwareUploader(BoardLink *mainLink)
    : programFolder(platform::programFolder()), mMainLink(mainLink)
{
}

FirmwareUploader::~FirmwareUploader() = default;

void FirmwareUploader::setDisplay(UploaderDisplay *display)
{
    // A null display is swapped for the built-in silent one, so mDisplay is never null and the
    // rest of the class calls it without checking.
    mDisplay = display ? display : &mNoDisplay;
}

QString FirmwareUploader::firmwareImagePath()
{
    // A setting that is missing or holds only blanks counts as unset and gives the default file in
    // the program folder.
    const QString setting = platform::setting(QStringLiteral("Uploader/firmware")).toString().trimmed();
    return setting.isEmpty() ? platform::underProgramFolder(QStringLiteral("clear.dll")) : setting;
}

QString FirmwareUploader::workFolder()
{
    // The slash at the end matters: workingCopyPath and confPath append their file names directly
    // to this text.
    return platform::underDataRoot(kWorkFolderName) + '/';
}

QString FirmwareUploader::workingCopyPath()
{
    return workFolder() + QStringLiteral("s502.hex");
}

QString FirmwareUploader::confPath()
{
    return workFolder() + QString::fromLatin1(kAvrdudeConfName);
}

// Pumping events here means any call to status can let a click or a close request run before it
// returns. Code after a call must not assume that nothing changed meanwhile.
void FirmwareUploader::status(std::uint32_t colour, const QString &text)
{
    // SetUploadStatus: the colour, the text, then the screen catches up.
    mDisplay->SetUploadStatus(colour, TranslateText(text));
    platform::pumpEvents();
}

// Unlike status, this does not pump events, so callers that go on to block or wait pump them
// afterwards to get the caption painted.
void FirmwareUploader::caption(const QString &text, std::uint32_t colour)
{
    mDisplay->setProgressCaption(TranslateText(text), colour);
}

void FirmwareUploader::hint(const QString &text)
{
    mDisplay->setHintText(TranslateText(text));
}

// The two releases have separate try blocks, so a failure to close the uploader's own port still
// lets the main window give up its port. Errors are swallowed; RunFirmwareUpload finds out by
// probing whether the port really is free.
void FirmwareUploader::ReleaseComPort()
{
    // Each step runs whatever the one before it did.
    try {
        if (mPort.isOpen())
            SerClose();
    } catch (...) {
    }
    try {
        if (mMainLink)
            mMainLink->ReleaseComPort();
    } catch (...) {
    }
}

void FirmwareUploader::stop()
{
    // Only the runner is told. RunFirmwareUpload and UploadFirmware notice it through
    // runner.stopped() and the kStopped result, and then return without a message.
    runner.stop();
}

void FirmwareUploader::RunFirmwareUpload()
{
    // Events are pumped during an upload, so a second click can arrive here while the first call
    // is still on the stack; it is ignored.
    if (mUploading)
        return;
    runner.allowRuns();
    // Both the flag and the range must hold: DetectBoardPort resets the number to 0 when it finds
    // nothing. The upper limit of 256 also keeps the later cast to 16 bits lossless.
    if (!mBoardFound || mPortNumber < 1 || mPortNumber > 256) {
        status(kRed, QStringLiteral("> No Board. Connect board and click Refresh."));
        return;
    }
    // Set before the first event pump below, otherwise a click handled there could start a nested
    // upload.
    mUploading = true;

    mDisplay->setBusy(true);
    mDisplay->setProgressVisible(true);
    mDisplay->DrawProgress(0, kBarStart);
    mDisplay->setUploadEnabled(false);
    hint(QStringLiteral(" "));

    try {
        caption(QStringLiteral("Uploading firmware..."), kOrange);
        platform::pumpEvents();
        mDisplay->DrawProgress(40, kBarPreparing);

        const QString image = firmwareImagePath();
        const QString copy = workingCopyPath();
        // The steps sit in a lambda called on the spot, so that each early return leaves only the
        // steps and control still reaches the lines at the end that restore the window.
        [&] {
            if (!QFileInfo(image).isFile()) {
                status(kRed, QStringLiteral("> Firmware file missing: ") + image);
                return;
            }
            // The folder has to exist before the copy is written; the short-circuit skips the copy
            // when it cannot be made.
            if (!QDir().mkpath(workFolder()) || !copyImage(image, copy)) {
                status(kRed, QStringLiteral("> Failed to prepare firmware file. Check disk space/permissions."));
                return;
            }
            if (!QFileInfo::exists(copy)) {
                status(kRed, QStringLiteral("> Firmware copy failed silently. Cannot continue."));
                return;
            }

            status(kBlack, QStringLiteral("> Releasing COM port for firmware upload..."));
            caption(QStringLiteral("Releasing COM port..."), kReleasing);
            platform::pumpEvents();
            // The pause after the release gives the port time to become free before the first
            // probe.
            ReleaseComPort();
            waitMs(releaseWaitMs);

            bool free = false;
            // A successful probe closes the port again at once, because avrdude has to open it
            // itself. With the default pause, a port that opens on the third try costs 2 x 500 ms;
            // one that never opens costs 3 x 500 ms, as the pause also follows the last failure.
            for (int probe = 0; probe < kProbes && !free; ++probe) {
                if (SerOpen(static_cast<std::int16_t>(mPortNumber))) {
                    SerClose();
                    free = true;
                } else {
                    waitMs(probeWaitMs);
                }
            }
            if (!free) {
                status(kRed, QStringLiteral("> COM") + QString::number(mPortNumber)
                                 + QStringLiteral(" is still held by another process."));
                hint(QStringLiteral("Close any open Serial Monitors, then Refresh and try again."));
                return;
            }

            // A stop may have come in during the waits above; checking here keeps avrdude from
            // being started for a window that is closing.
            if (runner.stopped())
                return;
            mDisplay->DrawProgress(40, kBarPreparing);
            caption(QStringLiteral("Uploading firmware..."), kOrange);
            platform::pumpEvents();
            if (!UploadFirmware(mPortNumber, copy) || runner.stopped())
                return; // reported; the working copy stays for the next upload

            // Reached only after a completed upload; the next one makes a fresh copy from the
            // image.
            QFile::remove(copy);
            status(kBlack, QStringLiteral("> Firmware uploaded. Waiting for board to restart..."));
            caption(QStringLiteral("Board restarting..."), kRestarting);
            platform::pumpEvents();
            waitMs(restartWaitMs);
            // The wait is over: the status line says how the upload ended.
            status(kUploadedOk, QStringLiteral("> Firmware uploaded to COM") + QString::number(mPortNumber)
                                    + QStringLiteral(" - OK"));
        }();
    } catch (const std::exception &e) {
        status(kRed, QStringLiteral("> Unexpected error: ") + describe(e));
    }

    // Runs after success, after an early return and after a caught exception alike. mUploading is
    // cleared last, so the guard holds until the controls are back.
    mDisplay->setUploadEnabled(true);
    mDisplay->setProgressVisible(false);
    mDisplay->setBusy(false);
    mUploading = false;
}

// Finds avrdude, writes a configuration to suit its version, then runs it at most twice. Failures
// are reported here, so the caller need only look at the result; a stop returns false silently.
bool FirmwareUploader::UploadFirmware(std::int32_t comPortNum, const QString &hexFilePath)
{
    try {
        const QString exe = AvrdudeRunner::FindAvrdudeExe(programFolder);
        if (exe.isEmpty()) {
            status(kRed, QStringLiteral("> avrdude.exe not found."));
            caption(QStringLiteral("[FAIL] avrdude.exe missing"), kRed);
            QString text = QStringLiteral("avrdude.exe was not found.\r\n\r\nSearched in:\r\n");
            // Lists the same places the search uses for this programFolder, so the user sees where
            // the file could go.
            for (const QString &place : AvrdudeRunner::AvrdudeSearchPlaces(programFolder))
                text += QStringLiteral("  ") + place + QStringLiteral("\r\n");
            text += QStringLiteral("\r\nPlace avrdude.exe and avrdude.conf in the same folder as the EXE.");
            platform::ui().messageBox(TranslateText(text), platform::MsgButtons::OK, platform::MsgIcon::Critical,
                                      TranslateText(QStringLiteral("avrdude not found")));
            return false;
        }
        const QString exeFolder = QFileInfo(exe).absolutePath();
        const QString conf = confPath();

        // The version has to be known before the configuration is written, since it decides both
        // the file's form and the -C argument. Any number below 8 selects the full file.
        const int major = runner.GetAvrdudeMajorVersion(exe, exeFolder);
        QDir().mkpath(workFolder());
        const bool appended = major >= 8;
        const bool written = appended ? WriteAppendAvrdudeConf(conf) : WriteFullAvrdudeConf(conf);
        if (!written) {
            status(kRed, QStringLiteral("> Could not write avrdude_kq4.conf"));
            platform::ui().messageBox(TranslateText(QStringLiteral("Could not write ")) + conf
                                          + TranslateText(QStringLiteral("\r\nTry running Quellon 6 as Administrator.")),
                                      platform::MsgButtons::OK, platform::MsgIcon::Critical,
                                      TranslateText(QStringLiteral("Cannot write conf")));
            return false;
        }

        // Checked again although RunFirmwareUpload has just made the copy, because this method is
        // public and can be given any path.
        if (!QFileInfo(hexFilePath).isFile()) {
            status(kRed, QStringLiteral("> Hex file not found: ") + hexFilePath);
            caption(QStringLiteral("[FAIL] Firmware file missing"), kRed);
            return false;
        }
        // A number outside 1..256, or one the port map knows no device for.
        const QString device = comPortNum >= 1 && comPortNum <= 256 ? platform::serialDevicePath(comPortNum)
                                                                      : QString();
        if (device.isEmpty()) {
            status(kRed, QStringLiteral("> Invalid COM port number: ") + QString::number(comPortNum));
            return false;
        }

        // The "+" makes avrdude read the file in addition to its own configuration, so it must go
        // with the appended form written above; without it the file replaces that configuration
        // and has to be complete. -D turns off the automatic chip erase, and ":i" marks the file
        // as Intel HEX.
        const QStringList arguments{
            QStringLiteral("-C"), appended ? '+' + conf : conf,
            QStringLiteral("-p"), QStringLiteral("m328p"),
            QStringLiteral("-c"), QStringLiteral("arduino"),
            QStringLiteral("-P"), device,
            QStringLiteral("-b"), QStringLiteral("115200"),
            QStringLiteral("-D"),
            QStringLiteral("-U"), QStringLiteral("flash:w:") + hexFilePath + QStringLiteral(":i"),
        };

        status(kBlack, QStringLiteral("> Uploading firmware to board at COM") + QString::number(comPortNum));

        // Only a sync error on attempt 1 reaches the second round. A second sync error, or any
        // other failure on either attempt, goes to showFailure.
        for (int attempt = 1; attempt <= 2; ++attempt) {
            if (attempt == 2) {
                status(kOrange, QStringLiteral("> Retrying upload (attempt 2 of 2)..."));
                caption(QStringLiteral("Retrying..."), kOrange);
                platform::pumpEvents();
                waitMs(retryWaitMs);
            }
            // Declared inside the loop so that the error tests below judge this run's output and
            // not text left from the first attempt.
            QString output;
            const int result = runner.RunAvrdudeWithCapture(exe, arguments, exeFolder, uploadTimeoutSeconds,
                                                            output, mDisplay, mPortNumber);
            // Tested before the failure handling, which would otherwise open a message box while
            // the window is closing.
            if (result == AvrdudeRunner::kStopped)
                return false; // the window closed or the program ends: nothing more to say
            if (result == 0) {
                mDisplay->DrawProgress(100, RGB(76, 175, 80));
                caption(QStringLiteral("[OK] Firmware uploaded successfully!"), RGB(30, 140, 30));
                status(kUploadedOk, QStringLiteral("> Firmware uploaded to COM") + QString::number(comPortNum)
                                        + QStringLiteral(" - OK"));
                return true;
            }
            const QString message = AvrdudeRunner::TranslateAvrdudeError(output, result, mPortNumber);
            if (attempt == 1 && AvrdudeRunner::IsSyncError(output)) {
                status(kOrange, QStringLiteral("> ") + message + QStringLiteral(" - retrying..."));
                continue;
            }
            showFailure(message, output);
            return false;
        }
        return false;
    } catch (const std::exception &e) {
        status(kRed, QStringLiteral("> Upload error: ") + describe(e));
        caption(QStringLiteral("[FAIL] Unexpected error"), kRed);
        return false;
    }
}

// The translated message goes to the caption and the status line; the raw output appears in a box,
// and only when there is more than blanks to show.
void FirmwareUploader::showFailure(const QString &message, const QString &output)
{
    mDisplay->DrawProgress(0, kBarEmptied);
    caption(QStringLiteral("[FAIL] ") + message, kRed);
    status(kRed, QStringLiteral("> Upload failed: ") + message);
    mDisplay->setHintColour(kBlue);
    hint(QStringLiteral("Unplug and reconnect the USB cable, then refresh."));
    if (output.trimmed().isEmpty())
        return;
    platform::ui().messageBox(TranslateText(QStringLiteral("avrdude output (for diagnosis):\r\n\r\n"))
                                  + output.left(kDetailLength),
                              platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                              TranslateText(QStringLiteral("Upload Failed - avrdude detail")));
}
