// The test console without its window: detection, the port listing and
// probe, OPEN/CLOSE with the 5-second check, the status reader and the
// groups of board controls, over simulated boards and recorded port names.
#include "board/test_console.h"
#include "model/run_error.h"
#include "support/fake_clock.h"
#include "support/fake_sysfs.h"
#include "support/printers.h"
#include "support/recording_ui.h"
#include "support/simulated_board.h"
#include "support/temporary_data_root.h"
#include "support/test_settings.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Drives the test console the way a user and a board would: ports are named in the settings or
// simulated, buttons are called as methods, and labels, colours, groups and recorded boxes are
// read back. The fixture loads the console before each test and unloads it afterwards; a second
// fixture adds a simulated board on COM5 and a way to connect to it. OPEN waits five seconds while
// it handles events, so the tests feed it fake time from a timer and call the reader themselves.
// The tests of single fields pass their lines straight to showStatusLine, which needs no port.
const QString kCrLf = "\r\n";

class TestConsoleTest : public ::testing::Test {
protected:
    // Only the load runs here, not the activation, so a test that wants the first detection calls
    // Form_Activate itself.
    TestConsoleTest() { console.Form_Load(); }
    // Runs even when an ASSERT ended the test early, so an open port and the reader's timer do not
    // outlast it.
    ~TestConsoleTest() override { console.Form_Unload(); }

    // OPEN while a fake clock passes the 5-second check. The clock moves
    // only once `ready` holds (say, once the board's answer was read), so
    // the outcome never depends on how fast the machine is.
    void openWithClock(const std::function<bool()> &ready = [] { return true; })
    {
        // The clock, the timer and the references held by the lambda are local. That holds because
        // cmdOpenCom_click does not return before the check is over.
        FakeClock clock;
        // Real time is the way out: if `ready` never holds, the fake clock starts to move after
        // three seconds all the same, and the test fails at its checks instead of hanging.
        QElapsedTimer real;
        real.start();
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            // The reader's ticks, called directly: its own timer counts real time.
            if (console.Timer3.isActive())
                console.Timer3_Timer();
            // Each tick is worth 100 ms of fake time, so once `ready` holds the five-second check
            // is over after about 50 ticks of the 1 ms timer. `ready` stands first in the
            // condition and is therefore called on every tick.
            if (ready() || real.elapsed() > 3000)
                clock.advance(100);
        });
        // The ticks arrive inside cmdOpenCom_click, which handles events as it waits, so the timer
        // has to be running before the call.
        ticker.start(1);
        started = clock.ticks;
        console.cmdOpenCom_click();
        // A difference of unsigned counts, which stays right even if the count wraps.
        waited = clock.ticks - started;
    }

    // A named port for detection: a settings entry for a file that exists.
    void addNamedPort(int number, const QString &name)
    {
        const QString key = "COM" + QString::number(number);
        QFile f(devices.filePath(key));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        writeSetting("Ports/" + key, f.fileName());
        writeSetting("PortNames/" + key, name);
    }

    // Joins the texts of all boxes, so that one comparison covers both what was shown and that
    // nothing else was.
    QString boxTexts() const
    {
        QStringList texts;
        for (const RecordedBox &b : ui.boxes)
            texts << b.text;
        return texts.join("\n--\n");
    }

    // Group D is left out on purpose: connecting does not enable it.
    bool groupsABC() const
    {
        return console.groupEnabled(BoardGroup::A) && console.groupEnabled(BoardGroup::B)
               && console.groupEnabled(BoardGroup::C);
    }
    // Not the same as a negated groupsABC, which would also hold with one or two groups still on.
    // A test that wants all three off needs this one.
    bool anyGroupABC() const
    {
        return console.groupEnabled(BoardGroup::A) || console.groupEnabled(BoardGroup::B)
               || console.groupEnabled(BoardGroup::C);
    }

    TemporaryDataRoot home;
    FakeSysfs sysfs; // no serial device of this machine takes part
    QTemporaryDir devices;
    RecordingUi ui;
    // Declared after the data root, the device tree and the recording UI, so these exist before
    // the console is made and are destroyed after it.
    TestConsole console;
    std::uint32_t started = 0;
    std::uint32_t waited = 0;
};

// A console with a board on COM5 that answers the query with `answer`.
class ConsoleWithBoard : public TestConsoleTest {
protected:
    // The form is already loaded by the base class. The port text is set by hand, so no detection
    // takes part in these tests.
    ConsoleWithBoard()
    {
        board.mapAs(5, "USB-SERIAL CH340");
        console.setPortText("COM5");
    }

    // Label3[4] shows the board number. The clock waits until it is filled, so the check cannot
    // run out before `S1~` was read, and the number 1 is what makes the check pass. The ASSERT
    // ends only this method; the calling test goes on.
    void connectBoard()
    {
        board.answerQuery("S1~");
        openWithClock([this] { return !console.Label3[4].isEmpty(); });
        ASSERT_TRUE(console.mConnected) << boxTexts().toStdString();
    }

    // A member of the derived class, so it is destroyed before the base destructor calls
    // Form_Unload, which may then meet a port whose other end is gone.
    SimulatedBoard board;
};

} // namespace

// ---- Load and first activation ----

