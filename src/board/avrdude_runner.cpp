/*
 * Finds avrdude, runs it as a child process while window events keep running, and turns what it
 * printed into a version number or a message for the user. A run starts the program in a process
 * group of its own, gathers the output through OutputTail, and then loops: look for a stop, an end
 * or a time-out, update the display, pump events, wait. Handlers that run during those pumps may
 * call stop, which sets a flag and kills the group; the loop notices the flag on its next pass and
 * cleans up. Each runner enters itself in a shared list so that StopAll can reach it.
 */
#include "board/avrdude_runner.h"

#include "board/uploader_display.h"
#include "model/helpers.h"
#include "model/run_error.h"
#include "platform/clock.h"
#include "platform/settings.h"
#include "platform/win_color.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <exception>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::uint32_t kRed = RGB(255, 0, 0);
constexpr std::uint32_t kRunning = RGB(245, 140, 0);
constexpr std::uint32_t kSpinner = RGB(200, 100, 0);
constexpr std::uint32_t kBarOk = RGB(76, 175, 80);
constexpr std::uint32_t kBarFail = RGB(220, 50, 50);
constexpr std::uint32_t kCaptionOk = RGB(30, 140, 30);

const QString kProgramName = QStringLiteral("avrdude");

// The folders below the program folder where avrdude may sit, in order.
const char *const kSubFolders[] = {
    "", "avr/", "tools/", "tools/avr/", "hardware/tools/avr/bin/", "bin/", "avrdude/",
};

// isFile matters because folders usually carry the execute permission too, so a folder named
// avrdude would otherwise pass.
bool isProgram(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile() && info.isExecutable();
}

QString withSlash(const QString &folder)
{
    return folder.endsWith('/') ? folder : folder + '/';
}

// Every runner there is, for StopAll.
std::vector<AvrdudeRunner *> &allRunners()
{
    // The first runner's constructor creates this list, so the list is complete before that runner
    // is and, for runners with static lifetime, is destroyed after them.
    static std::vector<AvrdudeRunner *> runners;
    return runners;
}

// Ends every process of the group at once. The group's leader stays a
// zombie until its QProcess reaps it, so the group's number cannot be taken
// by another process meanwhile.
void killGroup(qint64 group)
{
    // A negative number makes kill address a whole process group. The test for 0 is essential:
    // kill(0) would send the signal to this program's own group.
    if (group > 0)
        ::kill(-static_cast<pid_t>(group), SIGKILL);
}

// The end of a process's output: at most kKeptOutputBytes, the oldest
// bytes dropped first.
class OutputTail {
public:
    void append(const QByteArray &bytes)
    {
        // The new bytes are added first and the surplus is then cut from the front. With 65530
        // bytes held and 10 arriving, the size is 65540, over is 4, and the four oldest bytes go.
        mBytes += bytes;
        const qsizetype over = mBytes.size() - AvrdudeRunner::kKeptOutputBytes;
        if (over > 0) {
            mBytes.remove(0, over);
            mCut = true;
        }
    }
    // Decoded in the locale's encoding; a character the cut fell into
    // (UTF-8 continuation bytes at the front) is dropped whole.
    QString text() const
    {
        // A UTF-8 character has at most three continuation bytes, so no more than three are
        // skipped, and only if something was cut. If the cut removed the C3 of the pair C3 A9, the
        // A9 left at the front matches the mask and decoding starts after it.
        qsizetype from = 0;
        while (mCut && from < 3 && from < mBytes.size() && (static_cast<uchar>(mBytes[from]) & 0xC0) == 0x80)
            ++from;
        QStringDecoder decoder(QStringDecoder::System);
        return decoder.decode(QByteArrayView(mBytes).sliced(from));
    }

private:
    QByteArray mBytes;
    bool mCut = false;
};

// Waits the milliseconds on the program's clock while events run.
void waitPumping(int ms)
{
    // The elapsed time is measured again on each pass, because events may take longer than the
    // slice they were given. The comparison comes before the subtraction, so ms - elapsed cannot
    // wrap below zero. A wait of 25 ms takes slices of about 10, 10 and 5. The value ms must not
    // be negative, as the cast would make it a huge wait.
    const std::uint32_t start = platform::clock().tickCount();
    for (;;) {
        const std::uint32_t elapsed = platform::ticksSince(start);
        if (elapsed >= static_cast<std::uint32_t>(ms))
            return;
        platform::pumpEventsFor(static_cast<int>(std::min<std::uint32_t>(10, ms - elapsed)));
    }
}

} // namespace

AvrdudeRunner::AvrdudeRunner()
{
    allRunners().push_back(this);
}

AvrdudeRunner::~AvrdudeRunner()
{
    // Without this removal StopAll would call stop through a pointer to a destroyed runner.
    std::vector<AvrdudeRunner *> &runners = allRunners();
    runners.erase(std::remove(runners.begin(), runners.end(), this), runners.end());
}

