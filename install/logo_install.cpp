// Installing a saved logo as the startup, wait or shutdown logo of the Windows 9x drive that the
// drive map reaches, with its one-time backup.
#include "install/logo_install.h"

#include "core/logo_check.h"
#include "install/logo_drive.h"
#include "platform/drive_files.h"
#include "platform/file_io.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <utility>

namespace quv {

namespace {

// The context of this file's texts for the translations.
class LogoInstall
{
    Q_DECLARE_TR_FUNCTIONS(LogoInstall)
};

} // namespace

QString InstallWindowsDirectory(const DriveMap& drives)
{
    const QString directory = drives.windowsDirectory();
    // A Windows directory in the root, C:\, already ends in one.
    return directory.endsWith(u'\\') ? directory : directory + u'\\';
}

InstallTarget InstallTargetFor(const DriveMap& drives, InstallKind kind, QString& error)
{
    error.clear();
    switch (kind) {
    case InstallKind::Startup:
        return {GetLogoDrive(drives, error), QStringLiteral("LOGO.SYS"), InstallKindName(kind)};
    case InstallKind::Wait:
        return {InstallWindowsDirectory(drives), QStringLiteral("LOGOW.SYS"),
                InstallKindName(kind)};
    case InstallKind::Shutdown:
        break;
    }
    return {InstallWindowsDirectory(drives), QStringLiteral("LOGOS.SYS"), InstallKindName(kind)};
}

QString InstallKindName(InstallKind kind)
{
    switch (kind) {
    case InstallKind::Startup:
        return LogoInstall::tr("Startup Logo");
    case InstallKind::Wait:
        return LogoInstall::tr("Wait Logo");
    case InstallKind::Shutdown:
        break;
    }
    return LogoInstall::tr("Shutdown Logo");
}

QString InstallTargetPath(const DriveMap& drives, InstallKind kind, QString& error)
{
    const InstallTarget target = InstallTargetFor(drives, kind, error);
    return error.isEmpty() ? target.directory + target.fileName : QString();
}

QString HostLocation(const DriveFile& file)
{
    return file.inImage() ? file.image.describe(file.imagePath) : file.hostPath;
}

InstallResult InstallLogoFile(const DriveMap& drives, InstallKind kind, const QString& hostPath,
                              InstallReport& report)
{
    if (!QFileInfo(hostPath).isFile())
        return InstallResult::NoSuchFile;
    QString error;
    Bytes logo;
    if (!readWholeFile(hostPath, logo, error)) {
        report.error(error);
        return InstallResult::Failed;
    }
    return InstallLogo(drives, kind, logo, report);
}

InstallResult InstallLogo(const DriveMap& map, InstallKind kind, ByteView logo,
                          InstallReport& report)
{
    // Disk images are written through an overlay that is committed only when all went well.
    DriveMap drives = map.forWriting();
    InstallMessages committed;
    const InstallResult result = WriteLogo(drives, kind, logo, report, committed);
    if (result != InstallResult::Installed)
        return result;
    QString error;
    if (!drives.commitWrites(error)) {
        report.error(
            LogoInstall::tr("The %1 was not installed: %2.").arg(InstallKindName(kind), error));
        return InstallResult::Failed;
    }
    ReportMessages(report, committed);
    return InstallResult::Installed;
}

void ReportMessages(InstallReport& report, const InstallMessages& messages)
{
    for (const auto& [title, text] : messages)
        report.message(title, text);
}

InstallResult WriteLogo(const DriveMap& drives, InstallKind kind, ByteView logo,
                        InstallReport& report, InstallMessages& committed)
{
    const auto failed = [&report](const QString& text) {
        report.error(text);
        return InstallResult::Failed;
    };
    QString error;
    const InstallTarget target = InstallTargetFor(drives, kind, error);
    if (!error.isEmpty())
        return failed(error);
    // Whatever went wrong before, only a logo goes where Windows looks for one.
    if (const CheckResult check = CheckLogo(logo); !check.ok()) {
        report.error(LogoInstall::tr(
                         "The %1 was not installed: what was to be installed is not a logo (%2), "
                         "so nothing was written. Load a logo or a picture and install it again.")
                         .arg(target.messageName, QString::fromStdString(check.reason)));
        return InstallResult::Refused;
    }
    const QString targetPath = target.directory + target.fileName;
    const QString backupPath =
        InstallWindowsDirectory(drives) + QLatin1String("bk-") + target.fileName;
    const DriveFile targetFile = drives.resolve(targetPath);
    const DriveFile backupFile = drives.resolve(backupPath);
    if (!targetFile.ok()) {
        report.error(targetFile.error);
        return targetFile.refused ? InstallResult::Refused : InstallResult::Failed;
    }
    if (!backupFile.ok())
        return failed(backupFile.error);
    const std::optional<DriveEntry> existing = FindDriveFile(targetFile, error);
    if (!existing)
        return failed(error);

    // The target's attributes as they were, put back on every failure once they are changed.
    std::optional<DriveFileState> saved;
    // The message of a backup in a disk image, shown once the image is written.
    QString backedUp;
    const auto failedRestoring = [&](const QString& text) {
        QString restoreError;
        if (saved && !RestoreDriveFileState(targetFile, *saved, restoreError))
            report.error(restoreError);
        return failed(text);
    };
    if (*existing == DriveEntry::SymbolicLink) {
        // What a link points to may lie anywhere and belong to anyone: it is never copied.
        report.message(
            LogoInstall::tr("Logo Installation"),
            LogoInstall::tr("%1 is a symbolic link to %2. A link is not backed up: the logo "
                            "replaces the link, and the file it points to stays as it is.\n%3")
                .arg(targetPath, QFileInfo(targetFile.hostPath).symLinkTarget(),
                     HostLocation(targetFile)));
    } else if (*existing == DriveEntry::File) {
        const std::optional<DriveFileState> before = ReadDriveFileState(targetFile, error);
        if (!before)
            return failed(error);
        // A change that fails leaves the attributes as they were: there is nothing to put back.
        if (!SetDriveFileAttributes(targetFile, FileAttributes::Normal, error))
            return failed(error);
        saved = before;
        // The first file replaced is the original; later ones are the utility's own.
        const std::optional<DriveEntry> backup = FindDriveFile(backupFile, error);
        if (!backup)
            return failedRestoring(error);
        if (*backup == DriveEntry::None) {
            if (!BackUpDriveFile(targetFile, backupFile, error))
                return failedRestoring(error);
            backedUp = LogoInstall::tr("Original %1 backed up as %2\n%3")
                           .arg(target.messageName, backupPath, HostLocation(backupFile));
            // In a folder the backup is there for good; in an image only once committed.
            if (!backupFile.inImage())
                report.message(LogoInstall::tr("Logo Installation"),
                               std::exchange(backedUp, QString()));
            if (!SetDriveFileAttributes(backupFile, FileAttributes::ReadOnlyHidden, error))
                report.error(error);
        }
    }

    if (!WriteDriveFile(targetFile, logo, WriteMode::Replace, error))
        return failedRestoring(error);
    if (!SetDriveFileAttributes(targetFile, FileAttributes::ReadOnlyHidden, error))
        report.error(error);
    if (!backedUp.isEmpty())
        committed.append({LogoInstall::tr("Logo Installation"), backedUp});
    committed.append({LogoInstall::tr("Quv Logo"),
                      LogoInstall::tr("%1 installed as %2\n%3")
                          .arg(target.messageName, targetPath, HostLocation(targetFile))});
    return InstallResult::Installed;
}

QString InstallTempFileName(const QString& folder, quint64 unique)
{
    // Windows makes up a fresh name for a zero; one name for the whole run is what is wanted.
    const quint64 low = (unique & 0xFFFF) != 0 ? (unique & 0xFFFF) : 1;
    return QStringLiteral("%1/Quv%2.TMP")
        .arg(folder, QStringLiteral("%1").arg(low, 4, 16, QLatin1Char('0')).toUpper());
}

} // namespace quv
