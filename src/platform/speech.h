#pragma once
// Spoken output: the system's default voice reads a line aloud. The core
// speaks through this seam; the program installs the voice of the desktop's
// speech service, tests install a fake, and until one is installed nothing
// is spoken.
#include <QString>
#include <memory>

class QTextToSpeech;

namespace platform {

class Speech {
public:
    virtual ~Speech() = default;
    // Drops whatever is still queued, speaks the text and returns once it
    // has been spoken. The caller's interface stays blocked meanwhile (no
    // user input is taken; timers and painting go on). False when nothing
    // could be spoken (no speech service, no voice, an engine error).
    virtual bool speak(const QString &text) = 0;
};

// Speaks nothing and says so.
class SilentSpeech : public Speech {
public:
    bool speak(const QString &) override { return false; }
};

// The desktop's speech service through Qt's text-to-speech engines. A
// spoken line is waited for at most `speechWaitBoundMs(text)`, so a service
// that never reports the end cannot hang the caller.
class QtSpeech : public Speech {
public:
    QtSpeech();
    ~QtSpeech() override;
    bool speak(const QString &text) override;

private:
    std::unique_ptr<QTextToSpeech> mVoice;
};

// The longest wait for one spoken line: a start-up allowance plus a
// generous time per character.
int speechWaitBoundMs(const QString &text);
// The longest wait for the engine to begin speaking.
constexpr int kSpeechStartBoundMs = 4000;

Speech &speech();
void setSpeech(Speech *impl); // nullptr: back to silence

} // namespace platform
