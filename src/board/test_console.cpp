/*
 * Runs the board test window's logic without widgets: finding a port, opening and verifying it,
 * and showing the board's readings. Detection or scanning sets the port text, OpenBoard opens that
 * port and sends a query, and Timer3 feeds received lines through parseConsoleStatusLine into the
 * labels. Verification rests on one of those labels, so the reader must run while OpenBoard waits.
 * Several methods let events run midway, so afterwards they check that the object still exists and
 * that the window has not unloaded. State changes are announced by signals, which the window
 * follows.
 */
#include "board/test_console.h"

#include "board/board_commands.h"
#include "model/helpers.h"
#include "model/numbers.h"
#include "model/run_error.h"
#include "platform/clock.h"
#include "platform/serial_ports.h"
#include "platform/ui.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <exception>

namespace {

const QString kNoBoard = QStringLiteral("No Board");
const QString kCrLf = QStringLiteral("\r\n");

// The texts in a device name that show a USB-serial adapter or a board.
const QStringList kUsbSerialTexts{
    QStringLiteral("usb-serial"), QStringLiteral("usb serial port"), QStringLiteral("usb2.0-ser"),
    QStringLiteral("arduino"),    QStringLiteral("ch341"),           QStringLiteral("ch340"),
};

// The value fields of the status line as the console reads them; the
// E terminator is searched after the E.
struct ValueField {
    QChar letter;
    QChar terminator;
};
// The position in a table is the index in ConsoleStatusLine and, from there, of the label that
// shows the value; a changed order would send readings to the wrong labels.
const ValueField kAnalogFields[] = {{u'E', u'@'}, {u'F', u'$'}, {u'G', u'%'}, {u'H', u'#'}};
const ValueField kSensorFields[] = {{u'P', u'&'}, {u'Q', u'*'}, {u'R', u'!'}, {u'S', u'~'}, {u'T', u'^'}};
const QChar kDigitalLetters[] = {u'A', u'B', u'C', u'D'};

// The hourglass over the whole screen while it is held.
class BusyPointer {
public:
    // Restoring here covers the early returns and exceptions in the methods that hold one of
    // these.
    ~BusyPointer() { restore(); }
    void hourglass()
    {
        // Override cursors stack, so a second call must not push another one: restore() pops just
        // one. Without a GUI application there is no cursor to set.
        if (mSet || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            return;
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        mSet = true;
    }
    void restore()
    {
        if (mSet)
            QGuiApplication::restoreOverrideCursor();
        mSet = false;
    }

private:
    bool mSet = false;
};

void box(const QString &text, platform::MsgIcon icon, const QString &title = {})
{
    platform::ui().messageBox(TranslateText(text), platform::MsgButtons::OK, icon, TranslateText(title));
}

// A port number read from text, rounded half to even; 0 for anything that
// is no number in 1..256 (also for numbers too large to round).
int portNumberOf(const QString &text)
{
    const double v = ReadNumber(text);
    // The range check comes before the rounding so that ToInt32 gets small numbers only. 256.5
    // rounds to the even 256 and is accepted; 257.2 passes here, rounds to 257 and is turned into
    // 0 below.
    if (!(v > 0.5 && v < 256.5 + 1))
        return 0;
    const std::int32_t n = ToInt32(v);
    return n >= 1 && n <= 256 ? n : 0;
}

// The port number of a list entry for sorting (the number after "COM").
double sortNumberOf(const QString &entry)
{
    // Skipping three characters turns "COM10" into 10, which sorts after 9; as text "COM10" would
    // come before "COM9".
    return ReadNumber(entry.mid(3));
}

// The number at the start of a reading the board sent. A number beyond
// the double range (a board may send any digits) reads as the largest of
// its sign: the reading still shows and fills its bar, and the status
// reader, which runs from a timer, never fails on it.
double readingNumber(const QString &text)
{
    try {
        return ReadNumber(text);
    } catch (const RunError &) {
        return text.trimmed().startsWith(QLatin1Char('-')) ? -HUGE_VAL : HUGE_VAL;
    }
}

QString errorDescription(const std::exception &e)
{
    // A RunError carries its text as a QString; other exceptions offer only bytes, read here in
    // the local encoding.
    if (const auto *run = dynamic_cast<const RunError *>(&e))
        return run->description();
    return QString::fromLocal8Bit(e.what());
}

} // namespace

// Splits a line into texts without touching the console. A field that is absent, empty or rejected
// stays empty in the result, which showStatusLine takes as "keep the old reading".
ConsoleStatusLine parseConsoleStatusLine(const QString &line)
{
    ConsoleStatusLine out;
    for (size_t i = 0; i < 4; ++i) {
        const qsizetype s = line.indexOf(kAnalogFields[i].letter);
        if (s < 0)
            continue;
        // The E field's end is searched after its letter, the others' from the start.
        const qsizetype t = line.indexOf(kAnalogFields[i].terminator, i == 0 ? s + 1 : 0);
        // Asks for at least one character between letter and terminator; a missing terminator (-1)
        // fails the same test. "E512@" has s = 0 and t = 4 and yields "512".
        if (t > s + 1)
            out.analog[i] = line.mid(s + 1, t - s - 1);
    }
    for (size_t i = 0; i < 5; ++i) {
        const qsizetype s = line.indexOf(kSensorFields[i].letter);
        const qsizetype t = line.indexOf(kSensorFields[i].terminator);
        if (s < 0 || t <= s + 1)
            continue;
        const QString value = line.mid(s + 1, t - s - 1);
        // A sensor value of zero or less counts as no reading, so the label keeps its earlier
        // value.
        if (readingNumber(value) > 0)
            out.sensors[i] = value;
    }
    for (size_t i = 0; i < 4; ++i) {
        const qsizetype p = line.indexOf(kDigitalLetters[i]);
        // Takes whatever character follows the letter; showStatusLine changes a lamp for "0" and
        // "1" only.
        if (p >= 0 && p + 1 < line.size())
            out.digital[i] = line.at(p + 1);
    }
    return out;
}

TestConsole::TestConsole(QObject *parent)
    : QObject(parent)
{
    // The port and the timer are members as well as children. They are destroyed before the
    // QObject base and leave its child list then, so they are not deleted twice.
    port.setParent(this);
    Timer3.setParent(this);
    Timer3.setObjectName(QStringLiteral("Timer3"));
    Timer3.setInterval(kReaderIntervalMs);
    connect(&Timer3, &QTimer::timeout, this, &TestConsole::Timer3_Timer);
    connect(&port, &ComPort::portGone, this, &TestConsole::onPortGone);
}

TestConsole::~TestConsole()
{
    // The reader stops before the port closes, so no tick can read from a closed port.
    Timer3.stop();
    port.SerClose();
}

// ---- The window's events ----

void TestConsole::Form_Load()
{
    // Brings a console that is loaded again back to its starting state. The timer stops first, so
    // no reading arrives while the labels and groups are being reset.
    Timer3.stop();
    Timer3.setInterval(kReaderIntervalMs);
    mConnected = false;
    mUnloaded = false;
    mShownOnce = false;
    mOpening = false;
    setGroupEnabled(BoardGroup::D, false);
    for (size_t i = 0; i < 4; ++i)
        Label3[i].clear();
    emit readingsChanged();
    disableButton();
    SetBoardControlsEnabled(false);
    setGroupEnabled(BoardGroup::C, false);
    mPortOpen = false;
}

void TestConsole::Form_Activate()
{
    if (mShownOnce || mUnloaded)
        return;
    // Set before events are pumped, so that a second activation during the scan returns at once.
    mShownOnce = true;
    // pumpEvents may run a handler that unloads the window or deletes this object. The guarded
    // pointer turns null on deletion, so it is tested before any member is read.
    QPointer<TestConsole> alive(this);
    setLabel39(QStringLiteral("Scanning for Arduino..."), kBlue);
    platform::pumpEvents();
    if (!alive || mUnloaded)
        return;
    if (DetectBoardPort()) {
        showDetectedPort();
        if (mPortText.left(3) == u"COM")
            setLabel39(QStringLiteral("Click OPEN to connect the port..."), kOrange);
        return;
    }
    setPortText(TranslateText(kNoBoard));
    setLabel21(QStringLiteral("No Arduino UNO board detected. Check connections."), kRed);
    setLabel39(QStringLiteral("Connect board and click ? to detect..."), kRed);
}

void TestConsole::Form_Unload()
{
    // Every step runs, whatever an earlier one did.
    mUnloaded = true;
    try {
        Timer3.stop();
    } catch (...) {
    }
    mConnected = false;
    try {
        SerClose();
    } catch (...) {
    }
}

// ---- Connection ----

void TestConsole::cmdOpenCom_click()
{
    if (mPortOpen) {
        CloseBoard();
        mPortOpen = false;
    } else {
        // Set before the attempt, not after it. OpenBoard and finishVerification put it back to
        // false on each failure, so the next click tries to open again instead of closing.
        mPortOpen = true;
        OpenBoard();
    }
}

// Checks the port text, opens the port, queries the board and waits for the reader to bring in an
// answer; finishVerification then decides. The whole wait happens inside this call while events go
// on running, so the method has to cope with being entered again, unloaded or destroyed on the
// way.
void TestConsole::OpenBoard()
{
    // A second call during the verification wait is ignored. The same flag keeps onPortGone quiet
    // until the check has ended.
    if (mOpening)
        return;
    mOpening = true;
    QPointer<TestConsole> alive(this);
    BusyPointer pointer;
    try {
        // This local text hides the member `port` inside the try block only; in the catch block
        // the name means the serial port object again.
        const QString port = TrimBlanks(mPortText);
        if (port.left(3).toUpper() != u"COM") {
            box(QStringLiteral("Invalid COM port selection."), platform::MsgIcon::Exclamation);
            mPortOpen = false;
        } else if (const int n = portNumberOf(port.mid(3)); n == 0) {
            box(QStringLiteral("Invalid COM port number."), platform::MsgIcon::Exclamation);
            mPortOpen = false;
        } else {
            // Verification tests this label, so a value left from an earlier connection has to go,
            // or a silent board would pass.
            Label3[4].clear();
            emit readingsChanged();
            if (mConnected) {
                SerClose();
                mConnected = false;
            }
            pointer.hourglass();
            if (!SerOpen(n)) {
                // The reason is fetched straight after the failed open, before another step can
                // replace it.
                const QString reason = SerLastErrorText();
                pointer.restore();
                box(QStringLiteral("Cannot open port ") + port + QStringLiteral(".") + kCrLf + reason + kCrLf
                        + kCrLf + QStringLiteral("Please ensure the Arduino UNO board is plugged in properly.")
                        + kCrLf + QStringLiteral("Click ? and try to open the port again.") + kCrLf
                        + QStringLiteral("If the problem persists, replace the board."),
                    platform::MsgIcon::Exclamation, QStringLiteral("Warning"));
                mPortOpen = false;
            } else {
                // Must be true before the timer starts, because Timer3_Timer ignores ticks while
                // it is false. Here it means "reading", not yet "verified".
                mConnected = true;
                SerWrite(board::BoardQuery());
                // Remembered so that CloseBoard can show this port again, whatever the text has
                // become since.
                mOpenedPort = port;
                // CLOSE appears at once but stays disabled until the check ends, so the user
                // cannot close the port under the wait.
                setOpenButton(QStringLiteral("CLOSE"), kButtonGreen, false);
                setSearchButtons(false);
                setLabel21(QStringLiteral("Connecting..."), kAmber);
                setLabel39(QStringLiteral("Verifying board..."), kAmber);
                Timer3.start();

                // Wait takes seconds, hence the division. Timer3 ticks meanwhile and
                // showStatusLine fills Label3[4] if the board answers.
                Wait(kVerifyMs / 1000.0);
                // The window may have closed meanwhile: its unload closed the
                // port and stopped the reader; nothing more is shown.
                if (!alive)
                    return;
                if (mUnloaded) {
                    mOpening = false;
                    return;
                }
                // Only the enabled state changes: caption and colour are passed back as they
                // stand.
                setOpenButton(mOpenCaption, mOpenColour, true);
                pointer.restore();
                finishVerification(port);
            }
        }
    } catch (const std::exception &e) {
        if (!alive)
            return;
        // Nothing stays open after a failure: the port, the reader and the
        // disabled CLOSE button go back to the closed state.
        if (!mUnloaded && (port.isOpen() || mConnected))
            CloseBoard();
        pointer.restore();
        box(QStringLiteral("Error opening port: ") + errorDescription(e), platform::MsgIcon::Critical);
        mPortOpen = false;
    }
    mOpening = false;
}

// Settles the attempt in one of three ways: the port has vanished, the board has answered, or it
// stayed silent. Only the second leaves the port open and the reader running. The parameter hides
// the member of the same name, hence `this->port`.
void TestConsole::finishVerification(const QString &port)
{
    const QString &s = Label3[4];
    const bool gone = !this->port.isOpen() || this->port.isGone();
    if (gone) {
        // Unplugged during the check: never "connected" over a dead port.
        CloseBoard();
        // Comes after CloseBoard, which writes its own text to the same label.
        setLabel39(QStringLiteral("Board disconnected - click ? to detect..."), kRed);
        return;
    }
    // The label is filled from the S field: "S7~" leaves "7" and passes. OpenBoard cleared it
    // beforehand, so a value here arrived during this attempt.
    if (!s.isEmpty() && readingNumber(s) > 0) {
        mConnected = true;
        setGroupEnabled(BoardGroup::C, true);
        setLabel21(QStringLiteral("Connected to Arduino via ") + port, kGreen);
        setLabel39(QStringLiteral("Board Connected - Click CLOSE to disconnect"), kLightGreen);
        enableButton();
        SetBoardControlsEnabled(true);
        mPortText = port;
        // The port choice is locked while connected; CloseBoard unlocks it.
        mComboEnabled = false;
        emit portControlsChanged();
        return;
    }
    // The state is fully back to closed before the message box opens, so whatever runs while the
    // box is up finds a closed port and an OPEN button.
    mConnected = false;
    Timer3.stop();
    SerClose();
    mPortText = port;
    mComboEnabled = true;
    setOpenButton(QStringLiteral("OPEN"), kButtonRed, true);
    setSearchButtons(true);
    setLabel39(QStringLiteral("Firmware not detected - Try again..."), kRed);
    mPortOpen = false;
    box(QStringLiteral("Unable to communicate with the board on ") + port + QStringLiteral(".") + kCrLf
            + QStringLiteral("Try unplugging and reconnecting the board, then click ? and reopen."),
        platform::MsgIcon::Exclamation, QStringLiteral("Warning"));
}

// Returns to the closed state from wherever the console is: the button, a lost port, a failed open
// and a rescan all use it. It also runs when nothing is open, so it must not assume a connection.
void TestConsole::CloseBoard()
{
    // Cleared first, so a tick that still comes through does nothing.
    mConnected = false;
    Timer3.stop();
    SerClose();

    // The text to show is the port last opened, else the one last detected, else what is displayed
    // now. From the displayed text a suffix beginning with two spaces and a bracket is cut: "COM5
    // [busy]" becomes "COM5".
    QString shown = mOpenedPort;
    if (shown.isEmpty())
        shown = mDetectedPort;
    if (shown.isEmpty() && !mPortText.isEmpty()) {
        const qsizetype cut = mPortText.indexOf(QStringLiteral("  ["));
        shown = cut < 0 ? mPortText : mPortText.left(cut);
    }
    mPortText = shown;
    mComboEnabled = true;
    setOpenButton(QStringLiteral("OPEN"), kButtonRed, true);
    setSearchButtons(true); // also tells the window of the text and the box
    setLabel21(QStringLiteral("Click OPEN to connect to Arduino board..."), kOrange);
    setLabel39(QStringLiteral("Click OPEN to open displayed port..."), kOrange);
    setGroupEnabled(BoardGroup::C, false);
    disableButton();
    SetBoardControlsEnabled(false);
    mPortOpen = false;
}

void TestConsole::onPortGone()
{
    // During the check, its end sees the port gone; after the unload nothing
    // is shown any more.
    if (mUnloaded || mOpening || !mPortOpen)
        return;
    // CloseBoard goes first because it sets the same label to its "Click OPEN" text, which the
    // line after it replaces.
    CloseBoard();
    setLabel39(QStringLiteral("Board disconnected - click ? to detect..."), kRed);
}

// ---- Port listing and detection ----

void TestConsole::Command3_click()
{
    QPointer<TestConsole> alive(this);
    CloseBoard();
    // CloseBoard has just enabled the button; it is disabled again so that no port is opened while
    // events run during the search.
    mOpenEnabled = false;
    emit portControlsChanged();
    setLabel39Text(QStringLiteral("Scanning for Arduino boards..."));
    platform::pumpEvents();
    if (!alive || mUnloaded)
        return;

    ScanComPorts();
    if (mPortList.isEmpty() || mPortText == kNoBoard) {
        ProbeComPorts();
        if (!alive || mUnloaded)
            return;
    }

    setLabel39Text(QStringLiteral("Select from the list and click OPEN to connect"));
    mOpenEnabled = true;
    if (mPortList.isEmpty())
        mPortText = TranslateText(kNoBoard);
    emit portControlsChanged();
}

// Finds ports by opening and closing COM1 up to COM<kProbeLast>. A port that cannot be opened is
// left out of the list. The text follows the latest hit, so the highest number found stays
// selected.
void TestConsole::ProbeComPorts()
{
    QPointer<TestConsole> alive(this);
    mPortList.clear();
    emit portControlsChanged();
    for (int i = 1; i <= kProbeLast; ++i) {
        // Run on each round, so the window stays responsive through slow opens and an unload ends
        // the loop.
        platform::pumpEvents();
        if (!alive || mUnloaded)
            return;
        bool present = false;
        try {
            // A failed or throwing open just means "not present" here; one bad port must not end
            // the search.
            present = SerOpen(i);
        } catch (...) {
            present = false;
        }
        if (!present)
            continue;
        // Closed at once, as the port was opened only to see whether it exists and the next round
        // opens another.
        SerClose();
        mPortList << QStringLiteral("COM") + QString::number(i);
        mPortText = mPortList.last();
        emit portControlsChanged();
    }
    if (!mPortList.isEmpty())
        SortComPortList();
    emit portControlsChanged();
}

void TestConsole::ScanComPorts()
{
    try {
        mPortList.clear();
        for (const platform::SerialPortInfo &p : platform::serialPorts()) {
            const QString name = TrimAtNull(p.portName());
            // The comparison ignores case, so "com3" after "COM3" is not added twice; names that
            // do not begin with COM are left out.
            if (name.left(3).toUpper() == u"COM" && !ComPortListed(name))
                mPortList << name;
        }
        if (mPortList.isEmpty()) {
            mPortText = TranslateText(kNoBoard);
            mOpenEnabled = false;
            emit portControlsChanged();
            setLabel21(QStringLiteral("No Arduino detected. Check board USB connections."), kRed);
            return;
        }
        // Sorted before first() is taken, so the selected port is the one with the lowest number.
        SortComPortList();
        mPortText = mPortList.first();
        mOpenEnabled = true;
        emit portControlsChanged();
        setLabel21(QStringLiteral("Scan complete. Select a port and click OPEN..."), kRed);
    } catch (...) {
        mPortText = TranslateText(kNoBoard);
        mOpenEnabled = false;
        emit portControlsChanged();
        setLabel21(QStringLiteral("Registry scan failed. Try running as administrator."), kRed);
    }
}

void TestConsole::cport_click()
{
    QPointer<TestConsole> alive(this);
    BusyPointer pointer;
    pointer.hourglass();
    setLabel39(QStringLiteral("Scanning for Arduino board..."), kBlue);
    platform::pumpEvents();
    if (!alive || mUnloaded)
        return;
    const bool found = DetectBoardPort();
    // Put back before the result is shown; on the early returns the destructor does it.
    pointer.restore();
    if (!alive || mUnloaded)
        return;
    if (found) {
        showDetectedPort();
        setLabel39(QStringLiteral("Click OPEN to connect to the displayed port..."), kOrange);
        return;
    }
    setLabel39(QStringLiteral("No board detected..."), kDarkRed);
    setPortText(TranslateText(kNoBoard));
    setLabel21(QStringLiteral("No Arduino UNO board detected. Connect board to USB and click ? to detect..."), kRed);
}

// The name is lowered and the search texts are stored in lower case, so a new entry in
// kUsbSerialTexts must be lower case too or it will not match. "USB-SERIAL CH340 (COM5)" matches
// by its first word.
bool TestConsole::IsUsbSerialName(const QString &name)
{
    const QString lower = name.toLower();
    return std::any_of(kUsbSerialTexts.begin(), kUsbSerialTexts.end(),
                       [&](const QString &text) { return lower.contains(text); });
}

void TestConsole::showDetectedPort()
{
    // The load text says no board was found; once a port is displayed, the
    // label says what to do next, as it does after a closed port.
    if (!mDetectedPort.isEmpty())
        setLabel21(QStringLiteral("Click OPEN to connect to Arduino board..."), kOrange);
}

// Takes the first port whose name looks like a USB-serial device. While searching it collects the
// names with a port number; if none matches, that list goes into the manual prompt. A true result
// may therefore also come from a number the user typed.
bool TestConsole::DetectBoardPort()
{
    mDetectedPort.clear();
    QString deviceList;
    try {
        // The device manager's list of ports: the named ports present. A
        // list that cannot be read at all leaves the choice to the user.
        QString error;
        const QList<platform::SerialPortInfo> ports = platform::serialPorts(&error);
        for (const platform::SerialPortInfo &p : ports) {
            const QString name = p.displayName();
            if (name.contains(QStringLiteral("(COM")))
                deviceList += QStringLiteral("  ") + name + kCrLf;
            if (!IsUsbSerialName(name))
                continue;
            const qsizetype open = name.indexOf(QStringLiteral("(COM"));
            const qsizetype close = open < 0 ? -1 : name.indexOf(u')', open);
            if (open < 0 || close <= open)
                continue;
            // In "USB-SERIAL CH340 (COM5)" the brackets are at 17 and 22, so mid(18, 4) gives
            // "COM5" without them.
            mDetectedPort = name.mid(open + 1, close - open - 1);
            choosePort(mDetectedPort);
            return true;
        }
    } catch (...) {
        // A partly built list is dropped, so SelectPortManually reads the ports afresh.
        deviceList.clear();
    }
    return SelectPortManually(deviceList);
}

// Asks the user for a port number and makes that port the chosen one. A cancelled or empty prompt,
// an invalid number and an exception all return false and leave the port text as it was.
bool TestConsole::SelectPortManually(const QString &deviceListIn)
{
    try {
        QString deviceList = deviceListIn;
        if (deviceList.isEmpty()) {
            for (const platform::SerialPortInfo &p : platform::serialPorts()) {
                const QString name = p.displayName();
                if (name.contains(QStringLiteral("(COM")))
                    deviceList += QStringLiteral("  ") + name + kCrLf;
            }
        }
        if (deviceList.isEmpty()) {
            box(QStringLiteral("No COM-port devices found.") + kCrLf + kCrLf + QStringLiteral("Check that:") + kCrLf
                    + QStringLiteral("  1. The Arduino is connected via USB.") + kCrLf
                    + QStringLiteral("  2. The CH340 or FTDI driver is installed.") + kCrLf
                    + QStringLiteral("  3. Device Manager shows no yellow-triangle error."),
                platform::MsgIcon::Exclamation, QStringLiteral("No COM ports found"));
            return false;
        }
        const QString prompt = QStringLiteral("Arduino driver name not auto-recognised.") + kCrLf + kCrLf
                               + QStringLiteral("COM-port devices on this PC:") + kCrLf + deviceList + kCrLf
                               + QStringLiteral("Type the port NUMBER only (e.g.  5  for COM5):");
        const std::optional<QString> typed =
            platform::ui().inputBox(TranslateText(prompt), TranslateText(QStringLiteral("Select COM port manually")),
                                    QString());
        // A cancelled prompt holds no value and becomes an empty text, so it ends the same way as
        // an empty answer.
        QString answer = TrimBlanks(typed.value_or(QString()));
        if (answer.isEmpty())
            return false;
        // "COM7" or "com7" is accepted as well as "7"; the prefix is removed before the number is
        // read.
        if (answer.left(3).toUpper() == u"COM")
            answer = answer.mid(3);
        const int n = portNumberOf(answer);
        if (n == 0) {
            box(QStringLiteral("'") + answer + QStringLiteral("' is not a valid COM port number (1-256)."),
                platform::MsgIcon::Exclamation, QStringLiteral("Invalid port"));
            return false;
        }
        // Built from the number, not from the typed text, so the name has one form however it was
        // entered. Whether the port exists is not checked here; opening it will tell.
        mDetectedPort = QStringLiteral("COM") + QString::number(n);
        choosePort(mDetectedPort);
        return true;
    } catch (...) {
        return false;
    }
}

// The common end of automatic and manual detection. A new port goes to the end of the list, which
// is not sorted again, and one signal covers the list, the text and the button.
void TestConsole::choosePort(const QString &port)
{
    if (!ComPortListed(port))
        mPortList << port;
    mPortText = port;
    mOpenEnabled = true;
    emit portControlsChanged();
}

QString TestConsole::TrimAtNull(const QString &text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        return text.left(nul);
    return text.trimmed();
}

bool TestConsole::ComPortListed(const QString &text) const
{
    const QString wanted = text.toUpper();
    return std::any_of(mPortList.begin(), mPortList.end(),
                       [&](const QString &entry) { return entry.toUpper() == wanted; });
}

// A plain exchange sort, enough for a short list. Entries are ordered by number alone, and the
// signal is sent even when nothing moved.
void TestConsole::SortComPortList()
{
    for (qsizetype i = 0; i + 1 < mPortList.size(); ++i)
        for (qsizetype j = i + 1; j < mPortList.size(); ++j)
            if (sortNumberOf(mPortList[j]) < sortNumberOf(mPortList[i]))
                mPortList.swapItemsAt(i, j);
    emit portControlsChanged();
}

void TestConsole::setPortText(const QString &text)
{
    // No signal for an unchanged text, so a window that writes the shown text back does not start
    // an endless round of updates.
    if (mPortText == text)
        return;
    mPortText = text;
    emit portControlsChanged();
}

// ---- Status display ----

void TestConsole::Timer3_Timer()
{
    // OpenBoard sets this before starting the timer, so lines are read during verification too.
    if (!mConnected)
        return;
    const QString line = SerReadLine();
    // At most one line is handled per tick; with none ready the display stays as it is.
    if (line.isEmpty())
        return;
    showStatusLine(line);
}

// Merges one line into the display. Fields the line lacks keep their earlier texts, and lamps and
// bars are then worked out again from those texts, not from the line alone.
void TestConsole::showStatusLine(const QString &line)
{
    const ConsoleStatusLine fields = parseConsoleStatusLine(line);
    for (size_t i = 0; i < 4; ++i)
        if (!fields.analog[i].isEmpty())
            Label3[i] = Check1[i] ? fields.analog[i] : QStringLiteral("0");
    // Must stand in the order of kSensorFields. The fourth entry, for S, is the label that
    // finishVerification tests.
    QString *sensorLabels[] = {&Label7, &Label32, &Label33, &Label3[4], &Label48};
    for (size_t i = 0; i < 5; ++i)
        if (!fields.sensors[i].isEmpty())
            *sensorLabels[i] = fields.sensors[i];
    for (size_t k = 0; k < 4; ++k)
        if (!fields.digital[k].isEmpty())
            Text[k] = fields.digital[k];

    // Lamps of pins 2..5 (Shape1..Shape4) follow while their box is ticked:
    // pin 2 has Check3(3), pin 5 Check3(0).
    for (size_t k = 0; k < 4; ++k) {
        // An unticked box freezes its lamp at the last state; it does not switch it off.
        if (!Check3[3 - k])
            continue;
        if (Text[k] == u"1") {
            lampColour[k] = kLampOn;
            Label31[k] = QStringLiteral("ON");
        } else if (Text[k] == u"0") {
            lampColour[k] = kLampOff;
            Label31[k] = QStringLiteral("OFF");
        }
    }
    for (size_t i = 0; i < 4; ++i) {
        if (Check1[i]) {
            // Clamped before the conversion, so ToInt32 stays in range: "40000" gives 32767, and a
            // negative or hugely oversized reading gives 0 or 32767.
            const double v = std::clamp(readingNumber(Label3[i]), 0.0, 32767.0);
            barValue[i] = ToInt32(v);
            barColour[i] = kBarColours[i];
        } else {
            barValue[i] = 0;
            barColour[i] = kWindowColour;
        }
    }
    emit readingsChanged();
}

// Records the tick only. The label and the bar follow with the next status line, because
// showStatusLine does that work.
void TestConsole::setCheck1(int i, bool ticked)
{
    if (i < 0 || i > 3 || Check1[static_cast<size_t>(i)] == ticked)
        return;
    Check1[static_cast<size_t>(i)] = ticked;
    emit readingsChanged();
}

// The index runs against the lamps: box 0 governs lamp 3 and box 3 lamp 0. An index outside 0 to 3
// is ignored.
void TestConsole::setCheck3(int i, bool ticked)
{
    if (i < 0 || i > 3 || Check3[static_cast<size_t>(i)] == ticked)
        return;
    Check3[static_cast<size_t>(i)] = ticked;
    emit readingsChanged();
}

// ---- Groups ----

void TestConsole::disableButton()
{
    setGroupEnabled(BoardGroup::A, false);
}

void TestConsole::enableButton()
{
    setGroupEnabled(BoardGroup::A, true);
}

void TestConsole::SetBoardControlsEnabled(bool enabled)
{
    setGroupEnabled(BoardGroup::B, enabled);
}

void TestConsole::setGroupEnabled(BoardGroup group, bool enabled)
{
    bool &g = mGroups[static_cast<size_t>(group)];
    // Signals real changes only, so the repeated disabling on load and close does not disturb the
    // window.
    if (g == enabled)
        return;
    g = enabled;
    emit groupsChanged();
}

void TestConsole::DelayMs(std::int32_t ms)
{
    // Zero and negative times return without waiting; otherwise 250 ms becomes 0.25 s.
    if (ms <= 0)
        return;
    Wait(ms / 1000.0);
}

// ---- Display helpers ----

void TestConsole::setLabel21(const QString &text, std::uint32_t colour)
{
    Label21 = {TranslateText(text), colour};
    emit statusChanged();
}

void TestConsole::setLabel39(const QString &text, std::uint32_t colour)
{
    Label39 = {TranslateText(text), colour};
    emit statusChanged();
}

// Leaves the colour alone: during a rescan the text keeps the orange that CloseBoard has just set.
void TestConsole::setLabel39Text(const QString &text)
{
    Label39.text = TranslateText(text);
    emit statusChanged();
}

// The caption is kept as given, while the label texts are translated when stored. OpenBoard relies
// on that when it passes the stored caption back in.
void TestConsole::setOpenButton(const QString &caption, std::uint32_t colour, bool enabled)
{
    mOpenCaption = caption;
    mOpenColour = colour;
    mOpenEnabled = enabled;
    emit portControlsChanged();
}

// Detection and rescan are switched together: off while a port is in use, on again once it is
// closed. The signal also announces port text and combo box changes made just before the call.
void TestConsole::setSearchButtons(bool enabled)
{
    mCportEnabled = enabled;
    mRescanEnabled = enabled;
    emit portControlsChanged();
}
