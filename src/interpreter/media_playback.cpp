/*
 * Drives one playback on the platform's media backend. A load releases the previous file, asks the
 * backend for the resolved path, and marks it loaded unless another release happened meanwhile.
 * The controls reach the backend only while that mark is set.
 */
#include "interpreter/media_playback.h"

#include "model/block.h"
#include "model/helpers.h"
#include "platform/media_backend.h"
#include "platform/media_files.h"
#include "platform/ui.h"

// CleanUp calls the backend, which must therefore still be usable when this object is destroyed.
MediaPlayback::~MediaPlayback()
{
    CleanUp();
}

bool MediaPlayback::LoadFile(const cBlock &current)
{
    return LoadMediaFile(current.zParam[1]);
}

bool MediaPlayback::LoadMediaFile(const QString &FN)
{
    return load(FN, true);
}

bool MediaPlayback::LoadMediaFileQuietly(const QString &FN)
{
    return load(FN, false);
}

bool MediaPlayback::load(const QString &FN, bool report)
{
    mMediaFileName = FN;
    CleanUp();
    // Read after CleanUp, which raises the count itself; read before it, the comparison below
    // would fail for each load.
    const unsigned generation = mGeneration;
    const bool ok = platform::mediaBackend().load(platform::resolveMediaPath(FN));
    // Leaving before the box and the second CleanUp keeps a newer load's file untouched.
    if (generation != mGeneration)
        return false; // released or replaced while it loaded
    if (ok) {
        mLoaded = true;
        return true;
    }
    if (report)
        platform::ui().messageBox(TranslateText(QStringLiteral("Render error no rendering device found")),
                                  platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                                  TranslateText(QStringLiteral("Error")));
    CleanUp();
    return false;
}

void MediaPlayback::CleanUp()
{
    // Raised even when nothing is loaded, so a load still waiting is abandoned too.
    ++mGeneration;
    mLoaded = false;
    platform::mediaBackend().release();
}

void MediaPlayback::Run()
{
    if (mLoaded)
        platform::mediaBackend().run();
}

void MediaPlayback::Pause()
{
    if (mLoaded)
        platform::mediaBackend().pause();
}

void MediaPlayback::Stop()
{
    // The loaded mark stays set, so Run can start the file again.
    if (mLoaded)
        platform::mediaBackend().stop();
}

double MediaPlayback::Duration() const
{
    return mLoaded ? platform::mediaBackend().duration() : 0.0;
}

double MediaPlayback::CurrentPosition() const
{
    return mLoaded ? platform::mediaBackend().position() : 0.0;
}

void MediaPlayback::setCurrentPosition(double seconds)
{
    if (mLoaded)
        platform::mediaBackend().setPosition(seconds);
}

void MediaPlayback::setVolume(int hundredthsOfDb)
{
    if (mLoaded)
        platform::mediaBackend().setVolume(hundredthsOfDb);
}
