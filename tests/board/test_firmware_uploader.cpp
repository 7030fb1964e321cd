// The firmware uploader: finding the board's port, and uploads through the
// real avrdude to a bootloader on a pseudo-terminal (and through small
// stand-ins where avrdude's own behaviour is not the point).
#include "board/avrdude_conf.h"
#include "board/board_link.h"
#include "board/firmware_uploader.h"
#include "fake_programs.h"
#include "model/program_state.h"
#include "platform/paths.h"
#include "platform/serial_device.h"
#include "support/fake_sysfs.h"
#include "support/file_bytes.h"
#include "support/printers.h"
#include "support/recording_display.h"
#include "support/recording_ui.h"
#include "support/stk500_peer.h"
#include "support/temporary_data_root.h"
#include "support/test_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Globals in one file are initialised from top to bottom, so kFixtures has to stay above
// kFirmware, which is built from it.
const QString kFixtures = QStringLiteral(TARNWICK_SOURCE_DIR "/tests/board/fixtures/");
const QString kFirmware = kFixtures + QStringLiteral("companion_firmware.hex");

bool haveAvrdude()
{
    // Tests that need avrdude's own protocol or output skip themselves when this is false; those
    // with a scripted avrdude run anyway.
    return QFileInfo(QStringLiteral("/usr/bin/avrdude")).isExecutable();
}

// The order of the members matters: link is built on program, uploader on link, and log takes its
// path from programFolder. Each test gets a fresh set, so settings, logs and recorded boxes do not
// carry over.
struct Uploader : ::testing::Test {
    TemporaryDataRoot home;
    FakeSysfs sysfs; // no real serial device takes part
    RecordingUi ui;
    RecordingDisplay display;
    ProgramState program;
    BoardLink link{program};
    FirmwareUploader uploader{&link};
    QTemporaryDir programFolder;
    QString log = programFolder.filePath("avrdude.log");

    Uploader()
    {
        uploader.setDisplay(&display);
        // The avrdude scripts are written to this temporary folder, and pointing the uploader at
        // it is what makes it run them.
        uploader.programFolder = programFolder.path();
        // The waits are cut to 20 ms so that the release, probe, retry and restart steps are all
        // still passed through without slowing the tests.
        uploader.releaseWaitMs = 20;
        uploader.probeWaitMs = 20;
        uploader.retryWaitMs = 20;
        uploader.restartWaitMs = 20;
        uploader.runner.pollMs = 50;
        writeSetting("Uploader/firmware", kFirmware);
    }
    // Runs before any member is destroyed, so the link shuts down while the program state and the
    // uploader still exist.
    ~Uploader() override { link.shutdown(); }

    // The real avrdude, behind a stand-in that logs each run's arguments.
    void useRealAvrdude() { writeLoggingAvrdude(programFolder.filePath("avrdude"), log); }
    void useFakeAvrdude(const QByteArray &body) { writeProgram(programFolder.filePath("avrdude"), body); }

    // Each run's arguments, as the logging stand-in recorded them.
    QList<QStringList> runs() const
    {
        // The log holds one argument per line and a "--" after each run, so "-v", "--" gives one
        // run with one argument. Arguments after the last "--" are dropped, and an empty argument
        // would not be seen at all.
        QList<QStringList> all;
        QStringList current;
        for (const QString &line : QString::fromLocal8Bit(readFile(log)).split('\n')) {
            if (line == "--") {
                all << current;
                current.clear();
            } else if (!line.isEmpty()) {
                current << line;
            }
        }
        return all;
    }

    // The lists are compared element by element, so the order counts as well as the content. The
    // device is the path behind the COM number, and conf is passed in because one form of it
    // carries a leading "+".
    QStringList expectedArguments(const QString &device, const QString &conf) const
    {
        return {"-C", conf, "-p", "m328p", "-c", "arduino", "-P", device, "-b", "115200", "-D",
                "-U", "flash:w:" + FirmwareUploader::workingCopyPath() + ":i"};
    }

    // A failed ASSERT in a helper only leaves the helper: the failure is recorded, but the calling
    // test goes on.
    void findBoard()
    {
        uploader.btnRefresh_Click();
        ASSERT_TRUE(uploader.mBoardFound);
    }

