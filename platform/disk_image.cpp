// The hard disk image of a virtual machine or emulator: its format read from its headers, its
// flat runs, and the qemu options that reach the others.
#include "platform/disk_image.h"

#include "platform/file_name.h"
#include "platform/message_number.h"
#include "platform/program_run.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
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

// The sector size used for VMDK sector counts, the VHD footer, HDI and HDX checks and qemu-img dd
// blocks.
constexpr qint64 kSector = 512;
// A VMDK descriptor is a few hundred bytes; more than this is no descriptor.
constexpr qint64 kMaxDescriptor = 1 << 20;
// Compared with the first eight bytes read little-endian. kHdxHeader is where the disk's data
// begins in such a file.
constexpr std::uint64_t kHdxSignature = 0xD778A82044445459ULL;
constexpr qint64 kHdxHeader = 0x28;

// Big-endian, as qcow2 and VHD store their fields; readU32 and readU64 read little-endian.
std::uint32_t readBE32(ByteView data, std::uint64_t offset)
{
    return std::uint32_t(readU8(data, offset)) << 24 |
           std::uint32_t(readU8(data, offset + 1)) << 16 |
           std::uint32_t(readU8(data, offset + 2)) << 8 | readU8(data, offset + 3);
}

std::uint64_t readBE64(ByteView data, std::uint64_t offset)
{
    return std::uint64_t(readBE32(data, offset)) << 32 | readBE32(data, offset + 4);
}

std::uint64_t readU64(ByteView data, std::uint64_t offset)
{
    return std::uint64_t(readU32(data, offset)) | std::uint64_t(readU32(data, offset + 4)) << 32;
}

// Returns false when the text would run past the data, so a short file matches no signature.
bool startsWith(ByteView data, std::uint64_t offset, const char* text)
{
    const std::size_t length = std::strlen(text);
    if (offset + length > data.size())
        return false;
    return std::memcmp(data.data() + offset, text, length) == 0;
}

// The 16 bytes at `offset` as a UUID, its first three fields stored little-endian (as VirtualBox
// stores them) or in the order written (as VHD stores them); empty when they are all zero.
QString uuidText(ByteView data, std::uint64_t offset, bool littleEndianFields)
{
    std::array<std::uint8_t, 16> b{};
    copyOut(data, offset, b);
    if (std::all_of(b.begin(), b.end(), [](std::uint8_t v) { return v == 0; }))
        return {};
    if (littleEndianFields) {
        std::swap(b[0], b[3]);
        std::swap(b[1], b[2]);
        std::swap(b[4], b[5]);
        std::swap(b[6], b[7]);
    }
    QString text;
    for (int k = 0; k < 16; ++k) {
        if (k == 4 || k == 6 || k == 8 || k == 10)
            text += u'-';
        text += QStringLiteral("%1").arg(b[std::size_t(k)], 2, 16, QLatin1Char('0'));
    }
    return text;
}

