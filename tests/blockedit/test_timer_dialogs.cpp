// The sub-program, delay and on-delay timer dialogs.
#include "blockedit/timer_dialogs.h"
#include "dialog_fixture.h"
#include "editor/palette.h"

namespace {

// Returns the entries in list order. The text in the edit line is not among them, so a typed name
// shows up here only once it has become an entry.
QStringList items(const QComboBox &combo)
{
    QStringList list;
    for (int i = 0; i < combo.count(); ++i)
        list << combo.itemText(i);
    return list;
}

} // namespace

// ---- Sub-program ----

TEST_F(DialogTest, SubProgramOffersTheBuiltInNamesThenTheConfirmedOnes)
{
    // Lists are compared place by place, so this fixes the order as well as the names. It is used
    // again below with "fix" appended, which shows that remembered names go behind the built-in
    // ones.
    const QStringList builtIn{"Fix", "FileDialog", "Clear", "ExtractFileName", "End"};
    // The script has to be registered before create(), because the dialog opens and is answered
    // inside that call. The assertions after create() therefore see the block as OK left it.
    onShow<frmDlgFunction>([&](frmDlgFunction &d) {
        EXPECT_EQ(d.windowTitle(), "Sub-Program");
        EXPECT_EQ(d.lblFuncName->text(), "Tarnwick Program name:");
        EXPECT_EQ(d.lblPar->text(), "Parameters:");
        EXPECT_EQ(d.lblResult->text(), "Store result in:");
        EXPECT_EQ(items(*d.cboxFunctionName), builtIn);
        // Differs from the built-in "Fix" in case alone. It still becomes a sixth entry, so names
        // are told apart by case.
        d.cboxFunctionName->setEditText("fix");
        d.cboxParam1->setEditText("x");
        d.cboxResult->setEditText("y");
        ok(d);
    });
    const BlockPtr b = create("FUNCTION", {200, 100});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->zAction, "FUNCTION");
    EXPECT_EQ(b->zParam[1], "fix");
    EXPECT_EQ(b->zParam[2], "x");
    EXPECT_EQ(b->zParam[3], "y");
    EXPECT_TRUE(state.gModified);
    // Only the name is remembered; "Fix" is listed already, "fix" is new.
    EXPECT_TRUE(host->lists.ListBox_vars_vals.isEmpty());
    onShow<frmDlgFunction>([&](frmDlgFunction &d) {
        EXPECT_EQ(items(*d.cboxFunctionName), builtIn + QStringList{"fix"});
        // Confirming a listed name must not add it again: the list holds five built-in names plus
        // "fix" before this OK and the same six after it.
        d.cboxFunctionName->setEditText("Fix");
        ok(d);
    });
    edit(b);
    EXPECT_EQ(host->lists.ListBox_functions, builtIn + QStringList{"fix"});
}

TEST_F(DialogTest, SubProgramDuplicateAfterAnEditFillsNameArgumentAndResult)
{
    const BlockPtr source = block("id1", 100, 100, "FUNCTION");
    source->zParam[1] = "Square";
    source->zParam[2] = "n";
    source->zParam[3] = "r";
    source->setCaptionToAction();
    // The first opening is left by Exit, so the block keeps its values. The duplicate that follows
    // has to fill a dialog that has been open before.
    onShow<frmDlgFunction>([](frmDlgFunction &d) {
        EXPECT_EQ(d.cboxFunctionName->currentText(), "Square");
        EXPECT_EQ(d.cboxParam1->currentText(), "n");
        EXPECT_EQ(d.cboxResult->currentText(), "r");
        exit(d);
    });
    edit(source);
    // Duplicating places nothing yet. It arms the tool, and the click further down creates the
    // copy and opens its dialog already filled.
    duplicate(source);
    EXPECT_EQ(w().mPendingTool, "FUNCTION");
    onShow<frmDlgFunction>([](frmDlgFunction &d) {
        EXPECT_EQ(d.cboxFunctionName->currentText(), "Square");
        EXPECT_EQ(d.cboxParam1->currentText(), "n");
        EXPECT_EQ(d.cboxResult->currentText(), "r");
        ok(d);
    });
    click({400, 300});
    // Item() counts from 1, so the index count() is the block added last, here the copy.
    const BlockPtr copy = state.theBlockCollection.Item(state.theBlockCollection.count());
    ASSERT_NE(copy, source);
    // mid(4) drops the first four entries on both sides, so a difference there does not fail the
    // test. The caption is compared separately.
    EXPECT_EQ(blockContents(*copy).mid(4), blockContents(*source).mid(4));
    EXPECT_EQ(copy->sCaption, source->sCaption);
}

