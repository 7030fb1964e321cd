// The call stack, START and STOP, FUNCTION with sub-programs and built-ins.
#include "run_fixture.h"

#include "model/helpers.h"

#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>

class SubProgramTest : public RunFixture {
protected:
    QTemporaryDir dir;
    QString folder() const { return dir.path() + "/"; }

    // sq.wkz: RETURN := PARAM * PARAM.
    void writeSquare(const QString &name = "sq.wkz")
    {
        writeFlowchart(dir.path(), name, [](FlowBuilder &f) {
            f.chain({f.block("START"), f.block("TEST_SQUARE"), f.block("STOP")});
        });
    }

    // The main program: x := 4; y := sq(x); after := PARAM; STOP.
    QString buildCaller(const QString &name = "sq")
    {
        const QString call = flow.block("FUNCTION", {name, "x", "y"});
        const QString after = flow.block("TEST_SET", {"after", "PARAM"});
        flow.chain({flow.block("START"), flow.block("TEST_SET", {"x", "4"}), call, after, flow.block("STOP")});
        return after;
    }
};

TEST_F(SubProgramTest, PushAndPop)
{
    run.clearStack();
    EXPECT_TRUE(run.PUSH("a"));
    EXPECT_TRUE(run.PUSH("b"));
    EXPECT_EQ(run.Sp(), 247);
    EXPECT_EQ(run.POP(), "b");
    EXPECT_EQ(run.stack.entry(247), "b"); // a popped row keeps its text
    EXPECT_EQ(run.POP(), "a");
    EXPECT_EQ(run.POP(), "");
    EXPECT_EQ(messages(), QStringList{"STACK IS EMPTY!"});
    run.clearStack();
    EXPECT_EQ(run.stack.entry(247), "?");

    for (int i = 0; i < 249; ++i)
        ASSERT_TRUE(run.PUSH(QString::number(i)));
    EXPECT_EQ(run.Sp(), 0);
    // Without a current block the overflow says nothing.
    EXPECT_FALSE(run.PUSH("x"));
    EXPECT_EQ(messages(), QStringList{"STACK IS EMPTY!"});
    EXPECT_EQ(run.POP(), "248");
}

TEST_F(SubProgramTest, ASubProgramReturnsItsResultAndTheCallerGoesOn)
{
    writeSquare();
    state.gCurrentFile = folder() + "main.wkz";
    state.gCurrentDir = folder();
    buildCaller();
    runToEnd();
    EXPECT_EQ(state.messages.text(), "");
    EXPECT_EQ(run.getVar("y"), "16");
    EXPECT_EQ(run.getVar("after"), "PAR-OS"); // PARAM is the caller's again
    EXPECT_EQ(state.gCurrentFile, folder() + "main.wkz");
    // The main program's STOP: stack empty, PARAM back to "PARAM", RET-OS holds RETURN.
    EXPECT_TRUE(run.stack.isEmpty());
    EXPECT_EQ(run.getVar("PARAM"), "PARAM");
    EXPECT_EQ(run.getVar("RET-OS"), "16");
    EXPECT_EQ(run.heldCallerCount(), 0);
}

TEST_F(SubProgramTest, TheCallersUnsavedEditsComeBackAfterTheCall)
{
    writeSquare();
    // Untitled and modified: it was never written anywhere.
    state.gCurrentFile = "";
    state.gCurrentDir = folder();
    buildCaller();
    const QString extra = flow.block("TEST_SET", {"unused", "1"});
    state.gModified = true;
    state.setCaption("untitled");
    runToEnd();
    EXPECT_EQ(state.messages.text(), "");
    EXPECT_EQ(run.getVar("y"), "16");
    EXPECT_TRUE(state.theBlockCollection.objectNameExists(extra));
    EXPECT_TRUE(state.gModified);
    EXPECT_EQ(state.gCurrentFile, "");
    EXPECT_EQ(state.caption(), "untitled");
}

TEST_F(SubProgramTest, WhileTheSubProgramRunsItIsTheOpenFlowchart)
{
    writeFlowchart(dir.path(), "look.wkz", [](FlowBuilder &f) {
        f.chain({f.block("START"), f.block("TEST_LOOK"), f.block("STOP")});
    });
    QString fileDuringCall, stackDuringCall, paramDuringCall;
    run.blocks().replaceBlock("TEST_LOOK", [&](Interpreter &r, cBlock &) {
        fileDuringCall = state.gCurrentFile;
        paramDuringCall = r.getVar("PARAM");
        stackDuringCall = QStringList{r.stack.entry(r.Sp()), r.stack.entry(r.Sp() + 1), r.stack.entry(r.Sp() + 2),
                                      r.stack.entry(r.Sp() + 3), r.stack.entry(r.Sp() + 4)}
                              .join(",");
        r.leaveBy();
    });
    state.gCurrentFile = folder() + "main.wkz";
    state.gCurrentDir = folder();
    const QString call = flow.block("FUNCTION", {"look", "7", "res"});
    const QString after = flow.block("STOP");
    flow.chain({flow.block("START"), call, after});
    runToEnd();
    EXPECT_EQ(fileDuringCall, folder() + "look.wkz");
    EXPECT_EQ(paramDuringCall, "7");
    EXPECT_EQ(stackDuringCall, after + ",main.wkz,res,7,PAR-OS");
}

