// A FAT volume inside a disk image file, such as a virtual machine's hard disk, whose files are
// read and written through mtools (mcopy, mattrib, mren, mdir), without mounting and without root.
#include "platform/fat_image.h"

#include "platform/file_io.h"
#include "platform/file_stamp.h"
#include "platform/message_number.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quv {

namespace {

// The boot sector is always read as this many bytes, whatever bytes per sector the volume itself
// gives.
constexpr int kSectorSize = 512;
// A command on an image of a few hundred megabytes ends within seconds.
constexpr int kMtoolsTimeoutMs = 120000;
// The temporary name a new file is written under before it is renamed over the target.
const QLatin1String kTemporaryName("QUVNEW.TMP");

bool isPowerOfTwo(unsigned value)
{
    // value & (value - 1) clears the lowest set bit, so it is zero only when a single bit is set:
    // 8 & 7 is 0, while 6 & 5 is 4. Zero is excluded separately, because it would pass the bit
    // test.
    return value != 0 && (value & (value - 1)) == 0;
}

bool hasBootSignature(ByteView sector)
{
    return readU8(sector, 510) == 0x55 && readU8(sector, 511) == 0xAA;
}

QString parentPath(const QString& path)
{
    // A path with no slash, or only its leading one such as /LOGO.SYS, has an empty parent, so
    // writeFile builds /QUVNEW.TMP. /WINDOWS/LOGO.SYS gives /WINDOWS.
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash <= 0 ? QString() : path.left(slash);
}

// The layout a FAT boot sector gives its volume.
struct VolumeLayout
{
    // All fields are 64-bit, so products such as totalSectors * bytesPerSector cannot overflow for
    // any value the 8-, 16- and 32-bit boot-sector fields can hold.
    std::uint64_t bytesPerSector = 0;
    std::uint64_t sectorsPerCluster = 0;
    std::uint64_t reservedSectors = 0;
    std::uint64_t fatCount = 0;
    std::uint64_t rootEntries = 0;
    std::uint64_t totalSectors = 0;
    std::uint64_t sectorsPerFat = 0;

