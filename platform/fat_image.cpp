// A FAT volume inside a disk image file, such as a virtual machine's hard disk, whose files are
// read and written through mtools (mcopy, mattrib, mren, mdir), without mounting and without root.
#include "platform/fat_image.h"

#include "platform/file_io.h"
#include "platform/file_stamp.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace quv {

namespace {

constexpr int kSectorSize = 512;
constexpr int kPartitionTable = 446;
// A command on an image of a few hundred megabytes ends within seconds.
constexpr int kMtoolsTimeoutMs = 120000;
// The temporary name a new file is written under before it is renamed over the target.
const QLatin1String kTemporaryName("QUVNEW.TMP");

bool isPowerOfTwo(unsigned value)
{
    return value != 0 && (value & (value - 1)) == 0;
}

bool hasBootSignature(ByteView sector)
{
    return readU8(sector, 510) == 0x55 && readU8(sector, 511) == 0xAA;
}

// A FAT boot sector: a jump, a sane BIOS parameter block and the signature.
bool isFatBootSector(ByteView sector)
{
    const std::uint8_t jump = readU8(sector, 0);
    const std::uint16_t bytesPerSector = readU16(sector, 11);
    return hasBootSignature(sector) && (jump == 0xEB || jump == 0xE9) &&
           isPowerOfTwo(bytesPerSector) && bytesPerSector >= 512 && bytesPerSector <= 4096 &&
           isPowerOfTwo(readU8(sector, 13)) && readU16(sector, 14) >= 1 && readU8(sector, 16) >= 1;
}

struct PartitionEntry
{
    std::uint8_t type = 0;
    std::uint32_t firstSector = 0;
};

PartitionEntry partitionEntry(ByteView sector, int number)
{
    const auto at = std::uint64_t(kPartitionTable + 16 * (number - 1));
    return {readU8(sector, at + 4), readU32(sector, at + 8)};
}

bool isFatPartitionType(std::uint8_t type)
{
    constexpr std::array<std::uint8_t, 6> kFatTypes{0x01, 0x04, 0x06, 0x0B, 0x0C, 0x0E};
    return std::find(kFatTypes.begin(), kFatTypes.end(), type) != kFatTypes.end();
}

bool isExtendedPartitionType(std::uint8_t type)
{
    return type == 0x05 || type == 0x0F || type == 0x85;
}

QString parentPath(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash <= 0 ? QString() : path.left(slash);
}

} // namespace

std::optional<FatImage> FatImage::fromSetting(const QString& setting, QString& error)
{
    error.clear();
    QString file = setting;
    std::optional<qint64> offset;
    std::optional<int> partition;
    // The digits as written, for a message when they make no number in range.
    QString digits;
    // A file whose own name looks like a suffix form is still taken whole.
    if (!QFileInfo(setting).isFile()) {
        static const QRegularExpression offsetForm(QStringLiteral("^(.+)@@(\\d+)$"));
        static const QRegularExpression partitionForm(QStringLiteral("^(.+):(\\d+)$"));
        if (const auto match = offsetForm.match(setting); match.hasMatch()) {
            file = match.captured(1);
            digits = match.captured(2);
            bool fits = false;
            const qint64 bytes = digits.toLongLong(&fits);
            offset = fits ? bytes : -1;
        } else if (const auto numbered = partitionForm.match(setting); numbered.hasMatch()) {
            file = numbered.captured(1);
            digits = numbered.captured(2);
            bool fits = false;
            const int number = digits.toInt(&fits);
            partition = fits ? number : 0;
        }
        if (!QFileInfo(file).isFile())
            return std::nullopt;
    }
    file = QFileInfo(file).absoluteFilePath();
    // mtools splits "-i NAME@@OFFSET" at the first "@@".
    if (file.contains(QLatin1String("@@"))) {
        error = tr("the disk image's name %1 contains \"@@\", which mtools would read as an "
                   "offset; rename the file")
                    .arg(file);
        return std::nullopt;
    }
    QFile image(file);
    if (!image.open(QIODevice::ReadOnly)) {
        error = tr("the disk image %1 cannot be read: %2").arg(file, image.errorString());
        return std::nullopt;
    }
    const qint64 size = image.size();
    const QByteArray first = image.read(kSectorSize);
    const ByteView sector(reinterpret_cast<const std::uint8_t*>(first.constData()),
                          std::size_t(first.size()));

    if (offset) {
        if (*offset < 0) {
            error = tr("the offset %1 is not a number in range: give a byte offset from 0 to %2 "
                       "into the disk image %3")
                        .arg(digits)
                        .arg(std::max<qint64>(size - 1, 0))
                        .arg(file);
            return std::nullopt;
        }
        if (*offset >= size) {
            error = tr("the offset %1 lies beyond the end of the disk image %2 (%3 bytes)")
                        .arg(*offset)
                        .arg(file)
                        .arg(size);
            return std::nullopt;
        }
        return FatImage(file, *offset);
    }
    if (partition) {
        if (*partition < 1 || *partition > 4) {
            error = tr("partition %1 of %2: only the primary partitions 1 to 4 can be named")
                        .arg(digits)
                        .arg(file);
            return std::nullopt;
        }
        const PartitionEntry entry = partitionEntry(sector, *partition);
        if (!hasBootSignature(sector) || isFatBootSector(sector) || entry.type == 0 ||
            isExtendedPartitionType(entry.type) || entry.firstSector == 0) {
            error = tr("the disk image %1 has no primary partition %2").arg(file).arg(*partition);
            return std::nullopt;
        }
        return FatImage(file, qint64(entry.firstSector) * kSectorSize);
    }
    if (isFatBootSector(sector))
        return FatImage(file, 0);
    if (hasBootSignature(sector)) {
        for (int number = 1; number <= 4; ++number) {
            const PartitionEntry entry = partitionEntry(sector, number);
            if (isFatPartitionType(entry.type) && entry.firstSector != 0)
                return FatImage(file, qint64(entry.firstSector) * kSectorSize);
        }
    }
    error = tr("the disk image %1 holds neither a FAT volume at its start nor a primary FAT "
               "partition")
                .arg(file);
    return std::nullopt;
}

