// What comes with the program runs in it: every block of the New template
// and of every example has a step in the main window's interpreter, and
// every example the start page lists runs on its own and shows something.
#include "editor_fixture.h"

#include "controls/tcroll_bar.h"
#include "controls/xp_button.h"
#include "editor/start_page.h"
#include "interpreter/console_window.h"
#include "interpreter/gui_objects.h"
#include "interpreter/interpreter.h"
#include "interpreter/run_window.h"
#include "model/file_commands.h"
#include "model/flowchart_file.h"
#include "support/file_bytes.h"
#include "support/shipped_flowcharts.h"
#include "support/temporary_data_root.h"
#include "support/test_settings.h"
#include "support/wait.h"

#include <QDirIterator>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

TEST(ShippedExamples, EveryBlockHasAStep)
{
    RecordingUi ui;
    ProgramState state;
    std::unique_ptr<frmMain> window = startWindowForTest(state);
    BlockTable &steps = window->interpreter().blocks();
    const QStringList files = shippedFlowcharts();
    ASSERT_GE(files.size(), 14);
    for (const QString &file : files)
        for (const BlockRecord &b : parseFlowchart(readFile(file)).blocks)
            EXPECT_TRUE(steps.contains(b.zAction)) << file.toStdString() << ": " << b.zAction.toStdString();
}

namespace {

// The start page over a main window whose program folder is the source
// tree, so that its list is the examples/ folder as shipped.
struct ExampleRun : ::testing::Test {
    TemporaryDataRoot root;
    QTemporaryDir dataFiles;
    RecordingUi ui;
    ProgramState state;
    std::unique_ptr<frmMain> window;

    void SetUp() override
    {
        writeSetting("DataFiles/folder", dataFiles.path());
        window = startWindowForTest(state);
        window->files().setProgramFolder(QStringLiteral(TARNWICK_SOURCE_DIR));
        window->show();
        state.messages.clear();
    }
    void TearDown() override
    {
        window->Form_Unload();
        startupHooks() = {};
    }
    Interpreter &run() { return window->interpreter(); }
    Console &console() { return run().console; }
    QStringList consoleLines()
    {
        QStringList out;
        for (int i = 0; i < Console::kLines && !console().line(i).isEmpty(); ++i)
            out << console().line(i);
        return out;
    }
    QWidget *runWindowControl(const QString &id)
    {
        frmWindow *w = frmWindow::of(run());
        cGUI_obj *o = w && w->theGUI() ? w->theGUI()->findByID(id) : nullptr;
        return o ? o->objGUI.data() : nullptr;
    }
    // Opens the example with a click on its entry in the start page's list.
    QStringList openFromTheStartPage(const QString &listed)
    {
        MainWindowStartPage host(*window);
        Form7 page(host);
        page.show();
        QStringList entries;
        QListWidgetItem *entry = nullptr;
        for (int i = 0; i < page.List1->count(); ++i) {
            entries << page.List1->item(i)->text();
            if (page.List1->item(i)->data(Qt::UserRole).toString() == listed)
                entry = page.List1->item(i);
        }
        if (!entry)
            return entries;
        page.List1->scrollToItem(entry);
        QTest::mouseClick(page.List1->viewport(), Qt::LeftButton, {}, page.List1->visualItemRect(entry).center());
        return entries;
    }
};

} // namespace

