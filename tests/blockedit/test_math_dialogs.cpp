// The twelve math-function dialogs, from one table of cases.
#include "blockedit/math_dialogs.h"
#include "dialog_fixture.h"

namespace {

// One row of the table. Index k means the same thing in all three arrays: combo k of the dialog,
// whose text OK stores in zParam[k + 1]. A row with an empty third name describes a dialog that
// has no third combo, so the third flags of such a row must be false.
struct Case {
    const char *type, *form, *caption;
    const char *names[3];   // result, operand, second operand ("" none)
    bool remembered[3];     // which texts OK adds to the recent list
    bool refreshed[3];      // which combos show the recent list
};

// Remembered and refreshed are independent: POWER offers the recent list in all three combos but
// adds only its result name, while FIX offers it for the operand without remembering what was
// typed there. LOG has the same combo names as TAN, so only the form name and caption tell those
// two apart.
const Case kCases[] = {
    {"ROUND", "frmRound", "Round() - Round Math Function", {"RoundVarName", "RoundValue", "Rdecimal"},
     {true, true, false}, {true, true, false}},
    {"RND", "frmRND", "Rnd() - Random Number Math Function", {"RandVarName", "fromNum", "ToNum"},
     {true, false, false}, {true, false, false}},
    {"POWER", "frmPoweroF", "To the Power of..", {"pVarName", "Nnum", "ExNum"}, {true, false, false},
     {true, true, true}},
    {"MAX", "frmMAX", "MAX() - Math function to return Maximum value ", {"MAXVarName", "aNum", "bNum"},
     {true, false, false}, {true, true, true}},
    {"MIN", "frmMIN", "MIN() - Math function to return Minimum value ", {"MINVarName", "aNum", "bNum"},
     {true, false, false}, {true, true, true}},
    {"SINE", "frmSINE", "Sin() - Sine Maths Function", {"SINEVarName", "SINEValue", ""}, {true, true, false},
     {true, true, false}},
    {"COS", "frmCOS", "Cos() - Cosine Math Function", {"COSVarName", "COSValue", ""}, {true, true, false},
     {true, true, false}},
    {"TAN", "frmTAN", "Tan() - Tangent Math Function", {"TANVarName", "TANValue", ""}, {true, true, false},
     {true, true, false}},
    {"LOG", "frmLOG", "Log()", {"TANVarName", "TANValue", ""}, {true, true, false}, {true, true, false}},
    {"SQR", "frmSQR", "Sqr() - Square Root Of Math  Function", {"SQRVarName", "SQRValue", ""},
     {true, true, false}, {true, true, false}},
    {"ABS", "frmABS", "Abs() - Absolute Number Math Function", {"ABSVarName", "ABSValue", ""},
     {true, true, false}, {true, true, false}},
    {"FIX", "frmFIX", "Fix () - Math function to truncate the decimal part", {"FIXVarName", "FIXValue", ""},
     {true, false, false}, {true, true, false}},
};

// Both ends are included: numbers(0, 5) has six entries, "0" to "5". A range with from above to
// gives an empty list.
QStringList numbers(int from, int to)
{
    QStringList all;
    for (int i = from; i <= to; ++i)
        all << QString::number(i);
    return all;
}

QStringList items(const QComboBox &combo)
{
    QStringList all;
    for (int i = 0; i < combo.count(); ++i)
        all << combo.itemText(i);
    return all;
}

} // namespace

