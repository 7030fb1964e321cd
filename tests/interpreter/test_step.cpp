// The step: dispatch, lines and their labels, errors.
#include "run_fixture.h"

#include "model/selection_frame.h"

class StepTest : public RunFixture {};

TEST_F(StepTest, RunWithoutStartReportsAndEndsWithoutABox)
{
    flow.block("STOP");
    runToEnd();
    EXPECT_EQ(messages(), QStringList{"Block: START - not found!"});
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_FALSE(run.isRunActive());
}

TEST_F(StepTest, AnUnknownTypeEndsTheRun)
{
    // Types compare exactly: "start" is not START.
    const struct {
        const char *type;
    } cases[] = {{"BOGUS"}, {"start"}, {""}, {"DCMOTOR"}};
    for (const auto &c : cases) {
        ProgramState s;
        Interpreter r(s);
        FlowBuilder f(s);
        f.chain({f.block("START"), f.block(c.type), f.block("STOP")});
        r.Run();
        QElapsedTimer t;
        t.start();
        while (r.timerRunnerEnabled() && t.elapsed() < 5000)
            platform::pumpEventsFor(5);
        EXPECT_EQ(s.messages.text(), QStringLiteral("timerRunner_Timer(). UNKNOWN ACTION!: ") + c.type + "\r\n");
        EXPECT_FALSE(r.isRunActive());
    }
}

TEST_F(StepTest, AFailingCaseGivesTheFourLineReportAndKeepsTheState)
{
    flow.chain({flow.block("START"), flow.block("TEST_SET", {"x", "4"}), flow.block("TEST_FAIL"), flow.block("STOP")});
    runToEnd();
    EXPECT_EQ(state.messages.text(), "timerRunner_Timer(). ERROR CATCHED: \r\n"
                                     "Source: Tarnwick\r\n"
                                     "Description: Division by zero\r\n"
                                     "Error number: 11\r\n");
    EXPECT_FALSE(run.isRunActive());
    EXPECT_EQ(run.getVar("x"), "4");
    EXPECT_EQ(run.getVar("before"), "set");
    EXPECT_EQ(run.Sp(), CallStack::kEmpty - 5); // the bottom frame stays for inspection
}

TEST_F(StepTest, UnlabelledLeavingTakesTheOldestLine)
{
    const QString a = flow.block("INTERSECTION");
    const QString b = flow.block("STOP");
    const QString c = flow.block("STOP");
    flow.line(a, b, "NO").line(a, c);
    EXPECT_EQ(run.NextBlock(flow.item(a).get(), "")->TagID(), b);
    EXPECT_EQ(run.NextBlock(flow.item(a).get(), "")->TagID(), b);
    EXPECT_EQ(state.messages.text(), "");
}

TEST_F(StepTest, LabelsMatchCaptionsWithoutRegardToCase)
{
    const QString d = flow.block("TEST_IF");
    const QString yes = flow.block("STOP");
    const QString no = flow.block("STOP");
    const QString other = flow.block("STOP");
    flow.line(d, other, "maybe").line(d, no, "No").line(d, yes, "yes").line(d, other, "YES");
    EXPECT_EQ(run.NextBlock(flow.item(d).get(), "YES")->TagID(), yes);
    EXPECT_EQ(run.NextBlock(flow.item(d).get(), "NO")->TagID(), no);
    EXPECT_EQ(run.NextBlock(nullptr, "YES"), nullptr);
    EXPECT_EQ(state.messages.text(), "");
}

TEST_F(StepTest, AMissingLineIsReportedAndTheRunEndsAtTheNextStep)
{
    const QString start = flow.block("START");
    const QString d = flow.block("TEST_IF", {"flag"});
    flow.line(start, d).line(d, flow.block("STOP"), "YES");
    run.scroll_ExecutionDelay_Change(0);
    run.Run();
    EXPECT_EQ(messages(), QStringList{"Block: " + d + " - no connection with: NO"});
    EXPECT_FALSE(run.isRunActive());

    // No outgoing line at all; the frame stays on the block.
    ProgramState s;
    s.gLoadGui = true;
    Interpreter r(s);
    FlowBuilder f(s);
    const QString lone = f.block("START");
    r.scroll_ExecutionDelay_Change(0);
    r.Run();
    EXPECT_EQ(s.messages.text(), "Block: " + lone + " - NOT CONNECTED!\r\n");
    EXPECT_EQ(s.gSelectedShape, f.item(lone)->theObjectShape);
}

