// The real program started with a file to open: whatever the file is, the
// program neither hangs nor fills the memory, a signal still ends it, and
// only what it could read as a flowchart is recorded among the recent files.
#include "model/flowchart_file.h"
#include "support/file_bytes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <gtest/gtest.h>
#include <algorithm>
#include <csignal>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

// One start of the program (offscreen, a data root of its own) with a file
// on its command line. Its peak memory is read from /proc while it runs and
// from its resource usage when it ends.
class ProgramRun {
public:
    // `quitAfterStart`: the program opens the file and quits by itself;
    // otherwise it stays until it is told to end.
    ProgramRun(const QString &file, bool quitAfterStart)
    {
        QList<QByteArray> env;
        for (char **e = environ; *e; ++e) {
            const QByteArray entry(*e);
            if (!entry.startsWith("TARNWICK_") && !entry.startsWith("QT_QPA_PLATFORM="))
                env << entry;
        }
        env << "QT_QPA_PLATFORM=offscreen" << "TARNWICK_HOME=" + QFile::encodeName(mHome.path());
        if (quitAfterStart)
            env << "TARNWICK_QUIT_AFTER_START=1";
        std::vector<char *> envp;
        for (QByteArray &e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        QByteArray program(TARNWICK_PROGRAM);
        QByteArray argument = QFile::encodeName(file);
        char *argv[] = {program.data(), argument.data(), nullptr};
        mClock.start();
        if (::posix_spawn(&mPid, program.constData(), nullptr, nullptr, argv, envp.data()) != 0) {
            mPid = 0;
            mEnded = true; // nothing to wait for, nothing to kill
        }
    }
    ~ProgramRun()
    {
        if (mPid > 0 && !mEnded)
            kill();
    }

    bool started() const { return mPid > 0; }

    // A run whose peak memory passes the limit is killed at once (and counts
    // as not ended), so that a reader that fills the memory cannot take the
    // machine down with it.
    void setMemoryLimitKiB(long kib) { mLimitKiB = kib; }

    // Looks at the run once: its peak memory, whether it has ended. True
    // once it has ended.
    bool poll()
    {
        if (mEnded)
            return true;
        readPeak();
        if (mLimitKiB > 0 && mPeakKiB > mLimitKiB) {
            kill();
            return true;
        }
        int status = 0;
        rusage usage{};
        if (::wait4(mPid, &status, WNOHANG, &usage) != mPid)
            return false;
        mEnded = mEndedByItself = true;
        mSeconds = static_cast<double>(mClock.nsecsElapsed()) / 1e9;
        mPeakKiB = std::max<long>(mPeakKiB, usage.ru_maxrss);
        mStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
        return true;
    }

    // Waits up to `ms` for the program to end; one that does not is killed.
    // Whether it ended by itself.
    bool endsWithin(int ms)
    {
        QElapsedTimer waited;
        waited.start();
        while (!poll()) {
            if (waited.elapsed() > ms)
                kill();
            else
                QThread::msleep(5);
        }
        return mEndedByItself;
    }

    // Whether the program has its own handler for the signal yet (it
    // installs one first thing; before that the signal's default action
    // would end it).
    bool catches(int number)
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(mPid));
        if (mEnded || !status.open(QIODevice::ReadOnly))
            return false;
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("SigCgt:"))
                return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (number - 1)) & 1;
        return false;
    }

    void signal(int number)
    {
        if (mPid > 0 && !mEnded)
            ::kill(mPid, number);
    }
    // Peak resident memory in KiB, as far as seen.
    long peakKiB()
    {
        readPeak();
        return mPeakKiB;
    }
    // Seconds from the start to the end.
    double seconds() const { return mSeconds; }
    int status() const { return mStatus; }
    // The recent-files list the program left.
    QByteArray recentFiles() const { return readFile(mHome.filePath(QStringLiteral("MRU.txt"))); }
    // Whether its main window has loaded: the load puts the New template
    // into the data root, after the splash and just before the file on the
    // command line is tried.
    bool windowLoaded() const { return QFileInfo::exists(mHome.filePath(QStringLiteral("System/NEW_TEMPLATE.wkz"))); }

