// The console's outputs, servo test and arm on screen: the panel's widgets
// drive the headless routines and what they send reaches a simulated board
// through the console's own port; boxes send from their state change,
// sliders from Change, the servo options start with none chosen, and
// closing the window during a sequence stops it there.
#include "board_windows/console_outputs_panel.h"
#include "board_windows/test_console_window.h"
#include "board_windows/console_open.h"
#include "controls/tcroll_bar.h"
#include "controls/xp_button.h"
#include "support/fake_clock.h"
#include "support/fake_sysfs.h"
#include "support/printers.h"
#include "support/recording_ui.h"
#include "support/simulated_board.h"
#include "support/temporary_data_root.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QList<QByteArray> lines(std::initializer_list<const char *> texts)
{
    QList<QByteArray> out;
    for (const char *t : texts)
        out << QByteArray(t);
    return out;
}

struct OutputsWindow : ::testing::Test {
    TemporaryDataRoot home;
    FakeSysfs sysfs;
    RecordingUi ui;
    SimulatedBoard board;
    FakeClock clock{QTime(9, 5, 30)};
    arduinoCB w;
    ConsoleOutputsPanel &p = *w.findChild<ConsoleOutputsPanel *>();

    OutputsWindow() { board.mapAs(5, "USB-SERIAL CH340"); }

    // Opens COM5 as a user does and passes the 5-second check on the fake
    // clock; afterwards every read of the tick count moves the clock on, so
    // the sequences' waits end without sleeping.
    void connectBoard()
    {
        board.answerQuery("S1~");
        w.cmbComPort->setEditText("COM5");
        openConsoleOnFakeClock(w, clock);
        ASSERT_TRUE(w.console().groupEnabled(BoardGroup::C)) << "the board was counted";
        clock.stepPerRead = 20;
        ASSERT_EQ(board.received(), QByteArray("*\n"));
        board.clearReceived();
    }

    // What the board received since the last look, line by line.
    QList<QByteArray> take()
    {
        SimulatedBoard::waitFor([] { return false; }, 30); // let the last bytes arrive
        const QList<QByteArray> got = board.receivedLines();
        board.clearReceived();
        return got;
    }
};

} // namespace

TEST_F(OutputsWindow, LoadsWithItsStartTextsAndEverythingOff)
{
    EXPECT_EQ(p.window(), &w); // on the console's scrolling page
    EXPECT_EQ(p.sNum->text(), "0");
    EXPECT_EQ(p.Spos->text(), "128");
    EXPECT_EQ(p.SDV->text(), "10");
    for (QLineEdit *box : p.Text8)
        EXPECT_EQ(box->text(), "0");
    EXPECT_TRUE(p.Text9->text().isEmpty());
    EXPECT_TRUE(p.Text9->isReadOnly());
    EXPECT_EQ(p.Text5->maxLength(), 16);
    for (QRadioButton *servo : {p.Option1, p.Option2, p.Option3})
        EXPECT_FALSE(servo->isChecked()) << "no servo is chosen at first";
    EXPECT_TRUE(p.Option4->isChecked()) << "CW";
    EXPECT_EQ(p.cmdLED[0]->Caption(), "ON");
    EXPECT_EQ(p.cmdLED[9]->Caption(), "OFF");
    EXPECT_EQ(p.Label8[4]->text(), "Pin 10");
    EXPECT_EQ(p.Command13->Caption(), "one after another");
    EXPECT_EQ(p.SH_ALLOFF->Caption(), "OFF ALL");
    EXPECT_EQ(p.Command7->Caption(), ">>>");
    EXPECT_EQ(p.HScroll1->Max(), 255);
    EXPECT_EQ(p.HScroll2->Max(), 180);
    EXPECT_EQ(p.SSpd->Max(), 100);
    EXPECT_EQ(p.armAxes[5]->objectName(), "HScroll11");
    EXPECT_EQ(p.armAxes[5]->Max(), 180);
    EXPECT_EQ(p.HScroll8->Max(), 100);
    for (const char *frame : {"Digital Outputs", "PWM - Analog Write", "StepperWrite - Pin 8,9,10,11",
                              "16 x 2 LCD Panel  - SDA SCL / A4 A5 ", "7-Seg Display - DIO Pin 11  CLK Pin 12",
                              "Servo Motors", "Robotic Applications"}) {
        bool found = false;
        for (const QGroupBox *g : p.findChildren<QGroupBox *>())
            found = found || g->title() == QLatin1String(frame);
        EXPECT_TRUE(found) << frame;
    }

    // Every board control is off until a board is connected; the arm's
    // sliders until HOME.
    for (QWidget *c : std::initializer_list<QWidget *>{p.cmdLED[0], p.ST_SD, p.HScroll1, p.Command18, p.Command9,
                                                       p.Command8, p.XpBs2, p.Check2[0], p.armAxes[0], p.HScroll8})
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
}

