#pragma once
// Where Tarnwick keeps its files on Linux.
//
// The data root stands for C:\Tarnwick of the Windows program: the recent
// files list, the New template (System/NEW_TEMPLATE.wkz), mazes and the
// optional settings file live there. It is $TARNWICK_HOME, else ~/Tarnwick.
// The program folder is the folder of the executable (examples, media,
// firmware image).
#include <QString>

namespace platform {

// The data root with a trailing "/".
QString dataRoot();

// The program folder with a trailing "/".
QString programFolder();

// A path under the data root or program folder, for a relative name that may
// use "\" as the Windows program wrote it ("System\NEW_TEMPLATE.wkz").
QString underDataRoot(const QString &relative);
QString underProgramFolder(const QString &relative);

} // namespace platform
