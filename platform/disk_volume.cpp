// The FAT volumes of a disk image and the one a drive's setting names.
#include "platform/disk_volume.h"

#include "platform/fat_image.h"
#include "platform/message_number.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <array>

namespace quv {

namespace {

// Every read here is one 512-byte sector, and a partition's first sector times 512 is its byte
// offset: sector 2048 begins at byte 1048576.
constexpr qint64 kSector = 512;
// Entry N of the four-entry table begins at 446 + 16 * (N - 1), so entry 4 ends at byte 510, where
// the signature starts.
constexpr int kPartitionTable = 446;

bool hasBootSignature(ByteView sector)
{
    return readU8(sector, 510) == 0x55 && readU8(sector, 511) == 0xAA;
}

bool isPowerOfTwo(unsigned value)
{
    // value & (value - 1) clears the lowest set bit, so only a value with one set bit leaves 0:
    // 512 & 511 is 0, but 384 & 383 is 256. Zero needs its own test, since 0 & anything is 0.
    return value != 0 && (value & (value - 1)) == 0;
}

// Looks like a FAT boot sector: a jump, a sane BIOS parameter block and the signature; whether
// its values make a usable volume is FatImage::volumeInfo's to say.
bool isFatBootSector(ByteView sector)
{
    const std::uint8_t jump = readU8(sector, 0);
    const std::uint16_t bytesPerSector = readU16(sector, 11);
    // Besides the signature, the jump byte must be one of the two listed values and bytes per
    // sector a power of two from 512 to 4096. The byte at 13 must also be a power of two, and the
    // values at 14 and 16 must be at least 1.
    return hasBootSignature(sector) && (jump == 0xEB || jump == 0xE9) &&
           isPowerOfTwo(bytesPerSector) && bytesPerSector >= 512 && bytesPerSector <= 4096 &&
           isPowerOfTwo(readU8(sector, 13)) && readU16(sector, 14) >= 1 && readU8(sector, 16) >= 1;
}

struct PartitionEntry
{
    bool active = false;
    std::uint8_t type = 0;
    std::uint32_t firstSector = 0;
};

PartitionEntry partitionEntry(ByteView sector, int number)
{
    // Entry 3 starts at 446 + 32 = 478. Its active flag is at 478 and is set only for exactly
    // 0x80, its type is at 482, and its first sector fills bytes 486 to 489.
    const auto at = std::uint64_t(kPartitionTable + 16 * (number - 1));
    return {readU8(sector, at) == 0x80, readU8(sector, at + 4), readU32(sector, at + 8)};
}

bool isFatPartitionType(std::uint8_t type)
{
    // FindFatPartitions skips a type that is not listed here, yet "IMAGE:N" still tries such a
    // partition and leaves the decision to its boot sector.
    constexpr std::array<std::uint8_t, 6> kFatTypes{0x01, 0x04, 0x06, 0x0B, 0x0C, 0x0E};
    return std::find(kFatTypes.begin(), kFatTypes.end(), type) != kFatTypes.end();
}

bool isExtendedPartitionType(std::uint8_t type)
{
    return type == 0x05 || type == 0x0F || type == 0x85;
}

// The volume whose boot sector is at `offset` of the disk; nothing, and why, when there is none.
std::optional<FatPartition> volumeAt(const DiskImage& image, qint64 offset, int number,
                                     QString& error)
{
    Bytes sector;
    QString problem;
    if (!image.read(offset, kSector, sector, problem)) {
        error = problem;
        return std::nullopt;
    }
    const std::optional<FatVolumeInfo> info = FatImage::volumeInfo(sector, problem);
    if (!info) {
        error = FatImage::noVolumeReason(image.path(), offset, problem);
        return std::nullopt;
    }
    FatPartition partition;
    partition.number = number;
    partition.offset = offset;
    // The size comes from the boot sector; the partition table entry's own length is never read.
    partition.size = info->bytes;
    partition.fatBits = info->fatBits;
    partition.label = info->label;
    return partition;
}

// The first sector of the disk, which is the boot sector of a disk without a partition table.
bool readFirstSector(const DiskImage& image, Bytes& sector, QString& error)
{
    // Checked before reading, so an image under 512 bytes gets a message with its size rather than
    // a bare read failure.
    if (image.size() < kSector) {
        error = DiskVolume::tr("the disk image %1 is too small to hold a disk (%2 bytes)")
                    .arg(image.path(), messageNumber(image.size()));
        return false;
    }
    return image.read(0, kSector, sector, error);
}

} // namespace

std::optional<QList<FatPartition>> FindFatPartitions(const DiskImage& image, QString& error)
{
    Bytes first;
    if (!readFirstSector(image, first, error))
        return std::nullopt;
    // A FAT boot sector at byte 0 makes the whole disk volume 0 and the partition table is never
    // read, so a rejection here ends the search.
    if (isFatBootSector(first)) {
        const std::optional<FatPartition> whole = volumeAt(image, 0, 0, error);
        if (!whole)
            return std::nullopt;
        return QList<FatPartition>{*whole};
    }
    QList<FatPartition> found;
    QString firstProblem;
    // Only the four primary entries are read, and none when the sector lacks the signature;
    // entries with first sector 0 or an unlisted type are passed over without leaving a reason.
    for (int number = 1; hasBootSignature(first) && number <= 4; ++number) {
        const PartitionEntry entry = partitionEntry(first, number);
        if (!isFatPartitionType(entry.type) || entry.firstSector == 0)
            continue;
        QString reason;
        std::optional<FatPartition> volume =
            volumeAt(image, qint64(entry.firstSector) * kSector, number, reason);
        if (!volume) {
            // Only the first failure's reason is kept, and it is reported only when no partition
            // works.
            if (firstProblem.isEmpty())
                firstProblem = reason;
            continue;
        }
        volume->active = entry.active;
        found.append(*volume);
    }
    if (!found.isEmpty())
        return found;
    error = !firstProblem.isEmpty()
                ? firstProblem
                : DiskVolume::tr(
                      "the disk image %1 holds neither a FAT volume at its start nor a primary "
                      "FAT partition")
                      .arg(image.path());
    return std::nullopt;
}

FatPartition DefaultFatPartition(const QList<FatPartition>& partitions)
{
    const auto active = std::find_if(partitions.begin(), partitions.end(),
                                     [](const FatPartition& p) { return p.active; });
    // On an empty list value(0) gives a default FatPartition, though FindFatPartitions never
    // returns an empty list.
    return active != partitions.end() ? *active : partitions.value(0);
}

QString DiskVolumeSetting(const QString& image, int number)
{
    // Number 2 of "/d/disk.img" gives "/d/disk.img:2", which fromSetting's partition form parses
    // back.
    return number == 0 ? image : image + u':' + QString::number(number);
}

std::optional<DiskVolume>
DiskVolume::fromSetting(const QString& setting, QString& error,
                        const std::function<QString(const DiskImage&)>& check)
{
    // Cleared so that a setting naming no existing file returns nothing with an empty error.
    error.clear();
    QString file = setting;
    std::optional<qint64> offset;
    std::optional<int> partition;
    // The digits as written, for a message when they make no number in range.
    QString digits;
    // A file whose own name looks like a suffix form is still taken whole.
    if (!QFileInfo(setting).isFile()) {
        // The greedy capture splits at the last "@@" or the last colon: "a:b.img:3" gives file
        // "a:b.img" and partition 3. The offset form is tried first.
        static const QRegularExpression offsetForm(QStringLiteral("^(.+)@@(\\d+)$"));
        static const QRegularExpression partitionForm(QStringLiteral("^(.+):(\\d+)$"));
        if (const auto match = offsetForm.match(setting); match.hasMatch()) {
            file = match.captured(1);
            digits = match.captured(2);
            bool fits = false;
            const qint64 bytes = digits.toLongLong(&fits);
            // Digits too many for 64 bits become -1, which the offset check below reports with the
            // digits as written.
            offset = fits ? bytes : -1;
        } else if (const auto numbered = partitionForm.match(setting); numbered.hasMatch()) {
            file = numbered.captured(1);
            digits = numbered.captured(2);
            bool fits = false;
            const int number = digits.toInt(&fits);
            // A number too large for int becomes 0, which fails the 1-to-4 check and is reported
            // with the digits as written.
            partition = fits ? number : 0;
        }
        if (!QFileInfo(file).isFile())
            return std::nullopt;
    }
    file = QFileInfo(file).absoluteFilePath();
    // mtools splits "-i NAME@@OFFSET" at the first "@@".
    if (file.contains(QLatin1String("@@"))) {
        error = DiskVolume::tr(
                    "the disk image's name %1 contains \"@@\", which mtools would read as an "
                    "offset; rename the file")
                    .arg(file);
        return std::nullopt;
    }
    std::optional<DiskImage> image = DiskImage::open(file, error);
    if (!image)
        return std::nullopt;
    // Runs after the image opens and before any sector is read, so its refusal stops every volume
    // lookup.
    if (check) {
        error = check(*image);
        if (!error.isEmpty())
            return std::nullopt;
    }
    const qint64 size = image->size();
    std::optional<FatPartition> volume;
    if (offset) {
        if (*offset < 0) {
            // For a 1048576-byte image the range offered is 0 to 1048575; an empty image shows 0,
            // not -1.
            error = DiskVolume::tr(
                        "the offset %1 is not a number in range: give a byte offset from 0 to %2 "
                        "into the disk image %3")
                        .arg(digits, messageNumber(std::max<qint64>(size - 1, 0)), file);
            return std::nullopt;
        }
        if (*offset >= size) {
            error =
                DiskVolume::tr("the offset %1 lies beyond the end of the disk image %2 (%3 bytes)")
                    .arg(QString::number(*offset), file, messageNumber(size));
            return std::nullopt;
        }
        volume = volumeAt(*image, *offset, 0, error);
    } else if (partition) {
        if (*partition < 1 || *partition > 4) {
            error = DiskVolume::tr(
                        "partition %1 of %2: only the primary partitions 1 to 4 can be named")
                        .arg(digits)
                        .arg(file);
            return std::nullopt;
        }
        Bytes first;
        if (!readFirstSector(*image, first, error))
            return std::nullopt;
        const PartitionEntry entry = partitionEntry(first, *partition);
        // When byte 0 holds a FAT boot sector, the bytes at 446 are not a partition table, so
        // numbered partitions are refused. Any other nonzero, non-extended type is tried, and
        // volumeAt decides.
        if (!hasBootSignature(first) || isFatBootSector(first) || entry.type == 0 ||
            isExtendedPartitionType(entry.type) || entry.firstSector == 0) {
            error = DiskVolume::tr("the disk image %1 has no primary partition %2")
                        .arg(file)
                        .arg(*partition);
            return std::nullopt;
        }
        volume = volumeAt(*image, qint64(entry.firstSector) * kSector, *partition, error);
        if (volume)
            volume->active = entry.active;
    } else {
        // With no suffix, this takes the whole-disk volume if there is one, else the active FAT
        // partition, else the first.
        const std::optional<QList<FatPartition>> partitions = FindFatPartitions(*image, error);
        if (partitions)
            volume = DefaultFatPartition(*partitions);
    }
    if (!volume)
        return std::nullopt;
    return DiskVolume{std::move(*image), *volume};
}

} // namespace quv
