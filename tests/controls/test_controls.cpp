/*
 * Drives the program's own scroll bar, button and themed combo boxes with synthetic Qt events and
 * direct calls of their timer handlers. The scroll bar tests count its two signals, because code,
 * drag, keys, wheel and held buttons differ in which of them they raise. Layout is computed in
 * twips, 15 to the pixel, while events and painted pixels use pixels. Wheel input goes through a
 * registry shared by the whole program that ties windows to bars, so the tests that register clear
 * it again. Hover depends on a replaceable lookup of the widget under the cursor, which must be
 * reset after use for the same reason.
 */
#include "controls/pointer_lookup.h"
#include "controls/tcroll_bar.h"
#include "controls/themed_combo_box.h"
#include "controls/xp_button.h"
#include "platform/win_color.h"
#include "support/printers.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Both signals are counted from before the first action of a test; tests that only care about
// later ones set the counters back to zero.
struct Bar : ::testing::Test {
    ctlTcrollBar bar;
    int changes = 0, scrolls = 0;
    std::vector<int> seen; // Value as the change handler sees it

    void SetUp() override
    {
        QObject::connect(&bar, &ctlTcrollBar::Change, [this] {
            ++changes;
            // The value is read while the signal is being handled, which proves that the bar
            // stores the new value before it raises Change.
            seen.push_back(bar.Value());
        });
        QObject::connect(&bar, &ctlTcrollBar::Scroll, [this] { ++scrolls; });
    }
};

// Sends the event straight to one widget. A notch is 120 units of angle, and positive means away
// from the user, which lowers the value.
void sendWheel(QWidget &target, int notches, Qt::KeyboardModifiers mods)
{
    QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, mods,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(&target, &e);
}

} // namespace

TEST_F(Bar, SettingValueClampsAndRaisesChangeInsideTheCall)
{
    EXPECT_EQ(bar.Min(), 0);
    EXPECT_EQ(bar.Max(), 100);
    bar.setValue(40);
    EXPECT_EQ(seen, std::vector<int>{40});
    bar.setValue(40);
    EXPECT_EQ(changes, 1) << "an equal value changes nothing";
    // 500 is cut to 100 and -5 to 0, and both differ from the value before them, so together with
    // the first 40 that makes three changes.
    bar.setValue(500);
    EXPECT_EQ(bar.Value(), 100);
    bar.setValue(-5);
    EXPECT_EQ(bar.Value(), 0);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(scrolls, 0) << "code changes raise no Scroll";
}

TEST_F(Bar, MinAndMaxMoveTheValueWithoutChange)
{
    bar.setValue(80);
    changes = 0;
    bar.setMax(50);
    EXPECT_EQ(bar.Value(), 50);
    // A minimum above the maximum of 50 pushes the maximum up with it, and the value follows to
    // 60. In the same way a maximum of 10 below pulls the minimum down. The limit set last wins,
    // so the range is not left upside down.
    bar.setMin(60);
    EXPECT_EQ(bar.Max(), 60);
    EXPECT_EQ(bar.Value(), 60);
    bar.setMax(10);
    EXPECT_EQ(bar.Min(), 10);
    EXPECT_EQ(changes, 0);
    // The small and large steps are at least 1, so a key or arrow cannot get stuck. The wheel step
    // may go down to 0, which has a meaning of its own: use the small step.
    bar.setSmallChange(0);
    bar.setLargeChange(-3);
    bar.setWheelChange(-1);
    EXPECT_EQ(bar.SmallChange(), 1);
    EXPECT_EQ(bar.LargeChange(), 1);
    EXPECT_EQ(bar.WheelChange(), 0);
}

