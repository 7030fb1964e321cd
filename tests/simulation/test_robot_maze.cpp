// The Robot Maze window, its robot and the MFWD and MRG blocks.
#include "simulation_fixture.h"

#include "controls/xp_button.h"
#include "platform/paths.h"
#include "simulation/robot_maze_panel.h"
#include "support/fake_clock.h"
#include "support/test_settings.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <functional>

namespace {

// A clock that moves on by itself, so that the blocks' waits end at once;
// `onTick` sees every reading (the controls as they stand during a wait).
struct RunningClock : FakeClock {
    std::uint32_t step = 30; // one reading ends a block's wait
    std::function<void()> onTick;
    // The hook runs before the clock advances, so it sees the controls as they stood when the
    // block asked for the time. The value returned already includes the new step.
    std::uint32_t tickCount() override
    {
        if (onTick)
            onTick();
        ticks += step;
        return ticks;
    }
};

// Each test gets its own clock, its own temporary folder for picture files and empty place lists.
// The folder and its files go away with the fixture.
struct RobotMaze : SimulationTest {
    RunningClock clock;
    QTemporaryDir files;

    RobotMazeState &robot() { return simulation->robot; }
    // Null while no window is loaded, which the tests use to tell whether a block made one. Look
    // it up again after a close rather than keeping the old pointer.
    Form12 *maze() { return simulation->mazePanelIfLoaded(); }
    // Every place the robot picture takes, in millimetres and in pixels.
    std::vector<QPointF> placesMm;
    // Filled in step with placesMm, so equal indexes describe the same placement until one list is
    // cleared alone.
    std::vector<QPoint> placesPx;
    // Records placements from this call on; earlier ones are not seen. The panel is also the
    // connection's context object, so the connection ends with it and the captured reference is
    // not used after the panel is gone.
    void watch(Form12 &panel)
    {
        QObject::connect(&panel, &Form12::robotPlaced, &panel, [this, &panel](double left, double top) {
            placesMm.emplace_back(left, top);
            placesPx.push_back(panel.Robot->pos());
        });
    }
    // A picture file of the given format.
    QString picture(const QString &name, const char *format, QColor colour = Qt::darkGreen)
    {
        // One flat colour is enough to tell by a single pixel which file is on show.
        QImage image(60, 80, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = QDir(files.path()).filePath(name);
        // The format is passed explicitly, so the file name's suffix does not decide the contents.
        // This lets a test write a bitmap under a .gif name.
        EXPECT_TRUE(image.save(path, format));
        return path;
    }
    QString textFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = QDir(files.path()).filePath(name);
        // The file is closed and flushed when f goes out of scope at the return, so the bytes are
        // on disk before the path is used.
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // Load Maze answered with the path ("" = Cancel).
    void loadMaze(Form12 &panel, const QString &path)
    {
        // The answer must be queued before the click, because the click is what opens the dialog.
        ui.fileAnswers.push_back(path);
        panel.Mload->performClick();
    }
    QImage mazeShown(Form12 &panel) { return panel.Image2->pixmap().toImage(); }
};

} // namespace

TEST_F(RobotMaze, TheChooserShowsTheWindowInItsStartStateAndSetsNoFlag)
{
    EXPECT_EQ(robot().gRobotHeading, "rRG"); // as the program starts
    choose("Robot Maze");
    Form12 *panel = maze();
    ASSERT_TRUE(panel);
    EXPECT_EQ(simulation->projects.panel("Robot Maze"), panel);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->windowTitle(), "Robot Maze ");
    EXPECT_EQ(panel->size(), QSize(425, 562));
    EXPECT_EQ(panel->parentWidget(), &owner);
    EXPECT_FALSE(panel->Robot->isVisible());
    EXPECT_TRUE(panel->Label4->isVisible());
    EXPECT_EQ(panel->Label4->text(), "Please Load Maze image to Start");
    // Loading the window turns the heading from rRG to rUP. Other tests rely on this reset to tell
    // whether a load has happened.
    EXPECT_EQ(robot().gRobotHeading, "rUP");
    // The start place of 12 by 114 mm at 96 pixels to the inch: 12 / 25.4 * 96 = 45.4 gives 45,
    // and 114 / 25.4 * 96 = 430.9 gives 431.
    EXPECT_EQ(panel->Robot->pos(), QPoint(45, 431));
    // No open flag is set.
    for (bool SimulationState::*flag :
         {&SimulationState::gSevenSegmentOpen, &SimulationState::gTrafficLightOpen,
          &SimulationState::gFlashingTreeOpen, &SimulationState::gLightWheelOpen, &SimulationState::gTollPlazaOpen,
          &SimulationState::gWaterFlowOpen, &SimulationState::gHomeAutomationOpen, &SimulationState::gLedBoardOpen,
          &SimulationState::gLauncherOpen})
        EXPECT_FALSE(sim().*flag);
    // Choosing the panel again must reuse the loaded window, so the owner still has exactly one
    // Form12 child.
    choose("Robot Maze");
    EXPECT_EQ(maze(), panel);
    EXPECT_EQ(owner.findChildren<Form12 *>().size(), 1);
}

