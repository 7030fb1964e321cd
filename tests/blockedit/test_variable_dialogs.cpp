// The variable dialogs (DEFINITION, ASSIGN, Pi) and the arithmetic and
// string dialogs, driven through their controls.
#include "blockedit/variable_dialogs.h"
#include "dialog_fixture.h"

#include "editor/palette.h"

namespace {

// Lists the entries without the text being edited. The unnamed namespace keeps this helper local,
// so another test source can define one with the same name and signature without a clash at link
// time.
QStringList items(const QComboBox &combo)
{
    QStringList all;
    for (int i = 0; i < combo.count(); ++i)
        all << combo.itemText(i);
    return all;
}

} // namespace

// ---- DEFINITION, ASSIGN, Pi ----

TEST_F(DialogTest, NewPiBlockConfirmedUnchangedStoresPiAndItsValue)
{
    // The script changes no field, so the values checked on the block are the ones the dialog
    // offers for a new one.
    onShow<frmPi>([](frmPi &d) {
        EXPECT_EQ(d.windowTitle(), "Assign Pi value");
        EXPECT_EQ(d.frame->title(), "Assigning variable a  Pi Value");
        EXPECT_EQ(d.lblDefVarName->text(), "Variable name:");
        EXPECT_EQ(d.lblDefValue->text(), "Value :");
        EXPECT_EQ(d.piVarName->text(), "Pi");
        EXPECT_EQ(d.piValue->text(), "3.14159265");
        ok(d);
    });
    const BlockPtr b = create("Pi", {200, 100});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->zAction, "Pi");
    EXPECT_EQ(b->zParam[1], "Pi");
    EXPECT_EQ(b->zParam[2], "3.14159265");
    EXPECT_EQ(b->zParam[3], "");
    // The caption is compared exactly, with its outer spaces and the double space before the
    // equals sign.
    EXPECT_EQ(b->sCaption, " Pi  = 3.14159265 ");
    EXPECT_TRUE(state.gModified);
    // The name is remembered, the value never.
    EXPECT_EQ(host->lists.ListBox_vars_vals, QStringList{"Pi"});
}

TEST_F(DialogTest, EditOfAPiBlockWithAnEmptyValueShowsAndStoresItEmpty)
{
    // The block is made directly, without a dialog, and its value is left empty.
    const BlockPtr b = block("id1", 100, 100, "Pi");
    b->zParam[1] = "circle";
    onShow<frmPi>([](frmPi &d) {
        EXPECT_EQ(d.piVarName->text(), "circle");
        // The default 3.14159265 is for new blocks. An edit shows what the block holds, even when
        // that is empty, and OK must not put the default back.
        EXPECT_EQ(d.piValue->text(), "");
        ok(d);
    });
    edit(b);
    EXPECT_EQ(b->zParam[1], "circle");
    EXPECT_EQ(b->zParam[2], "");
    EXPECT_EQ(host->loaded("frmPi"), nullptr); // Edit unloads it again
}

TEST_F(DialogTest, DefinitionAndAssignShowTheirTextsAndStoreWhatWasTyped)
{
    // Each row pairs a tool keyword with the texts its dialog must show. The script takes the
    // common base type, so one script checks both dialogs.
    struct Row {
        const char *keyword, *caption, *frame, *valueLabel;
    };
    const Row rows[] = {
        {"DEFINITION", "Sert a value to a variable", "Select or type in the variable and its initial value",
         "Value or Variable :"},
        {"ASSIGN", "Assign a Text to a Variable", "Select or type in the variable and the variable or text string",
         "Variable \\ Text string :"},
    };
    for (const Row &r : rows) {
        // Without this the name remembered in the first row would still be listed in the second,
        // and the check there would pass even if ASSIGN remembered nothing.
        host->lists.ListBox_vars_vals.clear();
        onShow<VariableValueDialog>([&](VariableValueDialog &d) {
            EXPECT_EQ(d.windowTitle(), r.caption);
            EXPECT_EQ(d.frame->title(), r.frame);
            EXPECT_EQ(d.lblDefVarName->text(), "Variable name:");
            EXPECT_EQ(d.lblDefValue->text(), r.valueLabel);
            // In the second row this also shows that the two dialogs do not share their texts:
            // ASSIGN opens empty although DEFINITION has just been confirmed with a name and a
            // value.
            EXPECT_EQ(d.cboxVarName->currentText(), "");
            EXPECT_EQ(d.txtVarValue->currentText(), "");
            // The spaces are part of the test. The name reaches both the block and the recent list
            // untrimmed.
            d.cboxVarName->setEditText(" x ");
            d.txtVarValue->setEditText("abc");
            ok(d);
        });
        const BlockPtr b = create(r.keyword, {200, 100});
        ASSERT_NE(b, nullptr) << r.keyword;
        EXPECT_EQ(b->zAction, r.keyword);
        EXPECT_EQ(b->zParam[1], " x ");
        EXPECT_EQ(b->zParam[2], "abc");
        EXPECT_EQ(host->lists.ListBox_vars_vals, QStringList{" x "}) << r.keyword;
        state.theBlockCollection.removeShape(b->theObjectShape);
    }
}

