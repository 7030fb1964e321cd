#pragma once
// A simulated board for tests: the far end of a pseudo-terminal. The program
// opens the device path (mapped to a COM number through the settings file)
// as it would a real board's port; the test sees every byte the program
// writes and makes the board send what it wants: status lines, partial
// lines, bursts, data with no line feed, silence, a hang-up.
//
// Output is sent at once (`send`, `sendLine`) or played over time on the
// event loop (`play`), so that it arrives while the program waits pumping
// events. Everything the program writes is recorded as it arrives (the
// event loop must run) or when `received` is asked; `onLine` lets a test (or
// a board model built on this one) answer each line the program sends.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QSocketNotifier;
class QTimer;

class SimulatedBoard : public QObject {
    Q_OBJECT
public:
    // One step of scripted output.
    struct Step {
        enum class Kind { Bytes, Silence, HangUp };
        Kind kind = Kind::Bytes;
        QByteArray bytes;
        int ms = 0;

        static Step bytesOf(const QByteArray &bytes) { return {Kind::Bytes, bytes, 0}; }
        // A status line as the firmware ends it: CR LF.
        static Step line(const QByteArray &text) { return {Kind::Bytes, text + "\r\n", 0}; }
        static Step silence(int ms) { return {Kind::Silence, {}, ms}; }
        static Step hangUp() { return {Kind::HangUp, {}, 0}; }
    };

    SimulatedBoard();
    ~SimulatedBoard() override; // hangs up and removes its port mapping

    // The device the program opens ("/dev/pts/5").
    const QString &devicePath() const { return mDevicePath; }
    // Maps COMn to this board in the settings file ([Ports] COMn=<device>),
    // optionally with the name the device manager would show.
    void mapAs(int comNumber, const QString &deviceName = {});
    int comNumber() const { return mComNumber; }
    // Removes the mapping (the board is no longer listed as a port).
    void unmap();

    // Sends bytes now; waits (up to 2 s) while the program's side is full.
    // False when the board hung up or the bytes did not fit in time.
    bool send(const QByteArray &bytes);
    bool sendLine(const QByteArray &text) { return send(text + "\r\n"); }
    // Plays the steps in order on the event loop, after the steps already
    // queued; silence waits that many milliseconds before the next step.
    void play(const QList<Step> &steps);
    bool scriptDone() const { return mScript.isEmpty(); }

    // Closes the board's end: the program's port hangs up, and what it has
    // not read yet is lost, as when a board is unplugged.
    void hangUp();
    bool hungUp() const { return mMaster < 0; }

    // Everything the program wrote so far (reads what is pending first).
    QByteArray received();
    // The complete lines the program wrote (without their line feeds).
    QList<QByteArray> receivedLines();
    void clearReceived();

    // Called for each complete line the program writes, as it arrives.
    void onLine(std::function<void(const QByteArray &line)> handler) { mOnLine = std::move(handler); }

    // The companion firmware's answer to the board query: each "*" the
    // program sends is answered with the status line (CR LF ended) after the
    // delay. Replaces the `onLine` handler; every line is still recorded.
    void answerQuery(const QByteArray &statusLine, int delayMs = 0)
    {
        onLine([this, statusLine, delayMs](const QByteArray &line) {
            if (line == "*")
                play({Step::silence(delayMs), Step::line(statusLine)});
        });
    }

    // Runs the event loop until `condition` holds or `ms` pass; whether it held.
    static bool waitFor(const std::function<bool()> &condition, int ms = 2000);

private:
    void readPending();
    void playNext();

    int mMaster = -1;
    int mSlave = -1;
    QString mDevicePath;
    int mComNumber = 0;
    QByteArray mReceived;
    qsizetype mLinesSeen = 0; // bytes of mReceived already handed to onLine
    QSocketNotifier *mNotifier = nullptr;
    QTimer *mTimer = nullptr;
    QList<Step> mScript;
    std::function<void(const QByteArray &)> mOnLine;
};
