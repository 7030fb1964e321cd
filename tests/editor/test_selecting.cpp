/*
 * Drives the flowchart canvas with mouse and key events and checks how blocks are dragged,
 * selected, connected, edited and deleted. The tests place blocks through the fixture, send events
 * at canvas points, then read the results from the shared state, the canvas elements and the
 * fixture's records of dialogs, menus and message boxes. Much of it turns on one pair,
 * gSelectedShape and gPreviousShape: a click on another block shifts the pair, and connecting
 * works on it. A drag needs its press first, because the press fixes the point by which the block
 * is held.
 */
#include "editor_fixture.h"

#include "controls/tcroll_bar.h"

#include <QLineEdit>
#include <QScrollBar>

using platform::MsgIcon;

TEST_F(EditorTest, DragSnapsTheCentreToTheGrid)
{
    const BlockPtr b = block("id1", 100, 50);
    // Cleared after the block is placed, so that the check further down sees what the drag did.
    state.gModified = false;
    // The size controls show this size already; another size would apply
    // it again at the press, which frames the block.
    w().UpDownWidth->setValue(90);
    w().UpDownHeight->setValue(30);
    press({110, 60}); // (10, 10) inside the picture
    EXPECT_EQ(state.gDraggedShape, b->theObjectShape);
    EXPECT_FALSE(state.canvas.shp_Selector().visible);
    moveTo({113, 60});
    // Centre (148, 65) snaps to (150, 60).
    EXPECT_EQ(b->shapeLeft(), 105);
    // Held at (10, 10), the block would have its corner at (103, 50). The corner is worked back
    // from the snapped centre: 150 - 45 and 60 - 15.
    EXPECT_EQ(b->shapeTop(), 45);
    EXPECT_TRUE(state.gModified);
    release({113, 60});
    EXPECT_EQ(state.gDraggedShape, -1);
    const SelectorElement &frame = state.canvas.shp_Selector();
    EXPECT_TRUE(frame.visible);
    // The frame starts 2 pixels outside the block's corner and is 5 pixels larger each way: 105 -
    // 2, 45 - 2, 90 + 5, 30 + 5.
    EXPECT_EQ(frame.left, 103);
    EXPECT_EQ(frame.top, 43);
    EXPECT_EQ(frame.width, 95);
    EXPECT_EQ(frame.height, 35);
    EXPECT_EQ(frame.borderColor, 0x0080FFu);
    EXPECT_EQ(w().txtWidth->text(), "90");
    EXPECT_EQ(w().txtHeight->text(), "30");
}

TEST_F(EditorTest, PressingWithoutMovingChangesNothing)
{
    const BlockPtr b = block("id1", 105, 45); // centred on (150, 60)
    state.gModified = false;
    press({115, 55});
    moveTo({116, 56}); // the snapped place is the one it has
    release({116, 56});
    // The centre would be (151, 61), which snaps back to (150, 60). gModified follows a change of
    // place, not the mouse movement.
    EXPECT_EQ(b->shapeLeft(), 105);
    EXPECT_EQ(b->shapeTop(), 45);
    EXPECT_FALSE(state.gModified);
}

TEST_F(EditorTest, DragStopsAtTheCanvasEdges)
{
    const BlockPtr b = block("id1", 100, 50);
    press({110, 60});
    moveTo({-300, 60});
    // The limits win over the grid: a left edge of 1 puts the centre at 46, which is no multiple
    // of 10.
    EXPECT_EQ(b->shapeLeft(), 1);
    moveTo({2000, 60});
    EXPECT_EQ(b->shapeLeft(), 706); // 800 - 90 - 4
    moveTo({2000, -100});
    EXPECT_EQ(b->shapeTop(), 1);
    moveTo({2000, 2000});
    EXPECT_EQ(b->shapeTop(), 566); // 600 - 30 - 4
    release({2000, 2000});
}

