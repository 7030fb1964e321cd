// The servo, stepper, tone and robot-arm blocks, run through the step over
// a recording board port.
#include "board/motion_blocks.h"
#include "interpreter/interpreter.h"
#include "model/program_state.h"
#include "support/flow_builder.h"
#include "support/printers.h"
#include "support/recording_port.h"
#include "support/recording_ui.h"

#include <gtest/gtest.h>
#include <initializer_list>

namespace {

// Each test builds a chain of START, VARS, one motion block, AFTER and STOP in the program state,
// runs it through the interpreter to the end and compares what the recording port was given. The
// state is shared: `flow` fills it and `run` walks it, and as both are constructed from it, it has
// to be declared before them. runBlock empties the collections, the written lines and the
// variables first, so one test can run many chains in a row. It leaves the homed flag, the
// messages and the recorded boxes alone, so a test that depends on those sets or clears them
// itself.
class MotionBlocks : public ::testing::Test {
protected:
    RecordingUi ui;
    ProgramState state;
    Interpreter run{state};
    FlowBuilder flow{state};
    RecordingPort port;

    MotionBlocks()
    {
        // With a closed port a run first asks whether to go on and then writes nothing, so the
        // tests that look for lines need it open.
        port.open = true;
        run.setBoardPort(&port);
        registerMotionBlocks(run.blocks());
        // VARS gives the operands' variables (Run clears the store).
        run.blocks().replaceBlock("VARS", [](Interpreter &r, cBlock &) {
            r.setVar("angle", "120");
            r.setVar("speed", "9");
            // A line feed inside a value: as a TONE operand it has to come out as a space, `B8,1
            // 2,100`, so that one block still sends one line.
            r.setVar("evil", "1\n2");
            r.setVar("attach", "1");
            r.setVar("pose", "L10,20,30,40,50,60,70");
            r.leaveBy();
        });
        // AFTER marks that the block after the one under test ran.
        run.blocks().replaceBlock("AFTER", [](Interpreter &r, cBlock &) {
            r.setVar("after", "ran");
            r.leaveBy();
        });
        run.scroll_ExecutionDelay_Change(0);
    }

    // START -> VARS -> the block -> AFTER -> STOP, run to the end; the
    // lines written.
    QStringList runBlock(const QString &type, std::initializer_list<QString> params)
    {
        state.theBlockCollection.clear();
        state.theLineCollection.clear();
        port.written.clear();
        // Drops `after` from the previous chain, so that afterRan can only tell of this one.
        run.clearVars();
        flow.chain({flow.block("START"), flow.block("VARS"), flow.block(type, params), flow.block("AFTER"), flow.block("STOP")});
        run.Run();
        return port.written;
    }
    bool afterRan() const { return run.vars.exists("after"); }
};

// `lines` holds what the port must have got, in order. An empty list means that the block wrote
// nothing, yet the run still has to reach AFTER without a message.
struct Case {
    const char *type;
    std::initializer_list<QString> params;
    QStringList lines;
};

} // namespace

