/*
 * Tests the frmAROUT dialog by working it through the editor. Each test queues a script with
 * onShow, then opens the dialog with create, edit or a canvas click after duplicate, and checks
 * the stored block. The script has to be queued before the action that opens the dialog, and it
 * closes the dialog itself with ok or exit. The five options stand for pins 6 to 10: option k goes
 * with pin 6 + k in zParam[1] and with the label in zParam[3 + k].
 */
#include "blockedit/dialog_fixture.h"
#include "dialogs/frm_arout.h"
#include "dialogs/install_dialogs.h"

#include <QRadioButton>

struct AroutTest : DialogTest {
    BlockDialogs &install(frmMain &window) override { return installPropertyDialogs(window); }

    // Id and position follow from the number of blocks already there: the first block becomes id1
    // at 100, the second id2 at 160, so several in one test stay apart.
    BlockPtr arout(const QString &type, const QString &pin)
    {
        const BlockPtr b = block(QStringLiteral("id%1").arg(state.theBlockCollection.count() + 1), 100,
                                 100 + 60 * state.theBlockCollection.count(), type, 50, 30);
        b->zParam[1] = pin;
        return b;
    }
    // With k = -1 no index matches, so the check demands that all five options are unlit.
    static void expectOnlyLit(const frmAROUT &d, int k)
    {
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(d.Option1->isLit(i), i == k) << i;
    }
};

TEST_F(AroutTest, NewBlockOnPinNineWithLabelsAsTyped)
{
    onShow<frmAROUT>([](frmAROUT &d) {
        EXPECT_EQ(d.windowTitle(), "Arduino Digital Output ");
        EXPECT_EQ(d.cboxStringOperation->currentText(), "ON");
        EXPECT_EQ(d.Option1->chosen(), -1);
        EXPECT_EQ(d.Option1->option(3)->text(), "Output 3");
        EXPECT_EQ(d.Label2[3]->text(), "9");
        d.Option1->option(3)->click();
        expectOnlyLit(d, 3);
        // The trailing space is deliberate: it has to survive into zParam[6] and gives the caption
        // its two spaces before "(9)".
        d.labels[3]->setText("Buzzer ");
        d.labels[0]->setText("Lamp");
        ok(d);
    });
    const BlockPtr b = create("aDIO", {200, 100});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->zAction, "ArDIO-ON");
    EXPECT_EQ(b->zParam[1], "9");
    EXPECT_EQ(b->zParam[3], "Lamp");
    EXPECT_EQ(b->zParam[4], "");
    EXPECT_EQ(b->zParam[5], "");
    EXPECT_EQ(b->zParam[6], "Buzzer ");
    EXPECT_EQ(b->zParam[7], "");
    EXPECT_EQ(b->sCaption, "Turn ON Buzzer  (9) ");
    EXPECT_TRUE(state.gModified);
}

TEST_F(AroutTest, OffGivesArdioOffAndNoPinKeepsTheEmptyPin)
{
    // No option is clicked here, so OK has no pin to write and zParam[1] stays empty.
    onShow<frmAROUT>([](frmAROUT &d) {
        d.cboxStringOperation->setCurrentIndex(1);
        ok(d);
    });
    const BlockPtr b = create("aDIO", {200, 100});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->zAction, "ArDIO-OFF");
    EXPECT_EQ(b->zParam[1], "");
}

TEST_F(AroutTest, EditShowsOnlyTheOwnPinsLabelAndOkClearsTheOthers)
{
    // Pin 8 is option 2, so its label is in zParam[5]. "Old" sits in the slot of pin 6: the dialog
    // shows that box empty, and OK writes the empty text back over it.
    const BlockPtr b = arout("ArDIO-ON", "8");
    b->zParam[5] = "Fan";
    b->zParam[3] = "Old";
    onShow<frmAROUT>([](frmAROUT &d) {
        EXPECT_EQ(d.Option1->chosen(), 2);
        expectOnlyLit(d, 2);
        EXPECT_EQ(d.labels[2]->text(), "Fan");
        EXPECT_EQ(d.labels[0]->text(), "");
        ok(d);
    });
    edit(b);
    EXPECT_EQ(b->zParam[1], "8");
    EXPECT_EQ(b->zParam[5], "Fan");
    EXPECT_EQ(b->zParam[3], "");
    EXPECT_EQ(b->sCaption, " Turn ON Fan (8) ");
}