    QStringList boxTitles() const
    {
        QStringList titles;
        for (const RecordedBox &b : ui.boxes)
            titles << b.title;
        return titles;
    }
};

// A device that exists (the port map lists a settings entry only then).
QString existingDevice(const QTemporaryDir &dir, const QString &name)
{
    // An empty ordinary file is enough to count as existing. It is deleted with dir, so dir has to
    // outlive every use of the port.
    const QString path = dir.filePath(name);
    writeFile(path, "");
    return path;
}

} // namespace

// ---- Finding the board's port ----

TEST_F(Uploader, ABoardNamedLikeAUsbSerialAdapterIsFoundWithoutAPrompt)
{
    struct Row {
        QString name;
        int number;
    };
    // The last row is in lower case, so the match must ignore case, and 12 and 200 show that
    // numbers of two and three digits come through whole.
    const Row rows[] = {
        {"USB2.0-Serial", 5},
        {"USB-SERIAL CH340", 5},
        {"Arduino Uno", 12},
        {"usb-serial ch341", 200},
    };
    QTemporaryDir devices;
    for (const Row &row : rows) {
        writeSetting(QString("Ports/COM%1").arg(row.number), existingDevice(devices, "tty" + row.name));
        writeSetting(QString("PortNames/COM%1").arg(row.number), row.name);
        uploader.btnRefresh_Click();
        const QString port = QString("COM%1").arg(row.number);
        EXPECT_TRUE(uploader.mBoardFound) << row.name.toStdString();
        EXPECT_EQ(uploader.mPortName, port);
        EXPECT_EQ(uploader.mPortNumber, row.number);
        EXPECT_EQ(display.portResult, (RecordingDisplay::Shown{"> Board found on " + port + " - OK", RGB(15, 171, 13)}));
        EXPECT_EQ(display.portName, port);
        EXPECT_TRUE(ui.inputPrompts.empty());
        // Without clearing both entries, COM5 from the first rows would still be there and would
        // be found before COM12 and COM200.
        writeSetting(QString("Ports/COM%1").arg(row.number), {});
        writeSetting(QString("PortNames/COM%1").arg(row.number), {});
    }
    EXPECT_TRUE(display.refreshEnabled);
    EXPECT_EQ(display.portResults.front().text, "Scanning for Arduino board...");
}

TEST_F(Uploader, TheFirstBoardInPortOrderWins)
{
    QTemporaryDir devices;
    // The entries are written out of order on purpose. COM4 comes first by number but its name is
    // not accepted, so COM6 wins over COM9 although COM9 was written earlier.
    writeSetting("Ports/COM9", existingDevice(devices, "a"));
    writeSetting("PortNames/COM9", "Arduino Uno");
    writeSetting("Ports/COM4", existingDevice(devices, "b"));
    writeSetting("PortNames/COM4", "Prolific USB-to-Serial Comm Port");
    writeSetting("Ports/COM6", existingDevice(devices, "c"));
    writeSetting("PortNames/COM6", "USB-SERIAL CH340");
    EXPECT_TRUE(uploader.DetectBoardPort());
    EXPECT_EQ(uploader.mPortName, "COM6");
}

TEST_F(Uploader, AnAdapterItDoesNotKnowLeadsToThePrompt)
{
    QTemporaryDir devices;
    writeSetting("Ports/COM4", existingDevice(devices, "a"));
    writeSetting("PortNames/COM4", "Prolific USB-to-Serial Comm Port");
    // The answer has to be queued before the refresh, because the prompt is answered from this
    // list while btnRefresh_Click is still running.
    ui.inputAnswers.push_back(QString("4"));
    uploader.btnRefresh_Click();
    ASSERT_EQ(ui.inputPrompts.size(), 1u);
    EXPECT_EQ(ui.inputPrompts[0], "Arduino board not auto-detected.\r\n\r\nAvailable COM ports:\r\n"
                                  "Prolific USB-to-Serial Comm Port (COM4)\r\n"
                                  "Type the COM port number (e.g. 3 for COM3):");
    EXPECT_TRUE(uploader.mBoardFound);
    EXPECT_EQ(uploader.mPortName, "COM4");
}

