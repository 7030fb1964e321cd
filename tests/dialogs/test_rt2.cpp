// The robot-arm teach window: what it sends while a pose is taught, what it
// stores, and how Edit, Duplicate and a new block fill it.
#include "blockedit/dialog_fixture.h"
#include "board/board_link.h"
#include "controls/tcroll_bar.h"
#include "dialogs/install_dialogs.h"
#include "dialogs/rt2.h"
#include "editor/palette.h"
#include "support/recording_port.h"
#include "support/shown_bounds.h"
#include "support/simulated_board.h"
#include "support/temporary_data_root.h"

#include <QKeyEvent>
#include <QToolButton>

namespace {

// A pose line is "L", six axis values and the speed. On their own lines the axes go by the letters
// P, Q, R, V, T and U, in the same order.
const QString kHome = QStringLiteral("L96,122,90,33,78,86,20");

// Lines meant for the arm end up in the recording port, where the tests compare them literally,
// including the order and the line end.
struct Rt2Test : DialogTest {
    RecordingPort port;

    BlockDialogs &install(frmMain &window) override { return installPropertyDialogs(window); }

    void SetUp() override
    {
        // The base has to run first: the host and the window used below belong to it.
        DialogTest::SetUp();
        port.open = true;
        RobotArmSession &session = RobotArmSession::of(*host);
        session.port = &port;
        // HOME waits before it sends; an empty wait keeps the tests from spending that time.
        session.wait = [](double) {};
        w().mBoardConnected = true; // Edit opens the window only then
    }

    BlockPtr robot(const QString &pose)
    {
        const BlockPtr b = block(QStringLiteral("id%1").arg(state.theBlockCollection.count() + 1), 100,
                                 100 + 60 * state.theBlockCollection.count(), "ROBOT", 90, 30);
        b->zParam[1] = pose;
        b->setCaptionToAction();
        return b;
    }
    // The lines sent since the last call.
    QStringList sent()
    {
        QStringList lines = port.written;
        port.written.clear();
        return lines;
    }
    // Places a new ROBOT block from the palette; the dialog's script runs.
    BlockPtr placeFromPalette(QPointF at)
    {
        // The palette click arms the tool and the click on the canvas places the block. The count
        // is taken in between, so a dialog that ends without a block is reported as nullptr
        // instead of returning an older block.
        w().Image10_Click(findPaletteEntry("ROBOT")->index);
        const int before = state.theBlockCollection.count();
        click(at);
        if (state.theBlockCollection.count() == before)
            return nullptr;
        return state.theBlockCollection.Item(state.theBlockCollection.count());
    }
    // True when the speed slider, the send button and the six axis sliders, numbered from 1, are
    // all enabled. A false result therefore means that at least one of them is disabled.
    static bool slidersEnabled(const RT2 &d)
    {
        bool all = d.HScroll8->Enabled() && d.Command8->isEnabled();
        for (int k = 1; k <= 6; ++k)
            all = all && d.axisBar(k)->Enabled();
        return all;
    }
};

} // namespace

TEST_F(Rt2Test, NewBlockNeedsHomeAndTheFirstHomeMovesEveryAxis)
{
    onShow<RT2>([this](RT2 &d) {
        EXPECT_EQ(d.windowTitle(), "Robot Position Teach");
        EXPECT_EQ(d.Command4->Caption(), "Create Block");
        EXPECT_FALSE(d.Command4->Enabled());
        EXPECT_FALSE(slidersEnabled(d));
        EXPECT_EQ(d.HScroll3->Max(), 180);
        EXPECT_EQ(d.Text8[0]->text(), "0");
        EXPECT_EQ(d.Text9->text(), "");
        d.Command9->performClick();
        // Six sliders leave 0 and send their axis. No speed is known yet, so nothing follows the
        // comma. The speed slider then moves to 20 and sends the whole pose, and HOME sends the
        // pose once more, hence the two equal lines.
        EXPECT_EQ(sent(), (QStringList{"P96,\n", "Q122,\n", "R90,\n", "V33,\n", "T78,\n", "U86,\n",
                                       kHome + "\n", kHome + "\n"}));
        EXPECT_TRUE(d.Command4->Enabled());
        EXPECT_TRUE(slidersEnabled(d));
        EXPECT_EQ(d.Text9->text(), kHome);
        // Text8 is not in axis order: index 5 holds the speed and index 6 the sixth axis, while 0
        // and 1 belong to the first two axes.
        EXPECT_EQ(d.Text8[5]->text(), "20");
        EXPECT_EQ(d.Text8[6]->text(), "86");
        EXPECT_TRUE(state.gRobotHomed);
        EXPECT_FALSE(state.gRobotNewBlock);
        // A second HOME at once: no slider moves, only the pose line.
        d.Command9->performClick();
        EXPECT_EQ(sent(), QStringList{kHome + "\n"});
        d.Command4->performClick();
    });
    const BlockPtr b = placeFromPalette({300, 200});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->zAction, "ROBOT");
    EXPECT_EQ(b->zParam[1], kHome);
    EXPECT_TRUE(state.gModified);
}

