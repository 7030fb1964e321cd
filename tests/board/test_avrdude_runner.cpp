// Finding avrdude, its version, running it captured under the progress
// display, and the meaning of a failed run's output.
#include "board/avrdude_runner.h"
#include "fake_programs.h"
#include "platform/clock.h"
#include "platform/win_color.h"
#include "support/peak_memory.h"
#include "support/processes.h"
#include "support/recording_display.h"
#include "support/temporary_data_root.h"
#include "support/test_settings.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A tick count that moves 10 ms each time it is read: a time limit runs
// out after a known number of reads whatever the machine's speed. With
// `startsWhen` it stands still until that holds (a fake program has written
// what the test expects of it), so that a busy machine, which may start the
// program late, cannot make the limit run out before.
class SteppingClock : public platform::Clock {
public:
    // An empty function counts as "start at once": the clock then moves from its first read.
    std::function<bool()> startsWhen;
    std::uint32_t ticks = 0;
    std::uint32_t tickCount() override
    {
        const std::uint32_t t = ticks;
        // `mMoving` latches the condition. Once it has held, `startsWhen` is not asked again, so
        // the clock cannot stop a second time, even if the file it looked for is removed. The read
        // that finds it true still returns the old value: reads give 0, 0, 0 while waiting, then
        // 0, 10, 20.
        if (mMoving || !startsWhen || startsWhen()) {
            mMoving = true;
            ticks += 10;
        }
        return t;
    }
    // The run's limit is measured in ticks, so the time of day and the date are fixed values here.
    double secondsSinceMidnight() override { return 0; }
    QDateTime now() override { return {}; }

private:
    bool mMoving = false;
};

// `path` limits PATH to an empty folder of the test's own, so an avrdude installed on the machine
// cannot turn up in a result. It is declared after `pathFolder` because its initializer uses that
// folder, and is destroyed before it for the same reason.
struct AvrdudeSearch : ::testing::Test {
    TemporaryDataRoot home;
    QTemporaryDir folder;
    QTemporaryDir pathFolder;
    ScopedPath path{pathFolder.path()};

    QString at(const QString &relative) const { return folder.path() + '/' + relative; }
};

struct Runner : ::testing::Test {
    QTemporaryDir folder;
    RecordingDisplay display;
    AvrdudeRunner runner;

    Runner() { runner.pollMs = 20; }
    // The script goes to the same path at each call, so a test that calls this in a loop replaces
    // the previous script and must not still be running it.
    QString program(const QByteArray &body) { return writeProgram(folder.filePath("fake"), body); }
};

} // namespace

TEST_F(AvrdudeSearch, TheProgramFolderComesFirstThenItsSubFolders)
{
    writeProgram(at("avr/avrdude"), "exit 0\n");
    writeProgram(at("avrdude"), "exit 0\n");
    EXPECT_EQ(AvrdudeRunner::FindAvrdudeExe(folder.path()), at("avrdude"));
    // The copy in `avr` has been there since the start, so the changed answer comes from this
    // removal alone: while both exist, the folder's own one wins.
    QFile::remove(at("avrdude"));
    EXPECT_EQ(AvrdudeRunner::FindAvrdudeExe(folder.path()), at("avr/avrdude"));
}

TEST_F(AvrdudeSearch, FindsTheOneUnderHardwareToolsAvrBin)
{
    writeProgram(at("hardware/tools/avr/bin/avrdude"), "exit 0\n");
    // The folder is passed with a slash at its end, yet the path expected has a single one there:
    // a caller may give the folder either way.
    EXPECT_EQ(AvrdudeRunner::FindAvrdudeExe(folder.path() + '/'), at("hardware/tools/avr/bin/avrdude"));
}

