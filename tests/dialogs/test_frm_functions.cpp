// The built-in functions dialog frmFunctions, driven through the editor:
// new FUNC blocks, Edit and Duplicate of each page's type, the colour
// sliders, the clock, the file pickers, and the stored blocks run through
// their block cases.
#include "board/board_blocks.h"
#include "board/board_link.h"
#include "controls/tcroll_bar.h"
#include "device_dialog_fixture.h"
#include "dialogs/frm_functions.h"
#include "interpreter/interpreter.h"
#include "interpreter/stopwatch.h"
#include "model/run_error.h"
#include "platform/media_files.h"
#include "platform/time_text.h"
#include "support/fake_clock.h"
#include "support/flow_builder.h"
#include "support/simulated_board.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

using Fn = frmFunctions;

// Parameters are numbered from 1, so the list starts at zParam[1] and entry 0 of the result is
// parameter 1.
QStringList params(const cBlock &b, int count)
{
    QStringList p;
    for (int i = 1; i <= count; ++i)
        p << b.zParam[i];
    return p;
}

// The page buttons that are enabled, by form name.
QStringList enabledButtons(const Fn &d)
{
    // Names are gathered in index order, so the result can be compared directly with a list such
    // as kAllButtons.
    QStringList names;
    for (int n = 1; n <= 9; ++n) {
        if (d.FB[n]->Enabled())
            names << d.FB[n]->objectName();
    }
    return names;
}

const QStringList kAllButtons{"FB1", "FB2", "FB3", "FB4", "FB5", "FB6", "FB7", "FB8", "FB9"};

// One step of a block's copy in an interpreter of its own whose board port
// is a board link over a simulated board; what reached the board.
struct OneStep {
    // Members are built in the order of declaration. The program state has to come before the
    // interpreter, the link and the flow builder, since each of them is given a reference to it.
    SimulatedBoard board;
    ProgramState state;
    Interpreter run{state};
    BoardLink link{state};
    FlowBuilder flow{state};

    // The simulated board is mapped to port 8 before the port is opened, as the open below asks
    // for that number. The check is an EXPECT because a fatal ASSERT cannot be used in a
    // constructor.
    OneStep()
    {
        board.mapAs(8);
        run.setBoardPort(&link);
        registerBoardBlocks(run.blocks(), link.state);
        EXPECT_TRUE(link.port.SerOpen(8));
    }
    // The destructor body runs before the members are destroyed, so the port is closed while the
    // board and the link still exist.
    ~OneStep() { link.port.SerClose(); }

    // Runs the block; the message window's text ("" when it ended well).
    QString step(const cBlock &block)
    {
        // A new block of the same type receives parameters 1 to 15, so running it leaves the
        // dialog's block untouched. Its caption is not carried over.
        const QString key = flow.block(block.zAction);
        for (int i = 1; i <= 15; ++i)
            flow.item(key)->zParam[i] = block.zParam[i];
        // The STOP block gives the copy a successor. Messages are cleared afterwards, so the
        // returned text belongs to this step alone, even when step is called repeatedly on one
        // OneStep.
        flow.line(key, flow.block("STOP"));
        state.messages.clear();
        run.gCurrentBlock = flow.item(key);
        run.timerRunner_Timer();
        return state.messages.text();
    }
    QList<QByteArray> wire()
    {
        // The condition can never become true, so this call just lets time pass for lines still on
        // their way before the received ones are read.
        SimulatedBoard::waitFor([] { return false; }, 50);
        return board.receivedLines();
    }
};

// Fixture for the tests below: it adds the way a new FUNC block is made to what the device dialog
// fixture offers.
struct Functions : DeviceDialogTest {
    // A FUNC block placed on the canvas, its dialog worked by the script.
    BlockPtr newFunction(std::function<void(Fn &)> script)
    {
        // The script is queued first because create opens the dialog. The count is taken before
        // the block exists, which puts the first one at 40 and the next at 90. The result is null
        // when the script leaves a fresh dialog with Exit.
        onShow<Fn>(std::move(script));
        const int n = state.theBlockCollection.count();
        return create("FUNC", {600, 40.0 + 50 * n});
    }
    const RecordedBox *lastBox() const { return ui.boxes.empty() ? nullptr : &ui.boxes.back(); }
};

} // namespace

// ---- The frame: pages, mode, OK ----

TEST_F(Functions, FreshDialogShowsPageZeroAsksForAFunctionThenWritesTheChosenPage)
{
    // Page 0 is visible from the start, yet the mode "." means that no function has been chosen.
    // OK is therefore refused with a message and the dialog stays open until a page button sets a
    // type.
    const BlockPtr b = newFunction([this](Fn &d) {
        EXPECT_EQ(d.windowTitle(), "Functions Ver 2.1");
        EXPECT_EQ(d.shownPage(), 0);
        EXPECT_EQ(d.frame[0]->title(), "OutBit()");
        EXPECT_EQ(d.mode(), ".");
        EXPECT_EQ(enabledButtons(d), kAllButtons);
        ok(d);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, "Choose a function first.");
        EXPECT_EQ(ui.boxes[0].title, "Quellon 6");
        EXPECT_EQ(ui.boxes[0].icon, platform::MsgIcon::Information);
        EXPECT_FALSE(d.unloadRequested());
        d.FB[1]->performClick();
        EXPECT_EQ(d.mode(), "OUTBIT");
        ok(d);
    });
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->zAction, "OUTBIT");
    // Five pairs of pin code and value: with nothing ticked the codes are empty while the values
    // are still written as "0".
    EXPECT_EQ(params(*b, 10), (QStringList{"", "0", "", "0", "", "0", "", "0", "", "0"}));
    EXPECT_EQ(b->sCaption, " OUTBIT(0,0,0,0,0) ");
    EXPECT_TRUE(state.gModified);
}