TEST_F(Bar, WheelOverTheTrackedWindowStepsTheBar)
{
    QWidget canvas;
    ctlTcrollBar horizontal;
    bar.setMax(500);
    bar.setWheelChange(10);
    horizontal.setMax(500);
    horizontal.setWheelChange(10);
    // The flag says whether the bar wants the wheel with Shift held. Two bars can share one window
    // that way, one for each direction.
    bar.TrackMouseWheelOnHwnd(&canvas, false);
    horizontal.TrackMouseWheelOnHwnd(&canvas, true);

    // Three notches times a wheel step of 10 move the value up by 30. The whole turn is one step
    // and raises a single Scroll.
    sendWheel(canvas, -3, Qt::NoModifier); // three notches towards the user
    EXPECT_EQ(bar.Value(), 30);
    EXPECT_EQ(horizontal.Value(), 0);
    EXPECT_EQ(scrolls, 1);
    sendWheel(canvas, -1, Qt::ShiftModifier);
    EXPECT_EQ(bar.Value(), 30);
    EXPECT_EQ(horizontal.Value(), 10);

    bar.setEnabledState(false);
    sendWheel(canvas, -1, Qt::NoModifier);
    EXPECT_EQ(bar.Value(), 30) << "a disabled bar ignores the wheel";
    // Disabling blocks the user's input but not setValue, so the program can keep a disabled bar
    // in step with its content.
    bar.setValue(70);
    EXPECT_EQ(bar.Value(), 70) << "code can still set it";

    bar.setEnabledState(true);
    // This removes the hooks of both bars at once, so neither is reached by the wheel any more.
    UnsubclassAll();
    sendWheel(canvas, -1, Qt::NoModifier);
    EXPECT_EQ(bar.Value(), 70) << "hooks are gone after UnsubclassAll";
}

TEST_F(Bar, WheelChangeZeroStepsBySmallChange)
{
    bar.setSmallChange(2);
    // Two notches times the small step of 2 give 4. Five notches back would give -6, which is
    // clamped to 0 and still counts as a step because the value moved.
    bar.NotifyMouseWheel(-2);
    EXPECT_EQ(bar.Value(), 4);
    bar.NotifyMouseWheel(5);
    EXPECT_EQ(bar.Value(), 0);
    EXPECT_EQ(scrolls, 2);
    bar.NotifyMouseWheel(1);
    EXPECT_EQ(scrolls, 2) << "no Scroll when the value stays";
}

TEST(XpButton, ClickOnlyWhileEnabledAndCaptionShown)
{
    XpBs button;
    int clicks = 0;
    QObject::connect(&button, &XpBs::click, [&] { ++clicks; });
    button.setCaption("?");
    EXPECT_EQ(button.Caption(), "?");
    button.performClick();
    EXPECT_EQ(clicks, 1);
    // A disabled button swallows a click made from code as well, so callers need not check Enabled
    // first.
    button.setEnabledState(false);
    EXPECT_FALSE(button.Enabled());
    button.performClick();
    EXPECT_EQ(clicks, 1);
    button.setBackColor(0x0000FF);
    EXPECT_EQ(button.BackColor(), 0x0000FFu);
}

namespace {

// Qt hands an ignored wheel event from the widget under the cursor on to
// each parent in turn (for events from the window system); tests send
// their events themselves and so walk the parents the same way.
void deliverWheel(QWidget *target, QPointF pos, QPoint angle, Qt::KeyboardModifiers mods)
{
    QWidget *w = target;
    while (w) {
        // A new event is made for each level, because its position is relative to the widget that
        // receives it.
        QWheelEvent e(pos, w->mapToGlobal(pos), QPoint(), angle, Qt::NoButton, mods, Qt::NoScrollPhase, false);
        // Events start out accepted. Clearing that first means that a widget which does nothing
        // with the event passes it on.
        e.ignore();
        QApplication::sendEvent(w, &e);
        if (e.isAccepted())
            return;
        // The position must be converted while `w` is still the child; after the step to the
        // parent the offset would be lost. The walk ends at the window, which has no parent.
        pos = w->mapToParent(pos);
        w = w->parentWidget();
    }
}

// A canvas that counts the wheel events it gets and, like a plain widget,
// leaves them to its parent.
struct Counting : QWidget {
    using QWidget::QWidget;
    int wheels = 0;
    void wheelEvent(QWheelEvent *e) override
    {
        ++wheels;
        // Ignoring the event is what lets the walk above carry on to the parent.
        e->ignore();
    }
};

void press(ctlTcrollBar &bar, QEvent::Type type, Qt::MouseButton button, QPointF pos)
{
    // Qt reports the buttons that are down after the event, so a release lists none while a press
    // lists the pressed one.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, pos, bar.mapToGlobal(pos), button, held, Qt::NoModifier);
    QApplication::sendEvent(&bar, &e);
}

void keyDown(ctlTcrollBar &bar, int key)
{
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&bar, &e);
}

