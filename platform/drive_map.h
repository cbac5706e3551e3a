// Windows drive letters and directories in terms of this machine's folders: C: is a host folder
// named in the settings or by a Wine prefix, and C:\WINDOWS\LOGOW.SYS a file under it.
#pragma once

#include "platform/settings_store.h"

#include <QChar>
#include <QCoreApplication>
#include <QList>
#include <QString>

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
    QString folder;
    DriveType type = DriveType::Fixed;
    bool compressed = false;
};

class DriveMap
{
    Q_DECLARE_TR_FUNCTIONS(DriveMap)

public:
    // The settings key that maps letters to folders and says where Windows lives.
    static QString drivesKey() { return QStringLiteral("Software\\Quv\\Drives"); }

    explicit DriveMap(SettingsStore store);

    // Finds each component without regard to case; a component not found keeps its case, so a
    // new file is created under the name written. ".." never climbs above the drive's root.
    HostPath toHostPath(const QString& windowsPath) const;
    // The host folder of drive C:, D:, ...; a folder that does not exist leaves it unmapped.
    HostPath driveFolder(QChar letter) const;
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

    SettingsStore m_store;
};

} // namespace quv