TEST_F(OutputsWindow, OutputsSendTheirLinesToTheBoard)
{
    connectBoard();
    for (QWidget *c : std::initializer_list<QWidget *>{p.cmdLED[0], p.ST_SD, p.HScroll1, p.Command18, p.Command8,
                                                       p.Check2[0]})
        EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
    EXPECT_FALSE(p.armAxes[0]->isEnabled());

    // LEDs and their lamps.
    p.cmdLED[9]->performClick();
    EXPECT_EQ(p.lampColour[4], RGB(255, 128, 128));
    EXPECT_EQ(p.lblLED[4]->palette().color(QPalette::Window), QColor(255, 128, 128));
    p.cmdLED[0]->performClick();
    EXPECT_EQ(p.lampColour[0], RGB(128, 255, 128));
    EXPECT_EQ(take(), lines({"j000", "a000"}));

    // A box ticked by hand sends once; OFF ALL sends ticked bits twice.
    p.Check2[2]->click();
    p.Check2[5]->click();
    EXPECT_EQ(take(), lines({"A2,1", "A5,1"}));
    p.SH_ALLOFF->performClick();
    EXPECT_EQ(take(), lines({"A0,0", "A1,0", "A2,0", "A2,0", "A3,0", "A4,0", "A5,0", "A5,0", "A6,0", "A7,0"}));
    for (QCheckBox *bit : p.Check2)
        EXPECT_FALSE(bit->isChecked());

    // PWM: three digits, pin 10 on channel 7; a typed value beyond the range
    // goes out clamped, in one line.
    p.HScroll1->setValue(99);
    p.HScroll1->setValue(100);
    p.HScroll10->setValue(200);
    EXPECT_EQ(p.ssValue[0]->text(), "100");
    p.ssValue[0]->setText("300");
    p.Command1[0]->performClick();
    EXPECT_EQ(p.HScroll1->Value(), 255);
    EXPECT_EQ(take(), lines({"6099", "6100", "7200", "6255"}));

    // Tone, stepper, LCD, 7-segment.
    const std::uint32_t before = clock.ticks;
    p.Command10->performClick();
    EXPECT_GE(clock.ticks - before, 500u);
    p.Text10->setText("200");
    p.Text11->setText("10");
    p.Option5->click();
    p.ST_SD->performClick();
    p.Text5->setText("Hello");
    p.Command5->performClick();
    p.Text6->setText("World");
    p.Command7->performClick();
    p.sNum->setText("12");
    p.XpBs1->performClick();
    EXPECT_EQ(take(), lines({"B8,1026,400", "B8,1078,200", "Y-200,10", "4Hello              ",
                             "4Hello              ", "5World              ", "312"}));
    clock.setTime(QTime(9, 5, 40)); // the clock button reads 09:05
    p.XpBs2->performClick();
    EXPECT_EQ(take(), lines({"29,5"}));
    EXPECT_TRUE(ui.boxes.empty());
}

// A user types a value and presses ">>" with the mouse: the board gets one
// line per press, whether the slider moves or already stands there.
TEST_F(OutputsWindow, OnePwmPressSendsOneLine)
{
    connectBoard();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    struct Row {
        int row;
        const char *typed;
        QList<QByteArray> sent;
        int slider;
    };
    const Row rows[] = {
        {0, "128", lines({"6128"}), 128}, // the slider moves
        {0, "128", lines({"6128"}), 128}, // it stands there already
        {1, "7", lines({"9007"}), 7},
        {2, "300", lines({"7255"}), 255},
    };
    const std::array<ctlTcrollBar *, 3> bars{p.HScroll1, p.HScroll9, p.HScroll10};
    for (const Row &r : rows) {
        QLineEdit *box = p.ssValue[static_cast<size_t>(r.row)];
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, QString::fromLatin1(r.typed));
        XpBs *button = p.Command1[static_cast<size_t>(r.row)];
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        EXPECT_EQ(take(), r.sent) << r.row << " " << r.typed;
        EXPECT_EQ(bars[static_cast<size_t>(r.row)]->Value(), r.slider) << r.row << " " << r.typed;
    }
}

TEST_F(OutputsWindow, PingPongTicksPairsOfBits)
{
    connectBoard();
    p.Command15->performClick();
    QList<QByteArray> expected;
    const auto set = [&](int bit, int on) {
        const QByteArray line = QByteArray("A") + QByteArray::number(bit) + "," + QByteArray::number(on);
        expected << line << line;
    };
    for (int k : {0, 1, 2, 3, 3, 2, 1, 0}) {
        set(k, 1);
        set(k + 4, 1);
        set(k, 0);
        set(k + 4, 0);
    }
    EXPECT_EQ(take(), expected);
    for (QCheckBox *bit : p.Check2)
        EXPECT_FALSE(bit->isChecked());
}

TEST_F(OutputsWindow, ServoOptionsStartWithNoneAndThenChooseTheLetter)
{
    connectBoard();
    p.HScroll2->setValue(30);
    EXPECT_EQ(p.Spos->text(), "30");
    EXPECT_TRUE(take().isEmpty()) << "no servo chosen: nothing is sent";

    p.Option1->click();
    p.Option3->click();
    EXPECT_FALSE(p.Option1->isChecked());
    EXPECT_EQ(p.outputs.mPanelServo, QChar(u'Z'));
    p.HScroll2->setValue(45);
    EXPECT_EQ(take(), lines({"Z45,10"})) << "the speed label says 10 until the speed slider moves";

    p.HScroll2->setValue(90);
    take();
    p.Spos->setText("90.4");
    p.Command4->performClick();
    EXPECT_EQ(take(), lines({"Z90.4,10"}));

    p.SSpd->setValue(40);
    EXPECT_EQ(p.SDV->text(), "40");
    p.Option2->click();
    p.HScroll2->setValue(100);
    EXPECT_EQ(take(), lines({"X100,40"}));
}

