// Installing into virtual machine disks of every format: the logo, its backup and its reading
// back, checked through qemu, mtools and fsck.fat rather than through the code under test; the
// images that are refused, each left byte for byte as it was; and failures half-way that leave the
// image as it was.
#include "core/logo_save.h"
#include "install/installed_logo.h"
#include "install/logo_install.h"
#include "install/logo_rotation.h"
#include "platform/disk_image.h"
#include "platform/drive_files.h"
#include "tests/support/bitmap_fixture.h"
#include "tests/support/disk_fixture.h"
#include "tests/support/test_helpers.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace quv {
namespace {

// Keeps every message and error in order so tests can compare whole texts; assigning a fresh
// instance empties both lists between installs.
class RecordedReport : public InstallReport
{
public:
    void message(const QString& caption, const QString& text) override
    {
        messages << caption + QLatin1String(": ") + text;
    }
    void error(const QString& text) override { errors << text; }

    QStringList messages;
    QStringList errors;
};

// A 236-wide logo file whose only varying field is the author, so logos made with different
// authors differ in their bytes.
QByteArray logoFile(const char* author)
{
    const Bytes logo = ComposeLogoFile(test::makeLogo(236), 236, false, {author, "", "1/1/99"});
    return QByteArray(reinterpret_cast<const char*>(logo.data()), qsizetype(logo.size()));
}

const QByteArray kLogoA = logoFile("A");
// Put as LOGO.SYS on both volumes of every made disk, so the backup and the untouched volume can
// be compared against it.
const QByteArray kOriginal("original startup logo");

// Looks on the PATH first and then in /usr/sbin, where fsck.fat may lie outside a user's PATH; the
// result is empty when neither has it.
QString fsckProgram()
{
    const QString found = QStandardPaths::findExecutable(QStringLiteral("fsck.fat"));
    return !found.isEmpty() ? found
                            : QStandardPaths::findExecutable(QStringLiteral("fsck.fat"),
                                                             {QStringLiteral("/usr/sbin")});
}

// A program of the test's own, first on the PATH for the length of the scope.
class FakeProgram
{
public:
    // @REAL@ is resolved before the folder goes on the PATH, so it names the real program and not
    // this script; when the name is not found on the PATH, fsckProgram's lookup, which also
    // searches /usr/sbin, is used instead.
    FakeProgram(const QString& name, const QString& script) : m_oldPath(qgetenv("PATH"))
    {
        QFile file(m_folder.filePath(name));
        const QString real = QStandardPaths::findExecutable(name).isEmpty()
                                 ? fsckProgram()
                                 : QStandardPaths::findExecutable(name);
        const QByteArray text = QString(script)
                                    .replace(QLatin1String("@REAL@"), real)
                                    .replace(QLatin1String("@FOLDER@"), m_folder.path())
                                    .toUtf8();
        // If the script cannot be written the PATH is left as it was, so the real program runs and
        // the destructor restores the same value.
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            return;
        file.close();
        // Without the owner's execute bit the shell would find the script on the PATH but could
        // not run it.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(m_folder.path()) + ':' + m_oldPath);
    }
    // Restores the PATH saved at construction; copying is deleted so that restore happens once per
    // script.
    ~FakeProgram() { qputenv("PATH", m_oldPath); }
    FakeProgram(const FakeProgram&) = delete;
    FakeProgram& operator=(const FakeProgram&) = delete;

private:
    QTemporaryDir m_folder;
    QByteArray m_oldPath;
};

// Disks of a virtual machine in a folder of their own, with settings and a temporary folder of
// the test's own.
class DiskTest : public ::testing::Test
{
protected:
    // Tests are skipped, not failed, where mkfs.fat or qemu-img is missing; every test installs
    // from the logo.sys written here, which holds kLogoA.
    void SetUp() override
    {
        if (test::mkfsFatProgram().isEmpty())
            GTEST_SKIP() << test::kNoMkfsFat;
        if (test::qemuImgProgram().isEmpty())
            GTEST_SKIP() << test::kNoQemuImg;
        ASSERT_TRUE(QDir().mkpath(path("run")));
        ASSERT_TRUE(QDir().mkpath(path("vm")));
        test::writeFile(path("logo.sys"), kLogoA);
    }

public:
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // The two-partition disk in a format, LOGO.SYS on both volumes; its path.
    QString makeDisk(const test::DiskFormatCase& format, const QString& name = QString())
    {
        // The raw disk is built and filled first, with kOriginal put at each volume's first sector
        // times 512 bytes, then converted into the format under vm/ and deleted, so only the
        // converted image remains.
        const QString raw = path(QStringLiteral("raw.img"));
        const QString made =
            test::makeRawDisk(raw, test::kTwoPartitionSectors, test::twoPartitions());
        EXPECT_TRUE(made.isEmpty()) << made.toStdString();
        for (const test::TestVolume& volume : test::twoPartitions())
            EXPECT_TRUE(test::TestImage({raw, volume.firstSector * 512})
                            .put(QStringLiteral("/LOGO.SYS"), kOriginal)
                            .isEmpty());
        const QString image =
            path(QLatin1String("vm/") + (name.isEmpty() ? QLatin1String(format.file) : name));
        const QString converted = test::convertDisk(raw, image, format);
        EXPECT_TRUE(converted.isEmpty()) << converted.toStdString();
        QFile::remove(raw);
        return image;
    }

protected:
    // Each call starts a fresh report and a drive map whose C: is the given setting (an image
    // path, optionally with ":N" for a partition), stored in user.reg inside the test's folder.
    InstallResult install(InstallKind kind, const QString& setting)
    {
        m_report = RecordedReport();
        DriveMap drives(SettingsStore(path("user.reg")));
        drives.setDrive(u'C', setting);
        return InstallLogoFile(drives, kind, path("logo.sys"), m_report);
    }

