// The board output, virtual and board input blocks, run as steps of an
// interpreter whose board port is the board link over a simulated board.
#include "board/board_blocks.h"
#include "board/board_link.h"
#include "interpreter/interpreter.h"
#include "model/program_state.h"
#include "support/flow_builder.h"
#include "support/printers.h"
#include "support/recording_ui.h"
#include "support/simulated_board.h"
#include "support/temporary_data_root.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <initializer_list>

namespace {

// The members are declared in the order they depend on each other: `run`, `link` and `flow` hold
// on to `state`, and `s` refers into `link`. Moving one above what it uses would hand out a
// reference to an object not yet built.
class BoardBlocks : public ::testing::Test {
protected:
    TemporaryDataRoot home;
    SimulatedBoard board;
    ProgramState state;
    Interpreter run{state};
    BoardLink link{state};
    FlowBuilder flow{state};
    RecordingUi ui;
    BoardState &s = link.state;

    BoardBlocks()
    {
        // Port number 7 now leads to the simulated board, which is why the tests open 7. The port
        // itself stays closed until a test calls `openPort`, so that the behaviour without a port
        // can be tested too.
        board.mapAs(7);
        run.setBoardPort(&link);
        registerBoardBlocks(run.blocks(), link.state);
    }
    // The port is closed while the simulated board still exists; as a member declared before
    // `link`, the board is destroyed after it.
    ~BoardBlocks() override { link.port.SerClose(); }

    // A failed ASSERT leaves just this helper, not the test that called it; the test then goes on
    // with the port closed.
    void openPort() { ASSERT_TRUE(link.port.SerOpen(7)); }

    // Runs one block of the type as one step; "" when the step ended well,
    // else the message window's text.
    QString step(const QString &type, std::initializer_list<QString> params)
    {
        const QString key = flow.block(type, params);
        // The STOP block gives the tested block somewhere to go on to. It is not run itself,
        // because the timer function is called a single time.
        const QString next = flow.block("STOP");
        flow.line(key, next);
        // Emptied first, so that the text returned belongs to this step and not to an earlier one
        // of the same test.
        state.messages.clear();
        run.gCurrentBlock = flow.item(key);
        run.timerRunner_Timer();
        return state.messages.text();
    }

    // What reached the board since the last call.
    QByteArray wire()
    {
        // The condition is never true, so this is a plain wait of 20 ms in which the bytes can
        // arrive. It cannot end early, because a test for "nothing was sent" has no event to wait
        // for.
        SimulatedBoard::waitFor([] { return false; }, 20);
        const QByteArray bytes = board.received();
        // Clearing here makes each call report what came since the last one, so the cases of a
        // table do not mix.
        board.clearReceived();
        return bytes;
    }
};

struct WireCase {
    const char *type;
    std::initializer_list<QString> params;
    QByteArray bytes;
};

} // namespace

