/*
 * Checks the list of recently used files, kept as CRLF lines in MRU.txt under the data folder.
 * sFile puts a new path on top and adds an empty line at the end, unless the path is already among
 * the first ten lines. List2 gives the lines as that object last read them, while firstLines reads
 * the current file. The tests compare exact bytes, so line ends and encoding count as part of the
 * format.
 */
#include "model/recent_files.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/printers.h"
#include "support/temporary_data_root.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Members are built in this order and destroyed in reverse, so the temporary data root exists for
// the whole life of the list. Each test gets a fresh pair.
struct RecentFilesTest : ::testing::Test {
    TemporaryDataRoot root;
    RecentFiles recent;
};

} // namespace

TEST(RecentFilesFirstUse, CreatesTheFolderAndWritesThePathAndAnEmptyLine)
{
    TemporaryDataRoot outer;
    const QString home = outer.path() + QStringLiteral("/not/yet/Tarnwick");
    // Points the data folder at a path whose parents do not exist either, before the list is
    // created and used.
    qputenv("TARNWICK_HOME", home.toLocal8Bit());
    RecentFiles recent;
    recent.sFile(QStringLiteral("/work/a.wkz"));
    EXPECT_EQ(readFile(home + QStringLiteral("/MRU.txt")), QByteArray("/work/a.wkz\r\n\r\n"));
}

TEST_F(RecentFilesTest, NewestFirstEachAdditionAddingAnEmptyLine)
{
    recent.sFile(QStringLiteral("/a.wkz"));
    recent.sFile(QStringLiteral("/b.wkz"));
    recent.sFile(QStringLiteral("/c.wkz"));
    // Three additions leave three empty lines at the end, one for each.
    EXPECT_EQ(readFile(RecentFiles::path()), QByteArray("/c.wkz\r\n/b.wkz\r\n/a.wkz\r\n\r\n\r\n\r\n"));
    // The list shows the file as it was before the last addition.
    EXPECT_EQ(recent.List2(), QStringList({"/b.wkz", "/a.wkz", "", ""}));
}

TEST_F(RecentFilesTest, APathAmongTheFirstTenInOtherCaseLeavesTheFileUnchanged)
{
    const QByteArray before("/x/One.wkz\r\n/x/two.wkz\r\n\r\n\r\n");
    writeFile(RecentFiles::path(), before);
    // The match is on the second line, yet the path is neither moved to the top nor given the new
    // spelling.
    recent.sFile(QStringLiteral("/X/TWO.WKZ"));
    EXPECT_EQ(readFile(RecentFiles::path()), before);
}

TEST_F(RecentFilesTest, OnlyTheFirstTenLinesCount)
{
    QByteArray before;
    for (int i = 1; i <= 11; ++i)
        before += QStringLiteral("/p%1.wkz\r\n").arg(i).toLatin1();
    writeFile(RecentFiles::path(), before);
    recent.sFile(QStringLiteral("/p11.wkz")); // the eleventh line: recorded again on top
    // The file now names p11 twice, on top and in its old place, since old lines are not removed.
    EXPECT_EQ(readFile(RecentFiles::path()), "/p11.wkz\r\n" + before + "\r\n");
    EXPECT_EQ(recent.List2().size(), 10);
    EXPECT_EQ(RecentFiles::firstLines().first(), "/p11.wkz");
    EXPECT_EQ(RecentFiles::firstLines().size(), 10);
}

TEST_F(RecentFilesTest, TheWindowListShowsEmptyLinesUpToTenEntries)
{
    writeFile(RecentFiles::path(), "/c.wkz\r\n/b.wkz\r\n/a.wkz\r\n\r\n\r\n\r\n");
    EXPECT_EQ(RecentFiles::firstLines(), QStringList({"/c.wkz", "/b.wkz", "/a.wkz", "", "", ""}));
}

TEST_F(RecentFilesTest, TheWindowCreatesAnEmptyFileWhenThereIsNone)
{
    // This call creates the file, so it must come before the checks below.
    EXPECT_TRUE(RecentFiles::firstLines().isEmpty());
    EXPECT_TRUE(QFile::exists(RecentFiles::path()));
    EXPECT_EQ(readFile(RecentFiles::path()), QByteArray());
}

TEST_F(RecentFilesTest, PathsOutsideWindows1252SurviveAndOthersStayWindows1252)
{
    recent.sFile(QStringLiteral("/home/ana/caf\u00e9.wkz"));
    EXPECT_EQ(readFile(RecentFiles::path()), QByteArray("/home/ana/caf\xe9.wkz\r\n\r\n"));
    const QString greek = QStringLiteral("/home/\u03b1\u03b2/x.wkz");
    recent.sFile(greek);
    // The Greek letters have no Windows-1252 code, so the file switches to UTF-8 with a byte order
    // mark. The older path must be converted along with it: its single byte E9 would not be valid
    // there.
    EXPECT_TRUE(readFile(RecentFiles::path()).startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(RecentFiles::firstLines(),
              QStringList({greek, QStringLiteral("/home/ana/caf\u00e9.wkz"), QString(), QString()}));
    // Recorded again: found, so nothing changes.
    const QByteArray now = readFile(RecentFiles::path());
    recent.sFile(greek);
    EXPECT_EQ(readFile(RecentFiles::path()), now);
}

TEST_F(RecentFilesTest, AFolderInThePlaceOfTheFileChangesNothingAndReportsNothing)
{
    // Creates a folder named like the list file, which then cannot be opened for writing.
    QDir().mkpath(RecentFiles::path());
    recent.sFile(QStringLiteral("/a.wkz"));
    EXPECT_TRUE(QFileInfo(RecentFiles::path()).isDir());
    EXPECT_TRUE(RecentFiles::firstLines().isEmpty());
}

TEST_F(RecentFilesTest, AFullDiskLeavesTheListAsItWasAndSaysWhy)
{
    const QByteArray before("/x/one.wkz\r\n\r\n");
    writeFile(RecentFiles::path(), before);
    QString error;
    {
        // The old content has 14 bytes, so the limit is 18: too small for the new list. It ends
        // with this block, which lets the later addition write 28 bytes.
        FileSizeLimit full(before.size() + 4);
        EXPECT_FALSE(recent.sFile(QStringLiteral("/x/a much longer path than the limit allows.wkz"), &error));
    }
    // A failed write must not leave a shortened or half-written list behind.
    EXPECT_EQ(readFile(RecentFiles::path()), before);
    EXPECT_EQ(error, "File too large");
    EXPECT_TRUE(recent.sFile(QStringLiteral("/x/two.wkz"), &error));
    EXPECT_EQ(readFile(RecentFiles::path()), "/x/two.wkz\r\n" + before + "\r\n");
}