void AvrdudeRunner::stop()
{
    // The flag outlasts the run, so it also refuses runs that have not begun. With nothing running
    // mGroup is 0 and the kill does nothing. Reaping is left to the run itself, which is still on
    // the stack below the event handler that called this.
    mStopped = true;
    killGroup(mGroup);
}

void AvrdudeRunner::StopAll()
{
    for (AvrdudeRunner *runner : allRunners())
        runner->stop();
}

// Must list the same places in the same order as FindAvrdudeExe, or the message would mislead the
// user. The entries are text to show, since the one for the setting carries a remark and is listed
// even when it is not set.
QStringList AvrdudeRunner::AvrdudeSearchPlaces(const QString &programFolder)
{
    QStringList places;
    for (const char *sub : kSubFolders)
        places << withSlash(programFolder) + QString::fromLatin1(sub) + kProgramName;
    const QString setting = platform::setting(QStringLiteral("Uploader/avrdude")).toString().trimmed();
    places << (setting.isEmpty() ? QStringLiteral("the setting Uploader/avrdude (not set)")
                                 : setting + QStringLiteral(" (the setting Uploader/avrdude)"));
    const QString path = QString::fromLocal8Bit(qgetenv("PATH"));
    for (const QString &folder : path.split(':', Qt::SkipEmptyParts))
        places << withSlash(folder) + kProgramName;
    return places;
}

QString AvrdudeRunner::FindAvrdudeExe(const QString &programFolder)
{
    for (const char *sub : kSubFolders) {
        // The first subfolder is the empty string, which makes the program folder itself the first
        // candidate.
        const QString candidate = withSlash(programFolder) + QString::fromLatin1(sub) + kProgramName;
        if (isProgram(candidate))
            return QFileInfo(candidate).absoluteFilePath();
    }
    // The setting names the executable, not its folder, so nothing is appended to it. A setting
    // that points to no executable is passed over and the search goes on to PATH.
    const QString setting = platform::setting(QStringLiteral("Uploader/avrdude")).toString().trimmed();
    if (!setting.isEmpty() && isProgram(setting))
        return QFileInfo(setting).absoluteFilePath();
    const QString onPath = QStandardPaths::findExecutable(kProgramName);
    return onPath.isEmpty() ? QString() : QFileInfo(onPath).absoluteFilePath();
}

// Only the text decides: the run's result code is ignored, since the version may have been printed
// even if the run then failed. A run that was refused or never started yields text without a
// version, which gives 0.
int AvrdudeRunner::GetAvrdudeMajorVersion(const QString &exePath, const QString &exeFolder)
{
    try {
        QString output;
        RunAvrdudeWithCapture(exePath, {QStringLiteral("-v")}, exeFolder, 5, output, nullptr, 0);
        const QString lower = output.toLower();
        const qsizetype at = lower.indexOf(QStringLiteral("version "));
        if (at < 0)
            return 0;
        // The 8 is the length of the searched text with its space. From "avrdude version 7.1" the
        // rest is "7.1"; the loop takes the 7, stops at the dot and returns 7.
        const QString rest = lower.mid(at + 8).trimmed();
        int major = 0;
        qsizetype digits = 0;
        // isDigit also accepts the digits of other scripts, hence the limit to ASCII. The cap is
        // tested after each digit, so a long row of digits is given up long before major could
        // overflow.
        for (; digits < rest.size() && rest.at(digits).isDigit() && rest.at(digits).unicode() < 128; ++digits) {
            major = major * 10 + rest.at(digits).digitValue();
            if (major > 100000)
                return 0; // no avrdude version: the text is something else
        }
        return digits == 0 ? 0 : major;
    } catch (...) {
        return 0;
    }
}

QString AvrdudeRunner::CommandLineText(const QString &program, const QStringList &arguments)
{
    // An empty argument is shown as a pair of quotes, since it would otherwise vanish from the
    // line.
    auto quoted = [](const QString &piece) {
        return piece.isEmpty() || piece.contains(' ') || piece.contains('"')
                   ? '"' + piece + '"'
                   : piece;
    };
    QString line = '"' + program + '"';
    for (const QString &argument : arguments)
        line += ' ' + quoted(argument);
    return line;
}