// Three candidates, each nearer one spoilt in its own way: a directory at the first place, a file
// without the execute bit under `tools`, and a proper program under `bin`. The search has to go on
// past both bad ones instead of giving up at the first name that matches.
TEST_F(AvrdudeSearch, OnlyExecutableRegularFilesCount)
{
    QDir().mkpath(at("avrdude"));                // a folder of that name
    writeProgram(at("tools/avrdude"), "exit 0\n");
    QFile(at("tools/avrdude")).setPermissions(QFile::ReadOwner | QFile::WriteOwner); // not executable
    writeProgram(at("bin/avrdude"), "exit 0\n");
    EXPECT_EQ(AvrdudeRunner::FindAvrdudeExe(folder.path()), at("bin/avrdude"));
}

TEST_F(AvrdudeSearch, ThenTheSettingThenPath)
{
    // Nothing exists yet in the folder, in the setting or on PATH; the answer is then an empty
    // string.
    EXPECT_EQ(AvrdudeRunner::FindAvrdudeExe(folder.path()), "");
    const QString onPath = writeProgram(pathFolder.filePath("avrdude"), "exit 0\n");
    EXPECT_EQ(AvrdudeRunner::FindAvrdudeExe(folder.path()), onPath);
    QTemporaryDir elsewhere;
    const QString set = writeProgram(elsewhere.filePath("my-avrdude"), "exit 0\n");
    // The program on PATH is still there, so finding the other one shows that the setting is asked
    // before PATH. Its file name, `my-avrdude`, shows that the setting holds the whole path of a
    // program and not a folder to search.
    writeSetting("Uploader/avrdude", set);
    EXPECT_EQ(AvrdudeRunner::FindAvrdudeExe(folder.path()), set);

    const QStringList places = AvrdudeRunner::AvrdudeSearchPlaces(folder.path());
    // An ASSERT, because the lines below index up to 8 and would read past the end of a shorter
    // list.
    ASSERT_EQ(places.size(), 9);
    EXPECT_EQ(places[0], at("avrdude"));
    EXPECT_EQ(places[4], at("hardware/tools/avr/bin/avrdude"));
    EXPECT_EQ(places[6], at("avrdude/avrdude"));
    // This entry is a text for people to read: the note behind the path means it cannot be used as
    // a file name.
    EXPECT_EQ(places[7], set + " (the setting Uploader/avrdude)");
    EXPECT_EQ(places[8], pathFolder.filePath("avrdude"));
}

TEST_F(Runner, VersionComesFromTheFirstVersionText)
{
    struct Row {
        QByteArray body;
        int major;
    };
    // The rows fix what counts as a version: the word "version" in either letter case, then one or
    // more blanks, then digits. Standard error is read too, and the exit code plays no part (the
    // first row exits with 1 and still gives 10). The first match wins, so "version 8.0" before
    // "version 9" gives 8. "no version here" and "Version x" have no digits after the word and
    // give 0.
    const Row rows[] = {
        {"echo 'avrdude: Version 10.1' >&2\nexit 1\n", 10},
        {"echo 'avrdude version 6.3-20171130, URL'\n", 6},
        {"echo 'version    8.0'\necho 'version 9'\n", 8},
        {"echo 'avrdude: no version here'\n", 0},
        {"echo 'Version x'\n", 0},
        {"exit 3\n", 0},
    };
    for (const Row &row : rows) {
        const QString fake = program(row.body);
        EXPECT_EQ(runner.GetAvrdudeMajorVersion(fake, folder.path()), row.major) << row.body.constData();
    }
    // A program that cannot be started gives the same 0 as one that prints no version, so callers
    // cannot tell the two apart by the result.
    EXPECT_EQ(runner.GetAvrdudeMajorVersion(folder.filePath("missing"), folder.path()), 0);
}

TEST_F(Runner, DebiansAvrdudeIsVersionSeven)
{
    if (!QFile::exists("/usr/bin/avrdude"))
        GTEST_SKIP() << "avrdude is not installed (scripts/packages.txt)";
    // This runs the real program, so the expected 7 holds for the packaged major version and has
    // to change along with it.
    EXPECT_EQ(runner.GetAvrdudeMajorVersion("/usr/bin/avrdude", "/usr/bin"), 7);
}

