// The file commands as the main window offers them: the File menu, the file
// buttons of the toolbar strip, the list of opened files with "Remove File",
// the recent-files window and a file named on the command line.
#include "controls/themed_combo_box.h"
#include "controls/xp_button.h"
#include "editor/main_window.h"
#include "editor/recent_files_window.h"
#include "editor/startup.h"
#include "model/block.h"
#include "model/file_commands.h"
#include "model/flowchart_file.h"
#include "model/program_state.h"
#include "support/file_bytes.h"
#include "support/flow_builder.h"
#include "support/printers.h"
#include "support/peak_memory.h"
#include "support/recording_ui.h"
#include "support/shipped_flowcharts.h"
#include "support/shown_bounds.h"
#include "support/temporary_data_root.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// The peak memory starts again from what the process holds now (Linux
// keeps the peak until it is told so), so that what follows is measured
// alone.
void restartPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

struct FileMenu : ::testing::Test {
    TemporaryDataRoot root;
    QTemporaryDir dir;
    RecordingUi ui;
    ProgramState state;
    std::unique_ptr<frmMain> window;

    void SetUp() override { window = start({}); }
    void TearDown() override { startupHooks() = {}; }

    std::unique_ptr<frmMain> start(const QString &fileToOpen)
    {
        startupHooks() = {};
        StartOptions options;
        options.splashMs = 0;
        options.maximized = false;
        options.fileToOpen = fileToOpen;
        auto w = Main(state, options);
        w->endProgram = [] {};
        return w;
    }

    QString flowchart(const QString &name, const QString &marker)
    {
        return writeFlowchart(dir.path(), name, [&](FlowBuilder &f) { f.block("START", {marker}); });
    }
    QString firstParam() const { return state.theBlockCollection.Item(1)->zParam[1]; }