TEST_F(Rt2Test, SlidersSendTheirAxisAndTheSpeedSendsThePose)
{
    onShow<RT2>([this](RT2 &d) {
        d.Command9->performClick();
        sent();
        d.HScroll3->setValue(100);
        // The speed has been 20 since HOME, so the axis line now carries it after the comma.
        EXPECT_EQ(sent(), QStringList{"P100,20\n"});
        EXPECT_EQ(d.Text9->text(), "L100,122,90,33,78,86,20");
        EXPECT_EQ(d.Text8[0]->text(), "100");
        // Back to the home value, so that the pose lines expected below differ from home only in
        // the field being tested.
        d.HScroll3->setValue(96);
        sent();
        d.HScroll8->setValue(50);
        EXPECT_EQ(sent(), QStringList{"L96,122,90,33,78,86,50\n"});
        d.HScroll11->setValue(181); // limited to 180
        EXPECT_EQ(sent(), QStringList{"U180,50\n"});
        EXPECT_EQ(d.Text8[6]->text(), "180");
        d.Command4->performClick();
    });
    const BlockPtr b = placeFromPalette({300, 200});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->zParam[1], "L96,122,90,33,78,180,50");
}

TEST_F(Rt2Test, EditInAFreshProgramMovesTheArmToTheBlocksPose)
{
    const BlockPtr b = robot("L10,20,30,40,50,60,70");
    onShow<RT2>([this](RT2 &d) {
        // Opening sets the sliders from the stored pose, and their movement is what sends the
        // lines. The pose line appears once, from the speed slider, since no HOME was pressed.
        EXPECT_EQ(sent(), (QStringList{"P10,\n", "Q20,\n", "R30,\n", "V40,\n", "T50,\n", "U60,\n",
                                       "L10,20,30,40,50,60,70\n"}));
        EXPECT_EQ(d.Text9->text(), "L10,20,30,40,50,60,70");
        EXPECT_EQ(d.Command4->Caption(), "Update Block");
        // Not homed: everything stays disabled, though the sliders were set.
        EXPECT_FALSE(d.Command4->Enabled());
        EXPECT_FALSE(slidersEnabled(d));
        EXPECT_EQ(d.HScroll5->Value(), 30);
        ok(d); // a disabled button raises nothing
        EXPECT_EQ(sent(), QStringList());
        // HOME unlocks the controls but also replaces the pose, so the block's own values have to
        // be set again before Update can store them.
        d.Command9->performClick();
        sent();
        d.HScroll3->setValue(10);
        d.HScroll4->setValue(20);
        d.HScroll5->setValue(30);
        d.HScroll6->setValue(40);
        d.HScroll7->setValue(50);
        d.HScroll11->setValue(60);
        d.HScroll8->setValue(70);
        EXPECT_EQ(d.Text9->text(), "L10,20,30,40,50,60,70");
        ok(d);
    });
    edit(b);
    EXPECT_EQ(b->zParam[1], "L10,20,30,40,50,60,70");
    EXPECT_EQ(host->loaded("RT2"), nullptr);
}

