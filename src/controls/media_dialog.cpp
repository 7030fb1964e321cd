/*
 * Asks the platform layer for a media file to open, starting in the media folder and offering the
 * filter list built here; the widget passed in is ignored.
 */
#include "controls/media_dialog.h"

#include "platform/media_files.h"
#include "platform/ui.h"

QString mediaFileFilter()
{
    return QStringLiteral(
        "Media Files (*.wav *.mp2 *.mp3 *.bmp *.jpg *.jpeg *.png *.gif *.mid *.mpg *.mpeg *.avi *.wmv);;"
        "Audio Files (*.wav *.mp2 *.mp3 *.mid);;"
        "Image Files (*.bmp *.jpg *.jpeg *.png *.gif);;"
        "Video Files (*.mpg *.mpeg *.avi *.wmv);;"
        "All Files (*)");
}

QString ShowOpenMediaDialog(QWidget *)
{
    return platform::ui().openFileName(QStringLiteral("Open Media File"), platform::mediaFilesFolder(),
                                       mediaFileFilter());
}