    // Presses a mouse button on a row of the list of opened files.
    void pressRow(int row, Qt::MouseButton button)
    {
        QListWidget *list = window->List1;
        QTest::mousePress(list->viewport(), button, {}, list->visualItemRect(list->item(row)).center());
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST_F(FileMenu, TheFileMenuHoldsTheCommandsInOrderWithTheirKeys)
{
    QStringList captions;
    for (QAction *a : window->mnufile->actions())
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(captions, QStringList({"New Tarnwick", "-", "Open a Tarnwick", "Open Recent Tarnwicks", "-",
                                     "Save Tarnwick", "Save Tarnwick As...", "-", "Exit Quellon 6"}));
    EXPECT_EQ(window->mnuNew->shortcut(), QKeySequence("Ctrl+N"));
    EXPECT_EQ(window->mnuLoad->shortcut(), QKeySequence("Ctrl+O"));
    EXPECT_EQ(window->mrFile->shortcut(), QKeySequence("Ctrl+R"));
    EXPECT_EQ(window->mnuSave->shortcut(), QKeySequence("Ctrl+S"));
    EXPECT_TRUE(window->mnuSaveAs->shortcut().isEmpty());
}

TEST_F(FileMenu, TheFileButtonsStandAtTheLeftOfTheStripWithTheirTips)
{
    struct Case {
        QToolButton *button;
        int left;
        const char *tip;
    };
    for (const Case &c : {Case{window->Image16, 0, "New Tarnwick"}, Case{window->Image17, 33, "Load Tarnwick"},
                          Case{window->Image18, 67, "Save Tarnwick"}, Case{window->Image23, 101, "Save Tarnwick As"}}) {
        EXPECT_EQ(c.button->x(), c.left);
        EXPECT_EQ(c.button->toolTip(), c.tip);
        EXPECT_EQ(c.button->parentWidget(), window->Picture4);
    }
}

TEST_F(FileMenu, MenuAndButtonsReachTheCommands)
{
    const QString a = flowchart("a.wkz", "a");
    ui.fileAnswers = {a};
    window->mnuLoad->trigger();
    EXPECT_EQ(state.gCurrentFile, a);
    EXPECT_EQ(ui.fileDialogs.last(), "Open Quellon Project");

    FlowBuilder(state).block("STOP");
    window->Image18->click(); // the quick save
    EXPECT_EQ(ui.boxes.back().text, a + " is saved..");
    EXPECT_FALSE(state.gModified);

    ui.fileAnswers = {dir.filePath("b")};
    window->Image23->click();
    EXPECT_EQ(state.gCurrentFile, dir.filePath("b.wkz"));
    EXPECT_EQ(window->windowTitle(), "Tarnwick Program - " + dir.filePath("b.wkz"));

    window->Image16->click();
    EXPECT_TRUE(state.gCurrentFile.isEmpty());
    EXPECT_EQ(window->windowTitle(), "Quellon 6 Build: 06223026 Version 5.6");
}

TEST_F(FileMenu, TheListOpensItsFilesAndRemoveFileTakesThemOut)
{
    const QString a = flowchart("a.wkz", "a");
    window->openFlowchart(a);
    window->mnuNew_Click();
    const int fileRow = window->List1->count() - 1;
    ASSERT_EQ(window->List1->item(fileRow)->text(), "a.wkz");
    EXPECT_EQ(window->List1->item(fileRow)->toolTip(), a);

    pressRow(0, Qt::LeftButton); // a log line of the start
    EXPECT_TRUE(state.gCurrentFile.isEmpty());
    EXPECT_TRUE(window->Command3->Enabled());

    pressRow(fileRow, Qt::LeftButton);
    EXPECT_EQ(state.gCurrentFile, a);
    EXPECT_EQ(firstParam(), "a");

    window->List1->item(fileRow)->setSelected(true);
    window->Command3->performClick();
    for (int row = 0; row < window->List1->count(); ++row)
        EXPECT_NE(window->List1->item(row)->text(), "a.wkz");
    EXPECT_TRUE(state.gCurrentFile.isEmpty());
}

TEST_F(FileMenu, AFileOnTheCommandLineOpensAsOpenWould)
{
    const QString a = flowchart("cmd.wkz", "cmd");
    window.reset();
    window = start(a);
    EXPECT_EQ(state.gCurrentFile, a);
    EXPECT_EQ(firstParam(), "cmd");
    EXPECT_EQ(window->List1->item(window->List1->count() - 1)->text(), "cmd.wkz");
    EXPECT_EQ(RecentFiles::firstLines().first(), a);
}

// The window measures each caption text once and keeps its width; a
// flowchart it opens is drawn to the pixel as with every text measured
// afresh: blocks widened to their captions, lines routed between them, the
// line captions' labels sized and centred.
TEST_F(FileMenu, AnOpenedFlowchartIsPlacedAsWithEveryTextMeasuredAfresh)
{
    const char *types[] = {"OUTPUT", "IF_LESS", "ASSIGN", "START", "WRDATA", "INPUT"};
    const QString texts[] = {QStringLiteral("AV"), QStringLiteral("To Wy Ta LT"), QStringLiteral("counter value[\\n]next"),
                             QStringLiteral("caf\u00e9 \u20ac 1.5"), QString(), QStringLiteral("a rather long text that widens")};
    const QString captions[] = {QStringLiteral("YES"), QStringLiteral("NO"), QString(), QStringLiteral("AV To"),
                                QStringLiteral("YES"), QStringLiteral("Wy")};
    FlowchartData d;
    for (int i = 1; i <= 48; ++i) {
        BlockRecord b;
        b.key = QStringLiteral("id%1").arg(i);
        b.shape = static_cast<std::int16_t>(i % 4 == 0 ? kDiamond : i % 5 == 0 ? kParallelogram : kRectangle);
        b.left = 130.0f * (i % 6);
        b.top = 70.0f * (i / 6);
        b.width = 90;
        b.height = 30;
        b.bgColor = 0xFFFFFF;
        b.zAction = QString::fromLatin1(types[i % 6]);
        // Texts that repeat from block to block, and some of their own.
        b.zParam[1] = i % 7 == 0 ? QStringLiteral("own %1").arg(i) : texts[i % 6];
        b.zParam[2] = QStringLiteral("v%1").arg(i % 3);
        d.blocks.push_back(b);
        if (i > 1)
            d.lines.push_back({QStringLiteral("id%1").arg(i - 1), b.key, captions[i % 6]});
        if (i > 6)
            d.lines.push_back({QStringLiteral("id%1").arg(i - 6), b.key, captions[(i + 1) % 6]});
    }
    const QString file = dir.filePath(QStringLiteral("measured.wkz"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(formatFlowchart(d));
    out.close();

    ASSERT_TRUE(window->openFlowchart(file));
    ProgramState afresh;
    afresh.gLoadGui = true;
    afresh.captionTextWidth = [](const QString &text) {
        return static_cast<int>(std::ceil(QFontMetricsF(BlockCaptionFont()).horizontalAdvance(text)));
    };
    afresh.canvas.measureLabel = [](const QString &text) {
        const QFontMetricsF fm(BlockCaptionFont());
        return QSizeF(fm.horizontalAdvance(text) + 2, fm.height());
    };
    ASSERT_TRUE(load_FILE(afresh, file));

    ASSERT_EQ(state.canvas.shapes().size(), afresh.canvas.shapes().size());
    for (const auto &[index, e] : afresh.canvas.shapes()) {
        const ShapeElement &shown = state.canvas.shapes().at(index);
        EXPECT_EQ(QRectF(shown.left, shown.top, shown.width, shown.height), QRectF(e.left, e.top, e.width, e.height))
            << e.tag.toStdString();
    }
    ASSERT_EQ(state.canvas.lines().size(), afresh.canvas.lines().size());
    int widened = 0;
    for (const BlockPtr &b : state.theBlockCollection)
        widened += b->shapeWidth() > 90;
    EXPECT_GT(widened, 10);
    for (const auto &[index, e] : afresh.canvas.lines()) {
        const LineElements &shown = state.canvas.lines().at(index);
        SCOPED_TRACE(index);
        for (auto part : {&LineElements::ln, &LineElements::arrUp, &LineElements::arrDown}) {
            EXPECT_EQ(QLineF((shown.*part).x1, (shown.*part).y1, (shown.*part).x2, (shown.*part).y2),
                      QLineF((e.*part).x1, (e.*part).y1, (e.*part).x2, (e.*part).y2));
        }
        EXPECT_EQ(QPointF(shown.aDot.left, shown.aDot.top), QPointF(e.aDot.left, e.aDot.top));
        const LabelElement &label = shown.lblLineCap;
        EXPECT_EQ(label.text, e.lblLineCap.text);
        EXPECT_EQ(QRectF(label.left, label.top, label.width, label.height),
                  QRectF(e.lblLineCap.left, e.lblLineCap.top, e.lblLineCap.width, e.lblLineCap.height));
        EXPECT_EQ(label.visible, e.lblLineCap.visible);
    }
}

// A flowchart with a parameter of 15 MiB and a line caption of 600 000
// letters, none with a break: the window opens and draws it with what a
// screen shows of each text (block captions, the line's label), without
// holding the text many times over, and a save writes the texts back whole.
TEST_F(FileMenu, AFlowchartWithA15MiBParameterOpensShownCutAndSavesBackWhole)
{
    const QString param(15 * 1024 * 1024, QLatin1Char('y'));
    const QString caption(600000, QLatin1Char('c'));
    FlowchartData d;
    const char *types[] = {"START", "OUTPUT", "STOP"};
    for (int i = 0; i < 3; ++i) {
        BlockRecord b;
        b.key = QStringLiteral("id%1").arg(i + 1);
        b.shape = static_cast<std::int16_t>(i == 1 ? kParallelogram : kOval);
        b.left = 100;
        b.top = 40.0f + 60 * i;
        b.width = 130;
        b.height = 35;
        b.bgColor = 0xFFFFFF;
        b.zAction = QString::fromLatin1(types[i]);
        if (i == 1)
            b.zParam[1] = QStringLiteral("@param@");
        d.blocks.push_back(b);
    }
    d.lines.push_back({QStringLiteral("id1"), QStringLiteral("id2"), QStringLiteral("@caption@")});
    d.lines.push_back({QStringLiteral("id2"), QStringLiteral("id3"), QString()});
    const QString file = dir.filePath(QStringLiteral("param15.wkz"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // The long texts go into the file's bytes as they are, so that the
        // test holds no more than their bytes before the open is measured.
        QByteArray bytes = formatFlowchart(d);
        bytes.replace("@param@", QByteArray(param.size(), 'y'));
        bytes.replace("@caption@", QByteArray(caption.size(), 'c'));
        out.write(bytes);
    }

    const long before = static_cast<long>(residentKiB());
    restartPeakMemory();
    ASSERT_TRUE(window->openFlowchart(file));
    window->WorkSpace->resize(800, 600);
    window->WorkSpace->grab(); // drawn as the window shows it
    const long grown = peakMemoryKiB() - before;
    // The file's line and the parameter read from it, about 46 MiB, and
    // nothing of that size after them; measuring and laying out the whole
    // text as the caption held over 500 MiB.
    EXPECT_LT(grown, 100 * 1024) << "KiB";

    const BlockPtr output = state.theBlockCollection.Item(QStringLiteral("id2"));
    ASSERT_NE(output, nullptr);
    EXPECT_TRUE(output->zParam[1] == param) << output->zParam[1].size() << " characters";
    for (const BlockPtr &b : state.theBlockCollection) {
        EXPECT_TRUE(withinShownBound(b->sCaption)) << b->TagID().toStdString();
        EXPECT_TRUE(withinShownBound(b->sCaptionUp)) << b->TagID().toStdString();
    }
    EXPECT_TRUE(output->sCaption.startsWith(QStringLiteral(" \"yyyy")));
    EXPECT_EQ(output->shapeWidth(), 130) << "a caption cut for the screen leaves the width as it is";
    ASSERT_EQ(state.theLineCollection.count(), 2);
    EXPECT_TRUE(state.theLineCollection.Item(1)->sCaption() == caption);
    for (const auto &[index, e] : state.canvas.lines())
        EXPECT_TRUE(withinShownBound(e.lblLineCap.text)) << index;
    EXPECT_EQ(overlongTexts(window.get()), QStringList());

    // Saved, the file is the one opened, byte for byte, both texts whole;
    // opened and saved again, the same once more.
    const QString saved = dir.filePath(QStringLiteral("saved.wkz"));
    const QString again = dir.filePath(QStringLiteral("again.wkz"));
    ASSERT_TRUE(SAVE_FILE(state, saved));
    const auto bytesOf = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    {
        const FlowchartData back = parseFlowchart(bytesOf(saved));
        ASSERT_EQ(back.blocks.size(), 3u);
        EXPECT_TRUE(back.blocks[1].zParam[1] == param);
        ASSERT_EQ(back.lines.size(), 2u);
        EXPECT_TRUE(back.lines[0].caption == caption);
    }
    EXPECT_TRUE(bytesOf(saved) == bytesOf(file));
    ASSERT_TRUE(window->openFlowchart(saved));
    ASSERT_TRUE(SAVE_FILE(state, again));
    EXPECT_TRUE(bytesOf(again) == bytesOf(saved));
}

// Every flowchart that comes with the program, opened with Open and saved
// with Save, is the file that came, byte for byte.
TEST_F(FileMenu, EveryShippedFlowchartOpensAndSavesBackByteForByte)
{
    const QStringList files = shippedFlowcharts();
    ASSERT_GE(files.size(), 14);
    for (const QString &shipped : files) {
        SCOPED_TRACE(shipped.toStdString());
        const QByteArray bytes = readFile(shipped);
        ASSERT_FALSE(bytes.isEmpty());
        const QString copy = dir.filePath(QFileInfo(shipped).fileName());
        writeFile(copy, bytes);
        ui.fileAnswers = {copy};
        window->mnuLoad->trigger();
        ASSERT_EQ(state.gCurrentFile, copy);
        window->mnuSave->trigger();
        EXPECT_TRUE(readFile(copy) == bytes);
    }
}

TEST_F(FileMenu, ARunningFlowchartIsKeptWhenNewIsPressed)
{
    window->openFlowchart(flowchart("a.wkz", "a"));
    window->isRunActive = [] { return true; };
    window->Image16->click();
    EXPECT_EQ(firstParam(), "a");
    EXPECT_EQ(ui.boxes.back().text, "The flowchart is running. Stop it first, then try again.");
}

TEST(RecentFilesWindow, APressOnAnEntryChoosesItAndExitChoosesNothing)
{
    MRF window({"/a.wkz", "/b.wkz", ""});
    EXPECT_EQ(window.windowTitle(), "Most recent Tarnwicks");
    EXPECT_EQ(window.List1->count(), 3);
    EXPECT_EQ(window.Command1->Caption(), "Exit");
    EXPECT_EQ(window.ThemedComboBox1->parent(), &window) << "the window carries the combo skinner";
    window.show();
    QTest::mousePress(window.List1->viewport(), Qt::RightButton, {},
                      window.List1->visualItemRect(window.List1->item(1)).center());
    EXPECT_EQ(window.chosen(), "/b.wkz");
    EXPECT_EQ(window.result(), QDialog::Accepted);

    MRF other({"/a.wkz"});
    other.show();
    other.Command1->performClick();
    EXPECT_TRUE(other.chosen().isEmpty());
    EXPECT_EQ(other.result(), QDialog::Rejected);
}

// A flowchart opened from the list of opened files replaces the picture
// elements; the selection must not name the old ones afterwards.
TEST_F(FileMenu, KeysAfterOpeningFromTheListNeverReachTheOldFlowchartsBlocks)
{
    const QString one = flowchart("one.wkz", "one");
    const QString none = writeFlowchart(dir.path(), "none.wkz", [](FlowBuilder &) {});
    for (const QString &path : {one, none}) {
        SCOPED_TRACE(path.toStdString());
        window->openFlowchart(path);
        const int row = window->List1->count() - 1;
        window->openFlowchart(flowchart("three.wkz", "three"));
        FlowBuilder more(state);
        more.block("OUTPUT");
        more.block("OUTPUT");
        ASSERT_EQ(state.gSelectedShape, 3);
        ASSERT_EQ(state.gPreviousShape, 2);
        state.gModified = false;
        window->List1_MouseDown(row, true);
        ASSERT_EQ(state.gCurrentFile, path);
        for (int index : {state.gSelectedShape, state.gPreviousShape})
            EXPECT_TRUE(index == -1 || state.canvas.shape(index)) << index;
        // Delete Line and Delete Block on the canvas.
        for (Qt::Key key : {Qt::Key_D, Qt::Key_B}) {
            QKeyEvent e(QEvent::KeyPress, key, Qt::ControlModifier, QString(QChar(key - Qt::Key_A + 1)));
            EXPECT_NO_THROW(QCoreApplication::sendEvent(window->WorkSpace, &e));
        }
    }
}

TEST_F(FileMenu, NewWithoutATemplateLeavesNoSelectionOfTheOldBlocks)
{
    window->openFlowchart(flowchart("three.wkz", "three"));
    FlowBuilder more(state);
    more.block("OUTPUT");
    more.block("OUTPUT");
    state.gModified = false;
    window->files().setProgramFolder(dir.path() + "/nowhere");
    QFile::remove(FileCommands::templatePath());
    window->mnuNew_Click();
    ASSERT_EQ(state.theBlockCollection.count(), 0);
    EXPECT_EQ(state.gSelectedShape, -1);
    EXPECT_EQ(state.gPreviousShape, -1);
    EXPECT_NO_THROW(window->WorkSpace_KeyPress(2)); // Ctrl+B
}