TEST_F(TestConsoleTest, LoadDisablesEveryGroupAndClosesEverything)
{
    // The fixture has loaded the form once. These two changes make sure that the second load
    // resets the label and the group and does not merely find them at their start values.
    console.Label3[0] = "17";
    console.setGroupEnabled(BoardGroup::D, true);
    console.Form_Load();
    EXPECT_FALSE(console.Timer3.isActive());
    EXPECT_EQ(console.Timer3.interval(), 100);
    EXPECT_FALSE(console.mConnected);
    EXPECT_FALSE(console.mPortOpen);
    for (BoardGroup g : {BoardGroup::A, BoardGroup::B, BoardGroup::C, BoardGroup::D})
        EXPECT_FALSE(console.groupEnabled(g));
    EXPECT_EQ(console.Label3[0], "");
    EXPECT_EQ(console.openCaption(), "OPEN");
    EXPECT_EQ(console.openColour(), RGB(255, 0, 0));
    EXPECT_TRUE(console.openEnabled());
    EXPECT_EQ(console.Label21.text, "Could not detect your Arduino board..., Click ? to check...");
    EXPECT_TRUE(console.portList().isEmpty()) << "the load lists no ports";
}

TEST_F(TestConsoleTest, FirstActivationWithoutABoard)
{
    console.Form_Activate();
    EXPECT_EQ(console.portText(), "No Board");
    EXPECT_EQ(console.Label21.text, "No Arduino UNO board detected. Check connections.");
    EXPECT_EQ(console.Label21.colour, RGB(255, 0, 0));
    EXPECT_EQ(console.Label39.text, "Connect board and click ? to detect...");
    EXPECT_EQ(console.Label39.colour, RGB(255, 0, 0));
    // With no port at all there is no number to ask for, so a notice is shown here. A list of
    // ports whose names do not fit brings the input prompt instead.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].title, "No COM ports found");
    EXPECT_EQ(ui.boxes[0].text, "No COM-port devices found.\r\n\r\nCheck that:\r\n"
                                "  1. The Arduino is connected via USB.\r\n"
                                "  2. The CH340 or FTDI driver is installed.\r\n"
                                "  3. Device Manager shows no yellow-triangle error.");

    // Later activations of the same showing do nothing; the next load detects again.
    console.Form_Activate();
    EXPECT_EQ(ui.boxes.size(), 1u);
    addNamedPort(4, "USB-SERIAL CH340");
    console.Form_Load();
    console.Form_Activate();
    EXPECT_EQ(console.portText(), "COM4");
    EXPECT_EQ(console.Label21.text, "Click OPEN to connect to Arduino board...");
    EXPECT_EQ(console.Label39.text, "Click OPEN to connect the port...");
    EXPECT_EQ(console.Label39.colour, RGB(240, 165, 36));
}

// ---- Detection ----

TEST_F(TestConsoleTest, TheFirstUsbSerialDeviceDecides)
{
    // Ports are looked at by number and not in the order they were added: COM3 is passed over for
    // its name, COM4 fits, and COM6 would fit too but comes too late.
    addNamedPort(6, "Arduino Uno");
    addNamedPort(4, "USB-SERIAL CH340");
    addNamedPort(3, "Bluetooth Serial Link");
    EXPECT_TRUE(console.DetectBoardPort());
    EXPECT_EQ(console.mDetectedPort, "COM4");
    EXPECT_EQ(console.portText(), "COM4");
    // No scan ran, so the list holds just the port that detection chose.
    EXPECT_EQ(console.portList(), QStringList{"COM4"});
    EXPECT_TRUE(console.openEnabled());
    EXPECT_TRUE(ui.inputPrompts.empty());
}

TEST_F(TestConsoleTest, UsbSerialNames)
{
    struct Row {
        const char *name;
        bool matches;
    };
    // Having both USB and serial in the name is not enough: `USB Serial Port` fits, while `FTDI
    // USB Serial Device` and `Prolific USB-to-Serial Comm Port` do not. `ch340` fits in lower case
    // as well.
    const Row rows[] = {
        {"USB-SERIAL CH340 (COM4)", true}, {"USB Serial Port (COM3)", true}, {"USB2.0-Serial (COM9)", true},
        {"Arduino Uno (COM6)", true},      {"wch.cn CH341 (COM2)", true},    {"ch340", true},
        {"FTDI USB Serial Device", false}, {"Prolific USB-to-Serial Comm Port", false},
        {"Silicon Labs CP210x USB to UART Bridge", false}, {"Communications Port (COM1)", false},
    };
    for (const Row &r : rows)
        EXPECT_EQ(TestConsole::IsUsbSerialName(r.name), r.matches) << r.name;
}

// After a "?" that found nothing, the next "?" that finds the board (or is
// given a port) says so in Label21 instead of keeping "No Arduino ...".
TEST_F(TestConsoleTest, QuestionButtonReplacesAnOlderNoBoardText)
{
    console.cport_click();
    ASSERT_EQ(console.Label21.text, "No Arduino UNO board detected. Connect board to USB and click ? to detect...");

    // A port exists now, but its name does not fit, so the next click goes through the prompt. The
    // answer is queued beforehand because the prompt comes up inside the click.
    addNamedPort(6, "Communications Port");
    ui.inputAnswers = {QStringLiteral("6")};
    console.cport_click();
    EXPECT_EQ(console.portText(), "COM6");
    EXPECT_EQ(console.Label21.text, "Click OPEN to connect to Arduino board...");
    EXPECT_EQ(console.Label21.colour, RGB(240, 165, 36));
    EXPECT_EQ(console.Label39.text, "Click OPEN to connect to the displayed port...");

    // With a name that fits, the click takes COM4 without asking, although COM6 was chosen before.
    addNamedPort(4, "USB-SERIAL CH340");
    console.cport_click();
    EXPECT_EQ(console.portText(), "COM4");
    EXPECT_EQ(console.Label21.text, "Click OPEN to connect to Arduino board...");
    EXPECT_EQ(ui.inputPrompts.size(), 1u) << "asked only while no name fitted";
}