TEST_F(Runner, ExitCodeAndTheWholeOutputInOrder)
{
    // The script itself needs `head` and `tr`, which it finds through PATH.
    ScopedPath path("/usr/bin:/bin");
    // One line goes to standard output, the next to standard error, then 10000 characters without
    // a line end. The exact comparison below therefore checks that both streams arrive as one text
    // in the order written, and that an unfinished last line is not lost.
    const QString fake = program("echo out1\necho err1 >&2\nhead -c 10000 /dev/zero | tr '\\0' x\nexit 0\n");
    QString output;
    // The 30 is the time limit in seconds and the last argument, 5, the number of the COM port
    // that messages name.
    EXPECT_EQ(runner.RunAvrdudeWithCapture(fake, {}, folder.path(), 30, output, &display, 5), 0);
    EXPECT_EQ(output, "out1\nerr1\n" + QString(10000, 'x'));
    ASSERT_FALSE(display.bars.empty());
    EXPECT_EQ(display.bars.back(), std::make_pair(100, RGB(76, 175, 80)));
    EXPECT_EQ(display.caption, (RecordingDisplay::Shown{"[OK] Firmware uploaded successfully!", RGB(30, 140, 30)}));
}

// `cat` has to meet the end of its input at once. Were its standard input closed instead, it would
// complain on standard error, which is captured as well, and the output would no longer be exactly
// "done".
TEST_F(Runner, AFailedRunShowsItsExitCodeAndNoStandardInput)
{
    // `cat` would wait for ever on an open standard input.
    const QString fake = program("cat\necho done\nexit 3\n");
    QString output;
    EXPECT_EQ(runner.RunAvrdudeWithCapture(fake, {"a b", "c"}, folder.path(), 30, output, &display, 5), 3);
    EXPECT_EQ(output, "done\n");
    EXPECT_EQ(display.caption, (RecordingDisplay::Shown{"[FAIL] avrdude exit code 3", RGB(255, 0, 0)}));
    EXPECT_EQ(display.bars.back().second, RGB(220, 50, 50));
}

TEST_F(Runner, TheArgumentsReachTheProgramUnchanged)
{
    // Each argument is printed in brackets of its own, so one that was split, joined with its
    // neighbour or dropped changes the number of brackets.
    const QString fake = program("for a in \"$@\"; do printf '[%s]' \"$a\"; done\n");
    QString output;
    // Each text here would come out differently if a shell read the command line: the blank would
    // split it, `$HOME` would be replaced and `;` would start another command. The empty one must
    // still arrive, as `[]`.
    const QStringList arguments{"-U", "flash:w:/a folder/s502.hex:i", "it's", "$HOME", "; rm -rf /", ""};
    // The display may be null; the run and its captured output do not depend on it.
    EXPECT_EQ(runner.RunAvrdudeWithCapture(fake, arguments, folder.path(), 30, output, nullptr, 5), 0);
    EXPECT_EQ(output, "[-U][flash:w:/a folder/s502.hex:i][it's][$HOME][; rm -rf /][]");
}

TEST_F(Runner, AvrdudeSpeaksEnglishWhateverTheUsersLanguage)
{
    // Puts the test process's own environment back when the test ends. `was` tells an unset
    // variable from an empty one, so that a variable which did not exist is removed again and not
    // left behind empty.
    struct Restore {
        const char *name;
        bool was = qEnvironmentVariableIsSet(name);
        QByteArray value = qgetenv(name);
        ~Restore() { was ? qputenv(name, value) : qunsetenv(name); }
    } all{"LC_ALL"}, language{"LANGUAGE"};
    qputenv("LC_ALL", "de_DE.UTF-8");
    qputenv("LANGUAGE", "de");
    QString output;
    runner.RunAvrdudeWithCapture(program("echo \"$LC_MESSAGES|$LC_ALL|$LANGUAGE|$LANG\"\n"), {}, folder.path(), 30,
                                 output, nullptr, 5);
    // LC_ALL and LANGUAGE would both outrank LC_MESSAGES=C for message texts, so they must be
    // gone. The user's former LC_ALL value lives on in LANG, which keeps the other parts of the
    // locale, such as the character encoding, as they were. The messages have to be English
    // because IsSyncError and TranslateAvrdudeError look for English words.
    EXPECT_EQ(output, "C|||de_DE.UTF-8\n");
}