TEST_F(OutputsWindow, ArmHomeAxesAndGo)
{
    connectBoard();
    p.Command9->performClick();
    EXPECT_EQ(take(), lines({"P96,20", "Q122,20", "R90,20", "V33,20", "T78,20", "U86,20", "L96,122,90,33,78,86,20"}));
    EXPECT_EQ(p.Text9->text(), "L96,122,90,33,78,86,20");
    for (ctlTcrollBar *axis : p.armAxes)
        EXPECT_TRUE(axis->isEnabled());
    EXPECT_TRUE(p.HScroll8->isEnabled());

    p.Command9->performClick();
    EXPECT_EQ(take(), lines({"L96,122,90,33,78,86,20"}));

    p.armAxes[0]->setValue(100);
    EXPECT_EQ(take(), lines({"P100,20"}));
    EXPECT_EQ(p.Text8[0]->text(), QString("100") + QChar(0x00B0));
    EXPECT_EQ(p.Text9->text(), QString::fromUtf8("L100°,122°,90°,33°,78°,86°,20"));

    // GO: the typed line (a pasted line break goes out as a blank), then the
    // axes it names at the speed of before; the speed slider moves silently.
    p.Text7->setText("L10,20,30,40,50,60,30");
    p.Command8->performClick();
    EXPECT_EQ(take(), lines({"L10,20,30,40,50,60,30", "P10,20", "Q20,20", "R30,20", "V40,20", "T50,20", "U60,20"}));
    EXPECT_EQ(p.HScroll8->Value(), 30);
    EXPECT_EQ(p.Text8[5]->text(), "30");

    p.Text7->setText(QStringLiteral("L1,2,3\nL4,5,6"));
    p.Command8->performClick();
    EXPECT_EQ(take(), lines({"L1,2,3 L4,5,6"}));
    EXPECT_EQ(p.armAxes[0]->Value(), 10) << "fewer than six commas change nothing else";

    // A disconnect leaves the arm's sliders on; their lines are dropped.
    w.console().CloseBoard();
    EXPECT_TRUE(p.armAxes[0]->isEnabled());
    EXPECT_FALSE(p.Command9->isEnabled());
    p.armAxes[0]->setValue(5);
    EXPECT_TRUE(take().isEmpty());
}

TEST_F(OutputsWindow, ClosingTheWindowDuringPlayAllStopsTheSequenceThere)
{
    w.show();
    ASSERT_TRUE(SimulatedBoard::waitFor([&] { return w.console().mShownOnce; }, 5000));
    connectBoard();
    // The window closes as soon as the board has seen bit 3 switched on,
    // during one of the first pattern's waits.
    bool closed = false;
    board.onLine([&](const QByteArray &line) {
        if (line == "A3,1" && !closed) {
            closed = true;
            QTimer::singleShot(0, &w, [&] { w.close(); });
        }
    });
    const std::uint32_t start = clock.ticks;
    p.Command18->performClick();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.console().port.isOpen());
    EXPECT_LT(clock.ticks - start, 1500u) << "the remaining waits did not run";
    const QList<QByteArray> got = take();
    ASSERT_FALSE(got.isEmpty());
    EXPECT_LE(got.size(), 10) << "bits 0..3 and perhaps bit 4 were sent, nothing after the close";
    EXPECT_FALSE(got.contains("A7,1"));
    for (QCheckBox *bit : p.Check2) // the widgets are still there and can be read
        (void)bit->isChecked();
}

TEST_F(OutputsWindow, WithoutAConnectionTheControlsWorkOnScreenAndSendNothing)
{
    // Code can still move a disabled slider: the pin-6 slider warns, the
    // others are quiet.
    p.HScroll1->setValue(10);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Device not ready.");
    p.HScroll9->setValue(10);
    EXPECT_EQ(ui.boxes.size(), 1u);
    EXPECT_TRUE(p.ssValue[1]->text().isEmpty());

    p.outputs.Command9_click();
    EXPECT_EQ(p.Text9->text(), "L96,122,90,33,78,86,20");
    EXPECT_TRUE(p.armAxes[2]->isEnabled());
    p.outputs.cmdLED_click(4);
    EXPECT_EQ(p.lampColour[2], RGB(128, 255, 128));
    EXPECT_TRUE(board.received().isEmpty());
}

TEST_F(OutputsWindow, TheChatBotsLedsShowOnTheLamps)
{
    w.setLedColour(3, RGB(128, 255, 128));
    EXPECT_EQ(p.lampColour[3], RGB(128, 255, 128));
    EXPECT_EQ(p.lblLED[3]->palette().color(QPalette::Window), QColor(128, 255, 128));
}