TEST_F(Functions, ExitOnAFreshDialogRemovesTheNewBlock)
{
    // Exit drops the block that create had already placed, so both the result and the collection
    // are empty.
    EXPECT_EQ(newFunction([](Fn &d) { exit(d); }), nullptr);
    EXPECT_EQ(state.theBlockCollection.count(), 0);
}

TEST_F(Functions, PageButtonsStandInTheirColumnAndChooseTheirPages)
{
    // The rows follow the column from top to bottom, not the button numbers: 7 comes before 6, and
    // 9 before 8. The page numbers do not follow the button numbers either, so both are listed.
    struct Row {
        int button;
        const char *caption;
        int page;
        const char *type;
        const char *frameCaption;
    };
    const Row rows[] = {
        {1, "OutBit()", 0, "OUTBIT", "OutBit()"},        {2, "RGB()", 1, "RGBCODE", "RGB()"},
        {3, "TimeSet()", 2, "TIMESET1", "TimeSet()"},    {7, "Clock()", 6, "EClock", "Clock()"},
        {6, "ShowNumber()", 5, "ShowNumber", "ShowNumer()"}, {5, "Image()", 4, "ImageViewer", "Image()"},
        {4, "Audio()", 3, "AudioPlayer", "Audio()"},     {9, "P_Output()", 8, "P_OUTPUT", "Digital Output"},
        {8, "Stop Watch", 9, "StopWatch", "Stop Watch"},
    };
    newFunction([&](Fn &d) {
        d.show(); // for the geometry of the column
        // Starts below any valid position, so the first button passes the comparison at y = 0 as
        // well.
        int lastY = -1;
        for (const Row &r : rows) {
            XpBs *b = d.FB[r.button];
            EXPECT_EQ(b->Caption(), r.caption);
            EXPECT_GT(b->y(), lastY) << r.caption; // top to bottom in this order
            lastY = b->y();
            EXPECT_EQ(b->cursor().shape(), Qt::PointingHandCursor);
            b->performClick();
            EXPECT_EQ(d.shownPage(), r.page) << r.caption;
            EXPECT_EQ(d.mode(), r.type);
            EXPECT_EQ(d.frame[r.page]->title(), r.frameCaption);
            // Counts the frames that are not hidden, which proves that choosing a page also hides
            // the one shown before.
            int visible = 0;
            for (FunctionPage *f : d.frame)
                visible += f->isHidden() ? 0 : 1;
            EXPECT_EQ(visible, 1);
        }
        // The LoadCell page exists but has no button, so it can be reached by editing or
        // duplicating such a block, not from the column.
        EXPECT_EQ(d.frame[7]->title(), "LoadCell()");
        EXPECT_EQ(d.pageButton(7), nullptr);
        // Label4 stands left of OK.
        EXPECT_LT(d.Label4->mapTo(&d, QPoint()).x(), d.cmdOK->mapTo(&d, QPoint()).x());
        d.hide();
        exit(d);
    });
}

TEST_F(Functions, SeveralPagePicksWriteOnlyTheLastPage)
{
    // Three pages are filled in one after the other. The tick and the 12 must not leak into the
    // block: the type and the parameters come from the page chosen last.
    const BlockPtr b = newFunction([](Fn &d) {
        d.FB[1]->performClick();
        d.outBit->Check1[0]->setChecked(true);
        d.FB[2]->performClick();
        d.cboxOperand1->setEditText("12");
        d.FB[6]->performClick();
        d.Combo5->setEditText("n");
        ok(d);
    });
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->zAction, "ShowNumber");
    EXPECT_EQ(params(*b, 3), (QStringList{"n", "", ""}));
    EXPECT_EQ(b->sCaption, " ShowNumber(n) ");
}

TEST_F(Functions, OkKeepsTheDialogLoadedSoTheNextFunctionOpensOnTheSamePage)
{
    newFunction([](Fn &d) {
        d.FB[6]->performClick();
        d.Combo5->setEditText("count");
        ok(d);
    });
    // No page button is pressed in this script. The mode left by the first OK is enough for OK to
    // be accepted at once, with the old text going into the second block.
    const BlockPtr second = newFunction([](Fn &d) {
        EXPECT_EQ(d.mode(), "ShowNumber");
        EXPECT_EQ(d.shownPage(), 5);
        EXPECT_EQ(d.Combo5->currentText(), "count");
        ok(d);
    });
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->zParam[1], "count");
}

