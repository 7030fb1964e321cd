// The LCD, virtual input and output, virtual pulse and Robot Maze dialogs.
#include "blockedit/dialog_fixture.h"
#include "blockedit/lamp_options.h"
#include "dialogs/install_dialogs.h"
#include "dialogs/lcd_panel.h"
#include "dialogs/maze_dialogs.h"
#include "dialogs/virtual_io_dialogs.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <initializer_list>

namespace {

// Offers two ways to get a block. placed() writes type and parameters straight into the model and
// opens no dialog, which suits edit and duplicate tests, while created() goes through the palette
// and canvas, so a script for the dialog has to be queued before it is called.
struct VirtualDialogs : DialogTest {
    BlockDialogs &install(frmMain &window) override { return installPropertyDialogs(window); }

    // A block of the type placed through the model with zParam1, zParam2, ...
    BlockPtr placed(const QString &type, std::initializer_list<QString> params = {})
    {
        // The count gives both key and position: with two blocks present, the next is id3 at top
        // 140. Steps of 50 leave a gap of 20 between blocks 30 high.
        const int n = state.theBlockCollection.count();
        const BlockPtr b = block(QStringLiteral("id%1").arg(n + 1), 100, 40 + 50 * n, type, 90, 30);
        // Parameters are numbered from 1, so zParam[0] is left alone.
        int i = 1;
        for (const QString &p : params)
            b->zParam[i++] = p;
        // Comes after the type and the parameters are filled in, so that the caption can reflect
        // them.
        b->setCaptionToAction();
        return b;
    }
    // A new block of the palette keyword, made on the canvas below the others.
    BlockPtr created(const QString &keyword)
    {
        // The click must land on bare canvas to create a block. The x of 600 keeps clear of the
        // column that placed() builds at 100, and the y moves down by 50 for each block present.
        return create(keyword, {600, 40.0 + 50 * state.theBlockCollection.count()});
    }
    // Returns the host's own list by reference, so a test sees its state at the moment of the
    // check.
    const QStringList &recent() const { return host->lists.ListBox_vars_vals; }
    // With k = -1 no index matches, so the loop then demands that every lamp is dark.
    static void expectOnlyLit(const LampOptions &options, int k)
    {
        EXPECT_EQ(options.chosen(), k);
        for (int i = 0; i < options.count(); ++i)
            EXPECT_EQ(options.isLit(i), i == k) << "lamp " << i;
    }
};

QString repeat(char c, int n)
{
    return QString(n, QLatin1Char(c));
}

} // namespace

// ---- LCDPanel, vLCDPanel ----

TEST_F(VirtualDialogs, LcdLinesOfSixteenAreAcceptedAndRememberedLineTwoFirst)
{
    onShow<LCDPanel>([](LCDPanel &d) {
        EXPECT_EQ(d.windowTitle(), "16 x 2 LCD Panel");
        EXPECT_EQ(d.findChild<QGroupBox *>("frame")->title(), "Type in the text to appear on LCD Panel");
        EXPECT_FALSE(d.Check1->isChecked());
        // Exactly 16 characters, counting the space at the end, so this is the longest line
        // accepted. The space must also survive into zParam[1].
        d.LCDText1->setEditText("Temperature is: ");
        d.cboxVarName->setEditText("temp");
        d.Check1->click();
        ok(d);
    });
    const BlockPtr b = created("LCDPANEL");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->zAction, "LCDPANEL");
    EXPECT_EQ(b->zParam[1], "Temperature is: ");
    EXPECT_EQ(b->zParam[2], "temp");
    EXPECT_EQ(b->zParam[3], "1");
    EXPECT_EQ(recent(), (QStringList{"temp", "Temperature is: "}));
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(state.gModified);

    // The dialog stayed loaded: the next new block opens with the same texts;
    // both empty and unticked are fine too.
    onShow<LCDPanel>([](LCDPanel &d) {
        // Nothing was loaded from a block here: the texts are those left over from the previous
        // OK.
        EXPECT_EQ(d.LCDText1->currentText(), "Temperature is: ");
        EXPECT_EQ(d.cboxVarName->count(), 2); // the recent list
        d.LCDText1->setEditText("");
        d.cboxVarName->setEditText("");
        // The box is still ticked from the first block, so this click clears it, and OK then
        // stores "0", not an empty text.
        d.Check1->click();
        ok(d);
    });
    const BlockPtr second = created("LCDPANEL");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ((QStringList{second->zParam[1], second->zParam[2], second->zParam[3]}), (QStringList{"", "", "0"}));
}

