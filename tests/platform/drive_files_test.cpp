// Tests of the file operations on mapped drives, run alike on a drive kept in a host folder and
// on one kept in a FAT disk image; the results are checked with QFile and with mtools.
#include "platform/drive_files.h"
#include "platform/file_stamp.h"
#include "tests/support/fat_fixture.h"
#include "tests/support/test_helpers.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace quv {
namespace {

enum class Kind
{
    Folder,
    Image,
};

// Lets gtest print a Kind by name in failure output; it indexes the array by the enum's integer
// value, so the names must stay in the same order as Kind's members.
void PrintTo(Kind kind, std::ostream* out)
{
    const char* const names[] = {"Folder", "Image"};
    *out << names[static_cast<int>(kind)];
}

class DriveFilesTest : public ::testing::TestWithParam<Kind>
{
protected:
    // Maps C: in a settings file kept in the temporary folder: for Folder it maps C: to the host
    // folder c, and for Image to a FAT image the fixture builds. Both kinds start with an empty
    // WINDOWS folder, so the tests run the same steps on either.
    void SetUp() override
    {
        const SettingsStore store(m_dir.filePath(QStringLiteral("user.reg")));
        auto key = store.openKey(DriveMap::drivesKey(), true);
        ASSERT_TRUE(key);
        // The folder case returns here, so the image steps below run only for Kind::Image.
        if (GetParam() == Kind::Folder) {
            ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("c/WINDOWS"))));
            ASSERT_TRUE(key->writeString(QStringLiteral("C"), m_dir.filePath(QStringLiteral("c"))));
            return;
        }
        // Without a mkfs.fat program no image can be built, so image instances are skipped rather
        // than failed.
        if (test::mkfsFatProgram().isEmpty())
            GTEST_SKIP() << test::kNoMkfsFat;
        // makeFatImage returns an empty string on success and a message otherwise, which the
        // assertion prints.
        const QString made =
            test::makeFatImage(m_dir.filePath(QStringLiteral("c.img")), 512, m_image);
        ASSERT_TRUE(made.isEmpty()) << made.toStdString();
        ASSERT_TRUE(m_image.makeFolder(QStringLiteral("/WINDOWS")).isEmpty());
        ASSERT_TRUE(key->writeString(QStringLiteral("C"), m_image.path));
    }

    // A new DriveMap is built from the settings file on each call, so it sees every setting
    // written before the call.
    DriveMap map() const { return DriveMap(SettingsStore(m_dir.filePath("user.reg"))); }
    DriveFile file(const char* windowsPath) const
    {
        return map().resolve(QString::fromLatin1(windowsPath));
    }

    // Files below the drive's root, given as "/WINDOWS/LOGOW.SYS".
    void put(const QString& below, const QByteArray& bytes, const QDateTime& time = {}) const
    {
        if (GetParam() == Kind::Image) {
            ASSERT_TRUE(m_image.put(below, bytes, time).isEmpty());
            return;
        }
        // The relative path starts with '/', so appending it to "c" gives the file's path under
        // the drive's host folder.
        const QString host = m_dir.filePath(QStringLiteral("c") + below);
        test::writeFile(host, bytes);
        // A default time leaves the timestamp as writeFile left it; otherwise the modification
        // time is set so that ReadsWithTheStamp has a known stamp to compare.
        if (time.isValid()) {
            QFile f(host);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            f.setFileTime(time, QFileDevice::FileModificationTime);
        }
    }

    std::optional<QByteArray> get(const QString& below) const
    {
        // Returns nullopt when the file cannot be read, so a test can compare the result directly
        // with the bytes it expects.
        if (GetParam() == Kind::Image)
            return m_image.read(below);
        QFile f(m_dir.filePath(QStringLiteral("c") + below));
        return f.open(QIODevice::ReadOnly) ? std::optional(f.readAll()) : std::nullopt;
    }

    // Read-only and, where that has a meaning, hidden.
    bool isProtected(const QString& below) const
    {
        if (GetParam() == Kind::Image)
            return m_image.attributes(below) == QStringLiteral("AHR");
        const QFileInfo info(m_dir.filePath(QStringLiteral("c") + below));
        // On a host folder, protection means only that no write permission bit is set; the hidden
        // flag has no counterpart there.
        return !(info.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
    }

    // It is declared before m_wine because m_wine's initializer uses it, and members are
    // initialized in declaration order.
    QTemporaryDir m_dir;
    // An empty prefix of our own, so that no test sees the user's ~/.wine.
    test::ScopedEnv m_wine{"WINEPREFIX", QFile::encodeName(m_dir.filePath(QStringLiteral("wine")))};
    test::TestImage m_image;
};

TEST_P(DriveFilesTest, FilesExistWithoutRegardToCaseButFoldersDoNot)
{
    put(QStringLiteral("/WINDOWS/LOGOW.SYS"), "w");
    EXPECT_TRUE(DriveFileExists(file("C:\\WINDOWS\\LOGOW.SYS")));
    EXPECT_TRUE(DriveFileExists(file("C:\\windows\\logow.sys")));
    EXPECT_FALSE(DriveFileExists(file("C:\\WINDOWS\\LOGOS.SYS")));
    // A folder does not count as a file, and a file on the unmapped drive E: reads as absent
    // rather than as an error.
    EXPECT_FALSE(DriveFileExists(file("C:\\WINDOWS")));
    EXPECT_FALSE(DriveFileExists(file("E:\\WINDOWS\\LOGOW.SYS")));
}