TEST_F(RobotMaze, ResetBeforeAnyLoadLeavesTheRobotHiddenAtTheStart)
{
    choose("Robot Maze");
    Form12 &panel = *maze();
    // Stored place, heading and picture are all moved off their start values, so that the reset
    // has something to undo in each of them.
    robot().gRobotX = 50;
    robot().gRobotY = 30;
    robot().gRobotHeading = "rRG";
    panel.placeRobot(50, 30);
    panel.setRobotPicture("rRG");
    panel.Command1->performClick();
    // isVisibleTo asks for the label's own hidden state, whether or not the window itself is on
    // the screen.
    EXPECT_FALSE(panel.Robot->isVisibleTo(&panel));
    EXPECT_EQ(robot().gRobotX, 12);
    EXPECT_EQ(robot().gRobotY, 114);
    EXPECT_EQ(robot().gRobotHeading, "rUP");
    EXPECT_EQ(robot().robotPicture, "rUP");
    EXPECT_EQ(panel.Robot->pos(), QPoint(45, 431));
    EXPECT_EQ(panel.Robot->pixmap().toImage(), panel.headingPicture("rUP").toImage());
}

TEST_F(RobotMaze, LoadingPicturesShowsTheRobotAndKeepsItWhereItIs)
{
    choose("Robot Maze");
    Form12 &panel = *maze();
    const QImage builtIn = mazeShown(panel);
    loadMaze(panel, picture("first.bmp", "BMP"));
    EXPECT_EQ(ui.fileDialogs, QStringList{"Select Image"});
    EXPECT_EQ(ui.fileFolders, QStringList{QDir(platform::dataRoot()).filePath("Maze/")});
    EXPECT_EQ(ui.fileFilters, QStringList{"Picture Files (*.jpg *.gif *.bmp)"});
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(panel.Robot->isVisibleTo(&panel));
    EXPECT_FALSE(panel.Label4->isVisibleTo(&panel));
    EXPECT_NE(mazeShown(panel), builtIn);
    // The source picture is only 60 by 80, so a green pixel at (100, 100) also shows that it was
    // enlarged to fill the maze area.
    EXPECT_EQ(mazeShown(panel).pixelColor(100, 100), QColor(Qt::darkGreen));

    // The robot moves; a second maze (a PNG, whatever the filter says) keeps it there.
    EXPECT_EQ(step("MRG", {"Right"}), "");
    EXPECT_EQ(step("MFWD", {"5"}), "");
    const QPoint at = panel.Robot->pos();
    loadMaze(panel, picture("second.png", "PNG", Qt::darkBlue));
    EXPECT_EQ(mazeShown(panel).pixelColor(100, 100), QColor(Qt::darkBlue));
    EXPECT_EQ(panel.Robot->pos(), at);
    // Five steps of 2 mm to the right: 12 + 5 * 2 = 22.
    EXPECT_EQ(robot().gRobotX, 22);
    EXPECT_EQ(robot().gRobotHeading, "rRG");
    EXPECT_TRUE(panel.Robot->isVisibleTo(&panel));
}

