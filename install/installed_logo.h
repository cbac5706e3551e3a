// The logo installed on a drive as the startup, wait or shutdown logo, read back for
// quvlogo-tool extract, QuvLogo's Open Installed Logo and the thumbnail of its Install dialog.
#pragma once

#include "core/byte_io.h"
#include "install/logo_install.h"
#include "platform/drive_map.h"

#include <QString>

namespace quv {

struct InstalledLogo
{
    enum class State
    {
        Found,
        // No file stands where the logo is installed; `error` says where that is.
        None,
        // The drive or the file could not be read; `error` says why.
        Failed,
    };
    State state = State::Failed;
    // The file as it is on the drive.
    Bytes data;
    // C:\LOGO.SYS, ...
    QString windowsPath;
    // Where it lies on this machine: a path, or "IMAGE::/LOGO.SYS".
    QString location;
    QString error;
};

// Reads the logo installed as `kind` on the drives of the map, found where InstallLogoFile puts
// it (the Windows directory and the host of a compressed C: included).
InstalledLogo ReadInstalledLogo(const DriveMap& drives, InstallKind kind);

} // namespace quv