    // A volume of the disk copied out through qemu, as a raw volume of its own.
    test::TestImage exported(const QString& image, const test::DiskFormatCase& format, int number)
    {
        // Volumes are numbered from 1 and index twoPartitions() from 0; the copy starts with the
        // volume itself, hence offset 0 in the returned image.
        const QString out = path(QStringLiteral("volume%1.raw").arg(number));
        const QString error =
            test::exportVolume(image, format, test::twoPartitions()[number - 1], out);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return {out, 0};
    }

    QTemporaryDir m_dir;
    // m_dir is declared before these members, so its path already exists when they are built;
    // pointing the runtime and Wine folders inside it keeps the code under test away from the
    // user's own.
    test::ScopedEnv m_runtime{"XDG_RUNTIME_DIR", QFile::encodeName(m_dir.filePath("run"))};
    test::ScopedEnv m_wine{"WINEPREFIX", QFile::encodeName(m_dir.filePath("wine"))};
    RecordedReport m_report;
};

class DiskInstallTest : public DiskTest, public ::testing::WithParamInterface<test::DiskFormatCase>
{
protected:
    // GTEST_SKIP in the base only leaves the base's SetUp, so IsSkipped is checked before making a
    // disk; formats that are not flat are reached through FUSE and are skipped without it.
    void SetUp() override
    {
        DiskTest::SetUp();
        if (IsSkipped())
            return;
        if (!GetParam().flat && !test::fuseMissing().isEmpty())
            GTEST_SKIP() << test::fuseMissing().toStdString();
        m_image = makeDisk(GetParam());
    }

    QString m_image;
};

// The bytes of the whole virtual disk as qemu reads them.
QByteArray wholeDisk(const QString& image, const test::DiskFormatCase& format, const QString& out)
{
    // A volume from sector 0 over all kTwoPartitionSectors sectors covers the whole disk,
    // partition table included.
    const QString error =
        test::exportVolume(image, format, {0, test::kTwoPartitionSectors, 16, false}, out);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return test::readFile(out);
}

// What the format's file grows by when a part of the disk is written for the first time.
qint64 allocationUnit(DiskFormat format)
{
    // VDI grows in 1 MiB units (1 << 20 = 1048576 bytes), VHD in 2 MiB, VMDK and qcow2 in 64 KiB;
    // 0 for any other format turns the growth check off.
    switch (format) {
    case DiskFormat::Vdi:
        return 1 << 20;
    case DiskFormat::Vhd:
        return 2 << 20;
    case DiskFormat::Vmdk:
    case DiskFormat::Qcow2:
        return 64 << 10;
    default:
        return 0;
    }
}

TEST_P(DiskInstallTest, InstallsBacksUpAndReadsBackThroughQemu)
{
    const test::DiskFormatCase& format = GetParam();
    QString error;
    // Header identity, file size and the whole disk's bytes are taken before installing, to
    // compare after both installs.
    const std::optional<DiskImage> before = DiskImage::open(m_image, error);
    ASSERT_TRUE(before) << error.toStdString();
    const qint64 sizeBefore = QFileInfo(m_image).size();
    const QByteArray diskBefore = wholeDisk(m_image, format, path("before.raw"));

    // The active partition, FAT32, without a partition named.
    ASSERT_EQ(install(InstallKind::Startup, m_image), InstallResult::Installed)
        << m_report.errors.join("\n").toStdString();
    // A clean install reports no errors, then one message for the backup and one for the logo,
    // each giving the DOS path and the path inside the image.
    EXPECT_EQ(m_report.errors, QStringList());
    EXPECT_EQ(m_report.messages,
              (QStringList{"Logo Installation: Original Startup Logo backed up as "
                           "C:\\WINDOWS\\bk-LOGO.SYS\n" +
                               m_image + "::/WINDOWS/bk-LOGO.SYS",
                           "Quv Logo: Startup Logo installed as C:\\LOGO.SYS\n" + m_image +
                               "::/LOGO.SYS"}));
    // Partition 1, FAT16, by its number.
    ASSERT_EQ(install(InstallKind::Wait, m_image + QLatin1String(":1")), InstallResult::Installed)
        << m_report.errors.join("\n").toStdString();

    // The startup logo went to the active partition, exported here as volume 2, with its original
    // backed up; LOGOW.SYS absent here shows the wait logo went elsewhere.
    const test::TestImage second = exported(m_image, format, 2);
    EXPECT_EQ(second.read(QStringLiteral("/LOGO.SYS")), kLogoA);
    EXPECT_EQ(second.read(QStringLiteral("/WINDOWS/bk-LOGO.SYS")), kOriginal);
    // Both written files carry the attributes A, H and R.
    EXPECT_EQ(second.attributes(QStringLiteral("/LOGO.SYS")), QStringLiteral("AHR"));
    EXPECT_EQ(second.attributes(QStringLiteral("/WINDOWS/bk-LOGO.SYS")), QStringLiteral("AHR"));
    EXPECT_EQ(second.read(QStringLiteral("/WINDOWS/LOGOW.SYS")), std::nullopt);
    // Volume 1 is partition 1, named by ":1": it got the wait logo, and its LOGO.SYS is still the
    // original.
    const test::TestImage first = exported(m_image, format, 1);
    EXPECT_EQ(first.read(QStringLiteral("/WINDOWS/LOGOW.SYS")), kLogoA);
    EXPECT_EQ(first.read(QStringLiteral("/LOGO.SYS")), kOriginal);
    for (const test::TestImage& volume : {first, second}) {
        // fsck.fat -n only reports, so the exported copies are checked without being changed.
        const test::ProgramRun check =
            test::runProgram(fsckProgram(), {QStringLiteral("-n"), volume.path});
        EXPECT_TRUE(check.ok) << check.out.toStdString() << check.err.toStdString();
    }
    // The image file itself is checked by qemu-img only for formats the case marks as checked.
    if (format.checked) {
        const test::ProgramRun check =
            test::runProgram(test::qemuImgProgram(), {QStringLiteral("check"), QStringLiteral("-f"),
                                                      QLatin1String(format.driver), m_image});
        EXPECT_TRUE(check.ok) << check.out.toStdString() << check.err.toStdString();
    }

    // Reopening must give the same format, description and UUID as before the writes.
    const std::optional<DiskImage> after = DiskImage::open(m_image, error);
    ASSERT_TRUE(after) << error.toStdString();
    EXPECT_EQ(after->format(), before->format());
    EXPECT_EQ(after->description(), before->description());
    EXPECT_EQ(after->uuid(), before->uuid());
    // The file grows only by the units of the format that the write reached.
    const qint64 unit = allocationUnit(before->format());
    const QByteArray diskAfter = wholeDisk(m_image, format, path("after.raw"));
    ASSERT_EQ(diskAfter.size(), diskBefore.size());
    qint64 touched = 0;
    // Counts the unit-sized blocks whose bytes changed; with a VDI, two changed 1 MiB blocks allow
    // the file to grow by at most (2 + 3) × 1048576 = 5242880 bytes.
    for (qint64 at = 0; unit > 0 && at < diskAfter.size(); at += unit)
        touched += diskAfter.mid(at, unit) != diskBefore.mid(at, unit) ? 1 : 0;
    // With a unit, at least one block must have changed; with none, qint64(unit == 0) makes this
    // hold.
    EXPECT_GT(touched + qint64(unit == 0), 0);
    EXPECT_LE(QFileInfo(m_image).size() - sizeBefore, (touched + 3) * unit)
        << touched << " units of " << unit << " bytes touched";

    // Read back as the tool's extract and QuvLogo's Open Installed Logo read it.
    DriveMap drives(SettingsStore(path("user.reg")));
    drives.setDrive(u'C', m_image);
    // The startup logo reads back as kLogoA from the active volume, with the location inside the
    // image.
    const InstalledLogo installed = ReadInstalledLogo(drives, InstallKind::Startup);
    ASSERT_EQ(installed.state, InstalledLogo::State::Found) << installed.error.toStdString();
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(installed.data.data()),
                         qsizetype(installed.data.size())),
              kLogoA);
    EXPECT_EQ(installed.location, m_image + QLatin1String("::/LOGO.SYS"));
    // No shutdown logo was installed, so the read gives None with a message naming both the DOS
    // path and the path inside the image.
    const InstalledLogo none = ReadInstalledLogo(drives, InstallKind::Shutdown);
    EXPECT_EQ(none.state, InstalledLogo::State::None);
    EXPECT_EQ(none.error, "No Shutdown Logo is installed: there is no C:\\WINDOWS\\LOGOS.SYS (" +
                              m_image + "::/WINDOWS/LOGOS.SYS).");
}

