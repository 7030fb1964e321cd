#pragma once
// A program state with an interpreter, a recording user interface, port and
// host, and test-only block cases to build small runs from.
#include "interpreter/interpreter.h"
#include "model/numbers.h"
#include "model/program_state.h"
#include "model/run_error.h"
#include "platform/clock.h"
#include "support/flow_builder.h"
#include "support/printers.h"
#include "support/recording_port.h"
#include "support/recording_ui.h"

#include <QElapsedTimer>
#include <functional>
#include <QStringList>
#include <gtest/gtest.h>

class RecordingHost : public RunHost {
public:
    bool confirmSave = true;
    int saveQuestions = 0;
    QList<bool> menus;        // setFileAndOptionMenusEnabled calls
    QStringList calls;        // the Stop sequence
    QStringList log;
    QString statusText;
    std::uint32_t statusColour = 1;

    bool ConfirmSaveChanges() override
    {
        ++saveQuestions;
        return confirmSave;
    }
    // The question before the run replaces a changed flowchart.
    std::function<void()> beforeReplacing;
    void ConfirmSaveBeforeReplacing() override
    {
        if (beforeReplacing)
            beforeReplacing();
    }
    void setFileAndOptionMenusEnabled(bool on) override { menus << on; }
    void setOptionMenuEnabled(bool on) override { calls << (on ? "option on" : "option off"); }
    void setStatusLabel(const QString &text, std::uint32_t colour) override
    {
        statusText = text;
        statusColour = colour;
    }
    void stopBotTimers() override { calls << "bot timers off"; }
    void SetTelegramStatus(int s) override { calls << QStringLiteral("telegram %1").arg(s); }
    void addLogLine(const QString &line) override { log << line; }
};

class RunFixture : public ::testing::Test {
protected:
    ProgramState state;
    Interpreter run{state};
    FlowBuilder flow{state};
    RecordingUi ui;
    RecordingPort port;
    RecordingHost host;
    QStringList executed; // keys of the test blocks in the order they ran

    RunFixture()
    {
        run.setBoardPort(&port);
        run.setHost(&host);
        BlockTable &t = run.blocks();
        // TEST_SET name operand: name := value of the operand.
        t.replaceBlock("TEST_SET", [this](Interpreter &r, cBlock &b) {
            executed << b.TagID();
            r.setVar(b.zParam[1], r.ifVarGetValue(b.zParam[2]));
            r.leaveBy();
        });
        // TEST_INC name: name := name + 1.
        t.replaceBlock("TEST_INC", [this](Interpreter &r, cBlock &b) {
            executed << b.TagID();
            r.setVar(b.zParam[1], NumberText(ReadNumber(r.ifVarGetValue(b.zParam[1])) + 1));
            r.leaveBy();
        });
        // TEST_SQUARE: RETURN := PARAM * PARAM.
        t.replaceBlock("TEST_SQUARE", [](Interpreter &r, cBlock &) {
            const double p = ReadNumber(r.getVar("PARAM"));
            r.setVar("RETURN", NumberText(p * p));
            r.leaveBy();
        });
        // TEST_IF name: leaves by "YES" when the variable is "1", else by "NO".
        t.replaceBlock("TEST_IF", [](Interpreter &r, cBlock &b) {
            r.leaveBy(r.ifVarGetValue(b.zParam[1]) == "1" ? "YES" : "NO");
        });
        // TEST_FAIL: an operation that fails.
        t.replaceBlock("TEST_FAIL", [](Interpreter &r, cBlock &) {
            r.setVar("before", "set");
            throw RunError::divisionByZero();
        });
    }

    // The message window's lines.
    QStringList messages() const
    {
        QStringList lines = state.messages.text().split("\r\n");
        if (!lines.isEmpty() && lines.back().isEmpty())
            lines.removeLast();
        return lines;
    }

    // Lets events run until the run timer is off (or the time is up).
    bool waitForEnd(int timeoutMs = 10000)
    {
        QElapsedTimer t;
        t.start();
        while (run.timerRunnerEnabled() && t.elapsed() < timeoutMs)
            platform::pumpEventsFor(5);
        return !run.timerRunnerEnabled();
    }

    // Run, and wait until the run has ended.
    void runToEnd()
    {
        run.Run();
        ASSERT_TRUE(waitForEnd());
    }

    QStringList stackTop(int n) const
    {
        QStringList entries;
        for (int row = run.Sp(); row < run.Sp() + n && row < CallStack::kEmpty; ++row)
            entries << run.stack.entry(row);
        return entries;
    }
};
