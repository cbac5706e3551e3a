// Tests of the FAT volumes of disk images in every format: what the header of each says, the
// partitions found and the one a drive's setting names, checked against qemu's own reading.
#include "platform/disk_volume.h"
#include "platform/fat_image.h"
#include "tests/support/disk_fixture.h"
#include "tests/support/test_helpers.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace quv {
namespace {

using test::TestImage;

// Fixture for tests that need one plain FAT volume image; the temporary folder, and every file a
// test writes into it, is removed when the fixture is destroyed.
class DiskVolumeTest : public ::testing::Test
{
protected:
    // Every file a test makes lives in the fixture's own temporary folder, so tests never share or
    // leave behind files.
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // A 1 MB volume image of its own for each test; the test is skipped without mkfs.fat.
    void SetUp() override
    {
        if (test::mkfsFatProgram().isEmpty())
            GTEST_SKIP() << test::kNoMkfsFat;
        // The error string is empty on success; any text means the image could not be made, and
        // the test stops here.
        const QString error = test::makeFatImage(path(QStringLiteral("disk.img")), 1024, m_image);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }

    QTemporaryDir m_dir;
    // The unpartitioned volume from SetUp, at disk.img; tests copy it rather than change it.
    TestImage m_image;
};

TEST_F(DiskVolumeTest, SettingNamesTheVolume)
{
    TestImage partitioned;
    // A 512-sized image holding one FAT volume in primary slot 2, whose offset the cases below
    // expect to be 63 * 512 = 32256 bytes.
    const QString made =
        test::makeFatImage(path(QStringLiteral("part.img")), 512, partitioned, /*partition=*/2);
    ASSERT_TRUE(made.isEmpty()) << made.toStdString();
    // Names that look like the suffix forms but are whole files of their own.
    ASSERT_TRUE(QFile::copy(m_image.path, path(QStringLiteral("odd.img:1"))));
    test::writeFile(path(QStringLiteral("text.img")), QByteArray(4096, 'x'));
    // The name holds "@@" inside it, so the setting cannot be split into image and offset; the
    // case expects a refusal that quotes "@@".
    test::writeFile(path(QStringLiteral("we@@ird.img")), QByteArray(4096, 'x'));

    struct Case
    {
        const char* name;
        QString setting;
        // An offset means the setting must resolve to an image whose volume starts at that byte.
        std::optional<qint64> offset; // nothing: no image
        // An empty string means the error must stay empty as well, as for the missing files, which
        // give no image and no message.
        const char* error;            // in the error when there is no image
    };
    // "part.img", "part.img:2" and "part.img@@32256" all land on byte 32256, so the default
    // choice, the partition number and the raw byte offset agree.
    const Case cases[] = {
        {"wholeVolume", path("disk.img"), 0, ""},
        {"firstFatPartition", path("part.img"), 63 * 512, ""},
        {"partitionNumber", path("part.img:2"), 63 * 512, ""},
        {"byteOffset", path("part.img@@32256"), 32256, ""},
        {"fileNamedLikeASuffix", path("odd.img:1"), 0, ""},
        {"emptyPartitionSlot", path("part.img:1"), std::nullopt, "has no primary partition 1"},
        {"logicalPartition", path("part.img:5"), std::nullopt, "only the primary partitions"},
        {"partitionOfAVolume", path("disk.img:1"), std::nullopt, "has no primary partition 1"},
        {"offsetBeyondTheEnd", path("disk.img@@99999999"), std::nullopt, "beyond the end"},
        {"offsetTooLargeForANumber", path("disk.img@@99999999999999999999"), std::nullopt,
         "offset 99999999999999999999 is not a number in range"},
        {"partitionTooLargeForANumber", path("part.img:99999999999"), std::nullopt,
         "partition 99999999999 of"},
        {"notAnImage", path("text.img"), std::nullopt, "neither a FAT volume"},
        {"atSignsInTheName", path("we@@ird.img"), std::nullopt, "contains \"@@\""},
        {"missing", path("missing.img"), std::nullopt, ""},
        {"missingWithSuffix", path("missing.img:1"), std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        const std::optional<DiskVolume> found = DiskVolume::fromSetting(c.setting, error);
        // A case either expects a volume with no error text, or no volume with the expected text,
        // never both.
        if (c.offset) {
            ASSERT_TRUE(found.has_value()) << error.toStdString();
            EXPECT_EQ(found->volume.offset, *c.offset);
            EXPECT_TRUE(error.isEmpty());
        } else {
            EXPECT_FALSE(found.has_value());
            EXPECT_TRUE(error.contains(QLatin1String(c.error))) << error.toStdString();
            // Ties emptiness both ways: an empty expected text demands an empty error, and a
            // non-empty one demands some message.
            EXPECT_EQ(error.isEmpty(), *c.error == '\0') << error.toStdString();
        }
    }
    // The partition found is one mtools can read.
    QString error;
    // The plain image name picks the single FAT partition, the same one the table found at 32256.
    const std::optional<DiskVolume> found = DiskVolume::fromSetting(path("part.img"), error);
    ASSERT_TRUE(found);
    const FatImage volume(found->image.path(), found->volume.offset);
    // Writing through FatImage at the found offset and reading back through the test image checks
    // that the offset really is the volume's start.
    ASSERT_TRUE(volume.writeFile(QStringLiteral("/LOGO.SYS"), Bytes{'p'}, true, error))
        << error.toStdString();
    EXPECT_EQ(partitioned.read(QStringLiteral("/LOGO.SYS")), QByteArray("p"));
}

// Boot sectors whose values mtools cannot work with, and an offset that names no volume: the
// setting is refused with the value that is wrong, before mtools says "Bad target".
TEST_F(DiskVolumeTest, DamagedBootSectorsNameTheValue)
{
    struct Case
    {
        const char* name;
        // Byte position in the boot sector where `value` is written, `size` bytes long.
        int field;
        int size;
        quint32 value;
        const char* says;
        // Whether the image alone names the volume too; else only "IMAGE@@0" does, and the image
        // alone is not taken for a volume at all.
        bool alone;
    };
    // A 1 MB volume has 1 MB / 512 = 2048 sectors, which is why 4000 sectors per FAT is reported
    // against "only 2048".
    const Case cases[] = {
        {"noRootFolderEntries", 17, 2, 0, "its boot sector gives 0 entries for the root folder",
         true},
        {"noSectorsPerFat", 22, 2, 0, "its boot sector gives 0 sectors per FAT", true},
        {"noSectors", 19, 2, 0, "its boot sector gives 0 sectors for the whole volume", true},
        {"fatsLargerThanTheVolume", 22, 2, 4000, "but the whole volume has only 2048", true},
        {"clusterSizeNotAPowerOfTwo", 13, 1, 3, "gives 3 sectors per cluster", false},
        {"noBootSector", 510, 2, 0, "there is no FAT boot sector there", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString copy = path(QLatin1String(c.name) + QLatin1String(".img"));
        ASSERT_TRUE(QFile::copy(m_image.path, copy));
        // Patches the copy's boot sector at byte 0, leaving the fixture's own image untouched for
        // later cases.
        ASSERT_TRUE(test::patchBootSector({copy, 0}, c.field, c.size, c.value));
        QString error;
        // The explicit "@@0" form is tried for every case; the bare name is added only when it too
        // must be refused with the same wording.
        QStringList settings{copy + QLatin1String("@@0")};
        if (c.alone)
            settings << copy;
        for (const QString& setting : settings) {
            EXPECT_FALSE(DiskVolume::fromSetting(setting, error).has_value());
            EXPECT_TRUE(error.contains(QLatin1String(c.says))) << error.toStdString();
        }
        // This checks only the message left by the last setting tried, which is the bare name when
        // `alone` is set and "@@0" otherwise; either way it must name the byte 0.
        EXPECT_TRUE(error.contains(QStringLiteral("the disk image %1 has no usable FAT volume at "
                                                  "byte 0")
                                       .arg(copy)))
            << error.toStdString();
    }
}

// A disk of two partitions in each format: what its header says, the partitions found and the
// bytes read, against qemu's own reading of the same disk.
class DiskFormatTest : public ::testing::TestWithParam<test::DiskFormatCase>
{
protected:
    // Builds a raw two-partition disk, then converts it into the format under test, so every
    // format starts from identical sectors.
    void SetUp() override
    {
        if (test::mkfsFatProgram().isEmpty())
            GTEST_SKIP() << test::kNoMkfsFat;
        if (test::qemuImgProgram().isEmpty())
            GTEST_SKIP() << test::kNoQemuImg;
        const QString raw = m_dir.filePath(QStringLiteral("raw.img"));
        const QString made =
            test::makeRawDisk(raw, test::kTwoPartitionSectors, test::twoPartitions());
        ASSERT_TRUE(made.isEmpty()) << made.toStdString();
        // The converted disk's file name comes from the format case, so its extension matches that
        // format.
        m_image = m_dir.filePath(QLatin1String(GetParam().file));
        const QString converted = test::convertDisk(raw, m_image, GetParam());
        ASSERT_TRUE(converted.isEmpty()) << converted.toStdString();
    }

    QTemporaryDir m_dir;
    QString m_image;
};

// Maps a format case to the DiskFormat that DiskImage::open should report. The names hdi and hdx
// are checked first, before the driver is looked at; any driver not listed falls through to Raw.
DiskFormat formatOf(const test::DiskFormatCase& c)
{
    const QLatin1String driver(c.driver);
    if (QLatin1String(c.name) == QLatin1String("hdi"))
        return DiskFormat::Hdi;
    if (QLatin1String(c.name) == QLatin1String("hdx"))
        return DiskFormat::Hdx;
    return driver == QLatin1String("vdi")     ? DiskFormat::Vdi
           : driver == QLatin1String("vmdk")  ? DiskFormat::Vmdk
           : driver == QLatin1String("vpc")   ? DiskFormat::Vhd
           : driver == QLatin1String("qcow2") ? DiskFormat::Qcow2
                                              : DiskFormat::Raw;
}

TEST_P(DiskFormatTest, PartitionsAndBytesAreWhatQemuReads)
{
    const test::DiskFormatCase& c = GetParam();
    QString error;
    // The converted file is opened through its header alone; the format is then compared with
    // formatOf.
    const std::optional<DiskImage> image = DiskImage::open(m_image, error);
    ASSERT_TRUE(image) << error.toStdString();
    EXPECT_EQ(image->format(), formatOf(c));
    EXPECT_FALSE(image->description().isEmpty());
    // qemu rounds a VHD up to whole cylinders.
    if (image->format() == DiskFormat::Vhd)
        EXPECT_GE(image->size(), test::kTwoPartitionSectors * 512);
    else
        EXPECT_EQ(image->size(), test::kTwoPartitionSectors * 512);
    // A single flat range covering the whole disk exists only for cases marked flat.
    EXPECT_EQ(image->flatRange(0, image->size()).has_value(), c.flat);
    // A UUID is expected only from VDI and VHD headers; every other format must report none.
    EXPECT_EQ(image->uuid().isEmpty(),
              image->format() != DiskFormat::Vdi && image->format() != DiskFormat::Vhd);
    EXPECT_TRUE(image->parent().isEmpty());
    EXPECT_TRUE(image->unwritableReason().isEmpty());

    // Both partitions must be found, numbered from 1 in slot order, with the offset, FAT width,
    // active flag and label they were made with.
    const std::optional<QList<FatPartition>> partitions = FindFatPartitions(*image, error);
    ASSERT_TRUE(partitions) << error.toStdString();
    ASSERT_EQ(partitions->size(), 2);
    const QList<test::TestVolume> made = test::twoPartitions();
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k + 1);
        const FatPartition& p = (*partitions)[k];
        EXPECT_EQ(p.number, k + 1);
        EXPECT_EQ(p.offset, made[k].firstSector * 512);
        EXPECT_EQ(p.fatBits, made[k].fatBits);
        EXPECT_EQ(p.active, made[k].active);
        EXPECT_EQ(p.label, QStringLiteral("WIN98P%1").arg(k + 1));
        EXPECT_GT(p.size, 0);
        // The FAT volume may be smaller than its partition but never larger.
        EXPECT_LE(p.size, made[k].sectors * 512);
    }
    // With no number given, the default is the active partition, which here is partition 2.
    EXPECT_EQ(DefaultFatPartition(*partitions).number, 2) << "the active one";

    // The second volume's first sectors, whole and from an odd byte on.
    const QString exported = m_dir.filePath(QStringLiteral("volume2.raw"));
    // qemu writes out the second partition's bytes as a raw file, the reference for the reads
    // below.
    const QString out = test::exportVolume(m_image, c, made[1], exported);
    ASSERT_TRUE(out.isEmpty()) << out.toStdString();
    const QByteArray expected = test::readFile(exported).left(2048);
    Bytes data;
    ASSERT_TRUE(image->read(made[1].firstSector * 512, 2048, data, error)) << error.toStdString();
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(data.data()), qsizetype(data.size())),
              expected);
    // Starting 3 bytes in and reading 700 bytes crosses a sector boundary at an odd position and
    // ends partway through a sector.
    ASSERT_TRUE(image->read(made[1].firstSector * 512 + 3, 700, data, error))
        << error.toStdString();
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(data.data()), qsizetype(data.size())),
              expected.mid(3, 700));
    // The range starts 512 bytes before the end but runs 1024 bytes, so half lies past the disk
    // and the whole read is refused.
    EXPECT_FALSE(image->read(image->size() - 512, 1024, data, error));
    EXPECT_TRUE(error.contains(QLatin1String("lie outside the disk image"))) << error.toStdString();
}

