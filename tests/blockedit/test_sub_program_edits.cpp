// Edits made while a run is inside a sub-program: the sub-program is on
// view, the user moves one of its blocks while the run is paused, or opens
// a block's dialog with Ctrl+E while it runs. Before the run puts the
// caller back, the save question is asked about the sub-program (Yes saves
// it to sub.wkz, No drops the change); a dialog open on one of its blocks
// keeps it on view until the dialog is closed. The main window is shown
// and driven with the mouse and keys; the questions are answered by the
// recording interface.
#include "blockedit/block_dialogs.h"
#include "blockedit/property_dialog.h"
#include "blockedit/variable_dialogs.h"
#include "controls/tcroll_bar.h"
#include "controls/xp_button.h"
#include "editor/editor_fixture.h"
#include "model/flowchart_file.h"
#include "support/wait.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

BlockRecord record(const QString &key, int shape, float left, float top, const QString &type,
                   std::initializer_list<QString> params = {})
{
    BlockRecord r;
    r.key = key;
    r.shape = static_cast<std::int16_t>(shape);
    r.left = left;
    r.top = top;
    r.width = 90;
    r.height = 30;
    r.bgColor = kWhite;
    r.zAction = type;
    int i = 1;
    for (const QString &p : params)
        r.zParam[i++] = p;
    return r;
}

// START, FUNCTION "sub", OUTPUT "done", STOP.
FlowchartData mainFlowchart()
{
    FlowchartData data;
    data.blocks = {record("id1", 2, 100, 40, "START"), record("id2", 0, 100, 120, "FUNCTION", {"sub", "", ""}),
                   record("id3", 0, 100, 200, "OUTPUT", {"done"}), record("id4", 2, 100, 280, "STOP")};
    data.lines = {{"id1", "id2", ""}, {"id2", "id3", ""}, {"id3", "id4", ""}};
    return data;
}

// START, SET x = 1, SET y = 2, STOP.
FlowchartData subFlowchart()
{
    FlowchartData data;
    data.blocks = {record("id1", 2, 400, 40, "START"), record("id2", 0, 400, 120, "DEFINITION", {"x", "1"}),
                   record("id3", 0, 400, 200, "DEFINITION", {"y", "2"}), record("id4", 2, 400, 280, "STOP")};
    data.lines = {{"id1", "id2", ""}, {"id2", "id3", ""}, {"id3", "id4", ""}};
    return data;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

const BlockRecord *find(const FlowchartData &data, const QString &key)
{
    for (const BlockRecord &b : data.blocks)
        if (b.key == key)
            return &b;
    return nullptr;
}

const QString kSubQuestion = QStringLiteral("Project sub.wkz isn't saved!\r\n\r\nSave changes?");
const QString kMainQuestion = QStringLiteral("Project main.wkz isn't saved!\r\n\r\nSave changes?");

struct SubProgramEditTest : MainWindowTest {
    QTemporaryDir dir;
    QString mainPath, subPath;
    QByteArray subBytes; // sub.wkz as written

    void SetUp() override
    {
        MainWindowTest::SetUp();
        installBlockDialogs(*window);
        mainPath = dir.filePath("main.wkz");
        subPath = dir.filePath("sub.wkz");
        writeAll(mainPath, formatFlowchart(mainFlowchart()));
        subBytes = formatFlowchart(subFlowchart());
        writeAll(subPath, subBytes);
        ASSERT_TRUE(window->openFlowchart(mainPath));
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        state.messages.clear();
    }

    // ---- The user's hands ----
    QPoint view(QPointF canvas) { return window->WorkSpace->toView(canvas).toPoint(); }
    QPointF middleOf(const QString &key)
    {
        const ShapeElement *e = state.theBlockCollection.Item(key)->element();
        return {e->left + e->width / 2, e->top + e->height / 2};
    }
    void drag(const QString &key, QPointF by)
    {
        const QPointF from = middleOf(key);
        QTest::mousePress(window->WorkSpace, Qt::LeftButton, {}, view(from));
        QTest::mouseMove(window->WorkSpace, view(from + by / 2));
        QTest::mouseMove(window->WorkSpace, view(from + by));
        QTest::mouseRelease(window->WorkSpace, Qt::LeftButton, {}, view(from + by));
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(window->WorkSpace, k, m); }
    // The Program Execution buttons (a block that has the keyboard focus
    // after a drag keeps F5 to F8 from the canvas).
    void press(XpBs *button) { QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center()); }
    void Run() { press(window->Image11); }
    void Stop() { press(window->Image13); }
    void Pause() { press(window->Image14); }
    void Continue() { press(window->Image15); }

    // ---- The run ----
    bool inSub() { return run().heldCallerCount() == 1 && state.gCurrentFile == subPath; }
    // Run (F5) at the delay, paused (F7) as soon as the sub-program is on view.
    void runAndPauseInSub(int delay = 50)
    {
        window->scroll_ExecutionDelay->setValue(delay);
        Run();
        ASSERT_TRUE(waitUntil([&] { return inSub(); }));
        Pause();
        ASSERT_FALSE(run().timerRunnerEnabled());
        ASSERT_TRUE(inSub());
    }
    bool runEnded(int ms = 10000) { return waitUntil([&] { return !run().isRunActive(); }, ms); }
    FlowchartData subOnDisk() { return parseFlowchart(readAll(subPath)); }
    FlowchartData onView() { return captureFlowchart(state); }
    // sub.wkz on disk: the changed flowchart after Yes, its old bytes after No.
    void expectSubOnDisk(bool saved, const FlowchartData &changed)
    {
        if (saved)
            EXPECT_EQ(subOnDisk(), changed);
        else
            EXPECT_EQ(readAll(subPath), subBytes);
    }
    // The run went on in main.wkz as before, and main.wkz is unchanged.
    void expectMainBackUnchanged()
    {
        EXPECT_EQ(run().console.line(0), "done");
        EXPECT_EQ(state.gCurrentFile, mainPath);
        EXPECT_EQ(onView(), mainFlowchart());
        EXPECT_FALSE(state.gModified);
    }
};