TEST_F(SubProgramTest, StartSavesAndStopRestoresLocalVariables)
{
    const struct {
        const char *list;
        const char *a, *b;
    } cases[] = {
        {"a, b", "a", "b"},  // names that were no variables come back as their own names
        {"a,,b", "a", "5"}, // the list ends at the first empty name
    };
    for (const auto &c : cases) {
        ProgramState s;
        Interpreter r(s);
        r.blocks().replaceBlock("TEST_SET", [](Interpreter &i, cBlock &b) {
            i.setVar(b.zParam[1], b.zParam[2]);
            i.leaveBy();
        });
        FlowBuilder f(s);
        f.chain({f.block("START", {c.list}), f.block("TEST_SET", {"a", "5"}), f.block("TEST_SET", {"b", "5"}),
                 f.block("STOP")});
        r.scroll_ExecutionDelay_Change(0);
        r.Run();
        EXPECT_EQ(s.messages.text(), "") << c.list;
        EXPECT_EQ(r.getVar("a"), c.a) << c.list;
        EXPECT_EQ(r.getVar("b"), c.b) << c.list;
        EXPECT_TRUE(r.stack.isEmpty()) << c.list;
    }
}

TEST_F(SubProgramTest, The49thNestedCallOverflows)
{
    // rec: n := n + 1, then it calls itself.
    writeFlowchart(dir.path(), "rec.wkz", [](FlowBuilder &f) {
        f.chain({f.block("START"), f.block("TEST_INC", {"n"}), f.block("FUNCTION", {"rec", "", ""}),
                 f.block("STOP")});
    });
    state.gCurrentFile = folder() + "main.wkz";
    state.gCurrentDir = folder();
    flow.chain({flow.block("START"), flow.block("FUNCTION", {"rec", "", ""}), flow.block("STOP")});
    state.gModified = false; // saved
    run.scroll_ExecutionDelay_Change(0);
    run.Run();
    EXPECT_EQ(messages(), QStringList{"STACK OVERFLOW!"});
    EXPECT_EQ(run.getVar("n"), "48");
    EXPECT_FALSE(run.isRunActive());
    EXPECT_EQ(run.heldCallerCount(), 0);
    // The failed call loaded nothing: the 48th rec is on view.
    EXPECT_EQ(state.gCurrentFile, folder() + "rec.wkz");
}

TEST_F(SubProgramTest, CallsThatCannotLoadEndTheRun)
{
    writeSquare();
    const struct {
        const char *name;
        const char *message;
    } cases[] = {
        {"nope", "Cannot load function: nope"},
        {"../sq", "Cannot load function: ../sq"},
        {"sub/sq", "Cannot load function: sub/sq"},
        {"sub\\sq", "Cannot load function: sub\\sq"},
        {"C:sq", "Cannot load function: C:sq"},
    };
    QDir(dir.path()).mkdir("sub");
    writeSquare("sub/sq.wkz");
    for (const auto &c : cases) {
        ProgramState s;
        Interpreter r(s);
        FlowBuilder f(s);
        s.gCurrentFile = folder() + "main.wkz";
        s.gCurrentDir = folder();
        const QString call = f.block("FUNCTION", {c.name, "", "y"});
        f.chain({f.block("START"), call, f.block("STOP")});
        r.scroll_ExecutionDelay_Change(0);
        r.Run();
        EXPECT_EQ(s.messages.text(), QString(c.message) + "\r\n") << c.name;
        EXPECT_FALSE(r.isRunActive());
        EXPECT_EQ(s.gCurrentFile, folder() + "main.wkz");
        EXPECT_TRUE(s.theBlockCollection.objectNameExists(call));
        EXPECT_EQ(r.Sp(), CallStack::kEmpty - 10); // the frame stays for inspection
    }
}

// A sub-program's file that is a pipe no one writes to ends the run at once
// with the reader's message; the call never waits for a writer.
TEST_F(SubProgramTest, ASubProgramThatIsAPipeEndsTheRunAtOnce)
{
    const QString pipe = folder() + "pipe.wkz";
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    state.gCurrentFile = folder() + "main.wkz";
    state.gCurrentDir = folder();
    buildCaller("pipe");
    runToEnd();
    EXPECT_EQ(state.messages.text(),
              "Error loading: " + pipe + "\r\nNot a regular file\r\nCannot load function: pipe\r\n");
    EXPECT_FALSE(run.isRunActive());
    EXPECT_EQ(state.gCurrentFile, folder() + "main.wkz");
}

