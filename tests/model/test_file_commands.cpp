/*
 * Drives the file commands end to end on temporary folders: the save question, New, Open, the
 * examples, the list of opened files, the recent files and the saves. Answers to boxes and file
 * dialogs are queued in RecordingUi before a command runs, and what was shown is checked
 * afterwards. FakeHost plays the window and keeps the opened files as plain rows. Most checks
 * compare the block count, the first block's marker text and the current file, which together tell
 * whether a load happened. The last tests read the flowcharts that come with the program.
 */
#include "model/block_catalogue.h"
#include "model/file_commands.h"
#include "model/flowchart_file.h"
#include "model/helpers.h"
#include "model/program_state.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/flow_builder.h"
#include "support/printers.h"
#include "support/recording_ui.h"
#include "support/shipped_flowcharts.h"
#include "support/temporary_data_root.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using platform::MsgButtons;
using platform::MsgResult;

namespace {

// The file name goes between the two blanks, so an untitled flowchart leaves them side by side.
const QString kUntitledQuestion = QStringLiteral("Project  isn't saved!\r\n\r\nSave changes?");
// The caption after New; a flowchart with a file shows its path instead.
const QString kNewCaption = QStringLiteral("Quellon 6 Build: 06223026 Version 5.6");

// The list of opened files, the scroll bars and the recent-files window.
struct FakeHost : FileCommandHost {
    // A row with an empty path is a log line and not a file.
    struct Row {
        QString text, path;
        bool selected = false;
    };
    std::vector<Row> rows;
    int scrollResets = 0;
    bool running = false;
    bool removeEnabled = false;
    QStringList recentShown;
    // Left empty, it means that the user closed the window without a choice.
    QString recentAnswer;

    void resetScrollBars() override { ++scrollResets; }
    bool isRunActive() const override { return running; }
    int openedCount() const override { return static_cast<int>(rows.size()); }
    QString openedText(int row) const override { return rows.at(row).text; }
    QString openedPath(int row) const override { return rows.at(row).path; }
    bool openedSelected(int row) const override { return rows.at(row).selected; }
    // The row starts unselected, as the third field keeps its default.
    void addOpened(const QString &name, const QString &path) override { rows.push_back({name, path}); }
    void setOpenedPath(int row, const QString &path) override { rows.at(row).path = path; }
    // Rows after the removed one move down by one, so a caller that removes several has to allow
    // for the shift.
    void removeOpened(int row) override { rows.erase(rows.begin() + row); }
    void setRemoveEnabled(bool enabled) override { removeEnabled = enabled; }
    QString chooseRecentFile(const QStringList &entries) override
    {
        recentShown = entries;
        return recentAnswer;
    }
};

struct FileCommandsTest : ::testing::Test {
    TemporaryDataRoot root;
    QTemporaryDir dir;      // the user's folder
    QTemporaryDir program;  // the program folder
    RecordingUi ui;
    ProgramState state;
    FakeHost host;
    // Takes both state and host, so it must be declared after them.
    FileCommands files{state, &host};

    void SetUp() override
    {
        state.gLoadGui = true;
        // Every character counts as 6 wide, which makes caption widths independent of the fonts
        // installed.
        state.captionTextWidth = [](const QString &t) { return static_cast<int>(t.size()) * 6; };
        // New and the examples look in this folder, so it is set before any command runs.
        files.setProgramFolder(program.path());
    }

    QString path(const QString &name) const { return dir.filePath(name); }

    // A flowchart file of a START and a STOP block (and a marker text).
    QString flowchartFile(const QString &file, const QString &marker = QStringLiteral("x"))
    {
        // Tests pass nested paths such as one/Pump.wkz, so the folder is made before the file is
        // written.
        QDir().mkpath(QFileInfo(file).absolutePath());
        return writeFlowchart(QFileInfo(file).absolutePath(), QFileInfo(file).fileName(), [&](FlowBuilder &f) {
            f.chain({f.block("START", {marker}), f.block("STOP")});
        });
    }

    // The open flowchart becomes modified: one more block.
    void modify()
    {
        // A fresh state then holds 1 block, and one loaded from flowchartFile holds 3. The ASSERT
        // below leaves only this helper, so the calling test would run on after a failure.
        FlowBuilder(state).block("OUTPUT", {"hi"});
        ASSERT_TRUE(state.gModified);
    }

    int blocks() const { return state.theBlockCollection.count(); }
    // Gives the marker text that flowchartFile put in the START block, which tells the files
    // apart. Needs at least one block, since Item returns null for an empty collection.
    QString firstParam() const { return state.theBlockCollection.Item(1)->zParam[1]; }
};

} // namespace

