/*
 * Runs the block and line collections inside a real ProgramState and checks that records, canvas
 * elements and counters change together. The fixture turns the canvas on and gathers the linkError
 * messages of both collections into one list, so tests that compare it clear it first when setting
 * up may already have reported something. Blocks are added first, then lines that name them by
 * tag, then the call under test. Several tests switch gLoadGui off before adding anything, which
 * leaves records without elements.
 */
#include "model/program_state.h"
#include "model/run_error.h"
#include "support/printers.h"

#include <gtest/gtest.h>

namespace {

struct Collections : ::testing::Test {
    // Must stay the first member: the two references below bind to parts of it, and members are
    // built in the order they are declared.
    ProgramState state;
    Block_Collection &blocks = state.theBlockCollection;
    Line_Collection &lines = state.theLineCollection;
    QStringList errors;

    void SetUp() override
    {
        state.gLoadGui = true;
        QObject::connect(&blocks, &Block_Collection::linkError, [this](const QString &e) { errors << e; });
        QObject::connect(&lines, &Line_Collection::linkError, [this](const QString &e) { errors << e; });
    }
    BlockPtr add(const QString &key, int shape = 0) { return blocks.AddShape(shape, key, 100, 100); }
};

} // namespace

TEST_F(Collections, FreeTagIdReusesTheSmallestNumber)
{
    EXPECT_EQ(blocks.getFreeTagID(), "id1");
    add("id1");
    add("id2");
    add("id3");
    // removeShape takes an index, so the tag is looked up first. With 1 and 3 left in use, the
    // next free number is 2, not 4.
    blocks.removeShape(blocks.getIndexFromTag("id2"));
    EXPECT_EQ(blocks.getFreeTagID(), "id2");
}

TEST_F(Collections, FreeTagIdIgnoresCaseAndNeedsNoPicture)
{
    // Without the canvas getIndexFromTag throws, so the search for a free number must work from
    // the records alone.
    state.gLoadGui = false;
    blocks.AddShape(0, "ID1", 0, 0);
    blocks.AddShape(0, "Id2", 0, 0);
    EXPECT_EQ(blocks.getFreeTagID(), "id3");
}

TEST_F(Collections, ItemNeverFails)
{
    add("id1");
    EXPECT_EQ(blocks.Item("nope"), nullptr);
    // Positions count from 1, so with one block both 0 and 2 are outside. The answer is null here,
    // whereas lines.Item throws for a missing position.
    EXPECT_EQ(blocks.Item(0), nullptr);
    EXPECT_EQ(blocks.Item(2), nullptr);
    ASSERT_NE(blocks.Item("ID1"), nullptr);
    EXPECT_EQ(blocks.Item("ID1")->TagID(), "id1");
    EXPECT_EQ(blocks.Item(1), blocks.Item("id1"));
}

TEST_F(Collections, TagLookupAndNameCheckIgnoreCase)
{
    add("id1");
    EXPECT_EQ(blocks.getIndexFromTag("ID1"), blocks.getIndexFromTag("id1"));
    EXPECT_EQ(blocks.getIndexFromTag("id2"), -1);
    EXPECT_TRUE(blocks.objectNameExists("ID1"));
    EXPECT_FALSE(blocks.objectNameExists("id9"));
}

TEST_F(Collections, AddShapePlacesByOutline)
{
    // Shape 92 at (100, 100) moves by 40 and 25 to (60, 75). Shape 0 at (10, 0) shows the sign
    // rule: the left is held without its sign and reads 15, while the top stays negative at -19.
    const struct {
        int shape;
        double x, y, left, top;
    } cases[] = {
        {92, 100, 100, 60, 75}, {0, 10, 0, 15, -19}, {2, 100, 100, 70, 75},
        {91, 100, 100, 70, 75}, {3, 100, 100, 91, 91}, {93, 100, 100, 65, 81},
    };
    int n = 0;
    for (const auto &c : cases) {
        // The counter gives the keys k1 to k6, because a repeated key would throw.
        const auto b = blocks.AddShape(c.shape, QStringLiteral("k%1").arg(++n), c.x, c.y);
        EXPECT_FLOAT_EQ(b->shapeLeft(), c.left) << c.shape;
        EXPECT_FLOAT_EQ(b->shapeTop(), c.top) << c.shape;
    }
}

TEST_F(Collections, AddShapeWithTheCanvasSelectsAndColours)
{
    const auto first = add("id1");
    const auto b = blocks.AddShape(92, "k", 100, 100);
    EXPECT_EQ(b->bgColor, 0xFFFFFFu);
    EXPECT_EQ(b->BorderColor, 0u);
    EXPECT_EQ(b->TextColor, 0u);
    EXPECT_TRUE(b->Visible());
    EXPECT_EQ(b->Shape(), 92);
    EXPECT_EQ(state.gShapeCount, 2);
    // A new block becomes the selected one and the former selection, block 1, moves to
    // gPreviousShape.
    EXPECT_EQ(state.gSelectedShape, 2);
    EXPECT_EQ(state.gPreviousShape, 1);
    EXPECT_EQ(state.canvas.shape(2)->tag, "k");
    EXPECT_GT(state.canvas.shape(2)->z, state.canvas.shape(1)->z);
    EXPECT_TRUE(state.gModified);
}

