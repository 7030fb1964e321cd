// MEDIA and AudioPlayer over a recording media backend, the playback they
// share, and the failure box over the real player.
#include "interpreter/media_playback.h"
#include "platform/media_backend.h"
#include "run_fixture.h"
#include "support/recording_media.h"
#include "support/temporary_data_root.h"
#include "support/test_settings.h"
#include "support/wav_file.h"

#include <QTemporaryDir>

namespace {

const QString kRenderError = "Render error no rendering device found";

// Joins a run to a backend that records its calls instead of playing, so the tests can check the
// order of the commands as a list of texts. Members are destroyed in reverse order, so the
// playback goes before the backend.
class MediaBlocks : public RunFixture {
protected:
    TemporaryDataRoot root;
    RecordingMediaBackend backend;
    MediaPlayback playback;

    // Blocks of this run and the assertions have to look at the same playback object, so it is
    // connected before a test starts a run.
    MediaBlocks() { connectMediaPlayback(run, playback); }

    // START -> the blocks -> TEST_SET after 1 -> STOP.
    void chain(std::initializer_list<QString> blocks)
    {
        // Takes blocks that already exist and only draws the lines between them. The TEST_SET at
        // the end shows through after that the run got past the blocks under test.
        QString previous = flow.block("START");
        for (const QString &key : blocks) {
            flow.line(previous, key);
            previous = key;
        }
        const QString after = flow.block("TEST_SET", {"after", "1"});
        flow.line(previous, after).line(after, flow.block("STOP"));
    }
    QString media(const QString &path, const QString &variable = "v")
    {
        return flow.block("MEDIA", {path, variable});
    }
    QString audio(const QString &path, const QString &action)
    {
        return flow.block("AudioPlayer", {path, action});
    }
    int renderErrors() const
    {
        int n = 0;
        for (const RecordedBox &box : ui.boxes)
            if (box.text == kRenderError)
                ++n;
        return n;
    }
};

} // namespace