struct Answer {
    platform::MsgResult answer;
    bool saved;
};
const Answer kAnswers[] = {{platform::MsgResult::Yes, true}, {platform::MsgResult::No, false}};

const char *name(platform::MsgResult a)
{
    return a == platform::MsgResult::Yes ? "Yes" : "No";
}

} // namespace

// Paused inside sub.wkz, "SET y = 2" is dragged, then Continue: the
// sub-program's STOP asks about sub.wkz before main.wkz comes back; the run
// then goes on to its end in main.wkz, which nobody changed.
TEST_F(SubProgramEditTest, ContinueAsksAboutTheMovedBlockBeforeTheCallerComesBack)
{
    for (const Answer &a : kAnswers) {
        SCOPED_TRACE(name(a.answer));
        writeAll(subPath, subBytes);
        ASSERT_TRUE(window->openFlowchart(mainPath));
        ui.boxes.clear();
        runAndPauseInSub();
        const float leftBefore = find(onView(), "id3")->left;
        drag("id3", {120, 0});
        ASSERT_TRUE(state.gModified);
        const FlowchartData moved = onView();
        ASSERT_GT(find(moved, "id3")->left, leftBefore);

        ui.boxAnswers.push_back(a.answer);
        Continue();
        ASSERT_TRUE(runEnded());
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, kSubQuestion);
        EXPECT_EQ(ui.boxes[0].title, "Save changes?");
        EXPECT_EQ(ui.boxes[0].buttons, platform::MsgButtons::YesNo);
        expectSubOnDisk(a.saved, moved);
        expectMainBackUnchanged();
        EXPECT_EQ(state.messages.text(), "");
    }
}

// The same with main.wkz edited too (its change kept in memory when Run
// was told No), and Stop instead of Continue: Stop brings main.wkz back
// with its edit after the question about sub.wkz, and the closing question
// then names main.wkz alone.
TEST_F(SubProgramEditTest, StopAsksAboutTheSubProgramAndMainKeepsItsOwnEdit)
{
    for (const Answer &a : kAnswers) {
        SCOPED_TRACE(name(a.answer));
        writeAll(subPath, subBytes);
        ASSERT_TRUE(window->openFlowchart(mainPath));
        ui.boxes.clear();
        drag("id3", {0, 40}); // OUTPUT "done" of main.wkz
        ASSERT_TRUE(state.gModified);
        const FlowchartData mainEdited = onView();
        ui.boxAnswers.push_back(platform::MsgResult::No); // Run: not saved first
        runAndPauseInSub();
        drag("id3", {120, 0}); // SET y = 2 of sub.wkz
        const FlowchartData subMoved = onView();

        ui.boxAnswers.push_back(a.answer);
        Stop();
        EXPECT_FALSE(run().isRunActive());
        ASSERT_EQ(ui.boxes.size(), 2u);
        EXPECT_EQ(ui.boxes[0].text, kMainQuestion); // Run's question
        EXPECT_EQ(ui.boxes[1].text, kSubQuestion);
        EXPECT_EQ(ui.boxes[1].buttons, platform::MsgButtons::YesNo);
        expectSubOnDisk(a.saved, subMoved);
        EXPECT_EQ(state.gCurrentFile, mainPath);
        EXPECT_EQ(onView(), mainEdited);
        EXPECT_TRUE(state.gModified);

        ui.boxAnswers.push_back(platform::MsgResult::Cancel);
        window->close();
        ASSERT_EQ(ui.boxes.size(), 3u);
        EXPECT_EQ(ui.boxes[2].text, kMainQuestion);
        EXPECT_TRUE(window->isVisible());
        state.gModified = false;
    }
}

