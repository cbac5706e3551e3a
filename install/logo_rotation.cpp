// The rotation of logos at every boot: its folder, batch file and line of AUTOEXEC.BAT.
#include "install/logo_rotation.h"

#include "core/boot_rotation.h"
#include "core/logo_check.h"
#include "platform/drive_files.h"

#include <QCoreApplication>

namespace quv {

namespace {

// The context of this file's texts for the translations.
class LogoRotation
{
    Q_DECLARE_TR_FUNCTIONS(LogoRotation)
};

// The shared parent of every kind's rotation folder. It also holds kCreatedMark, so it is removed
// only when no rotation of another kind remains.
const QString kOurFolder = QStringLiteral("C:\\QUVLOGO");
const QString kAutoexec = QStringLiteral("C:\\AUTOEXEC.BAT");
// Stands in our folder while AUTOEXEC.BAT is a file the rotation created.
const QString kCreatedMark = QStringLiteral("C:\\QUVLOGO\\AUTOEXEC.NEW");
// Every kind, so that otherRotations can check all the kinds other than one.
constexpr InstallKind kKinds[] = {InstallKind::Startup, InstallKind::Wait, InstallKind::Shutdown};

// Joins with a backslash: folder C:\QUVLOGO\WAIT and name X give C:\QUVLOGO\WAIT\X.
QString inFolder(const QString& folder, const std::string& name)
{
    return folder + u'\\' + QString::fromStdString(name);
}

// The Windows paths the batch names, or nothing with the reason.
std::optional<RotationPaths> rotationPaths(const DriveMap& drives, InstallKind kind, QString& error)
{
    // InstallTargetFor clears error first, so a non-empty error here is its own failure. That
    // happens only when GetLogoDrive fails for the startup logo.
    const InstallTarget target = InstallTargetFor(drives, kind, error);
    if (!error.isEmpty())
        return std::nullopt;
    return RotationPaths{
        RotationFolder(kind).toStdString(), (target.directory + target.fileName).toStdString(),
        (InstallWindowsDirectory(drives) + QLatin1String("COMMAND\\ATTRIB.EXE")).toStdString()};
}

// Writes AUTOEXEC.BAT anew with its attributes kept: a read-only one is made normal for the write.
bool rewriteKeepingAttributes(const DriveFile& file, const Bytes& data, QString& error)
{
    // The attributes are read before anything changes. If the read or the change to normal fails,
    // nothing has been written and there is nothing to put back.
    const std::optional<DriveFileState> state = ReadDriveFileState(file, error);
    if (!state || !SetDriveFileAttributes(file, FileAttributes::Normal, error))
        return false;
    const bool written = WriteDriveFile(file, data, WriteMode::Replace, error);
    QString restoreError;
    // The old attributes are put back even when the write failed. A restore error replaces the
    // reason only after a good write; otherwise the write's own error stays in error.
    if (!RestoreDriveFileState(file, *state, restoreError) && written) {
        error = restoreError;
        return false;
    }
    return written;
}

// AUTOEXEC.BAT as a file of the drive that the rotation may read and change; a symbolic link in
// its place leads somewhere that is not ours.
std::optional<DriveEntry> autoexecEntry(const DriveFile& autoexec, QString& error)
{
    std::optional<DriveEntry> entry = FindDriveFile(autoexec, error);
    // None and File pass through unchanged. A link or an entry of another kind becomes a failure
    // with its own message. A failed lookup already gives nullopt with the reason from
    // FindDriveFile.
    if (entry && (*entry == DriveEntry::SymbolicLink || *entry == DriveEntry::Other)) {
        error = LogoRotation::tr(
                    "%1 is not a plain file (%2), so the rotation leaves it alone. Put a file "
                    "there, or set up the rotation by hand.")
                    .arg(autoexec.windowsPath, HostLocation(autoexec));
        entry.reset();
    }
    return entry;
}

// Puts the line in front of AUTOEXEC.BAT, keeping the first version of the file as its backup,
// or creates the file with the line alone.
bool addCallLine(const DriveMap& drives, const std::string& line, QString& error)
{
    const DriveFile autoexec = drives.resolve(kAutoexec);
    const std::optional<DriveEntry> entry = autoexecEntry(autoexec, error);
    if (!entry)
        return false;
    // With no AUTOEXEC.BAT, the mark is written first and the new file second, holding only the
    // line and CRLF. A failed mark stops the call before AUTOEXEC.BAT is created. The mark later
    // lets removeCallLine delete the file.
    if (*entry == DriveEntry::None) {
        Bytes created(line.begin(), line.end());
        created.push_back('\r');
        created.push_back('\n');
        return WriteDriveFile(drives.resolve(kCreatedMark), Bytes{'\r', '\n'}, WriteMode::Replace,
                              error) &&
               WriteDriveFile(autoexec, created, WriteMode::CreateNew, error);
    }
    Bytes current;
    quint32 stamp = 0;
    if (!ReadDriveFile(autoexec, current, stamp, error))
        return false;
    const Bytes changed = AddAutoexecLine(current, line);
    // When AddAutoexecLine leaves the bytes as they were, nothing is written and no backup is
    // made.
    if (changed == current)
        return true;
    const DriveFile backup =
        drives.resolve(InstallWindowsDirectory(drives) + QLatin1String("bk-AUTOEXEC.BAT"));
    const std::optional<DriveEntry> backupEntry = FindDriveFile(backup, error);
    if (!backupEntry)
        return false;
    // A backup is made only when none exists. bk-AUTOEXEC.BAT therefore keeps the first version
    // that a rotation changed, and later rotations never overwrite it.
    if (*backupEntry == DriveEntry::None && !BackUpDriveFile(autoexec, backup, error))
        return false;
    return rewriteKeepingAttributes(autoexec, changed, error);
}

// Takes the line out of AUTOEXEC.BAT; the file goes when the rotation created it and nothing of
// the user's is in it.
bool removeCallLine(const DriveMap& drives, const std::string& line, bool lastRotation,
                    bool& removed, QString& error)
{
    removed = false;
    const DriveFile autoexec = drives.resolve(kAutoexec);
    const std::optional<DriveEntry> entry = autoexecEntry(autoexec, error);
    if (!entry)
        return false;
    // A missing AUTOEXEC.BAT leaves nothing to take out: the call succeeds and removed stays
    // false.
    if (*entry == DriveEntry::None)
        return true;
    Bytes current;
    quint32 stamp = 0;
    if (!ReadDriveFile(autoexec, current, stamp, error))
        return false;
    const std::optional<Bytes> without = RemoveAutoexecLine(current, line);
    // A nullopt from RemoveAutoexecLine counts as nothing to take out, again a success with
    // removed false.
    if (!without)
        return true;
    removed = true;
    // The file is deleted only when all three hold: no other rotation remains, the file is empty
    // without the line, and the mark says the rotation created it. Otherwise it is rewritten with
    // its attributes kept.
    if (lastRotation && without->empty() && DriveFileExists(drives.resolve(kCreatedMark))) {
        return SetDriveFileAttributes(autoexec, FileAttributes::Normal, error) &&
               RemoveDriveFile(autoexec, error);
    }
    return rewriteKeepingAttributes(autoexec, *without, error);
}

bool writeRotationFiles(const DriveMap& drives, const RotationPaths& paths,
                        const QList<Bytes>& logos, const std::string& batch, QString& error)
{
    const QString folder = QString::fromStdString(paths.folder);
    // The parent is created before the kind's folder inside it.
    if (!CreateDriveFolder(drives.resolve(kOurFolder), error) ||
        !CreateDriveFolder(drives.resolve(folder), error))
        return false;
    // Logos are numbered from 1: logos[0] is written under RotationLogoName(1). CreateNew relies
    // on InstallRotation having removed the kind's folder just before this.
    for (qsizetype k = 0; k < logos.size(); ++k) {
        const DriveFile logo = drives.resolve(inFolder(folder, RotationLogoName(int(k) + 1)));
        if (!WriteDriveFile(logo, logos[k], WriteMode::CreateNew, error))
            return false;
    }
    // The first logo is on show; the next start puts the second in place.
    const DriveFile marker = drives.resolve(inFolder(folder, RotationMarkerName(2)));
    const DriveFile batchFile = drives.resolve(inFolder(folder, kRotationBatchName));
    // The batch is written last, and HasRotation looks only for the batch. A run that stops
    // earlier leaves no batch, so no rotation is counted.
    return WriteDriveFile(marker, Bytes{'\r', '\n'}, WriteMode::CreateNew, error) &&
           WriteDriveFile(batchFile, Bytes(batch.begin(), batch.end()), WriteMode::CreateNew,
                          error);
}

// Checks the batch file of every kind except `kind`.
bool otherRotations(const DriveMap& drives, InstallKind kind)
{
    for (const InstallKind other : kKinds) {
        if (other != kind && HasRotation(drives, other))
            return true;
    }
    return false;
}

// Removes the rotation's folder, and ours with it when no other rotation is left.
bool removeRotationFolders(const DriveMap& drives, InstallKind kind, QString& error)
{
    // The kind's folder goes first. C:\QUVLOGO is removed only when no other kind's batch still
    // exists.
    if (!RemoveDriveFolder(drives.resolve(RotationFolder(kind)), error))
        return false;
    if (otherRotations(drives, kind))
        return true;
    return RemoveDriveFolder(drives.resolve(kOurFolder), error);
}

// The same texts as InstallKindName, under this file's translation context.
QString messageName(InstallKind kind)
{
    switch (kind) {
    case InstallKind::Startup:
        return LogoRotation::tr("Startup Logo");
    case InstallKind::Wait:
        return LogoRotation::tr("Wait Logo");
    case InstallKind::Shutdown:
        break;
    }
    return LogoRotation::tr("Shutdown Logo");
}

} // namespace

// Each kind has its own subfolder of C:\QUVLOGO. Any value outside Startup and Wait falls through
// to SHUTDOWN.
QString RotationFolder(InstallKind kind)
{
    switch (kind) {
    case InstallKind::Startup:
        return kOurFolder + QLatin1String("\\STARTUP");
    case InstallKind::Wait:
        return kOurFolder + QLatin1String("\\WAIT");
    case InstallKind::Shutdown:
        break;
    }
    return kOurFolder + QLatin1String("\\SHUTDOWN");
}

// A rotation counts as set up exactly when its batch file exists; a folder without the batch does
// not count.
bool HasRotation(const DriveMap& drives, InstallKind kind)
{
    return DriveFileExists(
        drives.resolve(inFolder(RotationFolder(kind), std::string(kRotationBatchName))));
}

InstallResult InstallRotation(const DriveMap& map, InstallKind kind, const QList<Bytes>& logos,
                              InstallReport& report)
{
    // Disk images are written through an overlay that is committed only when all went well.
    DriveMap drives = map.forWriting();
    const auto failed = [&report](const QString& text) {
        report.error(text);
        return InstallResult::Failed;
    };
    // Both bounds are inclusive: one logo fails, and kMaxRotationLogos + 1 logos fail.
    if (logos.size() < 2 || logos.size() > kMaxRotationLogos)
        return failed(LogoRotation::tr("A rotation takes 2 to %1 logos; %2 were given.")
                          .arg(kMaxRotationLogos)
                          .arg(logos.size()));
    // Every logo is checked before anything is written. The first bad one is named by its position
    // from 1, and the result is Refused.
    for (qsizetype k = 0; k < logos.size(); ++k) {
        if (const CheckResult check = CheckLogo(logos[k]); !check.ok()) {
            report.error(LogoRotation::tr(
                             "Logo %1 of the rotation is not a logo (%2), so nothing was written.")
                             .arg(k + 1)
                             .arg(QString::fromStdString(check.reason)));
            return InstallResult::Refused;
        }
    }
    QString error;
    const std::optional<RotationPaths> paths = rotationPaths(drives, kind, error);
    if (!paths)
        return failed(error);
    const std::string batch = RotationBatch(*paths, int(logos.size()));
    // RotationBatch gives an empty text when a line would exceed kMaxBatchLineLength, as the
    // message says.
    if (batch.empty())
        return failed(
            LogoRotation::tr("The paths of the rotation make lines longer than COMMAND.COM reads "
                             "(%1 characters); choose a Windows directory with a shorter name.")
                .arg(kMaxBatchLineLength));

    InstallMessages committed;
    // The first logo is installed as the target, with its one-time backup, before any rotation
    // file is written. If that fails, the call returns at once and nothing is committed.
    const InstallResult first = WriteLogo(drives, kind, logos.first(), report, committed);
    if (first != InstallResult::Installed)
        return first;
    // Commits the overlay before the messages of WriteLogo are shown, so a message never announces
    // a write that was dropped.
    const auto commit = [&] {
        if (drives.commitWrites(error)) {
            ReportMessages(report, committed);
            return true;
        }
        report.error(
            LogoRotation::tr("The %1 was not installed: %2.").arg(messageName(kind), error));
        return false;
    };
    // Whatever a rotation set up before, and whatever a failed one left, goes first.
    const std::string line = RotationCallLine(*paths);
    bool hadLine = false;
    // Our folder stays: it may say that the rotation created AUTOEXEC.BAT.
    if (!RemoveDriveFolder(drives.resolve(QString::fromStdString(paths->folder)), error) ||
        !writeRotationFiles(drives, *paths, logos, batch, error) ||
        !addCallLine(drives, line, error)) {
        QString cleanup;
        // Cleanup undoes the line and the folders. Its errors go into cleanup and are not
        // reported, so that the first reason stands.
        removeCallLine(drives, line, !otherRotations(drives, kind), hadLine, cleanup);
        removeRotationFolders(drives, kind, cleanup);
        // Copied because commit() writes its own failure into error. The writes are still
        // committed, so the first logo stays installed as the message says.
        const QString reason = error;
        if (!commit())
            return InstallResult::Failed;
        return failed(LogoRotation::tr("The rotation was not set up; the %1 stays installed.\n%2")
                          .arg(messageName(kind), reason));
    }
    if (!commit())
        return InstallResult::Failed;
    // The success message gives where the kind's folder lies on this machine.
    const DriveFile folder = drives.resolve(QString::fromStdString(paths->folder));
    report.message(
        LogoRotation::tr("Quv Logo"),
        LogoRotation::tr("Rotation of %1 logos set up: at each start of Windows, C:\\AUTOEXEC.BAT "
                         "puts the next one in place as %2 for the start after.\n%3")
            .arg(logos.size())
            .arg(QString::fromStdString(paths->target), HostLocation(folder)));
    return InstallResult::Installed;
}

InstallResult EndRotation(const DriveMap& map, InstallKind kind, InstallReport& report)
{
    DriveMap drives = map.forWriting();
    QString error;
    const std::optional<RotationPaths> paths = rotationPaths(drives, kind, error);
    if (!paths) {
        report.error(error);
        return InstallResult::Failed;
    }
    // Read before anything is removed. With neither a batch nor a line, the call reports that
    // there is nothing to end but still returns Installed.
    const bool had = HasRotation(drives, kind);
    bool removedLine = false;
    // The steps run in a chain and the first failure skips the rest, commit included, so the image
    // stays as it was. AUTOEXEC.BAT may be deleted only when no other kind has a rotation.
    if (!removeCallLine(drives, RotationCallLine(*paths), !otherRotations(drives, kind),
                        removedLine, error) ||
        !removeRotationFolders(drives, kind, error) || !drives.commitWrites(error)) {
        report.error(LogoRotation::tr("The rotation of the %1 was not ended.\n%2")
                         .arg(messageName(kind), error));
        return InstallResult::Failed;
    }
    if (!had && !removedLine) {
        report.message(
            LogoRotation::tr("Quv Logo"),
            LogoRotation::tr("There is no rotation of the %1 to end.").arg(messageName(kind)));
        return InstallResult::Installed;
    }
    // Only the rotation is undone: the logo installed last stays at the target path.
    report.message(LogoRotation::tr("Quv Logo"),
                   LogoRotation::tr("Rotation of the %1 ended; %2 stays as it is.")
                       .arg(messageName(kind), QString::fromStdString(paths->target)));
    return InstallResult::Installed;
}

} // namespace quv
