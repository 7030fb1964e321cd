// The test console window over its headless console: what the controls
// show, the buttons and boxes that drive it, the chat bot's idle state, the
// groups of board controls that panels add, and closing it during a wait.
#include "board_windows/test_console_window.h"
#include "board_windows/console_open.h"
#include "controls/tcroll_bar.h"
#include "controls/xp_button.h"
#include "support/fake_clock.h"
#include "support/fake_sysfs.h"
#include "support/printers.h"
#include "support/recording_ui.h"
#include "support/shown_bounds.h"
#include "support/simulated_board.h"
#include "support/temporary_data_root.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Compares what the window's labels, pictures and buttons show with the state of the console
// object behind them, using a simulated board mapped as COM5. Colours are read from a label's
// palette or from single pixels of its picture. A typical run shows the window, waits for
// mShownOnce, opens the port on a fake clock, and then feeds lines from the board while calling
// Timer3_Timer by hand until the text appears. Closing is tried in the idle state, during the
// opening check and while connected.
QColor colourOf(const QLabel *label)
{
    return label->palette().color(QPalette::WindowText);
}

// The colour of a picture's pixel `x` from the left, halfway down.
QColor pixel(const QLabel *picture, int x)
{
    // Positions are in the image's own pixels, so callers that need a proportion start from the
    // pixmap's width.
    const QImage image = picture->pixmap().toImage();
    return image.pixelColor(x, image.height() / 2);
}

struct ConsoleWindow : ::testing::Test {
    TemporaryDataRoot home;
    FakeSysfs sysfs;
    RecordingUi ui;
    SimulatedBoard board;

    // The port is mapped before a test constructs its window, so the first scan can find it.
    ConsoleWindow() { board.mapAs(5, "USB-SERIAL CH340"); }

    // Runs events until the condition holds (at most 5 s).
    static bool settle(const std::function<bool()> &condition) { return SimulatedBoard::waitFor(condition, 5000); }

    // An empty condition leaves the helper's own rule for when the opening is over. A test in
    // which the board number never shows must pass its own.
    static void openWithClock(arduinoCB &w, std::function<bool()> ready = {})
    {
        FakeClock clock;
        openConsoleOnFakeClock(w, clock, std::move(ready));
    }
};

} // namespace

