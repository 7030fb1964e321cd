/*
 * Plays sound files through one program-wide player, which stays silent until setSound installs
 * another without taking ownership; QtSoundPlayer keeps one effect per path, so a repeated sound
 * reuses it.
 */
#include "platform/sound.h"

#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace platform {
namespace {

SilentSound gSilent;
SoundPlayer *gSound = &gSilent;

} // namespace

QtSoundPlayer::QtSoundPlayer() = default;
QtSoundPlayer::~QtSoundPlayer() = default;

void QtSoundPlayer::play(const QString &file)
{
    // Tested before the map is touched, so a missing file leaves no entry and can still play once
    // it exists.
    if (!QFileInfo(file).isFile())
        return;
    auto &effect = mEffects[file];
    if (!effect) {
        effect = std::make_unique<QSoundEffect>();
        effect->setSource(QUrl::fromLocalFile(file));
    }
    // An effect still loading starts once it is ready; a broken file never does.
    effect->play();
}

QString soundFilePath(const QString &name)
{
    QString path = name;
    path.replace('\\', '/');
    if (path.isEmpty() || QDir::isAbsolutePath(path))
        return QDir::cleanPath(path);
    return QDir::cleanPath(underProgramFolder(path));
}

SoundPlayer &sound()
{
    return *gSound;
}

void setSound(SoundPlayer *impl)
{
    gSound = impl ? impl : &gSilent;
}

} // namespace platform
