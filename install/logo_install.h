// Installing a saved logo as the startup, wait or shutdown logo of the Windows 9x drive that the
// drive map reaches, with its one-time backup. Messages go through a small interface, so that
// the window and quvlogo-tool run the very same steps.
#pragma once

#include "platform/drive_files.h"
#include "platform/drive_map.h"

#include <QString>

namespace quv {

enum class InstallKind : quint8
{
    Startup = 0,
    Wait = 1,
    Shutdown = 2,
};

// Where the messages of an installation go.
class InstallReport
{
public:
    virtual ~InstallReport() = default;
    // A message with an OK button and no icon.
    virtual void message(const QString& caption, const QString& text) = 0;
    // A failed platform operation; the text names the file and the reason.
    virtual void error(const QString& text) = 0;
};

enum class InstallResult
{
    // The logo file to install does not exist: nothing was done or shown.
    NoSuchFile,
    Installed,
    // The file is not a whole logo, or the drive's disk image may not be written: the error
    // said so, and nothing was written.
    Refused,
    // An error was reported and the target was not replaced.
    Failed,
};

// "Startup Logo", "Wait Logo" or "Shutdown Logo", as messages name a kind.
QString InstallKindName(InstallKind kind);

// The Windows path a kind of logo is installed as: C:\LOGO.SYS (H:\LOGO.SYS on the host of a
// compressed C:), C:\WINDOWS\LOGOW.SYS or C:\WINDOWS\LOGOS.SYS with the map's Windows
// directory. Empty, with the reason, when the host of a compressed C: cannot be found.
QString InstallTargetPath(const DriveMap& drives, InstallKind kind, QString& error);

// Where a file of the drive map lies on this machine, for messages: a path, or
// "IMAGE::/PATH" for a file in a disk image.
QString HostLocation(const DriveFile& file);

// Installs the logo file saved at `hostPath` on this machine as C:\LOGO.SYS (or H:\LOGO.SYS on
// the host of a compressed C:), WINDOWS\LOGOW.SYS or WINDOWS\LOGOS.SYS: makes the target
// normal, copies it once to the backup bk-NAME in the Windows directory (a backup, once made,
// is never replaced), copies the logo over the target and makes the target and a new backup
// read-only and hidden. Its messages name the Windows path and, on a second line, where the
// file lies on this machine.
// A file that is not a whole logo is refused before anything is written. A symbolic link at the
// target is replaced without a backup, and the message says so. The backup is read back and
// compared before the target is replaced; a failed or short backup stops before the target is
// touched; a failed copy over the target is reported instead of the success message. A failure
// to protect a file afterwards is reported but the installation stands.
// A disk image is written as one whole: its volume is checked (fsck.fat) before its overlay is
// committed into it, and any failure leaves the image as it was (see DriveMap::forWriting). An
// image that a write could damage (a running machine's, one with snapshots, ...) is refused
// before anything is written.
InstallResult InstallLogoFile(const DriveMap& drives, InstallKind kind, const QString& hostPath,
                              InstallReport& report);
// The same for the logo file's bytes.
InstallResult InstallLogo(const DriveMap& drives, InstallKind kind, ByteView logo,
                          InstallReport& report);

// Messages (title, text) that hold only once the writes into disk images are committed.
using InstallMessages = QList<std::pair<QString, QString>>;
void ReportMessages(InstallReport& report, const InstallMessages& messages);

// The writes of InstallLogo into `drives`, a map from DriveMap::forWriting(), left for the
// caller to commit with what else it writes; the messages of success go to `committed`.
InstallResult WriteLogo(const DriveMap& drives, InstallKind kind, ByteView logo,
                        InstallReport& report, InstallMessages& committed);

// Where a kind of logo goes, as a Windows path: C:\LOGO.SYS, C:\WINDOWS\LOGOW.SYS, ...
struct InstallTarget
{
    // With its trailing backslash.
    QString directory;
    QString fileName;
    // "Startup Logo", "Wait Logo" or "Shutdown Logo".
    QString messageName;
};
// For the startup logo GetLogoDrive gives the folder; its failure leaves the reason in `error`.
InstallTarget InstallTargetFor(const DriveMap& drives, InstallKind kind, QString& error);
// The Windows directory with a backslash appended: the backups' folder.
QString InstallWindowsDirectory(const DriveMap& drives);
// Where a file of the drive map lies on this machine: a path, or a file in a disk image.
QString HostLocation(const DriveFile& file);

// The reused temporary file of an installation: "Quv", the low 16 bits of `unique` as four
// upper-case hexadecimal digits, ".TMP", in `folder`.
QString InstallTempFileName(const QString& folder, quint64 unique);

} // namespace quv
