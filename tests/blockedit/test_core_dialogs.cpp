/*
 * Drives the general, text output, text input and decision dialogs through real clicks and checks
 * what reaches the block. A test first queues a script with onShow, then calls edit, create or
 * click to open the dialog; the modal hook reports a failure when no script is waiting. The script
 * works the controls and clicks OK or Exit, after which the test reads the block's action,
 * parameters and caption. Dialog values, the recent list and the modified flag carry over from
 * step to step within a test, so the order of the steps matters.
 */
#include "blockedit/core_dialogs.h"
#include "dialog_fixture.h"

#include <QAbstractItemView>

// ---- START ----

TEST_F(DialogTest, StartShowsAndStoresTheLocalVariablesByteForByte)
{
    const BlockPtr b = block("id1", 100, 100, "START");
    // Leading blank, empty entry, repeated name, no-break space and trailing comma are all in this
    // text, so trimming, splitting or dropping duplicates in either direction would show up as a
    // difference.
    const QString stored = QString::fromUtf8(" a, b,,a ,\u00e4\u00a0x,");
    b->zParam[1] = stored;
    b->zParam[2] = "untouched";
    const QString typed = QString::fromUtf8("i , j,\u20ac,i,");
    onShow<frmDlgGeneral>([&](frmDlgGeneral &d) {
        EXPECT_EQ(d.windowTitle(), "General Options");
        // With this pointer null, the fixture's exit() cannot be used on this dialog; its scripts
        // have to end with ok().
        EXPECT_EQ(d.Command1, nullptr); // no Exit button
        EXPECT_EQ(d.txtLocalVars->text(), stored);
        d.txtLocalVars->setText(typed);
        ok(d);
    });
    edit(b);
    EXPECT_EQ(b->zAction, "START");
    EXPECT_EQ(b->zParam[1], typed);
    EXPECT_EQ(b->zParam[2], "untouched");
    EXPECT_TRUE(state.gModified);
    // Confirming local variables does not put their names into the recent list that other dialogs
    // offer.
    EXPECT_TRUE(host->lists.ListBox_vars_vals.isEmpty());

    // An empty list: empty box, OK stores "" and marks modified.
    b->zParam[1].clear();
    // The first OK has set the flag, so without this reset the last check would pass even if the
    // second OK did nothing.
    state.gModified = false;
    onShow<frmDlgGeneral>([](frmDlgGeneral &d) {
        EXPECT_EQ(d.txtLocalVars->text(), "");
        ok(d);
    });
    edit(b);
    EXPECT_EQ(b->zParam[1], "");
    EXPECT_TRUE(state.gModified);
}

// ---- OUTPUT and INPUT ----

TEST_F(DialogTest, OutputOkOnEmptyControlsStoresEmptyTextsAndZero)
{
    onShow<frmDlgOutput>([](frmDlgOutput &d) {
        EXPECT_EQ(d.windowTitle(), "Text Output block");
        EXPECT_EQ(d.Check1->text(), "Tick for Text to Speech");
        EXPECT_EQ(d.txtText->text(), "");
        EXPECT_EQ(d.cboxVarName->currentText(), "");
        EXPECT_FALSE(d.Check1->isChecked());
        ok(d);
    });
    const BlockPtr b = create("OUTPUT", {200, 100});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->zAction, "OUTPUT");
    EXPECT_EQ(b->zParam[1], "");
    EXPECT_EQ(b->zParam[2], "");
    // An unticked box is stored as "0" and not as an empty text, so the flag of a confirmed block
    // is filled even when nothing was touched.
    EXPECT_EQ(b->zParam[3], "0");
    EXPECT_EQ(b->zParam[4], "");
    EXPECT_TRUE(host->lists.ListBox_vars_vals.isEmpty());
}

TEST_F(DialogTest, InputWritesItsTypeAndTheSpeechTick)
{
    onShow<frmDlgInput>([](frmDlgInput &d) {
        EXPECT_EQ(d.windowTitle(), "Text Input block");
        EXPECT_EQ(d.Check1->text(), "Tick forText to speech");
        d.txtText->setText("Your name?");
        d.cboxVarName->setEditText("name");
        d.Check1->setChecked(true);
        ok(d);
    });
    const BlockPtr b = create("INPUT", {200, 100});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->zAction, "INPUT");
    EXPECT_EQ(b->zParam[1], "Your name?");
    EXPECT_EQ(b->zParam[2], "name");
    EXPECT_EQ(b->zParam[3], "1");
    // The caption is compared with its padding: three spaces in front, the message in quotes, a
    // comma, the variable, and four spaces behind.
    EXPECT_EQ(b->sCaption, "   \"Your name?\", name    ");
}