TEST_F(Functions, ValueBoxesOfferAndRememberTheRecentValuesInOrder)
{
    newFunction([](Fn &d) {
        d.FB[8]->performClick();
        // This box is filled first but its value ends up last in the list: values are remembered
        // in the dialog's own order of boxes, not in the order of typing. The "0" in front comes
        // from the colour boxes.
        d.Combo8->setEditText("lap");
        d.cboxOperand4->setEditText("t");
        d.Combo3->setEditText("now");
        d.Combo4->setEditText("15");
        d.Combo5->setEditText("n");
        d.Combo6->setEditText("kg");
        d.Combo7->setEditText("pin");
        ok(d);
    });
    // Every box is remembered, whatever page is shown; "0" only once.
    EXPECT_EQ(recent(), (QStringList{"0", "t", "now", "15", "n", "kg", "pin", "lap"}));
    newFunction([](Fn &d) {
        // Three boxes from different pages are compared because they share one list of recent
        // values: eight entries, with "lap" at index 7.
        for (QComboBox *box : {d.cboxOperand1, d.Combo6, d.Combo4}) {
            ASSERT_EQ(box->count(), 8);
            EXPECT_EQ(box->itemText(7), "lap");
        }
        EXPECT_EQ(d.Combo6->currentText(), "kg"); // the typed text stays
        EXPECT_EQ(d.timeSet->Combo1->count(), 24);  // the hour list is its own
        exit(d);
    });
}

TEST_F(Functions, HourAndMinuteListsMatchTheClock)
{
    // Both lists start at 0, so they end at 23 and 59. They are copied out first, which lets size
    // and ends be checked together.
    newFunction([](Fn &d) {
        QStringList hours, minutes;
        for (int i = 0; i < d.timeSet->Combo1->count(); ++i)
            hours << d.timeSet->Combo1->itemText(i);
        for (int i = 0; i < d.timeSet->Combo2->count(); ++i)
            minutes << d.timeSet->Combo2->itemText(i);
        EXPECT_EQ(hours.size(), 24);
        EXPECT_EQ(hours.front(), "0");
        EXPECT_EQ(hours.back(), "23");
        EXPECT_EQ(minutes.size(), 60);
        EXPECT_EQ(minutes.back(), "59");
        EXPECT_TRUE(d.timeSet->Combo1->currentText().isEmpty());
        exit(d);
    });
}

namespace {

// A dialog whose write fails half-way, for the frame's recovery.
struct FailingFunctions : frmFunctions {
    using frmFunctions::frmFunctions;
    // Public and switchable, so a script can let the second OK succeed on the same dialog object.
    bool fail = true;
    // The real write comes first and the error after it. The block has therefore already been
    // changed when the failure occurs, and the dialog has to restore it rather than merely skip
    // the write.
    void writeBlock(cBlock &block) override
    {
        frmFunctions::writeBlock(block);
        if (fail)
            throw RunError::typeMismatch();
    }
};

} // namespace

TEST_F(Functions, FailureInOkPutsTheBlockBackAndKeepsTheDialogOpen)
{
    // The replacement has to be registered before the dialog is first opened, since the factory is
    // what creates the form. The script's cast to FailingFunctions relies on it.
    host->registerDialog("frmFunctions", [](BlockDialogs &h) { return new FailingFunctions(h); });
    const BlockPtr b = placed("ShowNumber", {"old"}, 40);
    const QStringList before = blockContents(*b);
    // Cleared so that the final check shows the flag being set by the OK that worked, not left
    // over from placing the block.
    state.gModified = false;
    onShow<Fn>([&](Fn &d) {
        d.Combo5->setEditText("new");
        ok(d);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, "Error saving block: Type mismatch (Error 13)");
        EXPECT_EQ(ui.boxes[0].title, "Block Save Error");
        EXPECT_EQ(ui.boxes[0].icon, platform::MsgIcon::Exclamation);
        EXPECT_FALSE(d.unloadRequested());
        // The block must equal its contents from before the dialog opened, although the write had
        // already put "new" into it.
        EXPECT_EQ(blockContents(*b), before);
        // Still open: a second OK that works stores the block.
        static_cast<FailingFunctions &>(d).fail = false;
        ok(d);
    });
    edit(b);
    EXPECT_EQ(b->zParam[1], "new");
    EXPECT_TRUE(state.gModified);
}

// ---- Edit and Duplicate ----

TEST_F(Functions, EditLocksThePageButtonsToTheBlocksType)
{
    // One row per type with its page and the single button that stays enabled. For LoadCell the
    // list is empty: it has no button, so editing it leaves all nine disabled.
    struct Row {
        const char *type;
        int page;
        QStringList enabled;
    };
    const Row rows[] = {
        {"OUTBIT", 0, {"FB1"}},    {"RGBCODE", 1, {"FB2"}},     {"TIMESET1", 2, {"FB3"}},
        {"AudioPlayer", 3, {"FB4"}}, {"ImageViewer", 4, {"FB5"}}, {"ShowNumber", 5, {"FB6"}},
        {"EClock", 6, {"FB7"}},    {"LoadCell", 7, {}},         {"P_OUTPUT", 8, {"FB9"}},
        {"StopWatch", 9, {"FB8"}},
    };
    for (const Row &r : rows) {
        // The same "x" serves every type, even where it is no valid value, because the test looks
        // at page, mode and buttons and not at the parameters.
        const BlockPtr b = placed(r.type, {"x"}, 40);
        onShow<Fn>([&](Fn &d) {
            EXPECT_EQ(d.shownPage(), r.page) << r.type;
            EXPECT_EQ(d.mode(), r.type);
            EXPECT_EQ(enabledButtons(d), r.enabled) << r.type;
            ok(d);
        });
        edit(b);
        EXPECT_EQ(b->zAction, r.type);
        EXPECT_EQ(host->loaded("frmFunctions"), nullptr); // unloaded after every edit
    }
}

