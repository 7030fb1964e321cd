/*
 * Runs the editor's commands for joining two blocks, deleting the line between them and captioning
 * it, and checks the line collection, the messages and the modified flag afterwards. The commands
 * take no arguments: they work on the previous and the selected shape held in the shared state, so
 * a test sets that pair first, mostly through selectPair. Where the pair is incomplete, the
 * command has to answer with a message and change nothing. The last test draws a whole flowchart
 * with tools and clicks and compares it with its saved and reloaded copy.
 */
#include "editor_fixture.h"
#include "model/flowchart_file.h"
#include "support/temporary_data_root.h"

#include <QDir>

TEST_F(EditorTest, ConnectJoinsPreviousToSelectedOnce)
{
    const BlockPtr a = block("id1", 100, 50);
    const BlockPtr b = block("id2", 100, 250);
    selectPair(a, b);
    // Cleared after the blocks are placed, so only the connect itself can set it again.
    state.gModified = false;
    ctrlKey(Qt::Key_C);
    ASSERT_EQ(lineCount(), 1);
    // Item counts from 1. The line starts at the previous block, the first given to selectPair,
    // and ends at the selected one.
    EXPECT_EQ(state.theLineCollection.Item(1)->sFrom, "id1");
    EXPECT_EQ(state.theLineCollection.Item(1)->sTo, "id2");
    EXPECT_EQ(lineCaptions(), QStringList{""});
    EXPECT_TRUE(state.gModified);
    ctrlKey(Qt::Key_C);
    EXPECT_EQ(lineCount(), 1);
    EXPECT_TRUE(messaged("Already connected!"));
    // The line counts for both directions.
    state.messages.clear();
    selectPair(b, a);
    w().Connect_Line();
    EXPECT_EQ(lineCount(), 1);
    EXPECT_TRUE(messaged("Already connected!"));
}

TEST_F(EditorTest, ConnectNeedsTwoSelectedBlocks)
{
    const BlockPtr a = block("id1", 100, 50);
    // -1 stands for no shape. With both cleared, the one click gives a selected block but no
    // previous one, and the connect must refuse.
    state.gSelectedShape = state.gPreviousShape = -1;
    click(middle(a));
    w().Connect_Line();
    EXPECT_EQ(lineCount(), 0);
    // The whole message text is compared, so a second message would fail here too.
    EXPECT_EQ(state.messages.text(), "Two objects should be selected!\r\n");
}

TEST_F(EditorTest, DecisionLinesAreYesThenNo)
{
    const BlockPtr d = block("id1", 300, 50, "IF_EQUAL", 100, 80);
    const BlockPtr b = block("id2", 100, 250);
    const BlockPtr c = block("id3", 300, 250);
    const BlockPtr e = block("id4", 500, 250);
    // Each pass makes the decision the previous block again, so all three lines leave it. The
    // first gets YES, the second NO, and the third NO as well because YES is taken.
    for (const BlockPtr &to : {b, c, e}) {
        selectPair(d, to);
        w().Connect_Line();
    }
    EXPECT_EQ(lineCaptions(), (QStringList{"YES", "NO", "NO"}));
    // The caption label shows and sits on the line.
    const int n = state.theLineCollection.Item(1)->theObjectLine;
    // theObjectLine ties a line of the collection to its label on the canvas; the label is found
    // by that number, not by the line's position in the collection.
    EXPECT_TRUE(state.canvas.lblLineCap(n)->visible);
    EXPECT_EQ(state.canvas.lblLineCap(n)->text, "YES");
}

TEST_F(EditorTest, AHandTypedYesCounts)
{
    const BlockPtr d = block("id1", 300, 50, "IF_LESS", 100, 80);
    const BlockPtr b = block("id2", 100, 250);
    const BlockPtr c = block("id3", 500, 250);
    // The caption is in small letters on purpose: the search for an existing YES must ignore case,
    // or the next line would become a second YES instead of NO.
    state.theLineCollection.AddLine("id1", "id2", "yes");
    selectPair(d, c);
    w().Connect_Line();
    EXPECT_EQ(lineCaptions(), (QStringList{"yes", "NO"}));
}

TEST_F(EditorTest, NonDecisionLinesHaveNoCaption)
{
    const BlockPtr a = block("id1", 100, 50, "OUTPUT");
    const BlockPtr b = block("id2", 100, 250);
    selectPair(a, b);
    w().Connect_Line();
    EXPECT_EQ(lineCaptions(), QStringList{""});
}

TEST_F(EditorTest, DeleteLineRemovesBothDirections)
{
    const BlockPtr a = block("id1", 100, 50);
    const BlockPtr b = block("id2", 100, 250);
    const BlockPtr c = block("id3", 300, 250);
    state.theLineCollection.AddLine("id1", "id2", "");
    // The line that stays sits between the two to be removed, id1 to id2 and id2 to id1. Positions
    // shift while lines are deleted, and id1 to id3 must end up as item 1.
    state.theLineCollection.AddLine("id1", "id3", "");
    state.theLineCollection.AddLine("id2", "id1", "");
    selectPair(a, b);
    state.gModified = false;
    w().delete_line();
    ASSERT_EQ(lineCount(), 1);
    EXPECT_EQ(state.theLineCollection.Item(1)->sTo, "id3");
    EXPECT_TRUE(state.gModified);
    // Nothing between them: nothing happens, nothing is changed.
    state.gModified = false;
    w().delete_line();
    EXPECT_FALSE(state.gModified);
    EXPECT_TRUE(state.messages.text().isEmpty());
}