TEST_F(DialogTest, SpeechTickIsShownOnlyForExactlyOne)
{
    // Only the text "1" counts as ticked. " 1" shows that the stored value is not trimmed first,
    // and "True" that no other spelling is taken.
    const std::pair<const char *, bool> cases[] = {{"1", true}, {"0", false}, {"", false}, {" 1", false},
                                                   {"True", false}};
    for (const auto &[flag, ticked] : cases) {
        const BlockPtr b = block("id1", 100, 100, "OUTPUT");
        b->zParam[3] = QString::fromLatin1(flag);
        onShow<frmDlgOutput>([&, ticked = ticked](frmDlgOutput &d) {
            EXPECT_EQ(d.Check1->isChecked(), ticked) << flag;
            ok(d);
        });
        edit(b);
        // OK writes the state of the box and not the old text, so "", " 1" and "True" all turn
        // into "0" here.
        EXPECT_EQ(b->zParam[3], ticked ? "1" : "0") << flag;
        // The next round places its block with the same id on the same spot, so the old one must
        // go before edit() clicks there.
        state.theBlockCollection.removeShape(b->theObjectShape);
    }
}

TEST_F(DialogTest, MessageLinesReachTheBlockWithCrLfAndComeBackUnchanged)
{
    onShow<frmDlgOutput>([](frmDlgOutput &d) {
        d.txtText->setPlainText("first\nsecond\n");
        ok(d);
    });
    const BlockPtr b = create("OUTPUT", {200, 100});
    ASSERT_NE(b, nullptr);
    // Each "\n" of the box becomes "\r\n" in the block, including the last one, so the trailing
    // line break is kept.
    EXPECT_EQ(b->zParam[1], "first\r\nsecond\r\n");

    // The no-break space, the blanks at a line end and the empty line are what a conversion to
    // plain text and back is most likely to change.
    const QString stored = QString::fromUtf8("a\r\n\u00a0b  \r\n\r\nc");
    b->zParam[1] = stored;
    onShow<frmDlgOutput>([&](frmDlgOutput &d) {
        // The three CR LF pairs show as three line breaks; a pair read as two breaks would give
        // six.
        EXPECT_EQ(d.txtText->toPlainText().count('\n'), 3);
        ok(d);
    });
    edit(b);
    EXPECT_EQ(b->zParam[1], stored);
}

TEST_F(DialogTest, ExitOnEditLeavesTheBlockAndTheNextNewDialogStartsEmpty)
{
    // A confirmed new block leaves its values in the dialog.
    onShow<frmDlgOutput>([](frmDlgOutput &d) {
        d.txtText->setText("Hello");
        d.cboxVarName->setEditText("x");
        d.Check1->setChecked(true);
        ok(d);
    });
    const BlockPtr first = create("OUTPUT", {200, 100});
    ASSERT_NE(first, nullptr);
    // The second new block opens with the values confirmed for the first, so pressing OK at once
    // yields the same parameters.
    onShow<frmDlgOutput>([](frmDlgOutput &d) {
        EXPECT_EQ(d.txtText->text(), "Hello");
        EXPECT_EQ(d.cboxVarName->currentText(), "x");
        EXPECT_TRUE(d.Check1->isChecked());
        ok(d);
    });
    const BlockPtr second = create("OUTPUT", {200, 200});
    ASSERT_NE(second, nullptr);
    // mid(4) skips action, both captions and width, the first four entries of blockContents, and
    // leaves the fifteen parameters.
    EXPECT_EQ(blockContents(*second).mid(4), blockContents(*first).mid(4));

    // Edit with changes, then Exit.
    state.gModified = false;
    const QStringList before = blockContents(*first);
    onShow<frmDlgOutput>([](frmDlgOutput &d) {
        EXPECT_EQ(d.txtText->text(), "Hello");
        d.txtText->setText("changed");
        d.Check1->setChecked(false);
        // This is the fixture's static helper and not the C library's exit: the name is looked up
        // in the test class first, and a static member needs no captured this.
        exit(d);
    });
    edit(first);
    EXPECT_EQ(blockContents(*first), before);
    EXPECT_FALSE(state.gModified);
    // Exit drops the dialog itself and not just its changes, which is why the next new block below
    // starts from empty controls.
    EXPECT_EQ(host->loaded("frmDlgOutput"), nullptr);
    onShow<frmDlgOutput>([](frmDlgOutput &d) {
        EXPECT_EQ(d.txtText->text(), "");
        EXPECT_EQ(d.cboxVarName->currentText(), "");
        EXPECT_FALSE(d.Check1->isChecked());
        exit(d);
    });
    // Leaving the dialog of a new block with Exit cancels the creation, so create hands back null.
    EXPECT_EQ(create("OUTPUT", {200, 300}), nullptr);
}

