#pragma once
// A launcher for tests: records what the program would start, and answers
// with a scripted result (started, unless told otherwise). Installed while
// it lives.
#include "platform/launcher.h"

#include <QString>
#include <vector>

class RecordingLauncher : public platform::Launcher {
public:
    struct Launch {
        QString path;
        QString workingFolder;
    };

    RecordingLauncher() { platform::setLauncher(this); }
    ~RecordingLauncher() override { platform::setLauncher(nullptr); }
    RecordingLauncher(const RecordingLauncher &) = delete;
    RecordingLauncher &operator=(const RecordingLauncher &) = delete;

    std::vector<Launch> launches;
    int result = platform::kLaunched;

    int launch(const QString &path, const QString &workingFolder) override
    {
        launches.push_back({path, workingFolder});
        return result;
    }
};