TEST_F(TestConsoleTest, NoMatchingNameAsksForThePortNumber)
{
    addNamedPort(3, "Communications Port");
    addNamedPort(8, "Bluetooth link");
    struct Row {
        // No value stands for a cancelled prompt. Spaces alone are treated the same way: nothing
        // is chosen and no complaint follows.
        std::optional<QString> typed;
        QString chosen;     // "" = nothing chosen
        QString complaint;  // the "Invalid port" text, "" = none
    };
    // Outer spaces and a leading COM in either case are dropped, then a number from 1 to 256 is
    // wanted. The complaint quotes what is left after that, so `COMx` is reported as 'x'.
    // 99999999999 does not fit a 32-bit integer and has to be refused like any other number out of
    // range.
    const Row rows[] = {
        {" com5 ", "COM5", ""},
        {"5", "COM5", ""},
        {"COM5", "COM5", ""},
        {"256", "COM256", ""},
        {"abc", "", "'abc' is not a valid COM port number (1-256)."},
        {"COMx", "", "'x' is not a valid COM port number (1-256)."},
        {"0", "", "'0' is not a valid COM port number (1-256)."},
        {"257", "", "'257' is not a valid COM port number (1-256)."},
        {"99999999999", "", "'99999999999' is not a valid COM port number (1-256)."},
        {"   ", "", ""},
        {std::nullopt, "", ""},
    };
    for (const Row &r : rows) {
        // Set again for each row, so that a refused or cancelled entry can be seen to leave the
        // port text as it was.
        console.setPortText("COM1");
        ui.boxes.clear();
        ui.inputPrompts.clear();
        ui.inputTitles.clear();
        ui.inputAnswers = {r.typed};
        const bool chosen = console.DetectBoardPort();
        const std::string typed = r.typed.value_or("(cancel)").toStdString();
        EXPECT_EQ(chosen, !r.chosen.isEmpty()) << typed;
        EXPECT_EQ(console.portText(), r.chosen.isEmpty() ? QString("COM1") : r.chosen) << typed;
        ASSERT_EQ(ui.inputPrompts.size(), 1u);
        EXPECT_EQ(ui.inputTitles[0], "Select COM port manually");
        EXPECT_EQ(ui.inputPrompts[0], "Arduino driver name not auto-recognised.\r\n\r\n"
                                      "COM-port devices on this PC:\r\n"
                                      "  Communications Port (COM3)\r\n  Bluetooth link (COM8)\r\n\r\n"
                                      "Type the port NUMBER only (e.g.  5  for COM5):");
        if (r.complaint.isEmpty()) {
            EXPECT_TRUE(ui.boxes.empty()) << typed;
        } else {
            ASSERT_EQ(ui.boxes.size(), 1u) << typed;
            EXPECT_EQ(ui.boxes[0].text, r.complaint);
            EXPECT_EQ(ui.boxes[0].title, "Invalid port");
            EXPECT_EQ(ui.boxes[0].icon, platform::MsgIcon::Exclamation);
        }
    }
    EXPECT_EQ(console.portList(), (QStringList{"COM5", "COM256"})) << "chosen ports are listed once";
}

TEST_F(TestConsoleTest, QuestionButtonReportsWhatItFound)
{
    // The same miss as at the first activation, but the click has texts of its own for both labels
    // and a different red for Label39.
    console.cport_click();
    EXPECT_EQ(console.portText(), "No Board");
    EXPECT_EQ(console.Label39.text, "No board detected...");
    EXPECT_EQ(console.Label39.colour, RGB(214, 39, 12));
    EXPECT_EQ(console.Label21.text, "No Arduino UNO board detected. Connect board to USB and click ? to detect...");
    EXPECT_EQ(console.Label21.colour, RGB(255, 0, 0));

    addNamedPort(7, "USB-SERIAL CH341");
    console.cport_click();
    EXPECT_EQ(console.portText(), "COM7");
    EXPECT_EQ(console.Label39.text, "Click OPEN to connect to the displayed port...");
    EXPECT_EQ(console.Label39.colour, RGB(240, 165, 36));
}

// ---- Listing and probing ----

TEST_F(TestConsoleTest, ScanListsByNumberWithItsStatusInRed)
{
    console.ScanComPorts();
    EXPECT_EQ(console.portText(), "No Board");
    EXPECT_FALSE(console.openEnabled());
    EXPECT_EQ(console.Label21.text, "No Arduino detected. Check board USB connections.");
    EXPECT_EQ(console.Label21.colour, RGB(255, 0, 0));

    // Names that detection would not take: the listing does not look at them. COM10 is added first
    // to show that the order comes from the numbers.
    addNamedPort(10, "x");
    addNamedPort(2, "y");
    console.ScanComPorts();
    EXPECT_EQ(console.portList(), (QStringList{"COM2", "COM10"}));
    EXPECT_EQ(console.portText(), "COM2");
    EXPECT_TRUE(console.openEnabled());
    EXPECT_EQ(console.Label21.text, "Scan complete. Select a port and click OPEN...");
    EXPECT_EQ(console.Label21.colour, RGB(255, 0, 0));
}

TEST_F(TestConsoleTest, ProbeListsThePortsThatOpenAndShowsTheHighest)
{
    SimulatedBoard three, five;
    three.mapAs(3);
    five.mapAs(5);
    writeSetting("Ports/COM9", "/dev/null"); // no serial line: not a port
    console.ProbeComPorts();
    EXPECT_EQ(console.portList(), (QStringList{"COM3", "COM5"}));
    // A scan shows the lowest port, the probe leaves the highest one in the text.
    EXPECT_EQ(console.portText(), "COM5");
    EXPECT_FALSE(console.port.isOpen());
    // Each probe released its port.
    ComPort check;
    EXPECT_TRUE(check.SerOpen(3));
    EXPECT_TRUE(check.SerOpen(5));

    // With nothing to find the list ends empty.
    three.unmap();
    // Both boards are gone and COM9 still does not count, so the entries of the first probe must
    // not survive the second.
    five.unmap();
    console.ProbeComPorts();
    EXPECT_TRUE(console.portList().isEmpty());
}