TEST_F(VirtualDialogs, LcdLineTooLongIsRefusedBeforeAnythingIsWritten)
{
    // Covers both lines and the order of the checks. The second case is 16 letters plus a space,
    // which makes 17, so spaces at the end are counted and not trimmed. In the last case both
    // lines are too long, yet only the message for line one appears, because the first failure
    // ends the check.
    const struct {
        QString line1, line2;
        const char *message;
    } cases[] = {
        {repeat('a', 17), "ok", "Enter only 16 char for Message #1"},
        {repeat('a', 16) + " ", "", "Enter only 16 char for Message #1"},
        {"", repeat('b', 17), "Enter only 16 char for Message #2"},
        {repeat('a', 20), repeat('b', 20), "Enter only 16 char for Message #1"},
    };
    for (const auto &c : cases) {
        // The recorder keeps boxes from earlier cases, and the script expects exactly one.
        ui.boxes.clear();
        onShow<LCDPanel>([&](LCDPanel &d) {
            d.LCDText1->setEditText(c.line1);
            d.cboxVarName->setEditText(c.line2);
            ok(d);
            ASSERT_EQ(ui.boxes.size(), 1u);
            EXPECT_EQ(ui.boxes[0].text, c.message);
            EXPECT_EQ(ui.boxes[0].buttons, platform::MsgButtons::OK);
            EXPECT_EQ(ui.boxes[0].icon, platform::MsgIcon::None);
            EXPECT_EQ(ui.boxes[0].title, "Quellon 6");
            // Still open, the texts in place, the new block untyped.
            EXPECT_FALSE(d.unloadRequested());
            EXPECT_EQ(d.LCDText1->currentText(), c.line1);
            // A new block gets its type only when OK succeeds, so an empty type shows that the
            // refusal came before any writing.
            EXPECT_EQ(w().selectedBlock()->zAction, "");
            // The refused dialog is still open, so the script has to leave it by Exit.
            exit(d);
        });
        EXPECT_EQ(created("LCDPANEL"), nullptr); // Exit removed it
    }
    EXPECT_TRUE(recent().isEmpty());
    EXPECT_EQ(state.theBlockCollection.count(), 0);
}

// Takes three presses of OK in one session: 18 characters in line one are refused, then, with line
// one shortened, 17 in line two are refused, and only the third press is accepted.
TEST_F(VirtualDialogs, LcdEditOfALongStoredLineReportsLineOneThenLineTwo)
{
    const BlockPtr b = placed("LCDPANEL", {repeat('x', 18), repeat('y', 17), "1"});
    const QStringList before = blockContents(*b);
    state.gModified = false;
    onShow<LCDPanel>([&](LCDPanel &d) {
        EXPECT_EQ(d.LCDText1->currentText(), repeat('x', 18)); // shown in full
        EXPECT_TRUE(d.Check1->isChecked());
        ok(d);
        d.LCDText1->setEditText("short");
        ok(d);
        // Line one was already valid at the second press, but the block is still unchanged. Both
        // lengths are checked before either line is written, so a refusal never leaves a
        // half-updated block.
        EXPECT_EQ(blockContents(*b), before);
        d.cboxVarName->setEditText(repeat('y', 16));
        ok(d);
    });
    edit(b);
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].text, "Enter only 16 char for Message #1");
    EXPECT_EQ(ui.boxes[1].text, "Enter only 16 char for Message #2");
    EXPECT_EQ(b->zParam[1], "short");
    EXPECT_EQ(b->zParam[2], repeat('y', 16));
    EXPECT_TRUE(state.gModified);
}