// An open file read at absolute offsets; closed on every path.
class ImageReader
{
public:
    // errno is taken straight after open so that it describes that call. O_CLOEXEC keeps the
    // descriptor out of programs run later, such as qemu-img. The size stays 0 when open or fstat
    // fails.
    explicit ImageReader(const QString& path)
        : m_fd(::open(nativePath(path).c_str(), O_RDONLY | O_CLOEXEC)), m_errno(errno)
    {
        struct stat info = {};
        if (m_fd >= 0 && ::fstat(m_fd, &info) == 0)
            m_size = qint64(info.st_size);
    }
    ~ImageReader()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    ImageReader(const ImageReader&) = delete;
    ImageReader& operator=(const ImageReader&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    int openError() const { return m_errno; }
    qint64 size() const { return m_size; }

    // Up to `length` bytes at `offset`; fewer at the end of the file.
    Bytes read(qint64 offset, qint64 length) const
    {
        // A negative length gives no bytes.
        Bytes data(std::size_t(std::max<qint64>(length, 0)), 0);
        std::size_t done = 0;
        while (done < data.size()) {
            const ssize_t got =
                ::pread(m_fd, data.data() + done, data.size() - done, off_t(offset) + off_t(done));
            // A read interrupted by a signal is retried. A result of 0 is the end of the file, so
            // the data comes back shorter, and callers compare its size with what they asked for.
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            done += std::size_t(got);
        }
        data.resize(done);
        return data;
    }

private:
    int m_fd;
    int m_errno;
    qint64 m_size = 0;
};

// qemu's node that reads a host file as it is.
QJsonObject fileNode(const QString& file)
{
    return QJsonObject{{QStringLiteral("driver"), QStringLiteral("file")},
                       {QStringLiteral("filename"), file}};
}

// qemu accepts its block options as a filename prefixed "json:"; the compact form keeps that
// filename on one line.
QString jsonName(const QJsonObject& options)
{
    return QLatin1String("json:") +
           QString::fromUtf8(QJsonDocument(options).toJson(QJsonDocument::Compact));
}

// The key = "value" pairs and the extent lines of a VMDK descriptor.
struct VmdkDescriptor
{
    QString createType;
    QString parentCid;
    QString parentHint;
    QString uuid;
    struct Extent
    {
        QString access;
        qint64 sectors = 0;
        QString type;
        QString file;
        qint64 offset = 0;
    };
    QList<Extent> extents;
};

std::optional<VmdkDescriptor> parseDescriptor(const QString& text)
{
    // Text without a createType key is taken to be no descriptor at all.
    if (!text.contains(QLatin1String("createType")))
        return std::nullopt;
    static const QRegularExpression pair(
        QStringLiteral(R"re(^\s*([\w.]+)\s*=\s*"?([^"]*)"?\s*$)re"));
    static const QRegularExpression extent(QStringLiteral(
        R"re(^\s*(RW|RDONLY|NOACCESS)\s+(\d+)\s+(\w+)(?:\s+"([^"]*)"(?:\s+(\d+))?)?)re"));
    VmdkDescriptor d;
    for (const QString& line : text.split(u'\n')) {
        // Extent lines are tried first, since they contain no '=' and the pair pattern would skip
        // them anyway.
        if (const QRegularExpressionMatch m = extent.match(line); m.hasMatch()) {
            d.extents.append({m.captured(1), m.captured(2).toLongLong(), m.captured(3).toUpper(),
                              m.captured(4), m.captured(5).toLongLong()});
            continue;
        }
        const QRegularExpressionMatch m = pair.match(line);
        if (!m.hasMatch())
            continue;
        const QString key = m.captured(1);
        // Keys match whatever their case. The parent CID is lower-cased so the later comparison
        // with "ffffffff" holds for any case.
        if (key.compare(QLatin1String("createType"), Qt::CaseInsensitive) == 0)
            d.createType = m.captured(2);
        else if (key.compare(QLatin1String("parentCID"), Qt::CaseInsensitive) == 0)
            d.parentCid = m.captured(2).toLower();
        else if (key.compare(QLatin1String("parentFileNameHint"), Qt::CaseInsensitive) == 0)
            d.parentHint = m.captured(2);
        else if (key.compare(QLatin1String("ddb.uuid.image"), Qt::CaseInsensitive) == 0)
            d.uuid = m.captured(2);
    }
    return d;
}

// A path an image names relative to its own folder.
QString besideImage(const QString& image, const QString& name)
{
    // Empty and absolute names are returned unchanged; a relative name is taken from the image's
    // own folder, not the working directory.
    if (name.isEmpty() || QFileInfo(name).isAbsolute())
        return name;
    return QFileInfo(image).absoluteDir().filePath(name);
}

} // namespace

// Fills a DiskImage from the headers of one format.
class DiskImageReader
{
public:
    // Each read method sets the format, the qemu driver name and the description before its
    // checks, because damaged() names the description in its message.
    DiskImageReader(DiskImage& image, const ImageReader& file) : d(image), f(file) {}

    bool readQcow2(ByteView header, QString& error);
    bool readVdi(ByteView header, QString& error);
    bool readVhd(ByteView footer, QString& error);
    bool readVmdk(ByteView header, QString& error);
    bool readHdi(ByteView header);
    bool readHdx(ByteView header, QString& error);
    void readRaw();

private:
    // Always returns false, so a check can end with return damaged(...).
    bool damaged(const char* what, QString& error)
    {
        error = DiskImage::tr("the disk image %1 is a %2 whose header is damaged (%3)")
                    .arg(d.m_path, d.m_description, QString::fromLatin1(what));
        return false;
    }
    // One extent: disk bytes 0 to size lie in the image file from fileOffset.
    void flatWhole(qint64 fileOffset, qint64 size)
    {
        d.m_flat = {{0, size, d.m_path, fileOffset}};
        d.m_size = size;
    }

    DiskImage& d;
    const ImageReader& f;
};

bool DiskImageReader::readQcow2(ByteView header, QString& error)
{
    d.m_format = DiskFormat::Qcow2;
    d.m_driver = QStringLiteral("qcow2");
    d.m_description = QStringLiteral("qcow2");
    // The backing name's offset is at 8 and its length at 16, the disk size at 24, and the version
    // at 4, which must be at least 2.
    const std::uint64_t backingOffset = readBE64(header, 8);
    const std::uint32_t backingSize = readBE32(header, 16);
    d.m_size = qint64(readBE64(header, 24));
    if (readBE32(header, 4) < 2 || d.m_size <= 0)
        return damaged("version or size", error);
    if (backingOffset != 0) {
        // The name must have 1 to 1023 bytes and start inside the file. A name running past the
        // end is read short rather than refused.
        if (backingSize == 0 || backingSize > 1023 || qint64(backingOffset) >= f.size())
            return damaged("backing file name", error);
        const Bytes name = f.read(qint64(backingOffset), backingSize);
        d.m_parent =
            QString::fromUtf8(reinterpret_cast<const char*>(name.data()), qsizetype(name.size()));
        // A backing given as qemu options rather than a file has no file to look for.
        if (!d.m_parent.startsWith(QLatin1String("json:")))
            d.m_parentFile = besideImage(d.m_path, d.m_parent);
        d.m_description = DiskImage::tr("qcow2 over the backing file %1").arg(d.m_parent);
    }
    return true;
}

bool DiskImageReader::readVdi(ByteView header, QString& error)
{
    d.m_format = DiskFormat::Vdi;
    d.m_driver = QStringLiteral("vdi");
    const std::uint32_t type = readU32(header, 0x4C);
    d.m_description = type == 2 ? DiskImage::tr("fixed-size VDI") : DiskImage::tr("dynamic VDI");
    // Only version 1.1 (0x00010001) is read; any other version is refused with its major and minor
    // numbers.
    if (readU32(header, 0x44) != 0x00010001) {
        error = DiskImage::tr(
                    "the disk image %1 is a VDI of version %2.%3, which is older than VirtualBox "
                    "1.1; let VirtualBox convert it (clone the disk) and choose the clone")
                    .arg(d.m_path)
                    .arg(readU32(header, 0x44) >> 16)
                    .arg(readU32(header, 0x44) & 0xFFFF);
        return false;
    }
    const qint64 blocksAt = readU32(header, 0x154);
    const qint64 dataAt = readU32(header, 0x158);
    d.m_size = qint64(readU64(header, 0x170));
    const qint64 blockSize = readU32(header, 0x178);
    const qint64 blocks = readU32(header, 0x180);
    d.m_uuid = uuidText(header, 0x188, true);
    // The block map of 4 bytes a block must lie before the data and inside the file. The blocks
    // must cover the disk, and at most 2^24 blocks are accepted.
    if (d.m_size <= 0 || blockSize <= 0 || blocks <= 0 || blocks > (1 << 24) ||
        blocks * blockSize < d.m_size || blocksAt <= 0 || dataAt < blocksAt + blocks * 4 ||
        blocksAt + blocks * 4 > f.size())
        return damaged("sizes and offsets", error);
    // Types 3 and 4 are differencing images, whose parent is known only by the UUID at 0x1A8.
    if (type == 3 || type == 4) {
        d.m_differencing = true;
        d.m_parent = uuidText(header, 0x1A8, true);
        d.m_description = DiskImage::tr("VirtualBox snapshot (a differencing VDI)");
        return true;
    }
    if (type != 1 && type != 2)
        return damaged("image type", error);
    // A fixed VDI whose blocks all lie in order is the disk byte for byte from its data offset.
    if (type == 2 && readU32(header, 0x17C) == 0) {
        const Bytes map = f.read(blocksAt, blocks * 4);
        bool inOrder = qint64(map.size()) == blocks * 4;
        for (qint64 k = 0; inOrder && k < blocks; ++k)
            inOrder = readU32(map, std::uint64_t(k) * 4) == std::uint32_t(k);
        if (inOrder && dataAt + d.m_size <= f.size())
            flatWhole(dataAt, d.m_size);
    }
    return true;
}

bool DiskImageReader::readVhd(ByteView footer, QString& error)
{
    d.m_format = DiskFormat::Vhd;
    d.m_driver = QStringLiteral("vpc");
    const std::uint32_t type = readBE32(footer, 60);
    d.m_uuid = uuidText(footer, 68, false);
    d.m_size = qint64(readBE64(footer, 48));
    // The footer's type at 60 chooses the kind: 2 fixed, 3 dynamic, 4 differencing.
    switch (type) {
    case 2:
        d.m_description = DiskImage::tr("fixed VHD");
        // The data fills the file up to its footer.
        flatWhole(0, f.size() - kSector);
        return true;
    case 3:
        d.m_description = DiskImage::tr("dynamic VHD");
        break;
    case 4: {
        d.m_description = DiskImage::tr("differencing VHD");
        d.m_differencing = true;
        // The differencing header's offset is at 16 in the footer, and that header must start with
        // "cxsparse". The parent's name runs from byte 64 for up to 512 bytes and stops at the
        // first NUL. With no name, the parent is the UUID at 40.
        const Bytes dynamic = f.read(qint64(readBE64(footer, 16)), 1024);
        if (!startsWith(dynamic, 0, "cxsparse"))
            return damaged("dynamic header", error);
        // The parent's name, UTF-16 big-endian.
        QString name;
        for (std::uint64_t k = 64; k + 1 < 64 + 512; k += 2) {
            const char16_t c = char16_t(readU8(dynamic, k) << 8 | readU8(dynamic, k + 1));
            if (c == 0)
                break;
            name += QChar(c);
        }
        d.m_parent = !name.isEmpty() ? name : uuidText(dynamic, 40, false);
        break;
    }
    default:
        d.m_description = QStringLiteral("VHD");
        return damaged("disk type", error);
    }
    // Dynamic and differencing VHDs must give a positive size in their footer.
    if (d.m_size <= 0)
        return damaged("size", error);
    return true;
}

bool DiskImageReader::readVmdk(ByteView header, QString& error)
{
    d.m_format = DiskFormat::Vmdk;
    d.m_driver = QStringLiteral("vmdk");
    d.m_description = QStringLiteral("VMDK");
    QString text;
    bool compressed = false;
    // A sparse extent embeds its descriptor: the start sector is at 28 and the length in sectors
    // at 36. The descriptor must start inside the file and span at most kMaxDescriptor bytes. Its
    // text ends at the first NUL byte.
    if (startsWith(header, 0, "KDMV")) {
        const std::uint64_t atSector = readU64(header, 28);
        const std::uint64_t sectors = readU64(header, 36);
        // Grains compressed (flag bit 16, or a compression method): a stream-optimized extent.
        compressed = (readU32(header, 8) & 0x10000) != 0 || readU16(header, 77) != 0;
        if (atSector == 0 || atSector > std::uint64_t(f.size() / kSector) || sectors == 0 ||
            sectors > std::uint64_t(kMaxDescriptor / kSector))
            return damaged("embedded descriptor", error);
        const qint64 at = qint64(atSector) * kSector;
        const qint64 size = qint64(sectors) * kSector;
        const Bytes bytes = f.read(at, size);
        const auto end = std::find(bytes.begin(), bytes.end(), 0);
        text = QString::fromUtf8(reinterpret_cast<const char*>(bytes.data()),
                                 qsizetype(end - bytes.begin()));
    } else {
        // Without that header, the file itself must be a descriptor of at most 1 MB, read whole.
        if (f.size() > kMaxDescriptor)
            return damaged("descriptor", error);
        const Bytes bytes = f.read(0, f.size());
        text =
            QString::fromUtf8(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    }
    const std::optional<VmdkDescriptor> descriptor = parseDescriptor(text);
    if (!descriptor || descriptor->extents.isEmpty())
        return damaged("descriptor", error);
    const QString type = descriptor->createType;
    if (type.compare(QLatin1String("monolithicSparse"), Qt::CaseInsensitive) == 0 ||
        type.compare(QLatin1String("vmfsSparse"), Qt::CaseInsensitive) == 0)
        d.m_description = DiskImage::tr("growable VMDK");
    else if (type.compare(QLatin1String("twoGbMaxExtentSparse"), Qt::CaseInsensitive) == 0)
        d.m_description = DiskImage::tr("growable VMDK split into 2 GB files");
    else if (type.compare(QLatin1String("monolithicFlat"), Qt::CaseInsensitive) == 0 ||
             type.compare(QLatin1String("vmfs"), Qt::CaseInsensitive) == 0)
        d.m_description = DiskImage::tr("preallocated VMDK");
    else if (type.compare(QLatin1String("twoGbMaxExtentFlat"), Qt::CaseInsensitive) == 0)
        d.m_description = DiskImage::tr("preallocated VMDK split into 2 GB files");
    else if (type.compare(QLatin1String("streamOptimized"), Qt::CaseInsensitive) == 0)
        compressed = true;
    // A compressed VMDK still opens; m_unwritable carries the reason it cannot be written.
    if (compressed) {
        d.m_description = DiskImage::tr("stream-optimized VMDK");
        d.m_unwritable =
            DiskImage::tr(
                "the disk image %1 is a stream-optimized VMDK, a compressed export that can only "
                "be read: import the appliance it belongs to in VMware or VirtualBox, and install "
                "into the disk that makes")
                .arg(d.m_path);
    }
    d.m_uuid = descriptor->uuid;
    // A parent CID of ffffffff means no parent.
    if (!descriptor->parentCid.isEmpty() && descriptor->parentCid != QLatin1String("ffffffff")) {
        d.m_parent = descriptor->parentHint;
        d.m_parentFile = besideImage(d.m_path, descriptor->parentHint);
        d.m_description =
            DiskImage::tr("VMware snapshot (a VMDK over %1)").arg(descriptor->parentHint);
    }
    bool flat = true;
    qint64 at = 0;
    for (const VmdkDescriptor::Extent& extent : descriptor->extents) {
        // Sizes and offsets that no disk has would overflow in bytes.
        constexpr qint64 kMaxSectors = (qint64(1) << 62) / kSector;
        // Keeps the running disk offset and each extent's file offset below 2^62 bytes, so at and
        // the byte products cannot overflow.
        if (extent.sectors > kMaxSectors - at / kSector || extent.offset > kMaxSectors)
            return damaged("extent sizes", error);
        const qint64 bytes = extent.sectors * kSector;
        const QString file = besideImage(d.m_path, extent.file);
        if (!file.isEmpty() && file != d.m_path)
            d.m_files.append(file);
        // Extents are laid end to end on the disk. For example, 2048 and 4096 sectors give runs at
        // 0 and 1048576, and a disk of 3145728 bytes. A single extent of any other type clears
        // every run, so direct reads happen only when all extents are flat.
        if (extent.type == QLatin1String("FLAT") || extent.type == QLatin1String("VMFS"))
            d.m_flat.append({at, bytes, file, extent.offset * kSector});
        else
            flat = false;
        at += bytes;
    }
    d.m_size = at;
    if (!flat)
        d.m_flat.clear();
    return true;
}

bool DiskImageReader::readHdi(ByteView header)
{
    const qint64 headerSize = readU32(header, 8);
    const qint64 size = readU32(header, 0x0C);
    // HDI has no signature. The header size at 8 must be at least 32, the data size at 0x0C must
    // be positive, the field at 0x10 must be 512, and both must fit in the file. Nothing is set
    // before these checks, so a refusal leaves the image for readRaw.
    if (readU32(header, 0x10) != kSector || headerSize < 32 || size <= 0 ||
        headerSize + size > f.size())
        return false;
    d.m_format = DiskFormat::Hdi;
    d.m_driver = QStringLiteral("raw");
    d.m_description = QStringLiteral("HDI");
    flatWhole(headerSize, size);
    return true;
}

bool DiskImageReader::readHdx(ByteView header, QString& error)
{
    d.m_format = DiskFormat::Hdx;
    d.m_driver = QStringLiteral("raw");
    d.m_description = QStringLiteral("HDX");
    const qint64 size = qint64(readU64(header, 8));
    // The size at 8 must fit in the file after the 0x28-byte header.
    if (readU32(header, 0x10) != kSector || size <= 0 || size > f.size() - kHdxHeader)
        return damaged("sizes", error);
    flatWhole(kHdxHeader, size);
    return true;
}

void DiskImageReader::readRaw()
{
    d.m_format = DiskFormat::Raw;
    d.m_driver = QStringLiteral("raw");
    d.m_description = DiskImage::tr("raw image");
    // Any file not recognised is taken as a raw disk of its whole length.
    flatWhole(0, f.size());
}

std::optional<DiskImage> DiskImage::open(const QString& path, QString& error)
{
    DiskImage image;
    image.m_path = QFileInfo(path).absoluteFilePath();
    image.m_files = {image.m_path};
    const ImageReader file(image.m_path);
    if (!file.isOpen()) {
        error = tr("the disk image %1 cannot be read: %2")
                    .arg(image.m_path, QString::fromLocal8Bit(std::strerror(file.openError())));
        return std::nullopt;
    }
    // The first 2048 bytes and, when the file has them, the last 512. A footer is needed for VHD;
    // a shorter file simply matches none of the signatures that need one.
    const Bytes header = file.read(0, 4 * kSector);
    const Bytes footer =
        file.size() >= kSector ? file.read(file.size() - kSector, kSector) : Bytes();
    DiskImageReader reader(image, file);
    bool ok = true;
    // The footer test comes before the header test because a dynamic VHD carries "conectix" in
    // both places; only a file whose end lost it reaches the refusal below.
    if (startsWith(header, 0, "QFI\xfb")) {
        ok = reader.readQcow2(header, error);
    } else if (readU32(header, 0x40) == 0xBEDA107F) {
        ok = reader.readVdi(header, error);
    } else if (startsWith(footer, 0, "conectix")) {
        ok = reader.readVhd(footer, error);
    } else if (startsWith(header, 0, "conectix")) {
        // A dynamic VHD keeps a copy of its footer at the start; the one at the end is gone.
        error = tr("the disk image %1 is a VHD whose footer at its end is missing: it was cut "
                   "short. Restore it from a copy")
                    .arg(image.m_path);
        return std::nullopt;
    } else if (startsWith(header, 0, "KDMV") ||
               QString::fromLatin1(reinterpret_cast<const char*>(header.data()),
                                   qsizetype(std::min<std::size_t>(header.size(), 64)))
                   .trimmed()
                   .startsWith(QLatin1String("# Disk DescriptorFile"))) {
        ok = reader.readVmdk(header, error);
    } else if (startsWith(header, 0, "COWD")) {
        error = tr("the disk image %1 is an ESX sparse VMDK of the first version, which qemu "
                   "cannot write; let VMware convert it (vmware-vdiskmanager) first")
                    .arg(image.m_path);
        return std::nullopt;
    } else if (startsWith(header, 0, "vhdxfile")) {
        error = tr("the disk image %1 is a VHDX, a format that Windows 9x emulators do not use: "
                   "choose the machine's VHD, VDI, VMDK, qcow2 or raw disk")
                    .arg(image.m_path);
        return std::nullopt;
    } else if (readU64(header, 0) == kHdxSignature) {
        ok = reader.readHdx(header, error);
    } else if (!(image.m_path.endsWith(QLatin1String(".hdi"), Qt::CaseInsensitive) &&
                 reader.readHdi(header))) {
        reader.readRaw();
    }
    // A refused header has already written its reason to error.
    if (!ok)
        return std::nullopt;
    return image;
}

std::optional<FlatExtent> DiskImage::flatRange(qint64 offset, qint64 size) const
{
    for (const FlatExtent& extent : m_flat) {
        // The range must lie inside a single extent; one spanning two goes through qemu. The test
        // subtracts rather than adds, so offset + size cannot overflow. For example, an extent at
        // disk byte 1048576 from file byte 0 maps a request at 1049088 to file byte 512.
        if (offset >= extent.diskOffset && size <= extent.size &&
            offset - extent.diskOffset <= extent.size - size)
            return FlatExtent{offset, size, extent.file,
                              extent.fileOffset + (offset - extent.diskOffset)};
    }
    return std::nullopt;
}

QString DiskImage::qemuRange(qint64 offset, qint64 size) const
{
    QJsonObject inner;
    qint64 innerOffset = offset;
    // A flat range reads the extent's file directly; otherwise the format's own driver reads the
    // image. Either way a raw node cuts out the offset and size. These are JSON numbers, exact up
    // to 2^53.
    if (const std::optional<FlatExtent> flat = flatRange(offset, size)) {
        inner = fileNode(flat->file);
        innerOffset = flat->fileOffset;
    } else {
        inner = QJsonObject{{QStringLiteral("driver"), m_driver},
                            {QStringLiteral("file"), fileNode(m_path)}};
        // The size the VHD's footer gives, not one worked out from its geometry.
        if (m_format == DiskFormat::Vhd)
            inner.insert(QStringLiteral("force_size_calc"), QStringLiteral("current_size"));
    }
    return jsonName(QJsonObject{{QStringLiteral("driver"), QStringLiteral("raw")},
                                {QStringLiteral("offset"), double(innerOffset)},
                                {QStringLiteral("size"), double(size)},
                                {QStringLiteral("file"), inner}});
}

bool DiskImage::read(qint64 offset, qint64 size, Bytes& data, QString& error) const
{
    // Written as offset > m_size - size so that offset + size cannot overflow.
    if (offset < 0 || size <= 0 || offset > m_size - size) {
        error = tr("bytes %1 to %2 lie outside the disk image %3 (%4 bytes)")
                    .arg(messageNumber(offset), messageNumber(offset + size), m_path,
                         messageNumber(m_size));
        return false;
    }
    if (const std::optional<FlatExtent> flat = flatRange(offset, size)) {
        // The extent's file is opened for each read. A short result means that file ends early,
        // and the message gives its size against the byte needed.
        const ImageReader file(flat->file);
        data = file.isOpen() ? file.read(flat->fileOffset, size) : Bytes();
        if (qint64(data.size()) == size)
            return true;
        error = file.isOpen()
                    ? tr("the disk image %1 ends at byte %2, before byte %3 of its disk: it was "
                         "cut short. Restore it from a copy")
                          .arg(flat->file, messageNumber(file.size()),
                               messageNumber(flat->fileOffset + size))
                    : tr("the disk image %1 cannot be read: %2")
                          .arg(flat->file, QString::fromLocal8Bit(std::strerror(file.openError())));
        return false;
    }
    // qemu-img dd reads whole sectors.
    const qint64 first = offset / kSector;
    const qint64 count = (offset + size + kSector - 1) / kSector - first;
    // The temporary folder and the sectors file in it are removed when the folder goes out of
    // scope.
    const QTemporaryDir folder;
    const QString out = folder.filePath(QStringLiteral("sectors"));
    // The range is cut out by the options: qemu-img dd refuses skip= together with count=.
    const ProgramRun run =
        RunProgram(QStringLiteral("qemu-img"),
                   {QStringLiteral("dd"), QStringLiteral("-O"), QStringLiteral("raw"),
                    QStringLiteral("bs=512"),
                    QStringLiteral("if=") + qemuRange(first * kSector, count * kSector),
                    QStringLiteral("of=") + out});
    QFile sectors(out);
    if (!run.ok || !sectors.open(QIODevice::ReadOnly)) {
        error = tr("the disk image %1 cannot be read: %2")
                    .arg(m_path, run.ok ? sectors.errorString() : run.error);
        return false;
    }
    // Keeps only the bytes asked for out of the whole sectors read; a short output leaves fewer,
    // which the check below reports.
    const QByteArray bytes = sectors.readAll().mid(offset - first * kSector, size);
    data.assign(bytes.begin(), bytes.end());
    if (qint64(data.size()) == size)
        return true;
    error = tr("the disk image %1 gave %2 of the %3 bytes asked for")
                .arg(m_path, messageNumber(qint64(data.size())), messageNumber(size));
    return false;
}

} // namespace quv