    std::uint64_t volumeBytes() const { return totalSectors * bytesPerSector; }
    std::uint64_t clusterBytes() const { return sectorsPerCluster * bytesPerSector; }
    std::uint64_t rootSectors() const
    {
        // Each root entry is 32 bytes, rounded up to whole sectors: 224 entries at 512 bytes per
        // sector take 14 sectors. On FAT32, rootEntries is 0, so this is 0.
        return (rootEntries * 32 + bytesPerSector - 1) / bytesPerSector;
    }
    std::uint64_t dataStart() const
    {
        // Worked: 1 reserved sector, plus 2 FATs of 9 sectors, plus 14 root sectors, puts the
        // first data sector at 33.
        return reservedSectors + fatCount * sectorsPerFat + rootSectors();
    }
    std::uint64_t dataClusters() const
    {
        // The guard gives 0 instead of wrapping the unsigned subtraction. Division by zero cannot
        // happen, because readVolumeLayout refuses a cluster size of zero.
        return totalSectors > dataStart() ? (totalSectors - dataStart()) / sectorsPerCluster : 0;
    }
};

// The layout of the volume whose boot sector `sector` is; nothing, and the value that no FAT
// volume can have in `problem`, when it is none or a damaged one. mtools fails on each of these
// with words that do not say which ("Cannot initialize", "Bad target").
std::optional<VolumeLayout> readVolumeLayout(ByteView sector, QString& problem)
{
    const std::uint8_t jump = readU8(sector, 0);
    if (!hasBootSignature(sector) || (jump != 0xEB && jump != 0xE9)) {
        problem = FatImage::tr("there is no FAT boot sector there");
        return std::nullopt;
    }
    VolumeLayout v;
    v.bytesPerSector = readU16(sector, 11);
    v.sectorsPerCluster = readU8(sector, 13);
    v.reservedSectors = readU16(sector, 14);
    v.fatCount = readU8(sector, 16);
    v.rootEntries = readU16(sector, 17);
    // A 16-bit total of zero sends the count to the 32-bit field at offset 32.
    v.totalSectors = readU16(sector, 19) != 0 ? readU16(sector, 19) : readU32(sector, 32);
    // FAT32 gives its FAT size at 36 and keeps its root folder in clusters.
    const bool fat32 = readU16(sector, 22) == 0 && v.rootEntries == 0;
    v.sectorsPerFat = fat32 ? readU32(sector, 36) : readU16(sector, 22);
    // says stores the translated text in problem and returns nullopt, so each check below is a
    // single return. QT_TRANSLATE_NOOP marks each text under the FatImage context for tr.
    const auto says = [&problem](const char* text, std::uint64_t value) {
        problem = FatImage::tr(text).arg(value);
        return std::nullopt;
    };
    // Together the power-of-two test and the bounds leave exactly 512, 1024, 2048 and 4096.
    if (!isPowerOfTwo(unsigned(v.bytesPerSector)) || v.bytesPerSector < 512 ||
        v.bytesPerSector > 4096)
        return says(
            QT_TRANSLATE_NOOP(
                "FatImage",
                "its boot sector gives %1 bytes per sector, where FAT has 512, 1024, 2048 or 4096"),
            v.bytesPerSector);
    // Only a power of two is required here. The field is one byte, so the largest value that
    // passes is 128.
    if (!isPowerOfTwo(unsigned(v.sectorsPerCluster)))
        return says(
            QT_TRANSLATE_NOOP(
                "FatImage",
                "its boot sector gives %1 sectors per cluster, where FAT has a power of two "
                "from 1 to 128"),
            v.sectorsPerCluster);
    if (v.reservedSectors == 0)
        return says(
            QT_TRANSLATE_NOOP(
                "FatImage",
                "its boot sector gives %1 reserved sectors, though the boot sector itself is one"),
            v.reservedSectors);
    if (v.fatCount == 0)
        return says(QT_TRANSLATE_NOOP("FatImage", "its boot sector gives %1 copies of the FAT"),
                    v.fatCount);
    if (v.sectorsPerFat == 0)
        return says(QT_TRANSLATE_NOOP("FatImage", "its boot sector gives %1 sectors per FAT"),
                    v.sectorsPerFat);
    if (!fat32 && v.rootEntries == 0)
        return says(
            QT_TRANSLATE_NOOP("FatImage", "its boot sector gives %1 entries for the root folder"),
            v.rootEntries);
    if (v.totalSectors == 0)
        return says(
            QT_TRANSLATE_NOOP("FatImage", "its boot sector gives %1 sectors for the whole volume"),
            v.totalSectors);
    // Example: 1 + 2 × 9 + 14 = 33 metadata sectors on a 30-sector volume is refused. A layout
    // that is returned thus never meets dataClusters' zero case by underflow.
    if (v.dataStart() >= v.totalSectors) {
        problem =
            FatImage::tr("its boot sector says the FATs and the root folder take %1 sectors, but "
                         "the whole volume has only %2")
                .arg(v.dataStart())
                .arg(v.totalSectors);
        return std::nullopt;
    }
    return v;
}

// The boot sector of the volume at `offset` of an open image.
Bytes readBootSector(int fd, qint64 offset)
{
    Bytes sector(kSectorSize, 0);
    const ssize_t got = ::pread(fd, sector.data(), sector.size(), off_t(offset));
    // A failed pread returns -1, and an image ending at or before the offset returns 0. Both leave
    // an empty buffer rather than 512 zero bytes.
    sector.resize(got > 0 ? std::size_t(got) : 0);
    return sector;
}

// Closes the descriptor on every path.
class ImageFile
{
public:
    // O_CLOEXEC keeps the descriptor out of the mtools processes that run() starts, such as the
    // mdir that diskFullReason runs while its image is open.
    ImageFile(const QString& path, int flags)
        : m_fd(::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC))
    {}
    // A failed open leaves -1, which is not closed.
    ~ImageFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // Not copyable, so one descriptor is never closed twice.
    ImageFile(const ImageFile&) = delete;
    ImageFile& operator=(const ImageFile&) = delete;
    int fd() const { return m_fd; }
    // Returns -1 when fstat fails.
    qint64 size() const
    {
        struct stat info = {};
        return ::fstat(m_fd, &info) == 0 ? qint64(info.st_size) : -1;
    }

private:
    int m_fd;
};