TEST_F(Functions, DuplicateLeavesTheButtonsEnabledAndArmsTheTypeName)
{
    // The armed tool carries the block's own type, not "FUNC" as for a new function. That is how
    // the dialog opened by the click can start on the LoadCell page, which no button leads to.
    const BlockPtr source = placed("LoadCell", {"kg"}, 40);
    duplicate(source);
    EXPECT_EQ(w().mPendingTool, "LoadCell");
    onShow<Fn>([](Fn &d) {
        EXPECT_EQ(d.shownPage(), 7);
        EXPECT_EQ(d.mode(), "LoadCell");
        EXPECT_EQ(d.Combo6->currentText(), "kg");
        EXPECT_EQ(enabledButtons(d), kAllButtons);
        ok(d);
    });
    click({600, 300});
    const BlockPtr copy = state.theBlockCollection.Item(state.theBlockCollection.count());
    ASSERT_NE(copy, source);
    EXPECT_EQ(copy->zAction, "LoadCell");
    EXPECT_EQ(copy->zParam[1], "kg");
    EXPECT_EQ(copy->sCaption, "LoadCell(kg)");
}

TEST_F(Functions, DuplicatedFunctionMayBecomeAnotherPage)
{
    const BlockPtr source = placed("TIMESET1", {"7", "30", "t", "15"}, 40);
    // Duplicating leaves the page buttons enabled, so the copy can change its type before OK. The
    // source is checked at the end to show that the dialog worked on the copy.
    onShow<Fn>([](Fn &d) {
        d.FB[9]->performClick();
        d.Combo7->setEditText("5");
        ok(d);
    });
    const BlockPtr copy = duplicated(source);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->zAction, "P_OUTPUT");
    EXPECT_EQ(copy->zParam[1], "5");
    EXPECT_EQ(params(*source, 4), (QStringList{"7", "30", "t", "15"}));
}

TEST_F(Functions, EditAndExitLeavesTheBlockUnchanged)
{
    const BlockPtr b = placed("AudioPlayer", {"a.wav", "Stop"}, 40);
    const QStringList before = blockContents(*b);
    state.gModified = false;
    // The typed name stays in the dialog: Exit writes nothing back, so neither the block nor the
    // modified flag may change.
    onShow<Fn>([](Fn &d) {
        d.audio->txtFile->setText("other.wav");
        exit(d);
    });
    edit(b);
    EXPECT_EQ(blockContents(*b), before);
    EXPECT_FALSE(state.gModified);
}

// ---- OUTBIT ----

TEST_F(Functions, OutBitStoresTickedPinsAndRunsThroughTheBoardCase)
{
    // Row k stands for pin 6 + k. Option1[2k] is ON and Option1[2k + 1] is OFF, and the row is
    // stored in parameters 2k + 1 and 2k + 2. For pin 7, k is 1, so a tick with ON gives "S21" and
    // "1" in parameters 3 and 4.
    const BlockPtr b = newFunction([](Fn &d) {
        d.FB[1]->performClick();
        EXPECT_EQ(d.outBit->pinLabels[1]->text(), "Pin 7");
        for (int k = 0; k < 5; ++k)
            EXPECT_TRUE(d.outBit->Option1[2 * k + 1]->isChecked()); // OFF at design
        d.outBit->Check1[1]->setChecked(true);
        d.outBit->Option1[2]->setChecked(true); // pin 7 ON
        d.outBit->Check1[4]->setChecked(true);  // pin 10 OFF
        // Without the tick the ON choice is lost: parameters 5 and 6 are stored as "" and "0", and
        // the caption shows 0 for this pin.
        d.outBit->Option1[4]->setChecked(true); // pin 8 ON but not ticked
        ok(d);
    });
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(params(*b, 10), (QStringList{"", "0", "S21", "1", "", "0", "", "0", "S51", "0"}));
    EXPECT_EQ(b->sCaption, " OUTBIT(0,1,0,0,0) ");

    OneStep run;
    EXPECT_EQ(run.step(*b), "");
    // Two lines for the two ticked pins. The three rows with an empty code send nothing, although
    // they hold a "0" as value.
    EXPECT_EQ(run.wire(), (QList<QByteArray>{"c", "j"}));
}

