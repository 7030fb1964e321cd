// The dialogs of the board input, pulse, shift register and analog write
// blocks, driven through the editor: new blocks, Edit and Duplicate.
#include "device_dialog_fixture.h"
#include "controls/themed_combo_box.h"
#include "dialogs/frm_analog_write.h"
#include "dialogs/frm_arin.h"
#include "dialogs/frm_shift.h"
#include "dialogs/pulse_out.h"

#include <QRadioButton>

// ---- frmARIN ----

TEST_F(DeviceDialogTest, ArinNewBlockOnPinFourStoresAndRemembersThePinName)
{
    // The script is handed over before create, because the dialog opens inside that call and the
    // script runs there. The checks after create then see what OK stored in the new block.
    onShow<frmARIN>([](frmARIN &d) {
        EXPECT_EQ(d.windowTitle(), "Arduino Digital Input ");
        EXPECT_EQ(d.cmdOK->objectName(), "Command1");
        EXPECT_EQ(d.Command1->objectName(), "Command2");
        EXPECT_EQ(d.Option1->litColour(), LampOptions::Lit::Green);
        EXPECT_EQ(d.Option1->option(2)->text(), "Input - 2");
        // A row's pin number is its index plus 2, so row 2 reads pin 4 and OK stores it as PIN4.
        EXPECT_EQ(d.Label2[2]->text(), "4");
        EXPECT_FALSE(d.cboxVarName->isVisible());
        expectOnlyLit(*d.Option1, -1);
        d.Option1->option(2)->click();
        expectOnlyLit(*d.Option1, 2);
        // This is the label box of row 0, while row 2 is the one chosen. OK stores each label by
        // its own row, at zParam[row + 3], so the text lands in zParam[3] and row 2's zParam[5]
        // stays empty.
        d.labels[0]->setText("Start");
        ok(d);
    });
    const BlockPtr b = create("ARINPUT", {200, 100});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->zAction, "aINP");
    EXPECT_EQ(b->zParam[1], "");
    EXPECT_EQ(b->zParam[2], "PIN4");
    EXPECT_EQ(b->zParam[3], "Start");
    EXPECT_EQ(b->zParam[5], "");
    EXPECT_EQ(b->sCaption, "digitalRead( PIN4 ) ");
    // Only the pin name joins the recent list; the label text "Start" does not.
    EXPECT_EQ(recent(), QStringList{"PIN4"});
    EXPECT_TRUE(state.gModified);
}

TEST_F(DeviceDialogTest, ArinWithoutAPinStoresNothingAndKeepsTheBlock)
{
    onShow<frmARIN>([](frmARIN &d) { ok(d); });
    // Confirming without a choice does not cancel the placement: the block exists with its action
    // set, but with an empty pin and no new recent entry.
    const BlockPtr b = create("ARINPUT", {200, 100});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->zAction, "aINP");
    EXPECT_EQ(b->zParam[2], "");
    EXPECT_TRUE(recent().isEmpty());
}

TEST_F(DeviceDialogTest, ArinEditShowsOnlyTheOwnPinsLabelAndOkClearsTheOthers)
{
    // zParam counts from 1, so PIN3 is zParam[2] and the four labels fill zParam[3] to zParam[6].
    // All four are filled so that the loss of the other rows' labels shows.
    const BlockPtr b = placed("aINP", {"", "PIN3", "two", "Door", "four", "five"});
    onShow<frmARIN>([](frmARIN &d) {
        // PIN3 is row 3 - 2 = 1, and that row's label is zParam[4], "Door".
        expectOnlyLit(*d.Option1, 1);
        EXPECT_EQ(d.Option1->option(1)->text(), "Input - 1");
        EXPECT_EQ(d.labels[1]->text(), "Door");
        // Labels of the rows not chosen are not loaded. OK writes every box back, so these empty
        // ones overwrite "two", "four" and "five".
        EXPECT_EQ(d.labels[0]->text(), "");
        EXPECT_EQ(d.labels[2]->text(), "");
        EXPECT_EQ(d.labels[3]->text(), "");
        ok(d);
    });
    edit(b);
    EXPECT_EQ(b->zParam[2], "PIN3");
    EXPECT_EQ(b->zParam[3], "");
    EXPECT_EQ(b->zParam[4], "Door");
    EXPECT_EQ(b->zParam[5], "");
    EXPECT_EQ(b->zParam[6], "");
}

