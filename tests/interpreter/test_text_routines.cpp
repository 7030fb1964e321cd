/*
 * Checks the text helpers and the built-ins' text functions by calling them directly on literal
 * inputs, without an interpreter or shared state. The table-driven tests print the input on
 * failure, so a failing row can be told from the others.
 */
#include "interpreter/builtins.h"
#include "interpreter/text_routines.h"
#include "support/printers.h"

#include <gtest/gtest.h>

TEST(TextRoutines, GetField)
{
    // Fields count from 0, and one past the end reads as empty, just like a truly empty one. The
    // delimiter is matched as a whole, so ",," does not split "a,b".
    const struct {
        const char *text;
        int n;
        const char *delimiter, *field;
    } cases[] = {
        {"a,b,,c", 0, ",", "a"},   {"a,b,,c", 2, ",", ""}, {"a,b,,c", 3, ",", "c"},
        {"a,b,,c", 4, ",", ""},    {"", 0, ",", ""},       {"a,b", 0, ",,", "a,b"},
        {"a,b", 1, ",,", ""},      {"x|y", 1, "|", "y"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetField(c.text, c.n, c.delimiter), c.field) << c.text << " " << c.n;
}

TEST(TextRoutines, GetParamTrimsBlanks)
{
    EXPECT_EQ(GetParam(1, "x, y ,z"), "y");
    EXPECT_EQ(GetParam(0, "  x"), "x");
    EXPECT_EQ(GetParam(3, "x, y ,z"), "");
}

TEST(TextRoutines, AddBackslash)
{
    EXPECT_EQ(AddBackslash("C:\\Data"), "C:\\Data\\");
    EXPECT_EQ(AddBackslash("C:\\"), "C:\\");
    EXPECT_EQ(AddBackslash(""), "\\");
    EXPECT_EQ(AddBackslash("/home/u"), "/home/u/");
    EXPECT_EQ(AddBackslash("/home/u/"), "/home/u/");
}

TEST(Builtins, FixCutsTowardZero)
{
    const struct {
        const char *in, *out;
    } cases[] = {{"3.7", "3"}, {"-3.7", "-3"}, {"abc", "0"}, {"-0.5", "0"}, {"12", "12"}};
    for (const auto &c : cases)
        EXPECT_EQ(FixText(c.in), c.out) << c.in;
}

TEST(Builtins, FilterLists)
{
    // Built from a QChar because a null inside a string literal would end the text there.
    const QString nul(QChar(0));
    EXPECT_EQ(MakeFilter("Text|*.txt"), "Text" + nul + "*.txt" + nul + nul);
    EXPECT_EQ(MakeFilter("Text|*.txt||"), "Text" + nul + "*.txt" + nul + nul);
    EXPECT_EQ(QtFilterFromList(MakeFilter("Text|*.txt;*.csv|All|*.*")), "Text (*.txt *.csv);;All (*.*)");
    EXPECT_EQ(QtFilterFromList(MakeFilter("")), "");
}