// Where FUSE cannot be used, an image kept byte for byte in its file is written in place, and
// any other says what it needs.
TEST_P(DiskInstallTest, WithoutFuseOnlyFlatImagesAreWritten)
{
    // Every disk program but nbdfuse stays available, so the install behaves as on a system
    // without FUSE.
    QStringList programs = test::diskPrograms();
    programs.removeAll(QStringLiteral("nbdfuse"));
    const test::ScopedPrograms withoutFuse(programs);
    const auto digest = test::diskDigest(m_image);
    const InstallResult result = install(InstallKind::Startup, m_image);
    // Flat images are written in place and checked through the exported volume; the other formats
    // must fail.
    if (GetParam().flat) {
        ASSERT_EQ(result, InstallResult::Installed) << m_report.errors.join("\n").toStdString();
        EXPECT_EQ(exported(m_image, GetParam(), 2).read(QStringLiteral("/LOGO.SYS")), kLogoA);
        return;
    }
    // The one error names the image and the missing program with its package, and the image's
    // digest is unchanged.
    EXPECT_EQ(result, InstallResult::Failed);
    ASSERT_EQ(m_report.errors.size(), 1);
    EXPECT_TRUE(m_report.errors[0].contains(
        QLatin1String("is reached only through a FUSE mount, but nbdfuse is not installed "
                      "(Debian package libnbd-bin)")))
        << m_report.errors[0].toStdString();
    EXPECT_TRUE(m_report.errors[0].contains(m_image)) << m_report.errors[0].toStdString();
    EXPECT_EQ(test::diskDigest(m_image), digest);
}

// mcopy killed half-way through the new logo: the installation fails and the image is byte for
// byte what it was.
TEST_P(DiskInstallTest, AWriteKilledHalfWayLeavesTheImageAsItWas)
{
    if (!test::fuseMissing().isEmpty())
        GTEST_SKIP() << "without FUSE a flat image is written in place: "
                     << test::fuseMissing().toStdString();
    const auto digest = test::diskDigest(m_image);
    // The source and the target are the last two arguments; the first write is the backup's.
    const FakeProgram dying(QStringLiteral("mcopy"), QStringLiteral(R"(#!/bin/sh
n=$#; i=0
for a; do i=$((i+1)); [ $i -eq $((n-1)) ] && source=$a; target=$a; done
case "$target" in
  *QUVNEW.TMP)
    head -c 60000 "$source" > "@FOLDER@/part"
    i=0
    for a; do i=$((i+1)); shift; [ $i -eq $((n-1)) ] && a="@FOLDER@/part"; set -- "$@" "$a"; done
    "@REAL@" "$@"
    kill -9 $$ ;;
esac
exec "@REAL@" "$@"
)"));
    // The failure is reported as one error naming the backup path and the image, with no messages,
    // and the image's digest matches the one taken before.
    EXPECT_EQ(install(InstallKind::Startup, m_image), InstallResult::Failed);
    EXPECT_EQ(m_report.messages, QStringList());
    ASSERT_EQ(m_report.errors.size(), 1);
    EXPECT_TRUE(
        m_report.errors[0].startsWith("Could not write C:\\WINDOWS\\bk-LOGO.SYS.\n" + m_image))
        << m_report.errors[0].toStdString();
    EXPECT_EQ(test::diskDigest(m_image), digest);
}