TEST_F(Rt2Test, EditAfterHomeStoresTheSameLineUnchanged)
{
    state.gRobotHomed = true;
    // The axis lines use the speed remembered in the session, not the block's 70: the speed slider
    // is set after the axes, so 70 first appears in the closing pose line.
    RobotArmSession::of(*host).speed = "20";
    const BlockPtr b = robot("L10,20,30,40,50,60,70");
    onShow<RT2>([this](RT2 &d) {
        EXPECT_EQ(sent(), (QStringList{"P10,20\n", "Q20,20\n", "R30,20\n", "V40,20\n", "T50,20\n", "U60,20\n",
                                       "L10,20,30,40,50,60,70\n"}));
        EXPECT_TRUE(d.Command4->Enabled());
        ok(d);
    });
    // Cleared after the block is made, so the flag seen at the end comes from the edit, which sets
    // it even when the stored text is unchanged.
    state.gModified = false;
    edit(b);
    EXPECT_EQ(b->zParam[1], "L10,20,30,40,50,60,70");
    EXPECT_TRUE(state.gModified);
}

TEST_F(Rt2Test, StoredPosesOfAnyShapeOpenWithoutError)
{
    state.gRobotHomed = true;
    struct Row {
        const char *pose;
        QStringList lines;   // sent while the window opens
        const char *text9;   // what the window shows and Update stores
        int axis1, speed;
    };
    // A slider that stays at 0 sends nothing, so an empty or all-zero pose gives no lines, and
    // "L10,20" has no speed to trigger the pose line. In the fifth row 99999999999 and 1e999 go to
    // 180, -5, "x" and the empty field to 0, 2.5 to 2 and 3.5 to 4. The text keeps the original
    // numbers even where the arm gets limited ones. An eighth field moves nothing but stays in the
    // text.
    const Row rows[] = {
        {"L200,20,30,40,50,60,70", {"P180,\n", "Q20,\n", "R30,\n", "V40,\n", "T50,\n", "U60,\n",
                                    "L180,20,30,40,50,60,70\n"},
         "L200,20,30,40,50,60,70", 180, 70},
        {"", {}, "", 0, 0},
        {"L10,20", {"P10,\n", "Q20,\n"}, "L10,20", 10, 0},
        {"L0,0,0,0,0,0,0", {}, "L0,0,0,0,0,0,0", 0, 0},
        {"L99999999999,-5,1e999,x,,2.5,3.5", {"P180,\n", "R180,\n", "U2,\n", "L180,0,180,0,0,2,4\n"},
         "L99999999999,-5,1e999,x,,2.5,3.5", 180, 4},
        {",1,2,3,4,5,6", {"Q1,\n", "R2,\n", "V3,\n", "T4,\n", "U5,\n", "L0,1,2,3,4,5,6\n"}, ",1,2,3,4,5,6", 0, 6},
        {"L1,2,3,4,5,6, 7 ,8", {"P1,\n", "Q2,\n", "R3,\n", "V4,\n", "T5,\n", "U6,\n", "L1,2,3,4,5,6,7\n"},
         "L1,2,3,4,5,6,7 ,8", 1, 7},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.pose);
        // The session outlives each window, so without this the speed of the previous row would
        // turn up in the axis lines of the next.
        RobotArmSession::of(*host).speed.clear();
        const BlockPtr b = robot(QString::fromLatin1(r.pose));
        onShow<RT2>([&](RT2 &d) {
            EXPECT_EQ(sent(), r.lines);
            EXPECT_EQ(d.Text9->text(), r.text9);
            EXPECT_EQ(d.HScroll3->Value(), r.axis1);
            EXPECT_EQ(d.HScroll8->Value(), r.speed);
            ok(d);
        });
        edit(b);
        EXPECT_EQ(b->zParam[1], QString::fromLatin1(r.text9).trimmed());
        EXPECT_TRUE(state.messages.text().isEmpty()) << state.messages.text().toStdString();
    }
}

