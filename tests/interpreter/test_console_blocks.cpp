// INPUT and OUTPUT run through the step, with a fake voice; the counting
// loop of DEFINITION, ADD, IF_LESS and OUTPUT.
#include "block_run.h"
#include "run_fixture.h"

#include "interpreter/console_window.h"
#include "platform/shown_text.h"
#include "platform/speech.h"
#include "support/shown_bounds.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Runs INPUT, OUTPUT and CLEAR blocks through a live interpreter and checks the console rows, the
// variables, the messages and the text handed to the voice. FakeSpeech registers itself as the
// process-wide voice, so the fixture's own run and any BlockRun or Interpreter made on the spot
// reach the same list. A test that types into INPUT calls whenInputWaits before runToEnd, because
// the answer has to come from a timer while the run is waiting.
class FakeSpeech : public platform::Speech {
public:
    FakeSpeech() { platform::setSpeech(this); }
    ~FakeSpeech() override { platform::setSpeech(nullptr); }
    QStringList spoken;
    bool fails = false;
    bool speak(const QString &text) override
    {
        if (fails)
            throw std::runtime_error("no speech service");
        spoken << text;
        return true;
    }
};

class ConsoleBlocksTest : public RunFixture {
protected:
    FakeSpeech speech;

    // Answers the next INPUT: once it waits, `answer` runs.
    void whenInputWaits(std::function<void()> answer)
    {
        // A child of the run, so the timer goes with it if no INPUT ever waits.
        auto *poll = new QTimer(&run);
        QObject::connect(poll, &QTimer::timeout, poll, [this, poll, answer = std::move(answer)] {
            if (!run.console.inputWaiting())
                return;
            // deleteLater() leaves the timer and the lambda's captures alive until this call is
            // over; stop() keeps another tick from giving the answer twice if the answer lets
            // events run.
            poll->deleteLater();
            poll->stop();
            answer();
        });
        poll->start(5);
    }
};

} // namespace

TEST_F(ConsoleBlocksTest, OutputPrintsTheTextAndTheVariable)
{
    // A blank joins text and value whenever a variable is named, so an empty text gives " 5";
    // without a variable the text stands alone, and an undefined one prints as 0.
    const struct {
        QString text, variable, expected;
    } cases[] = {
        {"Total:", "total", "Total: 12"},
        {"Total:", "", "Total:"},
        {"", "five", " 5"},
        {"Total:", "missing", "Total: 0"},
    };
    for (const auto &c : cases) {
        BlockRun t;
        t.runBlock("OUTPUT", {c.text, c.variable, "0"}, {{"total", "12"}, {"five", "5"}});
        EXPECT_EQ(t.run.console.line(0), c.expected);
        EXPECT_EQ(t.run.console.currentLine(), 1);
        EXPECT_EQ(t.messages(), c.variable == "missing" ? "Variable: missing - not defined!\r\n" : "");
    }
    EXPECT_TRUE(speech.spoken.isEmpty());
}

TEST_F(ConsoleBlocksTest, OutputSpeaksThePrintedLineOnlyWhenAsked)
{
    // The flag is compared as exact text: " 1" is not trimmed and "yes" does not count.
    for (const QString flag : {"1", "0", "", "yes", " 1"}) {
        speech.spoken.clear();
        BlockRun t;
        t.runBlock("OUTPUT", {"Total:", "total", flag}, {{"total", "12"}});
        EXPECT_EQ(speech.spoken, flag == "1" ? QStringList{"Total: 12"} : QStringList{}) << qPrintable(flag);
    }
}

TEST_F(ConsoleBlocksTest, SpeechThatFailsIsPassedOver)
{
    speech.fails = true;
    flow.chain({flow.block("START"), flow.block("OUTPUT", {"Hi", "", "1"}), flow.block("TEST_SET", {"after", "1"}),
                flow.block("STOP")});
    runToEnd();
    EXPECT_EQ(run.console.line(0), "Hi");
    EXPECT_EQ(run.getVar("after"), "1");
    EXPECT_EQ(state.messages.text(), "");
}

TEST_F(ConsoleBlocksTest, InputStoresTheTypedTextAsItIs)
{
    const QString input = flow.block("INPUT", {"Number?", "n", "1"});
    flow.chain({flow.block("START"), input, flow.block("TEST_SET", {"after", "n"}), flow.block("STOP")});
    whenInputWaits([this] {
        // The blank in " 42" is typed, not part of the prompt: the row is "Number? >" plus the
        // three characters. Key 13 is Enter and ends the input.
        for (const char c : QByteArray(" 42"))
            run.console.processKey(c);
        run.console.processKey(13);
    });
    runToEnd();
    EXPECT_EQ(run.getVar("n"), " 42");
    EXPECT_EQ(run.getVar("after"), " 42");
    EXPECT_EQ(run.console.line(0), "Number? > 42");
    EXPECT_TRUE(speech.spoken.isEmpty()); // INPUT never speaks
    EXPECT_EQ(state.messages.text(), "");
}