private:
    void kill()
    {
        if (mPid <= 0)
            return;
        ::kill(mPid, SIGKILL);
        ::waitpid(mPid, nullptr, 0);
        mEnded = true;
    }

    void readPeak()
    {
        if (mEnded)
            return;
        QFile status(QStringLiteral("/proc/%1/status").arg(mPid));
        if (!status.open(QIODevice::ReadOnly))
            return;
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                mPeakKiB = std::max(mPeakKiB, line.mid(6).trimmed().split(' ').at(0).toLong());
    }

    QTemporaryDir mHome;
    QElapsedTimer mClock;
    pid_t mPid = 0;
    bool mEnded = false, mEndedByItself = false;
    long mPeakKiB = 0, mLimitKiB = 0;
    double mSeconds = 0;
    int mStatus = -1;
};

// A flowchart of `blocks` blocks in a chain; the first block's text is
// `firstText` when one is given.
QByteArray flowchartOf(int blocks, const QString &firstText = {})
{
    FlowchartData d;
    for (int i = 1; i <= blocks; ++i) {
        BlockRecord b;
        b.key = QStringLiteral("id%1").arg(i);
        b.left = 12.5f * (i % 40);
        b.top = 60.0f * (i / 40);
        b.width = 90;
        b.height = 30;
        b.bgColor = 16777215;
        b.zAction = QStringLiteral("OUTPUT");
        b.zParam[1] = i == 1 && !firstText.isNull() ? firstText : QStringLiteral("line %1").arg(i);
        d.blocks.push_back(b);
        if (i > 1)
            d.lines.push_back({QStringLiteral("id%1").arg(i - 1), b.key, QString()});
    }
    return formatFlowchart(d);
}

// A file of `size` bytes that begins with `head` and a mebibyte of random
// bytes; the rest is left as a hole, so that it costs no time to make and
// no disk, and reads as zeros.
void writeLarge(const QString &path, const QByteArray &head, qint64 size)
{
    QByteArray noise(1 << 20, Qt::Uninitialized);
    QRandomGenerator random(48);
    random.fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(head + noise), head.size() + noise.size());
    ASSERT_TRUE(f.resize(size));
}

constexpr qint64 kMiB = 1024 * 1024;

// Waits (sleeping) up to 30 s for the condition; whether it holds.
template <class Condition> bool waitFor(Condition condition)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() > 30000)
            return condition();
        QThread::msleep(5);
    }
    return true;
}

struct OpeningFiles : ::testing::Test {
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }
};