TEST_F(Uploader, TypedPortNumbers)
{
    QTemporaryDir devices;
    // One port must exist, or the refresh would end in the "No COM Ports" box without asking. It
    // is COM4, yet 3 and 256 are accepted below: the typed number is not checked against the list.
    writeSetting("Ports/COM4", existingDevice(devices, "a"));
    struct Row {
        std::optional<QString> typed;
        int number; // 0: refused
        bool invalidBox;
    };
    // Blanks and a COM prefix in either case are dropped, and a leading number is enough, so
    // "3abc" gives 3. "2.6" is rounded to 3, not cut to 2. The range is 1 to 256, and "1e300" must
    // be refused rather than overflow into some port number. A blank answer and Cancel both count
    // as giving up: no port, but no box either.
    const Row rows[] = {
        {QString("3"), 3, false},   {QString(" COM3 "), 3, false}, {QString("com3"), 3, false},
        {QString("3abc"), 3, false}, {QString("2.6"), 3, false},   {QString("256"), 256, false},
        {QString("0"), 0, true},    {QString("257"), 0, true},     {QString("COM"), 0, true},
        {QString("abc"), 0, true},  {QString("-3"), 0, true},      {QString("1e300"), 0, true},
        {QString("   "), 0, false}, {std::nullopt, 0, false},
    };
    for (const Row &row : rows) {
        const QString shown = row.typed.value_or("<Cancel>");
        ui.boxes.clear();
        ui.inputPrompts.clear();
        // The one answer is replaced for each row; the single prompt expected below shows that a
        // refused number does not lead to a second question.
        ui.inputAnswers = {row.typed};
        uploader.btnRefresh_Click();
        EXPECT_EQ(ui.inputPrompts.size(), 1u) << "asked once: " << shown.toStdString();
        EXPECT_EQ(uploader.mBoardFound, row.number != 0) << shown.toStdString();
        EXPECT_EQ(uploader.mPortNumber, row.number) << shown.toStdString();
        if (row.number)
            EXPECT_EQ(uploader.mPortName, QString("COM%1").arg(row.number));
        else
            EXPECT_EQ(display.portResult,
                      (RecordingDisplay::Shown{"> No Board. Connect board and click Refresh.", RGB(255, 0, 0)}));
        ASSERT_EQ(ui.boxes.size(), row.invalidBox ? 1u : 0u) << shown.toStdString();
        if (row.invalidBox) {
            EXPECT_EQ(ui.boxes[0].text, "Invalid COM port number entered.");
            EXPECT_EQ(ui.boxes[0].title, "Invalid Port");
            EXPECT_EQ(ui.boxes[0].icon, platform::MsgIcon::Exclamation);
        }
    }
}

TEST_F(Uploader, NoSerialPortAtAll)
{
    uploader.btnRefresh_Click();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].title, "No COM Ports");
    EXPECT_EQ(ui.boxes[0].text, "No COM ports found on this computer.\r\n"
                                "Check your USB cable and Arduino driver installation.");
    EXPECT_TRUE(ui.inputPrompts.empty());
    EXPECT_FALSE(uploader.mBoardFound);
    EXPECT_EQ(display.portResult.text, "> No Board. Connect board and click Refresh.");
}

TEST_F(Uploader, AFailedRefreshKeepsTheEarlierPortOnShow)
{
    QTemporaryDir devices;
    writeSetting("Ports/COM5", existingDevice(devices, "a"));
    writeSetting("PortNames/COM5", "USB2.0-Serial");
    findBoard();
    // Only the device entry is cleared and the name stays, which is enough to make the port
    // disappear. The board then counts as not found, while the display keeps the name it was last
    // given.
    writeSetting("Ports/COM5", {});
    uploader.btnRefresh_Click();
    EXPECT_FALSE(uploader.mBoardFound);
    EXPECT_EQ(display.portName, "COM5");
}

// ---- Uploads ----