TEST_F(RobotMaze, AFileThatIsNoPictureOrACancelChangesNothing)
{
    choose("Robot Maze");
    Form12 &panel = *maze();
    const QImage builtIn = mazeShown(panel);
    // Three ways to fail: contents that do not match the suffix, a file of no bytes, and a path
    // that was never created.
    for (const QString &path : {textFile("maze.bmp", "BM this is not a bitmap"), textFile("empty.jpg", ""),
                                QDir(files.path()).filePath("missing.gif")}) {
        ui.boxes.clear();
        loadMaze(panel, path);
        // An assertion that stops the test, since the lines below index the first box.
        ASSERT_EQ(ui.boxes.size(), 1u) << path.toStdString();
        EXPECT_EQ(ui.boxes[0].text, "Invalid Picture! Please try again!");
        EXPECT_EQ(ui.boxes[0].icon, platform::MsgIcon::Critical);
        EXPECT_EQ(ui.boxes[0].buttons, platform::MsgButtons::OK);
        EXPECT_EQ(ui.boxes[0].title, "Quellon 6");
        EXPECT_EQ(mazeShown(panel), builtIn);
        EXPECT_FALSE(panel.Robot->isVisibleTo(&panel));
        EXPECT_TRUE(panel.Label4->isVisibleTo(&panel));
    }
    ui.boxes.clear();
    loadMaze(panel, "");
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(mazeShown(panel), builtIn);
    EXPECT_TRUE(panel.Label4->isVisibleTo(&panel));

    // A loaded maze survives a later bad file.
    loadMaze(panel, picture("good.gif", "BMP", Qt::red)); // a bitmap named .gif
    const QImage good = mazeShown(panel);
    loadMaze(panel, textFile("bad.bmp", "nothing"));
    EXPECT_EQ(mazeShown(panel), good);
    EXPECT_TRUE(panel.Robot->isVisibleTo(&panel));
    EXPECT_FALSE(panel.Label4->isVisibleTo(&panel));
}

TEST_F(RobotMaze, TheStartFolderIsASetting)
{
    writeSetting("Maze/folder", files.path());
    choose("Robot Maze");
    // A cancelled dialog is enough here, as the folder is recorded when the dialog is asked for.
    loadMaze(*maze(), "");
    EXPECT_EQ(ui.fileFolders, QStringList{files.path()});
    writeSetting("Maze/folder", QVariant());
}

TEST_F(RobotMaze, MoveRightPlacesThePictureBeforeEachStep)
{
    choose("Robot Maze");
    Form12 &panel = *maze();
    panel.Command1->performClick();
    // Watching starts after the reset, so the reset's own placement stays out of the lists.
    watch(panel);
    EXPECT_EQ(step("MRG", {"Right"}), "");
    EXPECT_EQ(robot().gRobotHeading, "rRG");
    EXPECT_EQ(panel.Robot->pixmap().toImage(), panel.headingPicture("rRG").toImage());
    QStringList counts;
    // Collects the step count shown at each clock reading and skips repeats, since one count may
    // be read several times during a wait.
    clock.onTick = [&] {
        if (counts.isEmpty() || counts.back() != panel.Label1->text())
            counts << panel.Label1->text();
    };
    const std::uint32_t start = clock.ticks;
    EXPECT_EQ(step("MFWD", {"3"}), "");
    // The hook refers to the local list, while the clock belongs to the fixture and outlives it,
    // so the hook is removed as soon as the move ends.
    clock.onTick = nullptr;
    // Three steps give four placements: one at the present place, then one before each 2 mm
    // advance, at 12, 14 and 16. The stored x ends at 18, one step ahead of the picture.
    EXPECT_EQ(placesMm, (std::vector<QPointF>{{12, 114}, {12, 114}, {14, 114}, {16, 114}}));
    EXPECT_EQ(placesPx, (std::vector<QPoint>{{45, 431}, {45, 431}, {53, 431}, {60, 431}}));
    // A reading taken before the first step can still show 0, which is not a step count.
    counts.removeAll("0");
    EXPECT_EQ(counts, (QStringList{"1", "2", "3"}));
    EXPECT_EQ(robot().gRobotX, 18);
    EXPECT_EQ(robot().gRobotY, 114);
    // At least one wait of 30 ticks for each of the three steps.
    EXPECT_GE(clock.ticks - start, 90u);
    EXPECT_EQ(panel.Label2->text(), "14"); // the place before the last step

    // Left, then 10 steps: x lowers by 20 (the picture first catches up).
    placesMm.clear();
    EXPECT_EQ(step("MRG", {"Left"}), "");
    EXPECT_EQ(step("MFWD", {"10"}), "");
    // 18 - 10 * 2 = -2: the move is not stopped at the left edge. The last placement comes before
    // the last step, at 0.
    EXPECT_EQ(robot().gRobotX, -2);
    EXPECT_EQ(placesMm.front(), QPointF(18, 114));
    EXPECT_EQ(placesMm.back(), QPointF(0, 114));
    EXPECT_EQ(panel.Robot->pos(), QPoint(0, 431));
}

