#include "interpreter/variable_store.h"
#include "model/program_state.h"
#include "model/run_error.h"
#include "support/printers.h"

#include <gtest/gtest.h>

class VariableStoreTest : public ::testing::Test {
protected:
    ProgramState state;
    VariableStore vars{state};
};

TEST_F(VariableStoreTest, AfterAClearOnlyReturnExists)
{
    vars.setVar("x", "1");
    vars.clearVars();
    EXPECT_EQ(vars.columnCount(), 2);
    EXPECT_EQ(vars.nameAt(1), "RETURN");
    EXPECT_EQ(vars.getVar("RETURN"), "");
    EXPECT_EQ(vars.getVar("return"), "");
    EXPECT_FALSE(vars.exists("x"));
    EXPECT_EQ(state.messages.text(), "");
}

TEST_F(VariableStoreTest, NamesIgnoreCaseAndKeepTheirFirstSpelling)
{
    vars.setVar("Count", "1");
    vars.setVar("COUNT", "2");
    EXPECT_EQ(vars.columnCount(), 3);
    EXPECT_EQ(vars.nameAt(2), "Count");
    EXPECT_EQ(vars.getVar("count"), "2");
    // Nothing is trimmed: a trailing blank makes another variable.
    vars.setVar("Count ", "3");
    EXPECT_EQ(vars.columnCount(), 4);
    EXPECT_EQ(vars.getVar("Count"), "2");
}

TEST_F(VariableStoreTest, AnUndefinedNameReadsZeroWithOneMessage)
{
    EXPECT_EQ(vars.getVar("x"), "0");
    EXPECT_EQ(state.messages.text(), "Variable: x - not defined!\r\n");
    // The operand rule reads the text itself and says nothing.
    EXPECT_EQ(vars.ifVarGetValue("x"), "x");
    EXPECT_EQ(state.messages.text(), "Variable: x - not defined!\r\n");
}

TEST_F(VariableStoreTest, OperandRule)
{
    EXPECT_EQ(vars.ifVarGetValue("5"), "5");
    vars.setVar("5", "7");
    EXPECT_EQ(vars.ifVarGetValue("5"), "7");
    EXPECT_EQ(vars.ifVarGetValue("return"), "");
    // The empty name is a hidden slot that never gets a column of its own.
    EXPECT_EQ(vars.ifVarGetValue(""), "");
    vars.setVar("", "abc");
    EXPECT_EQ(vars.ifVarGetValue(""), "abc");
    EXPECT_EQ(vars.columnCount(), 3);
    vars.clearVars();
    EXPECT_EQ(vars.ifVarGetValue(""), "");
}

TEST_F(VariableStoreTest, PastTheColumnLimitEveryLookupOverflows)
{
    for (int i = 2; i < VariableStore::kMaxColumns; ++i)
        vars.setVar(QString::number(i), "v");
    EXPECT_EQ(vars.getVar("2"), "v");
    vars.setVar("one too many", "v"); // still created
    EXPECT_EQ(vars.columnCount(), VariableStore::kMaxColumns + 1);
    try {
        vars.getVar("2");
        FAIL() << "no overflow";
    } catch (const RunError &e) {
        EXPECT_EQ(e.number(), 6);
    }
    EXPECT_THROW(vars.setVar("RETURN", "1"), RunError);
    vars.clearVars();
    EXPECT_EQ(vars.getVar("RETURN"), "");
}

// The store remembers what each spelling found; a clear or a new variable
// must not leave a stale answer behind.
TEST_F(VariableStoreTest, RememberedSpellingsFollowClearsAndNewVariables)
{
    vars.setVar("Total", "1");
    EXPECT_EQ(vars.ifVarGetValue("TOTAL"), "1");
    EXPECT_EQ(vars.ifVarGetValue("other"), "other");
    vars.clearVars();
    vars.setVar("other", "2"); // takes the column "Total" had
    EXPECT_EQ(vars.ifVarGetValue("TOTAL"), "TOTAL");
    EXPECT_EQ(vars.ifVarGetValue("OTHER"), "2");
    EXPECT_EQ(vars.ifVarGetValue("other"), "2");
    vars.setVar("TOTAL", "3");
    EXPECT_EQ(vars.ifVarGetValue("total"), "3");
    EXPECT_EQ(vars.nameAt(3), "TOTAL");

    // The same text object changed in place (a parameter edited) is asked
    // afresh.
    QString operand = QStringLiteral("other");
    EXPECT_EQ(vars.ifVarGetValue(operand), "2");
    operand[0] = u'm';
    EXPECT_EQ(vars.ifVarGetValue(operand), "mther");
    operand = QStringLiteral("Total");
    EXPECT_EQ(vars.ifVarGetValue(operand), "3");
    EXPECT_EQ(state.messages.text(), "");
}