TEST_F(Runner, AtTheLimitTheProgramIsKilledAndReaped)
{
    ScopedPath path("/usr/bin:/bin");
    const QString pidFile = folder.filePath("pid");
    // `exec` replaces the shell by `sleep` under the same process number, so the number written
    // from `$$` is that of the process the runner started.
    const QString fake = program("echo started\necho $$ > '" + pidFile.toLocal8Bit() + "'\nexec sleep 30\n");
    // At 10 ms a read, the limit of 2 s is used up after about 200 reads, counted from the moment
    // the pid file is there.
    SteppingClock clock;
    clock.startsWhen = [&] { return childStarted(pidFile); }; // "started" was written before
    platform::setClock(&clock);
    QString output;
    const int result = runner.RunAvrdudeWithCapture(fake, {}, folder.path(), 2, output, &display, 5);
    // The clock is a local variable, so it is taken out of use before an ASSERT below can leave
    // the function and destroy it.
    platform::setClock(nullptr);

    // The same number makes TranslateAvrdudeError report a timed-out upload.
    EXPECT_EQ(result, -2);
    EXPECT_EQ(output, "started\n");
    EXPECT_EQ(display.status, (RecordingDisplay::Shown{"> avrdude timed out after 2s.", RGB(255, 0, 0)}));
    EXPECT_EQ(display.caption, (RecordingDisplay::Shown{"[FAIL] Upload timed out", RGB(255, 0, 0)}));

    const pid_t pid = pidFromFile(pidFile);
    ASSERT_GT(pid, 0);
    errno = 0;
    // Signal 0 sends nothing and only asks whether the process exists. A killed child that nobody
    // has waited for still exists as a zombie, and the call would return 0. ESRCH thus proves both
    // the kill and the reaping.
    EXPECT_EQ(::kill(pid, 0), -1) << "the child (or its zombie) is still there";
    EXPECT_EQ(errno, ESRCH);

    // The bar rose towards 95 without ever going back, in orange.
    ASSERT_FALSE(display.bars.empty());
    // Each value is compared with the one before it; the first has to be at least 0. The cap of 95
    // leaves the 100 of a successful run distinct from a bar that rose by time alone.
    int last = 0;
    for (const auto &[value, colour] : display.bars) {
        EXPECT_GE(value, last);
        EXPECT_LE(value, 95);
        EXPECT_EQ(colour, RGB(245, 140, 0));
        last = value;
    }
    EXPECT_GE(last, 90) << "the bar rose with the time";
}