TEST_F(DialogTest, OkOnAnUnchangedEditStillMarksModified)
{
    const BlockPtr b = block("id1", 100, 100, "OUTPUT");
    b->zParam[1] = "Hi";
    // An unticked box writes "0", so starting from "0" makes this OK rewrite the same flag; an
    // empty text would have been a real change.
    b->zParam[3] = "0";
    // The helper takes the base class, yet it can be queued directly because a frmDlgOutput
    // reference converts to a PropertyDialog reference.
    onShow<frmDlgOutput>(ok);
    edit(b);
    EXPECT_EQ(b->zParam[1], "Hi");
    EXPECT_EQ(b->sCaption, " \"Hi\" ");
    EXPECT_TRUE(state.gModified);
}

// ---- Decision ----

TEST_F(DialogTest, DecisionOperatorsMapToTheirTypesAndBack)
{
    // The rows stand in the order of the combo box, since the row number is also used as its
    // index. Row 4, for example, pairs ">=" with IF_GREATER_EQUAL.
    const char *table[][2] = {{"==", "IF_EQUAL"},         {"!=", "IF_NOT_EQUAL_TO"},     {"<", "IF_LESS"},
                              {">", "IF_GREATER"},        {">=", "IF_GREATER_EQUAL"}, {"<=", "IF_LESS_EQUAL"},
                              {"@", "IF_RFID_DATA"}};
    for (int i = 0; i < 7; ++i) {
        const QString op = table[i][0], type = table[i][1];
        // The operator chosen on a new block gives the type.
        onShow<frmDlgIf>([&](frmDlgIf &d) {
            // A failed ASSERT ends just this script and not the whole test, as it returns from the
            // lambda.
            ASSERT_EQ(d.cboxOperation->count(), 7);
            EXPECT_EQ(d.cboxOperation->itemText(i), op);
            d.cboxOperation->setCurrentIndex(i);
            d.cboxOperand1->setEditText("A");
            d.cboxOperand2->setEditText("B");
            ok(d);
        });
        const BlockPtr b = create("JUNCTION", {300, 200});
        ASSERT_NE(b, nullptr) << table[i][0];
        // JUNCTION is only the name of the tool; the block's type comes from the operator that was
        // confirmed.
        EXPECT_EQ(b->zAction, type);
        // Edit of the type selects the operator again.
        onShow<frmDlgIf>([&](frmDlgIf &d) {
            EXPECT_EQ(d.cboxOperation->currentIndex(), i) << table[i][1];
            EXPECT_EQ(d.cboxOperation->currentText(), op);
            EXPECT_EQ(d.cboxOperand1->currentText(), "A");
            EXPECT_EQ(d.cboxOperand2->currentText(), "B");
            exit(d);
        });
        edit(b);
        state.theBlockCollection.removeShape(b->theObjectShape);
    }
}

TEST_F(DialogTest, FreshDecisionDialogWritesIfEqualWithEmptyOperands)
{
    host->lists.addRecentVarVal("count");
    onShow<frmDlgIf>([](frmDlgIf &d) {
        EXPECT_EQ(d.windowTitle(), "Decision block");
        EXPECT_EQ(d.cboxOperation->currentText(), "==");
        // As nothing can be typed here, the operator is one of the listed seven, each of which has
        // a block type.
        EXPECT_FALSE(d.cboxOperation->isEditable());
        EXPECT_EQ(d.cboxOperand1->currentText(), "");
        EXPECT_EQ(d.cboxOperand2->currentText(), "");
        // The left operand offers the recent list; the right keeps its own.
        ASSERT_EQ(d.cboxOperand1->count(), 1);
        EXPECT_EQ(d.cboxOperand1->itemText(0), "count");
        QStringList right;
        for (int i = 0; i < d.cboxOperand2->count(); ++i)
            right << d.cboxOperand2->itemText(i);
        EXPECT_EQ(right, (QStringList{"ON", "OFF", "1", "0"}));
        ok(d);
    });
    const BlockPtr b = create("JUNCTION", {300, 200});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->zAction, "IF_EQUAL");
    EXPECT_EQ(b->zParam[1], "");
    EXPECT_EQ(b->zParam[2], "");
}