// A stored pose longer than a screen shows (its first axis 600 000 digits):
// the sliders and the arm take the whole pose, the line box shows it cut,
// and OK stores it whole.
TEST_F(Rt2Test, APoseLongerThanAScreenShowsMovesTheArmWholeAndIsStoredWhole)
{
    state.gRobotHomed = true;
    // The huge first value is limited to 180 like any other number above the range, and the fields
    // behind it must still be found.
    const QString pose = QStringLiteral("L") + QString(600000, QLatin1Char('1')) + QStringLiteral(",20,30,40,50,60,70");
    const BlockPtr b = robot(pose);
    onShow<RT2>([this](RT2 &d) {
        EXPECT_EQ(sent(), (QStringList{"P180,\n", "Q20,\n", "R30,\n", "V40,\n", "T50,\n", "U60,\n",
                                       "L180,20,30,40,50,60,70\n"}));
        EXPECT_EQ(d.HScroll4->Value(), 20);
        EXPECT_EQ(d.HScroll8->Value(), 70);
        EXPECT_EQ(overlongTexts(&d), QStringList());
        ok(d);
    });
    edit(b);
    // Compared as a plain condition, so a failure prints the length instead of two texts of 600
    // 000 characters.
    EXPECT_TRUE(b->zParam[1] == pose) << b->zParam[1].size() << " characters";
}

TEST_F(Rt2Test, DuplicateMovesNoArmAndTheCopyStoresItsLine)
{
    state.gRobotHomed = true;
    RobotArmSession::of(*host).speed = "20";
    const BlockPtr source = robot("L10,20,30,40,50,60,70");
    const QStringList before = blockContents(*source);
    // Loaded before the palette armed a new block: "Update Block" stays usable.
    host->load("RT2");
    state.gRobotNewBlock = true;
    duplicate(source);
    EXPECT_EQ(sent(), QStringList());
    EXPECT_EQ(w().mPendingTool, "ROBOT");
    // Duplicating clears the flag, so the copy is treated as an existing pose and not as a new
    // block that needs HOME first.
    EXPECT_FALSE(state.gRobotNewBlock);
    onShow<RT2>([this](RT2 &d) {
        EXPECT_EQ(d.Text9->text(), "L10,20,30,40,50,60,70");
        EXPECT_EQ(d.HScroll11->Value(), 60);
        // The sliders already show the source's pose, as the line above proves, yet setting them
        // here sent nothing.
        EXPECT_EQ(sent(), QStringList());
        ok(d);
    });
    click({500, 400});
    const BlockPtr copy = state.theBlockCollection.Item(state.theBlockCollection.count());
    ASSERT_NE(copy, source);
    EXPECT_EQ(copy->zAction, "ROBOT");
    EXPECT_EQ(copy->zParam[1], "L10,20,30,40,50,60,70");
    EXPECT_EQ(blockContents(*source), before);
    // Although no line went out, the speed slider still updated the speed that the session
    // remembers.
    EXPECT_EQ(RobotArmSession::of(*host).speed, "70");
}

TEST_F(Rt2Test, GoSendsTheTypedLineAndMovesTheAxesItNames)
{
    state.gRobotHomed = true;
    const BlockPtr b = robot(kHome);
    onShow<RT2>([this](RT2 &d) {
        d.Command9->performClick();
        sent();
        d.Text7->setText("   ");
        d.Command8->click();
        EXPECT_EQ(sent(), QStringList());
        d.Text7->setText("abc");
        d.Command8->click();
        // Text that names no axis is passed on as typed and leaves the sliders where they were.
        EXPECT_EQ(sent(), QStringList{"abc\n"});
        EXPECT_EQ(d.Text8[0]->text(), "96");
        d.Text7->setText("L10,20,30,40,50,60,70");
        d.Command8->click();
        // The typed line goes first; then the sliders follow it and send their own lines with the
        // current speed of 20, not the typed 70.
        EXPECT_EQ(sent(), (QStringList{"L10,20,30,40,50,60,70\n", "P10,20\n", "Q20,20\n", "R30,20\n", "V40,20\n",
                                       "T50,20\n", "U60,20\n"}));
        EXPECT_EQ(d.HScroll8->Value(), 20) << "the typed speed only travels with the line";
        // Fields without their comma are left alone; control characters are blanks.
        d.Text7->setText(QString("L 15 ,\t7"));
        d.Command8->click();
        // The tab is sent as a blank. 15 is followed by a comma and moves the first axis; 7 is
        // not, so the second axis stays at 20.
        EXPECT_EQ(sent(), (QStringList{"L 15 , 7\n", "P15,20\n"}));
        EXPECT_EQ(d.Text8[1]->text(), "20");
        // A speed typed into its box is taken.
        d.Text8[5]->setText("45");
        d.Text7->setText("L15,20,30,40,50,60,99");
        d.Command8->click();
        // The axes already stand at the typed values, so no axis line follows. The 45 from the
        // speed box moves the speed slider, which sends the pose with 45 instead of the typed 99.
        EXPECT_EQ(sent(), (QStringList{"L15,20,30,40,50,60,99\n", "L15,20,30,40,50,60,45\n"}));
        exit(d);
    });
    edit(b);
    // Exit discards what was taught: neither HOME nor the sent lines reach the block.
    EXPECT_EQ(b->zParam[1], kHome);
}