TEST_P(DiskFormatTest, SettingsNameThePartitions)
{
    struct Case
    {
        QString setting;
        int number;
        qint64 offset;
    };
    // The bare name gives the active partition 2 at sector 18432, ":1" gives sector 2048, and
    // "@@1048576" is 2048 * 512 bytes given directly, which reports partition number 0.
    const Case cases[] = {
        {m_image, 2, 18432 * 512},
        {m_image + QLatin1String(":1"), 1, 2048 * 512},
        {m_image + QLatin1String(":2"), 2, 18432 * 512},
        {m_image + QLatin1String("@@1048576"), 0, 2048 * 512},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting.toStdString());
        QString error;
        const std::optional<DiskVolume> found = DiskVolume::fromSetting(c.setting, error);
        ASSERT_TRUE(found) << error.toStdString();
        EXPECT_EQ(found->volume.number, c.number);
        EXPECT_EQ(found->volume.offset, c.offset);
        EXPECT_EQ(found->image.path(), m_image);
    }
    QString error;
    // Only two partitions exist, so slot 3 is refused by number.
    EXPECT_FALSE(DiskVolume::fromSetting(m_image + QLatin1String(":3"), error));
    EXPECT_TRUE(error.contains(QLatin1String("has no primary partition 3"))) << error.toStdString();
}

