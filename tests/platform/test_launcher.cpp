// Looking up a program-folder file as Windows would, and starting it.
#include "platform/launcher.h"

#include "support/wait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// A failed ASSERT_TRUE returns from this helper only; the calling test runs on. The file is
// closed, and so flushed, when f goes out of scope.
void touch(const QString &path, const QByteArray &content = {})
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

} // namespace

TEST(FindFileIgnoringCase, ComparesNamesAsWindowsDoesInThatFolderOnly)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    touch(root + "/ch341ser.EXE");
    touch(root + "/gs.chm");
    QDir(root).mkdir("dpinst-x86.exe");  // a folder of that name is no installer
    QDir(root).mkdir("drivers");
    touch(root + "/drivers/dpinst-amd64.exe");

    struct Row {
        const char *name;
        const char *found; // "" = none
    };
    // The first rows expect the spelling on disk, not the one asked for. The installer in the
    // drivers folder must not be found, because subfolders aren't searched, and a name without its
    // extension isn't completed.
    const Row rows[] = {
        {"CH341SER.exe", "ch341ser.EXE"},
        {"ch341ser.exe", "ch341ser.EXE"},
        {"gs.chm", "gs.chm"},
        {"GS.CHM", "gs.chm"},
        {"dpinst-x86.exe", ""},
        {"dpinst-amd64.exe", ""},
        {"ch341ser", ""},
        {"", ""},
    };
    for (const Row &row : rows) {
        const QString found = platform::findFileIgnoringCase(root, QString::fromLatin1(row.name));
        // A found name is expected as a full path under root, and "" as an empty string.
        const QString expected = *row.found ? QDir(root).filePath(QString::fromLatin1(row.found)) : QString();
        EXPECT_EQ(found, expected) << row.name;
    }
}

TEST(FindFileIgnoringCase, AnExactNameWinsOverOtherCases)
{
    // Needs a file system that tells upper from lower case; elsewhere both calls to touch would
    // write the same file.
    QTemporaryDir dir;
    touch(dir.path() + "/Setup.exe");
    touch(dir.path() + "/setup.exe");
    // Asking for both spellings rules out a result that depends on the order in which the folder
    // is read.
    EXPECT_EQ(platform::findFileIgnoringCase(dir.path(), "setup.exe"), dir.path() + "/setup.exe");
    EXPECT_EQ(platform::findFileIgnoringCase(dir.path(), "Setup.exe"), dir.path() + "/Setup.exe");
}

TEST(DesktopLauncher, AMissingFileIsFileNotFound)
{
    QTemporaryDir dir;
    platform::DesktopLauncher launcher;
    EXPECT_EQ(launcher.launch(dir.path() + "/nothing.exe", dir.path()), platform::kFileNotFound);
}

TEST(DesktopLauncher, StartsAnExecutableInTheWorkingFolderWithoutWaiting)
{
    QTemporaryDir dir;
    const QString work = dir.path() + "/work";
    ASSERT_TRUE(QDir().mkpath(work));
    const QString script = dir.path() + "/installer.exe";
    // The script reports into a file beside itself, named after $0: first its working folder, then
    // its user id, one line each.
    touch(script, "#!/bin/sh\npwd > \"$0.ran\"\nid -u >> \"$0.ran\"\n");
    // Without the owner's execute permission the system would refuse to start the script.
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    platform::DesktopLauncher launcher;
    // Results up to kLaunchFailedAtMost are failures, so a started program has to give a larger
    // one.
    EXPECT_GT(launcher.launch(script, work), platform::kLaunchFailedAtMost);
    const QString ran = script + ".ran";
    // The launch returns before the script is done. Waiting for two line ends, and not just for
    // the file, avoids reading it after pwd but before id has written.
    ASSERT_TRUE(waitUntil([&] {
        QFile f(ran);
        return f.open(QIODevice::ReadOnly) && f.readAll().count('\n') == 2;
    }, 10000));
    QFile f(ran);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    // The temporary folder may be reached through a symbolic link and pwd may print either form,
    // so both sides are resolved before comparing.
    EXPECT_EQ(QFileInfo(QString::fromLocal8Bit(lines.at(0))).canonicalFilePath(), QFileInfo(work).canonicalFilePath());
    // Started with the user's own rights.
    EXPECT_EQ(lines.at(1).toUInt(), static_cast<unsigned>(getuid()));
}

TEST(Launcher, UntilOneIsInstalledNothingStarts)
{
    QTemporaryDir dir;
    // The file exists, so the result below can't come from a failed lookup.
    touch(dir.path() + "/a.exe");
    platform::setLauncher(nullptr);
    EXPECT_EQ(platform::launcher().launch(dir.path() + "/a.exe", dir.path()), platform::kNoAssociation);
}