// The timers are found by object name, so renaming one in the control breaks these tests. The
// result is null if there is no such child.
QTimer *timer(ctlTcrollBar &bar, const char *name)
{
    return bar.findChild<QTimer *>(QString::fromLatin1(name));
}

} // namespace

TEST(BarLayout, ButtonsThumbAndTrackInTwips)
{
    // The expected sizes are twips. A button is 240 long or a third of the bar if that is less,
    // and the track is what remains: 232 px are 3480 twips, less 480 gives 3000. The thumb takes
    // the large step's share, 3000 * 10 / (100 + 10) = 272.7, rounded to 273. On a track of 200
    // that would be 18, so the minimum of 180 applies, but the thumb does not outgrow the track.
    struct Row {
        int widthPx, heightPx, orientation;
        int button, track, thumb;
    };
    const Row rows[] = {
        {40, 16, 0, 200, 200, 180},   // 600 x 240 twips: buttons of a third of the length
        {232, 16, 0, 240, 3000, 273}, // 10 / 110 of a 3000-twip track
        {16, 232, 1, 240, 3000, 273},
        {20, 16, 0, 100, 100, 100},   // a track shorter than MinThumbSize: the thumb fills it
    };
    for (const Row &r : rows) {
        ctlTcrollBar bar;
        bar.setOrientation(r.orientation);
        bar.resize(r.widthPx, r.heightPx);
        bar.Refresh();
        EXPECT_EQ(bar.ButtonSize(), r.button) << r.widthPx << "x" << r.heightPx;
        EXPECT_EQ(bar.TrackLength(), r.track) << r.widthPx << "x" << r.heightPx;
        EXPECT_EQ(bar.ThumbLength(), r.thumb) << r.widthPx << "x" << r.heightPx;
    }
    ctlTcrollBar bar;
    // The minimum thumb size has a floor of its own, 40 twips.
    bar.setMinThumbSize(10);
    EXPECT_EQ(bar.MinThumbSize(), 40);
}

TEST_F(Bar, ThumbFollowsTheValueAndATinyRangeKeepsTheMinimum)
{
    bar.resize(232, 16); // track 3000 twips from 240
    bar.Refresh();
    bar.setValue(100);
    // The thumb can travel the track less its own length, 3000 - 273 = 2727 twips, and at the
    // maximum it stands at the far end of that.
    EXPECT_EQ(bar.ThumbPos(), 240 + 3000 - 273);
    bar.setMax(100000);
    EXPECT_EQ(bar.ThumbLength(), 180) << "MinThumbSize";
    // The maximum is 100000 already, so the range is empty. Its length is then taken as 1, which
    // gives 3000 * 10 / 11 = 2727, and the position is not divided by zero.
    bar.setMin(100000);
    EXPECT_EQ(bar.ThumbPos(), 240) << "Min equal to Max: at the track's start";
    EXPECT_EQ(bar.ThumbLength(), 2727) << "10 / 11 of the track";
}

