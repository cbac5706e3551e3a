// Virtual machine disks made in the tests: a raw disk with a partition table and FAT volumes made
// by mkfs.fat, turned into each format with qemu-img (HDI and HDX by their header), and read back
// through qemu itself, so that the code under test is checked against qemu, mtools and fsck.fat.
#pragma once

#include "tests/support/fat_fixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <ostream>

namespace quv::test {

inline constexpr const char* kNoQemuImg =
    "qemu-img is not installed (Debian package qemu-utils, which scripts/install-deps installs)";

inline QString qemuImgProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("qemu-img"));
}

// Why volumes of non-flat images cannot be mounted here, for a skip; empty when they can.
inline QString fuseMissing()
{
    for (const char* program : {"qemu-nbd", "nbdfuse", "fusermount3"}) {
        if (QStandardPaths::findExecutable(QLatin1String(program)).isEmpty())
            return QStringLiteral("%1 is not installed; scripts/install-deps installs it")
                .arg(QLatin1String(program));
    }
    QFile fuse(QStringLiteral("/dev/fuse"));
    if (!fuse.open(QIODevice::ReadWrite))
        return QStringLiteral("FUSE is not available here: /dev/fuse cannot be opened");
    return {};
}

// The formats the tests make, with what qemu-img makes them from.
struct DiskFormatCase
{
    const char* name;
    // The file name the image gets; its extension matters for HDI.
    const char* file;
    // qemu-img convert -O and -o, or "" for HDI and HDX, which are made by their header.
    const char* qemuFormat;
    const char* options;
    // The qemu driver that reads it back, and the header before the data of HDI and HDX.
    const char* driver;
    qint64 header;
    // Kept byte for byte in its file, so that it is written without FUSE too.
    bool flat;
    // qemu-img check has a check for it.
    bool checked;
};

inline void PrintTo(const DiskFormatCase& format, std::ostream* out)
{
    *out << format.name;
}

inline const QList<DiskFormatCase>& diskFormats()
{
    static const QList<DiskFormatCase> formats{
        {"raw", "disk.img", "raw", "", "raw", 0, true, false},
        {"vdiDynamic", "disk.vdi", "vdi", "", "vdi", 0, false, true},
        {"vdiFixed", "disk.vdi", "vdi", "static=on", "vdi", 0, true, true},
        {"vmdkGrowable", "disk.vmdk", "vmdk", "subformat=monolithicSparse", "vmdk", 0, false, true},
        {"vmdkSplitGrowable", "disk.vmdk", "vmdk", "subformat=twoGbMaxExtentSparse", "vmdk", 0,
         false, true},
        {"vmdkFlat", "disk.vmdk", "vmdk", "subformat=monolithicFlat", "vmdk", 0, true, true},
        {"vmdkSplitFlat", "disk.vmdk", "vmdk", "subformat=twoGbMaxExtentFlat", "vmdk", 0, true,
         true},
        {"vhdDynamic", "disk.vhd", "vpc", "subformat=dynamic", "vpc", 0, false, false},
        {"vhdFixed", "disk.vhd", "vpc", "subformat=fixed", "vpc", 0, true, false},
        {"qcow2", "disk.qcow2", "qcow2", "", "qcow2", 0, false, true},
        {"hdi", "disk.hdi", "", "", "raw", 4096, true, false},
        {"hdx", "disk.hdx", "", "", "raw", 0x28, true, false},
    };
    return formats;
}

// A FAT volume of a test disk: where it begins and how big it is, in sectors.
struct TestVolume
{
    qint64 firstSector = 0;
    qint64 sectors = 0;
    // 16 or 32.
    int fatBits = 16;
    bool active = false;
};

// The FAT16 partition 1 of 8 MB and the FAT32 partition 2 of 34 MB, which is the active one, on
// a disk of 44 MB.
inline QList<TestVolume> twoPartitions()
{
    return {{2048, 16384, 16, false}, {18432, 69632, 32, true}};
}
inline constexpr qint64 kTwoPartitionSectors = 90112;