TEST_F(Uploader, UploadsTheFirmwareThroughTheRealAvrdude)
{
    if (!haveAvrdude())
        GTEST_SKIP() << "avrdude is not installed (scripts/packages.txt)";
    useRealAvrdude();
    Stk500Peer peer;
    peer.mapAs(5, "USB2.0-Serial");
    findBoard();
    // The main window holds the board's port, as after a connect.
    ASSERT_TRUE(link.port.SerOpen(5));
    link.state.mBoardConnected = true;
    link.chooser.setConnectEnabled(false);

    uploader.RunFirmwareUpload();

    const QList<QStringList> all = runs();
    ASSERT_EQ(all.size(), 2) << ui.boxes.size();
    // The version is asked first, since the answer decides which conf text is written and how it
    // is passed. Here that is the full text, without a "+" before the path.
    EXPECT_EQ(all[0], QStringList{"-v"});
    EXPECT_EQ(all[1], expectedArguments(peer.devicePath(), FirmwareUploader::confPath()));
    EXPECT_EQ(readFile(FirmwareUploader::confPath()), FullAvrdudeConfText());

    EXPECT_TRUE(display.statusShown("> Uploading firmware to board at COM5"));
    EXPECT_EQ(display.status, (RecordingDisplay::Shown{"> Firmware uploaded to COM5 - OK", RGB(14, 200, 123)}));
    EXPECT_TRUE(display.statusShown("> Firmware uploaded. Waiting for board to restart..."));
    EXPECT_TRUE(display.captionShown("[OK] Firmware uploaded successfully!"));
    EXPECT_TRUE(display.captionShown("| Uploading to COM5"));
    EXPECT_TRUE(ui.boxes.empty());

    // Decoding the hex file separately gives the bytes the board should hold, so this checks the
    // whole way from image to flash. The check for an empty result keeps a failed decode from
    // matching an empty flash.
    const QByteArray expected = flashFromIntelHex(readFile(kFirmware));
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_TRUE(peer.flash() == expected) << "the bootloader's flash holds the firmware";
    // The working copy is removed only after success; the failing uploads below leave it in place.
    EXPECT_FALSE(QFileInfo::exists(FirmwareUploader::workingCopyPath()));

    // The upload does not reconnect: the port stays closed, the link counts as disconnected, and
    // Connect is enabled so that the user can do it.
    EXPECT_FALSE(link.port.isOpen());
    EXPECT_FALSE(link.state.mBoardConnected);
    EXPECT_TRUE(link.chooser.connectEnabled());
    EXPECT_TRUE(display.uploadEnabled);
    EXPECT_FALSE(display.progressVisible);
    EXPECT_FALSE(display.busy);
}