TEST_F(StepTest, ALineToAMissingBlockEndsTheRunSilently)
{
    const QString start = flow.block("START");
    flow.line(start, "id99");
    runToEnd();
    EXPECT_EQ(state.messages.text(), "");
}

TEST_F(StepTest, IntersectionPassesEveryArrivalOn)
{
    const QString start = flow.block("START");
    const QString a = flow.block("TEST_SET", {"n", "1"});
    const QString j = flow.block("INTERSECTION");
    const QString d = flow.block("TEST_IF", {"n"});
    const QString b = flow.block("TEST_SET", {"n", "0"});
    const QString stop = flow.block("STOP");
    flow.chain({start, a, j, d}).line(d, b, "YES").line(b, j).line(d, stop, "NO");
    runToEnd();
    EXPECT_EQ(executed, (QStringList{a, b}));
    EXPECT_EQ(state.messages.text(), "");
}

TEST_F(StepTest, EachStepFramesAndSelectsTheBlock)
{
    state.gLoadGui = true;
    QString seen;
    run.blocks().replaceBlock("TEST_LOOK", [&](Interpreter &r, cBlock &b) {
        const SelectorElement &frame = state.canvas.shp_Selector();
        const ShapeElement *e = b.element();
        seen = QStringLiteral("%1 %2 %3 %4 %5 %6")
                   .arg(frame.visible)
                   .arg(frame.borderColor == kSelectorRunning)
                   .arg(frame.left == e->left - 2 && frame.width == e->width + 5)
                   .arg(state.gSelectedShape == b.theObjectShape)
                   .arg(state.gPreviousShape)
                   .arg(r.inStep());
        r.leaveBy();
    });
    const QString look = flow.block("TEST_LOOK");
    flow.chain({flow.block("START"), look, flow.block("STOP")});
    runToEnd();
    EXPECT_EQ(seen, "1 1 1 1 -1 1");
    // The main program's STOP leaves the frame red.
    EXPECT_EQ(state.canvas.shp_Selector().borderColor, kSelectorStopped);
}

TEST(BlockTable, ATypeIsRegisteredOnce)
{
    BlockTable table;
    table.registerBlock("X", [](Interpreter &, cBlock &) {});
    EXPECT_THROW(table.registerBlock("X", [](Interpreter &, cBlock &) {}), std::logic_error);
    EXPECT_TRUE(table.contains("X"));
    EXPECT_FALSE(table.contains("x"));
    EXPECT_EQ(table.find("x"), nullptr);

    BlockTable standard;
    registerInterpreterBlocks(standard);
    for (const char *type : {"START", "STOP", "FUNCTION", "INTERSECTION"})
        EXPECT_TRUE(standard.contains(type)) << type;
}

TEST_F(StepTest, TheSuccessorFollowsLinesAddedAndRemovedBetweenSteps)
{
    const QString a = flow.block("INTERSECTION");
    const QString b = flow.block("STOP");
    const QString c = flow.block("STOP");
    flow.line(a, b);
    EXPECT_EQ(run.NextBlock(flow.item(a).get(), "")->TagID(), b);
    state.theLineCollection.Remove(1);
    flow.line(a, c);
    EXPECT_EQ(run.NextBlock(flow.item(a).get(), "")->TagID(), c);
    state.theLineCollection.clear();
    EXPECT_EQ(run.NextBlock(flow.item(a).get(), ""), nullptr);
    EXPECT_EQ(messages(), QStringList{"Block: " + a + " - NOT CONNECTED!"});
}