// Each instance is named after its format case, so a failure shows which format broke.
INSTANTIATE_TEST_SUITE_P(Formats, DiskFormatTest, ::testing::ValuesIn(test::diskFormats()),
                         [](const auto& info) { return std::string(info.param.name); });

// A sparse VMDK header whose descriptor begins at sector `at` and runs `sectors`, followed by a
// descriptor at byte 512 with one extent of `extentSectors`.
QByteArray sparseVmdk(quint64 at, quint64 sectors, const char* extentSectors)
{
    // Fields are written little-endian in the widths given; `at` and `sectors` place the embedded
    // descriptor.
    QByteArray header = QByteArray("KDMV") + test::littleEndian(1, 4) + test::littleEndian(3, 4) +
                        test::littleEndian(2048, 8) + test::littleEndian(128, 8) +
                        test::littleEndian(at, 8) + test::littleEndian(sectors, 8);
    // Pads the header to 512 bytes so the descriptor text starts at byte 512.
    header.resize(512, '\0');
    header += QByteArray("# Disk DescriptorFile\nversion=1\nCID=fffffffe\nparentCID=ffffffff\n"
                         "createType=\"monolithicSparse\"\nRW ") +
              extentSectors + " SPARSE \"disk.vmdk\"\n";
    // Pads the whole file to 4096 bytes so it is as long as the other headers in the test.
    header.resize(4096, '\0');
    return header;
}