TEST_F(DeviceDialogTest, ArinPinNamesNotWrittenExactlyChooseNothingAndSurviveOk)
{
    // The match is exact: wrong case, a leading space, a pin without a row, a bare number and an
    // empty name each light no lamp.
    for (const char *pin : {"pin3", " PIN3", "PIN6", "3", ""}) {
        const BlockPtr b = placed("aINP", {"", pin, "", "Door"});
        // The lambda captures pin by reference, so edit has to run the script within the same pass
        // of the loop.
        onShow<frmARIN>([&](frmARIN &d) {
            expectOnlyLit(*d.Option1, -1);
            for (QLineEdit *box : d.labels)
                EXPECT_EQ(box->text(), "") << pin;
            ok(d);
        });
        edit(b);
        // With no lamp lit, OK leaves the pin name alone but still writes the label boxes, so the
        // odd name survives while "Door" is lost.
        EXPECT_EQ(b->zParam[2], pin);
        EXPECT_EQ(b->zParam[4], "") << pin;
    }
}

TEST_F(DeviceDialogTest, ArinDuplicateChoosesTheSourcesPin)
{
    const BlockPtr source = placed("aINP", {"", "PIN5", "", "", "", "Bell"});
    // A snapshot of the source, compared at the end to show that confirming the copy's dialog does
    // not write back to the source.
    const QStringList before = blockContents(*source);
    onShow<frmARIN>([](frmARIN &d) {
        expectOnlyLit(*d.Option1, 3);
        EXPECT_EQ(d.labels[3]->text(), "Bell");
        ok(d);
    });
    const BlockPtr copy = duplicated(source);
    // duplicated returns null when the click added no block, so this must stop the test before
    // copy is dereferenced.
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(w().mPendingTool, "");
    EXPECT_EQ(copy->zParam[2], "PIN5");
    EXPECT_EQ(copy->zParam[6], "Bell");
    EXPECT_EQ(copy->sCaption, source->sCaption);
    EXPECT_EQ(blockContents(*source), before);
}

// ---- PulseOUT ----

TEST_F(DeviceDialogTest, PulseNewBlockOnPinSevenTakesTheFirstTime)
{
    // One recent value is seeded so that a box filled from the recent list would differ from the
    // fixed times. It also shows later that OK adds no time to that list.
    host->lists.addRecentVarVal("x");
    onShow<PulseOUT>([](PulseOUT &d) {
        EXPECT_EQ(d.windowTitle(), "PulseOUT");
        EXPECT_EQ(d.Option1->litColour(), LampOptions::Lit::Red);
        EXPECT_EQ(d.cboxStringOperation->currentText(), "0.01");
        EXPECT_TRUE(d.cboxStringOperation->isEditable());
        // The fixed list, never the recent one.
        QStringList entries;
        for (int i = 0; i < d.cboxStringOperation->count(); ++i)
            entries << d.cboxStringOperation->itemText(i);
        EXPECT_EQ(entries, (QStringList{"0.01", "0.02", "0.03", "0.04", "0.05", "0.1", "0.2", "0.3", "0.4", "0.5",
                                        "1.0", "1.1", "1.2", "1.3", "1.4", "1.5"}));
        // Rows start at pin 6, so row 1 is pin 7. The time box is left untouched, and its preset
        // first entry is what gets stored.
        d.Option1->option(1)->click();
        expectOnlyLit(*d.Option1, 1);
        ok(d);
    });
    const BlockPtr b = create("PulseOUT", {200, 100});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->zAction, "PulseOUT");
    EXPECT_EQ(b->zParam[1], "7");
    EXPECT_EQ(b->zParam[2], "0.01");
    EXPECT_EQ(b->sCaption, " pulseOut( 7, 0.01) ");
    EXPECT_EQ(recent(), QStringList{"x"});
    EXPECT_EQ(host->lists.ListBox_functions.size(), 5);
}

