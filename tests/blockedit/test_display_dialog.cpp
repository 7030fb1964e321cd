// The display widget dialog frmDATA of the VDISPLAY block.
#include "blockedit/display_dialog.h"
#include "dialog_fixture.h"
#include "editor/editor_controls.h"

namespace {

// The option chosen in the dialog; -1 for none.
int chosen(const frmDATA &d)
{
    // The index found here is the one that widgetCode takes: option 0 belongs to "W1" and option 2
    // to "W3".
    for (int i = 0; i < 8; ++i)
        if (d.Option1[static_cast<std::size_t>(i)]->isChecked())
            return i;
    return -1;
}

// Label and box must both be showing. isVisibleTo tells whether they would appear with the dialog
// shown, so the answer does not depend on the dialog being on screen.
bool secondVariableShown(const frmDATA &d)
{
    return d.Label3->isVisibleTo(&d) && d.DATAVarName2->isVisibleTo(&d);
}

} // namespace

TEST_F(DialogTest, DisplayDialogFreshOkStoresTheConsoleCode)
{
    onShow<frmDATA>([](frmDATA &d) {
        EXPECT_EQ(d.windowTitle(), "Display variable data on...");
        EXPECT_EQ(d.lblDefVarName->text(), "Variable Name :");
        EXPECT_EQ(d.Label2->text(), "Select Variable to display...");
        EXPECT_EQ(d.Label1->text(), "Select Widget");
        EXPECT_EQ(d.Image36->toolTip(), "Real-Time Analog data monitor");
        EXPECT_EQ(chosen(d), 0);
        EXPECT_FALSE(secondVariableShown(d));
        // The user does not see this control; its text carries the code of the chosen widget, as
        // the edit test below reads from it.
        EXPECT_FALSE(d.Swidget->isVisibleTo(&d));
        const QStringList captions{"Screen Console",    "Counter Window", "Analysis Chart",
                                   "Temperature Gauge", "Humidity Gauge", "Gas Guage",
                                   "Water Level Gauge", "Moisture Gauge"};
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(d.Option1[static_cast<std::size_t>(i)]->text(), captions[i]);
        ok(d);
    });
    const BlockPtr b = create("VDISPLAY", {200, 100});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->zAction, "VDISPLAY");
    EXPECT_EQ(b->zParam[1], "");
    // Option 0 is chosen without any click, so a plain OK stores its code "W1" and not an empty
    // text.
    EXPECT_EQ(b->zParam[2], "W1");
    EXPECT_EQ(b->zParam[3], "");
    EXPECT_EQ(b->sCaption, "  Display Data (  ) ");
    EXPECT_TRUE(state.gModified);
}

TEST_F(DialogTest, DisplayDialogShowsTheSecondVariableForTheChartOnly)
{
    onShow<frmDATA>([](frmDATA &d) {
        for (int i = 0; i < 8; ++i) {
            // Real clicks in sequence also test hiding: option 3 follows the chart, option 2, and
            // must take the second variable away again.
            d.Option1[static_cast<std::size_t>(i)]->click();
            EXPECT_EQ(secondVariableShown(d), i == 2) << i;
        }
        // The loop ended on option 7, so the chart is chosen again before its second variable is
        // filled in.
        d.Option1[2]->click();
        d.DATAVarName->setEditText("t1");
        d.DATAVarName2->setEditText("t2");
        ok(d);
    });
    const BlockPtr b = create("VDISPLAY", {200, 100});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->zParam[1], "t1");
    EXPECT_EQ(b->zParam[2], "W3");
    EXPECT_EQ(b->zParam[3], "t2");

    // Editing opens with the chart chosen and the second variable shown;
    // switching to the counter keeps the second variable.
    onShow<frmDATA>([](frmDATA &d) {
        EXPECT_EQ(chosen(d), 2);
        EXPECT_TRUE(secondVariableShown(d));
        EXPECT_EQ(d.DATAVarName->currentText(), "t1");
        EXPECT_EQ(d.DATAVarName2->currentText(), "t2");
        d.Option1[1]->click();
        EXPECT_FALSE(secondVariableShown(d));
        ok(d);
    });
    edit(b);
    EXPECT_EQ(b->zParam[2], "W2");
    // OK writes the second variable even while its box is hidden, so a switch from chart to
    // counter does not lose "t2".
    EXPECT_EQ(b->zParam[3], "t2");
}