// A wrapper that starts a child of its own and hangs: every way a run is
// ended takes the child along, not only the program the runner started,
// and what the wrapper wrote before it was ended is kept.
TEST_F(Runner, TheTimeOutAStopAndTheProgramsEndEndTheWholeProcessGroup)
{
    ScopedPath path("/usr/bin:/bin");
    const QString pidFile = folder.filePath("child");
    const QString waiting = folder.filePath("waiting");
    const QString fake = program(startALongChild(pidFile) + echoThenMark("waiting", waiting) + "wait\n");
    // The run is ended (its time counted) only once the wrapper has started
    // its child and written its line.
    const auto ready = [&] { return childStarted(pidFile) && QFileInfo::exists(waiting); };
    struct Row {
        const char *way;
        std::function<void(AvrdudeRunner &)> end; // null: the time limit
        int result;
    };
    const Row rows[] = {
        {"time-out", nullptr, AvrdudeRunner::kTimedOut},
        {"closed window", [](AvrdudeRunner &r) { r.stop(); }, AvrdudeRunner::kStopped},
        {"program's end", [](AvrdudeRunner &) { AvrdudeRunner::StopAll(); }, AvrdudeRunner::kStopped},
    };
    for (const Row &row : rows) {
        // The two marker files of the row before would make `ready` true at once, and this run
        // would be ended before its wrapper had written anything.
        QFile::remove(pidFile);
        QFile::remove(waiting);
        // The rows that end in a stop leave the runner refusing to start; without this the row
        // after them would return kStopped without running the program.
        runner.allowRuns();
        SteppingClock clock;
        clock.startsWhen = ready;
        // The fake clock is for the time-out row alone. The other rows keep the real clock, where
        // the limit of 60 s is just a bound in case the stop fails.
        if (!row.end)
            platform::setClock(&clock);
        QTimer ender;
        // The run blocks this function but handles events, so this timer fires inside it and can
        // end it from there. It looks every 10 ms and may call `end` more than once before the run
        // returns.
        QObject::connect(&ender, &QTimer::timeout, [&] {
            if (row.end && ready())
                row.end(runner);
        });
        ender.start(10);
        QString output;
        const int result = runner.RunAvrdudeWithCapture(fake, {}, folder.path(), row.end ? 60 : 2, output, &display, 5);
        ender.stop();
        platform::setClock(nullptr);
        EXPECT_EQ(result, row.result) << row.way;
        EXPECT_EQ(output, "waiting\n") << row.way;

        // This is the number of the wrapper's child, not of the wrapper. Killing just the process
        // that the runner started would leave it running.
        const pid_t child = pidFromFile(pidFile);
        ASSERT_GT(child, 0) << row.way;
        EXPECT_TRUE(processEnds(child)) << row.way << ": the wrapper's child still runs";
    }
    // Stopped, a runner starts nothing until it is allowed again.
    runner.stop();
    QString output;
    EXPECT_EQ(runner.RunAvrdudeWithCapture(fake, {}, folder.path(), 60, output, nullptr, 5), AvrdudeRunner::kStopped);
}

// What the program wrote before it was stopped is kept, also when it still
// lay in the pipe, unread, at the stop.
TEST_F(Runner, WhatTheProgramWroteBeforeTheStopIsKept)
{
    ScopedPath path("/usr/bin:/bin");
    const QString written = folder.filePath("written");
    // Less than a pipe holds (64 KiB), so that the program never waits for
    // the runner to read.
    const QString fake = program("head -c 60000 /dev/zero | tr '\\0' x\n: > '" + written.toLocal8Bit()
                                 + "'\nexec sleep 300\n");
    // Set inside the timer's function, checked after the run: it tells a runner that lost output
    // from a program that was too slow to write it.
    bool wholeBeforeTheStop = false;
    // No event runs while this waits, so the runner reads nothing meanwhile.
    QTimer::singleShot(0, [&] {
        // The wait is bounded to 30 s so that a script that fails cannot hang the test. The script
        // creates the file after its pipeline has ended, so once the file exists all 60000 bytes
        // are in the pipe.
        QElapsedTimer waited;
        waited.start();
        while (!QFileInfo::exists(written) && waited.elapsed() < 30000)
            QThread::msleep(1);
        wholeBeforeTheStop = QFileInfo::exists(written);
        runner.stop();
    });
    QString output;
    EXPECT_EQ(runner.RunAvrdudeWithCapture(fake, {}, folder.path(), 60, output, &display, 5),
              AvrdudeRunner::kStopped);
    ASSERT_TRUE(wholeBeforeTheStop) << "the program did not write its output within 30 s";
    EXPECT_EQ(output, QString(60000, 'x'));
}