TEST_F(ConsoleWithBoard, RescanDisconnectsFirstAndListsThePorts)
{
    connectBoard();
    // The rescan has to let go of the board before it lists: the reader stops, the port closes and
    // the groups go off. COM5 is then free to be opened again.
    console.Command3_click();
    EXPECT_FALSE(console.mConnected);
    EXPECT_FALSE(console.mPortOpen);
    EXPECT_FALSE(console.port.isOpen());
    EXPECT_FALSE(console.Timer3.isActive());
    EXPECT_FALSE(anyGroupABC());
    EXPECT_EQ(console.portList(), QStringList{"COM5"});
    EXPECT_EQ(console.portText(), "COM5");
    EXPECT_TRUE(console.openEnabled());
    EXPECT_EQ(console.openCaption(), "OPEN");
    EXPECT_EQ(console.Label39.text, "Select from the list and click OPEN to connect");

    // The next OPEN opens again.
    board.clearReceived();
    // What the board received earlier was cleared just above, so the single `*` checked below is
    // the query of this second OPEN.
    connectBoard();
    EXPECT_EQ(board.receivedLines(), QList<QByteArray>{"*"});
}

TEST_F(TestConsoleTest, RescanWithNothingFoundShowsNoBoardAndKeepsOpenEnabled)
{
    console.Command3_click();
    EXPECT_EQ(console.portText(), "No Board");
    // ScanComPorts disables OPEN when it finds nothing, the rescan does not. A click on it must
    // therefore be answered, and since `No Board` is no port text, the answer is the invalid
    // selection box.
    EXPECT_TRUE(console.openEnabled());
    EXPECT_EQ(console.Label39.text, "Select from the list and click OPEN to connect");
    console.cmdOpenCom_click();
    EXPECT_EQ(boxTexts(), "Invalid COM port selection.");
}

// ---- OPEN and CLOSE ----

TEST_F(ConsoleWithBoard, OpenConnectsToABoardThatAnswers)
{
    board.answerQuery("S1~");
    // The look of the console during the check exists only while cmdOpenCom_click runs, so it is
    // taken down in a slot. Several status changes may arrive meanwhile, hence a flag that stays
    // true once all conditions were met together.
    bool sawVerifying = false;
    QObject::connect(&console, &TestConsole::statusChanged, [&] {
        if (console.Label39.text == "Verifying board...") {
            sawVerifying = sawVerifying || console.openCaption() == "CLOSE" && console.openColour() == RGB(0, 255, 0)
                           && !console.openEnabled() && !console.cportEnabled() && !console.rescanEnabled()
                           && console.Label39.colour == RGB(240, 175, 25)
                           && console.Label21.text == "Connecting...";
        }
    });
    bool readerRan = false;
    // `ready` is called on every tick, which makes it a place to see whether the reader's timer is
    // on during the check.
    openWithClock([&] {
        readerRan = readerRan || console.Timer3.isActive();
        return !console.Label3[4].isEmpty();
    });

    EXPECT_TRUE(sawVerifying);
    EXPECT_TRUE(readerRan) << "the reader runs during the check";
    EXPECT_GE(waited, 5000u) << "the check always waits its 5 seconds";
    // One query and nothing else is sent for the whole OPEN, check included.
    EXPECT_EQ(board.received(), QByteArray("*\n"));
    EXPECT_TRUE(console.mConnected);
    EXPECT_TRUE(console.mPortOpen);
    EXPECT_EQ(console.mOpenedPort, "COM5");
    EXPECT_TRUE(console.port.isOpen());
    EXPECT_TRUE(console.Timer3.isActive());
    EXPECT_EQ(console.Label21.text, "Connected to Arduino via COM5");
    EXPECT_EQ(console.Label21.colour, RGB(13, 199, 134));
    EXPECT_EQ(console.Label39.text, "Board Connected - Click CLOSE to disconnect");
    EXPECT_EQ(console.Label39.colour, RGB(15, 214, 78));
    EXPECT_TRUE(groupsABC());
    EXPECT_FALSE(console.groupEnabled(BoardGroup::D)) << "the arm's sliders wait for HOME";
    EXPECT_FALSE(console.comboEnabled());
    EXPECT_EQ(console.portText(), "COM5");
    EXPECT_EQ(console.openCaption(), "CLOSE");
    EXPECT_TRUE(console.openEnabled());
    EXPECT_FALSE(console.cportEnabled());
    EXPECT_FALSE(console.rescanEnabled());
    EXPECT_TRUE(ui.boxes.empty()) << boxTexts().toStdString();

    // CLOSE.
    console.cmdOpenCom_click();
    // The same button method opens and closes, according to the state. Closing takes back what
    // OPEN changed in the port, timer, groups and buttons.
    EXPECT_FALSE(console.mConnected);
    EXPECT_FALSE(console.mPortOpen);
    EXPECT_FALSE(console.port.isOpen());
    EXPECT_FALSE(console.Timer3.isActive());
    EXPECT_FALSE(anyGroupABC());
    EXPECT_TRUE(console.comboEnabled());
    EXPECT_EQ(console.openCaption(), "OPEN");
    EXPECT_EQ(console.openColour(), RGB(255, 0, 0));
    EXPECT_TRUE(console.cportEnabled());
    EXPECT_TRUE(console.rescanEnabled());
    EXPECT_EQ(console.Label21.text, "Click OPEN to connect to Arduino board...");
    EXPECT_EQ(console.Label39.text, "Click OPEN to open displayed port...");
    EXPECT_EQ(console.Label39.colour, RGB(240, 165, 36));
    EXPECT_EQ(console.Label3[4], "1") << "the readings stay after a disconnect";
}

