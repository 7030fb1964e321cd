// The media blocks:
//   MEDIA        z1 file path, z2 variable: plays the file from its start
//                and sets the variable to "".
//   AudioPlayer  z1 file path, z2 "Play" or "Stop" (exactly): Play loads
//                and plays the file, Stop stops what plays and keeps it
//                loaded; anything else does nothing.
// Both pass over their failures (skip errors) and go on along the first
// line at once: playback runs beside the flowchart. A load that fails has
// shown its box already, and what follows it is skipped without another.
#include "interpreter/interpreter.h"
#include "interpreter/media_playback.h"
#include "model/block.h"

namespace {

void mediaBlock(Interpreter &run, cBlock &block, MediaPlayback &playback)
{
    run.skipErrors([&] { playback.LoadFile(block); });
    run.skipErrors([&] { playback.Run(); });
    run.skipErrors([&] { playback.setCurrentPosition(0); });
    // The failure box lets events run: the run may have ended meanwhile.
    if (!run.gCurrentBlock)
        return;
    run.skipErrors([&] { run.setVar(block.zParam[2], QString()); });
    run.skipErrors([&] { run.leaveBy(); });
}

void audioPlayerBlock(Interpreter &run, cBlock &block, MediaPlayback &playback)
{
    const QString action = block.zParam[2];
    if (action == QStringLiteral("Play")) {
        run.skipErrors([&] {
            playback.mMediaFileName = block.zParam[1];
            playback.LoadFile(block);
        });
        run.skipErrors([&] { playback.Run(); });
    } else if (action == QStringLiteral("Stop")) {
        run.skipErrors([&] { playback.Stop(); });
    }
    if (!run.gCurrentBlock)
        return;
    run.skipErrors([&] { run.leaveBy(); });
}

} // namespace

void connectMediaPlayback(Interpreter &run, MediaPlayback &playback)
{
    run.blocks().registerBlock(QStringLiteral("MEDIA"),
                               [&playback](Interpreter &r, cBlock &b) { mediaBlock(r, b, playback); });
    run.blocks().registerBlock(QStringLiteral("AudioPlayer"),
                               [&playback](Interpreter &r, cBlock &b) { audioPlayerBlock(r, b, playback); });
    QObject::connect(&run, &Interpreter::mediaStopRequested, &run, [&playback] {
        playback.Stop();
        playback.CleanUp();
    });
}