// ---- Delay ----

TEST_F(DialogTest, DelayKeypadAppendsAndClearEmpties)
{
    onShow<Form1>([](Form1 &d) {
        EXPECT_EQ(d.windowTitle(), "Timer DELAY");
        EXPECT_EQ(d.Command13->objectName(), "Command13");
        EXPECT_EQ(d.Command13->Caption(), "Exit");
        EXPECT_EQ(d.Command[1]->objectName(), "Command1");
        EXPECT_TRUE(d.Option9->isChecked());
        // Keys 1, 11 and 5 append "1", "." and "5", which gives "1.5". Key 12 then empties the
        // field instead of removing the last character.
        d.Command[1]->click();
        d.Command[11]->click();
        d.Command[5]->click();
        EXPECT_EQ(d.Timer1i->currentText(), "1.5");
        d.Command[12]->click();
        EXPECT_EQ(d.Timer1i->currentText(), "");
        // Every key appends; nothing checks the text.
        for (int n : {10, 14, 11, 11, 9})
            d.Command[static_cast<std::size_t>(n)]->click();
        // Key 10 gives "0", 14 gives ",", 11 gives "." twice and 9 gives "9". Two points in a row
        // are accepted.
        EXPECT_EQ(d.Timer1i->currentText(), "0,..9");
        d.Command13->performClick();
    });
    EXPECT_EQ(create("TIMER", {200, 100}), nullptr); // Exit removes the new block
}

TEST_F(DialogTest, DelayFreshOkStoresAnEmptyAmountAndSeconds)
{
    // The helper itself serves as the script: the dialog is confirmed with nothing typed or
    // chosen.
    onShow<Form1>(ok);
    const BlockPtr b = create("TIMER", {200, 100});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->zAction, "TIMER");
    EXPECT_EQ(b->zParam[1], "");
    // The unit comes from Option9, which is checked when a new dialog opens, so "S" is stored
    // although nobody clicked it. The empty amount is stored too, but it does not enter the recent
    // list.
    EXPECT_EQ(b->zParam[2], "S");
    EXPECT_EQ(b->zParam[3], "");
    EXPECT_TRUE(host->lists.ListBox_vars_vals.isEmpty());
}

TEST_F(DialogTest, DelayOptionsSetTheUnitAndTheAmountIsStoredAsTypedAndRemembered)
{
    onShow<Form1>([](Form1 &d) {
        // Each click changes the unit text at once and the last one counts: Option10 gives "M",
        // then Option11 replaces it with "H", which is what OK stores.
        d.Option10->click();
        EXPECT_EQ(d.Timer2i->text(), "M");
        d.Option11->click();
        EXPECT_EQ(d.Timer2i->text(), "H");
        // Not a valid number on purpose. The delay amount may also be a variable name, such as
        // "wait" in the next test, so it is stored and remembered as text.
        d.Timer1i->setEditText("1.2.3");
        ok(d);
    });
    const BlockPtr b = create("TIMER", {200, 100});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->zParam[1], "1.2.3");
    EXPECT_EQ(b->zParam[2], "H");
    EXPECT_EQ(host->lists.ListBox_vars_vals, QStringList{"1.2.3"});
}

