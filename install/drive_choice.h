// What a path offered as drive C: is (a folder, a Wine prefix, a disk image and its FAT
// partitions), for the drive chosen in QuvLogo's Install dialog.
#pragma once

#include "platform/disk_volume.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

namespace quv {

struct DriveChoice
{
    Q_DECLARE_TR_FUNCTIONS(DriveChoice)

public:
    enum class Kind
    {
        Folder,
        WinePrefix,
        DiskImage,
        // Nothing usable: `error` says why.
        Unusable,
    };
    Kind kind = Kind::Unusable;
    // "folder", "Wine prefix" or the image's format in words, such as "dynamic VDI".
    QString description;
    // A disk image's FAT volumes, in the order of its partition table.
    QList<FatPartition> partitions;
    // The one the drive takes without a partition named (see DefaultFatPartition).
    int defaultPartition = 0;
    QString error;
};

// Looks at `path`: a folder, a Wine prefix, or a disk image file in any format, whose FAT
// partitions it lists. Only reads.
DriveChoice InspectDrive(const QString& path);

// A partition as a list shows it: "2: FAT32 WIN98, 34 MB, active".
QString DescribePartition(const FatPartition& partition);

} // namespace quv
