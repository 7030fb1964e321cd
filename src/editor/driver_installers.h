#pragma once
// The USB driver installers of the Option menu. Each item starts one
// installer that may be kept beside the program (none comes with it):
//
//   member                  menu item  caption                            file in the program folder
//   RunDriverInstaller32    AD32       "Install Arduino Driver - 32 Bit"  dpinst-x86.exe
//   RunDriverInstaller64    AD64       "Install Arduino Driver - 64 Bit"  dpinst-amd64.exe
//   RunDriverInstaller340   mnu341     "Install CH341 Driver"             CH341SER.exe
//
// The file is looked up in the program folder only, its name compared
// without regard to case, and started through platform::launcher() with
// the program folder as working folder, never with raised rights. The
// program does not wait for the installer. Failures are critical message
// boxes: "Driver installer not found:" CR LF path, "Failed to launch
// installer. Error code: N", "Error launching installer: " description.
// Nothing else changes: no port, flag or display of the board link.
#include <QString>
#include <array>

struct DriverInstallerRow {
    const char *member;
    const char *menuItem;
    const char *caption;
    const char *fileName;
};

extern const std::array<DriverInstallerRow, 3> kDriverInstallers;

// Starts the installer `fileName` of `programFolder`; true when it started.
bool RunDriverInstaller(const QString &programFolder, const QString &fileName);
