// The main window's media: the Media Control window's openers, the window's
// interpreter playing MEDIA blocks, and Stop from the toolbar ending them.
#include "editor_fixture.h"

#include "controls/xp_button.h"
#include "editor/main_window_run.h"
#include "interpreter/interpreter.h"
#include "interpreter/media_playback.h"
#include "simulation/media_control_window.h"
#include "support/recording_media.h"

#include "platform/clock.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QToolButton>

namespace {

// Plays media into a recording backend, so the tests read calls and states instead of listening.
// It builds flowcharts block by block with add and joins them by the returned keys. Members are
// destroyed in reverse order, which takes the window away before the backend and the state.
struct MediaWindowTest : ::testing::Test {
    RecordingMediaBackend backend; // outlasts the window's playback
    RecordingUi ui;
    ProgramState state;
    std::unique_ptr<frmMain> window;

    void SetUp() override { window = startWindowForTest(state); }
    void TearDown() override
    {
        window->Form_Unload();
        startupHooks() = {};
    }
    Interpreter &run() { return window->interpreter(); }
    // Puts a block straight into the collection and returns its key for use in AddLine. Parameters
    // are filled from index 1, and all blocks share one position, since these runs follow the
    // lines and not the drawing.
    QString add(const QString &type, const QString &p1 = {}, const QString &p2 = {})
    {
        const QString key = state.theBlockCollection.getFreeTagID();
        const BlockPtr b = state.theBlockCollection.AddShape(0, key, 100, 100);
        b->zAction = type;
        b->zParam[1] = p1;
        b->zParam[2] = p2;
        return key;
    }
};

} // namespace

TEST_F(MediaWindowTest, TheMenuItemAndTheToolbarPictureShowTheOneMediaControl)
{
    auto *item = window->findChild<QAction *>("mnuMedia");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "Media Control Window");
    // The names are collected in menu order, so the two index checks place Media directly between
    // the console and the variable entries.
    QStringList view;
    for (QAction *a : window->runControl().mnuView->actions())
        view << a->objectName();
    EXPECT_EQ(view.indexOf("mnuMedia"), view.indexOf("mnuconsole") + 1);
    EXPECT_EQ(view.indexOf("mnuVariable"), view.indexOf("mnuMedia") + 1);
    ASSERT_NE(window->Image25, nullptr);
    EXPECT_EQ(window->Image25->toolTip(), "Media Control");

    EXPECT_EQ(window->mediaControl(), nullptr);
    item->trigger();
    Form8 *form = window->mediaControl();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->parentWidget(), window.get());
    window->Image25->click();
    // The same pointer shows that the toolbar reuses the open window instead of making a second
    // one.
    EXPECT_EQ(window->mediaControl(), form);
}

TEST_F(MediaWindowTest, TheRunPlaysThroughTheWindowsPlaybackAndToolbarStopEndsIt)
{
    const QString start = add("START"), media = add("MEDIA", "/music/a.wav", "v"), stop = add("STOP");
    state.theLineCollection.AddLine(start, media, {});
    state.theLineCollection.AddLine(media, stop, {});
    window->mnuMedia_Click();
    Form8 *form = window->mediaControl();
    ASSERT_NE(form, nullptr);

    state.gModified = false; // no save question before the run
    run().Run();
    QElapsedTimer t;
    t.start();
    // The run advances through events, so the loop keeps pumping them, for 5 s at most.
    while (run().isRunActive() && t.elapsed() < 5000)
        platform::pumpEventsFor(5);
    ASSERT_FALSE(run().isRunActive());
    // Any message box is a failure here, and its text goes into the report to tell why.
    for (const RecordedBox &b : ui.boxes)
        ADD_FAILURE() << b.text.toStdString();
    EXPECT_TRUE(backend.playing); // the run ended by itself: the sound plays on
    EXPECT_TRUE(window->media().loaded());

    // The window drives the file the block loaded.
    backend.fakeDuration = 10;
    backend.fakePosition = 3;
    form->Timer1_Timer();
    EXPECT_EQ(form->Text2->text(), "00:00:03");
    form->Command1->click();
    form->Command2->click();
    EXPECT_TRUE(backend.playing);

    // take empties the record, so the next one holds just what Stop causes. The run is already
    // over by then, which shows that Stop also ends a sound left playing.
    backend.take();
    window->Image13->performClick(); // Stop
    EXPECT_EQ(backend.take(), QStringList({"stop", "release"}));
    EXPECT_FALSE(window->media().loaded());
    // The fake position is still 3, but with no file loaded the display has to fall back to zero.
    form->Timer1_Timer();
    EXPECT_EQ(form->Text2->text(), "00:00:00");
    EXPECT_TRUE(ui.boxes.empty());
}