TEST_F(DialogTest, DelayEditAndDuplicateSelectTheStoredUnit)
{
    // "H" and "M" have buttons of their own. The last two rows show the fallback: an empty or
    // unknown unit checks Option9, the same button as "S".
    const struct {
        const char *unit;
        const char *option;
    } cases[] = {{"H", "Option11"}, {"M", "Option10"}, {"S", "Option9"}, {"", "Option9"}, {"x", "Option9"}};
    for (const auto &c : cases) {
        const BlockPtr b = block("id1", 100, 100, "TIMER");
        b->zParam[1] = "wait";
        b->zParam[2] = QString::fromLatin1(c.unit);
        onShow<Form1>([&](Form1 &d) {
            EXPECT_TRUE(d.findChild<QRadioButton *>(c.option)->isChecked()) << c.unit;
            EXPECT_EQ(d.Timer1i->currentText(), "wait");
            // The unit text shows what the block holds, not what the checked button stands for.
            // With "x" stored, Option9 is checked while the text still reads "x".
            EXPECT_EQ(d.Timer2i->text(), c.unit);
            ok(d);
        });
        edit(b);
        // A button checked by the fallback does not rewrite the unit: "x" stays "x" and an empty
        // unit stays empty, where a new block would get "S".
        EXPECT_EQ(b->zParam[2], c.unit); // OK keeps the stored unit

        duplicate(b);
        EXPECT_EQ(w().mPendingTool, "TIMER");
        onShow<Form1>([&](Form1 &d) {
            EXPECT_TRUE(d.findChild<QRadioButton *>(c.option)->isChecked()) << c.unit;
            ok(d);
        });
        click({400, 300});
        const BlockPtr copy = state.theBlockCollection.Item(state.theBlockCollection.count());
        EXPECT_EQ(copy->zParam[1], "wait");
        EXPECT_EQ(copy->zParam[2], c.unit);
        // Both blocks go before the next round, which creates "id1" again and expects its own copy
        // to be the last item.
        state.theBlockCollection.removeShape(copy->theObjectShape);
        state.theBlockCollection.removeShape(b->theObjectShape);
    }
}

// ---- On-delay timer ----

namespace {

// Arms the palette's on-delay timer tool, as a click on it does.
void armTimerTool(frmMain &window)
{
    // The index is looked up by keyword, so the helper does not depend on the tool's place in the
    // palette. The palette must have a "TON" entry.
    window.Image10_Click(findPaletteEntry("TON")->index);
}

} // namespace

TEST_F(DialogTest, OnDelayTimerToolOpensTheSetTabAndStoresThePresetAsTyped)
{
    // Arming through the palette is what gives the dialog its "TSET" mode. A block placed with
    // create("TON") opens with an empty mode, as the last test shows.
    armTimerTool(w());
    EXPECT_EQ(w().mPendingTool, "TON");
    onShow<frmRTimer>([](frmRTimer &d) {
        EXPECT_EQ(d.windowTitle(), "Time ON Delay");
        EXPECT_EQ(d.mode(), "TSET");
        // isVisibleTo() asks whether the widget would show if the dialog did, so the result does
        // not depend on the dialog being on screen.
        EXPECT_FALSE(d.Label1->isVisibleTo(&d));
        EXPECT_TRUE(d.frame[1]->isVisibleTo(&d));
        EXPECT_FALSE(d.frame[2]->isVisibleTo(&d));
        EXPECT_EQ(d.frame[1]->title(), "SET Timer");
        EXPECT_EQ(d.lblDefValue->text(), "Key in value in Second:");
        EXPECT_EQ(items(*d.cboxVarName),
                  QStringList({"TM0", "TM1", "TM2", "TM3", "TM4", "TM5", "TM6", "TM7", "TM8", "TM9"}));
        d.cboxVarName->setEditText("TM3");
        d.txtVarValue->setText("2.5");
        ok(d);
    });
    click({200, 100});
    ASSERT_EQ(state.theBlockCollection.count(), 1);
    const BlockPtr b = state.theBlockCollection.Item(1);
    EXPECT_EQ(b->zAction, "TON");
    EXPECT_EQ(b->zParam[1], "TM3");
    // The preset has to be a number but is kept as the typed text. Unlike the timer name, it does
    // not enter the recent list.
    EXPECT_EQ(b->zParam[2], "2.5");
    EXPECT_TRUE(state.gModified);
    EXPECT_EQ(host->lists.ListBox_vars_vals, QStringList{"TM3"});
}

