// CRFILE and WRDATA: data files in the data folder.
#include "block_run.h"
#include "interpreter/data_logging.h"
#include "platform/clock.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/temporary_data_root.h"
#include "support/test_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Always the same moment: 17 December 2026, 15:04:05.
class FixedClock : public platform::Clock {
public:
    std::uint32_t tickCount() override { return 0; }
    double secondsSinceMidnight() override { return 0; }
    QDateTime now() override { return {QDate(2026, 12, 17), QTime(15, 4, 5)}; }
};

// Gives each test its own data folder, a clock that stands still and US formats, so a data line
// starts with "12/17/26,3:04:05 PM" on whatever machine the test runs. The clock and the default
// locale are process-wide, which is why the destructor puts both back.
class DataLoggingTest : public ::testing::Test {
protected:
    TemporaryDataRoot root;
    QTemporaryDir data;
    FixedClock clock;
    // Holds the default locale from before the constructor body changes it, since members are
    // built first.
    QLocale oldLocale;

    DataLoggingTest()
    {
        writeSetting("DataFiles/folder", data.path());
        platform::setClock(&clock);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    ~DataLoggingTest() override
    {
        // Must happen before the member clock is destroyed, or the registered pointer would
        // dangle.
        platform::setClock(nullptr);
        QLocale::setDefault(oldLocale);
    }

    QString file(const QString &name) const { return QDir(data.path()).filePath(name); }

    // The blocks one after the other, then a block that marks the end.
    struct Steps {
        BlockRun t;
        QString messages() const { return t.messages(); }
        // The last TEST_SET stores "1", so this is true once the run has come through the blocks
        // before it.
        bool reachedEnd() const { return t.value("end") == "1"; }
    };
    // Starts from an INTERSECTION block, joins each new block to the one before it and ends in
    // TEST_SET and STOP. The tests look at files and messages straight after it returns, so they
    // rely on Run() having worked through the blocks by then.
    void runBlocks(Steps &s, std::initializer_list<std::pair<QString, QStringList>> blocks,
                   BlockRun::Presets presets = {})
    {
        QString previous = s.t.build("INTERSECTION", {}, presets);
        for (const auto &[type, params] : blocks) {
            const QString key = s.t.flow.block(type);
            // Parameters count from 1 in the block: {"log", "T"} goes to zParam[1] and zParam[2].
            for (int i = 0; i < params.size(); ++i)
                s.t.flow.item(key)->zParam[i + 1] = params[i];
            s.t.flow.line(previous, key);
            previous = key;
        }
        const QString end = s.t.flow.block("TEST_SET", {"end", "1"});
        s.t.flow.chain({previous, end, s.t.flow.block("STOP")});
        s.t.run.Run();
    }
};

} // namespace

TEST_F(DataLoggingTest, CrfileWritesTheHeaderAndReplacesAnOldFile)
{
    writeFile(file("log.csv"), "old contents\r\nmore\r\n");
    Steps s;
    runBlocks(s, {{"CRFILE", {"log", "T", "H", "L", "", ""}}});
    // Empty titles keep their commas, so the header has seven columns whatever is filled in.
    EXPECT_EQ(readFile(file("log.csv")), "Date ,Time,T,H,L,,\r\n");
    EXPECT_EQ(s.messages(), "");
    EXPECT_TRUE(s.reachedEnd());

    // The name and the titles are operands; ".csv" is always added.
    Steps again;
    // name is a variable holding "log.csv", so the file becomes log.csv.csv, and title gives way
    // to "Temp"; B to E name no variable and stay as typed.
    runBlocks(again, {{"CRFILE", {"name", "title", "B", "C", "D", "E"}}}, {{"name", "log.csv"}, {"title", "Temp"}});
    EXPECT_EQ(readFile(file("log.csv.csv")), "Date ,Time,Temp,B,C,D,E\r\n");
    EXPECT_EQ(readFile(file("log.csv")), "Date ,Time,T,H,L,,\r\n");
}

TEST_F(DataLoggingTest, WrdataAppendsOneLineOfDateTimeAndFiveValues)
{
    Steps s;
    // WRDATA adds the ending only when it is missing: "data.CSV" does not end in ".csv" and
    // becomes data.CSV.csv, while "log.csv" stays as it is and reaches the file that CRFILE made
    // from "log".
    runBlocks(s,
              {{"WRDATA", {"data", "temp", "2", "3", "", "5"}},
               {"WRDATA", {"data", "temp", "7", "8", "9", "10"}},
               {"WRDATA", {"data.CSV", "a", "b", "c", "d", "e"}},
               {"CRFILE", {"log", "T", "H", "L", "", ""}},
               {"WRDATA", {"log.csv", "1", "2", "3", "4", "5"}}},
              {{"temp", "21.5"}});
    EXPECT_EQ(s.messages(), "");
    EXPECT_TRUE(s.reachedEnd());
    // A file CRFILE never made starts with its first data line.
    EXPECT_EQ(readFile(file("data.csv")), "12/17/26,3:04:05 PM,21.5,2,3,,5\r\n"
                                          "12/17/26,3:04:05 PM,21.5,7,8,9,10\r\n");
    // ".csv" counts with its letter case.
    EXPECT_EQ(readFile(file("data.CSV.csv")), "12/17/26,3:04:05 PM,a,b,c,d,e\r\n");
    EXPECT_EQ(readFile(file("log.csv")), "Date ,Time,T,H,L,,\r\n12/17/26,3:04:05 PM,1,2,3,4,5\r\n");
}

