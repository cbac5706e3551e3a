// Tests of the drive map: Windows paths resolved without regard to case under folders named in
// the settings or by Wine's dosdevices links, and the drives' directories, types and flags.
#include "platform/drive_map.h"
#include "tests/support/fat_fixture.h"
#include "tests/support/test_helpers.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace quv {
namespace {

using test::ScopedEnv;
using test::writeFile;

// Each test gets its own temporary folder holding the settings file, any drive folders and the
// Wine prefix, all removed when the fixture is destroyed.
class DriveMapTest : public ::testing::Test
{
protected:
    QString path(const QString& relative) const { return m_dir.filePath(relative); }
    SettingsStore store() const { return SettingsStore(path(QStringLiteral("user.reg"))); }
    DriveMap map() const { return DriveMap(store()); }

    SettingsKey drivesKey() const { return store().openKey(DriveMap::drivesKey(), true).value(); }

    void setString(const QString& name, const QString& value) const
    {
        ASSERT_TRUE(drivesKey().writeString(name, value));
    }

    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros can only be used in functions
    // that return void.
    QString makeFolder(const QString& relative) const
    {
        EXPECT_TRUE(QDir().mkpath(path(relative)));
        return path(relative);
    }

    // The link's parent folders are created first. A relative target such as "../drive_c" is
    // resolved from the folder that holds the link.
    void makeLink(const QString& target, const QString& relative) const
    {
        QDir().mkpath(QFileInfo(path(relative)).path());
        ASSERT_TRUE(QFile::link(target, path(relative))) << relative.toStdString();
    }