// Runs each row through a create and then an edit. The script given to onShow must be in place
// before create() or edit() brings up the dialog; what it types is then checked in the block and
// in the recent list.
TEST_F(DialogTest, EveryMathFunctionDialogWritesItsTypeAndRemembersWhatItsTableSays)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.type);
        // Reset for each case to one known entry. A combo that contains "old" was filled from the
        // recent list, and whatever earlier cases added cannot disturb the comparison further
        // down.
        host->lists.ListBox_vars_vals = QStringList{"old"};
        const bool two = *c.names[2] != '\0';
        onShow<MathFunctionDialog>([&](MathFunctionDialog &d) {
            EXPECT_EQ(d.formName(), c.form);
            EXPECT_EQ(d.windowTitle(), c.caption);
            EXPECT_EQ(d.lblDefVarName->text(), "Variable Name :");
            EXPECT_EQ(d.combo(2) != nullptr, two);
            for (int k = 0; k < (two ? 3 : 2); ++k) {
                ASSERT_NE(d.combo(k), nullptr);
                EXPECT_EQ(d.combo(k)->objectName(), c.names[k]);
                EXPECT_TRUE(d.combo(k)->isEditable());
                EXPECT_EQ(items(*d.combo(k)).contains("old"), c.refreshed[k]) << k;
                // The texts differ by index, so two swapped parameters would be noticed: combo 0
                // gives "t0" for zParam[1], combo 2 gives "t2" for zParam[3].
                d.combo(k)->setEditText(QStringLiteral("t%1").arg(k));
            }
            ok(d);
        });
        const BlockPtr b = create(c.type, {200, 100});
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->zAction, c.type);
        EXPECT_EQ(b->zParam[1], "t0");
        EXPECT_EQ(b->zParam[2], "t1");
        EXPECT_EQ(b->zParam[3], two ? "t2" : "");
        // Built in combo order, because new entries go to the end of the list. ROUND expects old,
        // t0, t1; POWER expects old, t0.
        QStringList expected{"old"};
        for (int k = 0; k < 3; ++k) {
            if (c.remembered[k])
                expected << QStringLiteral("t%1").arg(k);
        }
        EXPECT_EQ(host->lists.ListBox_vars_vals, expected);

        // Edit shows the stored texts, also ones no list holds, and writes
        // the type again.
        onShow<MathFunctionDialog>([&](MathFunctionDialog &d) {
            EXPECT_EQ(d.combo(0)->currentText(), "t0");
            EXPECT_EQ(d.combo(1)->currentText(), "t1");
            if (two)
                EXPECT_EQ(d.combo(2)->currentText(), "t2");
            d.combo(1)->setEditText("-1.5");
            ok(d);
        });
        edit(b);
        EXPECT_EQ(b->zAction, c.type);
        EXPECT_EQ(b->zParam[2], "-1.5");
        // An edit leaves no form loaded, whereas a create that ends with OK keeps the hidden
        // dialog and its texts.
        EXPECT_EQ(host->loaded(c.form), nullptr);
        // The next case creates its block at the same point, so this one has to go first.
        state.theBlockCollection.removeShape(b->theObjectShape);
        host->unload(c.form);
    }
}

TEST_F(DialogTest, EmptyMathFunctionDialogsStoreEmptyTextsAndRememberNothing)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.type);
        onShow<MathFunctionDialog>([&](MathFunctionDialog &d) {
            for (int k = 0; k < 3; ++k) {
                // One-operand dialogs return null for combo 2. The clearing matters for ROUND and
                // RND, which open with "0" already entered and would otherwise store it.
                if (d.combo(k))
                    d.combo(k)->setEditText("");
            }
            ok(d);
        });
        const BlockPtr b = create(c.type, {200, 100});
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->zAction, c.type);
        // Goes past the three parameters these dialogs use, so a stray write to a higher one is
        // caught too.
        for (int i = 1; i <= 15; ++i)
            EXPECT_EQ(b->zParam[i], "") << i;
        // The list is not reset between cases: one remembered empty text would fail its own case
        // and those after it.
        EXPECT_TRUE(host->lists.ListBox_vars_vals.isEmpty());
        state.theBlockCollection.removeShape(b->theObjectShape);
    }
}