TEST_F(ConsoleWithBoard, BoardNumberZeroFailsTheCheckAfterFiveSeconds)
{
    board.answerQuery("S0~E5@");
    // Number 0 is not taken, so Label3[4] stays empty and cannot tell that the answer came. The
    // analog field can, but only with its box ticked: otherwise Label3[0] would show 0 and never
    // the 5 that the clock waits for.
    console.setCheck1(0, true);
    openWithClock([this] { return console.Label3[0] == "5"; });

    EXPECT_GE(waited, 5000u);
    // Leaves room for fewer than five further ticks of 100 ms, so a failed check must not wait a
    // second time.
    EXPECT_LT(waited, 5500u);
    EXPECT_FALSE(console.mConnected);
    EXPECT_FALSE(console.mPortOpen);
    EXPECT_FALSE(console.port.isOpen());
    EXPECT_FALSE(console.Timer3.isActive());
    EXPECT_EQ(console.Label39.text, "Firmware not detected - Try again...");
    EXPECT_EQ(console.Label39.colour, RGB(255, 0, 0));
    // The failure is told in Label39 and in the box; Label21 keeps the text it got when the
    // attempt began.
    EXPECT_EQ(console.Label21.text, "Connecting...");
    EXPECT_EQ(console.openCaption(), "OPEN");
    EXPECT_EQ(console.openColour(), RGB(255, 0, 0));
    EXPECT_TRUE(console.openEnabled());
    EXPECT_TRUE(console.cportEnabled());
    EXPECT_TRUE(console.comboEnabled());
    EXPECT_EQ(console.portText(), "COM5");
    EXPECT_FALSE(anyGroupABC());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].title, "Warning");
    EXPECT_EQ(ui.boxes[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(ui.boxes[0].text, "Unable to communicate with the board on COM5.\r\n"
                                "Try unplugging and reconnecting the board, then click ? and reopen.");
}

TEST_F(ConsoleWithBoard, ABoardNumberShownBeforeTheOpenDoesNotCount)
{
    // A number left from earlier readings. OPEN has to clear it before the check, or the old 3
    // would pass for an answer from a board that in this test was given none to send.
    console.Label3[4] = "3";
    openWithClock();
    EXPECT_FALSE(console.mConnected);
    EXPECT_EQ(console.Label3[4], "");
    EXPECT_EQ(console.Label39.text, "Firmware not detected - Try again...");
}

TEST_F(TestConsoleTest, PortTextsThatCannotBeOpened)
{
    struct Row {
        const char *text;
        QString message;
        QString title;
    };
    // The one text of the table that gets as far as opening: 256 is the highest number allowed,
    // but there is no such port. The message shows the number without the spaces around it.
    const QString cannotOpen = "Cannot open port COM256.\r\nCOM port not found (error 2)\r\n\r\n"
                               "Please ensure the Arduino UNO board is plugged in properly.\r\n"
                               "Click ? and try to open the port again.\r\n"
                               "If the problem persists, replace the board.";
    // Two refusals come before any opening: a text that does not begin with COM is no selection,
    // so a bare `5` fails there, while `COMx` and `COM0` get past that and fail as numbers.
    const Row rows[] = {
        {"No Board", "Invalid COM port selection.", ""},
        {"", "Invalid COM port selection.", ""},
        {"5", "Invalid COM port selection.", ""},
        {"COM0", "Invalid COM port number.", ""},
        {"COM257", "Invalid COM port number.", ""},
        {"COM70000", "Invalid COM port number.", ""},
        {"COMx", "Invalid COM port number.", ""},
        {" COM256 ", cannotOpen, "Warning"},
    };
    for (const Row &r : rows) {
        ui.boxes.clear();
        console.setPortText(r.text);
        console.cmdOpenCom_click();
        ASSERT_EQ(ui.boxes.size(), 1u) << r.text;
        EXPECT_EQ(ui.boxes[0].text, r.message) << r.text;
        EXPECT_EQ(ui.boxes[0].title, r.title) << r.text;
        EXPECT_EQ(ui.boxes[0].icon, platform::MsgIcon::Exclamation);
        EXPECT_FALSE(console.mPortOpen) << "the next OPEN tries again";
        EXPECT_FALSE(console.mConnected);
        EXPECT_FALSE(console.Timer3.isActive());
    }
}

TEST_F(ConsoleWithBoard, ClosingTheWindowDuringTheCheckEndsIt)
{
    bool closed = false;
    // With no delay the shot waits for the first handling of events, which happens inside
    // cmdOpenCom_click, so the window closes in the middle of the check.
    QTimer::singleShot(0, &console, [&] {
        // The fixture's destructor unloads the form again, so Form_Unload has to bear a second
        // call.
        console.Form_Unload();
        closed = true;
    });
    // Holds the clock until the form was unloaded, so that the check ends through the closing and
    // not by its time.
    openWithClock([&] { return closed; });
    EXPECT_FALSE(console.port.isOpen());
    EXPECT_FALSE(console.Timer3.isActive());
    EXPECT_FALSE(console.mConnected);
    EXPECT_FALSE(console.mOpening);
    EXPECT_TRUE(ui.boxes.empty()) << "nothing is shown after the window went";
    EXPECT_EQ(console.Label39.text, "Verifying board...") << "the display was left as it was";
}

TEST_F(ConsoleWithBoard, DeletingTheConsoleDuringTheCheckIsSafe)
{
    // On the heap, because it has to be deleted while its own cmdOpenCom_click is still on the
    // call stack.
    auto *owned = new TestConsole;
    owned->Form_Load();
    owned->setPortText("COM5");
    // Takes no context object, as the console is destroyed by the lambda itself.
    QTimer::singleShot(0, [&] {
        owned->Form_Unload();
        delete owned;
        owned = nullptr;
    });
    // A second pointer for the call below, since the lambda sets `owned` to null while that call
    // is still going on.
    TestConsole *running = owned;
    // openWithClock works on the fixture's console and touches it on every tick, so this test
    // drives a clock of its own.
    FakeClock clock;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { clock.advance(100); });
    ticker.start(1);
    // Once this returns, `running` points to a deleted object and must not be used. The checks
    // look at `owned`, the boxes and the port instead.
    running->cmdOpenCom_click();
    EXPECT_EQ(owned, nullptr);
    EXPECT_TRUE(ui.boxes.empty());
    ComPort check;
    EXPECT_TRUE(check.SerOpen(5)) << "the port was released";
}