// ---- The save question ----------------------------------------------------

TEST_F(FileCommandsTest, NothingIsAskedWhileUnmodified)
{
    EXPECT_TRUE(files.ConfirmSaveChanges());
    files.mnuNew_Click();
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(FileCommandsTest, TheUntitledQuestionHasTwoBlanksAndCancelChangesNothing)
{
    modify();
    // Cancel ends the command before the scroll bars are reset and before the dialog opens.
    ui.boxAnswers = {MsgResult::Cancel};
    files.mnuLoad_Click();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, kUntitledQuestion);
    EXPECT_EQ(ui.boxes[0].title, "Save changes?");
    EXPECT_EQ(ui.boxes[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_TRUE(ui.fileDialogs.isEmpty());
    EXPECT_EQ(host.scrollResets, 0);
    EXPECT_EQ(blocks(), 1);
    EXPECT_TRUE(state.gModified);
}

TEST_F(FileCommandsTest, TheQuestionNamesTheFile)
{
    files.openFile(flowchartFile(path("pump.wkz")));
    modify();
    ui.boxAnswers = {MsgResult::Cancel};
    files.mnuNew_Click();
    // The question shows the bare file name, not the full path.
    EXPECT_EQ(ui.boxes.at(0).text, "Project pump.wkz isn't saved!\r\n\r\nSave changes?");
}

TEST_F(FileCommandsTest, YesOnAnUntitledFlowchartOpensSaveAsAndCancellingItStopsTheCommand)
{
    modify();
    ui.boxAnswers = {MsgResult::Yes};
    // An empty answer stands for a cancelled dialog.
    ui.fileAnswers = {QString()};
    files.mnuNew_Click();
    EXPECT_EQ(ui.fileDialogs, QStringList({"Save Quellon Project"}));
    EXPECT_EQ(blocks(), 1);
    EXPECT_TRUE(state.gModified);
    // New would have set a caption, so an empty one shows that it never went on.
    EXPECT_TRUE(state.caption().isEmpty());
}

TEST_F(FileCommandsTest, YesWithAFailingSaveStopsTheCommand)
{
    modify();
    ui.boxAnswers = {MsgResult::Yes};
    // The folders do not exist, so the write fails. If New went on regardless, the block would be
    // lost although the user asked to keep it.
    ui.fileAnswers = {path("no/such/folder/a.wkz")};
    files.mnuNew_Click();
    EXPECT_EQ(blocks(), 1);
    EXPECT_TRUE(state.gModified);
    EXPECT_TRUE(state.gCurrentFile.isEmpty());
}

TEST_F(FileCommandsTest, YesSavesThenTheCommandGoesOn)
{
    const QString other = flowchartFile(path("other.wkz"), QStringLiteral("other"));
    modify();
    ui.boxAnswers = {MsgResult::Yes};
    // The answers are used in order: the first goes to Save As, which adds the extension, and the
    // second to the Open dialog.
    ui.fileAnswers = {path("kept"), other};
    files.mnuLoad_Click();
    EXPECT_TRUE(QFile::exists(path("kept.wkz")));
    EXPECT_EQ(state.gCurrentFile, other);
    EXPECT_EQ(firstParam(), "other");
}

TEST_F(FileCommandsTest, NoDiscardsTheChanges)
{
    modify();
    ui.boxAnswers = {MsgResult::No};
    files.mnuNew_Click();
    EXPECT_EQ(blocks(), 0);
    EXPECT_FALSE(state.gModified);
}

// ---- New ---------------------------------------------------------------------

TEST_F(FileCommandsTest, NewLoadsTheTemplateAsAnUntitledFlowchart)
{
    flowchartFile(FileCommands::templatePath(), QStringLiteral("template"));
    files.openFile(flowchartFile(path("a.wkz")));
    files.mnuNew_Click();
    EXPECT_EQ(firstParam(), "template");
    // The template's path is not kept as the current file, so a later save asks for a name and
    // does not write over the template. Only the current folder is taken from it.
    EXPECT_TRUE(state.gCurrentFile.isEmpty());
    EXPECT_EQ(state.gCurrentDir, GetDirPart(FileCommands::templatePath()));
    EXPECT_EQ(state.caption(), kNewCaption);
    EXPECT_FALSE(state.gModified);
    EXPECT_FALSE(state.canvas.shp_Selector().visible);
    EXPECT_EQ(state.gPreviousShape, -1);
}

TEST_F(FileCommandsTest, NewPutsTheProgramsTemplateUnderTheDataRootWhenItIsMissing)
{
    const QString shipped = flowchartFile(program.filePath("System/NEW_TEMPLATE.wkz"), QStringLiteral("shipped"));
    files.mnuNew_Click();
    // The program's copy is put under the data root byte for byte and then loaded from there, with
    // no message.
    EXPECT_EQ(readFile(FileCommands::templatePath()), readFile(shipped));
    EXPECT_EQ(firstParam(), "shipped");
    EXPECT_TRUE(state.messages.text().isEmpty());
}

TEST_F(FileCommandsTest, NewWithoutAnyTemplateStartsEmptyAndSaysSo)
{
    // Gives New something to clear, so the empty result below is not just the starting state.
    files.openFile(flowchartFile(path("a.wkz")));
    files.mnuNew_Click();
    EXPECT_EQ(blocks(), 0);
    EXPECT_TRUE(state.gCurrentFile.isEmpty());
    EXPECT_EQ(state.caption(), kNewCaption);
    EXPECT_FALSE(state.gModified);
    EXPECT_TRUE(state.messages.text().contains("New template missing: " + FileCommands::templatePath()));
}

TEST_F(FileCommandsTest, NewWithABrokenTemplateStartsEmpty)
{
    QDir().mkpath(GetDirPart(FileCommands::templatePath()));
    QFile f(FileCommands::templatePath());
    f.open(QIODevice::WriteOnly);
    f.write("garbage");
    f.close();
    // With a file open, a failed template load must still clear it. A failed Open does the
    // opposite and keeps the flowchart that was there.
    files.openFile(flowchartFile(path("a.wkz")));
    files.mnuNew_Click();
    EXPECT_EQ(blocks(), 0);
    EXPECT_TRUE(state.messages.text().contains("Error loading: "));
    EXPECT_TRUE(state.gCurrentFile.isEmpty());
}

// ---- Open ----------------------------------------------------------------------

TEST_F(FileCommandsTest, OpenResetsTheScrollBarsEvenWhenTheDialogIsCancelled)
{
    ui.fileAnswers = {QString()};
    files.mnuLoad_Click();
    EXPECT_EQ(ui.fileDialogs, QStringList({"Open Quellon Project"}));
    // The reset comes once the save question is settled and does not depend on what the dialog
    // returns.
    EXPECT_EQ(host.scrollResets, 1);
    EXPECT_TRUE(host.rows.empty());
}

TEST_F(FileCommandsTest, OpenLoadsListsOnceAndRecordsTheFile)
{
    const QString a = flowchartFile(path("a.wkz"));
    // The same file is opened twice and must give one row and one entry in the recent files.
    ui.fileAnswers = {a, a};
    files.mnuLoad_Click();
    files.mnuLoad_Click();
    EXPECT_EQ(state.gCurrentFile, a);
    EXPECT_EQ(state.caption(), "Tarnwick Program - " + a);
    EXPECT_EQ(state.gSelectedShape, -1);
    EXPECT_EQ(state.gPreviousShape, -1);
    ASSERT_EQ(host.rows.size(), 1u);
    EXPECT_EQ(host.rows[0].text, "a.wkz");
    EXPECT_EQ(host.rows[0].path, a);
    // The entry is followed by an empty line, which is also why Open Recent later shows an empty
    // second entry.
    EXPECT_EQ(readFile(RecentFiles::path()), (a + "\r\n\r\n").toUtf8());
}

TEST_F(FileCommandsTest, NamesThatDifferOnlyInCaseAreListedOnceAndOpenTheNewest)
{
    // Separate folders let both files exist even on a file system that ignores case. The list
    // compares only the names, so the second open reuses the row and replaces its path.
    const QString first = flowchartFile(path("one/Pump.wkz"), QStringLiteral("first"));
    const QString second = flowchartFile(path("two/PUMP.wkz"), QStringLiteral("second"));
    files.openFile(first);
    files.openFile(second);
    ASSERT_EQ(host.rows.size(), 1u);
    EXPECT_EQ(host.rows[0].path, second);
}

TEST_F(FileCommandsTest, AFailedOpenIsNeitherListedNorRecorded)
{
    QFile f(path("broken.wkz"));
    f.open(QIODevice::WriteOnly);
    f.write("1\r\n");
    f.close();
    EXPECT_FALSE(files.openFile(path("broken.wkz")));
    EXPECT_TRUE(host.rows.empty());
    // The recent files may be absent or empty; both mean that nothing was recorded.
    EXPECT_FALSE(QFile::exists(RecentFiles::path()) && !readFile(RecentFiles::path()).isEmpty());
    EXPECT_TRUE(state.messages.text().contains("Error loading: "));
}

// A file with a negative count would otherwise open as an empty flowchart
// that a later save writes over.
TEST_F(FileCommandsTest, AFileWithANegativeCountIsRefusedAndNotRecorded)
{
    const QString a = flowchartFile(path("a.wkz"), QStringLiteral("mine"));
    files.openFile(a);
    const struct {
        const char *name;
        const char *bytes;
    } cases[] = {
        {"blocks.wkz", "-1\r\n0\r\n  \r\n---- LINES ---- from,to ----\r\n"},
        {"lines.wkz", "0\r\n-5\r\n  \r\n---- LINES ---- from,to ----\r\n"},
    };
    for (const auto &c : cases) {
        // Cleared on each pass so that the error of the previous case cannot satisfy the check
        // below.
        state.messages.clear();
        const QString file = path(c.name);
        writeFile(file, c.bytes);
        EXPECT_FALSE(files.openFile(file)) << c.name;
        EXPECT_EQ(firstParam(), "mine") << c.name;
        EXPECT_EQ(state.gCurrentFile, a) << c.name;
        EXPECT_EQ(host.rows.size(), 1u) << c.name;
        EXPECT_FALSE(readFile(RecentFiles::path()).contains(c.name)) << c.name;
        EXPECT_TRUE(state.messages.text().endsWith("Error loading: " + file + "\r\nNot a Tarnwick flowchart file\r\n"))
            << c.name;
        // Refusing a file must not touch its bytes.
        EXPECT_EQ(readFile(file), QByteArray(c.bytes)) << c.name;
    }
}

TEST_F(FileCommandsTest, ATextFileIsRefusedAndTheOpenFlowchartStays)
{
    const QString a = flowchartFile(path("a.wkz"), QStringLiteral("mine"));
    files.openFile(a);
    modify();
    const QString notes = path("notes.txt");
    writeFile(notes, "Shopping: milk, 2 eggs\n");
    // The user gives up the changes, but the load then fails. The open flowchart stays because the
    // new file is checked before the old one is dropped.
    ui.boxAnswers = {MsgResult::No};
    ui.fileAnswers = {notes};
    files.mnuLoad_Click();
    EXPECT_EQ(firstParam(), "mine");
    EXPECT_EQ(state.gCurrentFile, a);
    EXPECT_EQ(host.rows.size(), 1u);
    EXPECT_FALSE(readFile(RecentFiles::path()).contains("notes.txt"));
    EXPECT_TRUE(state.messages.text().endsWith("Error loading: " + notes + "\r\nNot a Tarnwick flowchart file\r\n"));
    EXPECT_EQ(readFile(notes), "Shopping: milk, 2 eggs\n");
}

TEST_F(FileCommandsTest, ARelativePathIsKeptInFull)
{
    flowchartFile(path("rel.wkz"));
    const QString old = QDir::currentPath();
    // The relative name is resolved against this folder while the file is opened. The old folder
    // is restored before the checks, which then show that the stored path no longer depends on it.
    QDir::setCurrent(dir.path());
    files.openFile(QStringLiteral("rel.wkz"));
    QDir::setCurrent(old);
    EXPECT_EQ(state.gCurrentFile, path("rel.wkz"));
    EXPECT_EQ(host.rows.at(0).path, path("rel.wkz"));
}

// ---- The examples ---------------------------------------------------------------

TEST_F(FileCommandsTest, AnExampleOpensFromTheProgramFolderWithoutBeingRecorded)
{
    flowchartFile(program.filePath("examples/hello.wkz"), QStringLiteral("hello"));
    EXPECT_EQ(files.exampleNames(), QStringList({"hello.wkz"}));
    files.sLoadDoc(QStringLiteral("hello.wkz"));
    EXPECT_EQ(firstParam(), "hello");
    EXPECT_EQ(host.rows.at(0).text, "hello.wkz");
    // Opened examples get a row in the list but no entry in the recent files.
    EXPECT_FALSE(QFile::exists(RecentFiles::path()));
}

// An example with a sub-flowchart has a folder of its own: its main
// flowchart (named as the folder) is listed and opens from there, so the
// sub-flowchart beside it is found; the sub-flowchart is not listed.
TEST_F(FileCommandsTest, AnExampleFolderListsItsMainFlowchartOnly)
{
    flowchartFile(program.filePath("examples/hello.wkz"), QStringLiteral("hello"));
    flowchartFile(program.filePath("examples/Counter/Counter.wkz"), QStringLiteral("main"));
    flowchartFile(program.filePath("examples/Counter/AddOne.wkz"), QStringLiteral("sub"));
    // The folder holds no pictures.wkz, so it has no main flowchart and is left out.
    flowchartFile(program.filePath("examples/pictures/face.wkz"), QStringLiteral("no main"));
    flowchartFile(program.filePath("examples/zeta.wkz"), QStringLiteral("zeta"));
    // Folders and single files are sorted together: Counter, hello, zeta.
    EXPECT_EQ(files.exampleNames(), QStringList({"Counter/Counter.wkz", "hello.wkz", "zeta.wkz"}));
    files.sLoadDoc(QStringLiteral("Counter/Counter.wkz"));
    EXPECT_EQ(firstParam(), "main");
    EXPECT_EQ(state.gCurrentFile, program.filePath("examples/Counter/Counter.wkz"));
    // A name that is not listed is taken as a bare file name, as before.
    files.sLoadDoc(QStringLiteral("Counter/AddOne.wkz"));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Example not found: " + files.examplesFolder() + "AddOne.wkz");
    // Cut down to hello.wkz, which does exist in the examples folder, so it opens.
    files.sLoadDoc(QStringLiteral("../examples/hello.wkz"));
    EXPECT_EQ(firstParam(), "hello");
}

TEST_F(FileCommandsTest, AMissingExampleOrFolderIsSaidAndChangesNothing)
{
    files.openFile(flowchartFile(path("a.wkz"), QStringLiteral("mine")));
    // There is no examples folder yet, which has a message of its own. Once the folder is made,
    // the same call reports the missing file.
    files.sLoadDoc(QStringLiteral("hello.wkz"));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "The examples folder is missing: " + files.examplesFolder());
    EXPECT_TRUE(files.exampleNames().isEmpty());
    QDir().mkpath(files.examplesFolder());
    files.sLoadDoc(QStringLiteral("hello.wkz"));
    EXPECT_EQ(ui.boxes.at(1).text, "Example not found: " + files.examplesFolder() + "hello.wkz");
    EXPECT_EQ(firstParam(), "mine");
}

// ---- The list of opened files ----------------------------------------------------

TEST_F(FileCommandsTest, AClickOnAListedFileOpensItsFullPath)
{
    const QString a = flowchartFile(path("sub/a.wkz"), QStringLiteral("a"));
    files.openFile(a);
    // Makes the flowchart untitled again, so the click alone can bring the file back.
    files.mnuNew_Click();
    files.List1_MouseDown(0, true);
    EXPECT_EQ(state.gCurrentFile, a);
    EXPECT_EQ(firstParam(), "a");
    EXPECT_TRUE(host.removeEnabled);
}

TEST_F(FileCommandsTest, LogLinesAreNeverTakenForFiles)
{
    // A real file with the log line's text is put in the current folder. If the text were taken as
    // a relative path, the click would open it.
    flowchartFile(path("Telegram Idle"));
    host.rows.push_back({QStringLiteral("Telegram Idle"), QString()});
    const QString old = QDir::currentPath();
    QDir::setCurrent(dir.path());
    files.List1_MouseDown(0, true);
    QDir::setCurrent(old);
    EXPECT_EQ(blocks(), 0);
    EXPECT_TRUE(state.gCurrentFile.isEmpty());
    // Nor do they hide a file of the same name.
    EXPECT_EQ(FindInList(QStringLiteral("telegram idle"), host), -1);
}

TEST_F(FileCommandsTest, TheRightButtonAsksButLoadsNothing)
{
    const QString a = flowchartFile(path("a.wkz"));
    files.openFile(a);
    files.mnuNew_Click();
    modify();
    ui.boxAnswers = {MsgResult::No};
    // The save question comes before the button is looked at. The one block left is the one modify
    // added, so No alone discards nothing.
    files.List1_MouseDown(0, false);
    EXPECT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(blocks(), 1);
}

TEST_F(FileCommandsTest, AListedFileThatIsGoneIsSaidAndChangesNothing)
{
    const QString a = flowchartFile(path("a.wkz"), QStringLiteral("a"));
    files.openFile(a);
    QFile::remove(a);
    modify();
    ui.boxAnswers = {MsgResult::No};
    files.List1_MouseDown(0, true);
    // Two blocks from the file and one from modify. The missing file is noticed before anything is
    // cleared, even though the user answered No.
    EXPECT_EQ(blocks(), 3);
    EXPECT_TRUE(state.messages.text().contains("File not found: " + a));
}

TEST_F(FileCommandsTest, RemoveFileRemovesTheSelectedRowsThenRunsNew)
{
    files.openFile(flowchartFile(path("a.wkz")));
    files.openFile(flowchartFile(path("b.wkz")));
    files.openFile(flowchartFile(path("c.wkz")));
    // Rows 0 and 2 are chosen with a gap on purpose: removing row 0 first turns row 2 into row 1,
    // so a plain forward loop would miss c.wkz.
    host.rows[0].selected = host.rows[2].selected = true;
    files.Command3_click();
    ASSERT_EQ(host.rows.size(), 1u);
    EXPECT_EQ(host.rows[0].text, "b.wkz");
    EXPECT_TRUE(state.gCurrentFile.isEmpty());
    // There is no template in this test, so the New that follows leaves no blocks.
    EXPECT_EQ(blocks(), 0);
}

// ---- Open Recent ---------------------------------------------------------------------

TEST_F(FileCommandsTest, OpenRecentShowsTheFirstLinesAndOpensTheChoice)
{
    const QString a = flowchartFile(path("a.wkz"), QStringLiteral("a"));
    files.openFile(a);
    files.mnuNew_Click();
    host.recentAnswer = a;
    files.mrFile_Click();
    EXPECT_EQ(host.recentShown, QStringList({a, QString()}));
    EXPECT_EQ(state.gCurrentFile, a);
    EXPECT_EQ(firstParam(), "a");
    // Opening a recent file again does not add it a second time.
    EXPECT_EQ(readFile(RecentFiles::path()), (a + "\r\n\r\n").toUtf8());
}

// The selection frame is hidden after a load, so no block may count as
// selected: Connect Line or Delete Block would act on blocks the user never
// picked. The list and the recent files open as Open does.
TEST_F(FileCommandsTest, OpeningFromTheListOrTheRecentFilesSelectsNoBlock)
{
    const QString a = flowchartFile(path("a.wkz"));
    files.openFile(a);
    // The first way clicks on row 0 of the list, the second answers the recent-files window.
    const std::function<void()> ways[] = {[&] { files.List1_MouseDown(0, true); },
                                          [&] {
                                              host.recentAnswer = a;
                                              files.mrFile_Click();
                                          }};
    for (const auto &open : ways) {
        // Clears the current file on each pass, so the first check below proves that this way
        // loaded it.
        files.mnuNew_Click();
        open();
        ASSERT_EQ(state.gCurrentFile, a);
        ASSERT_EQ(blocks(), 2);
        EXPECT_EQ(state.gSelectedShape, -1);
        EXPECT_EQ(state.gPreviousShape, -1);
    }
}

TEST_F(FileCommandsTest, OpenRecentWithNoChoiceOrCancelLoadsNothing)
{
    const QString a = flowchartFile(path("a.wkz"));
    // No answer is set yet, so this run ends without a choice. The second has a choice ready and
    // is stopped by Cancel.
    files.mrFile_Click();
    EXPECT_TRUE(ui.boxes.empty());
    modify();
    host.recentAnswer = a;
    ui.boxAnswers = {MsgResult::Cancel};
    files.mrFile_Click();
    EXPECT_EQ(blocks(), 1);
    EXPECT_TRUE(state.gModified);
}

// ---- Save ----------------------------------------------------------------------------

TEST_F(FileCommandsTest, SaveAsAppendsTheExtensionOnlyWhenItIsMissing)
{
    struct Case {
        const char *typed, *written;
    };
    // The extension is compared without case, so b.WKZ is kept as typed and does not become
    // b.WKZ.wkz.
    for (const Case &c : {Case{"a", "a.wkz"}, Case{"b.WKZ", "b.WKZ"}, Case{"c.wkz", "c.wkz"}}) {
        // Repeated for each name, so that a cleared gModified comes from this save and not from
        // the one before.
        modify();
        ui.fileAnswers = {path(c.typed)};
        EXPECT_TRUE(files.mnuSaveAs_Click()) << c.typed;
        EXPECT_TRUE(QFile::exists(path(c.written))) << c.typed;
        EXPECT_EQ(state.gCurrentFile, path(c.written));
        EXPECT_FALSE(state.gModified);
    }
    EXPECT_FALSE(QFile::exists(path("b.WKZ.wkz")));
}

TEST_F(FileCommandsTest, SaveAsTakesTheNewNameOnlyAfterTheWrite)
{
    const QString a = flowchartFile(path("a.wkz"));
    files.openFile(a);
    modify();
    // The folder is missing and the write fails, so the old name, the caption and the modified
    // mark must all stay. Taking the name first would leave the flowchart pointing at a file that
    // was never written.
    ui.fileAnswers = {path("missing/b.wkz")};
    EXPECT_FALSE(files.mnuSaveAs_Click());
    EXPECT_EQ(state.gCurrentFile, a);
    EXPECT_EQ(state.caption(), "Tarnwick Program - " + a);
    EXPECT_TRUE(state.gModified);

    // Now the folder exists and the save goes through, so everything moves to the new path.
    QDir().mkpath(path("new"));
    ui.fileAnswers = {path("new/b.wkz")};
    EXPECT_TRUE(files.mnuSaveAs_Click());
    EXPECT_EQ(state.gCurrentFile, path("new/b.wkz"));
    EXPECT_EQ(state.gCurrentDir, path("new/"));
    EXPECT_EQ(state.caption(), "Tarnwick Program - " + path("new/b.wkz"));
    EXPECT_TRUE(RecentFiles::firstLines().contains(path("new/b.wkz")));
}

TEST_F(FileCommandsTest, SaveAsAsksBeforeReplacingTheNameWithTheExtensionAdded)
{
    const QString a = flowchartFile(path("a.wkz"), QStringLiteral("old"));
    const QByteArray before = readFile(a);
    modify();
    // The dialog returns "a", which does not exist. The clash appears only after the extension is
    // added, so the command itself has to ask.
    ui.fileAnswers = {path("a")};
    ui.boxAnswers = {MsgResult::No};
    EXPECT_FALSE(files.mnuSaveAs_Click());
    EXPECT_EQ(ui.boxes.at(0).text, "a.wkz already exists.\r\nDo you want to replace it?");
    EXPECT_EQ(readFile(a), before);
    EXPECT_TRUE(state.gCurrentFile.isEmpty());
}

TEST_F(FileCommandsTest, SaveWritesTheCurrentFileAndRecordsIt)
{
    const QString a = flowchartFile(path("a.wkz"));
    files.openFile(a);
    // Removed so that the entry found below can only come from the save.
    QFile::remove(RecentFiles::path());
    modify();
    EXPECT_TRUE(files.mnuSave_Click());
    EXPECT_EQ(host.scrollResets, 1);
    EXPECT_TRUE(ui.fileDialogs.isEmpty());
    EXPECT_FALSE(state.gModified);
    EXPECT_EQ(readFile(RecentFiles::path()), (a + "\r\n\r\n").toUtf8());
    // A second state reads the file back from disk. It finds 3 blocks: the two it had and the one
    // from modify.
    ProgramState reread;
    reread.gLoadGui = true;
    ASSERT_TRUE(load_FILE(reread, a));
    EXPECT_EQ(reread.theBlockCollection.count(), 3);
}

TEST_F(FileCommandsTest, QuickSaveSaysSavedAndAsksForANameWhenUntitled)
{
    const QString a = flowchartFile(path("a.wkz"));
    files.openFile(a);
    modify();
    // Unlike mnuSave_Click, the quick save confirms with a box.
    EXPECT_TRUE(files.Image18_Click());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, a + " is saved..");
    EXPECT_EQ(ui.boxes[0].buttons, MsgButtons::OK);
    EXPECT_FALSE(state.gModified);

    files.mnuNew_Click();
    modify();
    // With no file to write to, it goes through Save As. Cancelling there gives false and no
    // further box.
    ui.fileAnswers = {QString()};
    EXPECT_FALSE(files.Image18_Click());
    EXPECT_EQ(ui.fileDialogs, QStringList({"Save Quellon Project"}));
    EXPECT_TRUE(state.gModified);
}