TEST_F(DeviceDialogTest, PulseTimesAreStoredAsTyped)
{
    // A time missing from the list, a negative one, a word and an empty text all go into zParam[2]
    // unchanged.
    for (const char *time : {"2.5", "-1", "abc", ""}) {
        const BlockPtr b = placed("PulseOUT", {"6", "0.1"});
        onShow<PulseOUT>([&](PulseOUT &d) {
            d.cboxStringOperation->setEditText(QString::fromLatin1(time));
            ok(d);
        });
        edit(b);
        EXPECT_EQ(b->zParam[1], "6");
        EXPECT_EQ(b->zParam[2], time);
    }
    // None of the four values raised a message box, and none was remembered as a recent value.
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(recent().isEmpty());
}

TEST_F(DeviceDialogTest, PulseEditChoosesTheRowOfItsPinAndShowsItsTime)
{
    const BlockPtr b = placed("PulseOUT", {"10", "1.2"});
    onShow<PulseOUT>([](PulseOUT &d) {
        // Pin 10 is row 10 - 6 = 4.
        expectOnlyLit(*d.Option1, 4);
        EXPECT_EQ(d.Option1->option(4)->text(), "Output 4");
        EXPECT_EQ(d.cboxStringOperation->currentText(), "1.2");
        ok(d);
    });
    edit(b);
    EXPECT_EQ(b->zParam[1], "10");
    EXPECT_EQ(b->zParam[2], "1.2");

    // Pin 11 has no row, so no lamp lights and OK keeps the stored pin instead of clearing it or
    // falling back to another.
    const BlockPtr odd = placed("PulseOUT", {"11", "0.3"});
    onShow<PulseOUT>([](PulseOUT &d) {
        expectOnlyLit(*d.Option1, -1);
        ok(d);
    });
    edit(odd);
    EXPECT_EQ(odd->zParam[1], "11");
}

TEST_F(DeviceDialogTest, PulseDuplicateCopiesPinAndTime)
{
    const BlockPtr source = placed("PulseOUT", {"9", "0.5"});
    // The dialog is already loaded from the source when the script runs, so a plain OK is enough
    // to carry over pin and time.
    onShow<PulseOUT>([](PulseOUT &d) {
        EXPECT_EQ(d.cboxStringOperation->currentText(), "0.5");
        ok(d);
    });
    const BlockPtr copy = duplicated(source);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->zParam[1], "9");
    EXPECT_EQ(copy->zParam[2], "0.5");
    EXPECT_EQ(source->zParam[2], "0.5");
}

// ---- FrmSHIFT ----

TEST_F(DeviceDialogTest, ShiftNewBlockOnAFixedBit)
{
    onShow<FrmSHIFT>([](FrmSHIFT &d) {
        EXPECT_EQ(d.windowTitle(), "Shfit Register Output Bits");
        EXPECT_EQ(d.cboxStringOperation->currentText(), "ON");
        EXPECT_EQ(d.BitNo->currentText(), "");
        EXPECT_EQ(d.Option1->count(), 8);
        EXPECT_EQ(d.Option1->litColour(), LampOptions::Lit::Red);
        // The dialog carries the combo skinner, which takes both boxes.
        QEvent activation(QEvent::WindowActivate);
        // sendEvent delivers the event before it returns and does not take ownership, so the event
        // can live on the stack and the next lines can check the hooked boxes at once.
        QCoreApplication::sendEvent(&d, &activation);
        EXPECT_TRUE(d.ThemedComboBox1->hookedBoxes().contains(d.BitNo));
        EXPECT_TRUE(d.ThemedComboBox1->hookedBoxes().contains(d.cboxStringOperation));
        d.Option1->option(5)->click();
        expectOnlyLit(*d.Option1, 5);
        ok(d);
    });
    const BlockPtr b = create("SHIFTREGISTER", {200, 100});
    ASSERT_NE(b, nullptr);
    // The ON or OFF choice is kept in the action name, not in a parameter; the parameters hold the
    // bit and the variable.
    EXPECT_EQ(b->zAction, "SHIFT-ON");
    EXPECT_EQ(b->zParam[1], "5");
    EXPECT_EQ(b->zParam[2], "");
    EXPECT_EQ(b->sCaption, "ON Bit 5");
    EXPECT_TRUE(recent().isEmpty());

    onShow<FrmSHIFT>([](FrmSHIFT &d) {
        // Only the operation changes here. No bit is clicked, so the 5 checked below can only come
        // from the dialog confirmed before.
        d.cboxStringOperation->setCurrentIndex(1);
        ok(d);
    });
    const BlockPtr off = create("SHIFTREGISTER", {200, 200});
    ASSERT_NE(off, nullptr);
    EXPECT_EQ(off->zAction, "SHIFT-OFF");
    EXPECT_EQ(off->zParam[1], "5") << "the confirmed dialog kept its bit";
}

