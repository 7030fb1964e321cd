// The configuration file avrdude_kq4.conf in its two forms.
#include "board/avrdude_conf.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The macro has to be a string literal, since it is joined with the rest of the path at compile
// time.
const QString kFixtures = QStringLiteral(TARNWICK_SOURCE_DIR "/tests/board/fixtures/");

struct AvrdudeConf : ::testing::Test {
    // GoogleTest builds a new fixture object for each test, so each one starts with an empty
    // folder, which is removed together with the object.
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("avrdude_kq4.conf")); }
};

} // namespace

TEST_F(AvrdudeConf, FullFormIsTheSixtyLinesAvrdudeSevenReads)
{
    ASSERT_TRUE(WriteFullAvrdudeConf(path()));
    const QByteArray written = readFile(path());
    const QByteArray expected = readFile(kFixtures + QStringLiteral("avrdude_kq4_full.conf"));
    // Stops here if the fixture is empty, since the comparison would then say nothing about the
    // expected text.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(written, expected);
    EXPECT_EQ(written.count("\r\n"), 60);
    // Read together with the count above: a line ending in a bare line feed would raise this count
    // to 61 and leave the other at 60.
    EXPECT_EQ(written.count('\n'), 60) << "no line ends without its CR";
    EXPECT_TRUE(written.contains("\r\ndefault_serial   = \"com1\";\r\n"));
    EXPECT_TRUE(written.endsWith("\r\n;\r\n"));
}

TEST_F(AvrdudeConf, CommentFormIsThreeLines)
{
    ASSERT_TRUE(WriteAppendAvrdudeConf(path()));
    EXPECT_EQ(readFile(path()), QByteArray("# avrdude_kq4.conf - Quellon 6 (avrdude 8.x append mode)\r\n"
                                           "# Empty by design: avrdude 8.x arduino programmer is built-in.\r\n"
                                           "# Redefining it here causes overwrites/uniqueness errors.\r\n"));
}

TEST_F(AvrdudeConf, EachWriteReplacesTheFileWhole)
{
    // Longer than the comment form, so a write that only overwrote the start of the file would
    // leave some of these bytes behind.
    writeFile(path(), QByteArray(5000, 'x'));
    ASSERT_TRUE(WriteAppendAvrdudeConf(path()));
    EXPECT_EQ(readFile(path()), AppendAvrdudeConfText());
    ASSERT_TRUE(WriteFullAvrdudeConf(path()));
    EXPECT_EQ(readFile(path()), FullAvrdudeConfText());
    ASSERT_TRUE(WriteAppendAvrdudeConf(path()));
    EXPECT_EQ(readFile(path()), AppendAvrdudeConfText());
}

TEST_F(AvrdudeConf, AFolderThatCannotBeWrittenGivesFalseAndNoFile)
{
    // root writes into any folder whatever its mode: a file system that
    // takes no new files stands in for the read-only folder then.
    QString folder = dir.filePath(QStringLiteral("readonly"));
    QDir().mkpath(folder);
    if (geteuid() == 0)
        folder = QStringLiteral("/proc/self");
    else
        chmod(folder.toLocal8Bit().constData(), 0555);
    const QString target = folder + QStringLiteral("/avrdude_kq4.conf");
    EXPECT_FALSE(WriteFullAvrdudeConf(target));
    EXPECT_FALSE(WriteAppendAvrdudeConf(target));
    EXPECT_FALSE(QFileInfo::exists(target));
    // The pattern also matches names that go on after ".conf", and hidden files are included, so a
    // temporary file left next to the target would be found.
    EXPECT_TRUE(QDir(folder).entryList({QStringLiteral("*.conf*")}, QDir::Files | QDir::Hidden).isEmpty());

    // A folder that is not there at all.
    EXPECT_FALSE(WriteFullAvrdudeConf(dir.filePath(QStringLiteral("missing/avrdude_kq4.conf"))));
    // Gives the folder its write permission back. The path is built again because "folder" is
    // /proc/self when the test runs as root.
    chmod(dir.filePath(QStringLiteral("readonly")).toLocal8Bit().constData(), 0755);
}

TEST_F(AvrdudeConf, AFullDiskLeavesTheOldFileAsItWas)
{
    // Written before the limit is set, because these three lines are themselves longer than 100
    // bytes.
    ASSERT_TRUE(WriteAppendAvrdudeConf(path()));
    {
        // The limit holds for this block only. The failed write must not have touched the target:
        // had it emptied the file first, the comment form could not be read back below.
        FileSizeLimit full(100); // the full form is longer than that
        EXPECT_FALSE(WriteFullAvrdudeConf(path()));
    }
    EXPECT_EQ(readFile(path()), AppendAvrdudeConfText());
}