TEST_F(VirtualDialogs, LcdFormatIsTickedOnlyByOne)
{
    // Only the exact text "1" counts as ticked. The value " 1" is neither trimmed nor converted to
    // a number, so it opens unticked.
    for (const char *stored : {"1", "0", "", "yes", " 1"}) {
        const BlockPtr b = placed("vLCDPANEL", {"a", "b", QString::fromLatin1(stored)});
        onShow<vLCDPanel>([&](vLCDPanel &d) {
            EXPECT_EQ(d.Check1->isChecked(), QByteArray(stored) == "1") << stored;
            ok(d);
        });
        edit(b);
        // OK writes the state of the box, not the old text, so "", "yes" and " 1" all turn into
        // "0".
        EXPECT_EQ(b->zParam[3], QByteArray(stored) == "1" ? "1" : "0") << stored;
    }
}

TEST_F(VirtualDialogs, VirtualLcdWritesItsOwnType)
{
    onShow<vLCDPanel>([](vLCDPanel &d) {
        EXPECT_EQ(d.windowTitle(), "Virtual 16 x 2 LCD Panel");
        // The two spaces before LCD belong to the expected title.
        EXPECT_EQ(d.findChild<QGroupBox *>("frame")->title(), "Type in the text to appear on Virtual  LCD Panel");
        EXPECT_EQ(d.vLCDText1->objectName(), "vLCDText1");
        EXPECT_EQ(d.vcboxVarName->objectName(), "vcboxVarName");
        d.vLCDText1->setEditText("Hello");
        d.vcboxVarName->setEditText("count");
        ok(d);
    });
    const BlockPtr b = created("vLCDPANEL");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->zAction, "vLCDPANEL");
    EXPECT_EQ((QStringList{b->zParam[1], b->zParam[2], b->zParam[3]}), (QStringList{"Hello", "count", "0"}));

    // Duplicate fills the hidden dialog; the copy opens with the texts.
    onShow<vLCDPanel>([](vLCDPanel &d) {
        EXPECT_EQ(d.vLCDText1->currentText(), "Hello");
        EXPECT_EQ(d.vcboxVarName->currentText(), "count");
        ok(d);
    });
    // The script is queued first, but the check of the texts happens in the dialog that created()
    // opens afterwards. The copy therefore takes its values from the dialog, not directly from the
    // source block.
    duplicate(b);
    const BlockPtr copy = created("vLCDPANEL");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->zParam[1], "Hello");
}

// ---- Form3 ----

TEST_F(VirtualDialogs, InputFiveIsStoredAndRemembered)
{
    onShow<Form3>([](Form3 &d) {
        EXPECT_EQ(d.windowTitle(), "Digital Input ");
        // Member names and object names are shifted against each other: cmdOK is the object
        // "Command1", while the member Command1 is the object "Command2". Looking a button up by
        // object name therefore needs care.
        EXPECT_EQ(d.cmdOK->objectName(), "Command1");
        EXPECT_EQ(d.Command1->objectName(), "Command2");
        // The name box exists but can be neither seen nor used, so the options are the only way to
        // enter an input.
        EXPECT_FALSE(d.cboxVarName->isVisible());
        EXPECT_FALSE(d.cboxVarName->isEnabled());
        EXPECT_EQ(d.Option1->option(5)->text(), "Input - 5");
        expectOnlyLit(*d.Option1, -1);
        d.Option1->option(5)->click();
        expectOnlyLit(*d.Option1, 5);
        EXPECT_EQ(d.Option1->litColour(), LampOptions::Lit::Green);
        ok(d);
    });
    const BlockPtr b = created("INP");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->zAction, "INP");
    // Option 5 becomes "i5" and goes into the second parameter. The first one stays empty.
    EXPECT_EQ(b->zParam[2], "i5");
    EXPECT_EQ(b->zParam[1], "");
    EXPECT_EQ(recent(), QStringList{"i5"});
}

