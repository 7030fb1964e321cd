#pragma once
// A media backend for tests: installs itself, records every call in order
// ("load <path>", "run", "pause", "stop", "position 30", "volume -5000",
// "release"), and keeps the state a real player would: the loaded file,
// whether it plays, its position and duration. Loads succeed unless the
// path is listed in `failing` (or `failAll` is set).
#include "platform/media_backend.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

class RecordingMediaBackend : public platform::MediaBackend {
public:
    RecordingMediaBackend() { platform::setMediaBackend(this); }
    ~RecordingMediaBackend() override { platform::setMediaBackend(nullptr); }

    QStringList calls;
    QSet<QString> failing;
    bool failAll = false;
    // Called inside load, as events running during a real load would be.
    std::function<void()> duringLoad;

    QString loadedPath; // "" when nothing is loaded
    bool playing = false;
    double fakePosition = 0;
    double fakeDuration = 0;
    int volume = 0;

    bool load(const QString &path) override
    {
        // What was loaded goes first, as with a real player.
        loadedPath.clear();
        playing = false;
        calls << QStringLiteral("load ") + path;
        if (duringLoad)
            duringLoad();
        if (failAll || failing.contains(path))
            return false;
        loadedPath = path;
        fakePosition = 0;
        return true;
    }
    void run() override
    {
        calls << QStringLiteral("run");
        playing = !loadedPath.isEmpty();
    }
    void pause() override
    {
        calls << QStringLiteral("pause");
        playing = false;
    }
    void stop() override
    {
        calls << QStringLiteral("stop");
        playing = false;
    }
    double position() override { return loadedPath.isEmpty() ? 0 : fakePosition; }
    void setPosition(double seconds) override
    {
        calls << QStringLiteral("position ") + QString::number(seconds);
        if (!loadedPath.isEmpty())
            fakePosition = seconds;
    }
    double duration() override { return loadedPath.isEmpty() ? 0 : fakeDuration; }
    void setVolume(int hundredthsOfDb) override
    {
        calls << QStringLiteral("volume ") + QString::number(hundredthsOfDb);
        volume = hundredthsOfDb;
    }
    void release() override
    {
        calls << QStringLiteral("release");
        loadedPath.clear();
        playing = false;
    }

    // The calls since the last take, and a fresh record.
    QStringList take()
    {
        QStringList all = calls;
        calls.clear();
        return all;
    }
};