TEST_F(Functions, OutBitEditTicksExactCodesAndOnlyOneSelectsOn)
{
    // Each pair tests one near miss: "ON" and " 1" are not exactly "1" and select OFF, while "s31"
    // in lower case leaves the box unticked though its "1" still selects ON.
    const BlockPtr b = placed("OUTBIT", {"S11", "ON", "S21", "1", "s31", "1", "S41", "0", "S51", " 1"}, 40);
    onShow<Fn>([](Fn &d) {
        const bool ticked[] = {true, true, false, true, true};
        const bool on[] = {false, true, true, false, false};
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(d.outBit->Check1[k]->isChecked(), ticked[k]) << k;
            EXPECT_EQ(d.outBit->Option1[2 * k]->isChecked(), on[k]) << k;
            EXPECT_EQ(d.outBit->Option1[2 * k + 1]->isChecked(), !on[k]) << k;
        }
        ok(d);
    });
    edit(b);
    // OK normalises what it read: "ON" and " 1" become "0", and the pair with the unknown code
    // becomes "" and "0".
    EXPECT_EQ(params(*b, 10), (QStringList{"S11", "0", "S21", "1", "", "0", "S41", "0", "S51", "0"}));
}

// ---- RGBCODE ----

TEST_F(Functions, RgbSliderWritesItsBoxAndThePreviewButTypingMovesNothing)
{
    const BlockPtr b = newFunction([](Fn &d) {
        d.FB[2]->performClick();
        // The preview starts white although the boxes show 0. It takes a colour once a slider
        // moves, as the next steps show.
        EXPECT_EQ(d.rgb->previewColour(), QColor(Qt::white));
        EXPECT_EQ(d.cboxOperand2->currentText(), "0");
        EXPECT_EQ(d.rgb->HScroll9->Max(), 255);
        // The second slider is the green part: its value goes into the second box, and the other
        // two count as 0 in the preview.
        d.rgb->HScroll9->setValue(128);
        EXPECT_EQ(d.cboxOperand2->currentText(), "128");
        EXPECT_EQ(d.rgb->previewColour(), QColor(0, 128, 0));
        // A typed value is neither limited to 255 nor passed on to the slider, so 500 reaches the
        // block as it stands. An emptied box is likewise stored empty.
        d.cboxOperand1->setEditText("500");
        EXPECT_EQ(d.rgb->HScroll1->Value(), 0);
        EXPECT_EQ(d.rgb->previewColour(), QColor(0, 128, 0));
        d.cboxOperand3->setEditText("");
        ok(d);
    });
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->zAction, "RGBCODE");
    EXPECT_EQ(params(*b, 3), (QStringList{"500", "128", ""}));
}

TEST_F(Functions, RgbEditMovesSlidersToTheLeadingNumberAndLeavesNamesAlone)
{
    // The stored text, what the box shows and where the slider ends up. The leading number is
    // rounded, halves going to the even neighbour (2.5 gives 2, 3.5 gives 4), and limited to 0 to
    // 255. The moved slider then writes its value into the box, so "12abc" becomes "12". Texts
    // that begin with a letter or underscore are taken as names and stay.
    struct Row {
        QString stored;
        QString shown;
        int slider;
    };
    const Row rows[] = {
        {"300", "255", 255}, {"r", "r", 0},       {"12abc", "12", 12}, {"speed", "speed", 0},
        {"_x", "_x", 0},     {"2.5", "2", 2},     {"3.5", "4", 4},     {" 7", "7", 7},
        {"1e9", "255", 255},
        // Already the slider's value: no Change, the text stays.
        {"-4", "-4", 0},     {"0.4", "0.4", 0},
    };
    for (const Row &r : rows) {
        // The other two colours are 0, so the preview can differ from white only through the red
        // slider.
        const BlockPtr b = placed("RGBCODE", {r.stored, "0", "0"}, 40);
        onShow<Fn>([&](Fn &d) {
            EXPECT_EQ(d.cboxOperand1->currentText(), r.shown) << r.stored.toStdString();
            EXPECT_EQ(d.rgb->HScroll1->Value(), r.slider) << r.stored.toStdString();
            // The preview follows a slider that moved; else it stays white.
            EXPECT_EQ(d.rgb->previewColour(), r.slider ? QColor(r.slider, 0, 0) : QColor(Qt::white));
            exit(d);
        });
        edit(b);
        EXPECT_EQ(b->zParam[1], r.stored); // Exit keeps the block
    }
}

TEST_F(Functions, RgbEditOfEmptyColoursShowsZeroAndChangesTheBlockOnlyOnOk)
{
    // Empty colours are shown as 0, but that is a matter of display: the first pass leaves with
    // Exit and the stored empty texts must survive.
    const BlockPtr b = placed("RGBCODE", {"", "9", ""}, 40);
    const QStringList before = blockContents(*b);
    state.gModified = false;
    onShow<Fn>([](Fn &d) {
        EXPECT_EQ(d.cboxOperand1->currentText(), "0");
        EXPECT_EQ(d.cboxOperand2->currentText(), "9");
        EXPECT_EQ(d.cboxOperand3->currentText(), "0");
        exit(d);
    });
    edit(b);
    EXPECT_EQ(blockContents(*b), before);
    EXPECT_FALSE(state.gModified);

    // The helper ok is itself the script here: confirming without any change is enough to turn the
    // empty colours into "0" and to mark the program as modified.
    onShow<Fn>(ok);
    edit(b);
    EXPECT_EQ(params(*b, 3), (QStringList{"0", "9", "0"}));
    EXPECT_TRUE(state.gModified);
}

