// What comes with the program runs in it: every block of the New template
// and of every example has a step in the main window's interpreter.
#include "editor_fixture.h"

#include "interpreter/interpreter.h"
#include "model/flowchart_file.h"
#include "support/file_bytes.h"

#include <QDir>

TEST(ShippedExamples, EveryBlockHasAStep)
{
    RecordingUi ui;
    ProgramState state;
    std::unique_ptr<frmMain> window = startWindowForTest(state);
    BlockTable &steps = window->interpreter().blocks();
    QStringList files = {QStringLiteral(TARNWICK_SOURCE_DIR "/System/NEW_TEMPLATE.wkz")};
    const QDir examples(QStringLiteral(TARNWICK_SOURCE_DIR "/examples"));
    for (const QString &name : examples.entryList({"*.wkz"}, QDir::Files))
        files << examples.filePath(name);
    ASSERT_GE(files.size(), 4);
    for (const QString &file : files)
        for (const BlockRecord &b : parseFlowchart(readFile(file)).blocks)
            EXPECT_TRUE(steps.contains(b.zAction)) << file.toStdString() << ": " << b.zAction.toStdString();
}