TEST_F(DialogTest, ChangingTheOperatorOnEditChangesTheTypeAndRemembersNothing)
{
    const BlockPtr b = block("id1", 100, 100, "IF_EQUAL", 100, 80);
    b->zParam[1] = "x";
    b->zParam[2] = "5";
    onShow<frmDlgIf>([](frmDlgIf &d) {
        // Index 4 is ">=", counted from 0, so the IF_EQUAL block becomes IF_GREATER_EQUAL and its
        // caption reads "level >= 5". The right operand is not touched and must come back as "5".
        d.cboxOperation->setCurrentIndex(4);
        d.cboxOperand1->setEditText("level");
        ok(d);
    });
    edit(b);
    EXPECT_EQ(b->zAction, "IF_GREATER_EQUAL");
    EXPECT_EQ(b->zParam[1], "level");
    EXPECT_EQ(b->zParam[2], "5");
    EXPECT_EQ(b->sCaption, "level >= 5");
    EXPECT_TRUE(host->lists.ListBox_vars_vals.isEmpty());
}

// ---- Duplicate ----

TEST_F(DialogTest, DuplicateOfOutputPlacesACopyOnTheNextClick)
{
    const BlockPtr source = block("id1", 100, 100, "OUTPUT");
    source->zParam[1] = "Hello";
    source->zParam[2] = "n";
    source->zParam[3] = "1";
    // The parameters were written directly, so the caption is brought up to date here; the copy's
    // caption is compared with it further down.
    source->setCaptionToAction();
    const QStringList before = blockContents(*source);
    duplicate(source);
    // Duplicating shows no dialog. It fills the hidden one from the source and arms the tool; the
    // click on the flowchart then opens it with those values.
    EXPECT_TRUE(shownForms.isEmpty());
    EXPECT_EQ(w().mPendingTool, "OUTPUT");
    EXPECT_TRUE(ed().customCursor);
    EXPECT_EQ(w().cursor().shape(), Qt::BitmapCursor);
    for (int k = 0; k < kMarkerCount; ++k)
        EXPECT_EQ(ed().Shape1[k]->isVisibleTo(&w()), k == 3) << k;

    onShow<frmDlgOutput>([](frmDlgOutput &d) {
        EXPECT_EQ(d.txtText->text(), "Hello");
        EXPECT_EQ(d.cboxVarName->currentText(), "n");
        EXPECT_TRUE(d.Check1->isChecked());
        ok(d);
    });
    const int before_count = state.theBlockCollection.count();
    click({400, 300});
    ASSERT_EQ(state.theBlockCollection.count(), before_count + 1);
    // Item counts from 1, so the count itself is the number of the block added last.
    const BlockPtr copy = state.theBlockCollection.Item(state.theBlockCollection.count());
    EXPECT_NE(copy, source);
    EXPECT_EQ(copy->zAction, "OUTPUT");
    for (int i = 1; i <= 15; ++i)
        EXPECT_EQ(copy->zParam[i], source->zParam[i]) << i;
    EXPECT_EQ(copy->sCaption, source->sCaption);
    EXPECT_EQ(blockContents(*source), before);
    // The armed tool serves one placement and is cleared by it.
    EXPECT_TRUE(w().mPendingTool.isEmpty());
}

TEST_F(DialogTest, DuplicateWithoutSelectionSaysSoAndArmsNothing)
{
    block("id1", 100, 100, "OUTPUT");
    // A block does exist, so the message is due to the missing selection, for which -1 stands, and
    // not to an empty flowchart.
    state.gSelectedShape = -1;
    w().propertyDialogs().mnukil_Click(w());
    EXPECT_EQ(state.messages.text(), "Block not selected!\r\n");
    EXPECT_TRUE(w().mPendingTool.isEmpty());
    EXPECT_FALSE(ed().customCursor);
}

TEST_F(DialogTest, DuplicateOfADecisionArmsJunctionWithItsOperator)
{
    const BlockPtr source = block("id1", 100, 100, "IF_GREATER", 100, 80);
    source->zParam[1] = "t";
    source->zParam[2] = "30";
    duplicate(source);
    EXPECT_EQ(w().mPendingTool, "JUNCTION");
    onShow<frmDlgIf>([](frmDlgIf &d) {
        // The armed tool does not tell which comparison was copied, so the operator travels in the
        // filled dialog: IF_GREATER selects ">", and OK turns that back into IF_GREATER.
        EXPECT_EQ(d.cboxOperation->currentText(), ">");
        EXPECT_EQ(d.cboxOperand1->currentText(), "t");
        EXPECT_EQ(d.cboxOperand2->currentText(), "30");
        ok(d);
    });
    click({400, 300});
    const BlockPtr copy = state.theBlockCollection.Item(state.theBlockCollection.count());
    EXPECT_EQ(copy->zAction, "IF_GREATER");
    EXPECT_EQ(copy->zParam[2], "30");
}