TEST_F(Collections, AddShapeWithoutTheCanvasIsAPureRecord)
{
    state.gLoadGui = false;
    // An arbitrary value that must survive: without the canvas, adding a block leaves the
    // selection alone.
    state.gSelectedShape = 4;
    const auto b = blocks.AddShape(92, "id1", 100, 100);
    EXPECT_EQ(b->element(), nullptr);
    // The shape number lives in the canvas element, so the 92 passed in reads back as 0 when there
    // is none.
    EXPECT_EQ(b->Shape(), 0);
    EXPECT_EQ(b->bgColor, 0u);
    EXPECT_EQ(state.gShapeCount, 0);
    EXPECT_EQ(state.gSelectedShape, 4);
    EXPECT_TRUE(state.gModified);
    EXPECT_THROW(b->shapeLeft(), RunError);
    EXPECT_THROW(blocks.getIndexFromTag("id1"), RunError);
}

TEST_F(Collections, DuplicateKeyLeavesNoHalfMadeBlock)
{
    add("id1");
    const auto shapes = state.gShapeCount;
    const auto selected = state.gSelectedShape;
    try {
        // Keys are compared without case, so this one is already taken.
        add("ID1");
        FAIL();
    } catch (const RunError &e) {
        EXPECT_EQ(e.number(), 457);
    }
    EXPECT_EQ(blocks.count(), 1);
    EXPECT_EQ(state.gShapeCount, shapes);
    EXPECT_EQ(state.gSelectedShape, selected);
    // An element loaded before the key was refused would sit at this number.
    EXPECT_EQ(state.canvas.shape(shapes + 1), nullptr);
}

TEST_F(Collections, AccessorsStoreAsTheBlockDefines)
{
    const auto b = add("id1");
    b->setVisible(5);
    EXPECT_TRUE(b->Visible());
    b->setShape(-92);
    EXPECT_EQ(b->Shape(), 92);
    b->setShapeWidth(50.5);
    // Halves round to the even number and the sign is dropped: 50.5 gives 50 and -51.5 gives 52.
    EXPECT_EQ(b->shapeWidth(), 50);
    b->setShapeWidth(-51.5);
    EXPECT_EQ(b->shapeWidth(), 52);
    b->setShapeLeft(-7);
    EXPECT_FLOAT_EQ(b->shapeLeft(), 7);
}

TEST_F(Collections, RemoveShapeRefusesAConnectedBlock)
{
    add("id1");
    add("id2");
    lines.AddLine("id1", "id2", "");
    errors.clear();
    // The refusal comes before any change, so the record, the element and the selection all stay.
    blocks.removeShape(2);
    EXPECT_EQ(errors, QStringList{"Cannot delete connected object."});
    EXPECT_EQ(blocks.count(), 2);
    EXPECT_TRUE(state.canvas.shape(2)->visible);
    EXPECT_EQ(state.gSelectedShape, 2);
    EXPECT_EQ(state.messages.text(), "Cannot delete connected object.\r\n");
}

// A line whose ends name the blocks in other letter case (a hand-edited
// file) is routed, follows its blocks and keeps them from being deleted.
TEST_F(Collections, LinesFindTheirBlocksWhateverTheCase)
{
    add("id1");
    add("id2");
    state.canvas.shape(2)->top = 200;
    lines.AddLine("ID1", "Id2", "");
    // The reference is kept across the update, so the same element has to be moved in place.
    const LineElement &ln = *state.canvas.ln(1);
    EXPECT_EQ(ln.y2, 200);
    state.canvas.shape(2)->top = 300;
    lines.updateConntectedLines("id2");
    EXPECT_EQ(ln.y2, 300);
    errors.clear();
    blocks.removeShape(1);
    EXPECT_EQ(errors, QStringList{"Cannot delete connected object."});
}

TEST_F(Collections, RemoveShapeHidesAndKeepsTheElement)
{
    add("id1");
    add("id2");
    state.canvas.shp_Selector().visible = true;
    // An index of -1, which getIndexFromTag returns for an unknown tag, is ignored.
    blocks.removeShape(-1);
    EXPECT_EQ(blocks.count(), 2);
    blocks.removeShape(2);
    EXPECT_EQ(blocks.count(), 1);
    ASSERT_NE(state.canvas.shape(2), nullptr);
    EXPECT_FALSE(state.canvas.shape(2)->visible);
    EXPECT_FALSE(state.canvas.shp_Selector().visible);
    EXPECT_EQ(state.gSelectedShape, -1);
    // This counts loaded elements, hidden ones included. The next block therefore gets element 3
    // and the number 2 is not reused.
    EXPECT_EQ(state.gShapeCount, 2);
    add("id3");
    EXPECT_EQ(state.gShapeCount, 3);
}