QString FatImage::nameError(const QString& name)
{
    // Forbidden on FAT, or patterns and drive letters to mtools.
    static const QString kForbidden = QStringLiteral("\"*/:<>?\\|[]");
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || kForbidden.contains(c)) {
            return tr("\"%1\" cannot be a name inside a disk image: it contains \"%2\".")
                .arg(name, c.unicode() < 0x20
                               ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'))
                               : QString(c));
        }
    }
    return {};
}

QString FatImage::describe(const QString& path) const
{
    return m_path + QLatin1String("::") + path;
}

QString FatImage::failure(const QString& path, const QString& reason) const
{
    return QStringLiteral("%1: %2").arg(describe(path), reason);
}

FatImage::Run FatImage::run(const QString& program, const QStringList& args) const
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Real disks written by Windows do not always pass mtools' media checks; long names are
    // kept and written as Windows 9x writes them.
    environment.insert(QStringLiteral("MTOOLS_SKIP_CHECK"), QStringLiteral("1"));
    environment.insert(QStringLiteral("MTOOLS_NO_VFAT"), QStringLiteral("0"));
    environment.insert(QStringLiteral("MTOOLS_LOWER_CASE"), QStringLiteral("0"));
    process.setProcessEnvironment(environment);
    // A question about a name clash must never wait for an answer.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, QStringList{QStringLiteral("-i"),
                                       m_path + QLatin1String("@@") + QString::number(m_offset)} +
                               args);
    if (!process.waitForStarted()) {
        return {false,
                {},
                tr("could not run %1 (%2); install the mtools package")
                    .arg(program, process.errorString())};
    }
    if (!process.waitForFinished(kMtoolsTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return {false, {}, tr("%1 did not finish").arg(program)};
    }
    Run result;
    result.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    result.output = QString::fromLocal8Bit(process.readAllStandardOutput());
    result.error = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    if (!result.ok && result.error.isEmpty())
        result.error = tr("%1 failed with exit status %2").arg(program).arg(process.exitCode());
    return result;
}

bool FatImage::fileExists(const QString& path) const
{
    const QString target = QLatin1String("::") + path;
    // mdir -b prints a file's path as given, and a folder's entries below it.
    const Run listing =
        run(QStringLiteral("mdir"), {QStringLiteral("-a"), QStringLiteral("-b"), target});
    return listing.ok && listing.output.split(u'\n').contains(target);
}

