#pragma once
// Short sounds played while the user works (the push button's click). The
// controls play through this seam and never wait for a sound: the program
// installs the desktop's sound output, tests install a recorder, and until
// one is installed nothing plays. A missing or unreadable file plays
// nothing and reports nothing.
#include <QString>
#include <map>
#include <memory>

class QSoundEffect;

namespace platform {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Starts playing the file (a full path) and returns at once.
    virtual void play(const QString &file) = 0;
};

class SilentSound : public SoundPlayer {
public:
    void play(const QString &) override {}
};

// Qt's low-latency sound effects, one loaded effect per file.
class QtSoundPlayer : public SoundPlayer {
public:
    QtSoundPlayer();
    ~QtSoundPlayer() override;
    void play(const QString &file) override;

private:
    std::map<QString, std::unique_ptr<QSoundEffect>> mEffects;
};

// A sound file named as the Windows program named it (".\resources\click.wav")
// as a full path: relative names count from the program folder.
QString soundFilePath(const QString &name);

SoundPlayer &sound();
void setSound(SoundPlayer *impl); // nullptr: back to silence

} // namespace platform
