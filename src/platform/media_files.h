#pragma once
// The media folder and the paths of media files.
//
// The media folder holds the program's sound and video files: the setting
// "MediaFiles/folder" of tarnwick.ini, by default "Tarnwick/Media Files/"
// under the program folder. The media pickers start there, and an old
// flowchart's Windows path that does not exist here is looked up there.
#include <QString>

namespace platform {

// The media folder with a trailing "/".
QString mediaFilesFolder();

// The file a media path stands for, for reading only: the path as typed
// (relative to the current folder) when that file exists; else the same
// with "\" read as "/"; else, for a path from another machine
// ("C:\...\Media Files\Sounds\ding.wav"), the part after "Media Files" and
// then the bare file name in the media folder. A path none of these finds
// comes back as typed (loading it then fails).
QString resolveMediaPath(const QString &typed);

} // namespace platform
