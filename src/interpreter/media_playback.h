#pragma once
// MediaPlayback: the program's one playback of a sound or video file.
//
// The main window owns one and shares it: the MEDIA and AudioPlayer blocks
// load and start files through it (media_blocks.cpp), the Media Control
// window (Form8) plays, pauses, stops, seeks and sets the volume of what it
// holds, and the Home Automation panel plays its alarm with
// `LoadMediaFile(path)`, `Run()`, `setCurrentPosition(0)`.
//
// Every load replaces the playback before it. A file that cannot be loaded
// (missing, unreadable, unplayable, or a player that does not answer within
// the load bound) shows one box, "Render error no rendering device found"
// (title "Error", exclamation icon, OK), and leaves nothing loaded. Without
// a loaded file the controls do nothing and read 0, so a caller never has
// to ask first. Playback goes on by itself after Run; nothing waits for it.
//
// The playing itself is the backend's (platform/media_backend.h): the
// program's Qt player, or a test's recording fake.
#include <QString>

class Interpreter;
class cBlock;

class MediaPlayback {
public:
    MediaPlayback() = default;
    // Ends what plays.
    ~MediaPlayback();
    MediaPlayback(const MediaPlayback &) = delete;
    MediaPlayback &operator=(const MediaPlayback &) = delete;

    // The path of the file the last load was for.
    QString mMediaFileName;

    // Loads the current block's first parameter (the block's file path).
    // The Windows program passed a flag here that it never read.
    bool LoadFile(const cBlock &current);
    // Remembers the path, releases the playback, then loads the file; a
    // Windows path of an old flowchart is looked up in the media folder
    // (platform/media_files.h). True when it is loaded; else the box above.
    bool LoadMediaFile(const QString &FN);
    // The same without the box: a caller that plays a sound of its own
    // (the Home Automation alarm) reports a failure itself.
    bool LoadMediaFileQuietly(const QString &FN);
    // Releases the playback: it stops, and nothing is loaded afterwards.
    void CleanUp();

    // A file is loaded.
    bool loaded() const { return mLoaded; }

    // The controls of the loaded file (nothing without one).
    void Run();
    void Pause();
    void Stop();
    // Seconds.
    double Duration() const;
    double CurrentPosition() const;
    void setCurrentPosition(double seconds);
    // Hundredths of a decibel: -10000 silence .. 0 full.
    void setVolume(int hundredthsOfDb);

private:
    bool load(const QString &FN, bool report);

    bool mLoaded = false;
    // Counts releases, so that a load that a newer load or a release
    // overtook while it waited gives up quietly.
    unsigned mGeneration = 0;
};

// Gives a run the MEDIA and AudioPlayer blocks on this playback, and makes
// its Stop command stop and release it (a run that ends otherwise leaves
// the file playing). The main window calls it for its interpreter; tests
// call it for theirs.
void connectMediaPlayback(Interpreter &run, MediaPlayback &playback);