TEST_F(Functions, RgbDuplicateOntoAKeptDialogKeepsVariableNames)
{
    // A dialog kept loaded by OK, its sliders moved.
    newFunction([](Fn &d) {
        d.FB[2]->performClick();
        d.rgb->HScroll1->setValue(200);
        d.rgb->HScroll9->setValue(100);
        d.rgb->HScroll10->setValue(50);
        ok(d);
    });
    const BlockPtr source = placed("RGBCODE", {"speed", "r", ""}, 40);
    // The kept dialog still holds 200, 100 and 50 from before. The boxes must show the source's
    // names all the same, or the copy would receive the old numbers.
    onShow<Fn>([](Fn &d) {
        EXPECT_EQ(d.cboxOperand1->currentText(), "speed");
        EXPECT_EQ(d.cboxOperand2->currentText(), "r");
        EXPECT_EQ(d.rgb->HScroll1->Value(), 200); // names leave their sliders alone
        EXPECT_EQ(d.rgb->HScroll9->Value(), 100);
        EXPECT_EQ(d.rgb->HScroll10->Value(), 0); // "" reads as 0
        EXPECT_EQ(d.cboxOperand3->currentText(), "0");
        ok(d);
    });
    const BlockPtr copy = duplicated(source);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(params(*copy, 3), (QStringList{"speed", "r", "0"}));
    // The source keeps its empty third colour, while the copy has the "0" that the dialog showed
    // for it.
    EXPECT_EQ(params(*source, 3), (QStringList{"speed", "r", ""}));
}

TEST_F(Functions, RgbBlockSendsItsThreePwmCommands)
{
    // Red comes from its slider and blue from typing, while green is left at its 0, so all three
    // ways of getting a value reach the board.
    const BlockPtr b = newFunction([](Fn &d) {
        d.FB[2]->performClick();
        d.rgb->HScroll1->setValue(10);
        d.cboxOperand3->setEditText("7");
        ok(d);
    });
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->sCaption, " RGB(10,0,7) ");
    OneStep run;
    EXPECT_EQ(run.step(*b), "");
    // Each line is one leading digit for the colour followed by its value: 6 and 10, 9 and 0, 7
    // and 7. The untouched green is sent too.
    EXPECT_EQ(run.wire(), (QList<QByteArray>{"610", "90", "77"}));
}

// ---- ShowNumber, LoadCell, P_OUTPUT ----

TEST_F(Functions, ValuePagesStoreTheirTextAndEditShowsIt)
{
    // The pointer to member names the page's value box, so one loop can fill and read a different
    // box for each type.
    struct Row {
        const char *type;
        int button; // 0: none (LoadCell comes by Duplicate)
        QComboBox *Fn::*box;
        const char *caption;
    };
    const Row rows[] = {
        {"ShowNumber", 6, &Fn::Combo5, " ShowNumber(12 3) "},
        {"P_OUTPUT", 9, &Fn::Combo7, " DigitalWrite(12 3) "},
    };
    for (const Row &r : rows) {
        // The text "12 3" is no valid number. Its coming back whole in parameter, caption and box
        // shows that the dialog stores what was typed without parsing it.
        const BlockPtr b = newFunction([&](Fn &d) {
            d.FB[r.button]->performClick();
            (d.*r.box)->setEditText("12 3");
            ok(d);
        });
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->zAction, r.type);
        EXPECT_EQ(b->zParam[1], "12 3");
        EXPECT_EQ(b->sCaption, r.caption);
        onShow<Fn>([&](Fn &d) {
            EXPECT_EQ((d.*r.box)->currentText(), "12 3");
            exit(d);
        });
        edit(b);
    }
}

// ---- TIMESET1, EClock, StopWatch ----

TEST_F(Functions, TimeSetStoresAsTypedAndEditKeepsTheSeconds)
{
    // Hour, minute, variable and seconds go into parameters 1 to 4. The seconds box is left empty
    // here, which gives an empty fourth parameter, and the caption shows hour and minute only.
    const BlockPtr b = newFunction([](Fn &d) {
        d.FB[3]->performClick();
        d.timeSet->Combo1->setEditText("7");
        d.timeSet->Combo2->setEditText("30");
        d.cboxOperand4->setEditText("t");
        ok(d);
    });
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->zAction, "TIMESET1");
    EXPECT_EQ(params(*b, 4), (QStringList{"7", "30", "t", ""}));
    EXPECT_EQ(b->sCaption, "  t = TIMESET(7:30) ");

    // The seconds are set in the block directly, so the edit has to load them into Combo4 and
    // write them back for the last check to hold.
    b->zParam[4] = "15";
    onShow<Fn>([](Fn &d) {
        EXPECT_EQ(d.timeSet->Combo1->currentText(), "7");
        EXPECT_EQ(d.timeSet->Combo2->currentText(), "30");
        EXPECT_EQ(d.cboxOperand4->currentText(), "t");
        EXPECT_EQ(d.Combo4->currentText(), "15");
        d.timeSet->Combo1->setEditText("24"); // typed texts are stored as typed
        ok(d);
    });
    edit(b);
    EXPECT_EQ(params(*b, 4), (QStringList{"24", "30", "t", "15"}));
}

