// quvlogo-tool install, run as a program against drives kept in a folder and in a FAT image,
// with settings, Wine prefix and temporary folder of the test's own.
#include "core/logo_format.h"
#include "core/logo_save.h"
#include "core/normalise.h"
#include "platform/drive_map.h"
#include "tests/quvlogo-tool/tool_runner.h"
#include "tests/support/bitmap_fixture.h"
#include "tests/support/disk_fixture.h"
#include "tests/support/fat_fixture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/test_helpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace quv {
namespace {

using InstallRun = test::ToolRun;

class ToolInstallTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(path("c/WINDOWS")));
        ASSERT_TRUE(QDir().mkpath(path("run")));
        setDrive("C", path("c"));
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Writes one string value, such as C or WindowsDir, under DriveMap::drivesKey() in user.reg. A
    // failed ASSERT here returns only from this helper, not from the calling test, so the test
    // goes on and its later checks fail instead.
    void setDrive(const char* name, const QString& value) const
    {
        auto key = SettingsStore(path("user.reg")).openKey(DriveMap::drivesKey(), true);
        ASSERT_TRUE(key && key->writeString(QLatin1String(name), value));
    }

    // Removing the file drops every value setDrive wrote, WindowsDir included, so C: stays
    // unmapped until setDrive maps it again.
    void clearDrives() const { QFile::remove(path("user.reg")); }

    // Returns the full path even when writing failed, which is only a non-fatal EXPECT, so the
    // result can go straight into an argument list.
    QString write(const QString& name, const Bytes& data) const
    {
        EXPECT_TRUE(test::writeBytes(path(name), data)) << name.toStdString();
        return path(name);
    }

    // A missing or unreadable file reads as empty Bytes, so a comparison with a logo fails rather
    // than stopping the test.
    Bytes read(const QString& name) const { return test::readBytes(path(name)).value_or(Bytes{}); }

    // The command comes first and args after it. QUV_REGISTRY, WINEPREFIX and XDG_RUNTIME_DIR
    // point into the temporary folder, over any values the machine sets, and every other variable
    // is passed on unchanged. The fixture does not create the wine folder.
    InstallRun run(const QStringList& args,
                   const QString& command = QStringLiteral("install")) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QUV_REGISTRY", path("user.reg"));
        environment.insert("WINEPREFIX", path("wine"));
        environment.insert("XDG_RUNTIME_DIR", path("run"));
        return test::runTool(QStringList{command} + args, environment);
    }

    // Uses the same environment as install; the caller gives extract's output file as the last
    // argument.
    InstallRun extract(const QStringList& args) const
    {
        return run(args, QStringLiteral("extract"));
    }

    // The two-partition disk in a format, LOGO.SYS on its second, active partition.
    QString makeDisk(const char* formatName, const QString& name) const
    {
        // Takes the entry of test::diskFormats() whose name equals formatName. The loop goes
        // through the whole list, so if two entries share a name, the last one wins.
        const test::DiskFormatCase* format = nullptr;
        for (const test::DiskFormatCase& f : test::diskFormats()) {
            if (qstrcmp(f.name, formatName) == 0)
                format = &f;
        }
        // The disk is first made as raw.img. The second partition's file system starts firstSector
        // * 512 bytes into it; for example, a partition at sector 2048 opens at byte 1,048,576.
        // LOGO.SYS goes there before the disk is turned into the wanted format. The helpers report
        // failure as a non-empty text, hence isEmpty.
        const QString raw = path("raw.img");
        EXPECT_TRUE(
            test::makeRawDisk(raw, test::kTwoPartitionSectors, test::twoPartitions()).isEmpty());
        EXPECT_TRUE(test::TestImage({raw, test::twoPartitions()[1].firstSector * 512})
                        .put("/LOGO.SYS", "original")
                        .isEmpty());
        EXPECT_TRUE(test::convertDisk(raw, path(name), *format).isEmpty());
        return path(name);
    }

    // A logo with settings and texts of its own, which loading and saving keep as they are.
    static Bytes logo(const std::string& author)
    {
        // Only the author text differs between calls, so logo("A") and logo("B") differ in their
        // bytes, and comparing the installed file shows which one the tool wrote.
        return ComposeLogoFile(test::makeLogo(236, 1), 236, true, {author, "text", "1/2/1999"});
    }

    // Removed with everything in it when the test ends, so nothing a run writes outlives its test.
    QTemporaryDir m_dir;
};