TEST_F(MediaBlocks, MediaPlaysItsFileFromTheStartClearsItsVariableAndMovesOnAtOnce)
{
    // v gets a value first, so the empty v later shows that MEDIA cleared it and not that it was
    // never set.
    const QString set = flow.block("TEST_SET", {"v", "old"});
    const QString m = media("/music/a.wav");
    chain({set, m});
    run.Run();
    // Pausing turns the timer off, and the test then steps by hand until MEDIA is the current
    // block but hasn't run yet.
    run.PauseRun();
    while (run.gCurrentBlock && run.gCurrentBlock->TagID() != m)
        run.timerRunner_Timer();
    ASSERT_TRUE(run.gCurrentBlock);
    // Drops what was recorded on the way here, so the next list holds the calls of the MEDIA step
    // alone.
    backend.take();
    run.timerRunner_Timer();
    EXPECT_EQ(backend.take(), QStringList({"release", "load /music/a.wav", "run", "position 0"}));
    // The next block is current while the file plays on.
    ASSERT_TRUE(run.gCurrentBlock);
    EXPECT_EQ(run.gCurrentBlock->zAction, "TEST_SET");
    EXPECT_TRUE(backend.playing);
    EXPECT_EQ(run.getVar("v"), "");
    EXPECT_EQ(playback.mMediaFileName, "/music/a.wav");

    // A run that ends by itself leaves the sound playing.
    run.ContinueRun();
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(run.getVar("after"), "1");
    EXPECT_TRUE(backend.playing);
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(MediaBlocks, TwoMediaBlocksInARowLeaveOnlyTheSecondPlaying)
{
    chain({media("/music/a.wav"), media("/music/b.wav")});
    runToEnd();
    // No stop is expected between the two files: the release that opens the second load is what
    // gives up the first.
    EXPECT_EQ(backend.calls, QStringList({"release", "load /music/a.wav", "run", "position 0", "release",
                                          "load /music/b.wav", "run", "position 0"}));
    EXPECT_EQ(backend.loadedPath, "/music/b.wav");
    EXPECT_TRUE(backend.playing);
}

TEST_F(MediaBlocks, AFailedLoadShowsTheBoxOnceAndTheRunGoesOnWithoutSound)
{
    backend.failing << "/music/missing.wav";
    chain({media("/music/missing.wav")});
    runToEnd();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, kRenderError);
    EXPECT_EQ(ui.boxes[0].title, "Error");
    EXPECT_EQ(ui.boxes[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(ui.boxes[0].buttons, platform::MsgButtons::OK);
    // Neither run nor rewind reach a player that has nothing loaded.
    EXPECT_EQ(backend.calls, QStringList({"release", "load /music/missing.wav", "release"}));
    EXPECT_FALSE(playback.loaded());
    EXPECT_EQ(run.getVar("after"), "1");
    EXPECT_EQ(run.getVar("v"), "");
    // A file that can't be played is reported in the box alone; it isn't a run error, so the
    // message list stays empty.
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(MediaBlocks, AudioPlayerPlaysStopsAndIgnoresAnyOtherAction)
{
    struct Row {
        QString action;
        QStringList calls;
        bool playing;
        QString loaded;
    };
    // The rows build on each other: Stop needs the file that the first Play loaded, and the
    // ignored actions follow a Stop, so playing would turn true if play were taken for Play. The
    // action is matched with its exact case.
    const Row rows[] = {
        {"Play", {"release", "load /music/a.wav", "run"}, true, "/music/a.wav"},
        {"Stop", {"stop"}, false, "/music/a.wav"}, // stopped, still loaded
        {"play", {}, false, "/music/a.wav"},
        {"STOP", {}, false, "/music/a.wav"},
        {"", {}, false, "/music/a.wav"},
        {"Play", {"release", "load /music/a.wav", "run"}, true, "/music/a.wav"},
    };
    for (const Row &row : rows) {
        // Without this the next chain would add a second START to the blocks of the row before.
        state.theBlockCollection.clear();
        state.theLineCollection.clear();
        chain({audio("/music/a.wav", row.action)});
        backend.take();
        runToEnd();
        EXPECT_EQ(backend.take(), row.calls) << row.action.toStdString();
        EXPECT_EQ(backend.playing, row.playing) << row.action.toStdString();
        EXPECT_EQ(backend.loadedPath, row.loaded) << row.action.toStdString();
        EXPECT_EQ(run.getVar("after"), "1") << row.action.toStdString();
        // Emptied so that a 1 left by this row can't pass for the next one's.
        run.setVar("after", "");
    }
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(MediaBlocks, AudioPlayerStopWithNothingLoadedDoesNothing)
{
    chain({audio("/music/a.wav", "Stop")});
    runToEnd();
    EXPECT_TRUE(backend.calls.isEmpty());
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(run.getVar("after"), "1");
}

TEST_F(MediaBlocks, StopDuringPlaybackStopsAndReleasesIt)
{
    // A block that leads back to itself keeps the run alive; a run that ended by itself would
    // leave the sound playing and not test Stop.
    const QString loop = flow.block("TEST_INC", {"n"});
    const QString m = media("/music/a.wav");
    flow.line(flow.block("START"), m).line(m, loop).line(loop, loop);
    run.Run();
    for (int i = 0; i < 5 && run.isRunActive(); ++i)
        run.timerRunner_Timer();
    ASSERT_TRUE(backend.playing);
    backend.take();
    run.Stop();
    EXPECT_EQ(backend.take(), QStringList({"stop", "release"}));
    EXPECT_FALSE(playback.loaded());
    EXPECT_TRUE(backend.loadedPath.isEmpty());
    // Stop with nothing loaded stops nothing more.
    run.Stop();
    EXPECT_EQ(backend.take(), QStringList({"release"}));
}

TEST_F(MediaBlocks, StopWhileAFileLoadsEndsTheStepThere)
{
    // Events run while a file loads: the user presses Stop meanwhile, and
    // the load fails as the player is released.
    backend.failing << "/music/missing.wav";
    const QString m = media("/music/missing.wav");
    chain({m});
    run.Run();
    run.PauseRun();
    while (run.gCurrentBlock && run.gCurrentBlock->TagID() != m)
        run.timerRunner_Timer();
    // Set only now, so that Stop arrives from inside the load of this step. v must not exist
    // afterwards, because the step has to end before it clears its variable.
    backend.duringLoad = [this] { run.Stop(); };
    run.timerRunner_Timer();
    EXPECT_FALSE(run.isRunActive());
    EXPECT_FALSE(run.vars.exists("v"));
    EXPECT_FALSE(run.vars.exists("after"));
    EXPECT_TRUE(ui.boxes.empty()); // the load was given up, not failed
}

TEST_F(MediaBlocks, AnOldWindowsPathPlaysTheFileOfThatNameInTheMediaFolder)
{
    QTemporaryDir folder;
    writeSetting("MediaFiles/folder", folder.path());
    ASSERT_TRUE(writeToneWav(folder.filePath("ding.wav"), 0.1));
    chain({media("C:\\Program Files\\Quellon\\Tarnwick\\Media Files\\ding.wav")});
    runToEnd();
    // The backend gets the path that was found, while the playback keeps the name exactly as the
    // block gave it.
    EXPECT_EQ(backend.loadedPath, folder.path() + "/ding.wav");
    EXPECT_EQ(playback.mMediaFileName, "C:\\Program Files\\Quellon\\Tarnwick\\Media Files\\ding.wav");
}

// ---- The shared playback over the real player ----

class RealPlayback : public ::testing::Test {
protected:
    RecordingUi ui;
    QTemporaryDir dir;
    platform::QtMediaBackend backend;
    MediaPlayback playback;

    RealPlayback() { platform::setMediaBackend(&backend); }
    ~RealPlayback() override
    {
        // The player is released while its backend is still installed, and the global pointer is
        // taken back before the backend member is destroyed.
        playback.CleanUp();
        platform::setMediaBackend(nullptr);
    }
};

TEST_F(RealPlayback, ASoundLoadsAndWhatCannotPlayGivesTheBox)
{
    ASSERT_TRUE(writeToneWav(dir.filePath("tone.wav"), 1.0, 8000));
    ASSERT_TRUE(playback.LoadMediaFile(dir.filePath("tone.wav")));
    // Duration is in seconds; the one-second tone may be off by 50 ms.
    EXPECT_NEAR(playback.Duration() * 1000, 1000, 50);
    EXPECT_TRUE(ui.boxes.empty());

    QFile text(dir.filePath("x.wav"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("plain text, not a sound");
    text.close();
    // One path exists but holds no sound, the other doesn't exist. Since the tone was loaded
    // before, loaded() being false also shows that a failed load doesn't keep the earlier file.
    for (const QString &path : {dir.filePath("x.wav"), dir.filePath("missing.wav")}) {
        ui.boxes.clear();
        EXPECT_FALSE(playback.LoadMediaFile(path)) << path.toStdString();
        ASSERT_EQ(ui.boxes.size(), 1u) << path.toStdString();
        EXPECT_EQ(ui.boxes[0].text, kRenderError);
        EXPECT_FALSE(playback.loaded());
        EXPECT_EQ(playback.Duration(), 0.0);
        // Nothing loaded: the controls do nothing.
        playback.Run();
        playback.setCurrentPosition(0);
        EXPECT_EQ(playback.CurrentPosition(), 0.0);
    }
}

TEST_F(RealPlayback, APlayerThatNeverAnswersCountsAsFailed)
{
    // A bound too short for any player to answer stands for one that hangs.
    backend.setLoadBoundMs(0);
    // The file is a valid sound, so only the bound can make the load fail.
    ASSERT_TRUE(writeToneWav(dir.filePath("tone.wav"), 1.0, 8000));
    EXPECT_FALSE(playback.LoadMediaFile(dir.filePath("tone.wav")));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, kRenderError);
    EXPECT_FALSE(playback.loaded());
}
