/*
 * Runs the serial connection from connect to release. A connect opens the port, sends the query,
 * starts the reader timer and waits while events run; the timer's ticks carry status lines from
 * the port into the shared state, and the board number found there afterwards decides the result.
 * Because of those events, other actions can run in the middle of a connect, so mBoardConnected
 * and mHandshaking tell the methods what is under way. The ordinary ways out go through dropPort
 * and differ in what they then show.
 */
#include "board/board_link.h"

#include "board/board_commands.h"
#include "board/status_line.h"
#include "model/helpers.h"
#include "model/numbers.h"
#include "model/program_state.h"
#include "model/run_error.h"
#include "platform/ui.h"

#include <QCursor>
#include <QGuiApplication>
#include <exception>

namespace {

const QString kWarning = QStringLiteral("Warning");

// The hourglass for as long as it lives (once per guard).
class BusyCursor {
public:
    BusyCursor()
    {
        // A program with only a QCoreApplication has no cursor to change.
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        else
            mSet = false;
    }
    ~BusyCursor() { restore(); }
    // Can be called early, so that a message box appears with the normal cursor. Qt stacks
    // override cursors, and mSet keeps the destructor from taking a second one off the stack.
    void restore()
    {
        if (mSet)
            QGuiApplication::restoreOverrideCursor();
        mSet = false;
    }

private:
    bool mSet = true;
};

void warn(const QString &text, const QString &title = {})
{
    platform::ui().messageBox(TranslateText(text), platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                              title);
}

} // namespace

BoardLink::BoardLink(ProgramState &program, QObject *parent) : QObject(parent), mProgram(program)
{
    Timer14.setObjectName(QStringLiteral("Timer14"));
    Timer14.setInterval(kReaderIntervalMs);
    connect(&Timer14, &QTimer::timeout, this, &BoardLink::Timer14_Timer);
    connect(&port, &ComPort::portGone, this, &BoardLink::onPortGone);
}

BoardLink::~BoardLink()
{
    Timer14.stop();
}

void BoardLink::Timer14_Timer()
{
    if (mProgram.mShuttingDown)
        return;
    const QString line = port.SerReadLine();
    if (line.isEmpty())
        return;
    // Exceptions must not escape into Qt's event loop, so the try also covers whatever directly
    // connected receivers of readingsChanged throw.
    try {
        if (applyStatusLine(line, state))
            emit readingsChanged();
    } catch (...) {
        // A line that cannot be stored changes nothing.
    }
}

void BoardLink::PauseWithEvents(double seconds)
{
    const std::int32_t ms = ToInt32(seconds * 1000.0);
    // A time that converts to 0 ms or less returns without running events.
    if (ms <= 0)
        return;
    Wait(ms / 1000.0);
}

