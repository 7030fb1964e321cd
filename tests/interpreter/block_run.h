#pragma once
// One block run for real through the step: START, the preset variables
// (each set by its own block), the block under test, then STOP; decisions
// lead along "YES" and "NO" to blocks that record the branch in `took`.
#include "interpreter/interpreter.h"
#include "model/program_state.h"
#include "support/flow_builder.h"
#include "support/printers.h"

#include <QStringList>
#include <initializer_list>
#include <utility>

struct BlockRun {
    ProgramState state;
    Interpreter run{state};
    FlowBuilder flow{state};

    using Presets = std::initializer_list<std::pair<QString, QString>>;

    BlockRun()
    {
        // TEST_SET name value: name := value, as typed.
        run.blocks().replaceBlock("TEST_SET", [](Interpreter &r, cBlock &b) {
            r.setVar(b.zParam[1], b.zParam[2]);
            r.leaveBy();
        });
        run.scroll_ExecutionDelay_Change(0);
    }

    // START -> presets -> the block; returns the block's key.
    QString build(const QString &type, std::initializer_list<QString> params, Presets presets = {})
    {
        QString previous = flow.block("START");
        for (const auto &[name, value] : presets) {
            const QString set = flow.block("TEST_SET", {name, value});
            flow.line(previous, set);
            previous = set;
        }
        const QString key = flow.block(type, params);
        flow.line(previous, key);
        return key;
    }

    // The block followed by STOP, run to the end.
    void runBlock(const QString &type, std::initializer_list<QString> params, Presets presets = {})
    {
        flow.line(build(type, params, presets), flow.block("STOP"));
        run.Run();
    }

    // A decision whose branches set `took` to "YES" or "NO", run to the end.
    QString decide(const QString &type, const QString &a, const QString &b, Presets presets = {})
    {
        const QString d = build(type, {a, b}, presets);
        const QString stop = flow.block("STOP");
        const QString yes = flow.block("TEST_SET", {"took", "YES"});
        const QString no = flow.block("TEST_SET", {"took", "NO"});
        flow.line(d, yes, "YES").line(d, no, "NO").line(yes, stop).line(no, stop);
        run.Run();
        return value("took");
    }

    // A variable's value; "(none)" when there is no such variable.
    QString value(const QString &name) const
    {
        return run.vars.exists(name) ? run.ifVarGetValue(name) : QStringLiteral("(none)");
    }

    QString messages() const { return state.messages.text(); }
    // The number in the step's error report; 0 without one.
    int errorNumber() const
    {
        const QString marker = QStringLiteral("Error number: ");
        const qsizetype at = messages().lastIndexOf(marker);
        return at < 0 ? 0 : messages().mid(at + marker.size()).trimmed().toInt();
    }
};