TEST_F(DialogTest, DisplayDialogEditSelectsTheOptionOfEachCode)
{
    const BlockPtr b = block("id1", 100, 100, "VDISPLAY");
    for (int k = 0; k < 8; ++k) {
        // The code comes from the dialog's own function, so this loop checks that code and option
        // agree both ways, not how the codes are spelled.
        b->zParam[2] = frmDATA::widgetCode(k);
        onShow<frmDATA>([k](frmDATA &d) {
            EXPECT_EQ(chosen(d), k);
            EXPECT_EQ(d.Swidget->text(), frmDATA::widgetCode(k));
            // The last pass has option 7 chosen. Exit discards that, so the loop below meets a
            // form that is back at option 0.
            exit(d);
        });
        edit(b);
    }
    // No code, or one in other case: the form's own choice stays, and OK writes it.
    for (const char *code : {"", "w3", "W9"}) {
        // "w3" shows that case matters, and "W9" that a code matching none of the eight options is
        // treated like an empty one.
        b->zParam[2] = code;
        onShow<frmDATA>([](frmDATA &d) {
            EXPECT_EQ(chosen(d), 0);
            EXPECT_FALSE(secondVariableShown(d));
            ok(d);
        });
        edit(b);
        EXPECT_EQ(b->zParam[2], "W1") << code;
    }
}

TEST_F(DialogTest, DisplayDialogOkKeepsItsValuesAndExitForgetsThem)
{
    onShow<frmDATA>([](frmDATA &d) {
        d.Option1[4]->click();
        // The blanks around the name must still be there when the dialog opens again, so the text
        // is not trimmed.
        d.DATAVarName->setEditText(" hum ");
        ok(d);
    });
    create("VDISPLAY", {200, 100});
    // The next new block opens with what was confirmed last.
    onShow<frmDATA>([](frmDATA &d) {
        EXPECT_EQ(chosen(d), 4);
        EXPECT_EQ(d.DATAVarName->currentText(), " hum ");
        exit(d);
    });
    // Exit cancels the new block and also throws away the values confirmed earlier, so the next
    // dialog is back at option 0 with an empty name.
    EXPECT_EQ(create("VDISPLAY", {200, 200}), nullptr);
    onShow<frmDATA>([](frmDATA &d) {
        EXPECT_EQ(chosen(d), 0);
        EXPECT_EQ(d.DATAVarName->currentText(), "");
        ok(d);
    });
    create("VDISPLAY", {200, 300});
    // Nothing is remembered in the recent lists; the lists fill the combos.
    EXPECT_TRUE(host->lists.ListBox_vars_vals.isEmpty());
    // The entry is added after the dialog has already been used, so the boxes must take up the
    // list at a later showing too. One entry in the list gives one item in each box.
    host->lists.addRecentVarVal("temperature");
    onShow<frmDATA>([](frmDATA &d) {
        EXPECT_EQ(d.DATAVarName->count(), 1);
        EXPECT_EQ(d.DATAVarName2->count(), 1);
        EXPECT_EQ(d.DATAVarName2->itemText(0), "temperature");
        exit(d);
    });
    create("VDISPLAY", {400, 300});
    EXPECT_EQ(host->lists.ListBox_vars_vals, QStringList{"temperature"});
}

TEST_F(DialogTest, DisplayDialogDuplicateArmsTheToolAndFillsTheCopy)
{
    const BlockPtr source = block("id1", 100, 100, "VDISPLAY");
    source->zParam[1] = "x";
    source->zParam[2] = "W3";
    source->zParam[3] = "y";
    source->setCaptionToAction();
    duplicate(source);
    EXPECT_EQ(w().mPendingTool, "VDISPLAY");
    // Marker 3 is the one that shows, the same as for a duplicated OUTPUT block.
    for (int k = 0; k < kMarkerCount; ++k)
        EXPECT_EQ(ed().Shape1[k]->isVisibleTo(&w()), k == 3) << k;
    onShow<frmDATA>([](frmDATA &d) {
        // The stored "W3" selects option 2, the chart, which in turn brings up the box of the
        // second variable.
        EXPECT_EQ(chosen(d), 2);
        EXPECT_TRUE(secondVariableShown(d));
        ok(d);
    });
    click({400, 300});
    const BlockPtr copy = state.theBlockCollection.Item(state.theBlockCollection.count());
    ASSERT_NE(copy, source);
    // Only the fifteen parameters are compared; the first four entries, action, captions and
    // width, are skipped.
    EXPECT_EQ(blockContents(*copy).mid(4), blockContents(*source).mid(4));

    // With "Load GUI" off the hidden dialog is filled and nothing is armed.
    w().mPendingTool.clear();
    // "W6" differs from the "W3" copied before, so finding option 5 at the end proves that the
    // hidden dialog was filled anew and does not just hold old values.
    source->zParam[2] = "W6";
    select(source);
    // Turned off after the selecting click and on again right after the call, so that only the
    // duplicate command runs without the GUI flag.
    state.gLoadGui = false;
    w().propertyDialogs().mnukil_Click(w());
    state.gLoadGui = true;
    EXPECT_TRUE(w().mPendingTool.isEmpty());
    auto *d = dynamic_cast<frmDATA *>(host->loaded("frmDATA"));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(chosen(*d), 5);
}