// The whole of a sum that mdir writes in groups, such as "129 099".
qint64 spacedNumber(const QString& text)
{
    // Example: "129 099" becomes 129099. Text that is not digits once the spaces are gone gives 0.
    return QString(text).remove(u' ').toLongLong();
}

} // namespace

std::optional<FatVolumeInfo> FatImage::volumeInfo(ByteView bootSector, QString& problem)
{
    const std::optional<VolumeLayout> layout = readVolumeLayout(bootSector, problem);
    if (!layout)
        return std::nullopt;
    FatVolumeInfo info;
    info.bytes = qint64(layout->volumeBytes());
    const std::uint64_t clusters = layout->dataClusters();
    // The width follows from the data-cluster count alone: 4084 clusters give 12 bits, 4085 give
    // 16, and 65525 give 32.
    info.fatBits = clusters < 4085 ? 12 : clusters < 65525 ? 16 : 32;
    // The extended boot record, with its signature 0x29, sits later on FAT32.
    const std::uint64_t record = info.fatBits == 32 ? 0x40 : 0x24;
    if (readU8(bootSector, record + 2) == 0x29) {
        std::array<std::uint8_t, 11> label{};
        quv::copyOut(bootSector, record + 7, label);
        info.label = QString::fromLatin1(reinterpret_cast<const char*>(label.data()), 11).trimmed();
        // Padding spaces are trimmed, and the placeholder NO NAME counts as no label at all.
        if (info.label == QLatin1String("NO NAME"))
            info.label.clear();
    }
    return info;
}

QString FatImage::noVolumeReason(const QString& image, qint64 offset, const QString& problem)
{
    // The offset goes through messageNumber, as every byte count in these messages does.
    return tr("the disk image %1 has no usable FAT volume at byte %2: %3. Name the right "
              "partition or offset in the drive's setting, or repair the volume (fsck.fat, or "
              "ScanDisk in Windows)")
        .arg(image, messageNumber(offset), problem);
}

QString FatImage::unwritableReason(const QString& image, int code)
{
    // strerror gives the system's own words for the code. The switch adds a remedy for three
    // codes, and any other code gets only those words.
    const QString system = QString::fromLocal8Bit(std::strerror(code));
    switch (code) {
    case EACCES:
        return tr("the disk image %1 is read-only (%2): give yourself write permission to it, "
                  "for example with chmod u+w, and try again")
            .arg(image, system);
    case EPERM:
        return tr("the disk image %1 may not be changed (%2): it is marked immutable or "
                  "append-only (lsattr shows an i or an a; chattr -i or -a removes it)")
            .arg(image, system);
    case EROFS:
        return tr("the disk image %1 lies on a read-only file system (%2): copy it elsewhere "
                  "or mount its file system for writing")
            .arg(image, system);
    default:
        break;
    }
    return tr("the disk image %1 cannot be opened for writing: %2").arg(image, system);
}

std::optional<VolumeAccess::Target> FatImage::target(QString& error) const
{
    // Without an access object, the image path and offset are used as they are. Otherwise
    // m_access->reach decides, and its failure reaches the caller through `error`.
    if (!m_access)
        return VolumeAccess::Target{m_path, m_offset};
    return m_access->reach(error);
}