TEST_F(BoardBlocks, SendExactlyTheirCommandLines)
{
    openPort();
    run.setVar("bit", "5");
    run.setVar("pinvar", "9");
    // A value with a line break and the letter of a real command (`j` switches pin 10 off), to
    // show that a variable cannot smuggle a second command line onto the wire.
    run.setVar("evil", "1\nj");
    // A parameter may name a variable: `pinvar` holds 9 and gives "g". Pin texts must match
    // exactly, so "6 " and "06" send nothing. In OUTBIT a value other than "1" means off ("x"
    // gives "h"). P_OUTPUT sends the chosen pin's on-letter first, then the off-letters of the
    // other four in pin order. SHIFT-ON takes its second parameter when there is one: `bit` holds
    // 5 and beats the 3. RGBCODE writes to channels 6, 9 and 7 in that order.
    const WireCase cases[] = {
        {"ArDIO-ON", {"6"}, "a\n"},
        {"ArDIO-ON", {"7"}, "c\n"},
        {"ArDIO-ON", {"8"}, "e\n"},
        {"ArDIO-ON", {"9"}, "g\n"},
        {"ArDIO-ON", {"10"}, "i\n"},
        {"ArDIO-OFF", {"6"}, "b\n"},
        {"ArDIO-OFF", {"7"}, "d\n"},
        {"ArDIO-OFF", {"8"}, "f\n"},
        {"ArDIO-OFF", {"9"}, "h\n"},
        {"ArDIO-OFF", {"10"}, "j\n"},
        {"ArDIO-ON", {"pinvar"}, "g\n"},
        {"ArDIO-OFF", {"6 "}, ""},
        {"ArDIO-ON", {"06"}, ""},
        {"ArDIO-ON", {"11"}, ""},
        {"OUTBIT", {"S11", "1", "", "", "S31", "0"}, "a\nf\n"},
        {"OUTBIT", {"S11", "1", "S21", "0", "S31", "1", "S41", "x", "S51", "1"}, "a\nd\ne\nh\ni\n"},
        {"OUTBIT", {"", "1", "S11", "1"}, ""},
        {"P_OUTPUT", {"1"}, "a\nd\nf\nh\nj\n"},
        {"P_OUTPUT", {"3"}, "e\nb\nd\nh\nj\n"},
        {"P_OUTPUT", {"5"}, "i\nb\nd\nf\nh\n"},
        {"P_OUTPUT", {"6"}, ""},
        {"PulseOUT", {"8", "0"}, "e000\nf000\n"},
        {"PulseOUT", {"12", "0"}, ""},
        {"SHIFT-ON", {"3", "bit"}, "A5,1\n"},
        {"SHIFT-ON", {"3"}, "A3,1\n"},
        {"SHIFT-OFF", {"", ""}, "A,0\n"},
        {"SHIFT-ON", {"ALL"}, "A0,1\nA1,1\nA2,1\nA3,1\nA4,1\nA5,1\nA6,1\nA7,1\n"},
        {"SHIFT-OFF", {"ALL"}, "A0,0\nA1,0\nA2,0\nA3,0\nA4,0\nA5,0\nA6,0\nA7,0\n"},
        {"SHIFT-ON", {"evil"}, "A1 j,1\n"},
        {"ANALOGWRITE", {"10", "200"}, "7200\n"},
        {"ANALOGWRITE", {"9", "5"}, "95\n"},
        {"ANALOGWRITE", {"6", "007"}, "6007\n"},
        {"ANALOGWRITE", {"11", "7"}, ""},
        {"ANALOGWRITE", {"6", "evil"}, "61 j\n"},
        {"RGBCODE", {"10", "0", "7"}, "610\n90\n77\n"},
    };
    for (const WireCase &c : cases) {
        const QString messages = step(c.type, c.params);
        EXPECT_EQ(messages, "") << c.type;
        // The bytes are compared even when nothing is expected, so a case with "" fails if the
        // block sends anything at all.
        EXPECT_EQ(wire(), c.bytes) << c.type << " " << QStringList(c.params).join('|').toStdString();
    }
}

TEST_F(BoardBlocks, DigitalOutputsRecordTheirState)
{
    EXPECT_EQ(step("ArDIO-ON", {"10"}), "");
    EXPECT_TRUE(s.boardOutput(10));
    step("OUTBIT", {"S11", "1", "S21", "1", "S31", "0"});
    EXPECT_TRUE(s.boardOutput(6));
    EXPECT_TRUE(s.boardOutput(7));
    EXPECT_FALSE(s.boardOutput(8));
    step("ArDIO-OFF", {"6"});
    EXPECT_FALSE(s.boardOutput(6));
    // P_OUTPUT, the shift register and PWM leave the record alone.
    const auto record = s.mBoardOutputs;
    // At this point pins 7 and 10 are recorded as on and 6 as off. P_OUTPUT 1 commands the
    // opposite for all three, so the record would change visibly if this block wrote to it.
    step("P_OUTPUT", {"1"});
    step("SHIFT-ON", {"ALL"});
    step("ANALOGWRITE", {"6", "100"});
    step("RGBCODE", {"1", "2", "3"});
    EXPECT_EQ(s.mBoardOutputs, record);
}

TEST_F(BoardBlocks, WithNoPortOpenEveryBlockCompletesAndSendsNothing)
{
    // The third field stays empty, as no bytes can be expected without a port; the loop checks
    // that no step reports an error.
    const WireCase cases[] = {
        {"ArDIO-ON", {"9"}, {}},   {"ArDIO-OFF", {"10"}, {}},      {"OUTBIT", {"S11", "1"}, {}},
        {"P_OUTPUT", {"2"}, {}},   {"PulseOUT", {"7", "0"}, {}},   {"SHIFT-ON", {"ALL"}, {}},
        {"SHIFT-OFF", {"4"}, {}},  {"ANALOGWRITE", {"9", "1"}, {}}, {"RGBCODE", {"1", "2", "3"}, {}},
    };
    for (const WireCase &c : cases)
        EXPECT_EQ(step(c.type, c.params), "") << c.type;
    // A single check after the loop covers the whole table, since nothing is cleared in between.
    EXPECT_EQ(wire(), "");
    EXPECT_TRUE(s.boardOutput(9)) << "the panels still see what was commanded";
    EXPECT_FALSE(s.boardOutput(7)) << "a pulse leaves its pin off";
}