TEST_F(ToolInstallTest, InstallsIntoAFolderWithTheOneTimeBackup)
{
    // The drive already holds a startup logo before the first install, so there is something to
    // back up.
    const Bytes original = logo("original");
    write("c/LOGO.SYS", original);
    const InstallRun first = run({write("a.sys", logo("A")), "--as", "startup"});
    EXPECT_EQ(first.status, 0) << first.err.toStdString();
    // The Windows path, then where the file lies on this machine.
    EXPECT_EQ(first.out, "Original Startup Logo backed up as C:\\WINDOWS\\bk-LOGO.SYS\n" +
                             path("c/WINDOWS/bk-LOGO.SYS") +
                             "\nStartup Logo installed as C:\\LOGO.SYS\n" + path("c/LOGO.SYS") +
                             "\n");
    EXPECT_EQ(first.err, QString());
    EXPECT_EQ(read("c/LOGO.SYS"), logo("A"));
    EXPECT_EQ(read("c/WINDOWS/bk-LOGO.SYS"), original);
    // The installed startup logo is left without its owner's write permission.
    EXPECT_FALSE(QFileInfo(path("c/LOGO.SYS")).permissions() & QFile::WriteOwner);

    // The second install finds bk-LOGO.SYS already there. It prints no backup line, and the backup
    // still holds the first original rather than logo("A"), so the backup is made once only.
    const InstallRun second = run({write("b.sys", logo("B")), "--as", "startup"});
    EXPECT_EQ(second.status, 0) << second.err.toStdString();
    EXPECT_EQ(second.out, "Startup Logo installed as C:\\LOGO.SYS\n" + path("c/LOGO.SYS") + "\n");
    EXPECT_EQ(read("c/LOGO.SYS"), logo("B"));
    EXPECT_EQ(read("c/WINDOWS/bk-LOGO.SYS"), original);
    EXPECT_EQ(QDir(path("run/quv")).entryList(QDir::Files), QStringList())
        << "the temporary file of a run goes with it";
}

