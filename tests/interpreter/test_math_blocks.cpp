// ROUND, FIX, SINE, COS, TAN, LOG, ABS, SQR, RND, POWER, MAX and MIN,
// run through the real step.
#include "block_run.h"
#include "model/numbers.h"
#include "platform/clock.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// A row runs one block with x and y as its second and third parameters. With error 0 the stored
// text must equal expected; any other number is the run error the block must raise, and expected
// is then not compared.
struct MathCase {
    const char *type;
    QString x, y;     // zParam2, zParam3
    QString expected; // the target "r" afterwards, or "" with an error
    int error = 0;
};

// A clock that stands still: what seeds from it seeds the same every time.
class StoppedClock : public platform::Clock {
public:
    std::uint32_t tickCount() override { return 1000; }
    double secondsSinceMidnight() override { return 1; }
    QDateTime now() override { return QDateTime(QDate(2024, 1, 1), QTime(12, 0)); }
};

} // namespace

TEST(MathBlocks, StoreTheirResultsOrFail)
{
    // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4. POWER rounds its result,
    // not its exponent, to a 16-bit integer: 2^0.5 is 1.414 and stores 1, while (-8)^0.5 fails
    // with 5 because the exponent stays a fraction. The limits are -32768 and 32767, so (-2)^15
    // fits and 2^15 is error 6.
    const MathCase cases[] = {
        {"SINE", "90", "", "0.893996663600558"}, // radians
        {"SINE", "0", "", "0"},
        {"COS", "0", "", "1"},
        {"TAN", "0", "", "0"},
        {"TAN", "1", "", "1.5574077246549"},
        {"SQR", "2", "", "1.4142135623731"},
        {"SQR", "16", "", "4"},
        {"SQR", "0", "", "0"},
        {"SQR", "-4", "", "", 5},
        {"LOG", "1", "", "0"},
        {"LOG", "10", "", "2.30258509299405"},
        {"LOG", "0", "", "", 5},
        {"LOG", "-1", "", "", 5},
        {"ROUND", "2.5", "0", "2"},
        {"ROUND", "3.5", "0", "4"},
        {"ROUND", "-2.5", "0", "-2"},
        {"ROUND", "0.125", "2", "0.12"},
        {"ROUND", "0.375", "2", "0.38"},
        {"ROUND", "3.14159", "2.5", "3.14"}, // decimals 2.5 round to 2
        {"ROUND", "3.14159", "3.5", "3.1416"},
        {"ROUND", "3.14159", "", "3"},
        {"ROUND", "1E300", "5", "1E+300"},
        {"ROUND", "0.1", "400", "0.1"},
        {"ROUND", "1.5", "-1", "", 5},
        {"ROUND", "1.5", "3000000000", "", 6},
        {"FIX", "2.7", "", "2"},
        {"FIX", "-2.7", "", "-2"},
        {"FIX", "-0.5", "", "0"},
        {"ABS", "-3.5", "", "3.5"},
        {"ABS", "abc", "", "0"},
        {"POWER", "2", "10", "1024"},
        {"POWER", "2", "14", "16384"},
        {"POWER", "2", "0.5", "1"},
        {"POWER", "2", "-1", "0"},
        {"POWER", "-2", "3", "-8"},
        {"POWER", "-2", "15", "-32768"},
        {"POWER", "2", "15", "", 6},
        {"POWER", "10", "5", "", 6},
        {"POWER", "0", "-1", "", 6},
        {"POWER", "-8", "0.5", "", 5}, // no real value
        {"MAX", "3", "7", "7"},
        {"MAX", "7", "3", "7"},
        {"MIN", "3", "7", "3"},
        {"MIN", "-1", "-1.5", "-1.5"},
        {"MAX", "abc", "-1", "0"}, // a text reads 0
        {"MIN", "abc", "1", "0"},
        {"RND", "0", "1", "0"},
        {"RND", "1", "0", "1"},
        {"SQR", "1E400", "", "", 6}, // beyond the double range
    };
    for (const MathCase &c : cases) {
        BlockRun t;
        // r starts as "old" so that a block which fails can be shown to leave its target
        // untouched, and one that succeeds to have overwritten it.
        t.runBlock(c.type, {"r", c.x, c.y}, {{"r", "old"}});
        const QString what = QStringLiteral("%1(%2, %3)").arg(c.type, c.x, c.y);
        if (c.error == 0) {
            EXPECT_EQ(t.value("r"), c.expected) << qPrintable(what);
            EXPECT_EQ(t.messages(), "") << qPrintable(what);
        } else {
            EXPECT_EQ(t.errorNumber(), c.error) << qPrintable(what) << " " << qPrintable(t.messages());
            EXPECT_TRUE(t.messages().startsWith("timerRunner_Timer(). ERROR CATCHED: \r\n")) << qPrintable(what);
            EXPECT_EQ(t.value("r"), "old") << qPrintable(what);
            EXPECT_FALSE(t.run.isRunActive());
        }
    }
}