void BoardLink::cmdOpenCom_Click()
{
    // The flag is true during a normal wait, so a second call then goes on and disconnects. Only
    // after that, while the first call is still waiting, are further calls ignored.
    if (mHandshaking && !state.mBoardConnected)
        return; // a connect is already waiting for its board
    try {
        // Readings outlast a disconnect. Without this reset, the number from an earlier connection
        // would pass for an answer to the new query.
        state.readings.BoardId = QStringLiteral("0");
        emit readingsChanged();

        if (state.mBoardConnected) {
            disconnectPort();
            return;
        }

        // The untrimmed text is kept because the chooser shows "Verifying..." during the wait and
        // gets it back afterwards.
        const QString remembered = chooser.portText();
        const QString text = TrimBlanks(remembered);
        const double number = ReadNumber(text.mid(3));
        // The prefix is case-sensitive: "COM7" gives 7, while "com7" and "COM0" are refused.
        if (text.left(3) != u"COM" || number == 0) {
            warn(QStringLiteral("Select a valid COM port first.\r\n"
                                "Click the ? button to detect your Arduino board."));
            return;
        }
        const std::int16_t portNumber = ToInt16(number);

        BusyCursor waiting;
        if (!port.SerOpen(portNumber)) {
            waiting.restore();
            warn(QStringLiteral("Cannot open port ") + text
                     + QStringLiteral(".\r\nPlease ensure the Arduino UNO board is plug in properly.\r\n\r\n"
                                      "if yes, Click ? and try to open the port again\r\n"
                                      "If problem persists, replace board"),
                 kWarning);
            return;
        }

        // Set before the board has answered, so that a disconnect or refresh during the wait finds
        // a connection to drop. The check after the wait relies on them clearing it.
        state.mBoardConnected = true;
        port.SerWrite(board::BoardQuery());

        chooser.setPortText(QStringLiteral("Verifying..."));
        setLamp(kLampCyan);
        setStatus(QStringLiteral("Connecting..."), PortChooser::kBlack);
        setButtons(false, false);
        chooser.setConnectEnabled(false);
        // Must run before the wait: its ticks are what bring the board number in.
        Timer14.start();

        mHandshaking = true;
        // Clears the flag even when the wait throws; otherwise later connects would be ignored.
        struct HandshakeEnd {
            bool &flag;
            ~HandshakeEnd() { flag = false; }
        } end{mHandshaking};
        PauseWithEvents(handshakeSeconds);
        // From here on, onPortGone handles a vanished port again.
        mHandshaking = false;

        chooser.setConnectEnabled(true);
        // Keeps the "?" button as the wait left it: still disabled if nothing happened, enabled if
        // a disconnect ran meanwhile.
        setButtons(mCportEnabled, true);
        waiting.restore();
        chooser.setPortText(remembered);

        // The board counts only while its port is still open: a refresh,
        // a disconnect or an unplugged board during the wait ends here.
        const QString &id = state.readings.BoardId;
        const bool answered = !id.isEmpty() && ReadNumber(id) > 0;
        if (answered && state.mBoardConnected && port.isOpen() && !port.isGone()) {
            setLamp(kLampGreen);
            setStatus(QStringLiteral("Connected"), PortChooser::kBlack);
            mMnuOpenCaption = QStringLiteral("Close");
            setConnectedPicture(true);
            emit displayChanged();
            return;
        }

        dropPort();
        setLamp(kLampGrey);
        setStatus(QStringLiteral("NOT Connected"), PortChooser::kRed);
        setButtons(true, mImage6Enabled);
        setConnectedPicture(false);
        warn(QStringLiteral("Unable to communicate with the board on ") + text
                 + QStringLiteral(".\r\nTry unplugging and reconnecting the board, then click '?' and "
                                  "reopen the port."),
             kWarning);
    } catch (const RunError &e) {
        state.mBoardConnected = false;
        port.SerClose();
        warn(QStringLiteral("COM Port Error: ") + e.description());
    } catch (const std::exception &e) {
        state.mBoardConnected = false;
        port.SerClose();
        warn(QStringLiteral("COM Port Error: ") + QString::fromLocal8Bit(e.what()));
    }
}

void BoardLink::disconnectPort()
{
    dropPort();
    showDisconnected(QStringLiteral("Dis-Connected"));
}

void BoardLink::Image6_Click()
{
    BusyCursor busy;
    // During a handshake this makes the waiting connect fail its final check.
    if (state.mBoardConnected) {
        dropPort();
        setStatus(QStringLiteral("NOT Connected"), PortChooser::kRed);
    }
    try {
        chooser.ScanComPorts();
    } catch (...) {
        // The list stays as it was.
    }
}

void BoardLink::mnuSH_Click()
{
    if (!state.mBoardConnected) {
        warn(QStringLiteral("No COM port open. Connect Arduino first."));
        return;
    }
    for (const QString &line : board::ShiftAllCommands(false))
        port.SerWrite(line);
}

void BoardLink::releaseForTestConsole()
{
    dropPort();
    showDisconnected();
    emit runHoldRequested();
}

void BoardLink::ReleaseComPort()
{
    releaseForTestConsole();
    // A handshake still waiting has disabled the button.
    chooser.setConnectEnabled(true);
}

void BoardLink::shutdown()
{
    dropPort();
}

void BoardLink::dropPort()
{
    Timer14.stop();
    // Cleared before the close, so a portGone arriving during SerClose does nothing in onPortGone.
    state.mBoardConnected = false;
    port.SerClose();
}

void BoardLink::onPortGone()
{
    // During the handshake the end of the wait sees the port gone.
    if (mHandshaking || !state.mBoardConnected)
        return;
    dropPort();
    showDisconnected();
}

void BoardLink::showDisconnected(const QString &status)
{
    setLamp(kLampGrey);
    setStatus(status, PortChooser::kRed);
    setButtons(true, true);
    setConnectedPicture(false);
}

void BoardLink::setStatus(const QString &text, std::uint32_t colour)
{
    mStatusText = TranslateText(text);
    mStatusColour = colour;
    // Emitted even for an unchanged text, because the chooser may have written to the same label
    // since.
    emit statusText(mStatusText, colour);
}

void BoardLink::setLamp(std::uint32_t colour)
{
    if (mLamp == colour)
        return;
    mLamp = colour;
    emit displayChanged();
}

void BoardLink::setButtons(bool cport, bool image6)
{
    if (mCportEnabled == cport && mImage6Enabled == image6)
        return;
    // Both values are stored before the one signal, so a receiver never reads a half-changed pair.
    mCportEnabled = cport;
    mImage6Enabled = image6;
    emit displayChanged();
}

void BoardLink::setConnectedPicture(bool connected)
{
    if (mConnectedPicture == connected)
        return;
    mConnectedPicture = connected;
    emit displayChanged();
}