TEST_F(Uploader, ABoardOutOfSyncIsTriedTwiceThenReported)
{
    if (!haveAvrdude())
        GTEST_SKIP() << "avrdude is not installed (scripts/packages.txt)";
    useRealAvrdude();
    Stk500Peer peer(Stk500Peer::Mode::WrongSync);
    peer.mapAs(5, "USB2.0-Serial");
    findBoard();

    uploader.RunFirmwareUpload();

    const QList<QStringList> all = runs();
    // The version is asked once for both attempts, which makes 1 + 2 = 3 runs, and the second
    // attempt repeats the first one's arguments exactly.
    ASSERT_EQ(all.size(), 3) << "the version, then exactly two uploads";
    EXPECT_EQ(all[1], all[2]);
    const QString message = "Board not responding - check COM port and USB cable";
    EXPECT_TRUE(display.statusShown("> " + message + " - retrying..."));
    EXPECT_TRUE(display.statusShown("> Retrying upload (attempt 2 of 2)..."));
    EXPECT_EQ(display.status, (RecordingDisplay::Shown{"> Upload failed: " + message, RGB(255, 0, 0)}));
    EXPECT_TRUE(display.captionShown("[FAIL] " + message));
    EXPECT_EQ(display.hint, "Unplug and reconnect the USB cable, then refresh.");
    EXPECT_EQ(display.hintColour, RGB(0, 0, 255));
    // The last bar drawn is the empty red one, so a failure does not leave progress from an
    // attempt on show.
    EXPECT_EQ(display.bars.back(), std::make_pair(0, RGB(220, 50, 50)));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].title, "Upload Failed - avrdude detail");
    EXPECT_EQ(ui.boxes[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_TRUE(ui.boxes[0].text.startsWith("avrdude output (for diagnosis):\r\n\r\n"));
    EXPECT_TRUE(ui.boxes[0].text.contains("not in sync: resp=0x15"));
    EXPECT_TRUE(QFileInfo::exists(FirmwareUploader::workingCopyPath())) << "kept for the next upload";
    // Synchronising comes before programming in this protocol, so a board that never answers
    // correctly is left untouched by both attempts.
    EXPECT_EQ(peer.programmingSessions(), 0);
}

TEST_F(Uploader, APortHeldElsewhereStopsBeforeAvrdude)
{
    useRealAvrdude();
    Stk500Peer peer;
    peer.mapAs(5, "USB2.0-Serial");
    findBoard();
    // Opened after findBoard, so the board is known and only the probe for a free port can fail.
    // The ASSERT makes sure the port really is held, as the test would prove nothing otherwise.
    const int other = platform::serial::openExclusive(peer.devicePath()); // a serial monitor
    ASSERT_GT(other, 0);

    uploader.RunFirmwareUpload();
    platform::serial::closeDevice(other);

    EXPECT_EQ(display.status, (RecordingDisplay::Shown{"> COM5 is still held by another process.", RGB(255, 0, 0)}));
    EXPECT_EQ(display.hint, "Close any open Serial Monitors, then Refresh and try again.");
    // Not even the version is asked, so the probe comes before the first avrdude run. The working
    // copy does exist, so it was made earlier than that.
    EXPECT_TRUE(runs().isEmpty()) << "avrdude did not run";
    EXPECT_TRUE(QFileInfo::exists(FirmwareUploader::workingCopyPath()));
    EXPECT_TRUE(display.uploadEnabled);
    EXPECT_FALSE(display.progressVisible);
}

TEST_F(Uploader, NothingRunsBeforeARefreshFoundTheBoard)
{
    useRealAvrdude();
    // Without an earlier refresh mBoardFound is false, and the upload returns before it shows
    // itself busy or copies the image.
    uploader.RunFirmwareUpload();
    EXPECT_EQ(display.status,
              (RecordingDisplay::Shown{"> No Board. Connect board and click Refresh.", RGB(255, 0, 0)}));
    EXPECT_TRUE(runs().isEmpty());
    EXPECT_EQ(display.busyCalls, 0);
    EXPECT_FALSE(QFileInfo::exists(FirmwareUploader::workingCopyPath()));
}

TEST_F(Uploader, AMissingImageStopsBeforeThePortIsReleased)
{
    useRealAvrdude();
    QTemporaryDir devices;
    writeSetting("Ports/COM5", existingDevice(devices, "a"));
    writeSetting("PortNames/COM5", "USB2.0-Serial");
    findBoard();
    // Connect is disabled first to make a release visible: a finished upload enables it again, so
    // if it is still disabled afterwards the link was not touched.
    link.chooser.setConnectEnabled(false);
    const QString missing = devices.filePath("clear.dll");
    // Set after findBoard, because the image path is read when the upload starts, not when the
    // board is found.
    writeSetting("Uploader/firmware", missing);

    uploader.RunFirmwareUpload();

    EXPECT_EQ(display.status, (RecordingDisplay::Shown{"> Firmware file missing: " + missing, RGB(255, 0, 0)}));
    EXPECT_TRUE(runs().isEmpty());
    EXPECT_FALSE(link.chooser.connectEnabled()) << "the main window is left alone";
    EXPECT_TRUE(display.uploadEnabled);
    EXPECT_FALSE(display.progressVisible);
}

TEST_F(Uploader, TheImageDefaultsToTheProgramFoldersClearDll)
{
    // Clears the entry the fixture wrote, so that the default path is used.
    writeSetting("Uploader/firmware", {});
    EXPECT_EQ(FirmwareUploader::firmwareImagePath(), platform::programFolder() + "clear.dll");
    EXPECT_TRUE(FirmwareUploader::workingCopyPath().startsWith(home.path()));
    EXPECT_TRUE(FirmwareUploader::confPath().startsWith(home.path()));
}

TEST_F(Uploader, WithoutAvrdudeTheBoxListsEveryPlaceSearched)
{
    QTemporaryDir empty;
    // No avrdude is written to the program folder, and PATH holds only an empty folder and one
    // that does not exist, so an installed avrdude cannot be found either.
    ScopedPath path(empty.path() + ":" + programFolder.filePath("nowhere"));
    const QString hex = kFirmware;
    // Calling UploadFirmware directly leaves out what RunFirmwareUpload does first: the check for
    // a found board, the working copy and the release of the port.
    EXPECT_FALSE(uploader.UploadFirmware(5, hex));
    EXPECT_EQ(display.status, (RecordingDisplay::Shown{"> avrdude.exe not found.", RGB(255, 0, 0)}));
    EXPECT_EQ(display.caption, (RecordingDisplay::Shown{"[FAIL] avrdude.exe missing", RGB(255, 0, 0)}));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].title, "avrdude not found");
    EXPECT_EQ(ui.boxes[0].icon, platform::MsgIcon::Critical);
    QString expected = "avrdude.exe was not found.\r\n\r\nSearched in:\r\n";
    // The expected text comes from the same search list the uploader uses, so it would follow any
    // change to that list. The two contains checks further down therefore pin one place under the
    // program folder and one from PATH.
    for (const QString &place : AvrdudeRunner::AvrdudeSearchPlaces(programFolder.path()))
        expected += "  " + place + "\r\n";
    expected += "\r\nPlace avrdude.exe and avrdude.conf in the same folder as the EXE.";
    EXPECT_EQ(ui.boxes[0].text, expected);
    EXPECT_TRUE(expected.contains("  " + programFolder.filePath("hardware/tools/avr/bin/avrdude") + "\r\n"));
    EXPECT_TRUE(expected.contains("  " + empty.filePath("avrdude") + "\r\n"));
    // The conf is written only once an avrdude has been found.
    EXPECT_FALSE(QFileInfo::exists(FirmwareUploader::confPath()));
}