TEST_F(MotionBlocks, SendTheirLinesAndGoOnAtOnce)
{
    // The ROBOT rows need this flag; without it the run stops at the block.
    state.gRobotHomed = true;
    // With `S2-ON`, angle 45 and speed 6 the line is `T45,6`. Flags are compared exactly, so
    // `s2-on` and `S1-ON ` send nothing. Leading spaces of a number go, trailing ones stay, and no
    // range is checked: 200 and -5 are sent as they are. Only `CCW` in capitals gives STEPPER its
    // minus. ROBOT puts an L in the first place whatever stood there and cuts its last part to
    // four characters, 12345 to 1234.
    const Case cases[] = {
        // SERVO: flags S2, S3, S1; angles S2, S3, S1; speeds S2, S3, S1.
        {"SERVO", {"S2-ON", "S3-ON", "S1-ON", "45", "10", "90", "6", "7", "5"}, {"T45,6\n", "U10,7\n", "V90,5\n"}},
        {"SERVO", {"S2-OFF", "S3-ON", "S1-ON", "45", "10", "90", "6", "7", "5"}, {"U10,7\n", "V90,5\n"}},
        {"SERVO", {"S2-ON", "S3-OFF", "S1-OFF", "  30", "", "", "5"}, {"T30,5\n"}},
        {"SERVO", {"S2-ON", "", "", "30 ", "", "", "  5 "}, {"T30 ,5 \n"}},
        {"SERVO", {"s2-on", "S3-OFF", "S1-ON ", "1", "2", "3", "4", "5", "6"}, {}},
        {"SERVO", {"S2-OFF", "S3-OFF", "S1-OFF", "1", "2", "3"}, {}},
        {"SERVO", {"S2-ON", "", "", "200", "", "", "-5"}, {"T200,-5\n"}},
        {"SERVO", {"S2-ON", "", "", "angle", "", "", "speed"}, {"T120,9\n"}},
        {"STEPPER", {"200", "10", "CCW"}, {"Y-200,10\n"}},
        {"STEPPER", {"200", "10", "cw"}, {"Y200,10\n"}},
        {"STEPPER", {"200", "10", "ccw"}, {"Y200,10\n"}},
        {"STEPPER", {" 50", "  3", "CW"}, {"Y50,3\n"}},
        {"TONE", {"8", "1000", "500"}, {"B8,1000,500\n"}},
        {"TONE", {" 9", " 440", "  250"}, {"B9,440,250\n"}},
        {"TONE", {"8", "evil", "100"}, {"B8,1 2,100\n"}},
        {"SETUPSERVO", {"1"}, {"1\n"}},
        {"SETUPSERVO", {"0"}, {"0\n"}},
        {"SETUPSERVO", {"2"}, {}},
        {"SETUPSERVO", {" 1"}, {}},
        {"SETUPSERVO", {"attach"}, {"1\n"}},
        {"ROBOT", {"L96,122,90,33,78,86,20"}, {"L96,122,90,33,78,86,20\n"}},
        {"ROBOT", {"L96,122,90,33,78,86, 20 "}, {"L96,122,90,33,78,86,20\n"}},
        {"ROBOT", {"L96,122,90,33,78,86,12345"}, {"L96,122,90,33,78,86,1234\n"}},
        {"ROBOT", {"X1,2,3,4,5,6,7,8"}, {"L1,2,3,4,5,6,7,8\n"}},
        {"ROBOT", {"L200,-1,0,0,0,0,0"}, {"L200,-1,0,0,0,0,0\n"}},
        {"ROBOT", {"pose"}, {"L10,20,30,40,50,60,70\n"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.type, QStringList(c.params).join('|')).toStdString());
        EXPECT_EQ(runBlock(c.type, c.params), c.lines);
        EXPECT_TRUE(afterRan());
        EXPECT_EQ(state.messages.text(), "");
        EXPECT_FALSE(run.isRunActive());
    }
    // Looked at once for all rows, since nothing empties the boxes between them.
    EXPECT_TRUE(ui.boxes.empty());
}

// The homed flag keeps its start value here. The refusal comes before any write and ends the whole
// run, but it is no run error, so the messages stay empty.
TEST_F(MotionBlocks, RobotBeforeHomeStopsTheRunWithOneBoxAndSendsNothing)
{
    EXPECT_EQ(runBlock("ROBOT", {"L96,122,90,33,78,86,20"}), QStringList());
    EXPECT_FALSE(afterRan());
    EXPECT_FALSE(run.isRunActive());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text,
              "Click the first block to edit and then click the Home button to Home all the Servo Motors first");
    EXPECT_EQ(ui.boxes[0].title, "Quellon 6");
    EXPECT_EQ(ui.boxes[0].buttons, platform::MsgButtons::OK);
    EXPECT_EQ(state.messages.text(), "");
}

TEST_F(MotionBlocks, RobotPoseThatCannotBeSplitIsAnInvalidArgument)
{
    state.gRobotHomed = true;
    for (const char *pose : {"L1,2,3", "", "L1,2,3,4,5,6", ",1,2,3,4,5,6,7"}) {
        SCOPED_TRACE(pose);
        // runBlock does not empty the messages, and the error of the pose before would satisfy the
        // check below.
        state.messages.clear();
        EXPECT_EQ(runBlock("ROBOT", {QString::fromLatin1(pose)}), QStringList());
        EXPECT_FALSE(afterRan());
        EXPECT_FALSE(run.isRunActive());
        EXPECT_TRUE(state.messages.text().contains("Error number: 5")) << state.messages.text().toStdString();
    }
}

TEST_F(MotionBlocks, AClosedPortWritesNothingAndTheRunGoesOn)
{
    port.open = false;
    state.gRobotHomed = true;
    for (const auto &[type, param] : {std::pair{"SERVO", "S2-ON"}, {"STEPPER", "5"}, {"TONE", "8"},
                                      {"SETUPSERVO", "1"}, {"ROBOT", "L1,2,3,4,5,6,7"}}) {
        // Queued ahead, one for each run, because the question comes up inside runBlock.
        ui.boxAnswers.push_back(platform::MsgResult::Yes); // run without a port
        EXPECT_EQ(runBlock(type, {param}), QStringList()) << type;
        EXPECT_TRUE(afterRan()) << type;
    }
}
