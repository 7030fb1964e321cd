#pragma once
// The seam of media playback: sound and video files played beside a run.
//
// Who calls it: the main window's one playback (interpreter/media_playback.h),
// which the MEDIA and AudioPlayer blocks, the Media Control window and the
// Home Automation alarm share. Nothing else talks to a backend.
//
// What it promises: one loaded file at a time. `load` gives up what was
// loaded before, then loads the new file and returns only once it is loaded
// (true) or has failed (false): a missing, unreadable or unplayable file, or
// a player that did not answer within the load bound. Nothing plays until
// `run`. Pending events run while `load` waits, as in the program's other
// waits; a `load` or `release` from inside that wait ends the first load as
// failed. Without a loaded file every other call does nothing and reads 0.
// Positions and durations are seconds; the volume is in hundredths of a
// decibel, -10000 (silence) to 0 (full), as the Windows program's audio
// interface took it.
//
// The program installs QtMediaBackend; until then (and in tests that want
// no sound) NoMediaBackend fails every load. Tests install the recording
// fake of tests/support/recording_media.h.
#include <QString>
#include <memory>

namespace platform {

class MediaBackend {
public:
    virtual ~MediaBackend() = default;
    virtual bool load(const QString &path) = 0;
    virtual void run() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual double position() = 0;
    virtual void setPosition(double seconds) = 0;
    virtual double duration() = 0;
    virtual void setVolume(int hundredthsOfDb) = 0;
    // Stops and gives up the loaded file (a video window closes).
    virtual void release() = 0;
};

// No playback device: every load fails.
class NoMediaBackend : public MediaBackend {
public:
    bool load(const QString &) override { return false; }
    void run() override {}
    void pause() override {}
    void stop() override {}
    double position() override { return 0; }
    void setPosition(double) override {}
    double duration() override { return 0; }
    void setVolume(int) override {}
    void release() override {}
};

// The longest wait for a file to load.
constexpr int kMediaLoadBoundMs = 5000;

// The linear gain (0..1) of a volume in hundredths of a decibel; -10000 and
// below are silence, 0 and above full.
double linearVolume(int hundredthsOfDb);

// Qt Multimedia's player on its GStreamer backend, with the desktop's
// default audio output. A file with video shows in a plain window of its
// own while it is loaded.
class QtMediaBackend : public MediaBackend {
public:
    QtMediaBackend();
    ~QtMediaBackend() override;
    bool load(const QString &path) override;
    void run() override;
    void pause() override;
    void stop() override;
    double position() override;
    void setPosition(double seconds) override;
    double duration() override;
    void setVolume(int hundredthsOfDb) override;
    void release() override;

    // Whether the loaded file has pictures (its video window shows on run).
    bool hasVideo() const;
    // Tests shorten the load bound.
    void setLoadBoundMs(int ms) { mLoadBoundMs = ms; }

private:
    struct Loaded;
    std::unique_ptr<Loaded> mLoaded;
    unsigned mGeneration = 0;
    int mLoadBoundMs = kMediaLoadBoundMs;
};

MediaBackend &mediaBackend();
void setMediaBackend(MediaBackend *impl); // nullptr: back to no device

} // namespace platform