TEST_F(ToolInstallTest, ConvertsABitmapAsLoadingDoes)
{
    // Each pixel is x + row cut to a byte, giving a diagonal ramp. The installed wait logo is then
    // checked against what NormaliseBitmap makes of the same bytes.
    const Bytes bitmap = test::makeBitmap({.width = 64, .height = 48},
                                          [](int x, int row) { return std::uint8_t(x + row); });
    const InstallRun r = run({write("in.bmp", bitmap), "--as", "wait"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    const Bytes installed = read("c/WINDOWS/LOGOW.SYS");
    const NormalisedLogo expected = NormaliseBitmap(bitmap);
    ASSERT_TRUE(expected.check.ok());
    // Keeps the std::equal below from reading past the end of a short installed file.
    ASSERT_GT(installed.size(), kBitmapPartSize);
    // Only the pixel bytes from kPixelOffset up to kBitmapPartSize are compared with
    // NormaliseBitmap's output. For the rest, ReadLogoInfo only has to find the logo's texts.
    EXPECT_TRUE(std::equal(expected.logo.begin() + kPixelOffset,
                           expected.logo.begin() + kBitmapPartSize,
                           installed.begin() + kPixelOffset));
    EXPECT_TRUE(ReadLogoInfo(installed).has_value());
}

TEST_F(ToolInstallTest, EachKindIntoADiskImage)
{
    // Skips when the helper finds no program that makes a FAT file system.
    if (test::mkfsFatProgram().isEmpty())
        GTEST_SKIP() << test::kNoMkfsFat;
    test::TestImage image;
    // makeFatImage fills image, including its path, and returns an error text that is empty on
    // success. WINDOWS and LOGO.SYS are then made inside the file system.
    const QString made = test::makeFatImage(path("win98.img"), 1024, image, 1);
    ASSERT_TRUE(made.isEmpty()) << made.toStdString();
    ASSERT_TRUE(image.makeFolder("/WINDOWS").isEmpty());
    ASSERT_TRUE(image.put("/LOGO.SYS", "original").isEmpty());
    // C: is mapped to the image file rather than a folder. The tool then reports each file as the
    // image's path, "::" and the path inside the image.
    setDrive("C", image.path);

    struct Case
    {
        const char* kind;
        const char* file;
        const char* out;
    };
    // The cases run in this order on one image. Only the startup case finds an existing file,
    // LOGO.SYS, and so only it prints the backup line; wait and shutdown write files that were not
    // there before.
    const Case cases[] = {
        {"startup", "/LOGO.SYS",
         "Original Startup Logo backed up as C:\\WINDOWS\\bk-LOGO.SYS\n%1::/WINDOWS/bk-LOGO.SYS\n"
         "Startup Logo installed as C:\\LOGO.SYS\n%1::/LOGO.SYS\n"},
        {"wait", "/WINDOWS/LOGOW.SYS",
         "Wait Logo installed as C:\\WINDOWS\\LOGOW.SYS\n%1::/WINDOWS/LOGOW.SYS\n"},
        {"shutdown", "/WINDOWS/LOGOS.SYS",
         "Shutdown Logo installed as C:\\WINDOWS\\LOGOS.SYS\n%1::/WINDOWS/LOGOS.SYS\n"},
    };
    const Bytes expected = logo("A");
    const QString in = write("a.sys", expected);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const InstallRun r = run({in, "--as", c.kind});
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, QString::fromLatin1(c.out).arg(image.path));
        EXPECT_EQ(image.read(c.file), QByteArray(reinterpret_cast<const char*>(expected.data()),
                                                 qsizetype(expected.size())));
        // A, H and R are the FAT archive, hidden and read-only attributes; each installed file
        // must carry all three.
        EXPECT_EQ(image.attributes(c.file), QStringLiteral("AHR"));
    }
    // After all three installs, the backup still holds the original text and carries the same
    // attributes as the logos.
    EXPECT_EQ(image.read("/WINDOWS/bk-LOGO.SYS"), QByteArray("original"));
    EXPECT_EQ(image.attributes("/WINDOWS/bk-LOGO.SYS"), QStringLiteral("AHR"));
}