// A program that floods its output: only the end is kept, and the memory
// stays small whatever it writes.
TEST_F(Runner, OnlyTheLast64KiBOfAFloodAreKept)
{
    ScopedPath path("/usr/bin:/bin");
    // The version line comes first so that the flood pushes it out, and the error line last so
    // that it is kept: a failure is explained by the end of the output.
    const QString fake = program("echo 'avrdude version 6.3'\nhead -c 100000000 /dev/zero | tr '\\0' x\n"
                                 "echo\necho 'avrdude: stk500_recv(): programmer is not responding'\nexit 1\n");
    const std::size_t before = residentKiB();
    std::size_t peak = before;
    // Samples the memory every 5 ms from within the run's own event handling, since a value taken
    // after the run would miss a buffer already given back.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] { peak = std::max(peak, residentKiB()); });
    watch.start(5);
    QString output;
    EXPECT_EQ(runner.RunAvrdudeWithCapture(fake, {}, folder.path(), 60, output, &display, 5), 1);
    watch.stop();
    // One more sample after the run takes in the finished `output` text, which the timer may not
    // have seen.
    peak = std::max(peak, residentKiB());
    // The output is plain ASCII, so a count of characters equals the count of bytes.
    EXPECT_EQ(output.size(), AvrdudeRunner::kKeptOutputBytes);
    EXPECT_TRUE(output.endsWith("x\navrdude: stk500_recv(): programmer is not responding\n"));
    EXPECT_TRUE(AvrdudeRunner::IsSyncError(output));
    // 100,000,000 bytes are about 97,656 KiB and the limit is 51,200 KiB, so a runner that held
    // the whole output would fail. `peak` starts at `before` and can just grow, so the unsigned
    // difference cannot wrap.
    EXPECT_LT(peak - before, 50u * 1024) << "KiB more while 100 MB went through";

    // The version query reads the same way.
    EXPECT_EQ(runner.GetAvrdudeMajorVersion(program("head -c 50000000 /dev/zero | tr '\\0' y\necho\n"
                                                    "echo 'avrdude version 7.1'\n"),
                                            folder.path()),
              7);
}

TEST_F(Runner, TheSpinnerTurnsOnceAPoll)
{
    ScopedPath path("/usr/bin:/bin");
    // Without `startsWhen` the time runs from the first read. The limit of 1 s lasts about 100
    // reads, enough for the five captions looked at below.
    SteppingClock clock;
    platform::setClock(&clock);
    QString output;
    runner.RunAvrdudeWithCapture(program("exec sleep 30\n"), {}, folder.path(), 1, output, &display, 12);
    platform::setClock(nullptr);
    ASSERT_GE(display.captions.size(), 5u);
    const char *turns[] = {"|", "/", "-", "\\"};
    // Five captions for four signs: the fifth has to be "|" again (4 % 4 = 0), which shows the
    // turn starting over.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(display.captions[i],
                  (RecordingDisplay::Shown{QString(turns[i % 4]) + " Uploading to COM12", RGB(200, 100, 0)}));
}

TEST_F(Runner, AMissingProgramIsNotStarted)
{
    const QString missing = folder.filePath("no such/avrdude");
    const QStringList arguments{"-C", "/x/avrdude_kq4.conf", "-p", "m328p"};
    QString output;
    // The result -1 stands for a program that was not found, and TranslateAvrdudeError gives it a
    // message of its own. The output ends with the command that was meant to run: the program in
    // quotes, then the arguments separated by blanks.
    EXPECT_EQ(runner.RunAvrdudeWithCapture(missing, arguments, folder.path(), 30, output, &display, 5), -1);
    EXPECT_TRUE(output.endsWith("avrdude.exe not found at: \"" + missing + "\" -C /x/avrdude_kq4.conf -p m328p"))
        << output.toStdString();
    // The bar must not move for a run that never began.
    EXPECT_TRUE(display.bars.empty());
}