// A raw disk at `path` of `sectors` holding `volumes` as primary partitions, each made with
// mkfs.fat and given a WINDOWS folder; an empty error when it worked.
inline QString makeRawDisk(const QString& path, qint64 sectors, const QList<TestVolume>& volumes)
{
    const QString mkfs = mkfsFatProgram();
    if (mkfs.isEmpty())
        return QString::fromLatin1(kNoMkfsFat);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || !file.resize(sectors * 512))
        return QStringLiteral("could not create ") + path;
    file.close();
    QByteArray table(512, '\0');
    for (int k = 0; k < volumes.size(); ++k) {
        const TestVolume& v = volumes[k];
        const int entry = 446 + 16 * k;
        table[entry] = char(v.active ? 0x80 : 0);
        table[entry + 4] = char(v.fatBits == 32 ? 0x0C : 0x06);
        for (int b = 0; b < 4; ++b) {
            table[entry + 8 + b] = char(quint32(v.firstSector) >> (8 * b) & 0xFF);
            table[entry + 12 + b] = char(quint32(v.sectors) >> (8 * b) & 0xFF);
        }
        QStringList args{QStringLiteral("-F"), QString::number(v.fatBits), QStringLiteral("-n"),
                         QStringLiteral("WIN98P%1").arg(k + 1),
                         QStringLiteral("--offset=%1").arg(v.firstSector)};
        // The small volumes of the tests need small clusters to have enough of them: 1 KB for
        // FAT16, 512 bytes for FAT32; a large one takes what mkfs.fat (and Windows) choose.
        if (v.sectors < 131072)
            args << QStringLiteral("-s") << QString::number(v.fatBits == 32 ? 1 : 2);
        const ProgramRun made = runProgram(mkfs, args << path << QString::number(v.sectors / 2));
        if (!made.ok)
            return made.err;
        const TestImage image{path, v.firstSector * 512};
        if (const QString error = image.makeFolder(QStringLiteral("/WINDOWS")); !error.isEmpty())
            return error;
    }
    table[510] = char(0x55);
    table[511] = char(0xAA);
    if (!file.open(QIODevice::ReadWrite) || file.write(table) != table.size())
        return QStringLiteral("could not write the partition table of ") + path;
    return {};
}

// The little-endian bytes of a value.
inline QByteArray littleEndian(quint64 value, int size)
{
    QByteArray bytes;
    for (int k = 0; k < size; ++k)
        bytes.append(char(value >> (8 * k) & 0xFF));
    return bytes;
}

// Turns the raw disk `raw` into `target` in the given format; an empty error when it worked.
inline QString convertDisk(const QString& raw, const QString& target, const DiskFormatCase& format)
{
    if (*format.qemuFormat) {
        QStringList args{QStringLiteral("convert"), QStringLiteral("-q"), QStringLiteral("-O"),
                         QLatin1String(format.qemuFormat)};
        if (*format.options)
            args << QStringLiteral("-o") << QLatin1String(format.options);
        const ProgramRun run = runProgram(qemuImgProgram(), args << raw << target);
        return run.ok ? QString() : run.err;
    }
    QFile in(raw);
    QFile out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QStringLiteral("could not make ") + target;
    const qint64 size = in.size();
    QByteArray header;
    if (format.header == 4096) {
        // HDI: reserved, type, header size, data size, sector size, sectors, heads, cylinders.
        header = littleEndian(0, 4) + littleEndian(0, 4) + littleEndian(4096, 4) +
                 littleEndian(quint64(size), 4) + littleEndian(512, 4) + littleEndian(63, 4) +
                 littleEndian(16, 4) + littleEndian(quint64(size / 512 / 63 / 16), 4);
    } else {
        // HDX: signature, data size, sector size, sectors, heads, cylinders, two more.
        header = littleEndian(0xD778A82044445459ULL, 8) + littleEndian(quint64(size), 8) +
                 littleEndian(512, 4) + littleEndian(63, 4) + littleEndian(16, 4) +
                 littleEndian(quint64(size / 512 / 63 / 16), 4) + littleEndian(0, 8);
    }
    header.resize(format.header, '\0');
    if (out.write(header) != header.size() || out.write(in.readAll()) != size)
        return QStringLiteral("could not write ") + target;
    return {};
}

