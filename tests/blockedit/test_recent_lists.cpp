/*
 * Checks the lists of recently used sub-program names and of variable names or values. The first
 * tests add to a frmLists and fill a combo from it directly. The last goes through the dialogs: OK
 * adds the confirmed name to the lists held by the host, and a dialog shown later fills its combo
 * from them.
 */
#include "blockedit/core_dialogs.h"
#include "blockedit/recent_lists.h"
#include "dialog_fixture.h"

#include <QComboBox>

TEST(RecentLists, SubProgramListStartsWithFiveNamesAndAppendsNewOnesOnce)
{
    frmLists lists;
    EXPECT_EQ(lists.ListBox_functions,
              (QStringList{"Fix", "FileDialog", "Clear", "ExtractFileName", "End"}));
    EXPECT_TRUE(lists.ListBox_vars_vals.isEmpty());
    // Adds three of the six: "Fix" is a starting name, the empty text is skipped and the second
    // "Blink" is a duplicate, while "blink" differs in case and counts as new. Five names become
    // eight.
    for (const char *name : {"Blink", "Fix", "", "Motor", "Blink", "blink"})
        lists.addRecentFunc(QString::fromLatin1(name));
    EXPECT_EQ(lists.ListBox_functions,
              (QStringList{"Fix", "FileDialog", "Clear", "ExtractFileName", "End", "Blink", "Motor", "blink"}));
}

TEST(RecentLists, VariableListKeepsOrderIgnoresEmptyAndComparesCase)
{
    frmLists lists;
    // Texts are compared as they stand, without trimming, so " count" with its leading space is an
    // entry of its own.
    for (const char *name : {"count", "", "total", "count", "Count", " count"})
        lists.addRecentVarVal(QString::fromLatin1(name));
    EXPECT_EQ(lists.ListBox_vars_vals, (QStringList{"count", "total", "Count", " count"}));
}

TEST(RecentLists, FillingAComboKeepsItsTextAndReplacesItsEntries)
{
    frmLists lists;
    lists.addRecentVarVal("a");
    lists.addRecentVarVal("b");
    QComboBox *combo = makeEditableCombo(nullptr, "c", {"ON", "OFF"});
    combo->setEditText("typed");
    lists.fillCombo_var_val(*combo);
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), "a");
    EXPECT_EQ(combo->itemText(1), "b");
    EXPECT_EQ(combo->currentText(), "typed");
    // An empty text stays empty although the list has entries.
    combo->setEditText("");
    // QComboBox selects the first item added to an empty list, which would put "Fix" in the edit
    // field; filling must restore the empty text.
    lists.fillCombo_func(*combo);
    EXPECT_EQ(combo->count(), 5);
    EXPECT_EQ(combo->currentText(), "");
    // Made without a parent, so nothing else deletes it.
    delete combo;
}

TEST_F(DialogTest, NameConfirmedInOutputIsOfferedByInputAndTheOtherWayRound)
{
    onShow<frmDlgOutput>([](frmDlgOutput &d) {
        d.cboxVarName->setEditText("speed");
        ok(d);
    });
    ASSERT_NE(create("OUTPUT", {200, 100}), nullptr);
    onShow<frmDlgInput>([](frmDlgInput &d) {
        EXPECT_EQ(d.cboxVarName->count(), 1);
        EXPECT_EQ(d.cboxVarName->itemText(0), "speed");
        // The name is offered as an entry only; the field itself stays empty until the user picks
        // or types.
        EXPECT_EQ(d.cboxVarName->currentText(), "");
        d.cboxVarName->setEditText("name");
        ok(d);
    });
    ASSERT_NE(create("INPUT", {200, 200}), nullptr);
    EXPECT_EQ(host->lists.ListBox_vars_vals, (QStringList{"speed", "name"}));
    // The output dialog stayed loaded with "speed" and now lists both.
    onShow<frmDlgOutput>([](frmDlgOutput &d) {
        EXPECT_EQ(d.cboxVarName->currentText(), "speed");
        EXPECT_EQ(d.cboxVarName->count(), 2);
        exit(d);
    });
    EXPECT_EQ(create("OUTPUT", {200, 300}), nullptr);
}