TEST_F(Functions, ClockStoresTheTimeShownWhenThePageWasChosen)
{
    // The fake clock has to be in place before the dialog opens, since the page reads the time
    // when it is chosen.
    FakeClock clock(QTime(10, 15, 0));
    // The expected text is made by the same function for both times, so the test does not depend
    // on how the platform writes a time.
    const QString quarterPast = platform::longTimeText(QTime(10, 15, 0));
    const BlockPtr b = newFunction([&](Fn &d) {
        d.FB[7]->performClick();
        EXPECT_EQ(d.clock->CHR->text(), quarterPast);
        // The clock moves on while the dialog is open. The block must still get 10:15, the time
        // shown, and not the time at which OK was pressed.
        clock.setTime(QTime(10, 16, 0));
        d.Combo3->setEditText("now");
        ok(d);
    });
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->zAction, "EClock");
    EXPECT_EQ(params(*b, 2), (QStringList{quarterPast, "now"}));

    // Edit shows the time of its opening, not the stored one.
    const QString later = platform::longTimeText(QTime(10, 16, 0));
    onShow<Fn>([&](Fn &d) {
        EXPECT_EQ(d.clock->CHR->text(), later);
        EXPECT_EQ(d.Combo3->currentText(), "now");
        ok(d);
    });
    // Confirming an edit replaces the stored 10:15 with the time at which the dialog was opened,
    // even though the user changed nothing.
    edit(b);
    EXPECT_EQ(b->zParam[1], later);
}

TEST_F(Functions, StopWatchChoiceFollowsTheExactCodes)
{
    // The stored code and whether Start is expected. Only the exact "sStop" selects Stop; "stop"
    // and the empty text fall back to Start.
    struct Row {
        const char *stored;
        bool start;
    };
    for (const Row &r : {Row{"sStop", false}, Row{"sStart", true}, Row{"stop", true}, Row{"", true}}) {
        const BlockPtr b = placed("StopWatch", {r.stored, "lap"}, 40);
        onShow<Fn>([&](Fn &d) {
            EXPECT_EQ(d.stopWatch->Option2[0]->isChecked(), r.start) << r.stored;
            EXPECT_EQ(d.stopWatch->Option2[1]->isChecked(), !r.start) << r.stored;
            EXPECT_EQ(d.Combo8->currentText(), "lap");
            ok(d);
        });
        edit(b);
        // OK writes the code of the chosen option, so an unknown text such as "stop" is replaced
        // by "sStart".
        EXPECT_EQ(b->zParam[1], r.start ? "sStart" : "sStop") << r.stored;
    }
}

TEST_F(Functions, StopWatchBlocksRunThroughTheStopwatchCase)
{
    // Created before the stopwatch starts, so that both its start and the three seconds added
    // later come from the same clock.
    FakeClock clock;
    const BlockPtr start = newFunction([](Fn &d) {
        d.FB[8]->performClick();
        ok(d);
    });
    // No page button is needed: the OK before kept the dialog loaded on the Stop Watch page.
    const BlockPtr stop = newFunction([](Fn &d) {
        d.stopWatch->Option2[1]->setChecked(true);
        d.Combo8->setEditText("lap");
        ok(d);
    });
    ASSERT_TRUE(start && stop);
    EXPECT_EQ(params(*start, 2), (QStringList{"sStart", ""}));
    EXPECT_EQ(params(*stop, 2), (QStringList{"sStop", "lap"}));
    // Both blocks run in the same OneStep, because the stopwatch started by the first has to be
    // still running when the second stops it.
    OneStep run;
    EXPECT_EQ(run.step(*start), "");
    EXPECT_TRUE(run.run.stopwatch.isRunning());
    clock.advanceSeconds(3);
    // The tick is called by hand once the clock has moved on, so the test need not wait in real
    // time. The Stop block then stores the three seconds in the variable "lap".
    run.run.stopwatch.Timer13_Timer();
    EXPECT_EQ(run.step(*stop), "");
    EXPECT_FALSE(run.run.stopwatch.isRunning());
    EXPECT_EQ(run.run.getVar("lap"), "3");
}

// ---- AudioPlayer, ImageViewer and the pickers ----

struct FunctionPickers : Functions {
    // The folder and its files are removed when the fixture is destroyed, so each test gets fresh
    // ones.
    QTemporaryDir folder;
    QString file, dotfile;

    void SetUp() override
    {
        // The base fixture is set up first, so the editor is ready before the files are added.
        Functions::SetUp();
        file = QDir(folder.path()).filePath("ding.wav");
        dotfile = QDir(folder.path()).filePath(".hidden.png");
        // The dotfile is really written to disk. When a picker refuses it, the reason is its
        // hidden name and not a missing file.
        for (const QString &path : {file, dotfile}) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("RIFF");
        }
    }
};

