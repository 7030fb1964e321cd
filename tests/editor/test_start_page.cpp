// The start page over a started main window, the About box, and the USB
// driver installers of the Option menu.
#include "editor_fixture.h"

#include "controls/xp_button.h"
#include "editor/about_box.h"
#include "editor/driver_installers.h"
#include "editor/help_window.h"
#include "editor/start_page.h"
#include "model/file_commands.h"
#include "support/recording_launcher.h"
#include "support/temporary_data_root.h"
#include "support/test_settings.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

// Creates an empty file, or empties one that exists. A failed assertion returns from this function
// only: the calling test is marked as failed but goes on.
void touch(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

// A main window whose program folder holds the New template and two
// examples, with the template loaded as the start leaves it.
struct StartPage : EditorTest {
    TemporaryDataRoot root;
    QTemporaryDir programDir;
    // Never handed to the page or the window: launches reach it because it exists. Its result is
    // what a launch reports back.
    RecordingLauncher launcher;
    // Declared before the page, which refers to it, so that it is destroyed after the page. Some
    // tests build further pages over this same host.
    std::unique_ptr<MainWindowStartPage> host;
    std::unique_ptr<Form7> page;
    // Counts the calls of the host's end function, which SetUp() replaces so that Exit does not
    // stop the test process.
    int ends = 0;
    // The number of blocks right after New, by which expectTheTemplate() sees that nothing else
    // was loaded.
    int templateBlocks = 0;

    void SetUp() override
    {
        // The base goes first, because the steps below use its window and state.
        EditorTest::SetUp();
        const QString folder = programDir.path();
        QDir().mkpath(folder + "/System");
        QDir().mkpath(folder + "/examples");
        // A copy that fails shows later: a missing template in the block count below, a missing
        // example in the tests that list or open it.
        QFile::copy(TARNWICK_SOURCE_DIR "/System/NEW_TEMPLATE.wkz", folder + "/System/NEW_TEMPLATE.wkz");
        QFile::copy(TARNWICK_SOURCE_DIR "/examples/hello.wkz", folder + "/examples/hello.wkz");
        QFile::copy(TARNWICK_SOURCE_DIR "/examples/blink.wkz", folder + "/examples/blink.wkz");
        // Must come before mnuNew_Click(), so that New runs with this folder's template in reach.
        window->files().setProgramFolder(folder);
        // With no file left at this path, the blocks counted below cannot come from a template
        // that an earlier run put there.
        QFile::remove(FileCommands::templatePath());
        window->mnuNew_Click();
        templateBlocks = state.theBlockCollection.count();
        // A failed assertion in SetUp() makes the framework skip the test body but still run
        // TearDown(), where resetting a page that was never made does nothing.
        ASSERT_GT(templateBlocks, 0);
        ASSERT_FALSE(state.gModified);
        host = std::make_unique<MainWindowStartPage>(*window);
        host->end = [this] { ++ends; };
        page = std::make_unique<Form7>(*host);
        page->show();
    }
    void TearDown() override
    {
        // The page goes while the window still exists, since its host refers to that window.
        page.reset();
        EditorTest::TearDown();
    }

    // The untitled New template, unchanged.
    void expectTheTemplate()
    {
        // The count is enough to tell the template from hello.wkz: the test that opens it from the
        // list checks that the two differ.
        EXPECT_EQ(state.theBlockCollection.count(), templateBlocks);
        EXPECT_TRUE(state.gCurrentFile.isEmpty());
        EXPECT_FALSE(state.gModified);
    }
    QString program(const QString &name) const { return programDir.path() + "/" + name; }
};

} // namespace

