/*
 * Finds the alarm's sound file and plays it through the shared playback, or reports a failed load
 * in a message and returns false.
 */
#include "simulation/home_alarm.h"

#include "interpreter/media_playback.h"
#include "model/helpers.h"
#include "platform/paths.h"
#include "platform/settings.h"

QString homeAlarmFile()
{
    const QString file = platform::setting(QStringLiteral("HomeAutomation/alarm")).toString().trimmed();
    // The setting is trimmed first, so one holding only spaces also selects the default sound.
    return file.isEmpty() ? platform::underProgramFolder(QStringLiteral("Tarnwick/Media Files/Sounds/warning1.wav"))
                          : file;
}

bool playHomeAlarm(MediaPlayback &media, ProgramState &program)
{
    const QString file = homeAlarmFile();
    if (!media.LoadMediaFileQuietly(file)) {
        ShowMessage(program, TranslateText(QStringLiteral("Home Automation alarm not played: cannot load ")) + file);
        return false;
    }
    media.Run();
    media.setCurrentPosition(0);
    return true;
}