TEST_F(FunctionPickers, AudioPickerCancelChosenVanishedAndHidden)
{
    // This path is never created, so it stands for a file that is gone by the time the picker
    // returns it.
    const QString vanished = QDir(folder.path()).filePath("gone.wav");
    // One answer for each press of the picker button, in this order: cancelled, a good file, a
    // missing one, a hidden one and a folder. Adding a press in the script means adding an answer
    // here.
    ui.fileAnswers = {"", file, vanished, dotfile, folder.path()};
    const BlockPtr b = newFunction([&](Fn &d) {
        d.FB[4]->performClick();
        d.audio->txtFile->setText("typed.wav");
        d.audio->Command2->performClick(); // cancelled
        EXPECT_EQ(d.audio->txtFile->text(), "typed.wav");
        EXPECT_TRUE(ui.boxes.empty());
        ASSERT_EQ(ui.fileDialogs.size(), 1);
        EXPECT_EQ(ui.fileDialogs[0], "Select Audio or Video File");
        EXPECT_EQ(ui.fileFolders[0], platform::mediaFilesFolder());
        EXPECT_TRUE(ui.fileFilters[0].startsWith("Audio / Video Files")) << ui.fileFilters[0].toStdString();

        d.audio->Command2->performClick(); // chosen
        EXPECT_EQ(d.audio->txtFile->text(), file);
        // A missing file, a hidden file and a folder are all refused alike: the message names the
        // path, and the good choice from before stays in the box. The recorded boxes are cleared
        // first so that each pass sees its own message.
        for (const QString &bad : {vanished, dotfile, folder.path()}) {
            ui.boxes.clear();
            d.audio->Command2->performClick();
            EXPECT_EQ(d.audio->txtFile->text(), file);
            ASSERT_EQ(ui.boxes.size(), 1u);
            EXPECT_EQ(ui.boxes[0].text, "File not found:\r\n" + bad);
            EXPECT_EQ(ui.boxes[0].title, "File Error");
            EXPECT_EQ(ui.boxes[0].icon, platform::MsgIcon::Exclamation);
        }
        ok(d);
    });
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->zAction, "AudioPlayer");
    // The good file is stored with its full path, together with "Play", which was not touched. The
    // caption shows just the file name.
    EXPECT_EQ(params(*b, 2), (QStringList{file, "Play"}));
    EXPECT_EQ(b->sCaption, " Play: ding.wav ");
}

TEST_F(FunctionPickers, ImagePickerPutsTheFileAndSaysWhenItIsHidden)
{
    // The hidden file is answered first, while the box is still empty, so the check after it shows
    // that a refused choice leaves no text behind.
    ui.fileAnswers = {dotfile, file};
    const BlockPtr b = newFunction([&](Fn &d) {
        d.FB[5]->performClick();
        d.image->XpBs1->performClick();
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, "File not found:\r\n" + dotfile);
        EXPECT_EQ(ui.boxes[0].title, "Quellon 6");
        EXPECT_EQ(ui.fileDialogs[0], "Select Graphic File");
        EXPECT_TRUE(ui.fileFilters[0].startsWith("Graphic Files")) << ui.fileFilters[0].toStdString();
        EXPECT_TRUE(d.image->imgFile->text().isEmpty());
        // The second press takes the next answer, the good file, which shows that a refusal does
        // not block a later choice.
        d.image->XpBs1->performClick();
        EXPECT_EQ(d.image->imgFile->text(), file);
        ok(d);
    });
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->zAction, "ImageViewer");
    EXPECT_EQ(params(*b, 2), (QStringList{file, ""}));
}

TEST_F(Functions, AudioAndImageEditShowTheirParameters)
{
    // The path need not exist: Edit shows the stored text as it is, and OK writes it back
    // unchanged.
    const BlockPtr audio = placed("AudioPlayer", {"C:\\x\\a.wav", "Stop"}, 40);
    onShow<Fn>([](Fn &d) {
        EXPECT_EQ(d.audio->txtFile->text(), "C:\\x\\a.wav");
        EXPECT_TRUE(d.audio->opt[1]->isChecked());
        ok(d);
    });
    edit(audio);
    EXPECT_EQ(params(*audio, 2), (QStringList{"C:\\x\\a.wav", "Stop"}));

    // An empty action matches neither option, so the preset one remains selected and OK fills the
    // gap in the block with "Play".
    audio->zParam[2] = "";
    onShow<Fn>([](Fn &d) {
        EXPECT_TRUE(d.audio->opt[0]->isChecked()); // a new form's "Play" stays
        ok(d);
    });
    edit(audio);
    EXPECT_EQ(audio->zParam[2], "Play");

    const BlockPtr image = placed("ImageViewer", {"face.png", "Hello"}, 40);
    onShow<Fn>([](Fn &d) {
        EXPECT_EQ(d.image->imgFile->text(), "face.png");
        EXPECT_EQ(d.image->ICaption->text(), "Hello");
        // Clearing the caption has to reach the block as an empty text; keeping the old "Hello"
        // would mean that a caption could not be removed.
        d.image->ICaption->setText("");
        ok(d);
    });
    edit(image);
    EXPECT_EQ(params(*image, 2), (QStringList{"face.png", ""}));
}