// A block's own memo of columns (the lookups of its step use it first)
// gives the answers the store gives: through clears, new variables, texts
// edited in place and more texts than it has slots.
TEST_F(VariableStoreTest, ABlocksColumnMemoFollowsClearsNewVariablesAndEdits)
{
    VariableStore::ColumnMemo memo;
    vars.useColumnMemo(&memo);
    QString texts[] = {"Total", "TOTAL", "other", "a", "b", "c"};
    vars.setVar(texts[0], "1");
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(vars.ifVarGetValue(texts[1]), "1");
        EXPECT_EQ(vars.ifVarGetValue(texts[2]), "other");
        EXPECT_EQ(vars.ifVarGetValue(texts[3]), "a");
        EXPECT_EQ(vars.ifVarGetValue(texts[4]), "b");
        EXPECT_EQ(vars.ifVarGetValue(texts[5]), "c");
    }
    vars.setVar(texts[2], "2");
    EXPECT_EQ(vars.ifVarGetValue(texts[2]), "2");
    vars.clearVars();
    vars.setVar(texts[3], "3"); // takes the column "Total" had
    EXPECT_EQ(vars.ifVarGetValue(texts[1]), "TOTAL");
    EXPECT_EQ(vars.ifVarGetValue(texts[2]), "other");
    EXPECT_EQ(vars.ifVarGetValue(texts[3]), "3");
    texts[3][0] = u'b'; // edited in place
    EXPECT_EQ(vars.ifVarGetValue(texts[3]), "b");
    EXPECT_EQ(vars.ifVarGetValue(QString("A")), "3");
    EXPECT_EQ(vars.useColumnMemo(nullptr), &memo);
    EXPECT_EQ(vars.ifVarGetValue(texts[2]), "other");
    EXPECT_EQ(state.messages.text(), "");
}

// The names a block's memo holds are numbered once for all runs; past the
// store's bound they are numbered afresh, and no memo may then take an old
// number for a new one.
TEST_F(VariableStoreTest, ABlocksColumnMemoOutlivesTheNamesBeingNumberedAfresh)
{
    VariableStore::ColumnMemo before, during;
    QString texts[] = {"Total", "other", "count"};
    vars.setVar(texts[0], "1");
    vars.useColumnMemo(&before);
    EXPECT_EQ(vars.ifVarGetValue(texts[0]), "1");
    EXPECT_EQ(vars.ifVarGetValue(texts[1]), "other");
    // Many blocks' texts, each met once: more than the store numbers.
    vars.useColumnMemo(&during);
    for (int n = 0; n < 70000; ++n) {
        const QString text = QStringLiteral("t%1").arg(n);
        ASSERT_EQ(vars.ifVarGetValue(text), text);
        if (n == 40000)
            vars.setVar(texts[2], "2");
    }
    vars.setVar(QStringLiteral("OTHER"), "3");
    for (VariableStore::ColumnMemo *memo : {&before, &during, static_cast<VariableStore::ColumnMemo *>(nullptr)}) {
        vars.useColumnMemo(memo);
        EXPECT_EQ(vars.ifVarGetValue(texts[0]), "1");
        EXPECT_EQ(vars.ifVarGetValue(texts[1]), "3");
        EXPECT_EQ(vars.ifVarGetValue(texts[2]), "2");
        EXPECT_EQ(vars.ifVarGetValue(QStringLiteral("t12")), "t12");
    }
    vars.clearVars();
    vars.setVar(texts[2], "4");
    for (VariableStore::ColumnMemo *memo : {&before, &during, static_cast<VariableStore::ColumnMemo *>(nullptr)}) {
        vars.useColumnMemo(memo);
        EXPECT_EQ(vars.ifVarGetValue(texts[0]), "Total");
        EXPECT_EQ(vars.ifVarGetValue(texts[1]), "other");
        EXPECT_EQ(vars.ifVarGetValue(texts[2]), "4");
    }
    EXPECT_EQ(vars.columnCount(), 3);
    EXPECT_EQ(state.messages.text(), "");
}
