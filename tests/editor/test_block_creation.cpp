/*
 * Creates blocks by arming a palette tool and clicking the canvas, then checks their shape,
 * colours, type and selection. The click adds and selects the block before a dialog opens, and the
 * scripted dialog either writes a type into it or leaves it untyped, in which case it is removed
 * again. Scripted answers are used up from the front, so each must be queued before the create()
 * call it belongs to. A successful creation disarms the tool, and create() arms it anew each time.
 */
#include "editor_fixture.h"
#include "platform/win_color.h"

TEST_F(EditorTest, StartCreatesAGreenOvalWithoutDialog)
{
    // Arming by the button also sets the custom cursor, which create() alone does not do. The
    // check further down that the cursor is gone depends on this.
    w().Image10_Click(0);
    const BlockPtr b = create("START", {200, 100});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->TagID(), "id1");
    EXPECT_EQ(b->Shape(), kOval);
    EXPECT_EQ(b->shapeWidth(), 90);
    EXPECT_EQ(b->shapeHeight(), 30);
    // Placed around the click point.
    EXPECT_EQ(b->shapeLeft(), 170);
    // A click at 200, 100 puts the corner at 170, 75. The offsets are a fixed 30 and 25, not half
    // of the 90 x 30 size.
    EXPECT_EQ(b->shapeTop(), 75);
    EXPECT_EQ(b->zAction, "START");
    EXPECT_EQ(b->zParam[1], "");
    EXPECT_FALSE(b->sCaption.isEmpty());
    EXPECT_EQ(b->bgColor, RGB(0, 255, 16));
    EXPECT_EQ(b->TextColor, RGB(60, 53, 53));
    EXPECT_EQ(b->BorderColor, RGB(255, 255, 255));
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_TRUE(w().mPendingTool.isEmpty());
    EXPECT_FALSE(ed().customCursor);
    EXPECT_TRUE(state.gModified);
    // The selection is held as the block's shape number, not as its key.
    EXPECT_EQ(state.gSelectedShape, b->theObjectShape);
    const SelectorElement &frame = state.canvas.shp_Selector();
    EXPECT_TRUE(frame.visible);
    // The frame starts 2 pixels left of the block at 170 and is 5 wider than its 90.
    EXPECT_EQ(frame.left, 168);
    EXPECT_EQ(frame.width, 95);

    // A second START, one after the other.
    const BlockPtr second = create("START", {200, 300});
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->TagID(), "id2");
    EXPECT_EQ(state.gPreviousShape, b->theObjectShape);
}

TEST_F(EditorTest, JunctionCreatesADiamondThroughTheDecisionDialog)
{
    dialogs.answers.push_back({"IF_LESS", "A"});
    const BlockPtr b = create("JUNCTION", {300, 200});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(dialogs.shown, QStringList{"frmDlgIf"});
    EXPECT_EQ(b->Shape(), kDiamond);
    EXPECT_EQ(b->shapeWidth(), 100);
    EXPECT_EQ(b->shapeHeight(), 80);
    // The type comes from the dialog's answer, not from the keyword.
    EXPECT_EQ(b->zAction, "IF_LESS");
    EXPECT_EQ(b->bgColor, RGB(0, 128, 0));
    EXPECT_EQ(b->TextColor, kSysWindow);
    EXPECT_EQ(b->BorderColor, RGB(255, 255, 255));
}

TEST_F(EditorTest, ExitInTheDialogRemovesTheBlockAndFreesItsKey)
{
    // Occupies id1, so the cancelled block gets id2. The next one must get id2 again, not id3.
    block("id1", 400, 400);
    // An empty type stands for Exit.
    dialogs.answers.push_back({"", ""});
    EXPECT_EQ(create("OUTPUT", {100, 100}), nullptr);
    EXPECT_EQ(dialogs.shown, QStringList{"frmDlgOutput"});
    EXPECT_EQ(state.theBlockCollection.count(), 1);
    EXPECT_EQ(state.gSelectedShape, -1);
    EXPECT_FALSE(state.canvas.shp_Selector().visible);
    EXPECT_TRUE(w().mPendingTool.isEmpty());
    // The flag stays set although the block is gone.
    EXPECT_TRUE(state.gModified);

    dialogs.answers.push_back({"OUTPUT", "Hello"});
    const BlockPtr b = create("OUTPUT", {100, 100});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->TagID(), "id2");
    EXPECT_EQ(b->Shape(), kParallelogram);
    EXPECT_EQ(b->bgColor, RGB(255, 0, 255));
}