// Headers that say what cannot be used are named as such.
TEST_F(DiskVolumeTest, HeadersThatCannotBeUsedSaySo)
{
    struct Case
    {
        const char* name;
        QByteArray header;
        const char* says;
    };
    // Each header is 4096 bytes long, for example 8 + 4088 and 64 + 4 + 4 + 4024, so every case
    // has enough bytes to be read as a header.
    const Case cases[] = {
        {"vhdx", QByteArray("vhdxfile") + QByteArray(4088, '\0'), "is a VHDX"},
        {"oldVmdk", QByteArray("COWD") + QByteArray(4092, '\0'), "ESX sparse VMDK"},
        {"vhdWithoutItsFooter", QByteArray("conectix") + QByteArray(4088, '\0'),
         "footer at its end is missing"},
        {"oldVdi",
         QByteArray(64, 'x') + test::littleEndian(0xBEDA107F, 4) +
             test::littleEndian(0x00000001, 4) + QByteArray(4024, '\0'),
         "older than VirtualBox 1.1"},
        // Found by the fuzzer: sector numbers that overflow in bytes, here to 512 exactly.
        {"vmdkDescriptorBeyondAnyDisk", sparseVmdk((quint64(1) << 55) + 1, 1, "2048"),
         "whose header is damaged (embedded descriptor)"},
        {"vmdkExtentBeyondAnyDisk", sparseVmdk(1, 1, "36028797018963969"),
         "whose header is damaged (extent sizes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QLatin1String(c.name) + QLatin1String(".img"));
        test::writeFile(file, c.header);
        QString error;
        EXPECT_FALSE(DiskImage::open(file, error));
        EXPECT_TRUE(error.contains(QLatin1String(c.says))) << error.toStdString();
        // Every refusal must name the file it concerns, not just the problem.
        EXPECT_TRUE(error.contains(file)) << error.toStdString();
    }
}

} // namespace
} // namespace quv