TEST_F(RobotMaze, TheFirstMoveAfterStartMakesTheWindowAndGoesUpOnly)
{
    EXPECT_EQ(robot().gRobotHeading, "rRG");
    EXPECT_FALSE(maze());
    EXPECT_EQ(step("MFWD", {"5"}), "");
    Form12 *panel = maze();
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->isVisible()); // made hidden
    EXPECT_EQ(robot().gRobotX, 12);
    // The heading was rRG, yet y changes and x does not: making the window resets the heading to
    // rUP before the move starts. Five steps up give 114 - 10 = 104, with the picture one step
    // behind at 106.
    EXPECT_EQ(robot().gRobotY, 104);
    EXPECT_EQ(robot().robotLeft, 12);
    EXPECT_EQ(robot().robotTop, 106);
    EXPECT_EQ(panel->Label1->text(), "5");
    // The chooser then shows that same window with the robot where it is.
    choose("Robot Maze");
    EXPECT_EQ(maze(), panel);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(robot().gRobotY, 104);
}

TEST_F(RobotMaze, DistancesAreRoundedHalfToEvenAndOverflowEndsTheRun)
{
    const struct {
        const char *distance;
        double y; // stored y after the move, from 114 facing up
    } cases[] = {{"2.5", 110}, {"3.5", 106}, {"abc", 114}, {"", 114}, {"0", 114}, {"-3", 114},
                 {" 4 mm", 106}, {"32767.4", 114 - 2 * 32767.0}};
    // The reset in each round brings y back to 114, so the cases do not add up. For example 2.5
    // rounds to 2 steps and gives 110, while 3.5 rounds to 4 and gives 106.
    for (const auto &c : cases) {
        choose("Robot Maze");
        maze()->Command1->performClick();
        EXPECT_EQ(step("MFWD", {QString::fromLatin1(c.distance)}), "") << c.distance;
        EXPECT_EQ(robot().gRobotY, c.y) << c.distance;
        // The picture trails the stored place by one 2 mm step, unless no step was made; then both
        // stay at 114.
        EXPECT_EQ(robot().robotTop, c.y == 114 ? 114 : c.y + 2) << c.distance;
    }
    maze()->Command1->performClick();
    // The distance must fit a signed 16-bit number after rounding. 32767.4 above still fits, but
    // 32767.5 goes to the even 32768 and overflows. The conversion fails before any step, so y
    // stays at 114.
    for (const char *distance : {"32767.5", "40000", "-32769", "1e10"}) {
        const QString report = step("MFWD", {QString::fromLatin1(distance)});
        EXPECT_TRUE(report.contains("ERROR CATCHED")) << distance;
        EXPECT_TRUE(report.contains("Error number: 6")) << report.toStdString();
        EXPECT_EQ(robot().gRobotY, 114) << distance;
    }
}