TEST_F(Bar, ThumbDragStepsAndEndsWithOneChange)
{
    bar.resize(232, 16);
    bar.Refresh();
    // The thumb's middle is computed in twips and divided by 15, because mouse events are in
    // pixels. At value 0 it is (240 + 136) / 15, about 25.
    const double thumbX = (bar.ThumbPos() + bar.ThumbLength() / 2) / 15.0;
    press(bar, QEvent::MouseButtonPress, Qt::LeftButton, {thumbX, 8});
    press(bar, QEvent::MouseButtonRelease, Qt::LeftButton, {thumbX, 8});
    EXPECT_EQ(changes, 1) << "the release of a drag";
    EXPECT_EQ(scrolls, 0);

    changes = 0;
    // `thumbX` still fits, since the first press and release did not move the thumb.
    press(bar, QEvent::MouseButtonPress, Qt::LeftButton, {thumbX, 8});
    QMouseEvent move(QEvent::MouseMove, QPointF(thumbX + 54.5, 8), bar.mapToGlobal(QPointF(thumbX + 54.5, 8)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&bar, &move); // 818 twips of 2727 travel
    // 54.5 px are 817.5 twips, and 818 / 2727 of a range of 100 is 30. The distance is measured
    // from where the thumb was gripped, so its middle need not be hit exactly.
    EXPECT_EQ(bar.Value(), 30);
    EXPECT_EQ(scrolls, 1);
    press(bar, QEvent::MouseButtonRelease, Qt::RightButton, {thumbX + 54.5, 8});
    EXPECT_EQ(changes, 2) << "the move, then a right release ends the drag too";
}

TEST_F(Bar, HeldArrowStepsAtThePressThenRepeats)
{
    bar.resize(232, 16);
    bar.Refresh();
    bar.setValue(50);
    changes = 0;
    // The first timer is the pause before repeating starts, the second the pace of the repeats.
    // Their handlers are called by hand below so that the test does not depend on real time.
    QTimer *initial = timer(bar, "tmrInitialDelay");
    QTimer *repeat = timer(bar, "tmrRepeat");
    ASSERT_TRUE(initial && repeat);
    EXPECT_EQ(initial->interval(), 350);
    EXPECT_EQ(repeat->interval(), 60);

    // 230 px are 3450 twips, inside the second button, which covers 3240 to 3480.
    press(bar, QEvent::MouseButtonPress, Qt::LeftButton, {230, 8}); // second arrow
    EXPECT_EQ(bar.Value(), 51) << "one step at the press";
    EXPECT_TRUE(initial->isActive());
    EXPECT_FALSE(repeat->isActive());
    // The end of the pause only hands over to the repeat timer; the next step comes with that
    // timer's first tick.
    bar.tmrInitialDelay_Timer(); // 350 ms
    EXPECT_FALSE(initial->isActive());
    EXPECT_TRUE(repeat->isActive());
    EXPECT_EQ(bar.Value(), 51);
    bar.tmrRepeat_Timer(); // 410 ms
    bar.tmrRepeat_Timer(); // 470 ms
    EXPECT_EQ(bar.Value(), 53);
    EXPECT_EQ(scrolls, 3);
    // The release must stop the repeating. Without a drag it raises nothing, so the three changes
    // are the press and the two ticks.
    press(bar, QEvent::MouseButtonRelease, Qt::LeftButton, {230, 8});
    EXPECT_FALSE(repeat->isActive());
    EXPECT_EQ(changes, 3) << "no extra Change without a drag";
}

TEST_F(Bar, TrackPagingGoesOnPastThePointer)
{
    bar.resize(232, 16);
    bar.Refresh();
    bar.setValue(100);
    // 20 px are 300 twips, just behind the first button, while the thumb stands at 2967. A press
    // there goes back by the large step of 10.
    press(bar, QEvent::MouseButtonPress, Qt::LeftButton, {20, 8}); // track before the thumb
    EXPECT_EQ(bar.Value(), 90);
    bar.tmrInitialDelay_Timer();
    // Nine ticks take the value from 90 to 0. The other three find it at the minimum, so the count
    // of Scroll stays at ten: the press and those nine.
    for (int i = 0; i < 12; ++i)
        bar.tmrRepeat_Timer();
    EXPECT_EQ(bar.Value(), 0);
    EXPECT_EQ(scrolls, 10) << "steps at Min change and raise nothing";
}

TEST_F(Bar, KeysStepAndHomeAtMinRaisesOnlyScroll)
{
    struct Row {
        int key;
        int expected;
    };
    // The keys are applied one after the other to the same bar, so each expected value builds on
    // the row before it: 50, 49, 50, 40, 50, 100, 0.
    bar.setValue(50);
    const Row rows[] = {{Qt::Key_Left, 49}, {Qt::Key_Down, 50}, {Qt::Key_PageUp, 40},
                        {Qt::Key_PageDown, 50}, {Qt::Key_End, 100}, {Qt::Key_Home, 0}};
    for (const Row &r : rows) {
        keyDown(bar, r.key);
        EXPECT_EQ(bar.Value(), r.expected) << r.key;
    }
    changes = scrolls = 0;
    // Home raises Scroll even when the value is at the minimum already. The wheel and the held
    // track differ here: they stay silent when nothing moves.
    keyDown(bar, Qt::Key_Home);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(scrolls, 1);
}

TEST_F(Bar, DisabledBarIgnoresTheUserAndGreysItsArrows)
{
    bar.resize(232, 16);
    bar.setArrowColor(RGB(255, 0, 0));
    bar.setArrowDisabledColor(RGB(0, 255, 0));
    // The first button is 240 twips or 16 px long, so this point falls on the arrow drawn in its
    // middle.
    const QPoint arrow(7, 8); // the middle of the first arrow
    EXPECT_EQ(bar.backBuffer().pixelColor(arrow), QColor(255, 0, 0));
    // The arrow changes colour with no call of Refresh in between, so the setter repaints the
    // buffer itself.
    bar.setEnabledState(false);
    EXPECT_EQ(bar.backBuffer().pixelColor(arrow), QColor(0, 255, 0));
    // The second arrow, the End key and a wheel notch towards the user would each raise the value
    // of an enabled bar, so a 0 afterwards shows that all three were ignored.
    press(bar, QEvent::MouseButtonPress, Qt::LeftButton, {230, 8});
    keyDown(bar, Qt::Key_End);
    bar.NotifyMouseWheel(-1);
    EXPECT_EQ(bar.Value(), 0);
    bar.setValue(90);
    EXPECT_EQ(seen, std::vector<int>{90}) << "code still sets it, with Change";
}

TEST_F(Bar, ColourSettersRepaintAndHoverFades)
{
    bar.resize(232, 16);
    // At value 0 the thumb covers 240 to 513 twips, and 30 px are 450, so the first point is on
    // it. The second is in the first button, away from its arrow and outline.
    const QPoint thumbMiddle(30, 8), button(2, 2);
    bar.setThumbColor(RGB(1, 2, 3));
    EXPECT_EQ(bar.backBuffer().pixelColor(thumbMiddle), QColor(1, 2, 3));
    bar.setButtonColor(RGB(4, 5, 6));
    EXPECT_EQ(bar.backBuffer().pixelColor(button), QColor(4, 5, 6));
    // Every colour is different, so the pixels tell which argument went where: the second is the
    // thumb, the third the thumb under the pointer and the eighth the border.
    bar.ApplyTheme(RGB(10, 10, 10), RGB(20, 20, 20), RGB(30, 30, 30), RGB(40, 40, 40), RGB(50, 50, 50),
                   RGB(60, 60, 60), RGB(70, 70, 70), RGB(80, 80, 80), RGB(90, 90, 90), RGB(100, 100, 100));
    EXPECT_EQ(bar.TrackBorderColor, RGB(80, 80, 80)) << "-1 takes the border colour";
    EXPECT_EQ(bar.backBuffer().pixelColor(thumbMiddle), QColor(20, 20, 20));
    EXPECT_EQ(bar.backBuffer().pixelColor(0, 8), QColor(80, 80, 80)) << "outer outline";

    // The bar's hover poll asks this lookup what is under the cursor. Replacing it lets the test
    // place the pointer without moving the real one.
    setWidgetUnderCursorLookup([this] { return &bar; });
    QMouseEvent over(QEvent::MouseMove, QPointF(30, 8), bar.mapToGlobal(QPointF(30, 8)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&bar, &over);
    EXPECT_EQ(bar.backBuffer().pixelColor(thumbMiddle), QColor(30, 30, 30)) << "hover colour";
    EXPECT_TRUE(timer(bar, "tmrHoverCheck")->isActive());
    bar.tmrHoverCheck_Timer();
    EXPECT_EQ(bar.backBuffer().pixelColor(thumbMiddle), QColor(30, 30, 30)) << "still over it";
    // With no widget under the pointer the next poll drops the hover colour and stops its own
    // timer, so an idle bar does not keep polling.
    setWidgetUnderCursorLookup([] { return nullptr; });
    bar.tmrHoverCheck_Timer();
    EXPECT_EQ(bar.backBuffer().pixelColor(thumbMiddle), QColor(20, 20, 20));
    EXPECT_FALSE(timer(bar, "tmrHoverCheck")->isActive());
    // The first function set here captured the fixture. An empty one puts the default back, so
    // that later tests do not inherit a faked pointer.
    setWidgetUnderCursorLookup({});
}

TEST(BarPaint, AZeroSizedBarDoesNotPaint)
{
    QWidget holder;
    ctlTcrollBar bar(&holder);
    // An image of zero width is null and cannot be painted on, so neither setting the value nor
    // Refresh may try to draw or replace the buffer.
    bar.resize(0, 16);
    bar.setValue(5);
    bar.Refresh();
    EXPECT_EQ(bar.backBuffer().width(), 100) << "the face of the last positive size stays";
}

TEST(Wheel, NotchesOfADistance)
{
    struct Row {
        int delta, notches;
    };
    // Whole notches are counted and the rest is dropped, so 180 is 1. A turn of less than a notch
    // still counts as one in its direction, which keeps wheels that report 30 or 60 at a time
    // working; only 0 gives none.
    const Row rows[] = {{120, 1}, {240, 2}, {180, 1}, {60, 1}, {30, 1}, {-30, -1}, {-120, -1}, {0, 0}};
    for (const Row &r : rows)
        EXPECT_EQ(WheelNotches(r.delta), r.notches) << r.delta;
}

// A small widget tree: window, frame, canvas, and inside the canvas a block and two bars. The
// parents own their children, so `window` has to come first and nothing is deleted by hand. The
// counting widgets show how far an event travelled even when a bar has already moved.
struct Routing : ::testing::Test {
    QWidget window;
    Counting *frame = new Counting(&window);
    Counting *canvas = new Counting(frame);
    QWidget *block = new QWidget(canvas);
    ctlTcrollBar *VScroll1 = new ctlTcrollBar(canvas);
    ctlTcrollBar *HScroll1 = new ctlTcrollBar(canvas);

    void SetUp() override
    {
        window.resize(400, 300);
        frame->setGeometry(0, 0, 400, 300);
        canvas->setGeometry(10, 10, 300, 200);
        block->setGeometry(50, 50, 40, 30);
        VScroll1->setGeometry(284, 0, 16, 200);
        VScroll1->setOrientation(1);
        HScroll1->setGeometry(0, 184, 284, 16);
        for (ctlTcrollBar *bar : {VScroll1, HScroll1}) {
            bar->setWheelChange(10);
            bar->setMax(500);
            // Starting in the middle of the range leaves room for a step in both directions, so
            // clamping cannot hide a wrong one.
            bar->setValue(250);
        }
        VScroll1->TrackMouseWheelOnHwnd(canvas, false);
        HScroll1->TrackMouseWheelOnHwnd(canvas, true);
    }
    // The wheel records belong to the program and not to the fixture; left in place they would
    // still name widgets that are destroyed with it.
    void TearDown() override { UnsubclassAll(); }
};

TEST_F(Routing, PlainWheelMovesTheVerticalBarShiftTheHorizontalOnceEach)
{
    // One notch towards the user times a wheel step of 10 gives 260. The hook only watches: it
    // moves the bar but does not take the event away from the canvas.
    deliverWheel(canvas, {100, 100}, {0, -120}, Qt::NoModifier);
    EXPECT_EQ(VScroll1->Value(), 260);
    EXPECT_EQ(HScroll1->Value(), 250);
    EXPECT_EQ(canvas->wheels, 1) << "the canvas still gets the event";
    EXPECT_EQ(frame->wheels, 1) << "and its parent after it";

    // The frame is hooked too: the same turn reaching it moves nothing again.
    ctlTcrollBar other;
    other.TrackMouseWheelOnHwnd(frame, true);
    // With the turn in the horizontal part of the angle, -120 there must count like -120 in the
    // vertical part, one step of 10 forwards. The frame gets the same event next and has a bar
    // waiting for Shift, which must stay at 0.
    deliverWheel(canvas, {100, 100}, {-120, 0}, Qt::ShiftModifier); // Shift turns the wheel sideways
    EXPECT_EQ(HScroll1->Value(), 260) << "moved once for one turn";
    EXPECT_EQ(VScroll1->Value(), 260);
    EXPECT_EQ(other.Value(), 0);
    EXPECT_EQ(canvas->wheels, 2);

    // Over the frame outside the canvas the frame's bar moves.
    other.setMax(100);
    other.setValue(50);
    // The point (350, 250) is outside the canvas, which ends at 310 and 210. This bar has no wheel
    // step set, so one notch moves it by the small step: 50 - 1 = 49.
    deliverWheel(frame, {350, 250}, {0, 120}, Qt::ShiftModifier);
    EXPECT_EQ(other.Value(), 49);
    EXPECT_EQ(HScroll1->Value(), 260);
}

TEST_F(Routing, AChildOfTheWindowCountsAsTheWindow)
{
    // The block is not registered itself; the turn is credited to the canvas around it. Two
    // notches away from the user take 250 to 230.
    deliverWheel(block, {5, 5}, {0, 240}, Qt::NoModifier);
    EXPECT_EQ(VScroll1->Value(), 230);
    // A quarter of a notch is still one full step, 230 to 220. The pointer being over the bar must
    // not make it move twice.
    deliverWheel(VScroll1, {5, 5}, {0, 30}, Qt::NoModifier); // over the bar itself; part of a notch
    EXPECT_EQ(VScroll1->Value(), 220);
}

TEST_F(Routing, RegistrationsKeepTheirOrder)
{
    // Counted first and compared afterwards, so the test does not depend on how many records
    // exist.
    const int before = WheelTargetCount();
    VScroll1->TrackMouseWheelOnHwnd(canvas, true); // again: one record, Shift now
    EXPECT_EQ(WheelTargetCount(), before);
    // Both bars now ask for Shift on the same canvas. The vertical one kept its earlier place in
    // the order when it was registered again, so it gets the turn and the other does not move.
    deliverWheel(canvas, {100, 100}, {0, -120}, Qt::ShiftModifier);
    EXPECT_EQ(VScroll1->Value(), 260) << "the first record that fits wins";
    EXPECT_EQ(HScroll1->Value(), 250);

    // Detaching removes this bar's record but not the hook on the canvas, because the horizontal
    // bar still relies on it.
    VScroll1->DetachMouseWheel();
    EXPECT_EQ(WheelTargetCount(), before - 1);
    EXPECT_EQ(SubclassedWindowCount(), 1) << "the window stays hooked";
    deliverWheel(canvas, {100, 100}, {0, -120}, Qt::ShiftModifier);
    EXPECT_EQ(HScroll1->Value(), 260);

    UnsubclassAll();
    EXPECT_EQ(WheelTargetCount(), 0);
    deliverWheel(canvas, {100, 100}, {0, -120}, Qt::ShiftModifier);
    EXPECT_EQ(HScroll1->Value(), 260);
    // All three turns reached the canvas, the last one without any hook, so removing the hooks
    // leaves normal delivery intact.
    EXPECT_EQ(canvas->wheels, 3);
}

// ---- What the controls read back and how their hover ends ----------------------

// A property set in code reads back as set: a button made in code is
// captioned with its name until a caption is given, and a scroll bar keeps
// the orientation value it was given last.
TEST(ControlProperties, ReadBackWhatWasSet)
{
    struct Row {
        const char *what;
        // Each function makes its own control, so no row sees what another one set.
        std::function<QString()> setAndRead;
        QString expected;
    };
    const Row rows[] = {
        {"a button named in code", [] {
             XpBs b;
             b.setObjectName("cmdGo");
             return b.Caption();
         }, "cmdGo"},
        {"a button renamed before its caption", [] {
             XpBs b;
             b.setObjectName("cmdGo");
             b.setObjectName("cmdStop");
             return b.Caption();
         }, "cmdStop"},
        {"a caption given keeps its text when the button is renamed", [] {
             // The access key O comes from the letter after the ampersand in the caption, and the
             // later name has no say in it.
             XpBs b;
             b.setCaption("&OK");
             b.setObjectName("cmdOK");
             return b.Caption() + " " + b.AccessKey();
         }, "&OK O"},
        {"an empty caption given stays empty", [] {
             XpBs b;
             b.setObjectName("cmdPicture");
             b.setCaption("");
             b.setObjectName("cmdPicture2");
             return b.Caption();
         }, ""},
        {"the name's access key", [] {
             XpBs b;
             b.setObjectName("&Go");
             return QString(b.AccessKey());
         }, "G"},
        {"orientation 1 then 2", [] {
             // The values 1 and 2 are both vertical, so a setter that stored just vertical or
             // horizontal would read back wrongly here.
             ctlTcrollBar bar;
             bar.setOrientation(1);
             bar.setOrientation(2);
             return QString::number(bar.Orientation());
         }, "2"},
        {"orientation 2 then 0", [] {
             ctlTcrollBar bar;
             bar.setOrientation(2);
             bar.setOrientation(0);
             return QString::number(bar.Orientation());
         }, "0"},
        {"orientation -1 then 1", [] {
             ctlTcrollBar bar;
             bar.setOrientation(-1);
             bar.setOrientation(1);
             return QString::number(bar.Orientation());
         }, "1"},
    };
    for (const Row &r : rows)
        EXPECT_EQ(r.setAndRead(), r.expected) << r.what;

    // Another vertical value lays the bar out the same way.
    ctlTcrollBar bar;
    // 232 px are 3480 twips, less two buttons of 240, which leaves the track of 3000 checked
    // below.
    bar.resize(16, 232);
    bar.setOrientation(1);
    bar.Refresh();
    const int thumb = bar.ThumbLength();
    bar.setOrientation(2);
    bar.Refresh();
    EXPECT_EQ(bar.ThumbLength(), thumb);
    EXPECT_EQ(bar.TrackLength(), 3000);
}

// Some desktops stop updating the pointer position once the pointer has
// left the program's windows, so a poll keeps finding the control under
// it: Qt's leave event ends the hover look of the button, the scroll bar
// and the combo boxes all the same, and their poll timers stop.
TEST(ControlHover, TheLeaveEventEndsTheHoverLook)
{
    struct Row {
        const char *what;
        // The control is returned through a reference so that it is set before the mouse move is
        // sent; the lookup installed below reads that same variable.
        std::function<void(QWidget &host, QWidget *&control)> make; // the control, hovered
        std::function<bool(QWidget *control)> hovered;       // its hover look shows
        std::function<bool(QWidget *control)> pollRunning;   // its hover poll runs
    };
    // These are static so that the check functions in the table can use them without capturing
    // anything, and the same goes for `skin`.
    static QImage normal(4, 4, QImage::Format_RGB32), hover(4, 4, QImage::Format_RGB32);
    normal.fill(Qt::red);
    hover.fill(Qt::green);
    static ThemedComboBox *skin = nullptr;
    auto moveOver = [](QWidget *w, QPointF p) {
        QMouseEvent e(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    const Row rows[] = {
        {"button",
         [&](QWidget &host, QWidget *&control) {
             auto *b = new XpBs(&host);
             // This must come before moveOver: until then the lookup would answer null, as if the
             // pointer were over nothing.
             control = b;
             b->setGeometry(0, 0, 60, 23);
             b->setPicture(normal);
             b->setPictureHover(hover);
             moveOver(b, {5, 6});
         },
         [](QWidget *w) { return static_cast<XpBs *>(w)->Picture() == hover; },
         [](QWidget *w) { return w->findChild<QTimer *>("OverTimer")->isActive(); }},
        {"scroll bar",
         [&](QWidget &host, QWidget *&control) {
             auto *bar = new ctlTcrollBar(&host);
             control = bar;
             bar->setGeometry(0, 0, 232, 16);
             bar->setThumbHoverColor(RGB(30, 30, 30));
             // The value is 0, so the thumb lies under this point and the pixel read back shows
             // its hover colour.
             moveOver(bar, {30, 8});
         },
         [](QWidget *w) {
             return static_cast<ctlTcrollBar *>(w)->backBuffer().pixelColor(30, 8) == QColor(30, 30, 30);
         },
         [](QWidget *w) { return w->findChild<QTimer *>("tmrHoverCheck")->isActive(); }},
        {"combo box",
         [&](QWidget &host, QWidget *&control) {
             auto *box = new QComboBox(&host);
             control = box;
             box->addItems({"ON", "OFF"});
             box->setGeometry(0, 0, 120, 24);
             // The host owns the skin, so it goes away with the host at the end of the row.
             skin = new ThemedComboBox(&host);
             QEvent activate(QEvent::WindowActivate);
             QApplication::sendEvent(&host, &activate);
             moveOver(box, {100, 12});
         },
         [](QWidget *w) { return skin->buttonState(static_cast<QComboBox *>(w)) == 2; },
         [](QWidget *) { return skin->hoverTimerActive(); }},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        QWidget host;
        host.resize(300, 60);
        host.show();
        QWidget *control = nullptr;
        // The lookup goes on naming the control even after the leave event, like a desktop with a
        // stale pointer position. A poll alone would therefore keep the hover alive, and only the
        // event can end it.
        setWidgetUnderCursorLookup([&] { return control; });
        r.make(host, control);
        // Without a hover to begin with, the checks after the leave event would pass for nothing,
        // so the test stops here.
        ASSERT_TRUE(r.hovered(control)) << "hovered after the move";
        ASSERT_TRUE(r.pollRunning(control));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(control, &leave);
        EXPECT_FALSE(r.hovered(control)) << "the leave event ends the hover";
        EXPECT_FALSE(r.pollRunning(control));
        // The lookup refers to a variable of this loop pass and must be gone before the pass ends.
        // The skin pointer is cleared too, since the host is about to delete the object.
        setWidgetUnderCursorLookup({});
        skin = nullptr;
    }
}