TEST_F(Rt2Test, ExitDuringHomesWaitEndsHome)
{
    const BlockPtr b = robot(kHome);
    RT2 *shown = nullptr;
    // The wait is replaced before any window exists, so it reaches the window through a pointer
    // that the handler sets before pressing HOME. Command2 closes the window while HOME is still
    // running.
    RobotArmSession::of(*host).wait = [&](double seconds) {
        EXPECT_DOUBLE_EQ(seconds, 0.5);
        shown->Command2->performClick();
    };
    onShow<RT2>([&](RT2 &d) {
        sent();
        shown = &d;
        d.Command9->performClick();
        // HOME waits before its first line, so closing during the wait means that nothing is sent.
        EXPECT_EQ(sent(), QStringList());
        EXPECT_FALSE(d.Command4->Enabled());
    });
    edit(b);
    EXPECT_EQ(host->loaded("RT2"), nullptr);
    // The homed flag is set even though HOME was cut short, while the Update button stayed
    // disabled.
    EXPECT_TRUE(state.gRobotHomed);
    EXPECT_EQ(b->zParam[1], kHome);
}

TEST_F(Rt2Test, TheRememberedTextsOutliveTheWindow)
{
    onShow<RT2>([](RT2 &d) {
        d.Command9->performClick();
        exit(d);
    });
    edit(robot(kHome));
    sent();
    onShow<RT2>([this](RT2 &d) {
        // The speed 20 comes from the HOME in the first window; a session without one would send
        // "P10," here. The homed state is kept too, so Update is enabled at once.
        EXPECT_EQ(sent().first(), "P10,20\n");
        EXPECT_TRUE(d.Command4->Enabled());
        exit(d);
    });
    edit(robot("L10,20,30,40,50,60,70"));
}

TEST_F(Rt2Test, AClosedPortChangesNothingButWhatReachesTheBoard)
{
    // Only the port is closed; the window still counts the board as connected. Teaching and
    // storing must then work as usual, with nothing written.
    port.open = false;
    onShow<RT2>([](RT2 &d) {
        d.Command9->performClick();
        EXPECT_EQ(d.Text9->text(), kHome);
        d.HScroll3->setValue(100);
        EXPECT_EQ(d.Text9->text(), "L100,122,90,33,78,86,20");
        d.Command4->performClick();
    });
    const BlockPtr b = placeFromPalette({300, 200});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->zParam[1], "L100,122,90,33,78,86,20");
    EXPECT_EQ(port.written, QStringList());
}

// ---- End to end: the real board link over a pseudo-terminal ----

namespace {

// Here the session keeps its own port, so the lines pass through the window's board link to a
// simulated board.
struct Rt2OverTheBoard : DialogTest {
    TemporaryDataRoot home;
    SimulatedBoard board;

    BlockDialogs &install(frmMain &window) override { return installPropertyDialogs(window); }