TEST_F(BoardBlocks, PulseSwitchesOnWaitsAndOffWaitsAgain)
{
    openPort();
    bool onDuringWait = false;
    QByteArray wireDuringWait;
    QTimer probe;
    probe.setSingleShot(true);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        onDuringWait = s.boardOutput(8);
        // Read without clearing, so that the check after the step still finds both lines.
        wireDuringWait = board.received();
    });
    // The probe fires 150 ms after this, halfway through the first wait of 300 ms. It can fire
    // because the block handles events while it waits.
    probe.start(150);
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(step("PulseOUT", {"8", "0.3"}), "");
    const qint64 took = t.elapsed();
    // The time of 0.3 s is waited twice, once on and once off, which makes 600 ms; 10 ms are
    // allowed for the timers' coarseness.
    EXPECT_GE(took, 590);
    EXPECT_LT(took, 2000);
    EXPECT_TRUE(onDuringWait);
    EXPECT_EQ(wireDuringWait, "e000\n");
    EXPECT_EQ(wire(), "e000\nf000\n");
    EXPECT_FALSE(s.boardOutput(8));
}

TEST_F(BoardBlocks, PulseWithABadTimeFailsBeforeAnythingIsSent)
{
    openPort();
    // An empty text, a word, a decimal comma and a lone line break: none of them is a number, and
    // each gives error 13. The time has to be converted before the pin is switched on, or the pin
    // would stay on after the error.
    for (const char *time : {"", "abc", "1,5", "\n"}) {
        const QString messages = step("PulseOUT", {"6", time});
        EXPECT_TRUE(messages.contains("Error number: 13")) << time << messages.toStdString();
        EXPECT_EQ(wire(), "") << time;
        EXPECT_FALSE(s.boardOutput(6)) << time;

        EXPECT_TRUE(step("vPulseOUT", {"2", time}).contains("Error number: 13")) << time;
        EXPECT_FALSE(s.virtualOutputOn(2)) << time;
    }
}

TEST_F(BoardBlocks, VirtualOutputs)
{
    step("DIO-ON", {"O7"});
    // "On" is stored as -1 and not as 1, so code that compares a virtual output with 1 would miss
    // it.
    EXPECT_EQ(s.mVirtualOutputs[7], -1);
    step("DIO-OFF", {"O7"});
    EXPECT_EQ(s.mVirtualOutputs[7], 0);
    // Names that are nearly right: a small letter, a bare digit, a number past the eight outputs
    // (0 to 7) and a leading blank. The whole array is compared, so switching on a wrong output is
    // noticed as well.
    for (const char *name : {"o3", "3", "O8", " O3"}) {
        step("DIO-ON", {name});
        EXPECT_EQ(s.mVirtualOutputs, (std::array<std::int16_t, 8>{})) << name;
    }
    run.setVar("which", "O2");
    step("DIO-ON", {"which"});
    EXPECT_TRUE(s.virtualOutputOn(2));
    // Output 2 is on from the step before. Had "O2" been accepted, the pulse would have ended by
    // switching it off, so finding it still on shows that the block did nothing.
    step("vPulseOUT", {"O2", "0"});
    EXPECT_TRUE(s.virtualOutputOn(2)) << "vPulseOUT names the output by its bare digit";
    EXPECT_EQ(wire(), "") << "virtual outputs never touch the port";
}

TEST_F(BoardBlocks, VirtualPulseHoldsTheOutputForItsTime)
{
    bool onDuringWait = false;
    // Fires 100 ms into the wait of 300 ms, while the output has to be on.
    QTimer::singleShot(100, [&] { onDuringWait = s.virtualOutputOn(5); });
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(step("vPulseOUT", {"5", "0.3"}), "");
    EXPECT_GE(t.elapsed(), 290);
    EXPECT_LT(t.elapsed(), 1500) << "one wait only";
    EXPECT_TRUE(onDuringWait);
    EXPECT_FALSE(s.virtualOutputOn(5));
}

