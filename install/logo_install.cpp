// Installing a saved logo as the startup, wait or shutdown logo of the Windows 9x drive that the
// drive map reaches, with its one-time backup.
#include "install/logo_install.h"

#include "install/logo_drive.h"
#include "platform/drive_files.h"
#include "platform/file_io.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace quv {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("InstallLogo", text);
}

// Where a kind of logo goes, as a Windows path: C:\LOGO.SYS, C:\WINDOWS\LOGOW.SYS, ...
struct InstallTarget
{
    // With its trailing backslash.
    QString directory;
    QString fileName;
    // "Startup Logo", "Wait Logo" or "Shutdown Logo".
    QString messageName;
};

// The Windows directory with a backslash appended: the backups' folder.
QString InstallWindowsDirectory(const DriveMap& drives)
{
    const QString directory = drives.windowsDirectory();
    // A Windows directory in the root, C:\, already ends in one.
    return directory.endsWith(u'\\') ? directory : directory + u'\\';
}

// For the startup logo GetLogoDrive gives the folder; its failure leaves the reason in `error`.
InstallTarget InstallTargetFor(const DriveMap& drives, InstallKind kind, QString& error)
{
    error.clear();
    switch (kind) {
    case InstallKind::Startup:
        return {GetLogoDrive(drives, error), QStringLiteral("LOGO.SYS"), tr("Startup Logo")};
    case InstallKind::Wait:
        return {InstallWindowsDirectory(drives), QStringLiteral("LOGOW.SYS"), tr("Wait Logo")};
    case InstallKind::Shutdown:
        break;
    }
    return {InstallWindowsDirectory(drives), QStringLiteral("LOGOS.SYS"), tr("Shutdown Logo")};
}

// Where a file of the drive map lies on this machine: a path, or a file in a disk image.
QString HostLocation(const DriveFile& file)
{
    return file.inImage() ? file.image.describe(file.imagePath) : file.hostPath;
}

} // namespace

InstallResult InstallLogoFile(const DriveMap& drives, InstallKind kind, const QString& hostPath,
                              InstallReport& report)
{
    if (!QFileInfo(hostPath).isFile())
        return InstallResult::NoSuchFile;
    QString error;
    const InstallTarget target = InstallTargetFor(drives, kind, error);
    const auto failed = [&report](const QString& text) {
        report.error(text);
        return InstallResult::Failed;
    };
    if (!error.isEmpty())
        return failed(error);
    const QString targetPath = target.directory + target.fileName;
    const QString backupPath =
        InstallWindowsDirectory(drives) + QLatin1String("bk-") + target.fileName;
    const DriveFile targetFile = drives.resolve(targetPath);
    const DriveFile backupFile = drives.resolve(backupPath);
    if (!targetFile.ok())
        return failed(targetFile.error);
    if (!backupFile.ok())
        return failed(backupFile.error);

    Bytes logo;
    if (!readWholeFile(hostPath, logo, error))
        return failed(error);

    // The target's attributes as they were, put back on every failure once they are changed.
    std::optional<DriveFileState> saved;
    const auto failedRestoring = [&](const QString& text) {
        QString restoreError;
        if (saved && !RestoreDriveFileState(targetFile, *saved, restoreError))
            report.error(restoreError);
        return failed(text);
    };
    if (DriveFileExists(targetFile)) {
        saved = ReadDriveFileState(targetFile, error);
        if (!saved)
            return failed(error);
        if (!SetDriveFileAttributes(targetFile, FileAttributes::Normal, error))
            return failedRestoring(error);
        // The first file replaced is the original; later ones are the utility's own.
        if (!DriveFileExists(backupFile)) {
            Bytes original;
            quint32 stamp = 0;
            if (!ReadDriveFile(targetFile, original, stamp, error) ||
                !WriteDriveFile(backupFile, original, WriteMode::CreateNew, error))
                return failedRestoring(error);
            report.message(tr("Logo Installation"),
                           tr("Original %1 backed up as %2\n%3")
                               .arg(target.messageName, backupPath, HostLocation(backupFile)));
            if (!SetDriveFileAttributes(backupFile, FileAttributes::ReadOnlyHidden, error))
                report.error(error);
        }
    }

    if (!WriteDriveFile(targetFile, logo, WriteMode::Replace, error))
        return failedRestoring(error);
    if (!SetDriveFileAttributes(targetFile, FileAttributes::ReadOnlyHidden, error))
        report.error(error);
    report.message(
        tr("Quv Logo"),
        tr("%1 installed as %2\n%3").arg(target.messageName, targetPath, HostLocation(targetFile)));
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