TEST_F(Uploader, AConfThatCannotBeWrittenStopsBeforeAvrdude)
{
    useRealAvrdude();
    // A folder cannot be opened for writing even by root, so this fails under every account, which
    // removing write permission would not.
    QDir().mkpath(FirmwareUploader::confPath()); // a folder where the file goes
    EXPECT_FALSE(uploader.UploadFirmware(5, kFirmware));
    EXPECT_EQ(display.status, (RecordingDisplay::Shown{"> Could not write avrdude_kq4.conf", RGB(255, 0, 0)}));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].title, "Cannot write conf");
    EXPECT_EQ(ui.boxes[0].text,
              "Could not write " + FirmwareUploader::confPath() + "\r\nTry running Quellon 6 as Administrator.");
    // The version is asked before the conf is written, so one run is logged where avrdude is
    // installed and none where it is not.
    ASSERT_EQ(runs().size(), haveAvrdude() ? 1 : 0);
}

TEST_F(Uploader, PortsOutsideTheRangeAreRefusedAfterTheConfIsWritten)
{
    // The script appends its arguments to the log on each run. Version 7.1 leads to the full conf
    // text, and the exit code 1 after the version does not stop the upload.
    useFakeAvrdude("echo \"$@\" >> '" + log.toLocal8Bit() + "'\necho 'avrdude: Version 7.1'\nexit 1\n");
    // These are the values just outside 1 to 256. The conf is removed each time, so the second
    // pass cannot succeed on the file left by the first.
    for (int port : {0, 257}) {
        QFile::remove(FirmwareUploader::confPath());
        EXPECT_FALSE(uploader.UploadFirmware(port, kFirmware));
        EXPECT_EQ(display.status,
                  (RecordingDisplay::Shown{"> Invalid COM port number: " + QString::number(port), RGB(255, 0, 0)}));
        EXPECT_EQ(readFile(FirmwareUploader::confPath()), FullAvrdudeConfText());
    }
    EXPECT_EQ(readFile(log), "-v\n-v\n") << "only the version was asked";
}

TEST_F(Uploader, AMissingHexFileIsReported)
{
    useFakeAvrdude("echo 'avrdude: Version 7.1'\n");
    const QString missing = programFolder.filePath("none.hex");
    // COM5 has no device in this test, yet the missing hex file is what gets reported.
    EXPECT_FALSE(uploader.UploadFirmware(5, missing));
    EXPECT_EQ(display.status, (RecordingDisplay::Shown{"> Hex file not found: " + missing, RGB(255, 0, 0)}));
    EXPECT_EQ(display.caption, (RecordingDisplay::Shown{"[FAIL] Firmware file missing", RGB(255, 0, 0)}));
}

