// DEFINITION, Pi, ASSIGN, the four arithmetic blocks, JOIN, COMP and
// MATHEXPRESSION, run through the real step.
#include "block_run.h"

#include <gtest/gtest.h>

namespace {

// One row per run: both operand texts go to the block as typed, and the result is compared as
// text, so number formatting is checked along with the value.
struct ValueCase {
    const char *type;
    QString p1, p2;
    QString expected; // the target "r" afterwards
};

} // namespace

// The rows pin how operand text is read: "abc" counts as 0, "3,5" stops at the comma and gives 3,
// and the blank in "1 2" is skipped to give 12. Results carry at most 15 significant digits, so
// 0.1 + 0.2 is stored as 0.3. JOIN drops a surrounding pair of quotes but keeps a lone one, and
// COMP ignores case, giving -1, 0 or 1.
TEST(ValueBlocks, StoreTheirResults)
{
    const ValueCase cases[] = {
        {"ADD", "0.1", "0.2", "0.3"},
        {"ADD", "1.5", "2.25", "3.75"},
        {"ADD", "abc", "2", "2"},
        {"ADD", "3,5", "0", "3"},
        {"ADD", "1 2", "0", "12"},
        {"ADD", "-0", "0", "0"},
        {"SUBTRACT", "0", "2", "-2"},
        {"MULTIPLY", "2.5", "-4", "-10"},
        {"MULTIPLY", "1E200", "1E100", "1E+300"},
        {"DIVIDE", "10", "4", "2.5"},
        {"DIVIDE", "1", "3", "0.333333333333333"},
        {"DIVIDE", "-1", "8", "-0.125"},
        {"JOIN", "12", "34", "1234"},
        {"JOIN", "\"Hello \"", "\"World\"", "Hello World"},
        {"JOIN", "\"", "x", "\"x"},
        {"JOIN", "", "", ""},
        {"COMP", "abc", "ABC", "0"},
        {"COMP", "apple", "Banana", "-1"},
        {"COMP", "b", "a", "1"},
        {"COMP", "\"Zoo\"", "zoo", "0"},
    };
    for (const ValueCase &c : cases) {
        // A new run for each row keeps variables and messages of one row out of the next.
        BlockRun t;
        t.runBlock(c.type, {c.p1, c.p2, "r"});
        EXPECT_EQ(t.value("r"), c.expected) << c.type << " " << qPrintable(c.p1) << " " << qPrintable(c.p2);
        EXPECT_EQ(t.messages(), "") << c.type << " " << qPrintable(c.p1) << " " << qPrintable(c.p2);
    }
}

TEST(ValueBlocks, OperandsAreVariablesOrLiterals)
{
    BlockRun t;
    // "Count" reads the variable "count" whatever the case; "n" is not a variable.
    t.runBlock("ADD", {"Count", "n", "Sum"}, {{"count", "5"}});
    // "n" has no numeric value and adds 0, so the sum is 5 + 0. It is stored under "Sum" and found
    // as "sum".
    EXPECT_EQ(t.value("sum"), "5");

    BlockRun u;
    // The quotes here come from the variable's value, so JOIN must strip them after the lookup: ab
    // and cd give abcd.
    u.runBlock("JOIN", {"first", "second", "r"}, {{"FIRST", "ab"}, {"second", "\"cd\""}});
    EXPECT_EQ(u.value("r"), "abcd");
}

TEST(ValueBlocks, TheRoundFlagIsNotReadWhileRunning)
{
    BlockRun t;
    // The fourth parameter is the round flag; were it honoured, 10 / 4 would be stored as a whole
    // number instead of 2.5.
    t.runBlock("DIVIDE", {"10", "4", "r", "1"});
    EXPECT_EQ(t.value("r"), "2.5");
}

// Error 11 is division by zero and 6 is overflow, with 0 / 0 reported as 6. "abc" divides as 0.
// 1E400 is already outside the range of a double as an operand, while 1.7E308 twice only overflows
// in the sum.
TEST(ValueBlocks, ArithmeticErrorsEndTheRunAndLeaveTheTarget)
{
    const struct {
        const char *type;
        QString p1, p2;
        int error;
    } cases[] = {
        {"DIVIDE", "5", "0", 11},
        {"DIVIDE", "-5", "abc", 11},
        {"DIVIDE", "0", "0", 6},
        {"MULTIPLY", "1E300", "1E300", 6},
        {"ADD", "1.7E308", "1.7E308", 6},
        {"SUBTRACT", "1E400", "1", 6},
    };
    for (const auto &c : cases) {
        BlockRun t;
        // The target starts as "old" so that a store made before the error would show.
        t.runBlock(c.type, {c.p1, c.p2, "r"}, {{"r", "old"}});
        EXPECT_EQ(t.errorNumber(), c.error) << c.type << " " << qPrintable(c.p1) << " " << qPrintable(c.p2);
        EXPECT_TRUE(t.messages().startsWith("timerRunner_Timer(). ERROR CATCHED: \r\n")) << qPrintable(t.messages());
        EXPECT_EQ(t.value("r"), "old");
        EXPECT_FALSE(t.run.isRunActive());
    }
}