TEST_F(DialogTest, VariableNamesEnterTheRecentListOnceAndValuesNever)
{
    const BlockPtr b = block("id1", 100, 100, "DEFINITION");
    // Traced through the list: "x" is added, the empty name is skipped, the second "x" is already
    // there, and "X" counts as new because case matters. That leaves "x" and "X"; the values 5, 7,
    // y and 8 never appear.
    const std::pair<const char *, const char *> typed[] = {{"x", "5"}, {"", "7"}, {"x", "y"}, {"X", "8"}};
    for (const auto &[name, value] : typed) {
        onShow<frmSET>([&, name = name, value = value](frmSET &d) {
            d.cboxVarName->setEditText(name);
            d.txtVarValue->setEditText(value);
            ok(d);
        });
        // The same block is edited in every round, so it ends with the name from the last row.
        edit(b);
    }
    EXPECT_EQ(b->zParam[1], "X");
    EXPECT_EQ(host->lists.ListBox_vars_vals, (QStringList{"x", "X"}));
}

TEST_F(DialogTest, TextsPutByEditSurviveTheRecentListRefresh)
{
    // The list needs entries before the dialog opens, because filling a combo box can replace its
    // edit text. Neither stored text is among the entries, so a lost text could not come back by
    // chance.
    host->lists.addRecentVarVal("a");
    host->lists.addRecentVarVal("b");
    const BlockPtr b = block("id1", 100, 100, "ASSIGN");
    b->zParam[1] = "name";
    b->zParam[2] = "Hello there";
    onShow<frmAssign>([](frmAssign &d) {
        EXPECT_EQ(items(*d.cboxVarName), (QStringList{"a", "b"}));
        EXPECT_EQ(items(*d.txtVarValue), (QStringList{"a", "b"}));
        EXPECT_EQ(d.cboxVarName->currentText(), "name");
        EXPECT_EQ(d.txtVarValue->currentText(), "Hello there");
        exit(d);
    });
    edit(b);
    // Exit discards the dialog's contents, so the block keeps the value it had.
    EXPECT_EQ(b->zParam[2], "Hello there");
}

TEST_F(DialogTest, ANewDefinitionOpensWithTheTextsConfirmedLastAndEmptyAfterExit)
{
    // Three openings in a row. OK leaves "x" and "5" in place for the next new block. Exit from
    // that one clears them, so the third opens empty.
    onShow<frmSET>([](frmSET &d) {
        d.cboxVarName->setEditText("x");
        d.txtVarValue->setEditText("5");
        ok(d);
    });
    const BlockPtr first = create("DEFINITION", {200, 100});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->sCaption, " SET x = 5  ");
    onShow<frmSET>([](frmSET &d) {
        EXPECT_EQ(d.cboxVarName->currentText(), "x");
        EXPECT_EQ(d.txtVarValue->currentText(), "5");
        exit(d);
    });
    // The null result shows that Exit removed the new block. Clearing the dialog's texts is a
    // separate effect, seen in the next opening.
    EXPECT_EQ(create("DEFINITION", {200, 200}), nullptr);
    onShow<frmSET>([](frmSET &d) {
        EXPECT_EQ(d.cboxVarName->currentText(), "");
        EXPECT_EQ(d.txtVarValue->currentText(), "");
        exit(d);
    });
    EXPECT_EQ(create("DEFINITION", {200, 200}), nullptr);
}

// ---- Arithmetic ----

