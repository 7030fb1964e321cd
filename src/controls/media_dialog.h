#pragma once
// The open-file dialog for media files: title "Open Media File", the media,
// audio, image, video and all-files filters (media first), starting in the
// media folder (platform/media_files.h); only an existing file can be
// chosen. Goes through the program's user interface seam (platform/ui.h),
// so tests answer it with their recording interface.
#include <QString>

class QWidget;

// The chosen file's full path, or "" when the user cancelled. The dialog
// belongs to the active window, normally `owner`.
QString ShowOpenMediaDialog(QWidget *owner);

// The dialog's filters in Qt's form.
QString mediaFileFilter();