// Closing the window while paused inside a changed sub-program, with
// main.wkz changed too: each file has its own question, sub.wkz first,
// while closing can still be cancelled; Cancel there leaves the run and
// both edits as they were.
TEST_F(SubProgramEditTest, ClosingAsksAboutEachChangedFile)
{
    drag("id3", {0, 40});
    const FlowchartData mainEdited = onView();
    ui.boxAnswers.push_back(platform::MsgResult::No); // Run: not saved first
    runAndPauseInSub();
    drag("id3", {120, 0});
    const FlowchartData subMoved = onView();

    ui.boxAnswers.push_back(platform::MsgResult::Cancel);
    window->close();
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[1].text, kSubQuestion);
    EXPECT_EQ(ui.boxes[1].buttons, platform::MsgButtons::YesNoCancel);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(run().isRunActive());
    EXPECT_TRUE(inSub());
    EXPECT_EQ(onView(), subMoved);
    EXPECT_EQ(readAll(subPath), subBytes);

    ui.boxAnswers.push_back(platform::MsgResult::Yes);    // sub.wkz
    ui.boxAnswers.push_back(platform::MsgResult::Cancel); // main.wkz
    window->close();
    ASSERT_EQ(ui.boxes.size(), 4u);
    EXPECT_EQ(ui.boxes[2].text, kSubQuestion);
    EXPECT_EQ(ui.boxes[3].text, kMainQuestion);
    EXPECT_EQ(subOnDisk(), subMoved);
    EXPECT_FALSE(run().isRunActive());
    EXPECT_EQ(state.gCurrentFile, mainPath);
    EXPECT_EQ(onView(), mainEdited);
    EXPECT_TRUE(state.gModified);
    state.gModified = false;
}

// Ctrl+E on "SET y = 2" of sub.wkz while the run goes on: the run reaches
// the sub-program's STOP while the dialog is open and waits there, sub.wkz
// still on view. 99 typed and OK land in that block; the question about
// sub.wkz follows, then main.wkz comes back unchanged and the run ends.
TEST_F(SubProgramEditTest, ADialogOpenOnABlockOfTheSubProgramHoldsItsReturn)
{
    for (const Answer &a : kAnswers) {
        SCOPED_TRACE(name(a.answer));
        writeAll(subPath, subBytes);
        ASSERT_TRUE(window->openFlowchart(mainPath));
        ui.boxes.clear();
        run().console.clearScreen();
        window->scroll_ExecutionDelay->setValue(50);
        Run();
        ASSERT_TRUE(waitUntil([&] { return inSub(); }));

        bool heldAtStop = false;
        bool typed = false;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<frmSET *>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "no SET dialog";
                return;
            }
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            // The run arrives at the sub-program's STOP and stays there.
            const auto atSubStop = [&] {
                return run().gCurrentBlock && run().gCurrentBlock->zAction == "STOP" && inSub();
            };
            heldAtStop = waitUntil(atSubStop) && !waitUntil([&] { return !atSubStop(); }, 400);
            QLineEdit *value = dialog->txtVarValue->lineEdit();
            QTest::mouseClick(value, Qt::LeftButton);
            QTest::keyClick(value, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(value, "99");
            ui.boxAnswers.push_back(a.answer);
            QTest::mouseClick(dialog->cmdOK, Qt::LeftButton, {}, dialog->cmdOK->rect().center());
            typed = true;
        });
        QTest::mouseClick(window->WorkSpace, Qt::LeftButton, {}, view(middleOf("id3")));
        key(Qt::Key_E, Qt::ControlModifier);
        EXPECT_TRUE(typed);
        EXPECT_TRUE(heldAtStop);
        ASSERT_TRUE(runEnded());

        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, kSubQuestion);
        FlowchartData edited = subFlowchart();
        edited.blocks[2].zParam[2] = "99";
        expectSubOnDisk(a.saved, edited);
        expectMainBackUnchanged();
        // The frame is where the run ended: main.wkz's STOP.
        const ShapeElement *stop = state.theBlockCollection.Item("id4")->element();
        EXPECT_EQ(state.canvas.shp_Selector().left, stop->left - 2);
        EXPECT_EQ(state.canvas.shp_Selector().top, stop->top - 2);
    }
}

// A sub-program that nobody changed goes without a question, as does a
// run that ends inside it.
TEST_F(SubProgramEditTest, AnUnchangedSubProgramAsksNothing)
{
    window->scroll_ExecutionDelay->setValue(0);
    Run();
    ASSERT_TRUE(runEnded());
    EXPECT_EQ(run().console.line(0), "done");

    runAndPauseInSub();
    Stop();
    EXPECT_FALSE(run().isRunActive());
    EXPECT_EQ(state.gCurrentFile, subPath); // the run ended inside it
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(readAll(subPath), subBytes);
}