TEST_F(DataLoggingTest, FieldsWithCommasQuotesOrLineBreaksAreQuoted)
{
    const struct {
        const char *value;
        const char *field;
    } cases[] = {
        {"1,5", "\"1,5\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"plain text", "plain text"},
        {"'single'", "'single'"},
    };
    for (const auto &c : cases) {
        // WRDATA appends, so the line of the case before has to go first.
        QFile::remove(file("q.csv"));
        Steps s;
        runBlocks(s, {{"WRDATA", {"q", "v", "", "", "", ""}}}, {{"v", c.value}});
        EXPECT_EQ(readFile(file("q.csv")), QByteArray("12/17/26,3:04:05 PM,") + c.field + ",,,,\r\n") << c.value;
        EXPECT_EQ(CsvField(c.value), c.field);
    }
    // Titles follow the same rule; the text is Windows-1252.
    Steps s;
    // The é ends up as the single byte E9, where UTF-8 would take two.
    runBlocks(s, {{"CRFILE", {"h", "a,b", "caf\u00e9", "", "", ""}}});
    EXPECT_EQ(readFile(file("h.csv")), "Date ,Time,\"a,b\",caf\xe9,,,\r\n");
}

TEST_F(DataLoggingTest, AFileThatCannotBeWrittenIsReportedAndTheRunGoesOn)
{
    QDir(data.path()).mkdir("dir.csv"); // a folder where the file should be
    for (const char *type : {"CRFILE", "WRDATA"}) {
        Steps s;
        runBlocks(s, {{type, {"dir", "1", "2", "3", "4", "5"}}});
        EXPECT_TRUE(s.reachedEnd()) << type;
        EXPECT_EQ(s.messages().count("\r\n"), 1) << type;
        EXPECT_TRUE(s.messages().startsWith("Data file not written: " + file("dir.csv") + " (")) << qPrintable(s.messages());
    }

    // A full disk: the file keeps what it had.
    const QByteArray header = "Date ,Time,T,H,L,,\r\n";
    writeFile(file("log.csv"), header);
    for (const char *type : {"CRFILE", "WRDATA"}) {
        Steps s;
        {
            // The header is 20 bytes, so the limit is 24: WRDATA's line can begin but not end, and
            // CRFILE's new header of 33 bytes does not fit either. Both must leave the 20 old
            // bytes. The inner scope ends the limit before the file is read back.
            FileSizeLimit full(header.size() + 4);
            runBlocks(s, {{type, {"log", "a long title", "2", "3", "4", "5"}}});
        }
        EXPECT_TRUE(s.reachedEnd()) << type;
        EXPECT_EQ(readFile(file("log.csv")), header) << type;
        EXPECT_EQ(s.messages(), "Data file not written: " + file("log.csv") + " (File too large)\r\n");
    }

    // A missing data folder: nothing is written, not even the folder.
    const QString missing = QDir(data.path()).filePath("missing");
    writeSetting("DataFiles/folder", missing);
    for (const char *type : {"CRFILE", "WRDATA"}) {
        Steps s;
        runBlocks(s, {{type, {"log", "1", "2", "3", "4", "5"}}});
        EXPECT_TRUE(s.reachedEnd()) << type;
        EXPECT_TRUE(s.messages().startsWith("Data file not written: " + missing + "/log.csv (")) << qPrintable(s.messages());
        EXPECT_EQ(s.messages().count("\r\n"), 1);
        EXPECT_FALSE(QFileInfo::exists(missing));
    }
}

TEST_F(DataLoggingTest, OnlyBareFileNamesAreWritten)
{
    QDir(data.path()).mkdir("sub");
    // Moves the data folder one level down, so that "../x" would land in the outer folder, which
    // is listed at the end.
    writeSetting("DataFiles/folder", QDir(data.path()).filePath("sub"));
    for (const char *name : {"../x", "..", "a/b", "a\\b", "c:x", ""}) {
        for (const char *type : {"CRFILE", "WRDATA"}) {
            Steps s;
            // The name comes through a variable, so the check applies to the value, not to what
            // was typed in the block.
            runBlocks(s, {{type, {"name", "1", "2", "3", "4", "5"}}}, {{"name", name}});
            EXPECT_TRUE(s.reachedEnd()) << type << name;
            EXPECT_EQ(s.messages(), QString("Data file not written: \"") + name + "\" is not a plain file name\r\n");
        }
    }
    EXPECT_EQ(QDir(data.path()).entryList(QDir::Files), QStringList{});
    EXPECT_EQ(QDir(data.path()).filePath("sub"), DataFilesFolder().chopped(1));
}

TEST(DataLoggingTexts, TheTimeHasSecondsAndNoTimeZone)
{
    const QLocale old;
    const QTime time(15, 4, 5);
    const struct {
        QLocale locale;
        const char *date;
        const char *time;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "12/17/26", "3:04:05 PM"},
        {QLocale(QLocale::German, QLocale::Germany), "17.12.26", "15:04:05"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "17/12/2026", "15:04:05"},
    };
    // Both functions take their format from the default locale, so each case sets it; the EXPECT
    // checks do not leave the test early, so the old one is put back.
    for (const auto &c : cases) {
        QLocale::setDefault(c.locale);
        EXPECT_EQ(DataDateText(QDate(2026, 12, 17)), c.date) << qPrintable(c.locale.name());
        EXPECT_EQ(DataTimeText(time), c.time) << qPrintable(c.locale.name());
    }
    QLocale::setDefault(old);
}

TEST(DataLoggingTexts, TheDataFolderDefaultsToTheProgramFolder)
{
    // No DataFiles/folder is written here, so the fallback shows, with its closing slash.
    TemporaryDataRoot root;
    EXPECT_EQ(DataFilesFolder(), QCoreApplication::applicationDirPath() + "/Tarnwick/Data Files/");
}
