#pragma once
// Builds small flowcharts in code for interpreter tests: blocks by type and
// parameters, lines with captions, and .wkz files of them in a folder.
#include "model/block_collection.h"
#include "model/flowchart_file.h"
#include "model/program_state.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <initializer_list>

class FlowBuilder {
public:
    explicit FlowBuilder(ProgramState &state) : mState(state) {}

    // Adds a block of the type with zParam1, zParam2, ...; returns its key.
    QString block(const QString &type, std::initializer_list<QString> params = {})
    {
        const QString key = mState.theBlockCollection.getFreeTagID();
        const BlockPtr b = mState.theBlockCollection.AddShape(0, key, 100, 100);
        b->zAction = type;
        int i = 1;
        for (const QString &p : params)
            b->zParam[i++] = p;
        return key;
    }

    // A line from one block to another.
    FlowBuilder &line(const QString &from, const QString &to, const QString &caption = {})
    {
        mState.theLineCollection.AddLine(from, to, caption);
        return *this;
    }

    // Blocks joined one after the other by unlabelled lines.
    FlowBuilder &chain(std::initializer_list<QString> keys)
    {
        QString previous;
        for (const QString &key : keys) {
            if (!previous.isEmpty())
                line(previous, key);
            previous = key;
        }
        return *this;
    }

    BlockPtr item(const QString &key) const { return mState.theBlockCollection.Item(key); }

private:
    ProgramState &mState;
};

// Writes the flowchart built by `build` (on a scratch state) as <dir>/<name>.
template <class F> QString writeFlowchart(const QString &dir, const QString &name, F &&build)
{
    ProgramState scratch;
    FlowBuilder flow(scratch);
    build(flow);
    const QString path = QDir(dir).filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(formatFlowchart(captureFlowchart(scratch)));
    return path;
}