TEST_F(SubProgramTest, ANameFindsItsFileWhateverTheCaseWhenTheMatchIsUnique)
{
    writeSquare("sq.wkz");
    state.gCurrentFile = folder() + "main.wkz";
    state.gCurrentDir = folder();
    buildCaller("SQ");
    runToEnd();
    EXPECT_EQ(run.getVar("y"), "16");

    // Two files that differ only in case: no guess.
    writeSquare("Sq.wkz");
    EXPECT_EQ(run.subProgramPath("sQ"), folder() + "sQ.wkz");
    EXPECT_EQ(run.subProgramPath("Sq"), folder() + "Sq.wkz");
}

TEST_F(SubProgramTest, AnUnconnectedFunctionEndsTheRun)
{
    const QString call = flow.block("FUNCTION", {"sq", "x", "y"});
    flow.chain({flow.block("START"), call});
    runToEnd();
    EXPECT_EQ(messages(), (QStringList{"Block: " + call + " - NOT CONNECTED!", "Function not connected!"}));
    EXPECT_EQ(run.Sp(), CallStack::kEmpty - 9);
}

TEST_F(SubProgramTest, AReturnWithoutTheCallersBlockEndsTheRun)
{
    // A sub-program whose START garbles the return key of its frame.
    state.gCurrentFile = folder() + "main.wkz";
    state.gCurrentDir = folder();
    writeFlowchart(dir.path(), "bad.wkz", [](FlowBuilder &f) {
        f.chain({f.block("START"), f.block("STOP")});
    });
    flow.chain({flow.block("START"), flow.block("FUNCTION", {"bad", "", ""}), flow.block("STOP")});
    // The caller's return key is replaced while the sub-program runs.
    run.blocks().replaceBlock("START", [](Interpreter &r, cBlock &b) {
        if (r.state().gCurrentFile.endsWith("bad.wkz")) {
            QString ip;
            r.stack.pop(ip);
            r.stack.push("id77");
        }
        r.setVar("PARAM", r.stack.entry(r.Sp() + 3));
        r.PushVarsToStack(b.zParam[1]);
        r.leaveBy();
    });
    runToEnd();
    EXPECT_EQ(messages(),
              (QStringList{"Cannot return to calling function", "Stack contains wrong data for return IP: id77"}));
    EXPECT_EQ(state.gCurrentFile, folder() + "main.wkz");
}

TEST_F(SubProgramTest, ARunThatEndsInsideASubProgram)
{
    writeFlowchart(dir.path(), "fail.wkz", [](FlowBuilder &f) {
        f.chain({f.block("START"), f.block("TEST_FAIL"), f.block("STOP")});
    });
    state.gCurrentFile = folder() + "main.wkz";
    state.gCurrentDir = folder();
    flow.chain({flow.block("START"), flow.block("FUNCTION", {"fail", "", ""}), flow.block("STOP")});
    state.gModified = false;

    // Saved caller: the sub-program stays on view.
    runToEnd();
    EXPECT_EQ(state.gCurrentFile, folder() + "fail.wkz");
    EXPECT_EQ(run.heldCallerCount(), 0);

    // A caller with unsaved edits comes back instead of being lost.
    state.theBlockCollection.clear();
    state.theLineCollection.clear();
    state.gCurrentFile = folder() + "main.wkz";
    const QString call = flow.block("FUNCTION", {"fail", "", ""});
    flow.chain({flow.block("START"), call, flow.block("STOP")});
    state.gModified = true;
    runToEnd();
    EXPECT_EQ(state.gCurrentFile, folder() + "main.wkz");
    EXPECT_TRUE(state.gModified);
    EXPECT_TRUE(state.theBlockCollection.objectNameExists(call));
}