TEST_F(DialogTest, DuplicateOfStopArmsStopAndStartNothing)
{
    const BlockPtr stop = block("id1", 100, 100, "STOP");
    const BlockPtr start = block("id2", 100, 200, "START");
    // START goes first, while no tool is armed yet; after the STOP step an empty tool name could
    // no longer be checked. It is passed over without a message.
    duplicate(start);
    EXPECT_TRUE(w().mPendingTool.isEmpty());
    EXPECT_TRUE(state.messages.text().isEmpty());
    duplicate(stop);
    EXPECT_EQ(w().mPendingTool, "STOP");
    click({400, 300});
    // The copy is the third block after the two above, and it is placed without any dialog.
    EXPECT_EQ(state.theBlockCollection.Item(3)->zAction, "STOP");
    EXPECT_TRUE(shownForms.isEmpty());
}

TEST_F(DialogTest, DuplicateWithLoadGuiOffFillsTheDialogButArmsNothing)
{
    const BlockPtr source = block("id1", 100, 100, "OUTPUT");
    source->zParam[1] = "Hi";
    select(source);
    // The flag is off only around the duplicate call, so the selecting click before it runs under
    // normal conditions.
    state.gLoadGui = false;
    w().propertyDialogs().mnukil_Click(w());
    state.gLoadGui = true;
    EXPECT_TRUE(w().mPendingTool.isEmpty());
    // The dialog was filled although it was not shown and no tool was armed, so filling does not
    // depend on the flag.
    auto *d = dynamic_cast<frmDlgOutput *>(host->loaded("frmDlgOutput"));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->txtText->text(), "Hi");
}

TEST_F(DialogTest, DuplicateOfABlockWhoseDialogIsNotBuiltArmsNothing)
{
    const BlockPtr source = block("id1", 100, 100, "ShowNumber");
    duplicate(source);
    EXPECT_TRUE(w().mPendingTool.isEmpty());
    EXPECT_TRUE(messaged("not built yet"));
}

// ---- The block a dialog writes into ----

// Ctrl+E edits also while a flowchart runs, and each step of the run selects
// the block it executes; OK must still write into the block being edited.
TEST_F(DialogTest, OkWritesIntoTheEditedBlockWhenTheSelectionMovedMeanwhile)
{
    const BlockPtr edited = block("id1", 100, 100, "OUTPUT");
    const BlockPtr other = block("id2", 100, 200, "IF_LESS");
    other->zParam[1] = "count";
    other->zParam[2] = "10";
    const QStringList otherBefore = blockContents(*other);
    onShow<frmDlgOutput>([&](frmDlgOutput &d) {
        d.txtText->setText("changed");
        // The selection moves while the dialog is open, so looking up the selected block at OK
        // would hit the wrong one; the dialog has to keep to the block it was opened for.
        state.gSelectedShape = static_cast<std::int16_t>(other->theObjectShape); // a run step
        ok(d);
    });
    edit(edited);
    EXPECT_EQ(edited->zAction, "OUTPUT");
    EXPECT_EQ(edited->zParam[1], "changed");
    EXPECT_EQ(blockContents(*other), otherBefore);
}

TEST_F(DialogTest, OkOnANewBlockWritesIntoItWhenTheSelectionMovedMeanwhile)
{
    const BlockPtr other = block("id1", 100, 300, "IF_LESS");
    // A colour of its own makes it visible if the new block's background were set on this one;
    // blockContents does not include the colour, hence the separate checks at the end.
    other->bgColor = 0x123456;
    const QStringList otherBefore = blockContents(*other);
    onShow<frmDlgOutput>([&](frmDlgOutput &d) {
        d.txtText->setText("new");
        state.gSelectedShape = static_cast<std::int16_t>(other->theObjectShape);
        ok(d);
    });
    const BlockPtr created = create("OUTPUT", {200, 100});
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->zAction, "OUTPUT");
    EXPECT_EQ(created->zParam[1], "new");
    EXPECT_EQ(created->bgColor, findCreationRow("OUTPUT")->background);
    EXPECT_EQ(blockContents(*other), otherBefore);
    EXPECT_EQ(other->bgColor, 0x123456u);
}