TEST_F(ToolInstallTest, RefusalsAndErrors)
{
    const QString good = write("a.sys", logo("A"));
    const QString bad = write("bad.bmp", Bytes(99, 'B'));
    struct Case
    {
        const char* name;
        QStringList args;
        const char* setting; // a value for WindowsDir, or for C when it starts with '/'
        int status;
        // Owned: a text built from the test's folder outlives the case list's initialiser.
        QByteArray err;
    };
    // In these cases, a usage, input or drive problem exits with 2, and a file that is not a
    // bitmap exits with 1. copyFails keeps C: as the folder c but sets WindowsDir to C:\WIN98,
    // which has no folder under c, so writing LOGOW.SYS there fails.
    const Case cases[] = {
        {"noKind", {good}, nullptr, 2, "--as takes startup, wait or shutdown"},
        {"unknownKind", {good, "--as", "boot"}, nullptr, 2, "--as takes startup, wait or shutdown"},
        {"noFile", {"--as", "wait"}, nullptr, 2, "expects 1 file name"},
        {"notABitmap", {bad, "--as", "wait"}, nullptr, 1, "Invalid File Format: Not a Bitmap"},
        {"unreadable", {path("missing.sys"), "--as", "wait"}, nullptr, 2, "No such file"},
        {"driveCUnusable", {good, "--as", "wait"}, "/nowhere", 2, "Drive C: is mapped to /nowhere"},
        {"copyFails",
         {good, "--as", "wait"},
         "C:\\WIN98",
         2,
         "Could not write C:\\WIN98\\LOGOW.SYS."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same settings, C: as c and nothing else, so one case's setting
        // never reaches the next. A setting starting with '/' writes C again over that mapping.
        clearDrives();
        setDrive("C", path("c"));
        if (c.setting)
            setDrive(c.setting[0] == '/' ? "C" : "WindowsDir", QString::fromLatin1(c.setting));
        const InstallRun r = run(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_TRUE(r.err.contains(QString::fromLatin1(c.err))) << r.err.toStdString();
        EXPECT_EQ(r.out, QString());
    }
    // None of the refused runs wrote into c/WINDOWS, not even a backup.
    EXPECT_EQ(QDir(path("c/WINDOWS")).entryList(QDir::Files), QStringList());
}

TEST_F(ToolInstallTest, UnmappedDriveCSaysHowToMapIt)
{
    // Removes the C: mapping that SetUp made, so only WindowsDir is set.
    clearDrives();
    setDrive("WindowsDir", "C:\\WINDOWS");
    const InstallRun r = run({write("a.sys", logo("A")), "--as", "startup"});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.contains("Drive C: is not mapped to a folder.")) << r.err.toStdString();
    // The message names the settings file given in QUV_REGISTRY, which tells the user which file
    // needs the mapping.
    EXPECT_TRUE(r.err.contains(path("user.reg"))) << r.err.toStdString();
}

// --drive names drive C: for the run: a disk image and its partition, here and in extract.
TEST_F(ToolInstallTest, IntoAndOutOfAVirtualMachinesDisk)
{
    if (test::mkfsFatProgram().isEmpty() || test::qemuImgProgram().isEmpty())
        GTEST_SKIP() << test::kNoMkfsFat << "; " << test::kNoQemuImg;
    // fuseMissing gives the reason FUSE cannot be used, or an empty text when it can; without FUSE
    // the test skips.
    if (!test::fuseMissing().isEmpty())
        GTEST_SKIP() << test::fuseMissing().toStdString();
    const QString disk = makeDisk("vdiDynamic", "win98.vdi");
    // Kept so the end of the test can show that runs with --drive leave the settings file, and its
    // mapping of C: to c, as they were.
    const QByteArray settings = test::readFile(path("user.reg"));
    const Bytes logoA = logo("A");
    const QString in = write("a.sys", logoA);

    // Without --partition, the tool works on the partition where makeDisk put LOGO.SYS, which is
    // why this run backs up original.
    const InstallRun startup = run({in, "--as", "startup", "--drive", disk});
    EXPECT_EQ(startup.status, 0) << startup.err.toStdString();
    EXPECT_EQ(startup.out, "Original Startup Logo backed up as C:\\WINDOWS\\bk-LOGO.SYS\n" + disk +
                               "::/WINDOWS/bk-LOGO.SYS\nStartup Logo installed as C:\\LOGO.SYS\n" +
                               disk + "::/LOGO.SYS\n");
    // --partition 1 puts the wait logo on the first partition. The extract cases below find it
    // there and not on the default partition.
    const InstallRun wait = run({in, "--as", "wait", "--drive", disk, "--partition", "1"});
    EXPECT_EQ(wait.status, 0) << wait.err.toStdString();
    EXPECT_EQ(test::readFile(path("user.reg")), settings) << "the settings keep their drive C:";

    struct Case
    {
        const char* name;
        QStringList args;
        int status;
        const char* err;
        std::optional<Bytes> out;
    };
    // Each case gets out.sys appended as extract's output. out holds the bytes expected in
    // out.sys, and nullopt means out.sys must not exist. backupIsNotTheLogo exits with 1 even
    // though bk-LOGO.SYS is in WINDOWS, because LOGOS.SYS is not.
    const Case cases[] = {
        {"startup", {"--as", "startup", "--drive", disk}, 0, "", logoA},
        {"backupIsNotTheLogo",
         {"--as", "shutdown", "--drive", disk},
         1,
         "No Shutdown Logo is installed: there is no C:\\WINDOWS\\LOGOS.SYS",
         std::nullopt},
        {"waitOnPartition1", {"--as", "wait", "--drive", disk, "--partition", "1"}, 0, "", logoA},
        {"waitIsNotOnPartition2",
         {"--as", "wait", "--drive", disk},
         1,
         "No Wait Logo is installed",
         std::nullopt},
        {"missingDrive",
         {"--as", "wait", "--drive", path("gone.vdi")},
         2,
         "gone.vdi does not exist",
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed first so that a file left by an earlier case cannot pass a later nullopt check.
        QFile::remove(path("out.sys"));
        const InstallRun r = extract(c.args + QStringList{path("out.sys")});
        EXPECT_EQ(r.status, c.status) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.err))) << r.err.toStdString();
        EXPECT_EQ(test::readBytes(path("out.sys")), c.out);
    }
}

