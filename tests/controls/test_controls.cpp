#include "controls/tcroll_bar.h"
#include "controls/xp_button.h"
#include "support/printers.h"

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct Bar : ::testing::Test {
    ctlTcrollBar bar;
    int changes = 0, scrolls = 0;
    std::vector<int> seen; // Value as the change handler sees it

    void SetUp() override
    {
        QObject::connect(&bar, &ctlTcrollBar::Change, [this] {
            ++changes;
            seen.push_back(bar.Value());
        });
        QObject::connect(&bar, &ctlTcrollBar::Scroll, [this] { ++scrolls; });
    }
};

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
    bar.setMin(60);
    EXPECT_EQ(bar.Max(), 60);
    EXPECT_EQ(bar.Value(), 60);
    bar.setMax(10);
    EXPECT_EQ(bar.Min(), 10);
    EXPECT_EQ(changes, 0);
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
    bar.TrackMouseWheelOnHwnd(&canvas, false);
    horizontal.TrackMouseWheelOnHwnd(&canvas, true);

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
    bar.setValue(70);
    EXPECT_EQ(bar.Value(), 70) << "code can still set it";

    bar.setEnabledState(true);
    UnsubclassAll();
    sendWheel(canvas, -1, Qt::NoModifier);
    EXPECT_EQ(bar.Value(), 70) << "hooks are gone after UnsubclassAll";
}

TEST_F(Bar, WheelChangeZeroStepsBySmallChange)
{
    bar.setSmallChange(2);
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
    button.setEnabledState(false);
    EXPECT_FALSE(button.Enabled());
    button.performClick();
    EXPECT_EQ(clicks, 1);
    button.setBackColor(0x0000FF);
    EXPECT_EQ(button.BackColor(), 0x0000FFu);
}