TEST_F(Uploader, AvrdudeEightGetsTheCommentFormAppended)
{
    QTemporaryDir devices;
    const QString device = existingDevice(devices, "ttyACM0");
    writeSetting("Ports/COM5", device);
    // Version 10.1 checks that the major number is read whole and compared as a number: 10 is at
    // least 8, while its first digit alone, or a comparison as text, would make it older. The
    // second line logs the upload's arguments, one per line.
    useFakeAvrdude("if [ \"$1\" = -v ]; then echo 'avrdude: Version 10.1'; exit 1; fi\n"
                   "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + log.toLocal8Bit() + "'\nexit 0\n");
    // RunFirmwareUpload is not used here, so the test makes the folder and the working copy
    // itself.
    QDir().mkpath(FirmwareUploader::workFolder());
    writeFile(FirmwareUploader::workingCopyPath(), readFile(kFirmware));
    EXPECT_TRUE(uploader.UploadFirmware(5, FirmwareUploader::workingCopyPath()));
    QStringList arguments = QString::fromLocal8Bit(readFile(log)).split('\n', Qt::SkipEmptyParts);
    // With a "+" before the path avrdude reads the file in addition to its own configuration, so
    // the file needs to hold only the additions.
    EXPECT_EQ(arguments, expectedArguments(device, "+" + FirmwareUploader::confPath()));
    EXPECT_EQ(readFile(FirmwareUploader::confPath()), AppendAvrdudeConfText());
}

TEST_F(Uploader, TheDetailBoxShowsTheStartOfTheOutputAndOnlyWhenThereIsSome)
{
    QTemporaryDir devices;
    writeSetting("Ports/COM5", existingDevice(devices, "a"));
    struct Row {
        QByteArray print;
        int boxes;
    };
    // Five blanks count as no output, the same as nothing at all, so neither brings up a box. The
    // third row prints 5000 characters, of which the box shows the first 1200.
    const Row rows[] = {{"printf '     '", 0}, {"printf ''", 0}, {"head -c 5000 /dev/zero | tr '\\0' y", 1}};
    for (const Row &row : rows) {
        ui.boxes.clear();
        // The version run prints nothing and fails, and the upload still goes ahead; the row's
        // text is printed only by the upload run.
        useFakeAvrdude("if [ \"$1\" = -v ]; then exit 1; fi\n" + row.print + "\nexit 1\n");
        EXPECT_FALSE(uploader.UploadFirmware(5, kFirmware));
        EXPECT_EQ(display.status, (RecordingDisplay::Shown{"> Upload failed: avrdude error (exit code 1)",
                                                           RGB(255, 0, 0)}));
        ASSERT_EQ(static_cast<int>(ui.boxes.size()), row.boxes) << row.print.constData();
        if (row.boxes)
            EXPECT_EQ(ui.boxes[0].text, "avrdude output (for diagnosis):\r\n\r\n" + QString(1200, 'y'));
    }
}

TEST_F(Uploader, AFailureThatIsNoSyncFailureIsNotRetried)
{
    QTemporaryDir devices;
    writeSetting("Ports/COM5", existingDevice(devices, "a"));
    // The version run exits before the echo, so the log has one "run" per upload attempt. A single
    // line means no retry, unlike the out-of-sync board, which gets two attempts.
    useFakeAvrdude("if [ \"$1\" = -v ]; then exit 1; fi\necho run >> '" + log.toLocal8Bit()
                   + "'\necho 'avrdude: verification error, first mismatch at byte 0x0000'\nexit 1\n");
    EXPECT_FALSE(uploader.UploadFirmware(5, kFirmware));
    EXPECT_EQ(readFile(log), "run\n");
    // avrdude's "verification error" is turned into a message of the uploader's own, where the
    // unrecognised output above only gave the exit code.
    EXPECT_EQ(display.status.text, "> Upload failed: Verification failed - flash write error, try again");
}