TEST_F(EditorTest, DeleteLineNeedsTwoBlocks)
{
    state.gSelectedShape = state.gPreviousShape = -1;
    w().delete_line();
    EXPECT_TRUE(messaged("Cannot determine which arrow to delete."));
}

TEST_F(EditorTest, AConnectedBlockIsNotDeleted)
{
    const BlockPtr a = block("id1", 100, 50);
    const BlockPtr b = block("id2", 100, 250);
    selectPair(a, b);
    w().Connect_Line();
    state.gModified = false;
    w().DeleteSelectedBlock();
    EXPECT_TRUE(messaged("Cannot delete connected object."));
    EXPECT_EQ(state.theBlockCollection.count(), 2);
    // A refused delete leaves the selection as it was, so the user can remove the line and try
    // again.
    EXPECT_EQ(state.gSelectedShape, b->theObjectShape);
    EXPECT_FALSE(state.gModified);

    w().delete_line();
    // delete_line sets the flag as well, so it is cleared once more to see the block's own
    // deletion.
    state.gModified = false;
    w().DeleteSelectedBlock();
    EXPECT_EQ(state.theBlockCollection.count(), 1);
    EXPECT_EQ(state.gSelectedShape, -1);
    // Only the selected shape is dropped; the previous one stays and still names a block that
    // exists.
    EXPECT_EQ(state.gPreviousShape, a->theObjectShape);
    EXPECT_FALSE(state.canvas.shp_Selector().visible);
    EXPECT_TRUE(state.gModified);
}

TEST_F(EditorTest, CaptioningLines)
{
    const BlockPtr a = block("id1", 100, 50);
    const BlockPtr b = block("id2", 100, 250);
    // The line runs from id2 to id1 while the selection is id1, then id2: the caption command must
    // find it in either direction.
    state.theLineCollection.AddLine("id2", "id1", "old");
    selectPair(a, b);
    state.gModified = false;

    ui.inputAnswers.push_back(std::nullopt); // Cancel
    w().AddCaptionToSelectedLine();
    ASSERT_EQ(ui.inputPrompts.size(), 1u);
    EXPECT_EQ(ui.inputPrompts[0], "Enter the caption");
    EXPECT_EQ(lineCaptions(), QStringList{"old"});
    EXPECT_FALSE(state.gModified);

    ui.inputAnswers.push_back(QStringLiteral("Later"));
    // The right click goes through the context menu instead of calling the method. The pair has to
    // survive that click, or the caption would not reach this line.
    menuChoice = "mnuCaptionline";
    click(middle(b), Qt::RightButton);
    EXPECT_EQ(lineCaptions(), QStringList{"Later"});
    EXPECT_TRUE(state.gModified);

    // An empty answer differs from the cancelled one above: it is accepted, clears the caption and
    // hides its label.
    ui.inputAnswers.push_back(QString());
    w().AddCaptionToSelectedLine();
    EXPECT_EQ(lineCaptions(), QStringList{""});
    EXPECT_FALSE(state.canvas.lblLineCap(state.theLineCollection.Item(1)->theObjectLine)->visible);
}

TEST_F(EditorTest, CaptionNeedsTwoBlocks)
{
    state.gSelectedShape = state.gPreviousShape = -1;
    w().AddCaptionToSelectedLine();
    EXPECT_TRUE(messaged("Two objects should be selected!"));
    EXPECT_TRUE(ui.inputPrompts.empty());
}

TEST_F(EditorTest, AFlowchartDrawnWithTheMouseSavesAndLoadsTheSame)
{
    TemporaryDataRoot root;
    // With this on, each new block is joined to the one before, which gives the first three lines.
    // It is switched off before the fifth block, so that one has to be connected by hand.
    w().mAutoConnect = true;
    w().Image10_Click(0);
    click({200, 60});
    dialogs.answers.push_back({"OUTPUT", "Hello"});
    w().Image35_Click();
    w().Image10_Click(3);
    click({200, 160});
    dialogs.answers.push_back({"IF_LESS", "A"});
    w().Image10_Click(4);
    click({200, 290});
    w().Image10_Click(7);
    click({200, 430});
    w().mAutoConnect = false;
    w().Image10_Click(7);
    click({450, 290});
    // Drag the second STOP a little, then join the decision to it.
    const BlockPtr decision = state.theBlockCollection.Item("id3");
    const BlockPtr stop2 = state.theBlockCollection.Item("id5");
    press(middle(stop2));
    moveTo(middle(stop2) + QPointF(37, 12));
    release(middle(stop2));
    selectPair(decision, stop2);
    ctrlKey(Qt::Key_C);

    ASSERT_EQ(state.theBlockCollection.count(), 5);
    EXPECT_EQ(lineCaptions(), (QStringList{"", "", "YES", "NO"}));
    const FlowchartData drawn = captureFlowchart(state);
    const QString path = QDir(root.path()).filePath("drawn.wkz");
    ASSERT_TRUE(SAVE_FILE(state, path));

    // The file is read into a fresh state, so nothing left over from the drawing can make the two
    // captures agree.
    ProgramState other;
    other.gLoadGui = true;
    ASSERT_TRUE(load_FILE(other, path));
    EXPECT_EQ(captureFlowchart(other), drawn);
    EXPECT_EQ(drawn.blocks[1].zAction, "OUTPUT");
    EXPECT_EQ(drawn.blocks[1].zParam[1], "Hello");
    // Placed at 420, 265 (centre 460, 280), dragged 37, 12: centre 500, 290.
    EXPECT_EQ(drawn.blocks[4].left, 460);
    EXPECT_EQ(drawn.blocks[4].top, 275);
}