TEST_F(DialogTest, RndListsItsBoundsOnceForEachLoadingAndStoresAnyBound)
{
    onShow<MathFunctionDialog>([](MathFunctionDialog &d) {
        // Both bounds offer 0 to 1000 inclusive, which is where the count of 1001 further down
        // comes from.
        EXPECT_EQ(items(*d.combo(1)), numbers(0, 1000));
        EXPECT_EQ(items(*d.combo(2)), numbers(0, 1000));
        EXPECT_EQ(d.combo(0)->currentText(), "");
        EXPECT_EQ(d.combo(1)->currentText(), "0");
        EXPECT_EQ(d.combo(2)->currentText(), "0");
        d.combo(0)->setEditText("r");
        // Neither "-5" nor "limit" is among the entries. The combos are editable and their text is
        // stored as it stands, so a bound may be negative or a variable name.
        d.combo(1)->setEditText("-5");
        d.combo(2)->setEditText("limit");
        ok(d);
    });
    const BlockPtr b = create("RND", {200, 100});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->zParam[2], "-5");
    EXPECT_EQ(b->zParam[3], "limit");
    // Shown again (hidden after OK): the lists are not doubled, the texts
    // confirmed last are there.
    onShow<MathFunctionDialog>([](MathFunctionDialog &d) {
        // A second filling on top of the first would give 2002 entries. The recent list, which now
        // holds "r", must not replace these entries either.
        EXPECT_EQ(d.combo(1)->count(), 1001);
        EXPECT_EQ(d.combo(2)->count(), 1001);
        EXPECT_EQ(d.combo(1)->currentText(), "-5");
        EXPECT_EQ(d.combo(2)->currentText(), "limit");
        exit(d);
    });
    // Leaving by Exit creates no block, so create() returns null.
    EXPECT_EQ(create("RND", {200, 200}), nullptr);
}

TEST_F(DialogTest, RoundOffersDecimalsZeroToFiveAndShowsAnEmptyStoredCountAsEmpty)
{
    onShow<MathFunctionDialog>([](MathFunctionDialog &d) {
        EXPECT_EQ(items(*d.combo(2)), numbers(0, 5));
        // The preset "0" is left alone by this script, so the "0" found in zParam[3] afterwards
        // comes from the preset and not from typing.
        EXPECT_EQ(d.combo(2)->currentText(), "0");
        d.combo(0)->setEditText("r");
        d.combo(1)->setEditText("2.345");
        ok(d);
    });
    const BlockPtr b = create("ROUND", {200, 100});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->zParam[3], "0");
    EXPECT_EQ(b->sCaption.contains("2.345"), true);

    // Emptied directly in the block to tell a stored empty text from the preset: the edit must
    // show "" and not fall back to "0", and OK must write the empty text back.
    b->zParam[3].clear();
    onShow<MathFunctionDialog>([](MathFunctionDialog &d) {
        EXPECT_EQ(d.combo(2)->currentText(), "");
        EXPECT_EQ(d.combo(2)->count(), 6); // keeps its own entries
        ok(d);
    });
    edit(b);
    EXPECT_EQ(b->zParam[3], "");
    // A count above 5 is stored as typed.
    onShow<MathFunctionDialog>([](MathFunctionDialog &d) {
        d.combo(2)->setEditText("9");
        ok(d);
    });
    edit(b);
    EXPECT_EQ(b->zParam[3], "9");
}

// Follows one dialog through three openings. OK hides it with its texts, so the second opening
// shows "s" and "angle"; Exit discards them, so the third starts blank.
TEST_F(DialogTest, ANewSineOpensWithTheTextsConfirmedLastAndEmptyAfterExit)
{
    onShow<MathFunctionDialog>([](MathFunctionDialog &d) {
        d.combo(0)->setEditText("s");
        d.combo(1)->setEditText("angle");
        ok(d);
    });
    ASSERT_NE(create("SINE", {200, 100}), nullptr);
    onShow<MathFunctionDialog>([](MathFunctionDialog &d) {
        EXPECT_EQ(d.combo(0)->currentText(), "s");
        EXPECT_EQ(d.combo(1)->currentText(), "angle");
        exit(d);
    });
    EXPECT_EQ(create("SINE", {200, 200}), nullptr);
    onShow<MathFunctionDialog>([](MathFunctionDialog &d) {
        EXPECT_EQ(d.combo(0)->currentText(), "");
        EXPECT_EQ(d.combo(1)->currentText(), "");
        exit(d);
    });
    EXPECT_EQ(create("SINE", {200, 200}), nullptr);
}