TEST_F(ConsoleWindow, LoadsWithEverythingOffAndTheBotIdle)
{
    arduinoCB w;
    EXPECT_EQ(w.windowTitle(), "Arduino Control Panel");
    EXPECT_EQ(w.lblStatus->text(), "Telegram Idle");
    EXPECT_EQ(colourOf(w.lblStatus), QColor(100, 100, 100));
    EXPECT_EQ(pixel(w.shpStatus, w.shpStatus->pixmap().width() / 2), QColor(180, 180, 180));
    // The intervals are checked together with the timers being inactive: the window sets them up
    // at construction, but nothing ticks yet.
    EXPECT_EQ(w.bot().Timer4->interval(), 3000);
    EXPECT_FALSE(w.bot().Timer4->isActive());
    EXPECT_EQ(w.bot().Timer5->interval(), 180);
    EXPECT_FALSE(w.bot().Timer5->isActive());
    EXPECT_EQ(w.console().Timer3.interval(), 100);
    EXPECT_FALSE(w.console().Timer3.isActive());
    ASSERT_NE(w.Label55, nullptr);
    EXPECT_TRUE(w.Label55->isHidden());
    // The window's timers are its children, so a pass over every timer finds them.
    for (const char *name : {"Timer3", "Timer4", "Timer5"})
        EXPECT_NE(w.findChild<QTimer *>(name), nullptr) << name;

    EXPECT_EQ(w.cmdOpenCom->Caption(), "OPEN");
    EXPECT_EQ(w.cmdOpenCom->BackColor(), RGB(255, 0, 0));
    EXPECT_EQ(w.cmdOpenCom->ToolTipText(), "Open and Close Com Port...");
    EXPECT_EQ(w.Command3->Caption(), "RESCAN");
    EXPECT_EQ(w.Command3->ToolTipText(), "Refresh Com Port...");
    EXPECT_EQ(w.cport->Caption(), "?");
    EXPECT_EQ(w.cport->ToolTipText(), "Check Connected board's Com port...");
    EXPECT_EQ(w.Label21->text(), "Could not detect your Arduino board..., Click ? to check...");
    // Array indexes start at 0 while this object name starts at 1; code that looks the control up
    // by name must allow for that.
    EXPECT_EQ(w.Shape[0]->objectName(), "Shape1");
    EXPECT_EQ(pixel(w.Shape[0], 12), QColor(255, 0, 0)) << "the lamps start red";
    EXPECT_EQ(w.Label31[0]->text(), "OFF");
    EXPECT_TRUE(w.Check3[3]->isChecked()) << "pin 2 follows from the start";
    EXPECT_FALSE(w.Check3[0]->isChecked());
    for (QCheckBox *c : w.Check1)
        EXPECT_FALSE(c->isChecked());
    EXPECT_EQ(w.cmdOpenCom->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(w.Check1[0]->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(ConsoleWindow, PanelControlsFollowTheirGroups)
{
    arduinoCB w;
    auto *led = new XpBs;      // group A
    auto *slider = new ctlTcrollBar; // group B
    auto *bit = new QCheckBox; // group C
    auto *axis = new ctlTcrollBar;   // group D
    auto *panel = new QWidget;
    // The controls get the panel as parent, and the panel ends up inside the window, so Qt deletes
    // them with it and the test frees nothing.
    for (QWidget *c : std::initializer_list<QWidget *>{led, slider, bit, axis})
        c->setParent(panel);
    w.addPanel(panel);
    w.addBoardControl(BoardGroup::A, led);
    w.addBoardControl(BoardGroup::B, slider);
    w.addBoardControl(BoardGroup::C, bit);
    w.addBoardControl(BoardGroup::D, axis);
    // Joining a group disables the control at once, because the port is closed. The controls were
    // created enabled.
    for (QWidget *c : std::initializer_list<QWidget *>{led, slider, bit, axis})
        EXPECT_FALSE(c->isEnabled());

    // These two calls switch on groups A and B but leave C off. Groups can also be switched
    // singly, as D is below.
    w.console().enableButton();
    w.console().SetBoardControlsEnabled(true);
    EXPECT_TRUE(led->isEnabled());
    EXPECT_TRUE(slider->isEnabled());
    EXPECT_FALSE(bit->isEnabled());
    w.console().setGroupEnabled(BoardGroup::D, true);
    EXPECT_TRUE(axis->isEnabled());
    EXPECT_EQ(panel->window(), &w); // on the console's scrolling page

    delete bit; // a panel control that goes is forgotten
    // This would reach the deleted check box if the group still held its pointer.
    w.console().setGroupEnabled(BoardGroup::C, true);
}

TEST_F(ConsoleWindow, FirstShowingFindsTheBoardOpenConnectsAndCloseEndsIt)
{
    board.answerQuery("S1~");
    bool ran = false;
    // A reference to the function that showModal runs in place of a modal loop. Replacing it lets
    // the test drive the window from inside; it is shared by later windows, so the saved one must
    // be put back.
    auto &run = arduinoCB::modalRun();
    const auto saved = run;
    run = [&](arduinoCB &w) {
        ran = true;
        w.show();
        // The port list is filled during the first showing, so the box is read only after that has
        // finished. A failed assertion here leaves just the lambda, and the restoring line below
        // still runs.
        ASSERT_TRUE(settle([&] { return w.console().mShownOnce; }));
        EXPECT_EQ(w.cmbComPort->currentText(), "COM5");
        EXPECT_EQ(w.Label39->text(), "Click OPEN to connect the port...");
        EXPECT_EQ(colourOf(w.Label39), QColor(240, 165, 36));

        openWithClock(w);
        // Opening sends this one query. The board's reply "S1~" supplies the "1" expected in
        // Label3[4] below.
        EXPECT_EQ(board.received(), QByteArray("*\n"));
        EXPECT_EQ(w.Label21->text(), "Connected to Arduino via COM5");
        EXPECT_EQ(colourOf(w.Label21), QColor(13, 199, 134));
        EXPECT_EQ(w.Label39->text(), "Board Connected - Click CLOSE to disconnect");
        EXPECT_EQ(colourOf(w.Label39), QColor(15, 214, 78));
        EXPECT_EQ(w.cmdOpenCom->Caption(), "CLOSE");
        EXPECT_EQ(w.cmdOpenCom->BackColor(), RGB(0, 255, 0));
        EXPECT_TRUE(w.cmdOpenCom->isEnabled());
        // While the port is open its choice is locked: the box, the check and the rescan are all
        // disabled until CLOSE.
        EXPECT_FALSE(w.cmbComPort->isEnabled());
        EXPECT_FALSE(w.cport->isEnabled());
        EXPECT_FALSE(w.Command3->isEnabled());
        EXPECT_EQ(w.Label3[4]->text(), "1");

        // A show box ticked: the next line shows the value and half a bar.
        w.Check1[0]->click();
        board.sendLine("E512@A1");
        // The tick is called within the condition, so each pass reads what has arrived so far. The
        // line may take several passes.
        ASSERT_TRUE(settle([&] {
            w.console().Timer3_Timer();
            return w.Label3[0]->text() == "512";
        }));
        const int width = w.cProcessbar1[0]->pixmap().width();
        // One sample at a quarter and one at three quarters: the first is filled and the second is
        // background, so the bar must end between them, without depending on the exact pixel.
        EXPECT_EQ(pixel(w.cProcessbar1[0], width / 4), QColor(0, 255, 255));
        EXPECT_EQ(pixel(w.cProcessbar1[0], width * 3 / 4), QColor(224, 224, 224));
        EXPECT_EQ(pixel(w.Shape[0], 12), QColor(0, 255, 0));
        EXPECT_EQ(w.Label31[0]->text(), "ON");

        // The label is hidden from the start, so it is shown by hand to make its hiding by
        // Command2 observable.
        w.Label55->show();
        w.Command2->performClick();
        EXPECT_TRUE(w.Label55->isHidden());
        EXPECT_FALSE(w.isVisible());
    };
    arduinoCB::showModal(nullptr);
    run = saved;

    EXPECT_TRUE(ran);
    EXPECT_TRUE(ui.boxes.empty());
    // Opening the same port again from outside shows that the window let go of it.
    ComPort check;
    EXPECT_TRUE(check.SerOpen(5)) << "the console released its port";
}

TEST_F(ConsoleWindow, TheCloseBoxDuringTheCheckEndsTheAttempt)
{
    arduinoCB w;
    w.show();
    ASSERT_TRUE(settle([&] { return w.console().mShownOnce; }));
    ASSERT_EQ(w.cmbComPort->currentText(), "COM5");
    // Nothing runs events before the opening does, so this zero timer fires inside the opening's
    // wait, and the window closes in the middle of the check.
    QTimer::singleShot(0, &w, [&] { w.close(); });
    // The board has been given no answer here and its number will not show, so the wait ends on
    // the window being hidden instead.
    openWithClock(w, [&] { return !w.isVisible(); });
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.console().port.isOpen());
    EXPECT_FALSE(w.console().Timer3.isActive());
    EXPECT_FALSE(w.bot().Timer4->isActive());
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ConsoleWindow, TheUserTypesAPort)
{
    arduinoCB w;
    // Only COM5 is mapped, so a typed COM9 reaches the console as text and then fails as a port
    // that does not exist.
    w.cmbComPort->setEditText("COM9");
    EXPECT_EQ(w.console().portText(), "COM9");
    w.cmdOpenCom->performClick();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_TRUE(ui.boxes[0].text.startsWith("Cannot open port COM9.\r\nCOM port not found (error 2)"));
    EXPECT_EQ(w.cmdOpenCom->Caption(), "OPEN");
}

TEST_F(ConsoleWindow, ALongReadingFromTheBoardShowsWithinTheScreensBound)
{
    // The board sends 7000 characters between E and @ and between P and &
    // (most of the console's receive ring): the console keeps them, its
    // labels show what a screen holds.
    board.answerQuery("S1~");
    arduinoCB w;
    w.show();
    ASSERT_TRUE(settle([&] { return w.console().mShownOnce; }));
    openWithClock(w);
    ASSERT_TRUE(w.console().mConnected);
    // A check box reacts to clicks on its indicator or text, not on the empty space beside them,
    // so the click goes near the left edge rather than the middle.
    QTest::mouseClick(w.Check1[0], Qt::LeftButton, {}, QPoint(4, w.Check1[0]->height() / 2));
    // The console keeps its own flag for the box; this confirms that the click has reached it
    // before the reading is sent.
    ASSERT_TRUE(w.console().Check1[0]);

    const QByteArray value(7000, '7');
    // The line is 14006 characters: two values of 7000 and six characters of markers. The first
    // value goes to Label3[0], the second to Label7, and A1 switches the lamp on.
    board.sendLine("E" + value + "@P" + value + "&A1");
    ASSERT_TRUE(settle([&] {
        w.console().Timer3_Timer();
        // Label7 comes later in the line than Label3[0], so its full length means that both long
        // values have been read.
        return w.console().Label7.size() == value.size();
    }));
    EXPECT_EQ(w.console().Label3[0], QString::fromLatin1(value));
    EXPECT_EQ(w.console().Label7, QString::fromLatin1(value));
    const QStringList overlong = overlongTexts(&w);
    EXPECT_TRUE(overlong.isEmpty()) << overlong.join('\n').toStdString();
    // The shortened label keeps the beginning of the value, at least its first 1000 characters,
    // while the console's own copy stays whole.
    EXPECT_TRUE(w.Label3[0]->text().startsWith(QString::fromLatin1(value.left(1000))));
    EXPECT_EQ(w.Label31[0]->text(), "ON");

    // A short reading afterwards shows as it is.
    board.sendLine("E512@A0");
    ASSERT_TRUE(settle([&] {
        w.console().Timer3_Timer();
        return w.Label3[0]->text() == "512";
    }));
    w.close();
}