TEST_F(VirtualDialogs, InputNamesNotOfferedExactlyChooseNothingAndAreKept)
{
    // Each value misses a valid name in its own way: wrong case, a number not offered, a leading
    // space, no letter, and nothing at all. OK with no option chosen must not write over any of
    // them.
    for (const char *stored : {"I2", "i8", " i2", "2", ""}) {
        const BlockPtr b = placed("INP", {"", QString::fromLatin1(stored)});
        onShow<Form3>([&](Form3 &d) {
            expectOnlyLit(*d.Option1, -1);
            ok(d);
        });
        edit(b);
        EXPECT_EQ(b->zParam[2], stored);
    }
    const BlockPtr two = placed("INP", {"", "i2"});
    onShow<Form3>([](Form3 &d) {
        expectOnlyLit(*d.Option1, 2);
        ok(d);
    });
    edit(two);
    EXPECT_EQ(two->zParam[2], "i2");
    // OK remembers the stored name even when it matched no option, in the order of the edits. "I2"
    // and "i2" count as different entries, and the empty name is left out.
    EXPECT_EQ(recent(), (QStringList{"I2", "i8", " i2", "2", "i2"}));
}

// ---- Form2 ----

TEST_F(VirtualDialogs, OutputDialogTypesByLogicAndKeepsItsChoicesForTheNextBlock)
{
    // Three blocks are made one after the other with the same dialog. The first accepts the
    // defaults, the second changes both controls, and the third touches nothing, so what it stores
    // must come from the second.
    onShow<Form2>([](Form2 &d) {
        EXPECT_EQ(d.windowTitle(), "Digital Output");
        EXPECT_EQ(d.cboxStringOperation->currentText(), "ON");
        EXPECT_FALSE(d.cboxStringOperation->isEditable());
        expectOnlyLit(*d.Option1, -1);
        ok(d);
    });
    const BlockPtr fresh = created("DIO");
    ASSERT_NE(fresh, nullptr);
    // The keyword DIO is never stored as the type: the logic list decides between DIO-ON and
    // DIO-OFF.
    EXPECT_EQ(fresh->zAction, "DIO-ON");
    // Leaving the output unchosen is accepted and stores an empty name.
    EXPECT_EQ(fresh->zParam[1], "");

    onShow<Form2>([](Form2 &d) {
        d.cboxStringOperation->setCurrentIndex(1);
        d.Option1->option(5)->click();
        EXPECT_EQ(d.Option1->option(5)->text(), "Output 5");
        ok(d);
    });
    const BlockPtr off = created("DIO");
    ASSERT_NE(off, nullptr);
    EXPECT_EQ(off->zAction, "DIO-OFF");
    // The name is the capital letter O followed by the option's index.
    EXPECT_EQ(off->zParam[1], "O5");

    onShow<Form2>([](Form2 &d) {
        EXPECT_EQ(d.cboxStringOperation->currentText(), "OFF");
        expectOnlyLit(*d.Option1, 5);
        ok(d);
    });
    const BlockPtr next = created("DIO");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->zAction, "DIO-OFF");
    EXPECT_EQ(next->zParam[1], "O5");
    // Output names stay off the recent list, unlike the input names of Form3.
    EXPECT_TRUE(recent().isEmpty());
}

TEST_F(VirtualDialogs, OutputEditShowsTheStoredLogicAndOutput)
{
    const BlockPtr seven = placed("DIO-OFF", {"O7"});
    onShow<Form2>([](Form2 &d) {
        EXPECT_EQ(d.cboxStringOperation->currentText(), "OFF");
        expectOnlyLit(*d.Option1, 7);
        // Switching the logic during an edit changes the block's type from DIO-OFF to DIO-ON,
        // while the output chosen before is written back as it was.
        d.cboxStringOperation->setCurrentIndex(0);
        ok(d);
    });
    edit(seven);
    EXPECT_EQ(seven->zAction, "DIO-ON");
    EXPECT_EQ(seven->zParam[1], "O7");
    // "00" (digits) and "o3" are no output names.
    for (const char *stored : {"00", "o3", "O8", "3"}) {
        const BlockPtr b = placed("DIO-ON", {QString::fromLatin1(stored)});
        onShow<Form2>([](Form2 &d) {
            expectOnlyLit(*d.Option1, -1);
            ok(d);
        });
        edit(b);
        EXPECT_EQ(b->zParam[1], stored);
    }
}