TEST(ValueBlocks, DefinitionAndPiStoreTheOperandsValue)
{
    const struct {
        const char *type;
        QString value;
        QString expected;
    } cases[] = {
        {"DEFINITION", "Count", "7"},   // the variable count exists
        {"DEFINITION", "Other", "Other"},
        {"DEFINITION", "3.5", "3.5"},
        {"DEFINITION", "", ""},
        {"Pi", "3.14159265", "3.14159265"},
    };
    for (const auto &c : cases) {
        BlockRun t;
        t.runBlock(c.type, {"x", c.value}, {{"count", "7"}});
        // An absent variable reads back as "(none)", so the empty row proves that an empty text
        // was really stored.
        EXPECT_EQ(t.value("x"), c.expected) << c.type << " " << qPrintable(c.value);
        EXPECT_EQ(t.messages(), "");
    }
}

TEST(ValueBlocks, AssignStoresValuesThatAreNotObjectProperties)
{
    const struct {
        QString target, value, expected;
    } cases[] = {
        {"x", "3.5", "3.5"},        // a number is never an object property
        {"x", ".5", ".5"},
        {"x", "\"3.5\"", "\"3.5\""}, // quoted: stored with its quotes
        {"x", "y", "12"},
        {"x", "-1.25", "-1.25"},
    };
    for (const auto &c : cases) {
        BlockRun t;
        t.runBlock("ASSIGN", {c.target, c.value}, {{"y", "12"}});
        EXPECT_EQ(t.value(c.target), c.expected) << qPrintable(c.value);
        // No window is set up here, so an operand mistaken for an object property would leave the
        // "window to be loaded" message.
        EXPECT_EQ(t.messages(), "");
    }
}

namespace {

// Stands in for the run-time window: it records each assignment and answers with whatever the test
// put in its two flags.
class FakeWindow : public ObjectAssignment {
public:
    bool loaded = true;
    bool accept = true;
    QStringList calls;
    bool gWindowLoaded() const override { return loaded; }
    bool processObjectDefinition(const QString &target, const QString &value) override
    {
        // Recorded before answering, so a refused assignment is counted too.
        calls << target + "=" + value;
        return accept;
    }
};

} // namespace

TEST(ValueBlocks, AssignOfAnObjectPropertyNeedsTheRunTimeWindow)
{
    // No window loaded: the message, and the run ends before the next block.
    for (const auto &[target, value] : {std::pair<QString, QString>{"Form1.Caption", "hi"}, {"x", "Text1.Text"},
                                        {"_obj.Value", "3"}}) {
        BlockRun t;
        const QString assign = t.build("ASSIGN", {target, value});
        // TEST_SET serves as a probe: "after" exists only if the run got past the ASSIGN.
        t.flow.chain({assign, t.flow.block("TEST_SET", {"after", "1"}), t.flow.block("STOP")});
        t.run.Run();
        EXPECT_EQ(t.messages(), "This operation requires\r\nwindow to be loaded!\r\n") << qPrintable(target + value);
        EXPECT_EQ(t.value("after"), "(none)");
        EXPECT_FALSE(t.run.isRunActive());
    }

    // A loaded window takes both texts as typed; a refusal ends the run.
    for (const bool accept : {true, false}) {
        BlockRun t;
        FakeWindow window;
        window.accept = accept;
        t.run.setObjectAssignment(&window);
        const QString assign = t.build("ASSIGN", {"Label1.Caption", "name"}, {{"name", "Ada"}});
        t.flow.chain({assign, t.flow.block("TEST_SET", {"after", "1"}), t.flow.block("STOP")});
        t.run.Run();
        // The variable "name" holds "Ada", yet the window receives "name": ASSIGN does not resolve
        // the operand on this path.
        EXPECT_EQ(window.calls, QStringList{"Label1.Caption=name"});
        EXPECT_EQ(t.value("after"), accept ? "1" : "(none)");
        EXPECT_EQ(t.messages(), "");
    }
}

TEST(ValueBlocks, AFailedExpressionLeavesTheTarget)
{
    // "2+" is malformed in any evaluator.
    BlockRun t;
    t.runBlock("MATHEXPRESSION", {"r", "2+"}, {{"r", "old"}});
    // Only a non-zero number is required, since which error a malformed expression raises is left
    // to the evaluator.
    EXPECT_NE(t.errorNumber(), 0);
    EXPECT_EQ(t.value("r"), "old");
    EXPECT_FALSE(t.run.isRunActive());
}