// qemu's own options for `size` bytes at `offset` of the disk, for reading it back.
inline QString qemuVolume(const QString& image, const DiskFormatCase& format, qint64 offset,
                          qint64 size)
{
    QJsonObject file{{QStringLiteral("driver"), QStringLiteral("file")},
                     {QStringLiteral("filename"), image}};
    QJsonObject disk = *format.qemuFormat || QLatin1String(format.driver) != QLatin1String("raw")
                           ? QJsonObject{{QStringLiteral("driver"), QLatin1String(format.driver)},
                                         {QStringLiteral("file"), file}}
                           : file;
    if (QLatin1String(format.driver) == QLatin1String("vpc"))
        disk.insert(QStringLiteral("force_size_calc"), QStringLiteral("current_size"));
    const QJsonObject options{{QStringLiteral("driver"), QStringLiteral("raw")},
                              {QStringLiteral("offset"), double(offset + format.header)},
                              {QStringLiteral("size"), double(size)},
                              {QStringLiteral("file"), disk}};
    return QLatin1String("json:") +
           QString::fromUtf8(QJsonDocument(options).toJson(QJsonDocument::Compact));
}

// Copies a volume of the disk out through qemu into the raw file `out`; an empty error when it
// worked.
inline QString exportVolume(const QString& image, const DiskFormatCase& format,
                            const TestVolume& volume, const QString& out)
{
    QFile::remove(out);
    const ProgramRun run = runProgram(
        qemuImgProgram(),
        {QStringLiteral("convert"), QStringLiteral("-q"), QStringLiteral("-O"),
         QStringLiteral("raw"),
         qemuVolume(image, format, volume.firstSector * 512, volume.sectors * 512), out});
    return run.ok ? QString() : run.err;
}

// The files that make up a disk image: the image and whatever beside it shares its base name
// (extents, descriptors).
inline QStringList diskFiles(const QString& image)
{
    const QFileInfo info(image);
    QStringList files;
    for (const QString& name : info.dir().entryList(QDir::Files, QDir::Name)) {
        if (name.startsWith(info.completeBaseName()))
            files << info.dir().filePath(name);
    }
    return files;
}

// A digest of every byte of the image's files, to see that a refusal left it unchanged.
inline QMap<QString, QByteArray> diskDigest(const QString& image)
{
    QMap<QString, QByteArray> digests;
    for (const QString& file : diskFiles(image)) {
        QFile f(file);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        if (f.open(QIODevice::ReadOnly))
            hash.addData(&f);
        digests.insert(QFileInfo(file).fileName(), hash.result());
    }
    return digests;
}

// PATH holds, for the length of the scope, only links to the programs named, as on a machine
// where the others are not installed.
class ScopedPrograms
{
public:
    explicit ScopedPrograms(const QStringList& programs) : m_oldPath(qgetenv("PATH"))
    {
        for (const QString& program : programs) {
            QString found = QStandardPaths::findExecutable(program);
            if (found.isEmpty())
                found = QStandardPaths::findExecutable(program, {QStringLiteral("/usr/sbin")});
            if (!found.isEmpty())
                QFile::link(found, m_folder.filePath(program));
        }
        qputenv("PATH", QFile::encodeName(m_folder.path()));
    }
    ~ScopedPrograms() { qputenv("PATH", m_oldPath); }
    ScopedPrograms(const ScopedPrograms&) = delete;
    ScopedPrograms& operator=(const ScopedPrograms&) = delete;

    QString path() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
    QByteArray m_oldPath;
};

// What reading and writing disk images runs, and what the fake programs of the tests need.
inline QStringList diskPrograms()
{
    return {QStringLiteral("mcopy"),    QStringLiteral("mdir"),        QStringLiteral("mattrib"),
            QStringLiteral("mren"),     QStringLiteral("mdel"),        QStringLiteral("mtype"),
            QStringLiteral("mmd"),      QStringLiteral("qemu-img"),    QStringLiteral("qemu-nbd"),
            QStringLiteral("nbdfuse"),  QStringLiteral("fusermount3"), QStringLiteral("fsck.fat"),
            QStringLiteral("mkfs.fat"), QStringLiteral("sh"),          QStringLiteral("cat"),
            QStringLiteral("head"),     QStringLiteral("wc"),          QStringLiteral("truncate"),
            QStringLiteral("kill")};
}

} // namespace quv::test