// ---- vPulseOut ----

TEST_F(VirtualDialogs, PulseOutputThreeWithTheTimingUntouched)
{
    onShow<vPulseOut>([](vPulseOut &d) {
        EXPECT_EQ(d.windowTitle(), "Virtual Pulse Output");
        // The time has a default, so choosing an output is enough to complete the block.
        EXPECT_EQ(d.cboxStringOperation->currentText(), "0.01");
        EXPECT_EQ(d.cboxStringOperation->count(), 16);
        EXPECT_EQ(d.cboxStringOperation->itemText(10), "1.0");
        d.Option1->option(3)->click();
        ok(d);
    });
    const BlockPtr b = created("vPulseOUT");
    ASSERT_NE(b, nullptr);
    // The output is stored as a bare digit, "3", without the letter that Form2 puts in front.
    EXPECT_EQ((QStringList{b->zAction, b->zParam[1], b->zParam[2]}), (QStringList{"vPulseOUT", "3", "0.01"}));

    onShow<vPulseOut>([](vPulseOut &d) {
        // The time box is editable, and the text typed into it is stored unchanged.
        d.cboxStringOperation->setEditText("0.25");
        ok(d);
    });
    const BlockPtr typed = created("vPulseOUT");
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->zParam[1], "3"); // still chosen on the loaded dialog
    EXPECT_EQ(typed->zParam[2], "0.25");
    EXPECT_TRUE(recent().isEmpty());
}

TEST_F(VirtualDialogs, PulseEditAndDuplicate)
{
    const BlockPtr six = placed("vPulseOUT", {"6", "1.2"});
    onShow<vPulseOut>([](vPulseOut &d) {
        expectOnlyLit(*d.Option1, 6);
        EXPECT_EQ(d.cboxStringOperation->currentText(), "1.2");
        ok(d);
    });
    edit(six);
    EXPECT_EQ((QStringList{six->zParam[1], six->zParam[2]}), (QStringList{"6", "1.2"}));

    // "O6" would be a valid name for Form2, but this dialog knows only digits. It therefore
    // selects nothing and survives OK.
    const BlockPtr letter = placed("vPulseOUT", {"O6", "x"});
    onShow<vPulseOut>([](vPulseOut &d) {
        expectOnlyLit(*d.Option1, -1);
        ok(d);
    });
    edit(letter);
    EXPECT_EQ(letter->zParam[1], "O6");

    // The values differ from those of the two blocks edited before, so a dialog still showing
    // older values would fail the checks in the script.
    const BlockPtr source = placed("vPulseOUT", {"2", "1.5"});
    onShow<vPulseOut>([](vPulseOut &d) {
        EXPECT_EQ(d.cboxStringOperation->currentText(), "1.5");
        expectOnlyLit(*d.Option1, 2);
        ok(d);
    });
    duplicate(source);
    const BlockPtr copy = created("vPulseOUT");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ((QStringList{copy->zParam[1], copy->zParam[2]}), (QStringList{"2", "1.5"}));
    // Making and accepting the copy must not reach back into the block it came from.
    EXPECT_EQ(source->zParam[2], "1.5");
}

// ---- Form11, Form13 ----

