// What a path offered as drive C: is.
#include "install/drive_choice.h"

#include "platform/file_name.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>

namespace quv {

// Tries the cases in order and stops at the first that decides: an empty path, a folder, a path
// that is not a regular file, an image that cannot be opened, or an image without FAT partitions.
// Every early return except the folder one leaves kind Unusable. The failing helpers write their
// reason straight into choice.error.
DriveChoice InspectDrive(const QString& path)
{
    DriveChoice choice;
    if (path.isEmpty()) {
        choice.error = DriveChoice::tr("Choose the folder or the disk image that is drive C:.");
        return choice;
    }
    if (isFolder(path)) {
        // A folder with a dosdevices subfolder counts as a Wine prefix. Any other folder is a
        // plain folder.
        const bool wine = QFileInfo(path + QLatin1String("/dosdevices")).isDir();
        choice.kind = wine ? DriveChoice::Kind::WinePrefix : DriveChoice::Kind::Folder;
        choice.description = wine ? DriveChoice::tr("Wine prefix") : DriveChoice::tr("folder");
        return choice;
    }
    if (!isRegularFile(path)) {
        choice.error = DriveChoice::tr("%1 is neither a folder nor a disk image file.").arg(path);
        return choice;
    }
    const std::optional<DiskImage> image = DiskImage::open(path, choice.error);
    if (!image)
        return choice;
    const std::optional<QList<FatPartition>> partitions = FindFatPartitions(*image, choice.error);
    if (!partitions)
        return choice;
    choice.kind = DriveChoice::Kind::DiskImage;
    choice.description = image->description();
    choice.partitions = *partitions;
    // Holds only the number of the partition that DefaultFatPartition picks, not the partition
    // itself.
    choice.defaultPartition = DefaultFatPartition(*partitions).number;
    return choice;
}

QString DescribePartition(const FatPartition& partition)
{
    // The size has no decimals and uses QLocale's traditional 1024-based units.
    const QString size =
        QLocale().formattedDataSize(partition.size, 0, QLocale::DataSizeTraditionalFormat);
    // Number 0 leaves out the "N: " prefix. A FAT32 partition numbered 2, labelled WIN98, active,
    // of 34 MB gives "2: FAT32 WIN98, 34 MB, active".
    QString text = partition.number == 0
                       ? DriveChoice::tr("FAT%1").arg(partition.fatBits)
                       : DriveChoice::tr("%1: FAT%2").arg(partition.number).arg(partition.fatBits);
    if (!partition.label.isEmpty())
        text += u' ' + partition.label;
    text += QLatin1String(", ") + size;
    if (partition.active)
        text += DriveChoice::tr(", active");
    return text;
}

} // namespace quv