// Gives output a text on each normal return: what the program printed, or a bracketed note when it
// did not start or the runner failed. A runner handles one run at a time, because mGroup can hold
// only one group.
int AvrdudeRunner::RunAvrdudeWithCapture(const QString &program, const QStringList &arguments,
                                         const QString &workingFolder, int timeoutSeconds,
                                         QString &output, UploaderDisplay *display, int portNumber)
{
    output.clear();
    if (mStopped) {
        output = QStringLiteral("[avrdude not started: the upload was stopped]");
        return kStopped;
    }
    OutputTail tail; // outlives the process, whose last output may still arrive
    QProcess process;
    // The group is the running process's only while this call lasts.
    const auto forgetGroup = qScopeGuard([this] { mGroup = 0; });
    // Kills the whole group and reaps its leader.
    auto endGroup = [&] {
        // The direct kill also covers a failure before mGroup was set, when killGroup does
        // nothing. Waiting afterwards lets QProcess reap the leader.
        killGroup(mGroup);
        process.kill();
        process.waitForFinished(5000);
    };
    try {
        process.setProgram(program);
        process.setArguments(arguments);
        process.setWorkingDirectory(workingFolder);
        process.setProcessChannelMode(QProcess::MergedChannels);
        // A program that asks a question reads the end of its input at once instead of waiting for
        // an answer nobody can give.
        process.setStandardInputFile(QProcess::nullDevice());
        // The failure texts are read in English: avrdude's messages stay
        // untranslated whatever the user's language (the rest of the locale,
        // such as the encoding of file names, is kept).
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // LC_ALL overrides the other locale variables, so LC_MESSAGES has no effect until it is
        // removed. Its value moves to LANG first: LC_ALL=de_DE.UTF-8 becomes LANG=de_DE.UTF-8 with
        // LC_MESSAGES=C, which keeps the encoding and gives English messages.
        const QString all = environment.value(QStringLiteral("LC_ALL"));
        if (!all.isEmpty())
            environment.insert(QStringLiteral("LANG"), all);
        environment.remove(QStringLiteral("LC_ALL"));
        environment.remove(QStringLiteral("LANGUAGE"));
        environment.insert(QStringLiteral("LC_MESSAGES"), QStringLiteral("C"));
        process.setProcessEnvironment(environment);
        // A process group of its own: whatever avrdude (or a wrapper) starts
        // ends with it when it is killed.
        process.setChildProcessModifier([] { ::setsid(); });
        // Read as it arrives, so that nothing piles up between two polls.
        QObject::connect(&process, &QProcess::readyRead, [&] { tail.append(process.readAll()); });
        process.start(QIODevice::ReadOnly);
        if (!process.waitForStarted(10000)) {
            // Tells a missing program from one that exists but cannot be started, for example for
            // lack of permission, where the system's own reason is more useful.
            const QFileInfo info(program);
            if (!info.exists()) {
                output = QStringLiteral("[Process start failed - error 2]\r\navrdude.exe not found at: ")
                         + CommandLineText(program, arguments);
            } else {
                output = QStringLiteral("[Process start failed - ") + process.errorString()
                         + QStringLiteral("]");
            }
            return kNotStarted;
        }
        // setsid in the child made it the leader of a new group, so its process id is also the
        // group's number.
        mGroup = process.processId();

        // avrdude writes in the locale's encoding; the output is decoded
        // once it is complete, so no character is split between two reads.
        auto takeOutput = [&] {
            tail.append(process.readAll());
            output = tail.text();
        };

        // A negative limit counts as 0. The unit is milliseconds: 90 seconds become 90000.
        const std::uint32_t limit = static_cast<std::uint32_t>(std::max(0, timeoutSeconds)) * 1000u;
        const std::uint32_t start = platform::clock().tickCount();
        int shown = 0;
        int spin = 0;
        bool ended = false; // seen ended on the previous pass
        for (;;) {
            if (mStopped) {
                endGroup();
                takeOutput();
                return kStopped;
            }
            // The end is acted on one pass after it was seen, so events are pumped once more in
            // between and late output can still arrive. The stop test stands above this one, so a
            // stop during that pump wins over the exit code.
            if (ended) {
                process.waitForFinished(1000);
                takeOutput();
                int code = process.exitCode();
                if (process.exitStatus() == QProcess::CrashExit && code == 0)
                    code = 1; // killed by a signal: never a success
                if (display) {
                    if (code != 0) {
                        display->DrawProgress(shown, kBarFail);
                        display->setProgressCaption(
                            TranslateText(QStringLiteral("[FAIL] avrdude exit code ")) + QString::number(code),
                            kRed);
                    } else {
                        display->DrawProgress(100, kBarOk);
                        display->setProgressCaption(
                            TranslateText(QStringLiteral("[OK] Firmware uploaded successfully!")), kCaptionOk);
                    }
                    platform::pumpEvents();
                }
                return code;
            }
            ended = process.state() == QProcess::NotRunning;

            const std::uint32_t elapsed = platform::ticksSince(start);
            // A process seen to have ended on this very pass is not timed out, even past the
            // limit; its exit code is reported on the next pass.
            if (!ended && elapsed > limit) {
                endGroup(); // no child of it is left behind
                takeOutput();
                if (display) {
                    display->SetUploadStatus(kRed, TranslateText(QStringLiteral("> avrdude timed out after "))
                                                       + QString::number(timeoutSeconds)
                                                       + QStringLiteral("s."));
                    platform::pumpEvents();
                    display->setProgressCaption(TranslateText(QStringLiteral("[FAIL] Upload timed out")), kRed);
                }
                return kTimedOut;
            }

            if (display) {
                // The share is of the time limit, not of the bytes sent. At 30000 of 90000 ms it
                // is one third, and 95 * 0.333 rounds to 32. The ceiling of 95 keeps the full bar
                // for a run that succeeded. A limit of 0 is handled apart to avoid dividing by
                // zero.
                const double share = limit == 0 ? 1.0 : static_cast<double>(elapsed) / limit;
                const int p = static_cast<int>(std::min(95.0, std::nearbyint(95.0 * share)));
                if (p > shown) {
                    shown = p;
                    display->DrawProgress(p, kRunning);
                }
                static const QChar kSpin[] = {'|', '/', '-', '\\'};
                // One step of the spinner per pass, so it turns at the pace of pollMs even while
                // the bar stands still.
                display->setProgressCaption(QString(kSpin[spin % 4]) + TranslateText(QStringLiteral(" Uploading to COM"))
                                                + QString::number(portNumber),
                                            kSpinner);
                ++spin;
            }
            platform::pumpEvents();
            if (!ended)
                waitPumping(pollMs);
        }
    } catch (const RunError &e) {
        // The error text replaces whatever output was taken so far. Exceptions of other types go
        // on to the caller.
        output = QStringLiteral("[RunAvrdudeWithCapture: ") + e.description() + ']';
    } catch (const std::exception &e) {
        output = QStringLiteral("[RunAvrdudeWithCapture: ") + QString::fromLocal8Bit(e.what()) + ']';
    }
    // An exception can leave the loop while the program still runs, and it must not outlive this
    // call.
    if (process.state() != QProcess::NotRunning)
        endGroup();
    return kUnexpected;
}

