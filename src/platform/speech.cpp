#include "platform/speech.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTextToSpeech>
#include <QTimer>
#include <algorithm>

namespace platform {
namespace {

SilentSpeech gSilent;
Speech *gSpeech = &gSilent;

} // namespace

int speechWaitBoundMs(const QString &text)
{
    // Slow voices read about eight characters a second; allow a third of
    // that and cap the wait at two minutes.
    const qint64 bound = 5000 + 400 * static_cast<qint64>(text.size());
    return static_cast<int>(std::min<qint64>(bound, 120000));
}

QtSpeech::QtSpeech() = default;
QtSpeech::~QtSpeech() = default;

bool QtSpeech::speak(const QString &text)
{
    if (!QCoreApplication::instance())
        return false;
    if (!mVoice) {
        mVoice = std::make_unique<QTextToSpeech>();
        // Engines report their start-up through the event loop.
        QElapsedTimer started;
        started.start();
        while (mVoice->state() != QTextToSpeech::Ready && mVoice->state() != QTextToSpeech::Error
               && started.elapsed() < kSpeechStartBoundMs)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    }
    if (mVoice->state() == QTextToSpeech::Error)
        return false;
    // What is still queued is dropped first.
    mVoice->stop();

    QEventLoop loop;
    bool speaking = false;
    bool done = false;
    const auto connection =
        QObject::connect(mVoice.get(), &QTextToSpeech::stateChanged, &loop, [&](QTextToSpeech::State state) {
            if (state == QTextToSpeech::Speaking) {
                speaking = true;
            } else if (state == QTextToSpeech::Error || (speaking && state == QTextToSpeech::Ready)) {
                done = true;
                loop.quit();
            }
        });
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
    QTimer startBound;
    startBound.setSingleShot(true);
    QObject::connect(&startBound, &QTimer::timeout, &loop, [&] {
        if (!speaking)
            loop.quit();
    });
    bound.start(speechWaitBoundMs(text));
    startBound.start(kSpeechStartBoundMs);
    mVoice->say(text);
    if (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    QObject::disconnect(connection);
    if (!done) {
        // Never started, or still speaking at the bound: give up on this line.
        mVoice->stop();
        return speaking;
    }
    return mVoice->state() != QTextToSpeech::Error;
}

Speech &speech()
{
    return *gSpeech;
}

void setSpeech(Speech *impl)
{
    gSpeech = impl ? impl : &gSilent;
}

} // namespace platform