TEST_P(DriveFilesTest, ReadsWithTheStamp)
{
    // The time has an even number of seconds, which fits the two-second resolution of FAT
    // timestamps.
    const QDateTime time(QDate(1999, 5, 5), QTime(12, 0, 4));
    put(QStringLiteral("/DRVSPACE.INI"), "ActivateDrive=H,C0\r\n", time);
    Bytes data;
    quint32 stamp = 0;
    QString error;
    ASSERT_TRUE(ReadDriveFile(file("C:\\drvspace.ini"), data, stamp, error)) << error.toStdString();
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(data.data()), qsizetype(data.size())),
              "ActivateDrive=H,C0\r\n");
    // The expected value is built with PackFileStamp itself, so the check holds for whatever
    // packing that function uses.
    EXPECT_EQ(stamp, PackFileStamp(time));

    EXPECT_FALSE(ReadDriveFile(file("C:\\MISSING.INI"), data, stamp, error));
    EXPECT_TRUE(error.startsWith(QLatin1String("Could not read C:\\MISSING.INI.\n")))
        << error.toStdString();
}

// Runs one file through a fixed sequence: create it, have a second create refused, replace it,
// have a replace refused while it is read-only, then replace it again once it is normal. After
// each refusal the test checks that the content did not change.
TEST_P(DriveFilesTest, WritesCreateReplaceAndRefuse)
{
    const Bytes first{'1'}, second{'2'};
    const DriveFile backup = file("C:\\WINDOWS\\bk-LOGO.SYS");
    QString error;
    ASSERT_TRUE(WriteDriveFile(backup, first, WriteMode::CreateNew, error)) << error.toStdString();
    EXPECT_EQ(get(QStringLiteral("/WINDOWS/bk-LOGO.SYS")), QByteArray("1"));

    EXPECT_FALSE(WriteDriveFile(backup, second, WriteMode::CreateNew, error));
    EXPECT_TRUE(error.startsWith(QLatin1String("Could not write C:\\WINDOWS\\bk-LOGO.SYS.\n")))
        << error.toStdString();
    EXPECT_TRUE(error.endsWith(QLatin1String("File exists"))) << error.toStdString();
    EXPECT_EQ(get(QStringLiteral("/WINDOWS/bk-LOGO.SYS")), QByteArray("1"));

    ASSERT_TRUE(WriteDriveFile(backup, second, WriteMode::Replace, error)) << error.toStdString();
    EXPECT_EQ(get(QStringLiteral("/WINDOWS/bk-LOGO.SYS")), QByteArray("2"));

    ASSERT_TRUE(SetDriveFileAttributes(backup, FileAttributes::ReadOnlyHidden, error))
        << error.toStdString();
    EXPECT_TRUE(isProtected(QStringLiteral("/WINDOWS/bk-LOGO.SYS")));
    EXPECT_FALSE(WriteDriveFile(backup, first, WriteMode::Replace, error));
    EXPECT_TRUE(error.endsWith(QLatin1String("Permission denied"))) << error.toStdString();
    EXPECT_EQ(get(QStringLiteral("/WINDOWS/bk-LOGO.SYS")), QByteArray("2"));

    ASSERT_TRUE(SetDriveFileAttributes(backup, FileAttributes::Normal, error))
        << error.toStdString();
    EXPECT_FALSE(isProtected(QStringLiteral("/WINDOWS/bk-LOGO.SYS")));
    ASSERT_TRUE(WriteDriveFile(backup, first, WriteMode::Replace, error)) << error.toStdString();
    EXPECT_EQ(get(QStringLiteral("/WINDOWS/bk-LOGO.SYS")), QByteArray("1"));

    // The folder WIN98 does not exist, and writing a file does not create the folders above it.
    EXPECT_FALSE(WriteDriveFile(file("C:\\WIN98\\LOGOW.SYS"), first, WriteMode::Replace, error));
    EXPECT_TRUE(error.startsWith(QLatin1String("Could not write C:\\WIN98\\LOGOW.SYS.\n")))
        << error.toStdString();
}

TEST_P(DriveFilesTest, UnmappedDrivesSayHowToMapThem)
{
    QString error;
    EXPECT_FALSE(WriteDriveFile(file("E:\\LOGO.SYS"), Bytes{1}, WriteMode::Replace, error));
    EXPECT_TRUE(error.contains(QLatin1String("Drive E: is not mapped"))) << error.toStdString();
    EXPECT_FALSE(SetDriveFileAttributes(file("E:\\LOGO.SYS"), FileAttributes::Normal, error));
    EXPECT_TRUE(error.contains(QLatin1String("Drive E: is not mapped"))) << error.toStdString();
}

// Names each instance by its kind, so test names end in /Folder or /Image.
INSTANTIATE_TEST_SUITE_P(Drives, DriveFilesTest, ::testing::Values(Kind::Folder, Kind::Image),
                         [](const auto& info) {
                             return std::string(info.param == Kind::Folder ? "Folder" : "Image");
                         });

} // namespace
} // namespace quv