namespace {

// A console whose writes fail, for the error path after the port opened.
class FailingConsole : public TestConsole {
public:
    // OPEN sends its query when the port is already open, so the throw comes with the port held
    // and the opening half done.
    void SerWrite(const QString &) override { throw RunError(57, "Device I/O error"); }
};

} // namespace

TEST_F(ConsoleWithBoard, AnErrorAfterThePortOpenedClosesItAgain)
{
    // No fake clock is needed, as the error ends the OPEN ahead of the five-second wait.
    FailingConsole failing;
    failing.Form_Load();
    failing.setPortText("COM5");
    failing.cmdOpenCom_click();
    EXPECT_EQ(boxTexts(), "Error opening port: Device I/O error");
    EXPECT_EQ(ui.boxes[0].icon, platform::MsgIcon::Critical);
    EXPECT_FALSE(failing.port.isOpen());
    EXPECT_FALSE(failing.Timer3.isActive());
    EXPECT_FALSE(failing.mConnected);
    EXPECT_FALSE(failing.mPortOpen);
    EXPECT_FALSE(failing.mOpening);
    EXPECT_EQ(failing.openCaption(), "OPEN");
    EXPECT_TRUE(failing.openEnabled());
    EXPECT_TRUE(failing.cportEnabled());
}

TEST_F(ConsoleWithBoard, APortThatDisappearsClosesTheBoard)
{
    connectBoard();
    board.hangUp();
    // Called directly instead of waiting for the timer: the one tick that meets the dead line has
    // to do the whole disconnect.
    console.Timer3_Timer();
    EXPECT_FALSE(console.mConnected);
    EXPECT_FALSE(console.mPortOpen);
    EXPECT_FALSE(console.port.isOpen());
    EXPECT_FALSE(console.Timer3.isActive());
    EXPECT_FALSE(anyGroupABC());
    EXPECT_EQ(console.openCaption(), "OPEN");
    EXPECT_EQ(console.Label39.text, "Board disconnected - click ? to detect...");
    EXPECT_EQ(console.Label39.colour, RGB(255, 0, 0));
}

TEST_F(ConsoleWithBoard, APortThatDisappearsDuringTheCheckNeverConnects)
{
    // The board gives a proper answer and is gone at once, so a valid number may have been read by
    // the time the check ends. That alone must not count as connected.
    board.onLine([this](const QByteArray &line) {
        if (line == "*") {
            board.send("S1~\r\n");
            board.hangUp();
        }
    });
    openWithClock([this] { return board.hungUp(); });
    EXPECT_FALSE(console.mConnected);
    EXPECT_FALSE(console.port.isOpen());
    // The text of the disconnect has to stay: neither the success nor the firmware message of the
    // check may replace it.
    EXPECT_EQ(console.Label39.text, "Board disconnected - click ? to detect...");
    EXPECT_NE(console.Label21.text, "Connected to Arduino via COM5");
}

TEST_F(ConsoleWithBoard, CloseShowsThePortItOpened)
{
    connectBoard();
    // A port text with the device name behind it. CloseBoard shows the port that was really
    // opened, without this addition.
    console.setPortText("COM5  [USB-SERIAL CH340]");
    console.CloseBoard();
    EXPECT_EQ(console.portText(), "COM5");

    // This console never opened a port, so there is no opened one to show, and the COM9 at the
    // front of the text is used instead.
    TestConsole fresh;
    fresh.Form_Load();
    fresh.setPortText("COM9  [Bluetooth]");
    fresh.CloseBoard();
    EXPECT_EQ(fresh.portText(), "COM9");
}

// ---- The status reader ----