// One query of a program that fails and one of a program that succeeds, because an upload shows
// something different on the display in each case.
TEST_F(Runner, TheVersionQueryLeavesTheDisplayAlone)
{
    runner.GetAvrdudeMajorVersion(program("echo 'Version 7.1'\nexit 1\n"), folder.path());
    runner.GetAvrdudeMajorVersion(program("echo 'Version 7.1'\nexit 0\n"), folder.path());
    EXPECT_TRUE(display.bars.empty());
    EXPECT_TRUE(display.captions.empty());
    EXPECT_TRUE(display.statuses.empty());
}

TEST(AvrdudeOutput, SyncFailures)
{
    struct Row {
        const char *output;
        bool sync;
    };
    // Letter case is ignored, and any one of the phrases is enough. A `resp=` alone counts with
    // 0x00 but not with 0x15. Empty output is not a sync failure.
    const Row rows[] = {
        {"avrdude: stk500_recv(): programmer is not responding", true},
        {"avrdude: stk500_getsync() attempt 1 of 10: not in sync: resp=0x00", true},
        {"RESP=0X00", true},
        {"avrdude warning: attempt 1 of 10: Not In Sync", true},
        {"timeout communicating with programmer", true},
        {"resp=0x15", false},
        {"avrdude: 1024 bytes of flash verified", false},
        {"", false},
    };
    for (const Row &row : rows)
        EXPECT_EQ(AvrdudeRunner::IsSyncError(row.output), row.sync) << row.output;
}

TEST(AvrdudeOutput, FailuresTranslateByTheFirstRowThatMatches)
{
    struct Row {
        const char *output;
        int result;
        const char *message;
    };
    // The result is looked at before the text: with -1 or -2 the message is settled, whatever the
    // output says. For other results the order of the rules decides. The third row contains both
    // "avrdude.conf" and "not in sync" and must blame the configuration file, since that is the
    // rule asked first. The port named is the number passed in, so a text about /dev/ttyACM0 still
    // gives "COM5". Text that no rule knows gives the exit code.
    const Row rows[] = {
        {"avrdude.conf beside not in sync", -1, "avrdude.exe not found - check App.Path"},
        {"programmer is not responding", -2, "Upload timed out - board did not respond in 90s"},
        {"can't open avrdude.conf; stk500_getsync(): not in sync: resp=0x00", 1,
         "avrdude.conf missing - place in same folder as avrdude.exe"},
        {"can't open config file", 1, "avrdude.conf missing - place in same folder as avrdude.exe"},
        {"Can't find programmer id \"arduino\"", 1, "Wrong avrdude.conf - replace with Arduino IDE version"},
        {"can't open input file s502.hex: No such file", 1, "Hex file not found - check firmware path"},
        {"attempt 10 of 10: not in sync: resp=0x15", 1, "Board not responding - check COM port and USB cable"},
        {"cannot open port /dev/ttyACM0: No such file or directory", 1,
         "COM5 access denied - port in use or wrong port"},
        {"ser_open(): can't open device \"\\\\.\\COM5\": Access is denied.", 1,
         "COM5 access denied - port in use or wrong port"},
        {"avrdude: error: invalid device signature", 1, "Wrong board signature - not an Arduino UNO (ATmega328P)"},
        {"expected signature for ATmega328P is 1E 95 0F", 1, "Wrong board signature - not an Arduino UNO (ATmega328P)"},
        {"verification error, first mismatch at byte 0x0000", 1, "Verification failed - flash write error, try again"},
        {"serial timeout", 1, "Communication timeout - reconnect board and retry"},
        {"something else", 1, "avrdude error (exit code 1)"},
        {"[RunAvrdudeWithCapture: out of memory]", -99, "avrdude error (exit code -99)"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(AvrdudeRunner::TranslateAvrdudeError(row.output, row.result, 5), row.message) << row.output;
}