TEST_F(ToolInstallTest, DriveOptions)
{
    const QString good = write("a.sys", logo("A"));
    // 4096 bytes of 'x' with no partition table, for the cases that need a --drive file that is
    // not a disk image.
    test::writeFile(path("flat.img"), QByteArray(4096, 'x'));
    struct Case
    {
        const char* name;
        QStringList args;
        int status;
        QByteArray err; // owned: one text is built from the test's folder
    };
    // Each case is refused with 2 and prints nothing on stdout. partitionOfAFolder gives
    // --partition together with a folder, which has no partitions.
    const Case cases[] = {
        {"partitionWithoutDrive",
         {good, "--as", "wait", "--partition", "1"},
         2,
         "--partition needs --drive"},
        {"partitionOutOfRange",
         {good, "--as", "wait", "--drive", path("flat.img"), "--partition", "5"},
         2,
         "--partition takes a whole number from 1 to 4"},
        {"partitionOfAFolder",
         {good, "--as", "wait", "--drive", path("c"), "--partition", "1"},
         2,
         "--partition needs --drive to name a disk image"},
        {"notAnImage",
         {good, "--as", "wait", "--drive", path("flat.img")},
         2,
         "Drive C: cannot be " + path("flat.img").toLatin1() + ": the disk image"},
        {"emptyDrive", {good, "--as", "wait", "--drive", ""}, 2, "--drive takes a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const InstallRun r = run(c.args);
        EXPECT_EQ(r.status, c.status) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromLatin1(c.err))) << r.err.toStdString();
        EXPECT_EQ(r.out, QString());
    }
    // A folder of its own for the run, over the settings' C:.
    ASSERT_TRUE(QDir().mkpath(path("other/WINDOWS")));
    // The wait logo lands in other/WINDOWS, and nothing is written into c/WINDOWS.
    const InstallRun folder = run({good, "--as", "wait", "--drive", path("other")});
    EXPECT_EQ(folder.status, 0) << folder.err.toStdString();
    EXPECT_EQ(read("other/WINDOWS/LOGOW.SYS"), logo("A"));
    EXPECT_FALSE(QFile::exists(path("c/WINDOWS/LOGOW.SYS")));
}

// A disk image that a write could damage is refused with exit status 1, and left as it was.
TEST_F(ToolInstallTest, ARefusedImageExitsWith1)
{
    if (test::mkfsFatProgram().isEmpty() || test::qemuImgProgram().isEmpty())
        GTEST_SKIP() << test::kNoMkfsFat << "; " << test::kNoQemuImg;
    const QString disk = makeDisk("vmdkFlat", "win98.vmdk");
    // A folder named like the disk with .lck added makes the tool treat the image as held by
    // another program and refuse to write it.
    ASSERT_TRUE(QDir().mkpath(disk + ".lck"));
    // The digest taken before the run must equal the one taken after, so not a byte of the image
    // changed.
    const auto digest = test::diskDigest(disk);
    const InstallRun r = run({write("a.sys", logo("A")), "--as", "startup", "--drive", disk});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.startsWith("quvlogo-tool: Drive C: was not written: VMware holds the disk "
                                 "image " +
                                 disk))
        << r.err.toStdString();
    EXPECT_EQ(r.out, QString());
    EXPECT_EQ(test::diskDigest(disk), digest);
}

TEST_F(ToolInstallTest, Help)
{
    // This run uses the machine's own environment and checks only that the general help lists
    // install's usage line.
    QProcess process;
    process.start(QStringLiteral(QUVLOGO_TOOL), {"--help"});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_TRUE(process.readAllStandardOutput().contains("install FILE --as KIND"));
    // run puts install first, so this is install's own help, which must name --as, the bk-NAME
    // backup and --drive.
    const InstallRun r = run({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.contains("--as KIND")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("bk-NAME")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("--drive PATH")) << r.out.toStdString();
    const InstallRun e = extract({"--help"});
    EXPECT_EQ(e.status, 0);
    EXPECT_TRUE(e.out.startsWith("Usage: quvlogo-tool extract --as")) << e.out.toStdString();
}

} // namespace
} // namespace quv
