// The FAT volumes of a disk image: its primary FAT partitions (or the whole disk when it holds
// one volume without a partition table), and the one a drive's setting names.
#pragma once

#include "platform/disk_image.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace quv {

struct FatPartition
{
    // 1 to 4, or 0 for a disk without a partition table.
    int number = 0;
    // Where the volume begins on the virtual disk, and its size as its boot sector gives it.
    qint64 offset = 0;
    qint64 size = 0;
    // Marked as the one the machine boots from.
    bool active = false;
    // 12, 16 or 32.
    int fatBits = 0;
    QString label;
};

// The FAT volumes of the disk: the whole disk when a FAT boot sector starts it, else its primary
// partitions whose boot sector is a sound FAT one, in the order of the partition table. None,
// with the reason, when there is no such volume or the disk cannot be read.
std::optional<QList<FatPartition>> FindFatPartitions(const DiskImage& image, QString& error);

// The one a drive takes when its setting names no partition: the active FAT partition, else the
// first.
FatPartition DefaultFatPartition(const QList<FatPartition>& partitions);

// The FAT volume that a drive's setting names in a disk image.
struct DiskVolume
{
    Q_DECLARE_TR_FUNCTIONS(DiskVolume)

public:
    DiskImage image;
    FatPartition volume;

    // "IMAGE" (the whole disk when it is one FAT volume, else its default FAT partition),
    // "IMAGE:N" (primary partition N, 1 to 4) or "IMAGE@@OFFSET" (the volume at that byte of the
    // disk, as mtools writes it), IMAGE in any format DiskImage reads. Nothing, and no error,
    // when the setting names no existing file; nothing, and the reason, when it names an image
    // that cannot be used.
    // `check`, when given, looks at the image before its volumes are looked for: a reason it
    // gives ends the search with that error.
    static std::optional<DiskVolume>
    fromSetting(const QString& setting, QString& error,
                const std::function<QString(const DiskImage&)>& check = {});
};

// The setting that names partition `number` of the image ("IMAGE:N"), or the image alone for 0.
QString DiskVolumeSetting(const QString& image, int number);

} // namespace quv
