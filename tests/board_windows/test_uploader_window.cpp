// The uploader window over its headless logic: the controls show what the
// uploader reports, the two buttons drive it, and opening it gives the main
// window's board up.
#include "board/board_link.h"
#include "board_windows/uploader_window.h"
#include "controls/xp_button.h"
#include "model/program_state.h"
#include "support/fake_sysfs.h"
#include "support/file_bytes.h"
#include "support/printers.h"
#include "support/processes.h"
#include "support/recording_ui.h"
#include "support/simulated_board.h"
#include "support/temporary_data_root.h"
#include "support/test_settings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// WindowText is the palette role a label draws its text with, so the colour can be checked without
// rendering the label.
QColor colourOf(const QLabel *label)
{
    return label->palette().color(QPalette::WindowText);
}

// The colour of the bar's pixel `x` from the left, halfway down.
QColor barPixel(const QLabel *bar, int x)
{
    // Pixels can be read from a QImage but not from a QPixmap, hence the conversion. The bar must
    // hold a pixmap by now, and `x` must lie inside it.
    const QImage image = bar->pixmap().toImage();
    return image.pixelColor(x, image.height() / 2);
}

// Members are built in the order written and destroyed in reverse. The window holds a pointer to
// the link, and the link is made from the program state, so each must outlive the one declared
// after it.
struct UploaderWindow : ::testing::Test {
    TemporaryDataRoot home;
    FakeSysfs sysfs;
    RecordingUi ui;
    ProgramState program;
    BoardLink link{program};
    QTemporaryDir programFolder;
    frmreguploader window{&link};

    UploaderWindow()
    {
        FirmwareUploader &u = window.uploader();
        u.programFolder = programFolder.path();
        // All four waits are cut to 10 so that a whole upload, with its release, probe, retry and
        // restart pauses, fits into a quick test.
        u.releaseWaitMs = u.probeWaitMs = u.retryWaitMs = u.restartWaitMs = 10;
        u.runner.pollMs = 20;
    }

    // A firmware image, named by the setting.
    void firmwareReady()
    {
        // The setting and the file must name the same path.
        writeSetting("Uploader/firmware", programFolder.filePath("firmware.hex"));
        // The image is a single Intel HEX end-of-file record: no data bytes, address 0000, type
        // 01, checksum FF. It is well formed but carries no program, which is enough because the
        // avrdude that gets it is a script.
        writeFile(programFolder.filePath("firmware.hex"), ":00000001FF\r\n");
    }

    // Puts a shell script called avrdude into the folder the uploader was given as its program
    // folder. `body` is plain sh code, and the scripts below tell the version query from the
    // upload by a first argument of -v. Without the execute permission the script could not be
    // started.
    void fakeAvrdude(const QByteArray &body)
    {
        const QString path = programFolder.filePath("avrdude");
        writeFile(path, "#!/bin/sh\n" + body);
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

} // namespace

TEST_F(UploaderWindow, StartsWithTheProgressHiddenAndShowsTheFoundPort)
{
    EXPECT_EQ(window.btnRefresh->Caption(), "REFRESH");
    EXPECT_EQ(window.btnUpload->Caption(), "UPLOAD");
    EXPECT_FALSE(window.lblProgress->isVisibleTo(&window));
    EXPECT_FALSE(window.aProgress->isVisibleTo(&window));

    SimulatedBoard board;
    // The simulated board is mapped as port 5, which is where the COM5 in the expected texts comes
    // from.
    board.mapAs(5, "USB2.0-Serial");
    window.btnRefresh->performClick();
    EXPECT_EQ(window.lblPort->text(), "> Board found on COM5 - OK");
    EXPECT_EQ(colourOf(window.lblPort), QColor(15, 171, 13));
    EXPECT_EQ(window.Label2->text(), "COM5");
    EXPECT_TRUE(window.btnRefresh->Enabled());
}

TEST_F(UploaderWindow, AnUploadEndsWithTheResultOnTheStatusLine)
{
    SimulatedBoard board;
    board.mapAs(5, "USB2.0-Serial");
    firmwareReady();
    fakeAvrdude("if [ \"$1\" = -v ]; then echo 'Version 7.1'; exit 1; fi\nexit 0\n");
    window.btnRefresh->performClick();

    // What shows while avrdude runs.
    QStringList captions;
    // The click on UPLOAD returns only when the upload has ended, so what shows meanwhile has to
    // be sampled by a timer that fires from the event loop running inside that click.
    std::vector<QColor> bars;
    bool uploadEnabled = true;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (window.lblProgress->isVisible() || window.lblProgress->isVisibleTo(&window))
            captions << window.lblProgress->text();
        if (!window.aProgress->pixmap().isNull())
            bars.push_back(barPixel(window.aProgress, 2));
        // One sample with the button disabled turns this false for good. It starts as true, so if
        // the timer did not fire at all the check below fails instead of passing unnoticed.
        uploadEnabled = uploadEnabled && window.btnUpload->Enabled();
    });
    watch.start(5);
    window.btnUpload->performClick();
    watch.stop();

    EXPECT_FALSE(uploadEnabled) << "UPLOAD is disabled while it runs";
    // Either caption will do: they follow each other closely, and a sampling step of 5 ms may miss
    // one of them.
    EXPECT_TRUE(captions.contains("[OK] Firmware uploaded successfully!") || captions.contains("Board restarting..."))
        << captions.join(" | ").toStdString();
    EXPECT_EQ(window.lblStatus->text(), "> Firmware uploaded to COM5 - OK");
    EXPECT_EQ(colourOf(window.lblStatus), QColor(14, 200, 123));
    EXPECT_FALSE(window.lblProgress->isVisibleTo(&window));
    EXPECT_FALSE(window.aProgress->isVisibleTo(&window));
    EXPECT_TRUE(window.btnUpload->Enabled());
    // The bar's last drawing was the full green one.
    const int right = window.aProgress->pixmap().width() - 2;
    // `right` is the last pixel but one, so green there means that the fill reached the far end of
    // the bar.
    EXPECT_EQ(barPixel(window.aProgress, right), QColor(76, 175, 80));
    // No wait cursor may be left on the application's cursor stack after the upload.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(UploaderWindow, AFailedUploadShowsTheHintInBlue)
{
    SimulatedBoard board;
    board.mapAs(5, "USB2.0-Serial");
    firmwareReady();
    // The version query fails without a word, and the upload prints the phrase that the status
    // line's explanation is drawn from.
    fakeAvrdude("if [ \"$1\" = -v ]; then exit 1; fi\necho 'verification error'\nexit 1\n");
    window.btnRefresh->performClick();
    window.btnUpload->performClick();
    EXPECT_EQ(window.lblStatus->text(), "> Upload failed: Verification failed - flash write error, try again");
    EXPECT_EQ(colourOf(window.lblStatus), QColor(255, 0, 0));
    EXPECT_EQ(window.Label1->text(), "Unplug and reconnect the USB cable, then refresh.");
    EXPECT_EQ(colourOf(window.Label1), QColor(0, 0, 255));
    // The emptied bar: grey only.
    EXPECT_EQ(barPixel(window.aProgress, 2), QColor(224, 224, 224));
    // This has to stop the test on a wrong count, because the next line indexes the first box.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].title, "Upload Failed - avrdude detail");
}