TEST_F(StartPage, GreetsWithTheVersion)
{
    // The captions are compared whole, so a change of wording or version has to be made here too.
    // The title is checked again in TheStartShowsItThroughItsHook.
    EXPECT_EQ(page->windowTitle(), "Welcome to Quellon 6 Ver 5.6");
    EXPECT_EQ(page->Command1->text(), "New Tarnwick");
    EXPECT_EQ(page->Command2->text(), "Exit");
    EXPECT_EQ(page->Command3->text(), "Video Tutorials");
    EXPECT_EQ(page->Command4->text(), "Getting Started");
    EXPECT_EQ(page->Frame1->title(), "Quellon 6 Tarnwick");
    EXPECT_EQ(page->Option3->text(), "Open Existing Tarnwick");
    EXPECT_EQ(page->Option2->text(), "Sample Tarnwick");
    EXPECT_EQ(page->Option1->text(), "New Tarnwick Program");
    EXPECT_EQ(page->Frame2->title(), "Example Tarnwick Program");
    EXPECT_EQ(page->Command1->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(page->Command2->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(StartPage, EveryWayOfClosingItKeepsTheNewTemplate)
{
    const std::vector<std::pair<const char *, std::function<void(Form7 &)>>> ways = {
        {"New Tarnwick", [](Form7 &p) { p.Command1->click(); }},
        {"Sample Tarnwick", [](Form7 &p) { p.Option2->click(); }},
        {"close box", [](Form7 &p) { p.close(); }},
    };
    for (const auto &[name, way] : ways) {
        // Each way closes its page, so each round needs a new one. The assignment destroys the
        // page before it, in the first round the one from SetUp().
        page = std::make_unique<Form7>(*host);
        page->show();
        way(*page);
        EXPECT_FALSE(page->isVisible()) << name;
        expectTheTemplate();
        EXPECT_EQ(ends, 0) << name;
        EXPECT_TRUE(ui.fileDialogs.isEmpty()) << name;
    }
}

TEST_F(StartPage, NewTarnwickProgramOnlyMarksTheOption)
{
    page->Option1->click();
    // Unlike the other two options, this one leaves the page open when clicked.
    EXPECT_TRUE(page->Option1->isChecked());
    EXPECT_TRUE(page->isVisible());
    expectTheTemplate();
}

TEST_F(StartPage, OpenExistingClosesThenOpensAndACancelKeepsTheTemplate)
{
    ui.fileAnswers.push_back(""); // Cancel
    page->Option3->click();
    // The page does not come back after the cancelled dialog; the user is left with the template
    // in the main window.
    EXPECT_FALSE(page->isVisible());
    EXPECT_EQ(ui.fileDialogs.size(), 1);
    expectTheTemplate();
}

TEST_F(StartPage, OpenExistingOpensTheChosenFile)
{
    ui.fileAnswers.push_back(program("examples/hello.wkz"));
    page->Option3->click();
    // Only the file name is compared, so the form of the temporary folder's path does not matter.
    EXPECT_EQ(QFileInfo(state.gCurrentFile).fileName(), "hello.wkz");
}

TEST_F(StartPage, ExitEndsWithoutTheShutdownRoutine)
{
    state.gModified = true; // no question all the same
    page->Command2->click();
    // Exit goes through the host's end function, once, and not through the window's shutdown,
    // which could ask about the modified flowchart.
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(page->isVisible());
    EXPECT_EQ(window->safeShutdownRuns(), 0);
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(StartPage, TheListOffersTheShippedExamplesAndOpensOne)
{
    ASSERT_TRUE(page->Frame2->isVisible());
    ASSERT_EQ(page->List1->count(), 2);
    // The entries are in alphabetical order and lack the .wkz ending.
    EXPECT_EQ(page->List1->item(0)->text(), "blink");
    EXPECT_EQ(page->List1->item(1)->text(), "hello");
    // visualItemRect() gives viewport coordinates, so the click has to be sent to the viewport and
    // not to the list itself.
    QTest::mouseClick(page->List1->viewport(), Qt::LeftButton, {},
                      page->List1->visualItemRect(page->List1->item(1)).center());
    EXPECT_FALSE(page->isVisible());
    EXPECT_EQ(QFileInfo(state.gCurrentFile).fileName(), "hello.wkz");
    EXPECT_NE(state.theBlockCollection.count(), templateBlocks);
}

TEST_F(StartPage, WithoutExamplesTheListIsNotShown)
{
    QDir(program("examples")).removeRecursively();
    // The page from SetUp() was made while the examples were there, so a new one is built after
    // their removal.
    page = std::make_unique<Form7>(*host);
    page->show();
    EXPECT_FALSE(page->Frame2->isVisible());
}

TEST_F(StartPage, VideoTutorialsStartsThePlayerOfTheProgramFolder)
{
    touch(program("VintaroxPlayer.EXE"));
    page->Command3->click();
    ASSERT_EQ(launcher.launches.size(), 1u);
    // The path has the spelling found on the disk. The next test, with no such file, gets the
    // lower-case default name.
    EXPECT_EQ(launcher.launches[0].path, program("VintaroxPlayer.EXE"));
    // Compared as QDir, so that a difference such as a trailing slash does not count.
    EXPECT_EQ(QDir(launcher.launches[0].workingFolder), QDir(programDir.path()));
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(page->isVisible());
}

TEST_F(StartPage, APlayerThatDoesNotStartSaysSo)
{
    launcher.result = platform::kFileNotFound; // as for a missing player
    page->Command3->click();
    // A missing player is still passed to the launcher; the message comes from the launch's
    // result, not from a check beforehand.
    ASSERT_EQ(launcher.launches.size(), 1u);
    EXPECT_EQ(launcher.launches[0].path, program("vintaroxplayer.exe"));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text,
              "Cannot open help file, make sure program that reads HTML files is installed on your system.");
    EXPECT_EQ(ui.boxes[0].buttons, platform::MsgButtons::OK);
    EXPECT_EQ(ui.boxes[0].title, "");
}

// "Getting Started" shows the guide that comes with the program in a window
// of the program's own, owned by the page, with every part a teacher needs;
// a second click shows the same window; without the guide nothing happens.
TEST_F(StartPage, GettingStartedShowsTheGuideInAnOwnedWindow)
{
    ASSERT_TRUE(QFile::copy(TARNWICK_SOURCE_DIR "/docs/user-guide.md", program("user-guide.md")));
    // A shown window of a set size gives the canvas, palette and buttons real places on the screen
    // to compare with.
    window->resize(1366, 740);
    window->show();
    QTest::mouseClick(page->Command4, Qt::LeftButton);
    HelpWindow *help = HelpWindow::of(page.get());
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    // Beside the flowchart: on the screen, over the canvas, clear of the
    // palette and the run buttons.
    const QRect frame = help->frameGeometry();
    EXPECT_TRUE(help->screen()->availableGeometry().contains(frame)) << frame.x() << "," << frame.y();
    // Widget positions are relative to their parents, so each rectangle is mapped to the screen,
    // where the guide's frame is measured.
    const QRect canvas(window->WorkSpace->mapToGlobal(QPoint(0, 0)), window->WorkSpace->size());
    EXPECT_TRUE(canvas.intersects(frame));
    EXPECT_FALSE(frame.intersects(QRect(window->Image11->mapToGlobal(QPoint(0, 0)), window->Image11->size())));
    EXPECT_FALSE(frame.intersects(QRect(window->Picture2->mapToGlobal(QPoint(0, 0)), window->Picture2->size())));
    EXPECT_FALSE(frame.intersects(QRect(window->Frame1->mapToGlobal(QPoint(0, 0)), window->Frame1->size())))
        << "the Program Execution panel stays in view";
    // The page moves out from under the guide, as far as the screen allows.
    const QRect area = help->screen()->availableGeometry();
    // The two fit side by side only with 8 pixels to spare: a page 500 wide and a guide 600 wide
    // need 1108. On a narrower screen the page goes to the left edge and may stay partly covered.
    if (area.width() >= page->frameGeometry().width() + frame.width() + 8)
        EXPECT_FALSE(frame.intersects(page->frameGeometry()));
    else
        EXPECT_EQ(page->frameGeometry().left(), area.left());
    // A widget with a parent is normally drawn inside it; here the guide must be a window of its
    // own and still have the page as its owner.
    EXPECT_TRUE(help->isWindow());
    EXPECT_EQ(help->parentWidget(), page.get()) << "owned by the page while it is up";
    EXPECT_EQ(help->windowTitle(), "Tarnwick user's guide");
    EXPECT_EQ(help->file(), program("user-guide.md"));
    const QString text = help->browser->toPlainText();
    for (const char *part : {"Getting started", "Your first flowchart", "Running it", "Connecting a board",
                             "The simulation panels", "Where the examples are"})
        EXPECT_TRUE(text.contains(QLatin1String(part))) << part;
    // Heading marks would remain in the plain text if the file were shown as it is.
    EXPECT_FALSE(text.contains("## ")) << "the Markdown is rendered";
    QTest::mouseClick(page->Command4, Qt::LeftButton);
    EXPECT_EQ(page->findChildren<HelpWindow *>().size(), 1);
    EXPECT_TRUE(launcher.launches.empty());
    EXPECT_TRUE(page->isVisible());
    help->close();
    QTest::mouseClick(page->Command4, Qt::LeftButton);
    // Closing only hides the guide, so the pointer stays valid and the same window is shown again.
    EXPECT_EQ(HelpWindow::of(page.get()), help) << "a closed guide opens again";
    EXPECT_TRUE(help->isVisible());
    help->close();

    QFile::remove(program("user-guide.md"));
    QTest::mouseClick(page->Command4, Qt::LeftButton);
    // With the file gone, the click does not bring back the guide that was closed a moment ago.
    EXPECT_FALSE(help->isVisible());
    EXPECT_TRUE(launcher.launches.empty());
    EXPECT_TRUE(ui.boxes.empty());
}

// A help file of another kind, named by the setting, goes to the desktop;
// one that cannot be opened says nothing.
TEST_F(StartPage, AnotherHelpFileGoesToTheDesktopAndAFailureSaysNothing)
{
    // Written after the page was built, so the page has to read the setting at the click.
    writeSetting("StartPage/helpFile", "gs.chm");
    launcher.result = platform::kFileNotFound;
    page->Command4->click();
    ASSERT_EQ(launcher.launches.size(), 1u);
    // The launch is tried and fails, but unlike the tutorial player's failure it brings no message
    // box.
    EXPECT_EQ(launcher.launches[0].path, program("gs.chm"));
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(HelpWindow::of(page.get()), nullptr);
}

// The guide is the one of the repository: its own title and part headings.
TEST(UserGuide, StartsWithTheGettingStartedPart)
{
    QFile guide(TARNWICK_SOURCE_DIR "/docs/user-guide.md");
    ASSERT_TRUE(guide.open(QIODevice::ReadOnly));
    // The file is read without text conversion, so CR LF line ends would leave a CR on each line
    // and fail the comparisons below.
    const QStringList lines = QString::fromUtf8(guide.readAll()).split('\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], "# Tarnwick user's guide");
    // Index 2 is the third line: the title, one line between, then this heading.
    EXPECT_EQ(lines.indexOf("## Getting started"), 2);
    EXPECT_TRUE(StartPageHelpFile() == "user-guide.md");
}

TEST_F(StartPage, TheHelpFileAndThePlayerAreSettings)
{
    writeSetting("StartPage/helpFile", "guide.html");
    writeSetting("StartPage/tutorialPlayer", "tutorials.sh");
    page->Command4->click();
    page->Command3->click();
    ASSERT_EQ(launcher.launches.size(), 2u);
    EXPECT_EQ(launcher.launches[0].path, program("guide.html"));
    EXPECT_EQ(launcher.launches[1].path, program("tutorials.sh"));
}

TEST_F(StartPage, TheStartShowsItThroughItsHook)
{
    const QString folder = programDir.path();
    ASSERT_TRUE(QFile::copy(TARNWICK_SOURCE_DIR "/docs/user-guide.md", program("user-guide.md")));
    // Set before Main() is called, since the start runs this hook. The program folder must be in
    // place before the page opens, as the guide is looked for there.
    startupHooks().showStartPage = [folder](frmMain &w) {
        w.files().setProgramFolder(folder);
        // Queued before ShowStartPage(), which holds the hook until the page closes. The page's
        // own event loop runs the timer, and only then is there an active modal widget.
        QTimer::singleShot(0, [] {
            auto *shown = qobject_cast<Form7 *>(QApplication::activeModalWidget());
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->windowTitle(), "Welcome to Quellon 6 Ver 5.6");
            shown->Command4->click();
            // Closes the page, which lets ShowStartPage() and then Main() return.
            shown->Command1->click();
        });
        ShowStartPage(w);
    };
    StartOptions options;
    options.splashMs = 0;
    options.maximized = false;
    // A second main window gets a state of its own, apart from the fixture's. Declared before the
    // window, it is also destroyed after it.
    ProgramState other;
    std::unique_ptr<frmMain> started = Main(other, options);
    EXPECT_EQ(started->safeShutdownRuns(), 0);
    // The guide stays open after the page, owned by the main window.
    HelpWindow *help = HelpWindow::of(started.get());
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->isWindow());
    // windowHandle() is null until the native window exists, and the next check reads through it.
    ASSERT_NE(help->windowHandle(), nullptr);
    EXPECT_EQ(help->windowHandle()->transientParent(), started->windowHandle()) << "kept above the main window";
    EXPECT_EQ(help->windowType(), Qt::Tool);
    EXPECT_EQ(help->windowTitle(), "Tarnwick user's guide");
    // Emptied before Form_Unload(), so that a request to end the program while unloading does
    // nothing here.
    started->endProgram = [] {};
    started->Form_Unload();
}

// ---- About --------------------------------------------------------------------

TEST(AboutBox, ShowsTheBuildAndVersionAndClosesWithItsButton)
{
    // The version is passed in, and the same text must appear in lblVersion.
    frmAbout box(QStringLiteral("5.6"));
    box.show();
    EXPECT_EQ(box.lblBuild->text(), "Build : 06232026");
    EXPECT_EQ(box.lblVersionHeading->text(), "Version :");
    EXPECT_EQ(box.lblVersion->text(), "5.6");
    // The notice only has to be there; its wording may change without touching this test.
    EXPECT_FALSE(box.lblNotice->text().isEmpty());
    EXPECT_EQ(box.Command1->Caption(), "Close");
    QTest::mouseClick(box.Command1, Qt::LeftButton);
    EXPECT_FALSE(box.isVisible());
}

// ---- Driver installers --------------------------------------------------------

namespace {

// No main window is needed, because RunDriverInstaller() is given the folder directly. The two
// recorders are not passed to it and take effect by being alive.
struct Installers : ::testing::Test {
    RecordingUi ui;
    RecordingLauncher launcher;
    QTemporaryDir dir;
    QString folder() const { return dir.path(); }
};

} // namespace

TEST_F(Installers, EachIsFoundInTheProgramFolderWhateverItsCaseAndStarted)
{
    // Runs parallel to kDriverInstallers: one name for each installer, in the same order, since
    // one index serves both. The case differs on purpose from the names looked for.
    const char *onDisk[] = {"DPINST-X86.EXE", "dpinst-amd64.exe", "ch341ser.EXE"};
    for (std::size_t i = 0; i < kDriverInstallers.size(); ++i) {
        touch(folder() + "/" + onDisk[i]);
        // Emptied each round, so that one launch is expected each time and entry 0 is the current
        // one.
        launcher.launches.clear();
        EXPECT_TRUE(RunDriverInstaller(folder(), kDriverInstallers[i].fileName)) << onDisk[i];
        ASSERT_EQ(launcher.launches.size(), 1u);
        EXPECT_EQ(launcher.launches[0].path, folder() + "/" + onDisk[i]);
        EXPECT_EQ(launcher.launches[0].workingFolder, folder());
    }
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(Installers, AMissingInstallerSaysWhereItWasLookedForAndStartsNothing)
{
    // Beside the program folder and below it does not count.
    QDir(folder()).mkdir("drivers");
    touch(folder() + "/drivers/dpinst-amd64.exe");
    // The folder is given with a trailing slash, yet the path in the message has only one slash
    // before the file name.
    EXPECT_FALSE(RunDriverInstaller(folder() + "/", "dpinst-amd64.exe"));
    EXPECT_TRUE(launcher.launches.empty());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Driver installer not found:\r\n" + folder() + "/dpinst-amd64.exe");
    EXPECT_EQ(ui.boxes[0].icon, platform::MsgIcon::Critical);
    EXPECT_EQ(ui.boxes[0].buttons, platform::MsgButtons::OK);
}

TEST_F(Installers, AFailedStartGivesTheErrorCode)
{
    touch(folder() + "/CH341SER.exe");
    // The file is found this time, so the failure comes from the launch itself, and its result is
    // the number shown in the message.
    launcher.result = platform::kAccessDenied;
    EXPECT_FALSE(RunDriverInstaller(folder(), "CH341SER.exe"));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Failed to launch installer. Error code: 5");
    EXPECT_EQ(ui.boxes[0].icon, platform::MsgIcon::Critical);
}

// ---- The menu items ---------------------------------------------------------------

namespace {

struct InstallerItems : EditorTest {
    RecordingLauncher launcher;
    QTemporaryDir programDir;
    void SetUp() override
    {
        EditorTest::SetUp();
        // Replaces the program folder by an empty one, so each test decides which installers
        // exist.
        window->files().setProgramFolder(programDir.path());
    }
};

} // namespace

TEST_F(InstallerItems, TheOptionItemsStartTheirInstallersAndLeaveTheBoardAlone)
{
    touch(programDir.path() + "/ch341ser.EXE");
    touch(programDir.path() + "/dpinst-x86.exe");
    // Set by hand, with no board behind it, to see at the end that starting an installer does not
    // clear it.
    w().mBoardConnected = true;
    w().mnu341->trigger();
    w().AD32->trigger();
    ASSERT_EQ(launcher.launches.size(), 2u);
    EXPECT_EQ(launcher.launches[0].path, programDir.path() + "/ch341ser.EXE");
    EXPECT_EQ(launcher.launches[1].path, programDir.path() + "/dpinst-x86.exe");
    EXPECT_TRUE(ui.boxes.empty());
    // No 64-bit installer beside the program.
    w().AD64->trigger();
    // The count still includes the two launches above, so 2 means that the third item started
    // nothing.
    EXPECT_EQ(launcher.launches.size(), 2u);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Driver installer not found:\r\n" + programDir.path() + "/dpinst-amd64.exe");
    EXPECT_TRUE(w().mBoardConnected);
}

TEST_F(InstallerItems, HelpAboutShowsTheAboutBoxModally)
{
    bool shown = false;
    // Queued before the menu item is triggered, because trigger() does not return until the modal
    // box closes. The reference to shown stays valid for that reason.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<frmAbout *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // A failed assertion leaves only the lambda, so this flag tells the test that the box was
        // really found.
        shown = true;
        EXPECT_EQ(box->lblVersion->text(), "5.6");
        // Closes the box, without which trigger() would not return.
        box->Command1_Click();
    });
    w().mnuAbout->trigger();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(ui.boxes.empty());
}