bool AvrdudeRunner::IsSyncError(const QString &output)
{
    // The output is lowered once, so the texts compared with it must be written in lower case.
    const QString lower = output.toLower();
    for (const char *text : {"timeout communicating", "resp=0x00", "programmer is not responding", "not in sync"})
        if (lower.contains(QLatin1String(text)))
            return true;
    return false;
}

QString AvrdudeRunner::TranslateAvrdudeError(const QString &output, int resultCode, int portNumber)
{
    // The rows are tried in order; the first that matches gives the message.
    if (resultCode == kNotStarted)
        return TranslateText(QStringLiteral("avrdude.exe not found - check App.Path"));
    if (resultCode == kTimedOut)
        return TranslateText(QStringLiteral("Upload timed out - board did not respond in 90s"));
    const QString lower = output.toLower();
    auto holds = [&lower](std::initializer_list<const char *> texts) {
        for (const char *text : texts)
            if (lower.contains(QLatin1String(text)))
                return true;
        return false;
    };
    if (holds({"avrdude.conf", "can't open config file"}))
        return TranslateText(QStringLiteral("avrdude.conf missing - place in same folder as avrdude.exe"));
    if (holds({"programmer id", "can't find programmer"}))
        return TranslateText(QStringLiteral("Wrong avrdude.conf - replace with Arduino IDE version"));
    // avrdude on Linux says "No such file" of a missing port as well: that
    // one is the port's row below.
    if (holds({"can't open input file"}) || (holds({"no such file"}) && !holds({"cannot open port"})))
        return TranslateText(QStringLiteral("Hex file not found - check firmware path"));
    // Comes before the timeout row because output about a silent board may hold both texts, and
    // this message is the more exact one.
    if (holds({"not in sync", "programmer is not responding", "resp=0x"}))
        return TranslateText(QStringLiteral("Board not responding - check COM port and USB cable"));
    // A missing port on Linux ends here: "cannot open port ...: No such file or directory" is kept
    // out of the hex file row and matches "cannot open".
    if (holds({"error opening serial port", "access is denied", "cannot open"}))
        return QStringLiteral("COM") + QString::number(portNumber)
               + TranslateText(QStringLiteral(" access denied - port in use or wrong port"));
    if (holds({"expected signature", "device signature"}))
        return TranslateText(QStringLiteral("Wrong board signature - not an Arduino UNO (ATmega328P)"));
    if (holds({"verification error"}))
        return TranslateText(QStringLiteral("Verification failed - flash write error, try again"));
    // A bare "timeout" says little about the cause, so it is tried only after the more specific
    // texts.
    if (holds({"timeout"}))
        return TranslateText(QStringLiteral("Communication timeout - reconnect board and retry"));
    return TranslateText(QStringLiteral("avrdude error (exit code ")) + QString::number(resultCode) + ')';
}