TEST_F(DialogTest, ANewArithmeticBlockIsNotConfirmedWithoutAnOperator)
{
    onShow<frmMathOP>([&](frmMathOP &d) {
        EXPECT_EQ(d.windowTitle(), "Arithmetic Operation");
        // Index -1 means that no entry is chosen. The operator has no default, so the user has to
        // pick one before OK is accepted.
        EXPECT_EQ(d.cboxOperation->currentIndex(), -1);
        EXPECT_EQ(d.cboxOperation->currentText(), "");
        d.cboxResult->setEditText("z");
        d.cboxOperand1->setEditText("x");
        d.cboxOperand2->setEditText("y");
        // The three operands are filled in, so the missing operator is the only ground for
        // refusing this OK.
        ok(d);
        // Said so; nothing written, nothing remembered, still open.
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, "Choose an operation first.");
        EXPECT_EQ(ui.boxes[0].icon, platform::MsgIcon::Information);
        EXPECT_EQ(ui.boxes[0].title, "Quellon 6");
        // The new block already exists and is selected while its dialog is open. Its type is still
        // empty because it comes from the operator, not from the ARITHMETIC tool.
        const BlockPtr b = w().selectedBlock();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->zAction, "");
        EXPECT_EQ(b->zParam[1], "");
        EXPECT_EQ(b->zParam[4], "");
        EXPECT_TRUE(host->lists.ListBox_vars_vals.isEmpty());
        EXPECT_FALSE(d.unloadRequested());
        // Rejected is the value a dialog starts with, so this shows that the refused OK did not
        // mark it as accepted.
        EXPECT_EQ(d.result(), QDialog::Rejected);
        // Then the user chooses one.
        d.cboxOperation->setCurrentIndex(0);
        // The second OK works in the same dialog with the operands typed before. Index 0 is "+",
        // which gives the type ADD.
        ok(d);
    });
    const BlockPtr b = create("ARITHMETIC", {200, 100});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->zAction, "ADD");
    // The result is the third parameter, after the two operands, although the caption puts it
    // first: z = x + y.
    EXPECT_EQ(b->zParam[3], "z");
    EXPECT_EQ(b->sCaption, " z = x + y ");

    // Exit after the message removes the new block, as always.
    onShow<frmMathOP>([](frmMathOP &d) {
        // Takes back any operator the dialog opens with, so that this OK is refused too.
        d.cboxOperation->setCurrentIndex(-1);
        ok(d);
        exit(d);
    });
    // The block confirmed above is still there, so the count is compared with its earlier value
    // and not with zero.
    const int count = state.theBlockCollection.count();
    EXPECT_EQ(create("ARITHMETIC", {200, 300}), nullptr);
    EXPECT_EQ(state.theBlockCollection.count(), count);
}

TEST_F(DialogTest, EditOfEachArithmeticTypeSelectsItsOperatorAndAnotherOneChangesTheType)
{
    // The rows follow the order of the combo box entries, so one index serves both the table and
    // the list.
    const char *table[][2] = {{"+", "ADD"}, {"-", "SUBTRACT"}, {"*", "MULTIPLY"}, {"/", "DIVIDE"}};
    for (int i = 0; i < 4; ++i) {
        const BlockPtr b = block("id1", 100, 100, table[i][1]);
        b->zParam[1] = "a";
        b->zParam[2] = "b";
        b->zParam[3] = "r";
        // The next operator, wrapping round at the end: for i = 3 this is 4 % 4 = 0, so a DIVIDE
        // block becomes ADD.
        const int other = (i + 1) % 4;
        onShow<frmMathOP>([&](frmMathOP &d) {
            ASSERT_EQ(d.cboxOperation->count(), 4);
            EXPECT_FALSE(d.cboxOperation->isEditable());
            // QFontInfo describes the font really in use, not the one asked for, so a missing font
            // with a proportional substitute would fail here.
            EXPECT_TRUE(QFontInfo(d.cboxOperation->font()).fixedPitch());
            EXPECT_EQ(d.cboxOperation->itemText(i), table[i][0]);
            EXPECT_EQ(d.cboxOperation->currentText(), table[i][0]) << table[i][1];
            EXPECT_EQ(d.cboxOperand1->currentText(), "a");
            EXPECT_EQ(d.cboxOperand2->currentText(), "b");
            EXPECT_EQ(d.cboxResult->currentText(), "r");
            d.cboxOperation->setCurrentIndex(other);
            ok(d);
        });
        edit(b);
        // Choosing another operator changes the type of the existing block. The checks after it
        // show that the operands and the result stay.
        EXPECT_EQ(b->zAction, table[other][1]);
        EXPECT_EQ(b->zParam[1], "a");
        EXPECT_EQ(b->zParam[2], "b");
        EXPECT_EQ(b->zParam[3], "r");
        state.theBlockCollection.removeShape(b->theObjectShape);
    }
}