TEST_F(AroutTest, EditOfArdioOffShowsOff)
{
    const BlockPtr b = arout("ArDIO-OFF", "6");
    onShow<frmAROUT>([](frmAROUT &d) {
        EXPECT_EQ(d.cboxStringOperation->currentText(), "OFF");
        EXPECT_EQ(d.Option1->chosen(), 0);
        exit(d);
    });
    edit(b);
}

TEST_F(AroutTest, PinsNotWrittenExactlyChooseNothing)
{
    // Pins are compared as text, not as numbers: a leading zero or a space is enough to miss pin
    // 8, and 11 lies past the last option.
    for (const char *pin : {"08", " 8", "8 ", "11", "", "PIN8"}) {
        const BlockPtr b = arout("ArDIO-ON", QString::fromLatin1(pin));
        // Fills the label slot of pin 8, so a match that is too lenient would show up as "Fan" in
        // a box.
        b->zParam[5] = "Fan";
        onShow<frmAROUT>([&](frmAROUT &d) {
            EXPECT_EQ(d.Option1->chosen(), -1) << pin;
            expectOnlyLit(d, -1);
            for (int k = 0; k < 5; ++k)
                EXPECT_EQ(d.labels[k]->text(), "") << pin;
            ok(d);
        });
        edit(b);
        // OK without a chosen pin keeps the stored one.
        EXPECT_EQ(b->zParam[1], pin);
    }
}

TEST_F(AroutTest, ExitAfterChangesLeavesTheBlockByteIdentical)
{
    const BlockPtr b = arout("ArDIO-OFF", "10");
    // Fills the label slots of pins 10 and 6 as well as slot 9, which belongs to no label, so that
    // a stray write to them shows in the comparison.
    b->zParam[7] = QString::fromUtf8("Relais \u00e9");
    b->zParam[3] = "six";
    b->zParam[9] = "other";
    b->setCaptionToAction();
    const QStringList before = blockContents(*b);
    state.gModified = false;
    onShow<frmAROUT>([](frmAROUT &d) {
        d.cboxStringOperation->setCurrentIndex(0);
        d.Option1->option(1)->click();
        for (QLineEdit *box : d.labels)
            box->setText("changed");
        exit(d);
    });
    edit(b);
    EXPECT_EQ(blockContents(*b), before);
    EXPECT_FALSE(state.gModified);
    EXPECT_EQ(host->loaded("frmAROUT"), nullptr);
}

TEST_F(AroutTest, DuplicatePlacesACopyOnPinTenWithItsLabel)
{
    const BlockPtr source = arout("ArDIO-ON", "10");
    source->zParam[7] = "Motor";
    source->setCaptionToAction();
    const QStringList before = blockContents(*source);
    duplicate(source);
    // Duplicate only arms the tool; the dialog opens with the click on the canvas below, which
    // leaves time to queue the script.
    EXPECT_EQ(w().mPendingTool, "aDIO");
    onShow<frmAROUT>([](frmAROUT &d) {
        EXPECT_EQ(d.Option1->chosen(), 4);
        expectOnlyLit(d, 4);
        EXPECT_EQ(d.labels[4]->text(), "Motor");
        ok(d);
    });
    click({500, 400});
    // Item counts from 1, so the index count() gives the block added last.
    const BlockPtr copy = state.theBlockCollection.Item(state.theBlockCollection.count());
    ASSERT_NE(copy, source);
    EXPECT_EQ(copy->zAction, "ArDIO-ON");
    EXPECT_EQ(copy->zParam[1], "10");
    EXPECT_EQ(copy->zParam[7], "Motor");
    EXPECT_EQ(copy->sCaption, source->sCaption);
    EXPECT_EQ(blockContents(*source), before);
}

TEST_F(AroutTest, AConfirmedDialogKeepsItsChoicesForTheNextNewBlock)
{
    onShow<frmAROUT>([](frmAROUT &d) {
        d.Option1->option(1)->click();
        d.labels[1]->setText("Red");
        ok(d);
    });
    ASSERT_NE(create("aDIO", {200, 100}), nullptr);
    // This script picks nothing itself: the pin and label it finds come from the dialog confirmed
    // before, and they end up in the second block as pin 7 and zParam[4].
    onShow<frmAROUT>([](frmAROUT &d) {
        EXPECT_EQ(d.Option1->chosen(), 1);
        EXPECT_EQ(d.labels[1]->text(), "Red");
        ok(d);
    });
    const BlockPtr second = create("aDIO", {200, 200});
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->zParam[1], "7");
    EXPECT_EQ(second->zParam[4], "Red");
}