// A flowchart changed while on view is asked about before the run drops
// it: at the end of a run inside nested calls, the flowcharts between the
// main program and the one on view go, and so does the one on view when
// the changed main program comes back. Each is on view for its question,
// the nearest first; a kept caller that comes back is not asked about.
TEST_F(SubProgramTest, TheEndOfARunAsksAboutEachChangedFlowchartItDrops)
{
    // TEST_EDIT stands for the user's edit while the flowchart is on view.
    run.blocks().replaceBlock("TEST_EDIT", [this](Interpreter &r, cBlock &) {
        state.gModified = true;
        r.leaveBy();
    });
    writeFlowchart(dir.path(), "mid.wkz", [](FlowBuilder &f) {
        f.chain({f.block("START"), f.block("TEST_EDIT"), f.block("FUNCTION", {"inner", "", ""}), f.block("STOP")});
    });
    writeFlowchart(dir.path(), "inner.wkz", [](FlowBuilder &f) {
        f.chain({f.block("START"), f.block("TEST_EDIT"), f.block("TEST_FAIL"), f.block("STOP")});
    });
    QStringList asked; // the flowchart on view at each question
    host.beforeReplacing = [&] { asked << GetFileNamePart(state.gCurrentFile); };
    state.gCurrentDir = folder();

    struct Row {
        bool mainChanged;
        QStringList asked;
        QString onViewAfter;
    };
    const Row rows[] = {
        {false, {"mid.wkz"}, "inner.wkz"},
        {true, {"inner.wkz", "mid.wkz"}, "main.wkz"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.mainChanged);
        asked.clear();
        if (state.gCurrentFile != folder() + "main.wkz") {
            state.theBlockCollection.clear();
            state.theLineCollection.clear();
            flow.chain({flow.block("START"), flow.block("FUNCTION", {"mid", "", ""}), flow.block("STOP")});
            state.gCurrentFile = folder() + "main.wkz";
        }
        state.gModified = r.mainChanged;
        runToEnd();
        EXPECT_EQ(asked, r.asked);
        EXPECT_EQ(GetFileNamePart(state.gCurrentFile), r.onViewAfter);
        EXPECT_TRUE(state.gModified); // nothing answered: the change is still there
        EXPECT_EQ(run.heldCallerCount(), 0);
    }
}

TEST_F(SubProgramTest, BuiltinNames)
{
    run.clearVars();
    run.setVar("v", "-3.7");
    const struct {
        const char *name, *argument, *result;
    } cases[] = {
        {"FIX", "-3.7", "-3"},  {"Fix", "v", "-3"},   {"fix", "abc", "0"},
        {"EXTRACTFILENAME", "C:\\Data\\a.wkz", "a.wkz"}, {"ExtractFileName", "/home/u/b.txt", "b.txt"},
        {"", "anything", ""},
        {"f\u0131x", "2.5", "2"}, // a dotless i is an I in capitals
    };
    for (const auto &c : cases) {
        run.setVar("r", "old");
        EXPECT_TRUE(run.RunBuiltin(c.name, c.argument, "r")) << c.name;
        EXPECT_EQ(run.getVar("r"), c.result) << c.name;
    }
    EXPECT_FALSE(run.RunBuiltin("sq", "4", "r"));
    EXPECT_FALSE(run.RunBuiltin("f\u00efx", "4", "r"));

    int clears = 0;
    QObject::connect(&run, &Interpreter::consoleClearRequested, [&] { ++clears; });
    EXPECT_TRUE(run.RunBuiltin("clear", "", ""));
    EXPECT_EQ(clears, 1);

    ui.fileAnswers = {"/tmp/chosen.txt", ""};
    EXPECT_TRUE(run.RunBuiltin("FILEDIALOG", "Text|*.txt", "r"));
    EXPECT_EQ(run.getVar("r"), "/tmp/chosen.txt");
    EXPECT_EQ(ui.fileDialogs, QStringList{"Select File"});
    EXPECT_TRUE(run.RunBuiltin("FILEDIALOG", "", "r"));
    EXPECT_EQ(run.getVar("r"), "");
}

TEST_F(SubProgramTest, AFunctionBlockWithABuiltinLoadsNothing)
{
    const QString after = flow.block("TEST_SET", {"done", "1"});
    flow.chain({flow.block("START"), flow.block("FUNCTION", {"Fix", "-3.7", "y"}), after, flow.block("STOP")});
    runToEnd();
    EXPECT_EQ(run.getVar("y"), "-3");
    EXPECT_EQ(run.getVar("done"), "1");
    EXPECT_TRUE(run.stack.isEmpty());
}

TEST_F(SubProgramTest, ABrokenSubProgramFileLeavesTheCallerOnView)
{
    QFile broken(dir.filePath("broken.wkz"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("2\nnot a flowchart\n");
    broken.close();
    state.gCurrentFile = folder() + "main.wkz";
    state.gCurrentDir = folder();
    const QString call = flow.block("FUNCTION", {"broken", "", ""});
    flow.chain({flow.block("START"), call, flow.block("STOP")});
    runToEnd();
    const QStringList lines = messages();
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines.front().startsWith("Error loading: " + folder() + "broken.wkz"));
    EXPECT_EQ(lines.back(), "Cannot load function: broken");
    EXPECT_EQ(state.gCurrentFile, folder() + "main.wkz");
    EXPECT_TRUE(state.theBlockCollection.objectNameExists(call));
    EXPECT_EQ(run.heldCallerCount(), 0);
}