TEST_F(TestConsoleTest, ReaderShowsEachFieldByItsRule)
{
    struct Row {
        const char *name;
        QString line;
        std::function<void(TestConsole &)> before; // boxes ticked and values shown beforehand
        std::function<void(const TestConsole &)> check;
    };
    // Gives back a setup step that ticks the listed analog boxes. The list is captured by value
    // because that step runs long after this call has returned.
    const auto tick = [](std::vector<int> boxes) {
        return [boxes](TestConsole &c) {
            for (int i : boxes)
                c.setCheck1(i, true);
        };
    };
    // The end mark of E is looked for behind the letter, so the stray one in `@E5@` does no harm.
    // For the other fields the search begins at the start of the line: in `$F5$` the first `$`
    // stands before the F, and nothing is stored.
    const Row rows[] = {
        {"BoardFieldOnly", "S7~", {},
         [](const TestConsole &c) {
             EXPECT_EQ(c.Label3[4], "7");
             EXPECT_EQ(c.Label3[0], "");
             EXPECT_EQ(c.Label7, "");
             EXPECT_EQ(c.Text[0], "");
         }},
        {"AnalogTicked", "E512@", tick({0}),
         [](const TestConsole &c) {
             EXPECT_EQ(c.Label3[0], "512");
             EXPECT_EQ(c.barValue[0], 512);
             EXPECT_EQ(c.barColour[0], RGB(0, 255, 255));
         }},
        {"AnalogUnticked", "E512@", {},
         [](const TestConsole &c) {
             // Without its tick an analog field shows 0 whatever the line says, and its bar goes
             // empty and loses its colour.
             EXPECT_EQ(c.Label3[0], "0");
             EXPECT_EQ(c.barValue[0], 0);
             EXPECT_EQ(c.barColour[0], TestConsole::kWindowColour);
         }},
        {"TerminatorBeforeTheE", "@E5@", tick({0}), [](const TestConsole &c) { EXPECT_EQ(c.Label3[0], "5"); }},
        {"OtherTerminatorsFromTheStart", "$F5$", tick({1}), [](const TestConsole &c) { EXPECT_EQ(c.Label3[1], ""); }},
        {"AboveTheScale", "E40000@F1024$G-5%H12.5#", tick({0, 1, 2, 3}),
         [](const TestConsole &c) {
             // The label keeps the text as sent, while the bar is held between 0 and 32767: 40000
             // gives 32767, -5 gives 0, and 12.5 loses its fraction and gives 12.
             EXPECT_EQ(c.Label3[0], "40000");
             EXPECT_EQ(c.barValue[0], 32767);
             EXPECT_EQ(c.barValue[1], 1024);
             EXPECT_EQ(c.barValue[2], 0);
             EXPECT_EQ(c.barValue[3], 12);
             EXPECT_EQ(c.barColour[1], RGB(255, 255, 0));
             EXPECT_EQ(c.barColour[2], RGB(128, 255, 0));
             EXPECT_EQ(c.barColour[3], RGB(255, 192, 128));
         }},
        {"EmptyAnalogKeepsTheValue", "E@",
         [](TestConsole &c) {
             c.setCheck1(0, true);
             c.Label3[0] = "300";
         },
         [](const TestConsole &c) {
             EXPECT_EQ(c.Label3[0], "300");
             EXPECT_EQ(c.barValue[0], 300) << "the bars are drawn from the labels as they stand";
         }},
        {"Sensors", "P44&Q55*R21!T9^", {},
         [](const TestConsole &c) {
             EXPECT_EQ(c.Label7, "44");
             EXPECT_EQ(c.Label32, "55");
             EXPECT_EQ(c.Label33, "21");
             EXPECT_EQ(c.Label48, "9");
         }},
        {"SensorsZeroNegativeOrNotANumberChangeNothing", "P0&Q-3*Rxx!S0~T^",
         [](TestConsole &c) {
             // Known values, so that a field taken by mistake would show. Zero, a negative number,
             // a text that is no number and an empty value are all passed over.
             c.Label7 = "1";
             c.Label32 = "2";
             c.Label33 = "3";
             c.Label3[4] = "4";
             c.Label48 = "5";
         },
         [](const TestConsole &c) {
             EXPECT_EQ(c.Label7, "1");
             EXPECT_EQ(c.Label32, "2");
             EXPECT_EQ(c.Label33, "3");
             EXPECT_EQ(c.Label3[4], "4");
             EXPECT_EQ(c.Label48, "5");
         }},
        {"SensorTerminatorFirst", "&P12&", {}, [](const TestConsole &c) { EXPECT_EQ(c.Label7, ""); }},
        // Numbers beyond the double range: shown as sent, the bars full or
        // empty by their sign.
        {"SensorsBeyondTheDoubleRange", "P" + QString(400, u'9') + "&Q-" + QString(400, u'9') + "*S1e999~", {},
         [](const TestConsole &c) {
             // 400 nines exceed the largest double, about 1.8e308, but still count as a positive
             // number. The negative one is passed over like any other, so Label32 stays empty.
             EXPECT_EQ(c.Label7, QString(400, u'9'));
             EXPECT_EQ(c.Label32, "");
             EXPECT_EQ(c.Label3[4], "1e999");
         }},
        {"AnalogBeyondTheDoubleRange", "E" + QString(400, u'9') + "@F-1e999$", tick({0, 1}),
         [](const TestConsole &c) {
             EXPECT_EQ(c.Label3[0], QString(400, u'9'));
             // A double beyond the integer range has no defined conversion to an integer, so the
             // limits have to apply before the bar's value is made.
             EXPECT_EQ(c.barValue[0], 32767);
             EXPECT_EQ(c.Label3[1], "-1e999");
             EXPECT_EQ(c.barValue[1], 0);
         }},
        {"InputOneLightsTheLamp", "A1", {},
         [](const TestConsole &c) {
             // Input A drives its lamp without any box ticked, unlike B, C and D.
             EXPECT_EQ(c.Text[0], "1");
             EXPECT_EQ(c.lampColour[0], RGB(0, 255, 0));
             EXPECT_EQ(c.Label31[0], "ON");
         }},
        {"InputZeroPutsItOut", "A0",
         [](TestConsole &c) { c.showStatusLine("A1"); },
         [](const TestConsole &c) {
             // The line given beforehand lit the lamp, so the red seen here is a change and not
             // the start colour.
             EXPECT_EQ(c.lampColour[0], RGB(255, 0, 0));
             EXPECT_EQ(c.Label31[0], "OFF");
         }},
        {"OtherCharactersAreStoredOnly", "A5",
         [](TestConsole &c) { c.showStatusLine("A1"); },
         [](const TestConsole &c) {
             // The character behind the letter is stored whatever it is, but only 0 and 1 switch
             // the lamp. It therefore stays as `A1` left it.
             EXPECT_EQ(c.Text[0], "5");
             EXPECT_EQ(c.lampColour[0], RGB(0, 255, 0));
             EXPECT_EQ(c.Label31[0], "ON");
         }},
        {"LetterAtTheEndStoresNothing", "xxA", {}, [](const TestConsole &c) { EXPECT_EQ(c.Text[0], ""); }},
        {"UnfollowedInputIsStoredOnly", "B1C1D1", {},
         [](const TestConsole &c) {
             EXPECT_EQ(c.Text[1], "1");
             EXPECT_EQ(c.Text[2], "1");
             EXPECT_EQ(c.Text[3], "1");
             EXPECT_EQ(c.lampColour[1], RGB(255, 0, 0));
             EXPECT_EQ(c.Label31[3], "OFF");
         }},
        {"FollowBoxesByPin", "B1C1D1",
         [](TestConsole &c) {
             // The boxes count against the inputs: box 2 belongs to B and box 0 to D. C has no
             // tick and stays red although its value is 1 too.
             c.setCheck3(2, true); // pin 3
             c.setCheck3(0, true); // pin 5
         },
         [](const TestConsole &c) {
             EXPECT_EQ(c.lampColour[1], RGB(0, 255, 0));
             EXPECT_EQ(c.lampColour[2], RGB(255, 0, 0));
             EXPECT_EQ(c.lampColour[3], RGB(0, 255, 0));
         }},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        // A new console for each row, so no value carries over. The setup comes after the load,
        // which would clear the labels again.
        TestConsole c;
        c.Form_Load();
        if (r.before)
            r.before(c);
        c.showStatusLine(r.line);
        r.check(c);
    }
}