TEST_F(EditorTest, OnlyTheLeftButtonDrags)
{
    const BlockPtr b = block("id1", 100, 50);
    press({110, 60}, Qt::RightButton);
    moveTo({200, 200}, Qt::RightButton);
    // The left button is now among those held, yet the block stays, since the press before was the
    // right button's.
    moveTo({250, 250}, Qt::LeftButton | Qt::RightButton);
    EXPECT_EQ(b->shapeLeft(), 100);
    EXPECT_EQ(b->shapeTop(), 50);
}

TEST_F(EditorTest, LinesFollowADraggedBlock)
{
    const BlockPtr a = block("id1", 100, 50);
    const BlockPtr b = block("id2", 100, 250);
    const LinePtr line = state.theLineCollection.AddLine("id1", "id2", "");
    // A copy, so that the comparison below has the values from before the drag even if the element
    // is changed in place.
    const LineElement before = *state.canvas.ln(line->theObjectLine);
    press(middle(b));
    moveTo(middle(b) + QPointF(200, 0));
    // middle(b) is worked out anew here, so the release lands on the block's new place.
    release(middle(b));
    const LineElement after = *state.canvas.ln(line->theObjectLine);
    EXPECT_NE(after.x2, before.x2);
}

TEST_F(EditorTest, PressingKeepsTheLastTwoSelections)
{
    const BlockPtr a = block("id1", 100, 50);
    const BlockPtr b = block("id2", 300, 50);
    // -1 stands for no shape. Both are reset so that the first click starts from an empty pair.
    state.gSelectedShape = state.gPreviousShape = -1;
    click(middle(a));
    EXPECT_EQ(state.gSelectedShape, a->theObjectShape);
    EXPECT_EQ(state.gPreviousShape, -1);
    click(middle(b));
    click(middle(b));
    EXPECT_EQ(state.gSelectedShape, b->theObjectShape);
    // The second click on b leaves the pair alone. If it shifted the pair again, b would stand in
    // both places and a would be lost.
    EXPECT_EQ(state.gPreviousShape, a->theObjectShape);
    // A click on the empty canvas keeps both.
    click({600, 500});
    EXPECT_EQ(state.gSelectedShape, b->theObjectShape);
}

TEST_F(EditorTest, AutoConnectJoinsClickedBlocks)
{
    const BlockPtr a = block("id1", 100, 50);
    const BlockPtr b = block("id2", 300, 50);
    const BlockPtr c = block("id3", 500, 50);
    state.gSelectedShape = state.gPreviousShape = -1;
    w().mAutoConnect = true;
    click(middle(a));
    EXPECT_TRUE(messaged("Two objects should be selected!"));
    click(middle(b));
    EXPECT_EQ(lineCount(), 1);
    click(middle(b));
    click(middle(a));
    // The pair is now b, then a, which the line from a to b joins already. The direction does not
    // matter, and no second line or message comes of it.
    EXPECT_EQ(lineCount(), 1);
    EXPECT_FALSE(messaged("Already connected!"));
    click(middle(c));
    // Item() counts from 1, so the second line is Item(2). The assertion ends the test before a
    // missing line could be read.
    ASSERT_EQ(lineCount(), 2);
    EXPECT_EQ(state.theLineCollection.Item(2)->sFrom, "id1");
    EXPECT_EQ(state.theLineCollection.Item(2)->sTo, "id3");
    EXPECT_TRUE(w().mShowConnectMessages);
}

TEST_F(EditorTest, RightClickOnABlockOpensItsMenuUnlessRunning)
{
    const BlockPtr a = block("id1", 100, 50);
    running = true;
    click(middle(a), Qt::RightButton);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Please Stop Program Execution and then Right click on block to Pop-up the menu");
    EXPECT_EQ(ui.boxes[0].icon, MsgIcon::Exclamation);
    EXPECT_TRUE(menusShown.isEmpty());
    // The click selects the block even when the menu is refused.
    EXPECT_EQ(state.gSelectedShape, a->theObjectShape);

    running = false;
    click(middle(a), Qt::RightButton);
    EXPECT_EQ(menusShown, QStringList{"blockContextMenu"});
    EXPECT_TRUE(state.canvas.shp_Selector().visible);
}