TEST_F(DialogTest, TheRoundingTickIsStoredAsOneOnlyWhenTickedAndShownOnlyForExactlyOne)
{
    // Only the exact text "1" shows a tick. A trailing space or the word "True" does not count.
    const std::pair<const char *, bool> cases[] = {{"1", true}, {"0", false}, {"", false}, {"1 ", false},
                                                   {"True", false}};
    for (const auto &[flag, ticked] : cases) {
        // A DIVIDE block brings its operator with it. Without one, OK would be refused and the
        // flag would not be written.
        const BlockPtr b = block("id1", 100, 100, "DIVIDE");
        b->zParam[4] = QString::fromLatin1(flag);
        onShow<frmMathOP>([&, ticked = ticked](frmMathOP &d) {
            EXPECT_EQ(d.Check1->isChecked(), ticked) << flag;
            EXPECT_EQ(d.Check1->text(), "Round it . eg. 255.12 > 255");
            ok(d);
        });
        edit(b);
        // OK rewrites the flag in one of two forms, so an empty text, "1 " and "True" all come
        // back as "0" even though the box was not touched.
        EXPECT_EQ(b->zParam[4], ticked ? "1" : "0") << flag;
        state.theBlockCollection.removeShape(b->theObjectShape);
    }
}

TEST_F(DialogTest, ArithmeticRemembersValueOneAndTheResultButNeverValueTwo)
{
    host->lists.addRecentVarVal("old");
    onShow<frmMathOP>([](frmMathOP &d) {
        // All three operands are offered the recent list.
        EXPECT_EQ(items(*d.cboxOperand1), QStringList{"old"});
        EXPECT_EQ(items(*d.cboxOperand2), QStringList{"old"});
        EXPECT_EQ(items(*d.cboxResult), QStringList{"old"});
        d.cboxOperand1->setEditText("v1");
        d.cboxOperand2->setEditText("v2");
        d.cboxResult->setEditText("res");
        // Index 2 is "*". Any operator would do, but without one the dialog would refuse OK and
        // remember nothing.
        d.cboxOperation->setCurrentIndex(2);
        ok(d);
    });
    ASSERT_NE(create("ARITHMETIC", {200, 100}), nullptr);
    // New names go behind "old" in the order operand one, result. The missing "v2" is the point of
    // the test.
    EXPECT_EQ(host->lists.ListBox_vars_vals, (QStringList{"old", "v1", "res"}));
}

// ---- String ----

TEST_F(DialogTest, StringDialogStartsWithJoinAndRemembersAllThreeTexts)
{
    onShow<frmString>([](frmString &d) {
        EXPECT_EQ(d.windowTitle(), "String Operation");
        // Unlike the arithmetic dialog, this one opens with an operation chosen, so OK works at
        // once.
        EXPECT_EQ(d.cboxStringOperation->currentText(), "&");
        EXPECT_EQ(items(*d.cboxStringOperation), (QStringList{"&", "COMP"}));
        EXPECT_TRUE(QFontInfo(d.cboxStringOperation->font()).fixedPitch());
        EXPECT_EQ(d.lblStringResult->text(), "Store result in:");
        d.cboxString1->setEditText("first");
        d.cboxString2->setEditText("second");
        d.cboxStringResult->setEditText("both");
        ok(d);
    });
    const BlockPtr b = create("STRING", {200, 100});
    ASSERT_NE(b, nullptr);
    // The block stores the type that belongs to the operator, JOIN for "&", while the caption
    // shows the operator itself.
    EXPECT_EQ(b->zAction, "JOIN");
    EXPECT_EQ(b->sCaption, " both = first & second ");
    EXPECT_EQ(b->zParam[4], ""); // not the string dialog's
    // All three texts are remembered here, in the order first, second, result. The arithmetic
    // dialog leaves out its second operand.
    EXPECT_EQ(host->lists.ListBox_vars_vals, (QStringList{"first", "second", "both"}));
}

TEST_F(DialogTest, AfterAnOkWithCompTheNextNewStringBlockIsComp)
{
    onShow<frmString>([](frmString &d) {
        // Index 1 is "COMP". The second script only checks the choice and confirms it, so the type
        // of the second block comes from what the dialog kept after the first OK.
        d.cboxStringOperation->setCurrentIndex(1);
        ok(d);
    });
    const BlockPtr first = create("STRING", {200, 100});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->zAction, "COMP");
    onShow<frmString>([](frmString &d) {
        EXPECT_EQ(d.cboxStringOperation->currentText(), "COMP");
        ok(d);
    });
    const BlockPtr second = create("STRING", {200, 200});
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->zAction, "COMP");
}