TEST_F(Collections, RemoveOfAMissingKeyFails)
{
    EXPECT_THROW(blocks.Remove("x"), RunError);
    EXPECT_THROW(blocks.Remove(1), RunError);
}

TEST_F(Collections, CheckLinksReportsOneMessageALine)
{
    add("id1");
    // Both ends are wrong, yet only FROM is reported. The third line, from a block to itself,
    // passes.
    lines.AddLine("ghost", "ghost2", "");
    lines.AddLine("id1", "ghost", "");
    lines.AddLine("id1", "id1", "");
    errors.clear();
    blocks.checkLinks();
    EXPECT_EQ(errors, (QStringList{"Line #1 has wrong FROM", "Line #2 has wrong TO"}));
}

TEST_F(Collections, AddLineWithAnEmptyEndMakesNothing)
{
    EXPECT_EQ(lines.AddLine("id1", "", "YES"), nullptr);
    EXPECT_EQ(errors, QStringList{"Cannot make a link!!!!"});
    EXPECT_EQ(lines.count(), 0);
    EXPECT_EQ(state.gLineControlCount, 0);
}

TEST_F(Collections, AddLineLoadsElementsAndShowsTheCaption)
{
    add("id1");
    add("id2");
    const auto yes = lines.AddLine("id1", "id2", "YES");
    // An end that names no block still makes a line; an empty end does not.
    const auto none = lines.AddLine("ghost", "id2", "");
    ASSERT_TRUE(yes && none);
    EXPECT_EQ(state.gLineControlCount, 2);
    EXPECT_TRUE(state.canvas.lblLineCap(1)->visible);
    EXPECT_EQ(state.canvas.lblLineCap(1)->text, "YES");
    EXPECT_FALSE(state.canvas.lblLineCap(2)->visible);
    EXPECT_TRUE(state.canvas.ln(1)->visible);
    EXPECT_GT(state.canvas.lblLineCap(1)->z, state.canvas.shape(2)->z);
}

TEST_F(Collections, AddLineWithoutTheCanvasKeepsTheCaptionOnly)
{
    state.gLoadGui = false;
    const auto line = lines.AddLine("a", "b", "NO");
    EXPECT_EQ(line->sCaption(), "NO");
    EXPECT_EQ(line->theObjectLine, -1);
    EXPECT_EQ(state.gLineControlCount, 0);
}

TEST_F(Collections, CaptionGoesToLinesInEitherDirection)
{
    add("id1");
    add("id2");
    lines.AddLine("id1", "id2", "");
    // The ends are given in reverse order and the line from id1 to id2 still gets the caption.
    lines.AddCaptionToLine("id2", "id1", "NO");
    EXPECT_EQ(lines.Item(1)->sCaption(), "NO");
    EXPECT_TRUE(state.canvas.lblLineCap(1)->visible);
    const LineElement &ln = *state.canvas.ln(1);
    const LabelElement &label = *state.canvas.lblLineCap(1);
    EXPECT_DOUBLE_EQ(label.left + label.width / 2, (ln.x1 + ln.x2) / 2);
    lines.AddCaptionToLine("id1", "id2", "");
    EXPECT_FALSE(state.canvas.lblLineCap(1)->visible);
    lines.AddCaptionToLine("id1", "zz", "X");
    EXPECT_EQ(lines.Item(1)->sCaption(), "");
}

TEST_F(Collections, DeleteLineRemovesEveryLineBetweenTheTwo)
{
    add("id1");
    add("id2");
    add("id3");
    lines.AddLine("id1", "id2", "");
    lines.AddLine("id2", "id3", "");
    const auto dup = lines.AddLine("id1", "id2", "");
    lines.AddLine("id2", "id1", "");
    lines.deleteLine(1, 2);
    ASSERT_EQ(lines.count(), 1);
    EXPECT_EQ(lines.Item(1)->sTo, "id3");
    EXPECT_EQ(dup->sFrom, "");
    // Elements are hidden but keep their numbers, although the collection has closed up.
    EXPECT_FALSE(state.canvas.ln(3)->visible);
    EXPECT_FALSE(state.canvas.aDot(3)->visible);
}

TEST_F(Collections, DeleteLineNeedsTwoSelectedBlocks)
{
    add("id1");
    add("id2");
    lines.AddLine("id1", "id2", "");
    // A selection of -1 means no block, so nothing is deleted.
    lines.deleteLine(1, -1);
    EXPECT_EQ(errors, QStringList{"Cannot determine which arrow to delete."});
    EXPECT_EQ(lines.count(), 1);
    EXPECT_THROW(lines.Item(2), RunError);
}