QString FatImage::nameError(const QString& name)
{
    // Forbidden on FAT, or patterns and drive letters to mtools.
    static const QString kForbidden = QStringLiteral("\"*/:<>?\\|[]");
    for (const QChar c : name) {
        // Characters below 0x20 are refused too, and shown as \xNN so the message stays readable:
        // a tab shows as \x09.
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
    // Example: /WINDOWS/LOGO.SYS in /vm/disk.img is described as /vm/disk.img::/WINDOWS/LOGO.SYS.
    return m_path + QLatin1String("::") + path;
}

QString FatImage::failure(const QString& path, const QString& reason) const
{
    return QStringLiteral("%1: %2").arg(describe(path), reason);
}

FatImage::Run FatImage::run(const QString& program, const QStringList& args) const
{
    QString unreachable;
    const std::optional<VolumeAccess::Target> volume = target(unreachable);
    if (!volume)
        return {false, {}, unreachable};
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
    // Each command gets the image as its drive through -i FILE@@OFFSET, so the volume may start
    // anywhere in the file and "::" names it in the arguments.
    process.start(program, QStringList{QStringLiteral("-i"), volume->file + QLatin1String("@@") +
                                                                 QString::number(volume->offset)} +
                               args);
    // A program that cannot start is reported with a hint to install mtools, and nothing is read
    // from it.
    if (!process.waitForStarted()) {
        return {false,
                {},
                tr("could not run %1 (%2); install the mtools package")
                    .arg(program, process.errorString())};
    }
    // On timeout the process is killed and then waited for, so the command does not run on past
    // the call.
    if (!process.waitForFinished(kMtoolsTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return {false, {}, tr("%1 did not finish").arg(program)};
    }
    Run result;
    // Success needs both a normal exit and status 0, so a crash counts as failure.
    result.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    result.output = QString::fromLocal8Bit(process.readAllStandardOutput());
    // Standard error is kept even on success, because copyOut and putChecked treat non-empty
    // stderr after exit 0 as damage. A failure with no message gets one naming the exit status.
    result.error = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    if (!result.ok && result.error.isEmpty())
        result.error = tr("%1 failed with exit status %2").arg(program).arg(process.exitCode());
    return result;
}

bool FatImage::fileExists(const QString& path) const
{
    // Any error is folded into false, so a volume that cannot be read looks like a missing file.
    // Callers that must tell these apart use findFile.
    QString error;
    return findFile(path, error).value_or(false);
}

std::optional<bool> FatImage::findFile(const QString& path, QString& error) const
{
    const QString target = QLatin1String("::") + path;
    // mdir -b prints a file's path as given, and a folder's entries below it.
    const Run listing =
        run(QStringLiteral("mdir"), {QStringLiteral("-a"), QStringLiteral("-b"), target});
    // A folder at the path gives false, because none of its lines is the path itself. An empty
    // folder lists nothing and gives false as well.
    if (listing.ok)
        return listing.output.split(u'\n').contains(target);
    // A missing file, or a missing folder on the way.
    if (listing.error.contains(QLatin1String("not found")))
        return false;
    error = failure(path, listing.error);
    return std::nullopt;
}

std::optional<qint64> FatImage::listedSize(const QString& path, QString& error) const
{
    const Run listing =
        run(QStringLiteral("mdir"), {QStringLiteral("-a"), QLatin1String("::") + path});
    // The folder's sum for the one file listed: "        1 file              129 099 bytes".
    static const QRegularExpression oneFile(QStringLiteral(R"(^\s*1 file\s+([\d ]+) bytes\s*$)"),
                                            QRegularExpression::MultilineOption);
    // Without -b, mdir prints the folder sum. Only the sum line for exactly one file matches, so a
    // listing of several files or of none fails.
    const QRegularExpressionMatch match = oneFile.match(listing.output);
    if (!listing.ok || !match.hasMatch()) {
        error = failure(path, listing.ok ? tr("mdir did not list the file's size") : listing.error);
        return std::nullopt;
    }
    return spacedNumber(match.captured(1));
}

bool FatImage::copyOut(const QString& path, const QString& copy, QString& error) const
{
    // -m keeps the last-write time, which holds the file's stamp.
    const Run result =
        run(QStringLiteral("mcopy"), {QStringLiteral("-m"), QLatin1String("::") + path, copy});
    if (!result.ok) {
        error = failure(path, result.error);
        return false;
    }
    // mcopy goes on past a broken cluster chain and still ends with 0.
    if (!result.error.isEmpty()) {
        error = failure(path, tr("mtools reported errors while reading the file (%1): the "
                                 "volume is damaged; check it with fsck.fat or ScanDisk")
                                  .arg(result.error));
        return false;
    }
    return true;
}

// The file is copied out, read whole, and checked against the size mdir lists. A copy cut short is
// thus caught even when mcopy ends cleanly.
bool FatImage::readFile(const QString& path, Bytes& data, quint32& stamp, QString& error) const
{
    // The temporary folder and the copy in it are removed when folder goes out of scope, on every
    // return.
    const QTemporaryDir folder;
    if (!folder.isValid()) {
        error = failure(path, tr("no temporary folder: %1").arg(folder.errorString()));
        return false;
    }
    const QString copy = folder.filePath(QStringLiteral("copy"));
    if (!copyOut(path, copy, error))
        return false;
    QString reason;
    if (!readWholeFile(copy, data, reason)) {
        error = failure(path, reason);
        return false;
    }
    const std::optional<qint64> listed = listedSize(path, error);
    if (!listed)
        return false;
    if (qint64(data.size()) != *listed) {
        error = failure(path, shortReadReason(qint64(data.size()), *listed));
        return false;
    }
    // The stamp comes from the copy's last-write time, or 0 when FileStamp finds none.
    stamp = FileStamp(copy).value_or(0);
    return true;
}

// Asked before each change to the image. A read-only access, an image that cannot be opened for
// writing, no usable FAT boot sector at the offset, or an image shorter than its volume each yield
// a reason; an empty string lets the write go ahead.
QString FatImage::writeProblem() const
{
    if (m_access && !m_access->writable())
        return tr("the disk image %1 was opened for reading only").arg(m_path);
    QString unreachable;
    const std::optional<VolumeAccess::Target> volume = target(unreachable);
    if (!volume)
        return unreachable;
    // Opening with O_RDWR tests write permission as a real write would, so EACCES, EPERM and EROFS
    // reach unwritableReason's remedies here.
    const ImageFile image(volume->file, O_RDWR);
    if (image.fd() < 0)
        return unwritableReason(m_path, errno);
    QString problem;
    const Bytes sector = readBootSector(image.fd(), volume->offset);
    const std::optional<VolumeLayout> layout = readVolumeLayout(sector, problem);
    if (!layout)
        return noVolumeReason(m_path, m_offset, problem);
    // Example: a volume of 10 000 000 bytes at byte 32 256 ends at 10 032 256. An image of 8 000
    // 000 bytes is refused before mtools could write past its end.
    const qint64 end = volume->offset + qint64(layout->volumeBytes());
    if (image.size() < end) {
        return tr("the disk image %1 ends at byte %2, before the end of its FAT volume at byte "
                  "%3: it was cut short, and nothing is written into it. Restore the image from "
                  "a copy, or repair it")
            .arg(m_path, messageNumber(image.size()), messageNumber(end));
    }
    return {};
}

QString FatImage::shortReadReason(qint64 read, qint64 listed) const
{
    // Tells two causes of a short read apart. An image shorter than its volume means it was cut
    // short; otherwise the FAT ended the file's chain early.
    const QString got = tr("only %1 of the file's %2 bytes could be read")
                            .arg(messageNumber(read), messageNumber(listed));
    QString unreachable;
    // An unreachable volume gives an empty target. The open then fails, and the FAT-damage reason
    // is returned.
    const VolumeAccess::Target volume = target(unreachable).value_or(VolumeAccess::Target{});
    const ImageFile image(volume.file, O_RDONLY);
    QString problem;
    const std::optional<VolumeLayout> layout =
        image.fd() >= 0 ? readVolumeLayout(readBootSector(image.fd(), volume.offset), problem)
                        : std::nullopt;
    const qint64 end = layout ? volume.offset + qint64(layout->volumeBytes()) : 0;
    if (layout && image.size() < end) {
        return tr("%1: the disk image %2 ends at byte %3, before the end of its FAT volume at "
                  "byte %4, so it was cut short. Restore the image from a copy, or repair it")
            .arg(got, m_path, messageNumber(image.size()), messageNumber(end));
    }
    return tr("%1: the volume's FAT ends the file early, so the volume is damaged. Check it "
              "with fsck.fat or ScanDisk")
        .arg(got);
}

// Decides whether a full volume is real or comes from a damaged FAT, by comparing the clusters the
// FAT marks as used with the most clusters the listed files could fill.
QString FatImage::diskFullReason(qint64 needed) const
{
    const QString full = tr("the volume is full: %1 bytes are needed (the new file is written "
                            "beside the old one before it replaces it). Make room on the volume "
                            "and try again")
                             .arg(messageNumber(needed));
    QString unreachable;
    const VolumeAccess::Target volume = target(unreachable).value_or(VolumeAccess::Target{});
    const ImageFile image(volume.file, O_RDONLY);
    QString problem;
    const std::optional<VolumeLayout> layout =
        image.fd() >= 0 ? readVolumeLayout(readBootSector(image.fd(), volume.offset), problem)
                        : std::nullopt;
    // -/ lists every folder below the root recursively, so each folder's sum line comes before the
    // grand total.
    const Run listing = run(QStringLiteral("mdir"),
                            {QStringLiteral("-a"), QStringLiteral("-/"), QStringLiteral("::/")});
    static const QRegularExpression freeSpace(QStringLiteral(R"(([\d ]+) bytes free)"));
    const QRegularExpressionMatch free = freeSpace.match(listing.output);
    // If any piece is missing, the plain disk-full message is returned rather than a claim of
    // damage.
    if (!layout || !listing.ok || !free.hasMatch())
        return full;
    // Every folder's sum of entries and bytes, before the grand total.
    static const QRegularExpression folderSum(
        QStringLiteral(R"(^\s*(\d+) files?\s+([\d ]+) bytes\s*$)"),
        QRegularExpression::MultilineOption);
    // Only the text before "Total files listed:" is summed, so the grand total is not counted
    // twice.
    const QString folders = listing.output.section(QStringLiteral("Total files listed:"), 0, 0);
    qint64 entries = 0;
    qint64 bytes = 0;
    for (const QRegularExpressionMatch& sum : folderSum.globalMatch(folders)) {
        entries += sum.captured(1).toLongLong();
        bytes += spacedNumber(sum.captured(2));
    }
    const auto cluster = qint64(layout->clusterBytes());
    // Used clusters are the data clusters minus the free ones. Example: 4000 data clusters and 1
    // 048 576 bytes free in 2048-byte clusters give 4000 − 512 = 3488 used.
    const qint64 used = qint64(layout->dataClusters()) - spacedNumber(free.captured(1)) / cluster;
    // Each file and folder rounds up to at most one cluster more than its bytes fill.
    const qint64 held = (bytes + cluster - 1) / cluster + entries;
    // Only a FAT that marks more clusters than this bound is called damaged. Anything else is a
    // full volume.
    if (used <= held)
        return full;
    return tr("the volume's FAT is damaged: it marks %1 bytes as in use, but the files in the "
              "volume hold only %2 bytes, so nothing more can be written. Repair the volume "
              "(fsck.fat, or ScanDisk in Windows) and try again")
        .arg(messageNumber(used * cluster), messageNumber(bytes));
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
        // The line is found by its ending, and the letters before the path decide both flags.
        // Other letters, such as A or S, are ignored.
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
    // Any attributes value other than ReadOnlyHidden clears both flags.
    const bool set = attributes == FileAttributes::ReadOnlyHidden;
    return setFlags(path, {set, set}, error);
}

bool FatImage::setFlags(const QString& path, FatFileFlags wanted, QString& error) const
{
    // mattrib is not run on an image that writeProblem refuses.
    if (const QString problem = writeProblem(); !problem.isEmpty()) {
        error = failure(path, problem);
        return false;
    }
    const Run result = run(QStringLiteral("mattrib"),
                           {wanted.readOnly ? QStringLiteral("+r") : QStringLiteral("-r"),
                            wanted.hidden ? QStringLiteral("+h") : QStringLiteral("-h"),
                            QLatin1String("::") + path});
    if (!result.ok) {
        error = failure(path, result.error);
        return false;
    }
    // The flags are read back and compared, so the call succeeds only when the image shows the
    // wanted flags.
    const std::optional<FatFileFlags> now = flags(path, error);
    if (!now)
        return false;
    if (now->readOnly != wanted.readOnly || now->hidden != wanted.hidden) {
        error = failure(path, tr("the image did not keep the read-only and hidden attributes"));
        return false;
    }
    return true;
}

bool FatImage::removeFile(const QString& path, QString& error) const
{
    const Run result = run(QStringLiteral("mdel"), {QLatin1String("::") + path});
    if (!result.ok)
        error = failure(path, result.error);
    return result.ok;
}

std::optional<QStringList> FatImage::folderEntries(const QString& path, QString& error) const
{
    const QString target = QLatin1String("::") + path;
    // mdir -b prints the folder's entries below it, one path a line.
    const Run listing =
        run(QStringLiteral("mdir"), {QStringLiteral("-a"), QStringLiteral("-b"), target});
    if (!listing.ok) {
        // A missing folder gives an empty list rather than an error, the same as a folder with no
        // entries.
        if (listing.error.contains(QLatin1String("not found")))
            return QStringList();
        error = failure(path, listing.error);
        return std::nullopt;
    }
    QStringList names;
    const QString prefix = target + u'/';
    for (const QString& line : listing.output.split(u'\n', Qt::SkipEmptyParts)) {
        // Only direct children are kept. The prefix is matched without regard to case, and a
        // further slash marks a deeper entry: for /A, ::/A/B is kept as B and ::/A/B/C is dropped.
        if (line.startsWith(prefix, Qt::CaseInsensitive) && !line.mid(prefix.size()).contains(u'/'))
            names << line.mid(prefix.size());
    }
    return names;
}

bool FatImage::makeFolder(const QString& path, QString& error) const
{
    if (!mayCreate(path, error))
        return false;
    // mdir -b lists a folder by its entries, and a file by its own path.
    const QString target = QLatin1String("::") + path;
    const Run listing =
        run(QStringLiteral("mdir"), {QStringLiteral("-a"), QStringLiteral("-b"), target});
    // A successful listing that lacks the path itself means a folder is already there, which
    // counts as done. A listing that prints the path is a file, reported as EEXIST.
    if (listing.ok && !listing.output.split(u'\n').contains(target))
        return true;
    if (listing.ok) {
        error = failure(path, QString::fromLocal8Bit(std::strerror(EEXIST)));
        return false;
    }
    // Any failed listing, not only "not found", leads to mmd, whose own error is then reported.
    const Run made = run(QStringLiteral("mmd"), {target});
    if (!made.ok)
        error = failure(path, made.error);
    return made.ok;
}

bool FatImage::removeFolder(const QString& path, QString& error) const
{
    const QString target = QLatin1String("::") + path;
    const Run listing =
        run(QStringLiteral("mdir"), {QStringLiteral("-a"), QStringLiteral("-b"), target});
    // A missing folder counts as removed before writeProblem is asked, so removing nothing
    // succeeds even on an image that could not be written.
    if (!listing.ok && listing.error.contains(QLatin1String("not found")))
        return true;
    if (const QString problem = writeProblem(); !problem.isEmpty()) {
        error = failure(path, problem);
        return false;
    }
    // mdeltree removes the folder together with everything in it.
    const Run removed = run(QStringLiteral("mdeltree"), {target});
    if (!removed.ok)
        error = failure(path, removed.error);
    return removed.ok;
}

bool FatImage::mayCreate(const QString& path, QString& error) const
{
    // Every component is checked, so a bad name anywhere on the path is refused before the image
    // is opened for writing.
    for (const QString& name : path.split(u'/', Qt::SkipEmptyParts)) {
        if (const QString reason = nameError(name); !reason.isEmpty()) {
            error = failure(path, reason);
            return false;
        }
    }
    if (const QString problem = writeProblem(); !problem.isEmpty()) {
        error = failure(path, problem);
        return false;
    }
    return true;
}

bool FatImage::mayWrite(const QString& path, bool replace, QString& error) const
{
    if (!mayCreate(path, error))
        return false;
    const std::optional<bool> exists = findFile(path, error);
    // A lookup error returns false, with findFile's message in `error`. A missing file returns
    // true, because there is nothing to replace or protect.
    if (!exists || !*exists)
        return exists.has_value();
    if (!replace) {
        error = failure(path, QString::fromLocal8Bit(std::strerror(EEXIST)));
        return false;
    }
    // mcopy and mren overwrite read-only files; Windows refuses to.
    const std::optional<FatFileFlags> current = flags(path, error);
    // A failure to read the flags also fails the call, with flags' own message left in `error`.
    if (current && current->readOnly)
        error = failure(path, QString::fromLocal8Bit(std::strerror(EACCES)));
    return current && !current->readOnly;
}

// Returns an empty string when the temporary file in the image reads back byte for byte as data,
// and the reason otherwise.
QString FatImage::putChecked(const QString& temporaryPath, const QString& source, ByteView data,
                             const QString& check) const
{
    const QString temporary = QLatin1String("::") + temporaryPath;
    // "-D o" overwrites a temporary file left by an earlier run instead of asking.
    const Run copied = run(QStringLiteral("mcopy"),
                           {QStringLiteral("-D"), QStringLiteral("o"), source, temporary});
    // Non-empty stderr counts as failure even after exit 0. mcopy's "Disk full" is passed to
    // diskFullReason with the size of the new data.
    if (!copied.ok || !copied.error.isEmpty()) {
        return copied.error.contains(QLatin1String("Disk full"))
                   ? diskFullReason(qint64(data.size()))
                   : copied.error;
    }
    Bytes written;
    QString reason;
    // The file is copied back out, and std::equal over both full ranges also fails when the
    // lengths differ.
    if (!copyOut(temporaryPath, check, reason) || !readWholeFile(check, written, reason))
        return reason;
    if (std::equal(written.begin(), written.end(), data.begin(), data.end()))
        return {};
    return tr("the file written into the image does not read back as written (%1 bytes read "
              "back, %2 written): the volume is damaged; check it with fsck.fat or ScanDisk")
        .arg(messageNumber(qint64(written.size())), messageNumber(qint64(data.size())));
}

bool FatImage::writeFile(const QString& path, ByteView data, bool replace, QString& error) const
{
    if (!mayWrite(path, replace, error))
        return false;
    const QTemporaryDir folder;
    if (!folder.isValid()) {
        error = failure(path, tr("no temporary folder: %1").arg(folder.errorString()));
        return false;
    }
    // mcopy takes its input from a host file, so the data is first written whole into the
    // temporary folder.
    const QString source = folder.filePath(QStringLiteral("data"));
    QString reason;
    if (!writeWholeFile(source, data, reason)) {
        error = failure(path, reason);
        return false;
    }
    // The temporary file lies in the target's own folder, so the rename stays within one folder:
    // /WINDOWS/LOGO.SYS is first written as /WINDOWS/QUVNEW.TMP.
    const QString temporaryPath = parentPath(path) + u'/' + kTemporaryName;
    // What mtools wrote is read back before it may replace anything.
    reason = putChecked(temporaryPath, source, data, folder.filePath(QStringLiteral("check")));
    if (reason.isEmpty()) {
        // "-D o" lets the rename replace the target. mayWrite has already refused that when
        // replace is false or the target is read-only.
        const Run renamed = run(QStringLiteral("mren"),
                                {QStringLiteral("-D"), QStringLiteral("o"),
                                 QLatin1String("::") + temporaryPath, QLatin1String("::") + path});
        if (renamed.ok)
            return true;
        reason = renamed.error;
    }
    // The temporary file may be half-written or wrong; either way it has to go, and a failure
    // to delete it changes nothing for the target.
    run(QStringLiteral("mdel"), {QLatin1String("::") + temporaryPath});
    error = failure(path, reason);
    return false;
}

} // namespace quv