// ---- Duplicate ----

TEST_F(DialogTest, DuplicatingValueBlocksFillsTheirDialogsAndArmsTheirTools)
{
    struct Row {
        const char *type, *keyword;
        int marker;
        int params; // the parameters the dialog owns
    };
    // The type and the tool differ for some rows: DIVIDE is placed with the ARITHMETIC tool, and
    // COMP and JOIN both with STRING. The copy must still get the type of its source.
    const Row rows[] = {{"DEFINITION", "DEFINITION", 1, 2}, {"ASSIGN", "ASSIGN", 1, 2}, {"Pi", "Pi", 1, 2},
                        {"DIVIDE", "ARITHMETIC", 1, 4},    {"COMP", "STRING", 3, 3},    {"JOIN", "STRING", 3, 3}};
    for (const Row &r : rows) {
        const BlockPtr source = block("id1", 100, 100, r.type);
        // Each parameter gets a text of its own, "p1" to "p3", so that swapped fields would be
        // noticed. The fourth is the rounding flag and has to be "1": OK would turn any other text
        // into "0" and the copy would differ.
        for (int i = 1; i <= r.params; ++i)
            source->zParam[i] = i == 4 ? QStringLiteral("1") : QStringLiteral("p%1").arg(i);
        source->setCaptionToAction();
        const QStringList before = blockContents(*source);
        duplicate(source);
        EXPECT_EQ(w().mPendingTool, r.keyword) << r.type;
        EXPECT_TRUE(ed().customCursor);
        // Goes over all markers, so it fails both when the expected one is hidden and when another
        // one is showing.
        for (int k = 0; k < kMarkerCount; ++k)
            EXPECT_EQ(ed().Shape1[k]->isVisibleTo(&w()), k == r.marker) << r.type << " " << k;
        // Queued directly, without naming a dialog type, because the type changes from row to row.
        scripts.push_back(ok); // the placed copy's dialog, as pre-filled
        click({400, 300});
        const BlockPtr copy = state.theBlockCollection.Item(state.theBlockCollection.count());
        ASSERT_NE(copy, source) << r.type;
        // Compares everything but the first entry with the source as it was before the duplicate.
        // The source is checked against the same snapshot, so placing the copy must not alter it.
        EXPECT_EQ(blockContents(*copy).mid(1), before.mid(1)) << r.type;
        EXPECT_EQ(copy->zAction, r.type);
        EXPECT_EQ(blockContents(*source), before);
        // Both blocks go, so the next row can use "id1" again and find its copy as the last item.
        state.theBlockCollection.removeShape(copy->theObjectShape);
        state.theBlockCollection.removeShape(source->theObjectShape);
    }
}

TEST_F(DialogTest, DuplicatingWithLoadGuiOffFillsTheHiddenDialogsAndArmsNothing)
{
    const BlockPtr set = block("id1", 100, 100, "DEFINITION");
    set->zParam[1] = "n";
    set->zParam[2] = "3";
    const BlockPtr sub = block("id2", 100, 200, "SUBTRACT");
    sub->zParam[1] = "a";
    state.gLoadGui = false;
    select(set);
    w().propertyDialogs().mnukil_Click(w());
    select(sub);
    w().propertyDialogs().mnukil_Click(w());
    // Set back before the first assertion, because a failing ASSERT leaves the test at once and
    // would skip a later reset.
    state.gLoadGui = true;
    EXPECT_TRUE(w().mPendingTool.isEmpty());
    // The cast gives null both when nothing is loaded under that name and when the dialog has
    // another type, so the assertion after it covers both cases.
    auto *d = dynamic_cast<frmSET *>(host->loaded("frmSET"));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->cboxVarName->currentText(), "n");
    EXPECT_EQ(d->txtVarValue->currentText(), "3");
    auto *m = dynamic_cast<frmMathOP *>(host->loaded("frmMathOP"));
    ASSERT_NE(m, nullptr);
    // The SUBTRACT type is shown as its operator. The checks above show that filling this dialog
    // left the texts in the DEFINITION dialog alone.
    EXPECT_EQ(m->cboxOperation->currentText(), "-");
    EXPECT_EQ(m->cboxOperand1->currentText(), "a");
}