TEST_F(DeviceDialogTest, ShiftAVariableLeavesTheBitAsItWas)
{
    host->lists.addRecentVarVal("older");
    onShow<FrmSHIFT>([](FrmSHIFT &d) {
        EXPECT_EQ(d.BitNo->count(), 1) << "the variable box offers the recent list";
        // A bit is chosen as well as a variable typed, to show which one wins: the variable is
        // stored and the clicked 5 is dropped.
        d.Option1->option(5)->click();
        d.BitNo->setEditText("bitvar");
        ok(d);
    });
    const BlockPtr b = create("SHIFTREGISTER", {200, 100});
    ASSERT_NE(b, nullptr);
    // With a variable present OK does not write zParam[1], so a new block keeps it empty and an
    // edited block keeps its old bit.
    EXPECT_EQ(b->zParam[1], "");
    EXPECT_EQ(b->zParam[2], "bitvar");
    EXPECT_EQ(recent(), (QStringList{"older", "bitvar"}));

    // A blank is a variable too.
    const BlockPtr blank = placed("SHIFT-OFF", {"2", ""});
    onShow<FrmSHIFT>([](FrmSHIFT &d) {
        expectOnlyLit(*d.Option1, 2);
        // The click on 6 has no effect on the block: a single space is not trimmed to empty, so it
        // counts as a variable and zParam[1] stays 2.
        d.Option1->option(6)->click();
        d.BitNo->setEditText(" ");
        ok(d);
    });
    edit(blank);
    EXPECT_EQ(blank->zAction, "SHIFT-OFF");
    EXPECT_EQ(blank->zParam[1], "2");
    EXPECT_EQ(blank->zParam[2], " ");
}

TEST_F(DeviceDialogTest, ShiftEditOfAVariableBlockAndBackToAFixedBit)
{
    const BlockPtr b = placed("SHIFT-ON", {"3", "b"});
    onShow<FrmSHIFT>([](FrmSHIFT &d) {
        EXPECT_EQ(d.BitNo->currentText(), "b");
        // When a block has both a bit and a variable, loading shows the variable and lights no
        // lamp, although zParam[1] still holds 3.
        expectOnlyLit(*d.Option1, -1);
        ok(d);
    });
    edit(b);
    EXPECT_EQ(b->zParam[1], "3");
    EXPECT_EQ(b->zParam[2], "b");
    EXPECT_EQ(b->sCaption, "ON Bit b");

    onShow<FrmSHIFT>([](FrmSHIFT &d) {
        // The variable has to be emptied for the clicked bit to count; only then does OK replace
        // the old 3 with 6.
        d.BitNo->setEditText("");
        d.Option1->option(6)->click();
        ok(d);
    });
    edit(b);
    EXPECT_EQ(b->zParam[1], "6");
    EXPECT_EQ(b->zParam[2], "");

    const BlockPtr fixed = placed("SHIFT-OFF", {"3", ""});
    onShow<FrmSHIFT>([](FrmSHIFT &d) {
        EXPECT_EQ(d.cboxStringOperation->currentText(), "OFF");
        expectOnlyLit(*d.Option1, 3);
        // This script only checks what was loaded, so it leaves the dialog without OK.
        exit(d);
    });
    edit(fixed);
}