TEST_F(ConsoleBlocksTest, StopDuringInputEndsTheWaitAndStoresNothing)
{
    const QString input = flow.block("INPUT", {"Name?", "name"});
    flow.chain({flow.block("START"), flow.block("TEST_SET", {"name", "old"}), input,
                flow.block("TEST_SET", {"after", "1"}), flow.block("STOP")});
    whenInputWaits([this] {
        // A key typed before the stop makes sure there is pending text, which must not reach the
        // variable.
        run.console.processKey('x');
        run.Stop();
    });
    runToEnd();
    EXPECT_FALSE(run.isRunActive());
    EXPECT_FALSE(run.console.inputWaiting());
    EXPECT_EQ(run.getVar("name"), "old");
    EXPECT_FALSE(run.vars.exists("after"));
    EXPECT_EQ(state.messages.text(), ""); // no "NOT CONNECTED"
}

TEST_F(ConsoleBlocksTest, RunDuringInputStartsAfresh)
{
    const QString input = flow.block("INPUT", {"Name?", "name"});
    flow.chain({flow.block("START"), input, flow.block("STOP")});
    bool again = true;
    // Capturing locals by reference works because runToEnd() returns before they go out of scope.
    whenInputWaits([&] {
        run.console.processKey('x');
        again = false;
        run.Run(); // the old input ends; nothing is stored; the new run waits
        // The first poll has been used up, so the new run needs its own; set up after Run(), it
        // cannot answer the old input.
        whenInputWaits([&] {
            run.console.processKey('y');
            run.console.processKey(13);
        });
    });
    runToEnd();
    EXPECT_FALSE(again);
    EXPECT_EQ(run.getVar("name"), "y");
    EXPECT_EQ(run.console.line(0), "Name? >y");
}

TEST_F(ConsoleBlocksTest, RunClearsTheConsoleAndClearShowsIt)
{
    run.console.printLine("left over");
    int shown = 0;
    QObject::connect(&run.console, &Console::showRequested, [&] { ++shown; });
    flow.chain({flow.block("START"), flow.block("OUTPUT", {"a"}), flow.block("FUNCTION", {"CLEAR"}),
                flow.block("OUTPUT", {"b"}), flow.block("STOP")});
    runToEnd();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(run.console.line(0), "b");
    EXPECT_EQ(run.console.line(1), "");
    // The end of the run leaves the console as it is.
    EXPECT_EQ(run.console.currentLine(), 1);
}

TEST_F(ConsoleBlocksTest, ACountingLoopPrintsTenLinesAndReachesStop)
{
    for (const int delay : {0, 1}) {
        ProgramState s;
        Interpreter r(s);
        FlowBuilder f(s);
        const QString add = f.block("ADD", {"i", "1", "i"});
        const QString out = f.block("OUTPUT", {"Count", "i"});
        const QString test = f.block("IF_LESS", {"i", "10"});
        f.chain({f.block("START"), f.block("DEFINITION", {"i", "0"}), add, out, test});
        // i goes from 0 to 1 and prints "Count 1"; 1 < 10 leads back to ADD. At i = 10 the row is
        // printed first and then 10 < 10 takes NO, hence ten rows and a final i of 10.
        f.line(test, add, "YES").line(test, f.block("STOP"), "NO");
        r.console.setClientSize(QSize(310, 600));
        r.scroll_ExecutionDelay_Change(delay);
        r.Run();
        QElapsedTimer t;
        t.start();
        // The time limit turns a loop that never reaches STOP into a failed check instead of a
        // hang; pumping events is what moves the run forward.
        while (r.isRunActive() && t.elapsed() < 10000)
            platform::pumpEventsFor(5);
        EXPECT_FALSE(r.isRunActive());
        EXPECT_EQ(s.messages.text(), "");
        EXPECT_EQ(r.console.currentLine(), 10);
        for (int row = 0; row < 10; ++row)
            EXPECT_EQ(r.console.line(row), "Count " + QString::number(row + 1));
        EXPECT_EQ(r.getVar("i"), "10");
    }
}

TEST_F(ConsoleBlocksTest, OutputOfALongValueShowsItsStartAndKeepsItWhole)
{
    frmScreen window(run.console);
    window.show();
    const QString value(524288, QLatin1Char('v'));
    flow.chain({flow.block("START"), flow.block("TEST_SET", {"s", value}), flow.block("OUTPUT", {"Value:", "s", "0"}),
                flow.block("STOP")});
    runToEnd();
    EXPECT_EQ(run.getVar("s"), value);
    const QString printed = "Value: " + value;
    // "Value: " adds 7 characters to the 524288, so 524295 are printed; the row keeps the first
    // kShownLineChars and the mark gets the number left out.
    EXPECT_EQ(run.console.line(0), printed.left(platform::kShownLineChars)
                                       + platform::shownTextMark(printed.size() - platform::kShownLineChars));
    EXPECT_TRUE(withinShownBound(run.console.line(0)));
    EXPECT_EQ(overlongTexts(&window), QStringList());
}
