#include "platform/media_backend.h"

#include "platform/clock.h"

#include <QAudio>
#include <QAudioOutput>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QMediaPlayer>
#include <QPainter>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <QWidget>
#include <cmath>

namespace platform {
namespace {

NoMediaBackend gNone;
MediaBackend *gBackend = &gNone;

// The plain window a file with pictures plays in: it shows the newest frame,
// scaled to the window with its proportions kept, on black.
class VideoWindow : public QWidget {
public:
    explicit VideoWindow(const QString &title)
    {
        setObjectName(QStringLiteral("VideoWindow"));
        setWindowTitle(title);
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(320, 240);
        QObject::connect(&mSink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) {
            const QImage image = frame.toImage();
            if (image.isNull())
                return;
            if (mFrame.isNull()) {
                // The first picture sizes the window: its own size, small
                // pictures enlarged and large ones reduced to fit.
                QSize size = image.size();
                if (size.width() < 320 && size.height() < 240)
                    size = size.scaled(320, 240, Qt::KeepAspectRatio);
                else if (size.width() > 1280 || size.height() > 960)
                    size = size.scaled(1280, 960, Qt::KeepAspectRatio);
                resize(size);
            }
            mFrame = image;
            update();
        });
    }
    QVideoSink *sink() { return &mSink; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        if (mFrame.isNull())
            return;
        const QSize size = mFrame.size().scaled(this->size(), Qt::KeepAspectRatio);
        const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, mFrame);
    }

private:
    QVideoSink mSink;
    QImage mFrame;
};

} // namespace

double linearVolume(int hundredthsOfDb)
{
    if (hundredthsOfDb <= -10000)
        return 0.0;
    if (hundredthsOfDb >= 0)
        return 1.0;
    return QAudio::convertVolume(hundredthsOfDb / 100.0, QAudio::DecibelVolumeScale, QAudio::LinearVolumeScale);
}

// What one loaded file holds: the player with its audio output, and the
// window its pictures would show in.
struct QtMediaBackend::Loaded {
    QMediaPlayer *player = nullptr; // owns the audio output
    QAudioOutput *audio = nullptr;
    VideoWindow *video = nullptr;
    bool hasVideo = false;

    ~Loaded()
    {
        player->stop();
        delete player; // before the window whose sink it feeds
        delete video;
    }
};

QtMediaBackend::QtMediaBackend()
{
    // GStreamer plays what the Debian packages of the program install; a
    // user's own choice of backend is kept.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
}

QtMediaBackend::~QtMediaBackend()
{
    release();
}

bool QtMediaBackend::load(const QString &path)
{
    release();
    const unsigned generation = ++mGeneration;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || !info.isReadable() || !QCoreApplication::instance())
        return false;

    auto loaded = std::make_unique<Loaded>();
    loaded->player = new QMediaPlayer;
    loaded->audio = new QAudioOutput(loaded->player);
    loaded->player->setAudioOutput(loaded->audio);
    loaded->video = new VideoWindow(info.fileName());
    loaded->player->setVideoOutput(loaded->video->sink());

    // The player answers through the event loop: loaded, or failed.
    enum Outcome { Waiting, Done, Failed };
    auto outcome = std::make_shared<Outcome>(Waiting);
    QMediaPlayer *player = loaded->player;
    QObject::connect(player, &QMediaPlayer::mediaStatusChanged, player, [outcome](QMediaPlayer::MediaStatus s) {
        if (*outcome != Waiting)
            return;
        if (s == QMediaPlayer::LoadedMedia || s == QMediaPlayer::BufferedMedia)
            *outcome = Done;
        else if (s == QMediaPlayer::InvalidMedia)
            *outcome = Failed;
    });
    QObject::connect(player, &QMediaPlayer::errorOccurred, player, [outcome](QMediaPlayer::Error error) {
        if (*outcome == Waiting && error != QMediaPlayer::NoError)
            *outcome = Failed;
    });
    mLoaded = std::move(loaded);
    player->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));

    QElapsedTimer waited;
    waited.start();
    while (*outcome == Waiting && generation == mGeneration && waited.elapsed() < mLoadBoundMs)
        pumpEventsFor(20);
    if (generation != mGeneration)
        return false; // released or replaced meanwhile: that call owns the state now
    if (*outcome != Done) {
        release(); // failed, or no answer within the bound
        return false;
    }
    mLoaded->hasVideo = player->hasVideo();
    return true;
}

void QtMediaBackend::run()
{
    if (!mLoaded)
        return;
    mLoaded->player->play();
    if (mLoaded->hasVideo) {
        mLoaded->video->show();
        mLoaded->video->raise();
    }
}

void QtMediaBackend::pause()
{
    if (mLoaded)
        mLoaded->player->pause();
}

void QtMediaBackend::stop()
{
    if (mLoaded)
        mLoaded->player->stop();
}

double QtMediaBackend::position()
{
    return mLoaded ? mLoaded->player->position() / 1000.0 : 0.0;
}

void QtMediaBackend::setPosition(double seconds)
{
    if (!mLoaded)
        return;
    if (!std::isfinite(seconds) || seconds < 0)
        seconds = 0;
    mLoaded->player->setPosition(static_cast<qint64>(std::llround(std::min(seconds, 1e12) * 1000.0)));
}

double QtMediaBackend::duration()
{
    return mLoaded ? mLoaded->player->duration() / 1000.0 : 0.0;
}

void QtMediaBackend::setVolume(int hundredthsOfDb)
{
    if (mLoaded)
        mLoaded->audio->setVolume(static_cast<float>(linearVolume(hundredthsOfDb)));
}

void QtMediaBackend::release()
{
    ++mGeneration;
    mLoaded.reset();
}

bool QtMediaBackend::hasVideo() const
{
    return mLoaded && mLoaded->hasVideo;
}

MediaBackend &mediaBackend()
{
    return *gBackend;
}

void setMediaBackend(MediaBackend *impl)
{
    gBackend = impl ? impl : &gNone;
}

} // namespace platform