bool FatImage::readFile(const QString& path, Bytes& data, quint32& stamp, QString& error) const
{
    const QTemporaryDir folder;
    if (!folder.isValid()) {
        error = failure(path, tr("no temporary folder: %1").arg(folder.errorString()));
        return false;
    }
    const QString copy = folder.filePath(QStringLiteral("copy"));
    // -m keeps the last-write time, which holds the file's stamp.
    const Run result =
        run(QStringLiteral("mcopy"), {QStringLiteral("-m"), QLatin1String("::") + path, copy});
    if (!result.ok) {
        error = failure(path, result.error);
        return false;
    }
    QString reason;
    if (!readWholeFile(copy, data, reason)) {
        error = failure(path, reason);
        return false;
    }
    stamp = FileStamp(copy).value_or(0);
    return true;
}

std::optional<FatFileFlags> FatImage::flags(const QString& path, QString& error) const
{
    const QString target = QLatin1String("::") + path;
    const Run result = run(QStringLiteral("mattrib"), {target});
    if (!result.ok) {
        error = failure(path, result.error);
        return std::nullopt;
    }
    // A line such as "  A   HR     ::/LOGO.SYS": the letters of the set attributes, the path.
    for (const QString& line : result.output.split(u'\n')) {
        if (line.endsWith(target)) {
            const QString letters = line.left(line.size() - target.size());
            return FatFileFlags{letters.contains(u'R'), letters.contains(u'H')};
        }
    }
    error = failure(path, tr("mattrib did not list the file"));
    return std::nullopt;
}

bool FatImage::setAttributes(const QString& path, FileAttributes attributes, QString& error) const
{
    const bool set = attributes == FileAttributes::ReadOnlyHidden;
    return setFlags(path, {set, set}, error);
}

bool FatImage::setFlags(const QString& path, FatFileFlags wanted, QString& error) const
{
    const Run result = run(QStringLiteral("mattrib"),
                           {wanted.readOnly ? QStringLiteral("+r") : QStringLiteral("-r"),
                            wanted.hidden ? QStringLiteral("+h") : QStringLiteral("-h"),
                            QLatin1String("::") + path});
    if (!result.ok) {
        error = failure(path, result.error);
        return false;
    }
    const std::optional<FatFileFlags> now = flags(path, error);
    if (!now)
        return false;
    if (now->readOnly != wanted.readOnly || now->hidden != wanted.hidden) {
        error = failure(path, tr("the image did not keep the read-only and hidden attributes"));
        return false;
    }
    return true;
}

bool FatImage::writeFile(const QString& path, ByteView data, bool replace, QString& error) const
{
    for (const QString& name : path.split(u'/', Qt::SkipEmptyParts)) {
        if (const QString reason = nameError(name); !reason.isEmpty()) {
            error = failure(path, reason);
            return false;
        }
    }
    if (fileExists(path)) {
        if (!replace) {
            error = failure(path, QString::fromLocal8Bit(std::strerror(EEXIST)));
            return false;
        }
        // mcopy and mren overwrite read-only files; Windows refuses to.
        const std::optional<FatFileFlags> current = flags(path, error);
        if (!current)
            return false;
        if (current->readOnly) {
            error = failure(path, QString::fromLocal8Bit(std::strerror(EACCES)));
            return false;
        }
    }
    const QTemporaryDir folder;
    if (!folder.isValid()) {
        error = failure(path, tr("no temporary folder: %1").arg(folder.errorString()));
        return false;
    }
    const QString source = folder.filePath(QStringLiteral("data"));
    QString reason;
    if (!writeWholeFile(source, data, reason)) {
        error = failure(path, reason);
        return false;
    }
    const QString temporary = QLatin1String("::") + parentPath(path) + u'/' + kTemporaryName;
    const QStringList overwrite{QStringLiteral("-D"), QStringLiteral("o")};
    Run result = run(QStringLiteral("mcopy"), overwrite + QStringList{source, temporary});
    if (result.ok)
        result = run(QStringLiteral("mren"),
                     overwrite + QStringList{temporary, QLatin1String("::") + path});
    if (!result.ok) {
        // The temporary file may be half-written or missing; either way it has to go, and a
        // failure to delete it changes nothing for the target.
        run(QStringLiteral("mdel"), {temporary});
        error = failure(path, result.error);
        return false;
    }
    return true;
}

} // namespace quv