TEST(MathBlocks, OperandsAreVariablesAndTheTargetIsCreated)
{
    BlockRun t;
    // POWER gets names instead of numbers, and their case differs from the stored variables: Base
    // finds base and exp finds EXP, giving 3^4 = 81. Result isn't among the starting variables, so
    // the block has to create it.
    t.runBlock("POWER", {"Result", "Base", "exp"}, {{"base", "3"}, {"EXP", "4"}});
    EXPECT_EQ(t.value("result"), "81");
    EXPECT_EQ(t.messages(), "");
}

TEST(MathBlocks, RndStaysWithinItsBounds)
{
    // The second operand is the size of the range, not its upper bound: 5 and 10 draw from 5 to 5
    // + 10 - 1 = 14, and -3 and 2 give only -3 and -2.
    const struct {
        QString from, to;
        int low, high;
    } cases[] = {
        {"1", "6", 1, 6},
        {"0", "10", 0, 9},
        {"5", "10", 5, 14},
        {"-3", "2", -3, -2},
    };
    for (const auto &c : cases) {
        BlockRun t;
        // START -> RND -> a counter loop back to RND 300 times -> STOP.
        const QString start = t.flow.block("START");
        const QString rnd = t.flow.block("RND", {"r", c.from, c.to});
        const QString record = t.flow.block("TEST_RECORD");
        const QString stop = t.flow.block("STOP");
        QSet<int> seen;
        int draws = 0;
        bool outside = false;
        t.run.blocks().replaceBlock("TEST_RECORD", [&](Interpreter &r, cBlock &) {
            const QString v = r.getVar("r");
            const int n = v.toInt();
            // toInt gives 0 for a text that isn't a whole number, so the round trip through
            // QString::number catches a fraction such as 2.5, which the bounds alone could let
            // pass as 0.
            outside |= QString::number(n) != v || n < c.low || n > c.high;
            seen.insert(n);
            // With ten equally likely values, the chance that 300 draws miss one is about 2 in
            // 10^13, so the check on seen is stable without a fixed seed.
            r.leaveBy(++draws < 300 ? "again" : "done");
        });
        t.flow.line(start, rnd).line(rnd, record).line(record, rnd, "again").line(record, stop, "done");
        t.run.Run();
        EXPECT_EQ(draws, 300);
        EXPECT_FALSE(outside) << qPrintable(c.from) << " " << qPrintable(c.to);
        // Every whole number of the range comes out.
        EXPECT_EQ(seen.size(), c.high - c.low + 1) << qPrintable(c.from) << " " << qPrintable(c.to);
    }
}

TEST(MathBlocks, RndIsSeededOncePerRunNotAtEveryBlock)
{
    // With a clock that stands still, seeding at every block would make two
    // RND blocks in a row draw the same number.
    StoppedClock stopped;
    // The clock has to be in place before Run, where the generator is seeded, and stay there for
    // the second run.
    platform::setClock(&stopped);
    BlockRun t;
    const QString start = t.flow.block("START");
    const QString a = t.flow.block("RND", {"a", "0", "1000000000"});
    const QString b = t.flow.block("RND", {"b", "0", "1000000000"});
    t.flow.line(start, a).line(a, b).line(b, t.flow.block("STOP"));
    t.run.Run();
    const QString first = t.value("a"), second = t.value("b");
    EXPECT_NE(first, second);
    // A new run seeds again: the same clock gives the same sequence.
    t.run.Run();
    EXPECT_EQ(t.value("a"), first);
    EXPECT_EQ(t.value("b"), second);
    // stopped is a local, so the global pointer is taken back before it goes out of scope.
    platform::setClock(nullptr);
}

TEST(MathBlocks, RndBlockAndRndInExpressionsShareTheRunsGenerator)
{
    StoppedClock stopped;
    platform::setClock(&stopped);
    BlockRun t;
    const QString start = t.flow.block("START");
    const QString a = t.flow.block("MATHEXPRESSION", {"a", "rnd(1)"});
    const QString b = t.flow.block("MATHEXPRESSION", {"b", "rnd(0)"});
    t.flow.line(start, a).line(a, b).line(b, t.flow.block("STOP"));
    t.run.Run();
    platform::setClock(nullptr);
    EXPECT_EQ(t.value("a"), t.value("b")); // rnd(0) repeats the run's last number

    // A generator seeded by hand under an equal clock must give a as its first number, which shows
    // that the run drew nothing before a.
    RandomGenerator expected(0);
    StoppedClock again;
    platform::setClock(&again);
    expected.seedFromClock();
    platform::setClock(nullptr);
    EXPECT_EQ(t.value("a"), NumberText(expected.next()));
}
