// The seven decisions take the "YES" or the "NO" line.
#include "block_run.h"

#include <gtest/gtest.h>

// Puts two operands into each decision block and checks which line the run leaves by. The answer
// is read from the variable took: the block at the end of a line sets it, so a run that leaves by
// no line reads as "(none)". The table uses decide() for this, while the tests about a missing or
// doubled line draw the lines themselves and then call Run(). Each case has its own BlockRun, so
// no variable or message carries over.
TEST(DecisionBlocks, TakeTheLineOfTheirComparison)
{
    // Three readings are at work. IF_EQUAL and IF_NOT_EQUAL_TO compare numbers, with exactly ON as
    // 1; the ordering decisions compare numbers without that rule, so ON > 0 is 0 > 0 and takes
    // NO; IF_RFID_DATA compares texts, so 2 and 2.0 differ.
    const struct {
        const char *type;
        QString a, b;
        const char *took;
    } cases[] = {
        {"IF_EQUAL", "2", "2.0", "YES"},
        {"IF_EQUAL", "0.1", ".1", "YES"},
        {"IF_EQUAL", "10", "1E1", "YES"},
        {"IF_EQUAL", "abc", "xyz", "YES"}, // both read 0
        {"IF_EQUAL", "1", "2", "NO"},
        {"IF_EQUAL", "one", "ON", "YES"},   // the variable one holds "1"
        {"IF_EQUAL", "zero", "OFF", "YES"},
        {"IF_EQUAL", "ON", "OFF", "NO"},
        {"IF_EQUAL", "on", "0", "YES"},     // only "ON" exactly is 1
        {"IF_EQUAL", "Off", "0", "YES"},
        {"IF_NOT_EQUAL_TO", "one", "ON", "NO"},
        {"IF_NOT_EQUAL_TO", "zero", "ON", "YES"},
        {"IF_NOT_EQUAL_TO", "OFF", "OFF", "NO"},
        {"IF_NOT_EQUAL_TO", "3", "4", "YES"},
        {"IF_LESS", "2", "10", "YES"},      // numbers, not texts
        {"IF_LESS", "5", "5", "NO"},
        {"IF_LESS", "-1", "abc", "YES"},
        {"IF_GREATER", "2", "10", "NO"},
        {"IF_GREATER", "ON", "0", "NO"},    // ordering decisions read "ON" as 0
        {"IF_GREATER", "10", "9.99", "YES"},
        {"IF_GREATER_EQUAL", "5", "5", "YES"},
        {"IF_GREATER_EQUAL", "4", "5", "NO"},
        {"IF_LESS_EQUAL", "5", "5", "YES"},
        {"IF_LESS_EQUAL", "6", "5", "NO"},
        {"IF_RFID_DATA", "abc", "xyz", "NO"},
        {"IF_RFID_DATA", "AB12", "ab12", "NO"},
        {"IF_RFID_DATA", "tag", "04A3F2", "YES"}, // the variable tag holds the text
        {"IF_RFID_DATA", "2", "2.0", "NO"},
        {"IF_RFID_DATA", " x", "x", "NO"},
    };
    for (const auto &c : cases) {
        BlockRun t;
        EXPECT_EQ(t.decide(c.type, c.a, c.b, {{"one", "1"}, {"zero", "0"}, {"tag", "04A3F2"}}), c.took)
            << c.type << " " << qPrintable(c.a) << " " << qPrintable(c.b);
        EXPECT_EQ(t.messages(), "");
    }
}

TEST(DecisionBlocks, AMissingBranchIsReportedAndEndsTheRun)
{
    BlockRun t;
    const QString d = t.build("IF_LESS", {"1", "2"});
    t.flow.line(d, t.flow.block("TEST_SET", {"took", "NO"}), "NO");
    t.run.Run();
    EXPECT_EQ(t.messages(), "Block: " + d + " - no connection with: YES\r\n");
    EXPECT_EQ(t.value("took"), "(none)"); // the NO line is not used instead
    EXPECT_FALSE(t.run.isRunActive());
}

TEST(DecisionBlocks, CaptionsMatchWithoutCaseAndTheOldestLineWins)
{
    BlockRun t;
    const QString d = t.build("IF_EQUAL", {"1", "1"});
    const QString stop = t.flow.block("STOP");
    const QString first = t.flow.block("TEST_SET", {"took", "first"});
    const QString second = t.flow.block("TEST_SET", {"took", "second"});
    // The lines are drawn in this order, so "yes" is the older one.
    t.flow.line(d, first, "yes").line(d, second, "YES").line(first, stop).line(second, stop);
    t.run.Run();
    EXPECT_EQ(t.value("took"), "first");
}

TEST(DecisionBlocks, AnOverflowingOperandEndsTheRunWithError6)
{
    BlockRun t;
    // 1E999 is beyond the range of a double. Neither line is taken, so the result of decide() is
    // left aside and took is read instead.
    t.decide("IF_GREATER", "1E999", "0");
    EXPECT_EQ(t.errorNumber(), 6);
    EXPECT_EQ(t.value("took"), "(none)");
}