// Each example of the start page's list: a click on its entry opens it, Run
// starts it, and on its own (no panel, gauge or chart opened first) it shows
// something in a window while it runs, without a run error.
TEST_F(ExampleRun, EveryListedExampleRunsOnItsOwnAndShowsSomething)
{
    struct Row {
        const char *listed;
        QStringList firstLines; // the console's first lines, shown
        const char *typed;      // the answer to an INPUT, or nullptr
        std::function<bool(ExampleRun &)> more; // what else shows, or empty
    };
    const Row rows[] = {
        {"blink.wkz", {"Open Virtual Projects: Led Board", "LED 0 on", "LED 0 off"}, nullptr, {}},
        {"chart_demo.wkz", {"Open the toolbar's Line Chart"}, nullptr, {}},
        {"click_counter/click_counter.wkz", {}, nullptr,
         [](ExampleRun &t) {
             // The run window is up; its button runs AddOne.wkz beside it.
             if (!waitUntil([&] {
                     QWidget *add = t.runWindowControl("btnAdd");
                     return add && add->isVisible();
                 }))
                 return false;
             QWidget *add = t.runWindowControl("btnAdd");
             auto *count = qobject_cast<QLabel *>(t.runWindowControl("lblCount"));
             if (!count)
                 return false;
             QTest::mouseClick(add, Qt::LeftButton, {}, add->rect().center());
             return waitUntil([&] { return count->text() == "1"; });
         }},
        {"count_to_ten.wkz", {"Count: 1", "Count: 2"}, nullptr, {}},
        {"decision.wkz", {"Hello"}, nullptr, {}},
        {"gauge_counter.wkz", {"Open Temperature gauge + Counter"}, nullptr, {}},
        {"greet.wkz", {"What is your name? >Ada", "Hello, Ada"}, "Ada", {}},
        {"greeting_count.wkz", {"What is your name? >Ada", "Hello Ada", "Count 1"}, "Ada", {}},
        {"hello.wkz", {"Hello, world!"}, nullptr, {}},
        {"on_delay_timer.wkz", {"Timer TM1 counts 3 seconds", "done"}, nullptr, {}},
        {"stopwatch_delay.wkz", {"Measuring a wait of 3 seconds"}, nullptr,
         [](ExampleRun &t) {
             // The stopwatch's last tick before the stop: about the three
             // seconds waited, in steps of the clock's single precision
             // ("Seconds: 3", or "Seconds: 3.003906" on a busy machine).
             bool shown = false;
             const bool measured = waitUntil(
                 [&] {
                     const QStringList lines = t.consoleLines();
                     if (lines.size() < 2 || !lines[1].startsWith(QLatin1String("Seconds: ")))
                         return false;
                     const double seconds = lines[1].mid(9).toDouble(&shown);
                     return shown && seconds >= 2.9 && seconds < 4.0;
                 },
                 8000);
             EXPECT_TRUE(measured) << t.consoleLines().join(" | ").toStdString();
             return measured;
         }},
        {"toll_plaza_switch.wkz",
         {"Open Virtual Projects: Toll Plaza", "and Led Board; click the switch"}, nullptr, {}},
    };
    QStringList listed;
    for (const Row &r : rows)
        listed << QString::fromLatin1(r.listed);
    EXPECT_EQ(window->files().exampleNames(), listed) << "every shipped flowchart but the sub-flowcharts";

    for (const Row &r : rows) {
        SCOPED_TRACE(r.listed);
        const QStringList entries = openFromTheStartPage(QString::fromLatin1(r.listed));
        EXPECT_FALSE(entries.contains("AddOne")) << "a sub-flowchart is not listed";
        ASSERT_TRUE(state.gCurrentFile.endsWith(QString::fromLatin1(r.listed))) << state.gCurrentFile.toStdString();

        // An INPUT is answered in the console window, as a user types it.
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (!r.typed || !console().inputWaiting())
                return;
            answer.stop();
            QTest::keyClicks(window->runControl().screen(), QString::fromLatin1(r.typed));
            QTest::keyClick(window->runControl().screen(), Qt::Key_Return);
        });
        answer.start(5);
        window->scroll_ExecutionDelay->setValue(1);
        window->Image11->performClick();
        EXPECT_TRUE(waitUntil(
            [&] {
                const QStringList lines = consoleLines();
                return lines.mid(0, r.firstLines.size()) == r.firstLines;
            },
            8000))
            << consoleLines().join(" | ").toStdString();
        if (!r.firstLines.isEmpty())
            EXPECT_TRUE(window->runControl().screen()->isVisible()) << "the console shows without being opened";
        // Each line reads whole in the console's designed width.
        const QFontMetrics fm(Console::consoleFont());
        for (const QString &line : r.firstLines)
            EXPECT_LE(fm.horizontalAdvance(line), Console::designedClientSize().width()) << line.toStdString();
        if (r.more)
            EXPECT_TRUE(r.more(*this));
        answer.stop();
        window->Image13->performClick();
        ASSERT_TRUE(waitUntil([&] { return !run().isRunActive(); }));
        EXPECT_FALSE(state.messages.text().contains("ERROR")) << state.messages.text().toStdString();
        EXPECT_EQ(state.messages.text(), "");
        EXPECT_TRUE(ui.boxes.empty()) << (ui.boxes.empty() ? "" : ui.boxes[0].text.toStdString());
        window->runControl().screen()->hide();
        state.gModified = false;
    }
}