TEST_F(BoardBlocks, VirtualInputs)
{
    s.mVirtualInputs[5] = 1;
    // The second parameter has two jobs: it names the input to read and the variable that receives
    // the value.
    step("INP", {"", "i5"});
    EXPECT_EQ(run.getVar("i5"), "1");
    step("INP", {"", "i0"});
    EXPECT_EQ(run.getVar("i0"), "0");
    // "I5" is no input, so an empty text is stored. It replaces the "1" read into `i5` above,
    // because both spellings mean the same variable.
    step("INP", {"", "I5"});
    EXPECT_EQ(run.getVar("I5"), "");
    EXPECT_EQ(run.getVar("i5"), "") << "names ignore letter case: I5 and i5 are one variable";
}

TEST_F(BoardBlocks, BoardInputsReadTheSlots)
{
    // The slots hold texts as the board sent them, and the blocks store numbers: "0003" becomes 3,
    // "27.0" becomes 27 and "23.50" becomes 23.5. Of "12a" the leading number counts, 12, and
    // "far" has none, which gives 0.
    BoardReadings &r = s.readings;
    r.Analog2 = "512";
    r.Analog1 = "0003";
    r.SonarDistance = "12a";
    r.Temperature = "27.0";
    r.Humidity = "61";
    r.LoadCell = "23.50";
    // The first place belongs to PIN2 and the second to PIN3, hence 0 for PIN2 and 1 for PIN3
    // below.
    s.mDigitalInputs = {0, 1, 0, 1};
    run.setVar("ch", "A1");

    step("ANALOGINP", {"A2", "v"});
    EXPECT_EQ(run.getVar("v"), "512");
    // `ch` holds "A1", so the channel can be chosen by a variable.
    step("ANALOGINP", {"ch", "w"});
    EXPECT_EQ(run.getVar("w"), "3");
    step("ANALOGINP", {"A4", "x"});
    EXPECT_EQ(run.getVar("x"), "0");
    // Channel names are case-sensitive, unlike variable names: "a2" is not A2 and reads as 0,
    // although A2 holds 512.
    step("ANALOGINP", {"a2", "y"});
    EXPECT_EQ(run.getVar("y"), "0");

    step("aINP", {"", "PIN3"});
    EXPECT_EQ(run.getVar("PIN3"), "1");
    step("aINP", {"", "PIN2"});
    EXPECT_EQ(run.getVar("PIN2"), "0");
    // A pin outside the inputs gives an empty text, not 0, so a program can tell it from an input
    // that is low.
    step("aINP", {"", "PIN6"});
    EXPECT_EQ(run.getVar("PIN6"), "");

    step("SONAR", {"d"});
    EXPECT_EQ(run.getVar("d"), "12");
    r.SonarDistance = "far";
    step("SONAR", {"d"});
    EXPECT_EQ(run.getVar("d"), "0");
    step("DHT11", {"t", "h"});
    EXPECT_EQ(run.getVar("t"), "27");
    EXPECT_EQ(run.getVar("h"), "61");
    step("LoadCell", {"kg"});
    EXPECT_EQ(run.getVar("kg"), "23.5");
}

// No slot is filled beforehand. A program that reads its sensors before the first status line gets
// "0" to calculate with, never an empty text.
TEST_F(BoardBlocks, InputsNeverReceivedReadAsZero)
{
    step("SONAR", {"d"});
    step("DHT11", {"t", "h"});
    step("ANALOGINP", {"A0", "a"});
    step("aINP", {"", "PIN5"});
    EXPECT_EQ(QStringList({run.getVar("d"), run.getVar("t"), run.getVar("h"), run.getVar("a"), run.getVar("PIN5")}),
              QStringList({"0", "0", "0", "0", "0"}));
}

TEST_F(BoardBlocks, RfidTag)
{
    step("RFIDINP", {"", "tag"});
    EXPECT_EQ(run.getVar("tag"), "");
    // The reset stores one blank in its own variable and in the tag's slot, as the next RFIDINP
    // shows. "No tag yet" (empty) and "tag reset" (a blank) are therefore different texts, and a
    // program that compares them has to allow for both.
    step("RFIDRESET", {"r"});
    EXPECT_EQ(run.getVar("r"), " ");
    step("RFIDINP", {"", "tag"});
    EXPECT_EQ(run.getVar("tag"), " ");
}