TEST_F(TestConsoleTest, ATickedBoxTakesEffectAtTheNextLine)
{
    console.showStatusLine("B1");
    EXPECT_EQ(console.lampColour[1], RGB(255, 0, 0));
    console.setCheck3(2, true);
    EXPECT_EQ(console.lampColour[1], RGB(255, 0, 0)) << "no line yet";
    // This line holds no B field. The lamp changes because it is set from the stored input at
    // every line, and the 1 stored by the first line counts now that the box is ticked.
    console.showStatusLine("S2~");
    EXPECT_EQ(console.lampColour[1], RGB(0, 255, 0));
    EXPECT_EQ(console.Label31[1], "ON");

    // Without the tick the label gets 0 in place of 100, so the test sends the value once more
    // after ticking.
    console.showStatusLine("E100@");
    EXPECT_EQ(console.Label3[0], "0");
    console.setCheck1(0, true);
    console.showStatusLine("E100@");
    EXPECT_EQ(console.Label3[0], "100");
    EXPECT_EQ(console.barValue[0], 100);
}

TEST_F(ConsoleWithBoard, ReaderReadsOnlyWhileConnected)
{
    // Opens the port beneath the console's own OPEN, so a line is waiting while the console does
    // not count as connected.
    ASSERT_TRUE(console.SerOpen(5));
    ASSERT_TRUE(board.send("S7~\r\n"));
    QSignalSpy shown(&console, &TestConsole::readingsChanged);
    console.Timer3_Timer();
    EXPECT_EQ(shown.count(), 0);
    EXPECT_EQ(console.port.mRxCount, 0);
    EXPECT_EQ(console.port.mRxCarry, "") << "the port was not read";

    // Set by hand, with no check run. The line that the first tick left in the port is now read
    // and shown.
    console.mConnected = true;
    console.Timer3_Timer();
    EXPECT_EQ(console.Label3[4], "7");
    EXPECT_EQ(shown.count(), 1);
}

TEST_F(ConsoleWithBoard, ValuesMoveWhileConnected)
{
    connectBoard();
    console.setCheck1(2, true);
    for (const char *line : {"G100%A1", "G700%A0"}) {
        ASSERT_TRUE(board.sendLine(line));
        // The bytes need real time to pass through the port, so the reader is called again and
        // again until the label shows the line's three digits: characters 1 to 3 of `G700%A0` are
        // `700`.
        ASSERT_TRUE(SimulatedBoard::waitFor([&] {
            console.Timer3_Timer();
            return console.Label3[2] == QString(line).mid(1, 3);
        }));
    }
    EXPECT_EQ(console.barValue[2], 700);
    EXPECT_EQ(console.lampColour[0], RGB(255, 0, 0));
}

// ---- Groups and waits ----

TEST_F(TestConsoleTest, GroupSwitchesTellTheWindow)
{
    QSignalSpy changed(&console, &TestConsole::groupsChanged);
    // Between them the two calls enable A and B, and they must leave C as it was.
    console.enableButton();
    console.SetBoardControlsEnabled(true);
    EXPECT_TRUE(console.groupEnabled(BoardGroup::A));
    EXPECT_TRUE(console.groupEnabled(BoardGroup::B));
    EXPECT_FALSE(console.groupEnabled(BoardGroup::C));
    console.SetBoardControlsEnabled(true);
    EXPECT_EQ(changed.count(), 2) << "only changes are told";
    console.disableButton();
    EXPECT_FALSE(console.groupEnabled(BoardGroup::A));
}

TEST_F(TestConsoleTest, DelayMsEndsOnTimeAcrossTheTickWrap)
{
    FakeClock clock;
    // 256 ms before the 32-bit count wraps to 0. A wait of 500 ms has to cross that point and is
    // due at count 244.
    clock.ticks = 0xFFFFFF00u;
    int steps = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        ++steps;
        clock.advance(50);
    });
    ticker.start(1);
    TestConsole::DelayMs(500);
    ticker.stop();
    // The subtraction wraps as well: from 0xFFFFFF00 to 244 gives 500.
    const std::uint32_t elapsed = clock.ticks - 0xFFFFFF00u;
    EXPECT_GE(elapsed, 500u);
    EXPECT_LT(elapsed, 600u) << "the wrap of the count does not stretch the wait";
    // At 50 ms a step the wait needs ten steps, and they can only come if DelayMs handles events.
    EXPECT_GE(steps, 10);

    // The ticker is stopped, so nothing moves the clock any more. A zero or negative wait has to
    // return at once, since one that waited for time to pass would never end.
    const std::uint32_t before = clock.ticks;
    TestConsole::DelayMs(0);
    TestConsole::DelayMs(-20);
    EXPECT_EQ(clock.ticks, before);
}
