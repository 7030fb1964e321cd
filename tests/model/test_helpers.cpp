/*
 * Checks the path, file, text, array and message helpers by comparing results with literal values.
 * The path tests split plain strings, while the resolving test works in a temporary folder so that
 * real files decide the outcome. ResolveFilePath and ShowMessage take their surroundings from a
 * ProgramState that each test builds for itself, so no test depends on another.
 */
#include "model/helpers.h"
#include "model/program_state.h"
#include "model/run_error.h"
#include "support/printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(PathHelpers, SplitAtEitherSeparator)
{
    const struct {
        const char *path, *dir, *name;
    } cases[] = {
        {"C:\\Data\\a.wkz", "C:\\Data\\", "a.wkz"},
        {"a.wkz", "", "a.wkz"},
        {"C:\\Data\\", "C:\\Data\\", ""},
        {"", "", ""},
        {"/home/u/a.wkz", "/home/u/", "a.wkz"},
        {"C:/Data/a.wkz", "C:/Data/", "a.wkz"},
        {"dir\\sub/x", "dir\\sub/", "x"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(GetDirPart(c.path), c.dir) << c.path;
        EXPECT_EQ(GetFileNamePart(c.path), c.name) << c.path;
    }
}

TEST(PathHelpers, ResolveFilePathTriesAbsoluteThenTheCurrentFolder)
{
    QTemporaryDir dir;
    // The unnamed QFile creates an empty file and closes it at the end of this statement, before
    // the lookups begin.
    QFile(dir.filePath("pic.jpg")).open(QIODevice::WriteOnly);
    ProgramState state;
    state.gCurrentDir = dir.path() + "/";
    EXPECT_EQ(ResolveFilePath(state, "pic.jpg"), dir.path() + "/pic.jpg");
    EXPECT_EQ(ResolveFilePath(state, dir.path() + "/pic.jpg"), dir.path() + "/pic.jpg");
    EXPECT_EQ(ResolveFilePath(state, dir.path() + "/none.jpg"), "");
    EXPECT_EQ(ResolveFilePath(state, "none.jpg"), "");
    // Joining an empty name to gCurrentDir would give the folder itself, which FileExists accepts,
    // so the empty name needs its own answer.
    EXPECT_EQ(ResolveFilePath(state, ""), "");
    EXPECT_TRUE(FileExists(dir.path()));
    EXPECT_FALSE(FileExists(""));
}

TEST(TextHelpers, ReplaceFirstIgnoresCase)
{
    QString text = "a[\\N]b";
    EXPECT_TRUE(ReplaceFirst(text, "[\\n]", "\r\n"));
    EXPECT_EQ(text, "a\r\nb");
    EXPECT_FALSE(ReplaceFirst(text, "zz", "y"));
}

TEST(TextHelpers, ReplaceAll)
{
    // Trace of the fifth row: "AAb" matches "Ab" ignoring case and becomes "Ab", which matches
    // again and leaves "b".
    const struct {
        const char *text, *find, *repl, *result;
    } cases[] = {
        {"x\r\n\r\ny", "\r\n", "[\\n]", "x[\\n][\\n]y"},
        {"x[\\n][\\n]y", "[\\n]", "\r\n", "x\r\n\r\ny"},
        {"abc", "", "z", "abc"},                // empty find: unchanged
        {"aXa", "a", "aa", "aaXaa"},            // replacement holds find: one pass
        {"AAb", "ab", "b", "b"},                // occurrences the replacement forms go too
        {"none", "q", "r", "none"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReplaceAll(c.text, c.find, c.repl), c.result) << c.text;
}

TEST(TextHelpers, StripQuotes)
{
    EXPECT_EQ(StripQuotes("\"abc\""), "abc");
    EXPECT_EQ(StripQuotes("\"\""), "");
    EXPECT_EQ(StripQuotes("\"abc"), "\"abc");
    EXPECT_EQ(StripQuotes("\"a\"b\""), "a\"b");
    // A lone quote is both first and last character, yet it is not a pair and stays.
    EXPECT_EQ(StripQuotes("\""), "\"");
    EXPECT_EQ(StripQuotes(""), "");
}

TEST(MinMax, EarliestOfEqualWinsAndEmptyFails)
{
    EXPECT_EQ(MinOfArray({3, -2}), -2);
    EXPECT_EQ(MaxOfArray({4.5, 4.5}), 4.5);
    EXPECT_THROW(MinOfArray({}), RunError);
}

TEST(ShowMessage, AppendsWithLineBreaks)
{
    ProgramState state;
    ShowMessage(state, "A");
    ShowMessage(state, "A");
    EXPECT_EQ(state.messages.text(), "A\r\nA\r\n");
}