// Closing the window while avrdude runs ends it and everything it started,
// and the upload goes no further: no message, no second attempt.
TEST_F(UploaderWindow, ClosingTheWindowEndsTheRunningAvrdudeAndItsChildren)
{
    SimulatedBoard board;
    board.mapAs(5, "USB2.0-Serial");
    firmwareReady();
    const QString pidFile = programFolder.filePath("child");
    // The script starts a child that writes its process id to the file, then stays in `wait`, so
    // both processes are alive when the window closes.
    fakeAvrdude("if [ \"$1\" = -v ]; then exit 1; fi\n" + startALongChild(pidFile) + "wait\n");
    // The uploader's own timeout is twice the 60 seconds allowed below, so a pass cannot be owed
    // to the timeout ending avrdude.
    window.uploader().uploadTimeoutSeconds = 120;
    window.show();
    window.btnRefresh->performClick();
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        // The close waits until the child is known to run; closing earlier would not show that
        // children are ended too. The timer is stopped first so that a later tick does not close
        // the window again.
        if (childStarted(pidFile)) {
            closer.stop();
            window.close();
        }
    });
    closer.start(10);
    QElapsedTimer took;
    took.start();
    window.btnUpload->performClick();
    EXPECT_LT(took.elapsed(), 60000) << "the upload ran on after the close";
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.uploader().uploading());
    EXPECT_TRUE(ui.boxes.empty());

    const pid_t child = pidFromFile(pidFile);
    // Zero or a negative number is no single process, so the test stops here before asking whether
    // that process has ended.
    ASSERT_GT(child, 0);
    EXPECT_TRUE(processEnds(child)) << "avrdude's child still runs";
}

TEST_F(UploaderWindow, OpeningTheUploaderGivesTheMainWindowsBoardUp)
{
    SimulatedBoard board;
    board.mapAs(7);
    // These three lines put the link into the state of a connected board: port open, flag set,
    // timer running. The checks at the end expect each of them undone.
    ASSERT_TRUE(link.port.SerOpen(7));
    link.state.mBoardConnected = true;
    link.Timer14.start();

    QString shownTitle;
    // Starts as true so that the test fails if the dialog does not appear and the timer's code has
    // nothing to look at.
    bool portOpenMeanwhile = true;
    // OpenUploaderForm returns only after the dialog is closed, so the look at the open dialog is
    // queued beforehand and runs in the dialog's own event loop. Without the close in there the
    // call would not come back.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<frmreguploader *>(QApplication::activeModalWidget());
        if (dialog) {
            shownTitle = dialog->windowTitle();
            portOpenMeanwhile = link.port.isOpen();
            dialog->close();
        }
    });
    OpenUploaderForm(link, nullptr);

    EXPECT_EQ(shownTitle, "Upload Firmware");
    EXPECT_FALSE(portOpenMeanwhile);
    EXPECT_FALSE(link.state.mBoardConnected);
    EXPECT_FALSE(link.Timer14.isActive());
    EXPECT_EQ(link.lastStatusText(), "NOT Connected");
    EXPECT_FALSE(link.connectedPicture());
}