    void SetUp() override
    {
        // The board is mapped to port 7 before the window is set up, and the same number is
        // entered as COM7 below.
        board.mapAs(7);
        DialogTest::SetUp();
        RobotArmSession::of(*host).wait = [](double) {};
        w().board().handshakeSeconds = 0.3;
        // The answer is prepared before the port is opened, because the click already performs the
        // handshake and needs a reply within the shortened time.
        board.answerQuery("S1~E77@A1");
        w().cmbComPort->setEditText("COM7");
        w().cmdOpenCom->click();
        ASSERT_TRUE(w().mBoardConnected);
        // Drops whatever opening the connection sent, so the tests start from an empty list.
        lines();
    }
    // The lines that reached the board since the last call.
    QList<QByteArray> lines()
    {
        // The condition is never true, so this waits out its full limit. That gives late lines
        // time to arrive and makes an expected empty list meaningful.
        SimulatedBoard::waitFor([] { return false; }, 30);
        QList<QByteArray> all = board.receivedLines();
        board.clearReceived();
        return all;
    }
};

} // namespace

TEST_F(Rt2OverTheBoard, HomeAndTheSlidersReachTheBoard)
{
    onShow<RT2>([&](RT2 &d) {
        EXPECT_EQ(lines(), QList<QByteArray>());
        d.Command9->performClick();
        EXPECT_EQ(lines(), (QList<QByteArray>{"P96,", "Q122,", "R90,", "V33,", "T78,", "U86,",
                                              "L96,122,90,33,78,86,20", "L96,122,90,33,78,86,20"}));
        d.Command9->performClick();
        EXPECT_EQ(lines(), QList<QByteArray>{"L96,122,90,33,78,86,20"});
        d.HScroll3->setValue(100);
        EXPECT_EQ(lines(), QList<QByteArray>{"P100,20"});
        EXPECT_EQ(d.Text9->text(), "L100,122,90,33,78,86,20");
        d.HScroll3->setValue(96);
        lines();
        d.HScroll8->setValue(50);
        EXPECT_EQ(lines(), QList<QByteArray>{"L96,122,90,33,78,86,50"});
        d.Command4->performClick();
    });
    w().Image10_Click(findPaletteEntry("ROBOT")->index);
    click({300, 200});
    // Checked first because Item(1) is read on the next line.
    ASSERT_EQ(state.theBlockCollection.count(), 1);
    EXPECT_EQ(state.theBlockCollection.Item(1)->zParam[1], "L96,122,90,33,78,86,50");
}

TEST_F(Rt2OverTheBoard, EditInAFreshProgramMovesTheArm)
{
    const BlockPtr b = block("id1", 100, 100, "ROBOT");
    b->zParam[1] = "L10,20,30,40,50,60,70";
    onShow<RT2>([&](RT2 &d) {
        EXPECT_EQ(lines(), (QList<QByteArray>{"P10,", "Q20,", "R30,", "V40,", "T50,", "U60,",
                                              "L10,20,30,40,50,60,70"}));
        d.Command9->performClick();
        // Update stores the pose after HOME, not the one the block was opened with, so the block
        // ends with the home line.
        d.Command4->performClick();
    });
    edit(b);
    EXPECT_EQ(b->zParam[1], "L96,122,90,33,78,86,20");
}

TEST_F(Rt2Test, EnterInTheCommandBoxSendsItAndNeverPressesHome)
{
    state.gRobotHomed = true;
    onShow<RT2>([this](RT2 &d) {
        // The window is shown explicitly before the boxes are given focus and key events. The
        // lines sent on opening are then dropped.
        d.show();
        sent();
        for (QLineEdit *box : {d.Text8[0], d.Text9}) {
            box->setFocus();
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
            QCoreApplication::sendEvent(box, &enter);
        }
        // The sliders already stand at home, but a pressed HOME would still have sent its pose
        // line, so an empty list shows that it was not triggered.
        EXPECT_EQ(sent(), QStringList());
        d.Text7->setFocus();
        d.Text7->setText("L1,2,3,4,5,6,7");
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QCoreApplication::sendEvent(d.Text7, &enter);
        // Just the first line is compared, because the sliders follow the typed pose and add lines
        // of their own.
        EXPECT_EQ(sent().first(), "L1,2,3,4,5,6,7\n");
        EXPECT_TRUE(d.isVisible());
        exit(d);
    });
    edit(robot(kHome));
}