TEST_F(EditorTest, DoubleClickEditsUnlessRunning)
{
    const BlockPtr a = block("id1", 100, 50);
    doubleClick(middle(a));
    EXPECT_EQ(dialogs.edits, 1);
    running = true;
    doubleClick(middle(a));
    EXPECT_EQ(dialogs.edits, 1);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Stop Program Execution first then double click to edit");
    // Ctrl+E edits during a run too.
    ctrlKey(Qt::Key_E);
    EXPECT_EQ(dialogs.edits, 2);
}

TEST_F(EditorTest, BlockMenuItemsRunTheirCommands)
{
    const BlockPtr a = block("id1", 100, 50);
    const BlockPtr b = block("id2", 300, 50);
    selectPair(a, b);
    // menuChoice names the item that is picked when the menu opens. The order of the choices
    // matters: the line made first is the one removed later, and the block goes last.
    menuChoice = "mnucline";
    click(middle(b), Qt::RightButton);
    EXPECT_EQ(lineCount(), 1);
    menuChoice = "mnuedit";
    click(middle(b), Qt::RightButton);
    EXPECT_EQ(dialogs.edits, 1);
    menuChoice = "mnukil";
    click(middle(b), Qt::RightButton);
    EXPECT_EQ(dialogs.duplicates, 1);
    menuChoice = "mnuDelLine";
    click(middle(b), Qt::RightButton);
    EXPECT_EQ(lineCount(), 0);
    menuChoice = "mnuDelBlock";
    click(middle(b), Qt::RightButton);
    EXPECT_EQ(state.theBlockCollection.count(), 1);
}

TEST_F(EditorTest, KeysOfABlockAndOfTheCanvas)
{
    const BlockPtr a = block("id1", 100, 50);
    const BlockPtr b = block("id2", 300, 50);
    selectPair(a, b);
    ctrlKey(Qt::Key_C);
    EXPECT_EQ(lineCount(), 1);
    ctrlKey(Qt::Key_F);
    EXPECT_EQ(lineCount(), 0);
    ctrlKey(Qt::Key_V);
    EXPECT_EQ(dialogs.duplicates, 1);
    ctrlKey(Qt::Key_A);
    EXPECT_TRUE(w().mAutoConnect);
    ctrlKey(Qt::Key_A);
    ctrlKey(Qt::Key_X);
    EXPECT_EQ(state.theBlockCollection.count(), 1);

    // The canvas has the focus after a click on it: Ctrl+B deletes.
    click(middle(a));
    // The click on the empty canvas keeps the selection, so a, the one block left, is still what
    // Ctrl+B acts on.
    click({600, 500});
    ctrlKey(Qt::Key_B);
    EXPECT_EQ(state.theBlockCollection.count(), 0);
}

TEST_F(EditorTest, WhileScrolledTheGridAndEdgesAreThoseOnTheScreen)
{
    // The view is scrolled 3 pixels down: the grid stays on the screen.
    w().VScroll1->setValue(1);
    // The numbers below all rest on this offset of 3 pixels.
    ASSERT_EQ(w().WorkSpace->scrollOffset(), QPoint(0, 3));
    const BlockPtr b = block("id1", 105, 48); // on the screen at 105, 45
    press({115, 58});
    moveTo({116, 59});
    EXPECT_EQ(b->shapeTop(), 48);
    moveTo({116, 69});
    // The centre would be at 74, which is 71 on the screen and snaps to 70, so the top is 70 + 3 -
    // 15 = 58.
    EXPECT_EQ(b->shapeTop(), 58);
    moveTo({116, -500});
    EXPECT_EQ(b->shapeTop(), 4); // 1 pixel below the screen's top edge
    release({116, -500});
}