// A pipe, a device that never ends and 300 MB of random bytes: the program
// refuses each at once, holds no more memory than with a small flowchart,
// ends by itself and on SIGTERM, and records none among the recent files.
TEST_F(OpeningFiles, WhatIsNoFlowchartNeitherHangsNorFillsTheMemory)
{
    const QString small = path(QStringLiteral("small.wkz"));
    writeFile(small, flowchartOf(3));
    const QString fifo = path(QStringLiteral("x.wkz"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString random = path(QStringLiteral("random.wkz"));
    writeLarge(random, QByteArray(), 300 * kMiB);

    struct Case {
        const char *name;
        QString file;
    };
    const Case cases[] = {
        {"a pipe", fifo},
        {"/dev/zero", QStringLiteral("/dev/zero")},
        {"300 MB of random bytes", random},
    };
    ProgramRun reference(small, true);
    ASSERT_TRUE(reference.endsWithin(20000));
    ASSERT_EQ(reference.status(), 0);
    ASSERT_TRUE(reference.recentFiles().contains(QFile::encodeName(small)));
    const long referenceKiB = reference.peakKiB();

    // Each file twice at once: a start that quits by itself after opening
    // it, and one that stays until SIGTERM comes.
    std::vector<std::unique_ptr<ProgramRun>> quitting, signalled;
    for (const Case &c : cases) {
        quitting.push_back(std::make_unique<ProgramRun>(c.file, true));
        signalled.push_back(std::make_unique<ProgramRun>(c.file, false));
        ASSERT_TRUE(quitting.back()->started() && signalled.back()->started()) << c.name;
        quitting.back()->setMemoryLimitKiB(referenceKiB + 40 * 1024);
        signalled.back()->setMemoryLimitKiB(referenceKiB + 40 * 1024);
    }
    // The splash of the staying runs takes 2 s; by 3 s each has tried its
    // file on a quiet machine. On a busy one the start may take longer, and
    // a signal during the splash would end the program before it tries its
    // file (once its window is there, which may take longer than the check
    // allows): each is signalled once 3 s have passed and its window has
    // loaded, right before it tries the file (or after a minute).
    QElapsedTimer clock;
    clock.start();
    std::vector<bool> told(std::size(cases), false);
    while (std::find(told.begin(), told.end(), false) != told.end()) {
        for (size_t i = 0; i < std::size(cases); ++i) {
            quitting[i]->poll();
            const bool ended = signalled[i]->poll();
            if (!told[i] && clock.elapsed() >= 3000
                && (ended || signalled[i]->windowLoaded() || clock.elapsed() > 60000)) {
                signalled[i]->signal(SIGTERM);
                told[i] = true;
            }
        }
        QThread::msleep(5);
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case &c = cases[i];
        ProgramRun &run = *quitting[i];
        EXPECT_TRUE(run.endsWithin(3000)) << c.name << ": did not quit by itself";
        EXPECT_EQ(run.status(), 0) << c.name;
        EXPECT_LT(run.peakKiB(), referenceKiB + 40 * 1024)
            << c.name << ": peak " << run.peakKiB() << " KiB against " << referenceKiB << " KiB";
        EXPECT_FALSE(run.recentFiles().contains(QFile::encodeName(c.file))) << c.name;

        ProgramRun &told = *signalled[i];
        EXPECT_TRUE(told.endsWithin(3000)) << c.name << ": still running 3 s after SIGTERM";
        EXPECT_EQ(told.status(), 0) << c.name;
        EXPECT_LT(told.peakKiB(), referenceKiB + 40 * 1024) << c.name;
        EXPECT_FALSE(told.recentFiles().contains(QFile::encodeName(c.file))) << c.name;
    }
    QFile::remove(random);
}

// What follows a flowchart's last record is not read: 190 MB of junk after
// it cost neither time nor memory, and the flowchart opens as it is.
TEST_F(OpeningFiles, JunkAfterAFlowchartIsNotRead)
{
    const QByteArray flowchart = flowchartOf(5000);
    const QString alone = path(QStringLiteral("alone.wkz"));
    writeFile(alone, flowchart);
    const QString followed = path(QStringLiteral("followed.wkz"));
    writeLarge(followed, flowchart, flowchart.size() + 190 * kMiB);

    ProgramRun aloneRun(alone, true), followedRun(followed, true);
    ASSERT_TRUE(aloneRun.endsWithin(20000));
    ASSERT_TRUE(followedRun.endsWithin(20000));
    EXPECT_EQ(followedRun.status(), 0);
    EXPECT_TRUE(aloneRun.recentFiles().contains(QFile::encodeName(alone)));
    EXPECT_TRUE(followedRun.recentFiles().contains(QFile::encodeName(followed)));
    EXPECT_LT(followedRun.peakKiB(), aloneRun.peakKiB() + 20 * 1024)
        << followedRun.peakKiB() << " KiB against " << aloneRun.peakKiB() << " KiB";
    EXPECT_LT(followedRun.seconds(), aloneRun.seconds() + 1.0)
        << followedRun.seconds() << " s against " << aloneRun.seconds() << " s";
    QFile::remove(followed);
}

// One parameter of 15 MiB, one run of letters just under what the reader
// takes in a line: the program opens it with a bounded peak memory and quits
// by itself, and a signal at any moment of the start or the opening ends it
// within 3 s.
TEST_F(OpeningFiles, AFlowchartWithOneHugeParameterOpensInBoundedMemoryAndEndsOnASignal)
{
    const QString huge = path(QStringLiteral("huge.wkz"));
    writeFile(huge, flowchartOf(3, QString(15 * kMiB, 'y')));
    ProgramRun quitting(huge, true);
    ASSERT_TRUE(quitting.endsWithin(60000)) << "did not quit by itself";
    EXPECT_EQ(quitting.status(), 0);
    EXPECT_LT(quitting.peakKiB(), 250 * 1024) << "peak " << quitting.peakKiB() << " KiB";
    EXPECT_TRUE(quitting.recentFiles().contains(QFile::encodeName(huge)));

    // The splash takes 2 s, then the file is opened: signals before, during
    // and after the opening, each to a start of its own, counted from when
    // the program catches them.
    const int signalAtMs[] = {0, 1900, 2100, 2400, 2800, 3500};
    std::vector<std::unique_ptr<ProgramRun>> runs;
    std::vector<QElapsedTimer> catching(std::size(signalAtMs));
    for (std::size_t i = 0; i < std::size(signalAtMs); ++i) {
        runs.push_back(std::make_unique<ProgramRun>(huge, false));
        ASSERT_TRUE(runs.back()->started());
        runs.back()->setMemoryLimitKiB(1024 * 1024); // a runaway cannot take the machine down
        ProgramRun &run = *runs.back();
        ASSERT_TRUE(waitFor([&] { return run.catches(SIGTERM); })) << "never caught SIGTERM";
        catching[i].start();
    }
    QElapsedTimer clock;
    clock.start();
    std::vector<bool> signalled(runs.size(), false);
    std::vector<QElapsedTimer> since(runs.size());
    std::vector<qint64> endedAfterMs(runs.size(), -1);
    while (std::count(endedAfterMs.begin(), endedAfterMs.end(), -1) > 0 && clock.elapsed() < 60000) {
        for (std::size_t i = 0; i < runs.size(); ++i) {
            if (!signalled[i] && catching[i].elapsed() >= signalAtMs[i]) {
                runs[i]->signal(SIGTERM);
                since[i].start();
                signalled[i] = true;
            }
            if (signalled[i] && endedAfterMs[i] < 0 && runs[i]->poll())
                endedAfterMs[i] = since[i].elapsed();
        }
        QThread::msleep(5);
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_GE(endedAfterMs[i], 0) << "SIGTERM at " << signalAtMs[i] << " ms: still running";
        EXPECT_LE(endedAfterMs[i], 3000) << "SIGTERM at " << signalAtMs[i] << " ms";
        EXPECT_EQ(runs[i]->status(), 0) << "SIGTERM at " << signalAtMs[i] << " ms";
    }
    QFile::remove(huge);
}

// A signal during the splash ends the program before it opens the file it
// was given: nothing of it is read, nor recorded among the recent files.
TEST_F(OpeningFiles, ASignalDuringTheSplashEndsTheProgramBeforeItOpensItsFile)
{
    const QString small = path(QStringLiteral("small.wkz"));
    writeFile(small, flowchartOf(3));
    ProgramRun run(small, false);
    ASSERT_TRUE(waitFor([&] { return run.catches(SIGTERM); }));
    run.signal(SIGTERM);
    ASSERT_TRUE(run.endsWithin(30000));
    EXPECT_EQ(run.status(), 0);
    EXPECT_FALSE(run.recentFiles().contains(QFile::encodeName(small)));
}

// The most blocks a flowchart can hold still open.
TEST_F(OpeningFiles, TheLargestFlowchartOpens)
{
    const QString largest = path(QStringLiteral("largest.wkz"));
    writeFile(largest, flowchartOf(32767));
    ProgramRun run(largest, true);
    ASSERT_TRUE(run.endsWithin(60000));
    EXPECT_EQ(run.status(), 0);
    EXPECT_TRUE(run.recentFiles().contains(QFile::encodeName(largest)));
}

} // namespace