TEST_F(DeviceDialogTest, ShiftDuplicateOfAFixedBitAfterAVariableCarriesNoVariable)
{
    // A new block confirmed with a variable leaves the dialog loaded with it.
    onShow<FrmSHIFT>([](FrmSHIFT &d) {
        d.BitNo->setEditText("v");
        ok(d);
    });
    ASSERT_NE(create("SHIFTREGISTER", {200, 100}), nullptr);
    const BlockPtr source = placed("SHIFT-ON", {"4", ""});
    onShow<FrmSHIFT>([](FrmSHIFT &d) {
        // Loading the source must empty the variable box, not just skip it. A leftover "v" would
        // win over bit 4 when OK is pressed.
        EXPECT_EQ(d.BitNo->currentText(), "");
        expectOnlyLit(*d.Option1, 4);
        ok(d);
    });
    const BlockPtr copy = duplicated(source);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->zParam[1], "4");
    EXPECT_EQ(copy->zParam[2], "");
    EXPECT_EQ(copy->sCaption, "ON Bit 4");
}

// ---- frmAnalogWrite ----

TEST_F(DeviceDialogTest, AnalogWriteNewBlockOnPinNine)
{
    onShow<frmAnalogWrite>([](frmAnalogWrite &d) {
        EXPECT_EQ(d.windowTitle(), "Analog Write - Arduino");
        EXPECT_EQ(d.Option1->litColour(), LampOptions::Lit::Green);
        EXPECT_EQ(d.Option1->lamp(1)->objectName(), "Image5");
        EXPECT_EQ(d.Label1->text(), "Value : Min - 0 Max - 255");
        // The rows follow a list of pins, not an offset: rows 0, 1 and 2 are pins 6, 9 and 10.
        d.Option1->option(1)->click();
        expectOnlyLit(*d.Option1, 1);
        d.Text4->setEditText("128");
        ok(d);
    });
    const BlockPtr b = create("ANALOG-WRITE", {200, 100});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->zAction, "ANALOGWRITE");
    EXPECT_EQ(b->zParam[1], "9");
    EXPECT_EQ(b->zParam[2], "128");
    EXPECT_EQ(b->sCaption, " analogWrite( 9, 128) ");
    // Unlike the pulse time, the analog value joins the recent list.
    EXPECT_EQ(recent(), QStringList{"128"});

    // Out of range is stored as typed, without a message.
    const BlockPtr high = placed("ANALOGWRITE", {"6", "1"});
    onShow<frmAnalogWrite>([](frmAnalogWrite &d) {
        d.Text4->setEditText("300");
        ok(d);
    });
    edit(high);
    EXPECT_EQ(high->zParam[2], "300");
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(DeviceDialogTest, AnalogWriteEditLightsTheLampOfItsPin)
{
    const BlockPtr b = placed("ANALOGWRITE", {"10", "level"});
    onShow<frmAnalogWrite>([](frmAnalogWrite &d) {
        // Pin 10 is row 2, whose lamp is a different image object from that of row 1, so the lit
        // lamp is checked by index and by name.
        expectOnlyLit(*d.Option1, 2);
        EXPECT_EQ(d.Option1->lamp(2)->objectName(), "Image6");
        EXPECT_EQ(d.Text4->currentText(), "level");
        ok(d);
    });
    edit(b);
    EXPECT_EQ(b->zParam[1], "10");

    // Pin 7 has no PWM option: nothing is chosen and OK keeps it.
    const BlockPtr seven = placed("ANALOGWRITE", {"7", "5"});
    onShow<frmAnalogWrite>([](frmAnalogWrite &d) {
        expectOnlyLit(*d.Option1, -1);
        ok(d);
    });
    edit(seven);
    EXPECT_EQ(seven->zParam[1], "7");
}

TEST_F(DeviceDialogTest, AnalogWriteDuplicateCopiesPinAndValue)
{
    const BlockPtr source = placed("ANALOGWRITE", {"6", "duty"});
    // Taken before the dialog opens, so the last check covers every effect of duplicating on the
    // source.
    const QStringList before = blockContents(*source);
    onShow<frmAnalogWrite>([](frmAnalogWrite &d) {
        expectOnlyLit(*d.Option1, 0);
        ok(d);
    });
    const BlockPtr copy = duplicated(source);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->zParam[1], "6");
    EXPECT_EQ(copy->zParam[2], "duty");
    EXPECT_EQ(blockContents(*source), before);
}