TEST_F(VirtualDialogs, TurnStoresItsTextAsTypedAndMoveRoundTrips)
{
    onShow<Form13>([](Form13 &d) {
        EXPECT_EQ(d.windowTitle(), "Direction");
        // The initial text is not the first entry of the list, which is "Right", so selecting
        // index 0 by default would change what an untouched dialog stores.
        EXPECT_EQ(d.mRG->currentText(), "Up");
        EXPECT_EQ(d.mRG->count(), 4);
        EXPECT_EQ(d.mRG->itemText(0), "Right");
        ok(d);
    });
    const BlockPtr up = created("MRG");
    ASSERT_NE(up, nullptr);
    EXPECT_EQ((QStringList{up->zAction, up->zParam[1]}), (QStringList{"MRG", "Up"}));

    onShow<Form13>([](Form13 &d) {
        EXPECT_EQ(d.mRG->currentText(), "Up"); // kept by the loaded dialog
        // The text goes into the block in capitals as typed, without being matched to an entry of
        // the list.
        d.mRG->setEditText("LEFT");
        ok(d);
    });
    const BlockPtr typed = created("MRG");
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->zParam[1], "LEFT");

    const BlockPtr move = placed("MFWD", {"50"});
    onShow<Form11>([](Form11 &d) {
        EXPECT_EQ(d.windowTitle(), "Move Forward");
        EXPECT_EQ(d.findChild<QGroupBox *>("frame")->title(), "Enter Move distance value in milimeter (MM)");
        EXPECT_EQ(d.MFwd->text(), "50");
        ok(d);
    });
    edit(move);
    EXPECT_EQ((QStringList{move->zAction, move->zParam[1]}), (QStringList{"MFWD", "50"}));

    onShow<Form11>([](Form11 &d) {
        // The 50 shown while editing the other block must not carry over into a new one.
        EXPECT_EQ(d.MFwd->text(), ""); // a fresh dialog
        // The distance is not restricted to digits: a word is stored as it stands.
        d.MFwd->setText("steps");
        ok(d);
    });
    const BlockPtr named = created("MFWD");
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->zParam[1], "steps");
    EXPECT_TRUE(recent().isEmpty());
    EXPECT_EQ(host->lists.ListBox_functions.size(), 5);
}

// ---- Every dialog ----

TEST_F(VirtualDialogs, ExitAfterChangesLeavesEveryBlockByteIdentical)
{
    // Each row carries its own change, because the dialogs have different controls. The casts are
    // to references, so a dialog of the wrong type throws std::bad_cast instead of being skipped
    // quietly.
    const struct {
        const char *type;
        std::initializer_list<QString> params;
        std::function<void(PropertyDialog &)> change;
    } cases[] = {
        {"LCDPANEL", {"one", "two", "1"},
         [](PropertyDialog &d) {
             auto &l = dynamic_cast<LCDPanel &>(d);
             l.LCDText1->setEditText("changed");
             l.Check1->click();
         }},
        {"vLCDPANEL", {"one", "two", "0"},
         [](PropertyDialog &d) { dynamic_cast<vLCDPanel &>(d).vcboxVarName->setEditText("x"); }},
        {"INP", {"keep", "i1"}, [](PropertyDialog &d) { dynamic_cast<Form3 &>(d).Option1->option(6)->click(); }},
        {"DIO-ON", {"O1"},
         [](PropertyDialog &d) {
             auto &f = dynamic_cast<Form2 &>(d);
             f.cboxStringOperation->setCurrentIndex(1);
             f.Option1->option(4)->click();
         }},
        {"vPulseOUT", {"1", "0.5"},
         [](PropertyDialog &d) {
             auto &f = dynamic_cast<vPulseOut &>(d);
             f.cboxStringOperation->setEditText("9");
             f.Option1->option(0)->click();
         }},
        {"MFWD", {"10"}, [](PropertyDialog &d) { dynamic_cast<Form11 &>(d).MFwd->setText("99"); }},
        {"MRG", {"Left"}, [](PropertyDialog &d) { dynamic_cast<Form13 &>(d).mRG->setEditText("Down"); }},
    };
    for (const auto &c : cases) {
        const BlockPtr b = placed(QString::fromLatin1(c.type), c.params);
        // Lies beyond the parameters of every row, so the comparison is not limited to the fields
        // a dialog shows.
        b->zParam[12] = "other";
        const QStringList before = blockContents(*b);
        // Reset after the block is set up, so the flag reports on the edit alone.
        state.gModified = false;
        // The script refers to c by reference, which works because edit(b) runs it within the same
        // pass of the loop.
        scripts.push_back([&](PropertyDialog &d) {
            c.change(d);
            exit(d);
        });
        edit(b);
        EXPECT_EQ(blockContents(*b), before) << c.type;
        EXPECT_FALSE(state.gModified) << c.type;
    }
    // Checked once after all the rows: a name remembered by any of the dialogs would still be on
    // the list.
    EXPECT_TRUE(recent().isEmpty());
}