TEST_F(DialogTest, OnDelayTimerRefusesAPresetThatIsNoNumber)
{
    const BlockPtr b = block("id1", 100, 100, "TON");
    b->zParam[1] = "TM1";
    b->zParam[2] = "3";
    b->setCaptionToAction();
    // Taken once the caption is set, so that a write by a refused OK shows up as a difference. The
    // modified flag is cleared next for the same reason.
    const QStringList before = blockContents(*b);
    state.gModified = false;
    // Letters, an empty field and a decimal comma are all refused, while a decimal point passes,
    // as "2.5" does in the test above.
    for (const char *preset : {"abc", "", "2,5"}) {
        // Emptied in each round, so that the count of one below belongs to this preset alone.
        ui.boxes.clear();
        onShow<frmRTimer>([&](frmRTimer &d) {
            // The name is changed along with the bad preset. A refused OK must hold back both, so
            // the block still has "TM1" and "3" afterwards.
            d.cboxVarName->setEditText("TM9");
            d.txtVarValue->setText(preset);
            ok(d);
            EXPECT_FALSE(d.unloadRequested()); // still open: neither OK nor Exit
            EXPECT_NE(d.result(), QDialog::Accepted);
            // The refused text is cleared, so the user starts again from an empty field.
            EXPECT_EQ(d.txtVarValue->text(), "");
            ASSERT_EQ(ui.boxes.size(), 1u) << preset;
            EXPECT_EQ(ui.boxes[0].text, "Please enter numbers value only.");
            EXPECT_EQ(ui.boxes[0].icon, platform::MsgIcon::Information);
            EXPECT_EQ(ui.boxes[0].title, "Quellon 6");
            // A refused OK leaves the dialog open, so the script has to end it with Exit.
            exit(d);
        });
        edit(b);
        EXPECT_EQ(blockContents(*b), before) << preset;
        EXPECT_FALSE(state.gModified);
    }
    // Timer names are not checked.
    onShow<frmRTimer>([](frmRTimer &d) {
        d.cboxVarName->setEditText("tm10");
        // The preset was not touched and still holds the block's "3", so OK passes the number
        // check and the unusual timer name is stored.
        ok(d);
    });
    edit(b);
    EXPECT_EQ(b->zParam[1], "tm10");
    EXPECT_EQ(b->zParam[2], "3");
}