TEST_F(FileCommandsTest, AFailedQuickSaveShowsOnlyTheWritersMessage)
{
    const QString a = flowchartFile(path("a.wkz"));
    files.openFile(a);
    QFile::remove(a);
    QDir().mkpath(a + "/inner"); // a non-empty folder where the file was
    modify();
    EXPECT_FALSE(files.Image18_Click());
    // Only the error is shown; the box saying that the file is saved must not follow it.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_TRUE(ui.boxes[0].text.startsWith("Error on SAVE_FILE: "));
    EXPECT_TRUE(state.gModified);
}

TEST_F(FileCommandsTest, ARecentFilesListThatCannotBeWrittenIsOneLineInTheMessageWindow)
{
    const QString a = flowchartFile(path("a.wkz"));
    files.openFile(a);
    // A long list: rewriting it needs more room than the flowchart does.
    QByteArray list;
    // Each entry is 48 bytes, so the loop stops at 167 entries, or 8016 bytes. That is above the
    // limit of 6000 set below.
    while (list.size() < 8000)
        list += "/somewhere/else/a flowchart of another day.wkz\r\n";
    writeFile(RecentFiles::path(), list);
    modify();
    const QByteArray saved = readFile(a);
    state.messages.clear();
    {
        // In a block of its own, so the limit ends before the files are read back and checked.
        FileSizeLimit full(6000);
        // The flowchart itself is written, so the save counts as done even though the list could
        // not be updated.
        EXPECT_TRUE(files.mnuSave_Click());
    }
    EXPECT_NE(readFile(a), saved);
    EXPECT_FALSE(state.gModified);
    // The old list is kept whole and not cut short by the failed write.
    EXPECT_EQ(readFile(RecentFiles::path()), list);
    EXPECT_EQ(state.messages.text(), "Error on SAVE_FILE: " + RecentFiles::path() + ": File too large\r\n");
    EXPECT_TRUE(ui.boxes.empty());
}