// A volume that fsck.fat finds faults in after the write is not committed.
TEST_P(DiskInstallTest, AVolumeNotSoundAfterTheWriteIsNotCommitted)
{
    if (!test::fuseMissing().isEmpty())
        GTEST_SKIP() << test::fuseMissing().toStdString();
    const auto digest = test::diskDigest(m_image);
    // The check before the write passes, the one after it finds a fault.
    const FakeProgram faulty(QStringLiteral("fsck.fat"), QStringLiteral(R"(#!/bin/sh
if [ -e "@FOLDER@/checked" ]; then
  echo "/LOGO.SYS: Cluster chain broken"
  exit 1
fi
: > "@FOLDER@/checked"
exec "@REAL@" "$@"
)"));
    // The install fails with exactly one error quoting fsck.fat's output, no messages, and an
    // image identical to the one before.
    EXPECT_EQ(install(InstallKind::Startup, m_image), InstallResult::Failed);
    EXPECT_EQ(m_report.messages, QStringList());
    ASSERT_EQ(m_report.errors.size(), 1);
    EXPECT_EQ(m_report.errors[0],
              "The Startup Logo was not installed: after the write, fsck.fat finds faults in the "
              "FAT volume of the disk image " +
                  m_image +
                  " (/LOGO.SYS: Cluster chain broken), so nothing was written into the image: it "
                  "is as it was.");
    EXPECT_EQ(test::diskDigest(m_image), digest);
}

// Each instance is named by the format case's name.
INSTANTIATE_TEST_SUITE_P(Formats, DiskInstallTest, ::testing::ValuesIn(test::diskFormats()),
                         [](const auto& info) { return std::string(info.param.name); });

class DiskLayoutTest : public DiskTest, public ::testing::WithParamInterface<test::DiskFormatCase>
{};

// A disk with one FAT16 partition that is not marked active, and a disk that is one FAT volume
// from its first sector, without a partition table.
TEST_P(DiskLayoutTest, OnePartitionAndAWholeDiskVolume)
{
    const test::DiskFormatCase& format = GetParam();
    if (!format.flat && !test::fuseMissing().isEmpty())
        GTEST_SKIP() << test::fuseMissing().toStdString();
    // A partition from sector 63 over 12288 sectors, and a volume over the same count of sectors
    // from sector 0.
    const test::TestVolume partition{63, 12288, 16, false};
    const test::TestVolume whole{0, 12288, 16, false};
    for (const test::TestVolume& volume : {partition, whole}) {
        SCOPED_TRACE(volume.firstSector == 0 ? "whole disk" : "one partition");
        const QString raw = path(QStringLiteral("raw.img"));
        if (volume.firstSector != 0) {
            // 63 + 12288 = 12351 sectors, so the disk ends where the partition does.
            const QString made = test::makeRawDisk(raw, 12351, {partition});
            ASSERT_TRUE(made.isEmpty()) << made.toStdString();
        } else {
            QFile::remove(raw);
            // mkfs.fat -C creates the file; its block count is in KiB, so 6144 gives 6144 × 1024 /
            // 512 = 12288 sectors, the size the whole-disk volume expects.
            const test::ProgramRun made = test::runProgram(
                test::mkfsFatProgram(),
                {QStringLiteral("-C"), QStringLiteral("-F"), QStringLiteral("16"),
                 QStringLiteral("-s"), QStringLiteral("2"), raw, QStringLiteral("6144")});
            ASSERT_TRUE(made.ok) << made.err.toStdString();
        }
        const QString image = path(QLatin1String("vm/") + QLatin1String(format.file));
        // Both passes use the same file name, so the image from the previous pass is removed
        // before converting.
        QFile::remove(image);
        const QString converted = test::convertDisk(raw, image, format);
        ASSERT_TRUE(converted.isEmpty()) << converted.toStdString();
        // The setting has no partition number, so the install must find the volume in each layout
        // by itself.
        ASSERT_EQ(install(InstallKind::Startup, image), InstallResult::Installed)
            << m_report.errors.join("\n").toStdString();
        const QString out = path(QStringLiteral("volume.raw"));
        const QString error = test::exportVolume(image, format, volume, out);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        // The exported volume holds the new logo and passes fsck.fat.
        EXPECT_EQ(test::TestImage({out, 0}).read(QStringLiteral("/LOGO.SYS")), kLogoA);
        const test::ProgramRun check = test::runProgram(fsckProgram(), {QStringLiteral("-n"), out});
        EXPECT_TRUE(check.ok) << check.out.toStdString() << check.err.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, DiskLayoutTest, ::testing::ValuesIn(test::diskFormats()),
                         [](const auto& info) { return std::string(info.param.name); });

// A name that matches no case gives the first format in the list.
const test::DiskFormatCase& formatNamed(const char* name)
{
    for (const test::DiskFormatCase& format : test::diskFormats()) {
        if (qstrcmp(format.name, name) == 0)
            return format;
    }
    return test::diskFormats().front();
}

// The Windows directory of the settings and the host of a compressed C:, found inside disk
// images: the wait logo goes to C:\WIN98 of one image, the startup logo to H:\ of another.
TEST_F(DiskTest, WindowsDirectoryAndCompressedDriveInsideImages)
{
    const bool fuse = test::fuseMissing().isEmpty();
    // With FUSE a dynamic VDI and a qcow2 are used; without it, raw and hdx.
    const test::DiskFormatCase& cFormat = formatNamed(fuse ? "vdiDynamic" : "raw");
    const test::DiskFormatCase& hFormat = formatNamed(fuse ? "qcow2" : "hdx");
    // Drive C: holds WIN98 and a LOGO.SYS; drive H:, its host, the DRVSPACE.INI that names it.
    const auto disk = [this](const test::DiskFormatCase& format, const QString& name,
                             const QString& file, const QByteArray& bytes) {
        const QString raw = path(QStringLiteral("raw.img"));
        EXPECT_TRUE(
            test::makeRawDisk(raw, test::kTwoPartitionSectors, test::twoPartitions()).isEmpty());
        // Both files go on the second partition's volume, at its first sector times 512 bytes.
        const test::TestImage volume{raw, test::twoPartitions()[1].firstSector * 512};
        EXPECT_TRUE(volume.makeFolder(QStringLiteral("/WIN98")).isEmpty());
        EXPECT_TRUE(volume.put(file, bytes).isEmpty());
        const QString image = path(QLatin1String("vm/") + name);
        EXPECT_TRUE(test::convertDisk(raw, image, format).isEmpty());
        return image;
    };
    const QString cImage =
        disk(cFormat, QStringLiteral("c.disk"), QStringLiteral("/LOGO.SYS"), kOriginal);
    const QString hImage =
        disk(hFormat, QStringLiteral("host.img"), QStringLiteral("/DRVSPACE.INI"),
             "[DblSpace]\r\nActivateDrive=H,C0\r\n");
    {
        // Settings are written directly, and the key closes when this scope ends, before any
        // DriveMap reads the store.
        auto key = SettingsStore(path("user.reg")).openKey(DriveMap::drivesKey(), true);
        ASSERT_TRUE(key);
        ASSERT_TRUE(key->writeString(QStringLiteral("C"), cImage));
        ASSERT_TRUE(key->writeString(QStringLiteral("H"), hImage));
        ASSERT_TRUE(key->writeString(QStringLiteral("WindowsDir"), QStringLiteral("C:\\WIN98")));
        ASSERT_TRUE(key->writeInteger(QStringLiteral("CompressedC"), 1));
    }
    // Wait and then Startup are installed; only the last report is kept, so its last message is
    // the startup logo's.
    for (const InstallKind kind : {InstallKind::Wait, InstallKind::Startup}) {
        m_report = RecordedReport();
        ASSERT_EQ(InstallLogoFile(DriveMap(SettingsStore(path("user.reg"))), kind, path("logo.sys"),
                                  m_report),
                  InstallResult::Installed)
            << m_report.errors.join("\n").toStdString();
    }
    // The startup logo goes to H:, the drive holding DRVSPACE.INI, while the wait logo goes into
    // C:\WIN98 of the other image.
    EXPECT_EQ(m_report.messages.last(),
              "Quv Logo: Startup Logo installed as H:\\LOGO.SYS\n" + hImage + "::/LOGO.SYS");
    const test::TestImage c = exported(cImage, cFormat, 2);
    EXPECT_EQ(c.read(QStringLiteral("/WIN98/LOGOW.SYS")), kLogoA);
    // The LOGO.SYS on C: stays the original.
    EXPECT_EQ(c.read(QStringLiteral("/LOGO.SYS")), kOriginal);
    EXPECT_EQ(exported(hImage, hFormat, 2).read(QStringLiteral("/LOGO.SYS")), kLogoA);
}

Bytes bytesOf(const QByteArray& data)
{
    return Bytes(data.begin(), data.end());
}

// A rotation set up and ended inside a dynamic VDI (a raw image without FUSE): the logos, the
// batch and the line in AUTOEXEC.BAT go in as one write, and ending it gives AUTOEXEC.BAT back
// byte for byte.
TEST_F(DiskTest, ARotationIsSetUpAndEndedInsideAnImage)
{
    const bool fuse = test::fuseMissing().isEmpty();
    const test::DiskFormatCase& format = formatNamed(fuse ? "vdiDynamic" : "raw");
    const QString image = makeDisk(format);
    // ":2" names the second partition as drive C:.
    const QString drive = image + QLatin1String(":2");
    // The user's AUTOEXEC.BAT, without a line end on its last line.
    const QByteArray autoexec("@ECHO OFF\r\nSET BLASTER=A220 I5 D1 T4");
    DriveMap drives(SettingsStore(path("user.reg")));
    drives.setDrive(u'C', drive);
    {
        // Writes go through a map meant for writing and only reach the image once commitWrites
        // succeeds.
        DriveMap writing = drives.forWriting();
        QString error;
        ASSERT_TRUE(WriteDriveFile(writing.resolve(QStringLiteral("C:\\AUTOEXEC.BAT")),
                                   bytesOf(autoexec), WriteMode::Replace, error) &&
                    writing.commitWrites(error))
            << error.toStdString();
    }
    const QByteArray kLogoB = logoFile("B");
    // Two logos, differing only in their author, are installed as a rotation.
    ASSERT_EQ(
        InstallRotation(drives, InstallKind::Startup, {bytesOf(kLogoA), bytesOf(kLogoB)}, m_report),
        InstallResult::Installed)
        << m_report.errors.join("\n").toStdString();
    EXPECT_EQ(m_report.errors, QStringList());
    EXPECT_TRUE(m_report.messages.last().startsWith("Quv Logo: Rotation of 2 logos set up"))
        << m_report.messages.join("\n").toStdString();

    const test::TestImage rotating = exported(image, format, 2);
    EXPECT_EQ(rotating.read(QStringLiteral("/LOGO.SYS")), kLogoA);
    EXPECT_EQ(rotating.read(QStringLiteral("/WINDOWS/bk-LOGO.SYS")), kOriginal);
    EXPECT_EQ(rotating.read(QStringLiteral("/QUVLOGO/STARTUP/L001.SYS")), kLogoA);
    EXPECT_EQ(rotating.read(QStringLiteral("/QUVLOGO/STARTUP/L002.SYS")), kLogoB);
    EXPECT_NE(rotating.read(QStringLiteral("/QUVLOGO/STARTUP/ROTATE.BAT")), std::nullopt);
    // The rotation adds one line calling the batch before the user's AUTOEXEC.BAT, and backs the
    // user's file up under WINDOWS.
    EXPECT_EQ(
        rotating.read(QStringLiteral("/AUTOEXEC.BAT")),
        "@IF EXIST C:\\QUVLOGO\\STARTUP\\ROTATE.BAT CALL C:\\QUVLOGO\\STARTUP\\ROTATE.BAT\r\n" +
            autoexec);
    EXPECT_EQ(rotating.read(QStringLiteral("/WINDOWS/bk-AUTOEXEC.BAT")), autoexec);

    m_report = RecordedReport();
    // Ending the rotation restores AUTOEXEC.BAT byte for byte, keeps the logo last installed and
    // removes the batch, and the volume still passes fsck.fat.
    ASSERT_EQ(EndRotation(drives, InstallKind::Startup, m_report), InstallResult::Installed)
        << m_report.errors.join("\n").toStdString();
    const test::TestImage ended = exported(image, format, 2);
    EXPECT_EQ(ended.read(QStringLiteral("/AUTOEXEC.BAT")), autoexec);
    EXPECT_EQ(ended.read(QStringLiteral("/LOGO.SYS")), kLogoA);
    EXPECT_EQ(ended.read(QStringLiteral("/QUVLOGO/STARTUP/ROTATE.BAT")), std::nullopt);
    const test::ProgramRun check =
        test::runProgram(fsckProgram(), {QStringLiteral("-n"), ended.path});
    EXPECT_TRUE(check.ok) << check.out.toStdString() << check.err.toStdString();
    if (format.checked) {
        const test::ProgramRun imageCheck =
            test::runProgram(test::qemuImgProgram(), {QStringLiteral("check"), QStringLiteral("-f"),
                                                      QLatin1String(format.driver), image});
        EXPECT_TRUE(imageCheck.ok) << imageCheck.out.toStdString() << imageCheck.err.toStdString();
    }
}

// Every byte of every file under the folder, by name.
QMap<QString, QByteArray> folderDigest(const QString& folder)
{
    // Each file under the folder, hidden and nested ones included, maps to its SHA-256; a file
    // that cannot be opened maps to the hash of no data.
    QMap<QString, QByteArray> digests;
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        QFile f(file);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        if (f.open(QIODevice::ReadOnly))
            hash.addData(&f);
        digests.insert(file, hash.result());
    }
    return digests;
}

// Writes `bytes` over the file at `offset`.
bool patch(const QString& file, qint64 offset, const QByteArray& bytes)
{
    return test::patchImage(file, offset, bytes);
}

QByteArray readAt(const QString& file, qint64 offset, qint64 size)
{
    QFile f(file);
    // Gives an empty array when the file cannot be opened or the offset cannot be reached.
    return f.open(QIODevice::ReadOnly) && f.seek(offset) ? f.read(size) : QByteArray();
}

// A program started for the test, ended by its process id at the end of the scope.
class Holder
{
public:
    // A process still running when the scope ends is killed and waited for, so it does not outlive
    // the test case.
    ~Holder()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
    QProcess process;
};

class DiskRefusalTest : public DiskTest
{};

// Images that a write could damage: each is refused with the reason, and every file of the
// virtual machine's folder stays byte for byte as it was.
TEST_F(DiskRefusalTest, ImagesAWriteWouldDamageAreLeftAsTheyWere)
{
    struct Case
    {
        const char* name;
        // Makes the images; gives the drive setting to install into, empty when it cannot.
        std::function<QString(DiskRefusalTest&, Holder&)> make;
        InstallResult result;
        QStringList says;
    };
    // Runs qemu-img, records a failure with its error output, and returns whether it succeeded.
    const auto qemuImg = [](const QStringList& args) {
        const test::ProgramRun run = test::runProgram(test::qemuImgProgram(), args);
        EXPECT_TRUE(run.ok) << run.err.toStdString();
        return run.ok;
    };
    const Case cases[] = {
        {"heldOpenByQemu",
         [](DiskRefusalTest& t, Holder& holder) {
             const QString image = t.makeDisk(formatNamed("raw"));
             const QString socket = t.path(QStringLiteral("run/nbd.socket"));
             holder.process.start(QStandardPaths::findExecutable(QStringLiteral("qemu-nbd")),
                                  {QStringLiteral("-f"), QStringLiteral("raw"),
                                   QStringLiteral("-k"), socket, image});
             // qemu-nbd listens once it holds the image.
             const QDeadlineTimer deadline(10000);
             while (!QFileInfo::exists(socket) && !deadline.hasExpired())
                 holder.process.waitForFinished(20);
             return QFileInfo::exists(socket) ? image : QString();
         },
         InstallResult::Refused,
         {"is open for writing in a running qemu", "power the virtual machine off"}},
        {"openByAnotherProgram",
         [](DiskRefusalTest& t, Holder& holder) {
             const QString image = t.makeDisk(formatNamed("hdi"));
             // $0 is the image, so the shell opens it for reading and writing on descriptor 3,
             // says ready, and becomes sleep while keeping the descriptor open.
             holder.process.start(QStringLiteral("sh"),
                                  {QStringLiteral("-c"),
                                   QStringLiteral("exec 3<>\"$0\"; echo ready; exec sleep 60"),
                                   image});
             const QDeadlineTimer deadline(10000);
             while (!holder.process.readAllStandardOutput().contains("ready") &&
                    !deadline.hasExpired())
                 holder.process.waitForReadyRead(20);
             // The shell has become sleep, holding the image.
             const QString comm = QStringLiteral("/proc/%1/comm").arg(holder.process.processId());
             // The error names the process by its command name, so the test waits until /proc
             // shows sleep rather than sh.
             while (test::readFile(comm).trimmed() != "sleep" && !deadline.hasExpired())
                 holder.process.waitForFinished(20);
             return image;
         },
         InstallResult::Refused,
         {"is open for writing in sleep (process", "close the emulator"}},
        {"vmwareLock",
         [](DiskRefusalTest& t, Holder&) {
             const QString image = t.makeDisk(formatNamed("vmdkGrowable"));
             // A folder with .lck added to the vmdk's name is what this case puts beside the disk.
             return QDir().mkpath(image + QLatin1String(".lck")) ? image : QString();
         },
         InstallResult::Refused,
         {"VMware holds the disk image", ".vmdk.lck is there", "If VMware is closed"}},
        {"differencingVhd",
         [](DiskRefusalTest& t, Holder&) {
             const QString image = t.makeDisk(formatNamed("vhdDynamic"));
             // The VHD footer is the last 512 bytes; the 8 bytes at its offset 16 are read as
             // big-endian through their hex text, giving where the dynamic header is.
             const qint64 footer = QFileInfo(image).size() - 512;
             const qint64 dynamic = readAt(image, footer + 16, 8).toHex().toLongLong(nullptr, 16);
             QByteArray name;
             // Each character gets a zero byte before it, so "base.vhd" becomes 16 bytes of
             // big-endian UTF-16 with no terminator.
             for (const char c : QByteArray("base.vhd"))
                 name += QByteArray(1, '\0') + c;
             // Written little-endian, 0x04000000 gives the bytes 00 00 00 04, the value 4 read
             // big-endian; it goes into the footer and into its copy at the start of the file.
             const QByteArray type = test::littleEndian(0x04000000, 4);
             return patch(image, footer + 60, type) && patch(image, 60, type) &&
                            patch(image, dynamic + 64, name)
                        ? image
                        : QString();
         },
         InstallResult::Refused,
         {"is a differencing VHD", "its parent base.vhd", "merge it into its parent"}},
        {"virtualBoxSnapshot",
         [](DiskRefusalTest& t, Holder&) {
             const QString image = t.makeDisk(formatNamed("vdiDynamic"));
             // The 16 bytes of 0x11 put at 0x1A8 are what the error shows as
             // 11111111-1111-1111-1111-111111111111.
             return patch(image, 0x4C, test::littleEndian(4, 4)) &&
                            patch(image, 0x1A8, QByteArray(16, '\x11'))
                        ? image
                        : QString();
         },
         InstallResult::Refused,
         {"is a VirtualBox snapshot", "11111111-1111-1111-1111-111111111111",
          "delete the machine's snapshots in VirtualBox"}},
        {"vdiWithSnapshots",
         [](DiskRefusalTest& t, Holder&) {
             const QString image = t.makeDisk(formatNamed("vdiDynamic"));
             const QString snapshot =
                 t.path(QStringLiteral("vm/Snapshots/{0a1b2c3d-0000-4000-8000-000000000001}.vdi"));
             // The copy gets the image's own 16 bytes from 0x188 at its 0x1A8 and new bytes at its
             // 0x188, tying the copy in Snapshots to the image; the image itself is untouched.
             return QDir().mkpath(t.path(QStringLiteral("vm/Snapshots"))) &&
                            QFile::copy(image, snapshot) &&
                            patch(snapshot, 0x4C, test::littleEndian(4, 4)) &&
                            patch(snapshot, 0x1A8, readAt(image, 0x188, 16)) &&
                            patch(snapshot, 0x188, QByteArray(16, '\x22'))
                        ? image
                        : QString();
         },
         InstallResult::Refused,
         {"has a snapshot made over it", "Snapshots/{0a1b2c3d-0000-4000-8000-000000000001}.vdi",
          "Delete the machine's snapshots in VirtualBox"}},
        {"vmdkWithSnapshot",
         [qemuImg](DiskRefusalTest& t, Holder&) {
             const QString image = t.makeDisk(formatNamed("vmdkGrowable"));
             // A VMDK child is made over the image, and the install into the image itself is
             // refused with the child's name.
             return qemuImg({QStringLiteral("create"), QStringLiteral("-q"), QStringLiteral("-f"),
                             QStringLiteral("vmdk"), QStringLiteral("-b"), image,
                             QStringLiteral("-F"), QStringLiteral("vmdk"),
                             t.path(QStringLiteral("vm/disk-000001.vmdk"))})
                        ? image
                        : QString();
         },
         InstallResult::Refused,
         {"has a snapshot made over it", "vm/disk-000001.vmdk (VMware snapshot", "Install into",
          "which holds the machine's current state, instead"}},
        {"qcow2WithOverlay",
         [qemuImg](DiskRefusalTest& t, Holder&) {
             const QString image = t.makeDisk(formatNamed("qcow2"));
             // The backing file is named relative to the overlay, which lies in the same folder as
             // disk.qcow2.
             return qemuImg({QStringLiteral("create"), QStringLiteral("-q"), QStringLiteral("-f"),
                             QStringLiteral("qcow2"), QStringLiteral("-b"),
                             QStringLiteral("disk.qcow2"), QStringLiteral("-F"),
                             QStringLiteral("qcow2"), t.path(QStringLiteral("vm/now.qcow2"))})
                        ? image
                        : QString();
         },
         InstallResult::Refused,
         {"has a snapshot made over it", "vm/now.qcow2 (qcow2 over the backing file disk.qcow2)"}},
        {"vmdkWithoutItsParent",
         [qemuImg](DiskRefusalTest& t, Holder&) {
             const QString base =
                 t.makeDisk(formatNamed("vmdkGrowable"), QStringLiteral("base.vmdk"));
             const QString child = t.path(QStringLiteral("vm/base-000001.vmdk"));
             // The child is made first and its parent deleted after, so the setting is a child
             // whose parent cannot be read.
             return qemuImg({QStringLiteral("create"), QStringLiteral("-q"), QStringLiteral("-f"),
                             QStringLiteral("vmdk"), QStringLiteral("-b"), base,
                             QStringLiteral("-F"), QStringLiteral("vmdk"), child}) &&
                            QFile::remove(base)
                        ? child
                        : QString();
         },
         InstallResult::Refused,
         {"is made over its parent", "base.vmdk, which cannot be read"}},
        {"streamOptimized",
         [](DiskRefusalTest& t, Holder&) {
             return t.makeDisk({"stream", "disk.vmdk", "vmdk", "subformat=streamOptimized", "vmdk",
                                0, false, true});
         },
         InstallResult::Refused,
         {"is a stream-optimized VMDK", "can only be read"}},
    };
    // The vm folder is emptied for each case, and each case's Holder ends its process when the
    // iteration ends.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(path(QStringLiteral("vm"))).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("vm"))));
        Holder holder;
        const QString setting = c.make(*this, holder);
        ASSERT_FALSE(setting.isEmpty());
        // The digest is taken after the case has made its files, so only what the install does
        // could change it.
        const auto before = folderDigest(path(QStringLiteral("vm")));
        EXPECT_EQ(install(InstallKind::Startup, setting), c.result);
        EXPECT_EQ(m_report.messages, QStringList());
        ASSERT_EQ(m_report.errors.size(), 1);
        const QString& error = m_report.errors[0];
        // Every refusal starts the same way, then must contain each phrase the case lists.
        EXPECT_TRUE(error.startsWith(QLatin1String("Drive C: was not written: ")))
            << error.toStdString();
        for (const QString& says : c.says)
            EXPECT_TRUE(error.contains(says)) << error.toStdString();
        EXPECT_EQ(folderDigest(path(QStringLiteral("vm"))), before);
    }
}