// The successors a step found are kept per block; lines and blocks added or
// removed between steps (an edit, a sub-program's flowchart) are seen.
TEST_F(StepTest, SuccessorsFollowLinesAndBlocksChangedBetweenSteps)
{
    const QString a = flow.block("INTERSECTION");
    const QString b = flow.block("STOP");
    const QString c = flow.block("STOP");
    flow.line(a, b, "NO");
    EXPECT_EQ(run.NextBlock(flow.item(a).get(), "")->TagID(), b);
    EXPECT_EQ(run.NextBlock(flow.item(a).get(), "YES"), nullptr);

    flow.line(a, c, "yes");
    EXPECT_EQ(run.NextBlock(flow.item(a).get(), "YES")->TagID(), c);
    state.theLineCollection.Remove(1);
    EXPECT_EQ(run.NextBlock(flow.item(a).get(), "")->TagID(), c);

    // The block a line leads to goes, and comes back under the same key.
    const BlockPtr from = flow.item(a);
    state.theBlockCollection.Remove(c);
    EXPECT_EQ(run.NextBlock(from.get(), ""), nullptr);
    const BlockPtr again = state.theBlockCollection.AddShape(0, c, 10, 10);
    EXPECT_EQ(run.NextBlock(from.get(), ""), again);
    EXPECT_EQ(messages(), QStringList{"Block: " + a + " - no connection with: YES"});
}

// A block with several lines goes on by the first one added, or by the one
// whose caption is asked for, whatever lines of other blocks came between.
TEST_F(StepTest, TheFirstLineAddedLeadsOnAmongInterleavedLines)
{
    const QString a = flow.block("INTERSECTION");
    const QString b = flow.block("INTERSECTION");
    const QString x = flow.block("STOP");
    const QString y = flow.block("STOP");
    const QString z = flow.block("STOP");
    flow.line(b, z, "NO").line(a, x, "NO").line(b, y).line(a, y, "YES").line(a, z, "MAYBE");
    EXPECT_EQ(run.NextBlock(flow.item(a).get(), "")->TagID(), x);
    EXPECT_EQ(run.NextBlock(flow.item(a).get(), "yes")->TagID(), y);
    EXPECT_EQ(run.NextBlock(flow.item(a).get(), "MAYBE")->TagID(), z);
    EXPECT_EQ(run.NextBlock(flow.item(b).get(), "")->TagID(), z);
    EXPECT_EQ(run.NextBlock(flow.item(b).get(), "NO")->TagID(), z);
    EXPECT_EQ(run.NextBlock(flow.item(b).get(), "YES"), nullptr);
    EXPECT_EQ(messages(), QStringList{"Block: " + b + " - no connection with: YES"});
}

// What a step found for a block (the case of its type, the columns of the
// variables it names) is kept beside the block; a variable created later
// in the run, a clear at the next run, texts edited and cases replaced
// between runs are all seen.
TEST_F(StepTest, WhatABlockFoundFollowsVariablesTextsAndCases)
{
    const QString start = flow.block("START");
    const QString read = flow.block("TEST_SET", {"y", "x"});
    const QString define = flow.block("TEST_SET", {"x", "7"});
    const QString test = flow.block("TEST_IF", {"flag"});
    const QString again = flow.block("TEST_SET", {"flag", "1"});
    const QString stop = flow.block("STOP");
    flow.line(start, read).line(read, define).line(define, test);
    flow.line(test, stop, "YES").line(test, again, "NO").line(again, read);
    runToEnd();
    // x and flag did not exist at their blocks' first step.
    EXPECT_EQ(executed, (QStringList{read, define, again, read, define}));
    EXPECT_EQ(run.getVar("y"), "7");

    // The next run starts from an empty store: the columns found are stale.
    flow.item(define)->zParam[2] = "8";
    executed.clear();
    runToEnd();
    EXPECT_EQ(executed, (QStringList{read, define, again, read, define}));
    EXPECT_EQ(run.getVar("y"), "8");

    // A block's operand edited between runs.
    flow.item(read)->zParam[2] = "flag";
    executed.clear();
    runToEnd();
    EXPECT_EQ(executed, (QStringList{read, define, again, read, define}));
    EXPECT_EQ(run.getVar("y"), "1");
    EXPECT_EQ(messages(), QStringList{});

    // A case replaced, and a block's type changed, between runs.
    run.blocks().replaceBlock("TEST_IF", [](Interpreter &r, cBlock &) { r.leaveBy("NO"); });
    flow.item(again)->zAction = "BOGUS";
    executed.clear();
    runToEnd();
    EXPECT_EQ(executed, (QStringList{read, define}));
    EXPECT_EQ(messages(), QStringList{"timerRunner_Timer(). UNKNOWN ACTION!: BOGUS"});
}