// ---- A running flowchart -----------------------------------------------------------

TEST_F(FileCommandsTest, ARunningFlowchartIsNotReplacedButCanBeSaved)
{
    const QString a = flowchartFile(path("a.wkz"), QStringLiteral("a"));
    files.openFile(a);
    const QString b = flowchartFile(path("b.wkz"), QStringLiteral("b"));
    host.running = true;
    host.recentAnswer = b;
    // Would be used if a dialog opened; the empty dialog record below shows that none did.
    ui.fileAnswers = {b};
    files.mnuNew_Click();
    files.mnuLoad_Click();
    files.mrFile_Click();
    files.openFile(b);
    files.List1_MouseDown(0, true);
    EXPECT_EQ(firstParam(), "a");
    EXPECT_EQ(state.gCurrentFile, a);
    // One refusal for each of the five calls. Nothing is modified at this point, so none of the
    // boxes is a save question.
    EXPECT_EQ(ui.boxes.size(), 5u);
    EXPECT_EQ(ui.boxes.at(0).text, "The flowchart is running. Stop it first, then try again.");
    EXPECT_TRUE(ui.fileDialogs.isEmpty());
    modify();
    EXPECT_TRUE(files.mnuSave_Click());
}

// ---- What comes with the program ------------------------------------------------------

