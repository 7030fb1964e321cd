#pragma once
// avrdude, the outside AVR programmer the firmware uploader runs: where it
// is found, which major version it is, running it with its output captured
// under a spinner and a time-based bar, and what a failed run's output
// means to the user.
//
// Search order (first executable regular file wins):
//   the program folder's avrdude, avr/, tools/, tools/avr/,
//   hardware/tools/avr/bin/, bin/ and avrdude/ below it,
//   then the setting "Uploader/avrdude" (a path), then PATH.
//
// Result codes of RunAvrdudeWithCapture:
//   >= 0  avrdude's exit code (0 = success)
//   -1    the program could not be started
//   -2    the time limit ran out; the process was killed and reaped
//   -3    stopped (`stop`: the uploader window closed, or `StopAll`: the
//         program ends); nothing more is started until `allowRuns`
//   -99   an unexpected error inside the runner
//
// avrdude runs as the leader of a process group of its own, so that a
// wrapper script and whatever it started go with it: the time-out, `stop`
// and `StopAll` kill the whole group. Of its output only the last 64 KiB
// are kept (more than every message the uploader reads), so a program that
// floods its output cannot take the program's memory.
//
// The runner polls the process every `pollMs` (150 ms) while window events
// run, on the user-interface thread; it reads the time from platform::clock().
// With a display it draws the bar (0..95 in orange while running, never
// back; 100 in green on exit code 0; the last value in red otherwise) and
// the captions; without one (the version query) it shows nothing.
#include <QString>
#include <QStringList>

class UploaderDisplay;

class AvrdudeRunner {
public:
    static constexpr int kNotStarted = -1;
    static constexpr int kTimedOut = -2;
    static constexpr int kStopped = -3;
    static constexpr int kUnexpected = -99;
    // The most of avrdude's output that is kept (its end).
    static constexpr qsizetype kKeptOutputBytes = 64 * 1024;

    AvrdudeRunner();
    ~AvrdudeRunner();
    AvrdudeRunner(const AvrdudeRunner &) = delete;
    AvrdudeRunner &operator=(const AvrdudeRunner &) = delete;

    // Ends the running avrdude's whole process group at once (its run
    // returns kStopped) and refuses later runs until allowRuns.
    void stop();
    void allowRuns() { mStopped = false; }
    bool stopped() const { return mStopped; }
    // stop() for every runner there is: the program's end.
    static void StopAll();

    // How often a running process is looked at (tests may shorten it).
    int pollMs = 150;

    // The places searched, in order (for the "not found" message).
    static QStringList AvrdudeSearchPlaces(const QString &programFolder);
    // The first avrdude found; "" when none.
    static QString FindAvrdudeExe(const QString &programFolder);

    // avrdude's major version from "avrdude -v" (5 s limit); 0 when it
    // cannot be read. Shows nothing.
    int GetAvrdudeMajorVersion(const QString &exePath, const QString &exeFolder);

    // Runs the program with the arguments in the working folder: no
    // standard input, standard output and error merged into `output` in
    // arrival order. `portNumber` is shown in the spinner. A null display
    // shows nothing.
    int RunAvrdudeWithCapture(const QString &program, const QStringList &arguments,
                              const QString &workingFolder, int timeoutSeconds, QString &output,
                              UploaderDisplay *display, int portNumber);

    // The program and its arguments as one line, quoted where needed (for
    // messages only: nothing is ever run through a shell).
    static QString CommandLineText(const QString &program, const QStringList &arguments);

    // Whether a failed run's output shows the bootloader out of sync.
    static bool IsSyncError(const QString &output);
    // One message for the user about a failed run.
    static QString TranslateAvrdudeError(const QString &output, int resultCode, int portNumber);

private:
    // The process group of the running avrdude (its process id); 0 when
    // none runs.
    qint64 mGroup = 0;
    bool mStopped = false;
};
