// A different logo at every boot, with nothing resident: the logos of a rotation in a folder of
// ours on C: (C:\QUVLOGO\STARTUP, \WAIT or \SHUTDOWN), a batch file there that copies the next
// one over the installed logo, and one line of C:\AUTOEXEC.BAT that calls it. Windows 9x shows
// the logo before AUTOEXEC.BAT runs, so each start shows the logo the one before put in place.
#pragma once

#include "install/logo_install.h"

#include <QList>

namespace quv {

// The rotation's folder of a kind, as a Windows path without a trailing backslash.
QString RotationFolder(InstallKind kind);

// Installs the first logo as InstallLogo does and sets up the rotation of all of them, 2 to 999
// logo files that each pass CheckLogo, in that order; the next start copies the second one. An
// earlier rotation of the kind is replaced. C:\AUTOEXEC.BAT gets one line in front of its first
// (it is created when missing), keeps every other byte and its attributes, and is backed up
// once as bk-AUTOEXEC.BAT in the Windows directory. A failure after the first logo is installed
// leaves no folder of the rotation and AUTOEXEC.BAT as it was.
InstallResult InstallRotation(const DriveMap& drives, InstallKind kind, const QList<Bytes>& logos,
                              InstallReport& report);

// Ends the rotation of a kind: its line leaves AUTOEXEC.BAT (the file is again what it was before,
// unless the user changed it since: then only the line goes; one that the rotation created goes
// with its last line), its folder goes, and the logo installed last stays.
InstallResult EndRotation(const DriveMap& drives, InstallKind kind, InstallReport& report);

// Whether a rotation of the kind is set up: its batch file is there.
bool HasRotation(const DriveMap& drives, InstallKind kind);

} // namespace quv