// For each type, duplicating arms the tool, a click on the canvas places the copy, and the dialog
// that opens is confirmed. The block made this way must match its source.
TEST_F(DialogTest, DuplicatingAMathFunctionBlockArmsItsOwnTypeWithTheTextsPrefilled)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.type);
        const BlockPtr source = block("id1", 100, 100, c.type);
        source->zParam[1] = "r";
        source->zParam[2] = "a";
        if (*c.names[2])
            source->zParam[3] = "b";
        // Has to come after the parameters, because the caption is built from them.
        source->setCaptionToAction();
        duplicate(source);
        EXPECT_EQ(w().mPendingTool, c.type);
        EXPECT_TRUE(ed().customCursor);
        // OK is pressed without typing anything, so equal contents below prove that the dialog
        // opened with the source's texts.
        scripts.push_back(ok);
        click({400, 300});
        // The collection counts from 1, so the item at count() is the last one added. Had the
        // click placed nothing, this would be the source itself, which the next check catches.
        const BlockPtr copy = state.theBlockCollection.Item(state.theBlockCollection.count());
        ASSERT_NE(copy, source);
        EXPECT_EQ(blockContents(*copy), blockContents(*source));
        state.theBlockCollection.removeShape(copy->theObjectShape);
        // The source must go as well, since the next case uses the key "id1" again.
        state.theBlockCollection.removeShape(source->theObjectShape);
    }
    // With "Load GUI" off the hidden RND dialog is filled (and has built its
    // lists), and nothing is armed.
    const BlockPtr rnd = block("id1", 100, 100, "RND");
    rnd->zParam[2] = "1";
    rnd->zParam[3] = "6";
    select(rnd);
    // The loop above has already used this form. Unloading it makes the handler load a new one, so
    // the 1001 entries below show that filling alone builds the lists, without the dialog being
    // shown.
    host->unload("frmRND");
    state.gLoadGui = false;
    w().propertyDialogs().mnukil_Click(w());
    // Switched back at once, so that the setting is off for this one call only.
    state.gLoadGui = true;
    EXPECT_TRUE(w().mPendingTool.isEmpty());
    auto *d = dynamic_cast<MathFunctionDialog *>(host->loaded("frmRND"));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->combo(1)->count(), 1001);
    EXPECT_EQ(d->combo(1)->currentText(), "1");
    EXPECT_EQ(d->combo(2)->currentText(), "6");
}

TEST_F(DialogTest, MathFunctionFormsShowTheirInstructionAndFormula)
{
    // A null formula stands for a form without a formula label, not for an empty one.
    const struct {
        const char *form, *instruction, *formula;
    } rows[] = {
        {"frmLOG",
         "Select or type in the variable name to store the return value and then select or type in the Log() "
         "applied return variable or value",
         nullptr},
        {"frmMAX", "Select or type in the variable name to return the Max value between variable a and b ...",
         "Max( a , b)"},
        {"frmPoweroF",
         "Select or type in the variable name to store the result of the variable or value of a number (X) power "
         "of a variable or value of exponent number (a)...",
         "Result = X<sup>a</sup>"},
    };
    for (const auto &r : rows) {
        // The forms are loaded but not shown, so the labels must be set by loading alone. The cast
        // to a reference throws if the form is of another type.
        auto &d = dynamic_cast<MathFunctionDialog &>(host->load(r.form));
        EXPECT_EQ(d.lblInstruction->text(), r.instruction);
        EXPECT_EQ(d.lblFormula != nullptr, r.formula != nullptr);
        if (r.formula)
            EXPECT_EQ(d.lblFormula->text(), r.formula);
    }
}
