/*
 * Finds a driver installer in the program folder and starts it. Each failure, be it a missing
 * file, a refused launch or a standard exception, is shown in a critical message box and returned
 * as false, so callers needn't report it again.
 */
#include "editor/driver_installers.h"

#include "platform/launcher.h"
#include "platform/ui.h"

#include <QDir>
#include <exception>

const std::array<DriverInstallerRow, 3> kDriverInstallers = {{
    {"RunDriverInstaller32", "AD32", "Install Arduino Driver - 32 Bit", "dpinst-x86.exe"},
    {"RunDriverInstaller64", "AD64", "Install Arduino Driver - 64 Bit", "dpinst-amd64.exe"},
    {"RunDriverInstaller340", "mnu341", "Install CH341 Driver", "CH341SER.exe"},
}};

namespace {

void critical(const QString &text)
{
    platform::ui().messageBox(text, platform::MsgButtons::OK, platform::MsgIcon::Critical);
}

} // namespace

// True means only that the installer was started, not that the driver got installed.
bool RunDriverInstaller(const QString &programFolder, const QString &fileName)
{
    try {
        const QString folder = QDir::cleanPath(programFolder);
        // The search ignores case, so the file's actual spelling on disk may differ from the
        // table's; an empty result means not found.
        const QString installer = platform::findFileIgnoringCase(folder, fileName);
        if (installer.isEmpty()) {
            critical(QStringLiteral("Driver installer not found:\r\n") + QDir(folder).filePath(fileName));
            return false;
        }
        const int code = platform::launcher().launch(installer, folder);
        // The launcher reports failure through low codes: the limit itself still counts as failed.
        if (code <= platform::kLaunchFailedAtMost) {
            critical(QStringLiteral("Failed to launch installer. Error code: ") + QString::number(code));
            return false;
        }
        return true;
    } catch (const std::exception &e) {
        critical(QStringLiteral("Error launching installer: ") + QString::fromLocal8Bit(e.what()));
        return false;
    }
}
