// The Media Control window (Form8) over a recording media backend.
#include "controls/tcroll_bar.h"
#include "interpreter/media_playback.h"
#include "simulation/media_control_window.h"
#include "support/printers.h"
#include "support/recording_media.h"
#include "support/recording_ui.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

TEST(FormatTime, WholeSecondsAsHoursMinutesAndSeconds)
{
    struct Row {
        double seconds;
        const char *expected;
    };
    // Fractions are cut, not rounded, so 59.99 is 59 seconds. Negative values and NaN give zero,
    // hours run past 23 without wrapping, and from 90000 up the result stays at 24:59:59. For 3725
    // the parts are 1 x 3600 + 2 x 60 + 5.
    const Row rows[] = {
        {3725, "01:02:05"},     {0.9, "00:00:00"},      {-3, "00:00:00"},     {0, "00:00:00"},
        {1, "00:00:01"},        {59.99, "00:00:59"},    {60, "00:01:00"},     {86399, "23:59:59"},
        {86400, "24:00:00"},    {89999.5, "24:59:59"},  {90000, "24:59:59"},  {1e300, "24:59:59"},
        {std::numeric_limits<double>::quiet_NaN(), "00:00:00"},
        {-std::numeric_limits<double>::infinity(), "00:00:00"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(FormatTime(row.seconds), row.expected) << row.seconds;
}

TEST(Form8Volume, TheSliderRunsFromSilenceToFull)
{
    // The three points fit slider * 10 - 10000: 500 gives -5000.
    EXPECT_EQ(VolumeFromSlider(0), -10000);
    EXPECT_EQ(VolumeFromSlider(500), -5000);
    EXPECT_EQ(VolumeFromSlider(1000), 0);
}

TEST(Form8Placement, LeftOfTheRightEdgeAndNeverOffTheScreen)
{
    const QSize window(263, 55);
    EXPECT_EQ(Form8Placement(QRect(0, 0, 1920, 1080), window), QPoint(1920 - 263 - 970, (1080 - 55) / 7));
    // Too narrow for 970 px: the window stays on the screen.
    EXPECT_EQ(Form8Placement(QRect(0, 0, 1024, 768), window).x(), 0);
    // x is held at the left edge of the given screen, not at 0: 1920 + 800 - 263 - 970 = 1487 lies
    // left of this screen and becomes 1920.
    EXPECT_EQ(Form8Placement(QRect(1920, 0, 800, 600), window).x(), 1920);
    EXPECT_EQ(Form8Placement(QRect(1920, 0, 1600, 900), window).x(), 1920 + 1600 - 263 - 970);
}

class MediaControl : public ::testing::Test {
protected:
    RecordingUi ui;
    RecordingMediaBackend backend;
    MediaPlayback playback;
    QWidget owner;
    // The owner deletes the form as its child. The owner is declared after playback and backend
    // and so destroyed before them, which keeps the player alive while the form goes.
    Form8 *form = new Form8(playback, &owner);

    void load(const QString &path)
    {
        ASSERT_TRUE(playback.LoadMediaFile(path));
        // Discards the records of the load, so a test compares just what its own clicks cause.
        backend.take();
    }
};

TEST_F(MediaControl, TheWindowAsDesigned)
{
    EXPECT_EQ(form->windowTitle(), "Media Control");
    EXPECT_EQ(form->size(), QSize(263, 55));
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(form->windowType(), Qt::Tool);
    EXPECT_EQ(form->HScroll1->Max(), 240);
    EXPECT_EQ(form->HScroll2->Max(), 1000);
    EXPECT_EQ(form->HScroll2->SmallChange(), 100);
    EXPECT_EQ(form->HScroll2->LargeChange(), 200);
    // The remaining time lies below the client area.
    EXPECT_GE(form->Text1->y(), form->height());
    EXPECT_EQ(form->Timer1->interval(), 1);
    EXPECT_TRUE(form->Timer1->isActive());
}

TEST_F(MediaControl, WithoutMediaNothingReachesThePlayerAndBothTimesAreZero)
{
    form->Command2->click();
    form->Command1->click();
    form->HScroll1->setValue(30);
    form->HScroll2->setValue(500);
    form->Timer1_Timer();
    EXPECT_EQ(form->Text1->text(), "00:00:00");
    EXPECT_EQ(form->Text2->text(), "00:00:00");
    form->Command3->click(); // stop: releases what is not there
    // The list covers the whole test so far, so it also proves that the earlier clicks and slider
    // moves reached nothing.
    EXPECT_EQ(backend.take(), QStringList({"release"}));
}

TEST_F(MediaControl, ButtonsAndSlidersDriveTheLoadedFile)
{
    load("/music/a.wav");
    form->Command2->click();
    form->Command1->click();
    form->HScroll1->setValue(30);
    form->HScroll2->setValue(1000);
    form->HScroll2->setValue(0);
    // Command2 plays and Command1 pauses. The position slider passes its value on unchanged, while
    // the volume slider goes through the mapping tested above, 1000 to 0 and 0 to -10000.
    EXPECT_EQ(backend.take(), QStringList({"run", "pause", "position 30", "volume 0", "volume -10000"}));
    EXPECT_EQ(backend.fakePosition, 30);

    // Stop releases the file: play does nothing until a block loads again.
    form->Command3->click();
    EXPECT_EQ(backend.take(), QStringList({"stop", "release"}));
    form->Command2->click();
    form->HScroll1->setValue(40);
    EXPECT_TRUE(backend.take().isEmpty());
    load("/music/b.wav");
    form->Command2->click();
    EXPECT_EQ(backend.take(), QStringList({"run"}));
}

TEST_F(MediaControl, TheTimerShowsElapsedAndRemainingTimeAndWritesOnlyChanges)
{
    load("/music/a.wav");
    backend.fakeDuration = 100.5;
    backend.fakePosition = 30.2;
    int writes = 0;
    QObject::connect(form->Text2, &QLineEdit::textChanged, [&] { ++writes; });
    form->Timer1_Timer();
    EXPECT_EQ(form->Text2->text(), "00:00:30");
    // 100.5 - 30.2 = 70.3 seconds remain, shown as one minute ten.
    EXPECT_EQ(form->Text1->text(), "00:01:10");
    form->Timer1_Timer();
    backend.fakePosition = 30.9;
    form->Timer1_Timer();
    // 30.2, the repeated call and 30.9 all show 00:00:30, so the field changed once; 31 makes the
    // second change.
    EXPECT_EQ(writes, 1);
    backend.fakePosition = 31;
    form->Timer1_Timer();
    EXPECT_EQ(form->Text2->text(), "00:00:31");
    EXPECT_EQ(writes, 2);
    // Past the end the remaining time stays at zero.
    backend.fakePosition = 200;
    form->Timer1_Timer();
    EXPECT_EQ(form->Text1->text(), "00:00:00");
}

TEST_F(MediaControl, ClosingTheWindowLeavesTheMediaPlaying)
{
    load("/music/a.wav");
    form->Command2->click();
    form->show();
    QPointer<Form8> watched(form);
    form->close();
    // No event loop runs here, so the deletion that close() requested has to be delivered by hand.
    // From here on form must not be used, and watched is the one to ask.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
    EXPECT_TRUE(backend.playing);
    EXPECT_TRUE(playback.loaded());
}
