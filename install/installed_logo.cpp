// The logo installed on a drive, read back.
#include "install/installed_logo.h"

#include "platform/drive_files.h"

#include <QCoreApplication>

namespace quv {

// State stays Failed on every early return, with the reason in error. Only a file missing at the
// target turns it into None, and only a full read turns it into Found.
InstalledLogo ReadInstalledLogo(const DriveMap& drives, InstallKind kind)
{
    InstalledLogo logo;
    logo.windowsPath = InstallTargetPath(drives, kind, logo.error);
    // InstallTargetPath reports failure through a non-empty error, not through the path it
    // returns.
    if (!logo.error.isEmpty())
        return logo;
    const DriveFile file = drives.resolve(logo.windowsPath);
    if (!file.ok()) {
        logo.error = file.error;
        return logo;
    }
    logo.location = HostLocation(file);
    const std::optional<DriveEntry> entry = FindDriveFile(file, logo.error);
    if (!entry)
        return logo;
    // None is a result and not a failure, yet error still carries the text that names the Windows
    // path and the host location.
    if (*entry == DriveEntry::None) {
        logo.state = InstalledLogo::State::None;
        logo.error =
            QCoreApplication::translate("InstalledLogo", "No %1 is installed: there is no %2 (%3).")
                .arg(InstallKindName(kind), logo.windowsPath, logo.location);
        return logo;
    }
    quint32 stamp = 0;
    if (ReadDriveFile(file, logo.data, stamp, logo.error))
        logo.state = InstalledLogo::State::Found;
    return logo;
}

} // namespace quv
