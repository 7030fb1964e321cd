#pragma once
// Files of the program folder that the program hands over to be started or
// opened and then leaves alone: the start page's help file and
// video-tutorial player, the USB driver installers. Callers decide which
// file (always by its full path) and what a failure says; the launcher only
// starts it and reports as the Windows shell did, so callers keep the
// shell's numbers in their messages:
//     const int code = platform::launcher().launch(path, folder);
//     if (code <= platform::kLaunchFailedAtMost) ... "Error code: " + code
//
// The program installs DesktopLauncher: a file the user may execute is
// started as a program of its own (QProcess::startDetached, in the working
// folder given); any other file, or one that does not start, is opened by
// the desktop's handler for its type (QDesktopServices). Nothing is ever
// started with raised rights. Tests install a recorder; until one is
// installed nothing starts and every launch fails with kNoAssociation.
#include <QString>

namespace platform {

// The results of a launch, as the Windows shell numbered them.
constexpr int kLaunchFailedAtMost = 32; // 32 or less: nothing started
constexpr int kFileNotFound = 2;
constexpr int kAccessDenied = 5;
constexpr int kNoAssociation = 31;      // nothing here opens such a file
constexpr int kLaunched = 42;           // any value above 32 means started

class Launcher {
public:
    virtual ~Launcher() = default;
    // Starts or opens the file at `path` and returns at once, without
    // waiting for what it does: above kLaunchFailedAtMost when started,
    // else one of the failure codes above.
    virtual int launch(const QString &path, const QString &workingFolder) = 0;
};

class NoLauncher : public Launcher {
public:
    int launch(const QString &, const QString &) override { return kNoAssociation; }
};

class DesktopLauncher : public Launcher {
public:
    int launch(const QString &path, const QString &workingFolder) override;
};

Launcher &launcher();
void setLauncher(Launcher *impl); // nullptr: back to starting nothing

// The entry of `folder` whose name equals `name` without regard to case, as
// Windows compares file names ("CH341SER.exe" finds "ch341ser.EXE"); an
// exact match wins. Only that folder is looked at, only files count, and
// "" means none.
QString findFileIgnoringCase(const QString &folder, const QString &name);

} // namespace platform
