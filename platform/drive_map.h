// Windows drive letters and directories in terms of this machine's folders: C: is a host folder
// named in the settings or by a Wine prefix, or a FAT volume of a disk image in any format named
// in the settings, and C:\WINDOWS\LOGOW.SYS a file in it.
#pragma once

#include "platform/fat_image.h"
#include "platform/image_volumes.h"
#include "platform/settings_store.h"

#include <QChar>
#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QString>
#include <memory>

namespace quv {

// Numbered as GetDriveType numbers them.
enum class DriveType
{
    Removable = 2,
    Fixed = 3,
    Remote = 4,
    CdRom = 5,
    RamDisk = 6,
};

// A path of this machine, or the reason there is none.
struct HostPath
{
    QString path;
    QString error;

    bool ok() const { return error.isEmpty(); }
};

struct Drive
{
    QChar letter;
    // As Windows writes it, e.g. C:\.
    QString root;
    // The host folder, or for a drive kept in a disk image, that image.
    QString folder;
    FatImage image;
    DriveType type = DriveType::Fixed;
    bool compressed = false;
};

// Where a drive's files are kept: a host folder or a FAT volume in a disk image.
struct DriveLocation
{
    QString folder;
    FatImage image;
    QString error;
    // False when neither the settings nor a Wine link name the drive at all.
    bool mapped = true;
    // The drive is there, but writing into its disk image is refused: `error` says why.
    bool refused = false;

    bool ok() const { return error.isEmpty(); }
    bool inImage() const { return !image.isNull(); }
};

// A Windows path on its drive: a host path, or a path inside the drive's disk image.
struct DriveFile
{
    QString windowsPath;
    QString hostPath;
    // The folder of the drive, which no write may leave.
    QString hostRoot;
    FatImage image;
    // In the image, e.g. /WINDOWS/LOGO.SYS.
    QString imagePath;
    QString error;
    // Writing into the drive's disk image is refused: `error` says why.
    bool refused = false;

    bool ok() const { return error.isEmpty(); }
    bool inImage() const { return !image.isNull(); }
};

class DriveMap
{
    Q_DECLARE_TR_FUNCTIONS(DriveMap)

public:
    // The settings key that maps letters to folders and says where Windows lives.
    static QString drivesKey() { return QStringLiteral("Software\\Quv\\Drives"); }

    // Its disk images are opened for reading; forWriting() gives a map that writes them.
    explicit DriveMap(SettingsStore store);

    // The same drives, their disk images opened for one write: each image is checked before
    // anything is written into it and refused with the reason when a write could damage it
    // (see DiskWriteRefusal); what is written goes into an overlay until commitWrites() checks
    // the volume and carries it into the image. What is not committed leaves the images as they
    // were. Folders are written directly.
    DriveMap forWriting() const;
    bool commitWrites(QString& error);

    // Maps the drive to `setting` for this map only, over the settings: a folder, a Wine prefix
    // (its drive of that letter) or a disk image ("IMAGE", "IMAGE:N", "IMAGE@@OFFSET"), as the
    // settings' values take them.
    void setDrive(QChar letter, const QString& setting);

    // Finds each component without regard to case; a component not found keeps its case, so a
    // new file is created under the name written. ".." never climbs above the drive's root.
    // A drive kept in a disk image has no host path.
    HostPath toHostPath(const QString& windowsPath) const;
    // The path on a folder drive as toHostPath finds it, or the path inside a disk image, which
    // mtools matches without regard to case itself.
    DriveFile resolve(const QString& windowsPath) const;
    // The host folder of drive C:, D:, ...; a folder that does not exist leaves it unmapped.
    HostPath driveFolder(QChar letter) const;
    // The host folder or the disk image of a drive.
    DriveLocation location(QChar letter) const;
    // Maps the drive to a host folder, or any other form setDrive takes, in the settings.
    bool setDriveFolder(QChar letter, const QString& folder, QString& error);
    // The mapped drives, A: to Z:.
    QList<Drive> drives() const;
    DriveType driveType(QChar letter) const;
    bool isCompressed(QChar letter) const;

    // Windows paths, e.g. C:\WINDOWS and C:\WINDOWS\SYSTEM.
    QString windowsDirectory() const;
    QString systemDirectory() const;

    // A private folder of this user (mode 0700) for temporary files: a host path.
    static HostPath tempDirectory();
    // $WINEPREFIX, or ~/.wine.
    static QString winePrefix();

private:
    std::optional<SettingsKey> settings() const;
    QString unmappedError(QChar letter) const;
    QString settingError(QChar letter, const QString& setting, const QString& reason,
                         bool fromSettings) const;
    // The drive of that letter in a Wine prefix, when `folder` is one.
    std::optional<DriveLocation> wineDrive(QChar letter, const QString& folder) const;

    SettingsStore m_store;
    // Drives given for this map only, by upper-case letter.
    QHash<QChar, QString> m_drives;
    std::shared_ptr<ImageVolumes> m_volumes;
};

} // namespace quv