// The state a snapshot holds is where a write goes: the child is written, its parent is not.
TEST_F(DiskRefusalTest, ASnapshotIsWrittenAndItsParentKept)
{
    if (!test::fuseMissing().isEmpty())
        GTEST_SKIP() << test::fuseMissing().toStdString();
    for (const char* name : {"vmdkGrowable", "qcow2"}) {
        SCOPED_TRACE(name);
        QDir(path(QStringLiteral("vm"))).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("vm"))));
        const test::DiskFormatCase& format = formatNamed(name);
        const QString base = makeDisk(format);
        // The child is named now. plus the format's driver, in the same folder as its parent.
        const QString child = path(QLatin1String("vm/now.") + QLatin1String(format.driver));
        const test::ProgramRun made =
            test::runProgram(test::qemuImgProgram(),
                             {QStringLiteral("create"), QStringLiteral("-q"), QStringLiteral("-f"),
                              QLatin1String(format.driver), QStringLiteral("-b"), base,
                              QStringLiteral("-F"), QLatin1String(format.driver), child});
        ASSERT_TRUE(made.ok) << made.err.toStdString();
        // Installing into the child must leave the parent's bytes as they were, the child holding
        // the new logo and the parent still the original.
        const auto parent = test::diskDigest(base);
        ASSERT_EQ(install(InstallKind::Startup, child), InstallResult::Installed)
            << m_report.errors.join("\n").toStdString();
        EXPECT_EQ(test::diskDigest(base), parent);
        EXPECT_EQ(exported(child, format, 2).read(QStringLiteral("/LOGO.SYS")), kLogoA);
        EXPECT_EQ(exported(base, format, 2).read(QStringLiteral("/LOGO.SYS")), kOriginal);
    }
}