TEST_F(EditorTest, OtherButtonsAndNoToolCreateNothing)
{
    // A tool has to be armed first, or the right and middle clicks would prove nothing. With no
    // menu choice set, the pop-up is only recorded and the tool stays armed.
    w().Image10_Click(7);
    click({100, 100}, Qt::RightButton);
    EXPECT_EQ(menusShown, QStringList{"mnupopup"});
    click({100, 100}, Qt::MiddleButton);
    EXPECT_EQ(state.theBlockCollection.count(), 0);
    EXPECT_EQ(w().mPendingTool, "STOP");
    EXPECT_TRUE(ed().customCursor);

    w().mnuCancel_Click();
    click({100, 100});
    EXPECT_EQ(state.theBlockCollection.count(), 0);
    EXPECT_FALSE(state.gModified);

    // A keyword without a creation row stays armed.
    w().Image10_Click(17);
    click({100, 100});
    EXPECT_EQ(state.theBlockCollection.count(), 0);
    EXPECT_EQ(w().mPendingTool, "SETUP-SERVO");
}

TEST_F(EditorTest, CanvasPopUpCancelDisarms)
{
    w().Image10_Click(0);
    // Makes the recorded pop-up trigger this item, unlike the right click in the test before.
    menuChoice = "mnuCancel";
    click({100, 100}, Qt::RightButton);
    EXPECT_TRUE(w().mPendingTool.isEmpty());
    EXPECT_EQ(state.theBlockCollection.count(), 0);
}

TEST_F(EditorTest, APressOnTheCanvasClosesThePanes)
{
    w().Image29_Click();
    click({300, 300});
    for (QFrame *f : ed().panes)
        if (f)
            EXPECT_TRUE(f->isHidden());
}

TEST_F(EditorTest, AutoConnectJoinsTheNewBlockToTheSelectedOne)
{
    w().mAutoConnect = true;
    const BlockPtr a = create("START", {100, 100});
    ASSERT_NE(a, nullptr);
    // Nothing was selected before the first block.
    EXPECT_TRUE(messaged("Two objects should be selected!"));
    EXPECT_EQ(lineCount(), 0);
    dialogs.answers.push_back({"OUTPUT", "x"});
    const BlockPtr b = create("OUTPUT", {100, 200});
    // The new block is now selected and the first one is the previous selection, so the line runs
    // from old to new.
    ASSERT_EQ(lineCount(), 1);
    EXPECT_EQ(state.theLineCollection.Item(1)->sFrom, a->TagID());
    EXPECT_EQ(state.theLineCollection.Item(1)->sTo, b->TagID());

    // A cancelled dialog joins nothing.
    state.messages.clear();
    // The earlier message would still satisfy the search below, which is why the messages were
    // cleared. With the new block removed, no pair is left to join.
    dialogs.answers.push_back({"", ""});
    create("OUTPUT", {100, 300});
    EXPECT_EQ(lineCount(), 1);
    EXPECT_TRUE(messaged("Two objects should be selected!"));
}

TEST_F(EditorTest, StandInDialogKeepsTheCataloguesTypeAndSaysSo)
{
    window->setPropertyDialogs(nullptr);
    const BlockPtr dio = create("DIO", {100, 100});
    ASSERT_NE(dio, nullptr);
    // With no dialog to ask, the type is a default: DIO becomes DIO-ON and JUNCTION becomes
    // IF_EQUAL, while LoadCell keeps its keyword.
    EXPECT_EQ(dio->zAction, "DIO-ON");
    EXPECT_EQ(dio->bgColor, RGB(0, 0, 255));
    EXPECT_TRUE(messaged("Form2 is not built yet"));
    const BlockPtr loadCell = create("LoadCell", {300, 100});
    ASSERT_NE(loadCell, nullptr);
    EXPECT_EQ(loadCell->zAction, "LoadCell");
    EXPECT_EQ(loadCell->Shape(), kRectangle);
    EXPECT_EQ(loadCell->shapeHeight(), 30); // the width grows with the caption
    const BlockPtr decision = create("JUNCTION", {300, 300});
    ASSERT_NE(decision, nullptr);
    EXPECT_EQ(decision->zAction, "IF_EQUAL");
}

TEST_F(EditorTest, IntersectionKeepsItsBlackText)
{
    // No answer is queued, yet the type is set, so it comes from the creation itself.
    const BlockPtr b = create("INTERSECTION", {100, 100});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Shape(), kCircle);
    EXPECT_EQ(b->shapeWidth(), 20);
    EXPECT_EQ(b->zAction, "INTERSECTION");
    EXPECT_EQ(b->TextColor, 0u);
    EXPECT_EQ(b->bgColor, RGB(215, 168, 3));
    EXPECT_TRUE(b->sCaption.isEmpty());
}