TEST_F(RobotMaze, TurnsTakeOnlyTheFourDirectionsExactly)
{
    // The blocks are given the variable names, so this also checks that both arguments are looked
    // up before use.
    run.setVar("way", "Down");
    run.setVar("far", "2");
    EXPECT_EQ(step("MRG", {"way"}), "");
    EXPECT_EQ(robot().gRobotHeading, "rDN");
    EXPECT_EQ(step("MFWD", {"far"}), "");
    // Down raises y: 114 + 2 * 2 = 118.
    EXPECT_EQ(robot().gRobotY, 118);

    // Wrong case, stray spaces and the internal heading names are ignored without an error, and
    // both heading and picture keep their last value.
    for (const char *text : {"UP", "up", "LEFT", " Left", "Right ", "rLF", "", "Forward"}) {
        EXPECT_EQ(step("MRG", {QString::fromLatin1(text)}), "") << text;
        EXPECT_EQ(robot().gRobotHeading, "rDN") << text;
        EXPECT_EQ(robot().robotPicture, "rDN") << text;
    }
    // Each entry differs from the heading before it, starting from rDN, so an ignored turn would
    // show.
    const struct {
        const char *direction, *heading;
    } turns[] = {{"Up", "rUP"}, {"Left", "rLF"}, {"Right", "rRG"}, {"Down", "rDN"}, {"Left", "rLF"}};
    for (const auto &t : turns) {
        step("MRG", {QString::fromLatin1(t.direction)});
        EXPECT_EQ(robot().gRobotHeading, t.heading);
        EXPECT_EQ(maze()->Robot->pixmap().toImage(), maze()->headingPicture(t.heading).toImage());
    }
}

TEST_F(RobotMaze, AnUnknownTurnMakesNoWindow)
{
    EXPECT_EQ(step("MRG", {"UP"}), "");
    EXPECT_FALSE(maze());
    EXPECT_EQ(robot().gRobotHeading, "rRG");
    // A known one makes it, and its load comes before the turn.
    EXPECT_EQ(step("MRG", {"Right"}), "");
    ASSERT_TRUE(maze());
    // Loading sets rUP, so ending at rRG is possible only if the turn is applied after the load.
    EXPECT_EQ(robot().gRobotHeading, "rRG");
    EXPECT_EQ(robot().robotPicture, "rRG");
}

TEST_F(RobotMaze, ClosingTheWindowDuringAMoveEndsTheMoveQuietly)
{
    choose("Robot Maze");
    // A guarded pointer that turns null when the window is deleted, so the hook and the later
    // checks can test it safely.
    QPointer<Form12> panel = maze();
    watch(*panel);
    // Exit pressed while the second step waits.
    clock.onTick = [&] {
        // The clock may be read again after the close, so the hook checks that the window still
        // exists and is not closed before it clicks.
        if (panel && !panel->isClosed() && panel->Label1->text() == "2")
            panel->Command2->performClick();
    };
    // Two linked blocks are run through the timer, so that the test can see the run go on to the
    // next block after the interrupted move.
    const QString key = flow.block("MFWD", {"10"});
    const QString next = flow.block("OUTPUT", {"after"});
    flow.line(key, next);
    run.gCurrentBlock = flow.item(key);
    run.timerRunner_Timer();
    clock.onTick = nullptr;
    EXPECT_EQ(program.messages.text(), "");
    EXPECT_EQ(run.gCurrentBlock, flow.item(next));
    // One placement at the start of the move and one for each of the two steps begun.
    EXPECT_EQ(placesMm.size(), 3u);
    // 114 - 2 * 2 = 110: the second step was already stored when its wait was cut short.
    EXPECT_EQ(robot().gRobotY, 110); // the two steps counted
    // The window counts as unloaded at once, while the object itself is only required to be gone
    // after settle().
    EXPECT_FALSE(maze());
    settle();
    EXPECT_FALSE(panel);
    EXPECT_TRUE(owner.findChildren<Form12 *>().isEmpty());

    // The next move makes a fresh window, which starts from the reset.
    EXPECT_EQ(step("MFWD", {"1"}), "");
    ASSERT_TRUE(maze());
    // 114 - 2 = 112, not 110 - 2 = 108, because the new window's load puts the robot back at the
    // start.
    EXPECT_EQ(robot().gRobotY, 112);
}