// A volume that fsck.fat finds faults in before anything is written is left alone.
TEST_F(DiskRefusalTest, AVolumeWithFaultsIsNotWritten)
{
    if (!test::fuseMissing().isEmpty())
        GTEST_SKIP() << test::fuseMissing().toStdString();
    const QString image = makeDisk(formatNamed("vdiDynamic"));
    // The damage goes in through qemu, as a crash inside the machine would leave it.
    const QString raw = path(QStringLiteral("damaged.raw"));
    const test::ProgramRun out =
        test::runProgram(test::qemuImgProgram(), {QStringLiteral("convert"), QStringLiteral("-O"),
                                                  QStringLiteral("raw"), image, raw});
    ASSERT_TRUE(out.ok) << out.err.toStdString();
    ASSERT_TRUE(test::fillFatsWithFF({raw, test::twoPartitions()[0].firstSector * 512}));
    QFile::remove(image);
    const test::ProgramRun in =
        test::runProgram(test::qemuImgProgram(), {QStringLiteral("convert"), QStringLiteral("-O"),
                                                  QStringLiteral("vdi"), raw, image});
    ASSERT_TRUE(in.ok) << in.err.toStdString();
    const auto before = test::diskDigest(image);
    // ":1" names the damaged first volume; the install must fail before writing, quoting fsck.fat
    // and pointing to ScanDisk, with the image's digest unchanged.
    EXPECT_EQ(install(InstallKind::Wait, image + QLatin1String(":1")), InstallResult::Failed);
    EXPECT_EQ(m_report.messages, QStringList());
    ASSERT_EQ(m_report.errors.size(), 1);
    EXPECT_TRUE(m_report.errors[0].contains(
        QStringLiteral(
            "the FAT volume at byte 1048576 of the disk image %1 has faults already, so nothing is "
            "written into it (fsck.fat: ")
            .arg(image)))
        << m_report.errors[0].toStdString();
    EXPECT_TRUE(m_report.errors[0].contains(QLatin1String("Repair it with ScanDisk in Windows")));
    EXPECT_EQ(test::diskDigest(image), before);
}

} // namespace
} // namespace quv
