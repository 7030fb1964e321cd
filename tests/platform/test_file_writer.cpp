// The one way the program writes files: all or nothing, failures reported.
#include "platform/file_writer.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

namespace {

// GoogleTest builds this fixture anew for each test, so a file left by one test can't appear in
// another's names().
struct FileWriter : ::testing::Test {
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }
    // The names in the folder, hidden ones included: nothing is left behind.
    QStringList names() const
    {
        // Without QDir::Hidden a leftover file whose name begins with a dot would go unseen.
        // Folders aren't listed.
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
};

} // namespace

TEST_F(FileWriter, ReplacesAndCreatesWholeFiles)
{
    const QString file = path("a.txt");
    // The marker text shows that a successful call leaves the error string alone.
    QString error = "untouched";
    EXPECT_TRUE(replaceFileContents(file, "first", &error));
    EXPECT_EQ(error, "untouched");
    EXPECT_TRUE(replaceFileContents(file, "second, longer"));
    EXPECT_EQ(readFile(file), "second, longer");
    // Empty content is a real write. The check of names() below proves that the file still exists
    // and has not just read as empty.
    EXPECT_TRUE(replaceFileContents(file, ""));
    EXPECT_EQ(readFile(file), "");
    EXPECT_EQ(names(), QStringList({"a.txt"}));
}

TEST_F(FileWriter, AFullDiskLeavesTheOldFileByteForByte)
{
    const QString file = path("kept.txt");
    // The old content is itself longer than the limit set below, so it has to be written before
    // the limit applies.
    const QByteArray old(300, 'o');
    writeFile(file, old);
    QString error;
    {
        FileSizeLimit full(100);
        EXPECT_FALSE(replaceFileContents(file, QByteArray(2000, 'n'), &error));
        // Small enough to sit in a buffer: still found out.
        EXPECT_FALSE(replaceFileContents(file, QByteArray(101, 'n')));
    }
    EXPECT_EQ(error, "File too large");
    EXPECT_EQ(readFile(file), old);
    EXPECT_EQ(names(), QStringList({"kept.txt"}));
}

// Under a file-size limit the system raises SIGXFSZ, whose default action
// ends the process in the middle of the write. The program ignores it, so
// the write fails and is reported. A child process shows it: its signal
// starts at the default, as in a program started under `ulimit -f`.
TEST_F(FileWriter, AFileSizeLimitFailsTheWriteInsteadOfEndingTheProgram)
{
    const QString file = path("kept.txt");
    const QByteArray old(300, 'o');
    writeFile(file, old);
    // The size limit and the signal setting are changed in the child only, so the test process
    // keeps its own.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child has to leave through _exit. Returning from the test would run the fixture's
    // destructor, which deletes the folder the parent still inspects, and would carry on with the
    // remaining tests in a second process.
    if (child == 0) {
        // An ignored signal stays ignored across fork, so the default is set by hand. Otherwise
        // the test could pass without the call below doing anything.
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit is lowered. The hard limit keeps the value that getrlimit filled in.
        limit.rlim_cur = 100;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // Has to follow the reset to SIG_DFL, which would otherwise undo it.
        keepWritesPastTheSizeLimitFailing();
        QString replaced, appended;
        const bool failed = !replaceFileContents(file, QByteArray(2000, 'n'), &replaced)
                            && !appendToFile(file, QByteArray(2000, 'a'), &appended);
        ::_exit(failed && replaced == "File too large" && appended == "File too large" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Checked before the exit status, which has a meaning only when the child ended by itself. A
    // SIGXFSZ that was not ignored would show up here.
    ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the writes did not fail with \"File too large\"";
    EXPECT_EQ(readFile(file), old);
    EXPECT_EQ(names(), QStringList({"kept.txt"}));
}

TEST_F(FileWriter, SaysWhyAFileCannotBeWritten)
{
    QString error;
    EXPECT_FALSE(replaceFileContents(path("no/such/folder/x.txt"), "x", &error));
    EXPECT_EQ(error, "No such file or directory");
    ASSERT_TRUE(QDir().mkdir(path("folder")));
    EXPECT_FALSE(replaceFileContents(path("folder"), "x", &error));
    EXPECT_EQ(error, "Is a directory");
    EXPECT_TRUE(QFileInfo(path("folder")).isDir());
    // The folder made above isn't counted, since names() lists files only. An empty list means
    // neither failed call left a file in the test folder.
    EXPECT_EQ(names(), QStringList());
}

TEST_F(FileWriter, KeepsPermissionsAndFollowsLinks)
{
    const QString file = path("mode.txt");
    writeFile(file, "old");
    // With a common umask of 022 a new file would be readable by everyone, so a replacement that
    // lost the old permissions would be noticed.
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QFileDevice::Permissions before = QFile::permissions(file);
    ASSERT_TRUE(replaceFileContents(file, "new"));
    EXPECT_EQ(QFile::permissions(file), before);

    const QString link = path("link.txt");
    ASSERT_TRUE(QFile::link(file, link));
    ASSERT_TRUE(replaceFileContents(link, "through the link"));
    // Renaming a new file onto the link's path would turn the link into a plain file and leave the
    // target with its old text. Both are checked.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readFile(file), "through the link");
}

TEST_F(FileWriter, AppendsAndCutsAFailedAppendBack)
{
    const QString file = path("log.csv");
    EXPECT_TRUE(appendToFile(file, "Date ,Time\r\n"));
    EXPECT_TRUE(appendToFile(file, "1,2\r\n"));
    EXPECT_EQ(readFile(file), "Date ,Time\r\n1,2\r\n");
    QString error;
    {
        // The file holds 12 + 5 = 17 bytes, so a limit of 20 leaves room for 3 bytes of the next
        // row. A partly written row must be cut off again, back to 17.
        FileSizeLimit full(20);
        EXPECT_FALSE(appendToFile(file, "a row that does not fit\r\n", &error));
        // This file did not exist before the failed append, so it must not exist afterwards, not
        // even empty.
        EXPECT_FALSE(appendToFile(path("new.csv"), QByteArray(40, 'x')));
    }
    EXPECT_EQ(error, "File too large");
    EXPECT_EQ(readFile(file), "Date ,Time\r\n1,2\r\n");
    EXPECT_FALSE(QFile::exists(path("new.csv")));
    EXPECT_FALSE(appendToFile(path("missing/x.csv"), "x", &error));
    EXPECT_EQ(error, "No such file or directory");
}