TEST(ShippedFlowcharts, TheExamplesAndTheTemplateReadAndStartAtOneStart)
{
    const QStringList files = shippedFlowcharts();
    // Without a minimum, an empty list would let the loop pass with nothing checked.
    ASSERT_GE(files.size(), 4);
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        // Parsed apart from any state first, so that the raw records can be checked; the full load
        // follows on a fresh state.
        const FlowchartData data = parseFlowchart(readFile(file));
        int starts = 0;
        for (const BlockRecord &b : data.blocks) {
            EXPECT_NE(findBlockType(b.zAction), nullptr) << b.zAction.toStdString();
            // Adds 1 for a START block and 0 for any other.
            starts += b.zAction == QLatin1String("START");
        }
        EXPECT_EQ(starts, 1);
        ProgramState state;
        state.gLoadGui = true;
        EXPECT_TRUE(load_FILE(state, file));
    }
}

// Every caption of a shipped flowchart fits inside its block's outline, in
// the caption font the canvas draws with.
TEST(ShippedFlowcharts, CaptionsFitInsideTheirBlocks)
{
    const QStringList files = shippedFlowcharts();
    for (const QString &file : files) {
        ProgramState state;
        state.gLoadGui = true;
        ASSERT_TRUE(load_FILE(state, file)) << file.toStdString();
        for (const BlockPtr &b : state.theBlockCollection) {
            // The width left between the slanted or pointed ends.
            int room = b->shapeWidth();
            // A diamond 100 wide leaves 60 for text; a parallelogram or hexagon of that width
            // leaves 80. Other shapes have their full width.
            if (b->Shape() == kDiamond)
                room -= 40;
            else if (b->Shape() == kParallelogram || b->Shape() == kHexagon)
                room -= 20;
            // Each caption is measured on its own against the same room.
            for (const QString &caption : {b->sCaption, b->sCaptionUp})
                EXPECT_LE(captionTextWidth(state, caption), room)
                    << file.toStdString() << " " << b->TagID().toStdString() << " " << caption.toStdString();
        }
    }
}