    QTemporaryDir m_dir;
    // An empty prefix of our own, so that no test sees the user's ~/.wine.
    ScopedEnv m_wine{"WINEPREFIX", QFile::encodeName(m_dir.filePath(QStringLiteral("wine")))};
};

struct ResolveCase
{
    const char* name;
    const char* windowsPath;
    // Below the folder of C:; empty for its root.
    const char* hostPath;
};

void PrintTo(const ResolveCase& c, std::ostream* out)
{
    *out << c.name;
}

// Builds a tree in which foo and Foo are separate folders differing only in case, along with a
// lower-case logow.sys, so that the cases below can check how exact and case-blind matches are
// chosen.
class DriveMapResolve : public DriveMapTest, public ::testing::WithParamInterface<ResolveCase>
{
protected:
    void SetUp() override
    {
        writeFile(path(QStringLiteral("c/WINDOWS/logow.sys")), "w");
        makeFolder(QStringLiteral("c/WINDOWS/SYSTEM"));
        makeFolder(QStringLiteral("c/foo"));
        makeFolder(QStringLiteral("c/Foo"));
        setString(QStringLiteral("C"), path(QStringLiteral("c")));
    }
};

TEST_P(DriveMapResolve, FindsEachComponentWithoutRegardToCase)
{
    const HostPath result = map().toHostPath(QString::fromUtf8(GetParam().windowsPath));
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    const QString relative = QString::fromUtf8(GetParam().hostPath);
    // An empty hostPath stands for the drive's root, so the expected result is the folder c itself
    // with no trailing separator.
    EXPECT_EQ(result.path, relative.isEmpty() ? path(QStringLiteral("c"))
                                              : path(QStringLiteral("c/") + relative));
}

// firstSortedWithoutExact: FOO matches both foo and Foo, and Foo is expected because 'F' (0x46)
// sorts before 'f' (0x66). Existing components take the host's case, while missing ones such as
// New.SYS or NoSuch\Dir keep the case they were given. ".." never climbs above the root, and
// "C:WINDOWS" resolves from the root.
INSTANTIATE_TEST_SUITE_P(
    Cases, DriveMapResolve,
    ::testing::Values(
        ResolveCase{"otherCase", "C:\\WINDOWS\\LOGOW.SYS", "WINDOWS/logow.sys"},
        ResolveCase{"lowerCaseDrive", "c:\\windows\\logow.sys", "WINDOWS/logow.sys"},
        ResolveCase{"exactCaseWins", "C:\\foo", "foo"},
        ResolveCase{"exactCaseWinsToo", "C:\\Foo", "Foo"},
        ResolveCase{"firstSortedWithoutExact", "C:\\FOO", "Foo"},
        ResolveCase{"newFileKeepsItsCase", "C:\\windows\\New.SYS", "WINDOWS/New.SYS"},
        ResolveCase{"belowMissingFolder", "C:\\NoSuch\\Dir\\X.SYS", "NoSuch/Dir/X.SYS"},
        ResolveCase{"dotsSkipped", "C:\\.\\WINDOWS\\.\\LOGOW.SYS", "WINDOWS/logow.sys"},
        ResolveCase{"dotDotClimbs", "C:\\WINDOWS\\SYSTEM\\..\\LOGOW.SYS", "WINDOWS/logow.sys"},
        ResolveCase{"dotDotStopsAtRoot", "C:\\..\\..\\WINDOWS", "WINDOWS"},
        ResolveCase{"forwardSlashes", "C:/windows/system", "WINDOWS/SYSTEM"},
        ResolveCase{"doubledSeparators", "C:\\\\WINDOWS\\\\\\LOGOW.SYS", "WINDOWS/logow.sys"},
        ResolveCase{"root", "C:\\", ""}, ResolveCase{"bareDrive", "C:", ""},
        ResolveCase{"driveRelative", "C:WINDOWS", "WINDOWS"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DriveMapTest, PathsThatCannotBeResolvedSayWhy)
{
    struct Case
    {
        const char* windowsPath;
        const char* error;
    };
    // Relative paths, the empty string, Unix paths, a digit in place of a drive letter, and UNC
    // paths are all rejected as not Windows paths. A lower-case drive letter is named in upper
    // case in the message.
    const Case cases[] = {{"WINDOWS\\LOGO.SYS", "not a Windows path"},
                          {"", "not a Windows path"},
                          {"/home/user/logo.sys", "not a Windows path"},
                          {"1:\\LOGO.SYS", "not a Windows path"},
                          {"\\\\server\\share\\LOGO.SYS", "not a Windows path"},
                          {"D:\\LOGO.SYS", "Drive D: is not mapped"},
                          {"d:\\LOGO.SYS", "Drive D: is not mapped"}};
    for (const Case& c : cases) {
        const HostPath result = map().toHostPath(QString::fromUtf8(c.windowsPath));
        EXPECT_FALSE(result.ok()) << c.windowsPath;
        // A failed result carries no path at all, only the error message.
        EXPECT_TRUE(result.path.isEmpty()) << c.windowsPath;
        EXPECT_TRUE(result.error.contains(QLatin1String(c.error))) << result.error.toStdString();
    }
}

TEST_F(DriveMapTest, UnmappedDriveSaysHowToMapIt)
{
    const QString error = map().driveFolder(u'd').error;
    // The message must give a sample settings line, the key to put it under, the settings file's
    // path, and the dosdevices link in the Wine prefix that would also map the drive.
    for (const QString& part : {QStringLiteral("Drive D: is not mapped to a folder."),
                                QStringLiteral("\"D\"=\"/path/to/folder\""),
                                QStringLiteral("[HKEY_CURRENT_USER\\Software\\Quv\\Drives]"),
                                store().filePath(), path(QStringLiteral("wine/dosdevices/d:"))}) {
        EXPECT_TRUE(error.contains(part))
            << error.toStdString() << "\nlacks " << part.toStdString();
    }
}

TEST_F(DriveMapTest, SettingsWinOverWineLinksLetterByLetter)
{
    // C: comes only from a relative Wine link, D: from both a link and a setting, E: from a
    // dangling link, and F: from a setting naming a missing folder.
    writeFile(path(QStringLiteral("wine/drive_c/windows/logow.sys")), "w");
    makeLink(QStringLiteral("../drive_c"), QStringLiteral("wine/dosdevices/c:"));
    makeLink(makeFolder(QStringLiteral("wine-d")), QStringLiteral("wine/dosdevices/d:"));
    makeLink(path(QStringLiteral("gone")), QStringLiteral("wine/dosdevices/e:"));
    setString(QStringLiteral("D"), makeFolder(QStringLiteral("settings-d")));
    setString(QStringLiteral("F"), path(QStringLiteral("nowhere")));

    // canonicalFilePath resolves the link, and the expected path for C: is built from it; D:'s
    // expected path is the setting exactly as written.
    const QString driveC = QFileInfo(path(QStringLiteral("wine/drive_c"))).canonicalFilePath();
    EXPECT_EQ(map().toHostPath(QStringLiteral("C:\\WINDOWS\\LOGOW.SYS")).path,
              driveC + QLatin1String("/windows/logow.sys"));
    EXPECT_EQ(map().driveFolder(u'D').path, path(QStringLiteral("settings-d")));

    const HostPath dangling = map().driveFolder(u'E');
    EXPECT_TRUE(dangling.error.contains(QLatin1String("Drive E: is not mapped")))
        << dangling.error.toStdString();
    // A folder named in the settings that is not there does not fall back to Wine.
    makeLink(makeFolder(QStringLiteral("wine-f")), QStringLiteral("wine/dosdevices/f:"));
    const HostPath missing = map().driveFolder(u'F');
    EXPECT_TRUE(missing.error.contains(QLatin1String("Drive F:"))) << missing.error.toStdString();
    EXPECT_TRUE(missing.error.contains(path(QStringLiteral("nowhere"))))
        << missing.error.toStdString();

    QStringList letters;
    for (const Drive& drive : map().drives())
        letters.append(drive.letter);
    // Only the two drives that resolve are listed: the dangling E: and the missing F: are left
    // out.
    EXPECT_EQ(letters, (QStringList{"C", "D"}));
}

TEST_F(DriveMapTest, WindowsAndSystemDirectories)
{
    struct Case
    {
        const char* name;
        std::optional<QString> setting;
        const char* windows;
        const char* system;
    };
    // A missing or empty WindowsDir setting gives C:\WINDOWS. A trailing separator is dropped
    // except at a root, where "C:\" is kept and SYSTEM is added without a doubled separator.
    const Case cases[] = {
        {"default", std::nullopt, "C:\\WINDOWS", "C:\\WINDOWS\\SYSTEM"},
        {"empty", QString(), "C:\\WINDOWS", "C:\\WINDOWS\\SYSTEM"},
        {"other", QStringLiteral("D:\\WIN98"), "D:\\WIN98", "D:\\WIN98\\SYSTEM"},
        {"trailingSeparator", QStringLiteral("D:\\WIN98\\"), "D:\\WIN98", "D:\\WIN98\\SYSTEM"},
        {"root", QStringLiteral("C:\\"), "C:\\", "C:\\SYSTEM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsKey key = drivesKey();
        // The same key is reused for every case, so each case sets or deletes WindowsDir itself
        // and inherits nothing from the one before.
        if (c.setting)
            ASSERT_TRUE(key.writeString(QStringLiteral("WindowsDir"), *c.setting));
        else
            key.deleteValue(QStringLiteral("WindowsDir"));
        EXPECT_EQ(map().windowsDirectory(), QLatin1String(c.windows));
        EXPECT_EQ(map().systemDirectory(), QLatin1String(c.system));
    }
}

TEST_F(DriveMapTest, DriveTypesComeFromTheSettings)
{
    struct Case
    {
        const char* setting;
        int type;
    };
    // Type names are matched without regard to case ("RamDisk" gives the same result as
    // "ramdisk"). An unknown name such as "floppy", or no setting at all, gives the same value as
    // "fixed".
    const Case cases[] = {{"removable", 2}, {"fixed", 3},   {"remote", 4}, {"cdrom", 5},
                          {"ramdisk", 6},   {"RamDisk", 6}, {"floppy", 3}, {nullptr, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "none");
        SettingsKey key = drivesKey();
        if (c.setting)
            ASSERT_TRUE(key.writeString(QStringLiteral("TypeD"), QLatin1String(c.setting)));
        else
            key.deleteValue(QStringLiteral("TypeD"));
        EXPECT_EQ(static_cast<int>(map().driveType(u'd')), c.type);
    }
}

TEST_F(DriveMapTest, DriveListHasRootsTypesAndCompressedFlags)
{
    for (const char* letter : {"A", "C", "D"})
        setString(QLatin1String(letter), makeFolder(QLatin1String(letter)));
    setString(QStringLiteral("TypeA"), QStringLiteral("removable"));
    setString(QStringLiteral("TypeD"), QStringLiteral("cdrom"));
    SettingsKey key = drivesKey();
    ASSERT_TRUE(key.writeInteger(QStringLiteral("CompressedC"), 1));
    ASSERT_TRUE(key.writeInteger(QStringLiteral("CompressedD"), 2));
    // Only a dword of 1 marks a volume compressed.
    ASSERT_TRUE(key.writeString(QStringLiteral("CompressedA"), QStringLiteral("1")));

    // Drives come out in letter order, which the index-by-index comparison with expected depends
    // on.
    const QList<Drive> drives = map().drives();
    ASSERT_EQ(drives.size(), 3);
    const struct
    {
        char letter;
        const char* root;
        DriveType type;
        bool compressed;
    } expected[] = {{'A', "A:\\", DriveType::Removable, false},
                    {'C', "C:\\", DriveType::Fixed, true},
                    {'D', "D:\\", DriveType::CdRom, false}};
    for (qsizetype i = 0; i < drives.size(); ++i) {
        SCOPED_TRACE(expected[i].letter);
        EXPECT_EQ(drives[i].letter, QLatin1Char(expected[i].letter));
        EXPECT_EQ(drives[i].root, QLatin1String(expected[i].root));
        // QLatin1String(&letter, 1) makes a one-character string from the char, which is the name
        // of the folder made for that drive.
        EXPECT_EQ(drives[i].folder, path(QLatin1String(&expected[i].letter, 1)));
        EXPECT_EQ(drives[i].type, expected[i].type);
        EXPECT_EQ(drives[i].compressed, expected[i].compressed);
    }
    // isCompressed takes a lower-case letter as well.
    EXPECT_TRUE(map().isCompressed(u'c'));
}

TEST_F(DriveMapTest, UnmappedAndBrokenDrivesAreToldApart)
{
    setString(QStringLiteral("D"), path(QStringLiteral("nowhere")));
    // C: has no setting and, with the fixture's empty Wine prefix, no link, so it counts as
    // unmapped. D: names a missing folder, so it counts as mapped but broken.
    const DriveLocation unmapped = map().location(u'c');
    EXPECT_FALSE(unmapped.ok());
    EXPECT_FALSE(unmapped.mapped);
    const DriveLocation broken = map().location(u'd');
    EXPECT_FALSE(broken.ok());
    EXPECT_TRUE(broken.mapped);

    // What the setting names, and what the message says of it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path(QStringLiteral("fifo"))).constData(), 0600), 0);
    struct Case
    {
        const char* name;
        QString setting;
        QString says;
    };
    // A ":2" suffix names a partition and "@@32256" an offset. When the image is missing, the
    // message names the file without its suffix.
    const Case cases[] = {
        {"missingFolderOrImage", path(QStringLiteral("nowhere")),
         QStringLiteral("Drive D: is mapped to %1, but that does not exist.")
             .arg(path(QStringLiteral("nowhere")))},
        {"missingImageOfAPartition", path(QStringLiteral("win98.img:2")),
         QStringLiteral("but %1 does not exist.").arg(path(QStringLiteral("win98.img")))},
        {"missingImageAtAnOffset", path(QStringLiteral("win98.img@@32256")),
         QStringLiteral("but %1 does not exist.").arg(path(QStringLiteral("win98.img")))},
        {"neitherFolderNorFile", path(QStringLiteral("fifo")),
         QStringLiteral("but that is neither a folder nor a disk image file.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setString(QStringLiteral("D"), c.setting);
        const DriveLocation drive = map().location(u'd');
        EXPECT_TRUE(drive.mapped);
        EXPECT_TRUE(drive.error.contains(c.says)) << drive.error.toStdString();
    }

    QString error;
    DriveMap drives = map();
    // setDriveFolder writes the setting, so a new map built afterwards sees the new folder and
    // resolves files under it.
    ASSERT_TRUE(drives.setDriveFolder(u'c', makeFolder(QStringLiteral("win98")), error))
        << error.toStdString();
    EXPECT_EQ(drivesKey().readString(QStringLiteral("C")), path(QStringLiteral("win98")));
    EXPECT_EQ(map().location(u'C').folder, path(QStringLiteral("win98")));
    EXPECT_EQ(map().resolve(QStringLiteral("C:\\LOGO.SYS")).hostPath,
              path(QStringLiteral("win98/LOGO.SYS")));
}

TEST_F(DriveMapTest, DriveKeptInADiskImage)
{
    if (test::mkfsFatProgram().isEmpty())
        GTEST_SKIP() << test::kNoMkfsFat;
    test::TestImage image;
    const QString made = test::makeFatImage(path(QStringLiteral("win98.img")), 512, image, 1);
    ASSERT_TRUE(made.isEmpty()) << made.toStdString();
    // The ":1" suffix picks a partition in the image; the fixture reports the resulting offset,
    // which location must match.
    setString(QStringLiteral("C"), image.path + QLatin1String(":1"));
    setString(QStringLiteral("D"), makeFolder(QStringLiteral("d")));

    const DriveLocation driveC = map().location(u'C');
    ASSERT_TRUE(driveC.ok()) << driveC.error.toStdString();
    EXPECT_TRUE(driveC.inImage());
    EXPECT_EQ(driveC.image.path(), image.path);
    EXPECT_EQ(driveC.image.offset(), image.offset);

    // A file on an image drive has an image path instead of a host path, with '/' separators, "."
    // removed, and components spelled as given.
    const DriveFile file = map().resolve(QStringLiteral("c:\\Windows\\.\\LOGOW.SYS"));
    ASSERT_TRUE(file.ok()) << file.error.toStdString();
    EXPECT_TRUE(file.inImage());
    EXPECT_TRUE(file.hostPath.isEmpty());
    EXPECT_EQ(file.imagePath, QStringLiteral("/Windows/LOGOW.SYS"));
    EXPECT_EQ(map().resolve(QStringLiteral("C:\\")).imagePath, QStringLiteral("/"));

    // Wildcards are refused, and the message quotes the pattern.
    const DriveFile pattern = map().resolve(QStringLiteral("C:\\WINDOWS\\*.SYS"));
    EXPECT_FALSE(pattern.ok());
    EXPECT_TRUE(pattern.error.contains(QLatin1String("C:\\WINDOWS\\*.SYS")))
        << pattern.error.toStdString();

    // toHostPath cannot give a host path for a drive kept in an image, so it fails and says why.
    const HostPath host = map().toHostPath(QStringLiteral("C:\\LOGO.SYS"));
    EXPECT_FALSE(host.ok());
    EXPECT_TRUE(host.error.contains(QLatin1String("disk image"))) << host.error.toStdString();

    // The listing puts the image's path in folder for C:, while the folder drive D: has a null
    // image.
    const QList<Drive> drives = map().drives();
    ASSERT_EQ(drives.size(), 2);
    EXPECT_EQ(drives[0].letter, QLatin1Char('C'));
    EXPECT_EQ(drives[0].folder, image.path);
    EXPECT_EQ(drives[0].image.offset(), image.offset);
    EXPECT_EQ(drives[1].letter, QLatin1Char('D'));
    EXPECT_TRUE(drives[1].image.isNull());

    // Naming a partition the image lacks leaves the drive mapped but broken, and the message also
    // names the settings file.
    setString(QStringLiteral("C"), image.path + QLatin1String(":3"));
    const DriveLocation noPartition = map().location(u'C');
    EXPECT_TRUE(noPartition.mapped);
    for (const QString& part : {QStringLiteral("Drive C: is mapped to"),
                                QStringLiteral("has no primary partition 3"), store().filePath()})
        EXPECT_TRUE(noPartition.error.contains(part)) << noPartition.error.toStdString();
}

// Returns only the permission bits, or 0 when stat fails, so a missing folder never compares equal
// to 0700.
mode_t modeOf(const QString& folder)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(folder).constData(), &info) == 0 ? info.st_mode & 0777 : 0;
}

// A Wine prefix named as a drive stands for its drive of that letter.
TEST_F(DriveMapTest, AWinePrefixGivesItsDrive)
{
    // Only D: has a dosdevices link. C: falls back to drive_c, and E: has neither, so it fails
    // with a message naming the prefix.
    makeFolder(QStringLiteral("prefix/drive_c/windows"));
    makeFolder(QStringLiteral("prefix/dosdevices"));
    makeFolder(QStringLiteral("d-drive"));
    makeLink(path(QStringLiteral("d-drive")), QStringLiteral("prefix/dosdevices/d:"));
    setString(QStringLiteral("C"), path(QStringLiteral("prefix")));
    setString(QStringLiteral("D"), path(QStringLiteral("prefix")));
    setString(QStringLiteral("E"), path(QStringLiteral("prefix")));
    const DriveMap drives = map();
    // Without a c: link, its drive_c.
    EXPECT_EQ(drives.location(u'C').folder, path(QStringLiteral("prefix/drive_c")));
    EXPECT_EQ(drives.location(u'D').folder, path(QStringLiteral("d-drive")));
    const DriveLocation e = drives.location(u'E');
    EXPECT_FALSE(e.ok());
    EXPECT_TRUE(e.error.contains(QStringLiteral("is mapped to the Wine prefix %1, which has no "
                                                "drive E:")
                                     .arg(path(QStringLiteral("prefix")))))
        << e.error.toStdString();
    // WINDOWS resolves to the existing lower-case windows folder, while the missing LOGOW.SYS
    // keeps its given case.
    const HostPath logo = drives.toHostPath(QStringLiteral("C:\\WINDOWS\\LOGOW.SYS"));
    EXPECT_EQ(logo.path, path(QStringLiteral("prefix/drive_c/windows/LOGOW.SYS")));
}

// A drive given to the map alone wins over the settings, which it leaves as they are.
TEST_F(DriveMapTest, ADriveGivenForTheMapAlone)
{
    setString(QStringLiteral("C"), makeFolder(QStringLiteral("c")));
    // The settings file's bytes are kept so the end of the test can check that setDrive never
    // wrote them.
    const QByteArray settings = test::readFile(path(QStringLiteral("user.reg")));
    DriveMap drives = map();
    drives.setDrive(u'c', makeFolder(QStringLiteral("other")));
    EXPECT_EQ(drives.location(u'C').folder, path(QStringLiteral("other")));
    // A new map built from the settings still sees the folder c, so the override lives only in the
    // map it was given to.
    EXPECT_EQ(map().location(u'C').folder, path(QStringLiteral("c")));
    drives.setDrive(u'C', path(QStringLiteral("missing.vdi")));
    const DriveLocation missing = drives.location(u'C');
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(missing.error, QStringLiteral("Drive C: cannot be %1: %1 does not exist.")
                                 .arg(path(QStringLiteral("missing.vdi"))));
    EXPECT_EQ(test::readFile(path(QStringLiteral("user.reg"))), settings);
}

TEST_F(DriveMapTest, TempDirectoryIsPrivate)
{
    {
        ScopedEnv runtime("XDG_RUNTIME_DIR", QFile::encodeName(makeFolder(QStringLiteral("run"))));
        // One left open to others is closed again.
        ASSERT_EQ(::mkdir(QFile::encodeName(path(QStringLiteral("run/quv"))).constData(), 0755), 0);
        // The existing run/quv folder, made with mode 0755, is reused rather than replaced, and
        // its mode is narrowed to 0700.
        const HostPath temp = DriveMap::tempDirectory();
        ASSERT_TRUE(temp.ok()) << temp.error.toStdString();
        EXPECT_EQ(temp.path, path(QStringLiteral("run/quv")));
        EXPECT_EQ(modeOf(temp.path), 0700u);
    }
    // With XDG_RUNTIME_DIR empty, the folder comes from XDG_CACHE_HOME instead: quv/tmp is created
    // there, and its mode must also be 0700.
    ScopedEnv runtime("XDG_RUNTIME_DIR", QByteArray());
    ScopedEnv cache("XDG_CACHE_HOME", QFile::encodeName(path(QStringLiteral("cache"))));
    const HostPath temp = DriveMap::tempDirectory();
    ASSERT_TRUE(temp.ok()) << temp.error.toStdString();
    EXPECT_EQ(temp.path, path(QStringLiteral("cache/quv/tmp")));
    EXPECT_TRUE(QFileInfo(temp.path).isDir());
    EXPECT_EQ(modeOf(temp.path), 0700u);
}

} // namespace
} // namespace quv