TEST_F(DialogTest, OnDelayTimerResetTabWritesTresetAndRemembersBothTimers)
{
    armTimerTool(w());
    onShow<frmRTimer>([](frmRTimer &d) {
        d.cboxVarName->setEditText("TM2");
        d.txtVarValue->setText("abc"); // the SET tab is not checked in RESET mode
        // Switches the mode and the visible frame together. OK then takes the timer from
        // cboxOperand1, not from the name typed on the SET tab.
        d.Command3->performClick();
        EXPECT_EQ(d.mode(), "TRESET");
        EXPECT_FALSE(d.frame[1]->isVisibleTo(&d));
        EXPECT_TRUE(d.frame[2]->isVisibleTo(&d));
        EXPECT_EQ(d.frame[2]->title(), "RESET Timer");
        d.cboxOperand1->setEditText("TM5");
        ok(d);
    });
    click({200, 100});
    ASSERT_EQ(state.theBlockCollection.count(), 1);
    const BlockPtr b = state.theBlockCollection.Item(1);
    EXPECT_EQ(b->zAction, "TRESET");
    EXPECT_EQ(b->zParam[1], "TM5");
    EXPECT_EQ(b->zParam[2], "");
    // The block gets only "TM5", yet the name left on the hidden SET tab is remembered as well,
    // and it comes first.
    EXPECT_EQ(host->lists.ListBox_vars_vals, QStringList({"TM2", "TM5"}));
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(DialogTest, OnDelayTimerEditOpensTheTabOfTheBlocksType)
{
    const BlockPtr on = block("id1", 100, 100, "TON");
    on->zParam[1] = "TM4";
    on->zParam[2] = "1.5";
    onShow<frmRTimer>([](frmRTimer &d) {
        EXPECT_EQ(d.mode(), "TSET");
        EXPECT_TRUE(d.frame[1]->isVisibleTo(&d));
        EXPECT_FALSE(d.frame[2]->isVisibleTo(&d));
        EXPECT_EQ(d.cboxVarName->currentText(), "TM4");
        EXPECT_EQ(d.txtVarValue->text(), "1.5");
        d.Command2->performClick(); // Set again: nothing changes
        ok(d);
    });
    edit(on);
    EXPECT_EQ(on->zAction, "TON");
    EXPECT_EQ(on->zParam[2], "1.5");

    const BlockPtr off = block("id2", 100, 200, "TRESET");
    off->zParam[1] = "TM4";
    onShow<frmRTimer>([](frmRTimer &d) {
        EXPECT_EQ(d.mode(), "TRESET");
        EXPECT_FALSE(d.frame[1]->isVisibleTo(&d));
        EXPECT_TRUE(d.frame[2]->isVisibleTo(&d));
        EXPECT_EQ(d.cboxOperand1->currentText(), "TM4");
        // The tab buttons switch the type OK writes.
        d.Command2->performClick();
        // In "TSET" mode OK reads the SET tab's fields, so they are filled here. The same block
        // then turns from TRESET into TON.
        d.cboxVarName->setEditText("TM4");
        d.txtVarValue->setText("8");
        ok(d);
    });
    edit(off);
    EXPECT_EQ(off->zAction, "TON");
    EXPECT_EQ(off->zParam[2], "8");
}

TEST_F(DialogTest, OnDelayTimerDuplicateOfTresetArmsTheTimerToolAndPlacesATreset)
{
    const BlockPtr source = block("id1", 100, 100, "TRESET");
    source->zParam[1] = "TM7";
    source->setCaptionToAction();
    duplicate(source);
    // Both timer types share one palette tool, so the pending tool is "TON" for a TRESET source as
    // well. The type survives through the dialog's mode, which opens as "TRESET".
    EXPECT_EQ(w().mPendingTool, "TON");
    onShow<frmRTimer>([](frmRTimer &d) {
        EXPECT_EQ(d.mode(), "TRESET");
        EXPECT_TRUE(d.frame[2]->isVisibleTo(&d));
        EXPECT_FALSE(d.frame[1]->isVisibleTo(&d));
        EXPECT_EQ(d.cboxOperand1->currentText(), "TM7");
        ok(d);
    });
    click({400, 300});
    ASSERT_EQ(state.theBlockCollection.count(), 2);
    const BlockPtr copy = state.theBlockCollection.Item(2);
    EXPECT_EQ(copy->zAction, "TRESET");
    EXPECT_EQ(copy->zParam[1], "TM7");
    EXPECT_EQ(copy->sCaption, source->sCaption);

    // A TON copy opens on the SET tab with timer and preset.
    const BlockPtr on = block("id3", 100, 200, "TON");
    on->zParam[1] = "TM1";
    on->zParam[2] = "4";
    duplicate(on);
    onShow<frmRTimer>([](frmRTimer &d) {
        EXPECT_EQ(d.mode(), "TSET");
        EXPECT_TRUE(d.frame[1]->isVisibleTo(&d));
        EXPECT_FALSE(d.frame[2]->isVisibleTo(&d));
        ok(d);
    });
    click({400, 400});
    // The collection now holds both sources and both copies, so the new copy is item 4 and no
    // longer item 2.
    const BlockPtr onCopy = state.theBlockCollection.Item(state.theBlockCollection.count());
    EXPECT_EQ(onCopy->zAction, "TON");
    EXPECT_EQ(onCopy->zParam[1], "TM1");
    EXPECT_EQ(onCopy->zParam[2], "4");
}

TEST_F(DialogTest, OnDelayTimerWithoutAModeWritesNothingAndTheNewBlockGoes)
{
    // Placed without the palette's tool (no mode): OK writes no type.
    onShow<frmRTimer>([](frmRTimer &d) {
        EXPECT_EQ(d.mode(), "");
        EXPECT_FALSE(d.frame[1]->isVisibleTo(&d));
        EXPECT_FALSE(d.frame[2]->isVisibleTo(&d));
        d.ShowTab(2); // shows the frame but keeps the mode
        EXPECT_TRUE(d.frame[2]->isVisibleTo(&d));
        EXPECT_EQ(d.mode(), "");
        // OK goes by the mode, not by the frame on view. The reset frame is showing, but with an
        // empty mode no type is written and the new block is removed.
        ok(d);
    });
    EXPECT_EQ(create("TON", {200, 100}), nullptr);
    EXPECT_EQ(state.theBlockCollection.count(), 0);
}
