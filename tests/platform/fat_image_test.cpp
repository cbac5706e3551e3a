// Tests of FAT volumes in disk images: the files and attributes mtools reads and writes there,
// checked with mtools itself.
#include "platform/fat_image.h"
#include "platform/file_stamp.h"
#include "tests/support/fat_fixture.h"
#include "tests/support/test_helpers.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace quv {
namespace {

using test::TestImage;

// Tests FatImage against real FAT volumes that the fixture builds with mkfs.fat and then fills and
// inspects through TestImage, so each result is checked by a reader other than FatImage itself.
// Each test gets its own 1024 KB image holding a /WINDOWS folder. The test calls a FatImage made
// from the fixture's path and offset, then compares its answers and error texts with what
// TestImage lists, reads and reports as attributes. The damage tests remake the image for each
// case, replacing the one SetUp made.
class FatImageTest : public ::testing::Test
{
protected:
    // Every file a test makes lives in m_dir, which QTemporaryDir removes when the fixture is
    // destroyed, so no image outlives its test.
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // A 1 MB image of its own for each test; the test is skipped without mkfs.fat.
    void SetUp() override
    {
        if (test::mkfsFatProgram().isEmpty())
            GTEST_SKIP() << test::kNoMkfsFat;
        // makeFatImage reports failure as a non-empty string and fills m_image with the image's
        // path and offset. The size 1024 is why the error texts below give the volume's end as
        // byte 1,048,576 (1024 × 1024).
        const QString error = test::makeFatImage(path(QStringLiteral("disk.img")), 1024, m_image);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        // Most tests write under /WINDOWS. The damage test remakes the image, so it makes this
        // folder again itself.
        ASSERT_TRUE(m_image.makeFolder(QStringLiteral("/WINDOWS")).isEmpty());
    }

    // Builds a fresh FatImage from only the fixture's path and offset each time it is called.
    FatImage image() const { return FatImage(m_image.path, m_image.offset); }

    // Converts a QByteArray, or a literal that turns into one, to the Bytes that FatImage reads
    // and writes. For example, "x" becomes one byte.
    static Bytes bytes(const QByteArray& data) { return Bytes(data.begin(), data.end()); }

    QTemporaryDir m_dir;
    TestImage m_image;
};

// Each refused name holds a wildcard, a drive colon, a bracket pattern, a character FAT does not
// allow, or a tab. Each accepted name shows that dashes, spaces, tildes and dollar signs pass.
TEST_F(FatImageTest, NamesThatMtoolsWouldMisread)
{
    for (const char* name : {"A*.SYS", "LOGO?.SYS", "[AB].SYS", "C:LOGO", "A\"B", "A<B", "A>B",
                             "A|B", "A\\B", "TAB\t"}) {
        EXPECT_FALSE(FatImage::nameError(QString::fromLatin1(name)).isEmpty()) << name;
    }
    for (const char* name : {"LOGO.SYS", "bk-LOGO.SYS", "Program Files", "A~1.TXT", "$$$.TMP"})
        EXPECT_TRUE(FatImage::nameError(QString::fromLatin1(name)).isEmpty()) << name;

    QString error;
    // A refused name must stop the write before anything reaches the image. The error quotes the
    // offending character, and /WINDOWS stays empty.
    EXPECT_FALSE(image().writeFile(QStringLiteral("/WINDOWS/*.SYS"), bytes("x"), true, error));
    EXPECT_TRUE(error.contains(QLatin1String("\"*\""))) << error.toStdString();
    EXPECT_EQ(m_image.list(QStringLiteral("/WINDOWS")), QStringList());
}

TEST_F(FatImageTest, FilesAreFoundWithoutRegardToCase)
{
    // LOGOS.SYS is made as a folder, so fileExists must answer only for files. LOGO.SYS checks
    // that a near name does not match LOGOW.SYS.
    ASSERT_TRUE(m_image.put(QStringLiteral("/WINDOWS/LOGOW.SYS"), "w").isEmpty());
    ASSERT_TRUE(m_image.makeFolder(QStringLiteral("/WINDOWS/LOGOS.SYS")).isEmpty());
    const FatImage volume = image();
    EXPECT_TRUE(volume.fileExists(QStringLiteral("/WINDOWS/LOGOW.SYS")));
    EXPECT_TRUE(volume.fileExists(QStringLiteral("/windows/logow.sys")));
    EXPECT_FALSE(volume.fileExists(QStringLiteral("/WINDOWS/LOGO.SYS")));
    EXPECT_FALSE(volume.fileExists(QStringLiteral("/WINDOWS/LOGOS.SYS"))) << "a folder";
    EXPECT_FALSE(volume.fileExists(QStringLiteral("/NOWHERE/LOGOW.SYS")));
}

TEST_F(FatImageTest, ReadsAFileWithItsStamp)
{
    // The seconds are even, so the two-second FAT stamp keeps the time exactly, and
    // PackFileStamp(written) is what readFile must give back.
    const QDateTime written(QDate(1998, 6, 25), QTime(10, 20, 30));
    ASSERT_TRUE(m_image.put(QStringLiteral("/DRVSPACE.INI"), "[x]\r\n", written).isEmpty());
    Bytes data;
    quint32 stamp = 0;
    QString error;
    // Reads by the lower-case name, so this lookup must ignore case as well.
    ASSERT_TRUE(image().readFile(QStringLiteral("/drvspace.ini"), data, stamp, error))
        << error.toStdString();
    EXPECT_EQ(data, bytes("[x]\r\n"));
    EXPECT_EQ(stamp, PackFileStamp(written));

    EXPECT_FALSE(image().readFile(QStringLiteral("/DBLSPACE.INI"), data, stamp, error));
    // A missing file's error names it in the same image-path::volume-path form that TestImage's
    // listing uses.
    EXPECT_TRUE(error.contains(m_image.path + QLatin1String("::/DBLSPACE.INI")))
        << error.toStdString();
}

TEST_F(FatImageTest, WritesReplaceOrRefuseAsWindowsCopiesDo)
{
    const FatImage volume = image();
    const QString target = QStringLiteral("/WINDOWS/bk-LOGO.SYS");
    QString error;
    // With replace off, the first write creates the file. The listing then shows that the
    // mixed-case long name survives as given.
    ASSERT_TRUE(volume.writeFile(target, bytes("first"), false, error)) << error.toStdString();
    EXPECT_EQ(m_image.read(target), QByteArray("first"));
    // The long name is kept, as Windows 9x keeps it.
    EXPECT_EQ(m_image.list(QStringLiteral("/WINDOWS")),
              QStringList{QStringLiteral("::/WINDOWS/bk-LOGO.SYS")});

    // With replace off, an existing file is refused and its content is kept.
    EXPECT_FALSE(volume.writeFile(target, bytes("second"), false, error));
    EXPECT_TRUE(error.contains(QLatin1String("File exists"))) << error.toStdString();
    EXPECT_EQ(m_image.read(target), QByteArray("first"));

    // With replace on, a name that differs only in case replaces the same entry, so the folder
    // still holds one file.
    ASSERT_TRUE(
        volume.writeFile(QStringLiteral("/WINDOWS/BK-logo.sys"), bytes("third"), true, error))
        << error.toStdString();
    EXPECT_EQ(m_image.read(target), QByteArray("third"));
    EXPECT_EQ(m_image.list(QStringLiteral("/WINDOWS")).size(), 1);

    // A read-only file refuses even a replacing write, and its content stays as it was.
    ASSERT_TRUE(volume.setAttributes(target, FileAttributes::ReadOnlyHidden, error));
    EXPECT_FALSE(volume.writeFile(target, bytes("fourth"), true, error));
    EXPECT_TRUE(error.contains(QLatin1String("Permission denied"))) << error.toStdString();
    EXPECT_EQ(m_image.read(target), QByteArray("third"));

    // A missing folder is an error that names the full target. No folder is made on the way.
    EXPECT_FALSE(volume.writeFile(QStringLiteral("/NOWHERE/LOGO.SYS"), bytes("x"), true, error));
    EXPECT_TRUE(error.contains(m_image.path + QLatin1String("::/NOWHERE/LOGO.SYS")))
        << error.toStdString();
}

// The 200 KB old file and the 700 KB filler leave far less than 200 KB free on the 1024 KB volume.
// The replacing write must therefore fail, keep the old bytes whole, and leave no QUVNEW.TMP in
// the root.
TEST_F(FatImageTest, AFullDiskLeavesTheOldFileWhole)
{
    const FatImage volume = image();
    QString error;
    const QByteArray old(200 * 1024, 'o');
    ASSERT_TRUE(m_image.put(QStringLiteral("/LOGO.SYS"), old).isEmpty());
    // Leaves less room than a second copy of the new file needs.
    ASSERT_TRUE(m_image.put(QStringLiteral("/FILL.BIN"), QByteArray(700 * 1024, 'f')).isEmpty());
    EXPECT_FALSE(
        volume.writeFile(QStringLiteral("/LOGO.SYS"), Bytes(200 * 1024, 'n'), true, error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(m_image.read(QStringLiteral("/LOGO.SYS")), old);
    EXPECT_FALSE(m_image.list(QStringLiteral("/")).contains(QStringLiteral("::/QUVNEW.TMP")));
}

// The fixture shows ReadOnlyHidden as AHR, meaning archive, hidden and read-only. Normal clears it
// back to A alone, so the archive bit is kept both ways.
TEST_F(FatImageTest, AttributesAreSetAndReadBack)
{
    const FatImage volume = image();
    const QString file = QStringLiteral("/LOGO.SYS");
    ASSERT_TRUE(m_image.put(file, "x").isEmpty());
    QString error;
    ASSERT_TRUE(volume.setAttributes(file, FileAttributes::ReadOnlyHidden, error))
        << error.toStdString();
    EXPECT_EQ(m_image.attributes(file), QStringLiteral("AHR"));
    // flags is also looked up by the lower-case name. An empty optional would mean it failed.
    const std::optional<FatFileFlags> flags = volume.flags(QStringLiteral("/logo.sys"), error);
    ASSERT_TRUE(flags);
    EXPECT_TRUE(flags->readOnly);
    EXPECT_TRUE(flags->hidden);

    ASSERT_TRUE(volume.setAttributes(file, FileAttributes::Normal, error)) << error.toStdString();
    EXPECT_EQ(m_image.attributes(file), QStringLiteral("A"));

    EXPECT_FALSE(
        volume.setAttributes(QStringLiteral("/MISSING.SYS"), FileAttributes::Normal, error));
    EXPECT_TRUE(error.contains(QLatin1String("MISSING.SYS"))) << error.toStdString();
}

// mtools reads a file of a damaged image only in part and says nothing; the read fails and says
// what is wrong with the image.
TEST_F(FatImageTest, ReadsThatComeBackShortFail)
{
    // The expected error carries this exact size, " of the file's 129,099 bytes", so a short read
    // must report how large the file should be.
    const QByteArray logo(129099, 'L');
    struct Case
    {
        const char* name;
        std::function<bool(const TestImage&)> damage;
        const char* says;
    };
    // cutShort truncates the image to 100 KB, well before the volume's end. fatFullOfFF fills the
    // FATs so that the file's chain ends early. Each expected text is matched after %1 is replaced
    // by the image path.
    const Case cases[] = {
        {"cutShort", [](const TestImage& image) { return QFile::resize(image.path, 100 * 1024); },
         "could be read: the disk image %1 ends at byte 102,400, before the end of its FAT "
         "volume at byte 1,048,576, so it was cut short"},
        {"fatFullOfFF", test::fillFatsWithFF,
         "could be read: the volume's FAT ends the file early, so the volume is damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case remakes disk.img at the same path. This replaces both the image SetUp made and
        // the image the previous case damaged.
        const QString made = test::makeFatImage(path(QStringLiteral("disk.img")), 1024, m_image);
        ASSERT_TRUE(made.isEmpty()) << made.toStdString();
        ASSERT_TRUE(m_image.put(QStringLiteral("/LOGO.SYS"), logo).isEmpty());
        // The damage comes after the file is written, so the file is still found in its folder and
        // only the read of its data comes back short.
        ASSERT_TRUE(c.damage(m_image));
        Bytes data;
        quint32 stamp = 0;
        QString error;
        EXPECT_FALSE(image().readFile(QStringLiteral("/LOGO.SYS"), data, stamp, error));
        EXPECT_TRUE(error.contains(QLatin1String(" of the file's 129,099 bytes")))
            << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.says).arg(m_image.path)))
            << error.toStdString();
    }
}

// A write into a damaged or full volume fails with the reason in words, and leaves neither the
// file nor its temporary copy behind.
TEST_F(FatImageTest, WritesIntoADamagedVolumeSayWhy)
{
    struct Case
    {
        const char* name;
        std::function<void(const TestImage&)> damage;
        const char* says;
    };
    // HalvingMcopy is held outside the cases so that the keptOnlyInPart lambda can emplace it by
    // reference. While it is in place, the expected text has 75,000 of the 150,000 bytes read
    // back. It is reset at the end of each pass.
    std::optional<test::HalvingMcopy> halving;
    // full adds 900 KB of filler to the 1024 KB volume, leaving less than the 150,000 bytes the
    // write needs. cutShort truncates the image to 500 KB, before the volume's end.
    const Case cases[] = {
        {"fatFullOfFF", [](const TestImage& image) { ASSERT_TRUE(test::fillFatsWithFF(image)); },
         "the volume's FAT is damaged: it marks "},
        {"full",
         [](const TestImage& image) {
             ASSERT_TRUE(
                 image.put(QStringLiteral("/FILL.BIN"), QByteArray(900 * 1024, 'f')).isEmpty());
         },
         "the volume is full: 150,000 bytes are needed"},
        {"cutShort",
         [](const TestImage& image) { ASSERT_TRUE(QFile::resize(image.path, 500 * 1024)); },
         "ends at byte 512,000, before the end of its FAT volume at byte 1,048,576: it was cut "
         "short, and nothing is written into it"},
        {"keptOnlyInPart", [&halving](const TestImage&) { halving.emplace("QUVNEW.TMP"); },
         "the file written into the image does not read back as written (75,000 bytes read "
         "back, 150,000 written)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString made = test::makeFatImage(path(QStringLiteral("disk.img")), 1024, m_image);
        ASSERT_TRUE(made.isEmpty()) << made.toStdString();
        ASSERT_TRUE(m_image.makeFolder(QStringLiteral("/WINDOWS")).isEmpty());
        // An ASSERT inside a damage lambda returns only from that lambda. A failed setup is
        // therefore recorded, and the write below still runs.
        c.damage(m_image);
        // The size is taken after the damage, so the last check shows that the failed write
        // neither grew nor shrank the image file.
        const qint64 size = QFileInfo(m_image.path).size();
        QString error;
        EXPECT_FALSE(image().writeFile(QStringLiteral("/WINDOWS/LOGOW.SYS"), Bytes(150000, 'w'),
                                       true, error));
        EXPECT_TRUE(error.startsWith(m_image.path + QLatin1String("::/WINDOWS/LOGOW.SYS: ")))
            << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String(c.says))) << error.toStdString();
        // The reason must come from the volume's own state, in words, not as a bare "Disk full".
        EXPECT_FALSE(error.contains(QLatin1String("Disk full"))) << error.toStdString();
        // Neither LOGOW.SYS nor its temporary copy may remain in /WINDOWS.
        EXPECT_EQ(m_image.list(QStringLiteral("/WINDOWS")), QStringList());
        EXPECT_EQ(QFileInfo(m_image.path).size(), size);
        halving.reset();
    }
}

TEST_F(FatImageTest, AReadOnlyImageIsNotChanged)
{
    ASSERT_TRUE(m_image.put(QStringLiteral("/LOGO.SYS"), "x").isEmpty());
    test::ReadOnlyImage readOnly(m_image.path);
    if (!readOnly.error.isEmpty())
        GTEST_SKIP() << readOnly.error.toStdString();
    QString error;
    EXPECT_FALSE(image().writeFile(QStringLiteral("/LOGO.SYS"), bytes("y"), true, error));
    // The expected wording follows the system's reason. An immutable image gets "may not be
    // changed", and any other refusal gets "is read-only". Both writeFile and setAttributes must
    // give it, and neither the data nor the attributes may change.
    const QString says = error.contains(QLatin1String("immutable"))
                             ? QStringLiteral("the disk image %1 may not be changed")
                             : QStringLiteral("the disk image %1 is read-only");
    EXPECT_TRUE(error.contains(says.arg(m_image.path))) << error.toStdString();
    EXPECT_FALSE(
        image().setAttributes(QStringLiteral("/LOGO.SYS"), FileAttributes::ReadOnlyHidden, error));
    EXPECT_TRUE(error.contains(says.arg(m_image.path))) << error.toStdString();
    EXPECT_EQ(m_image.read(QStringLiteral("/LOGO.SYS")), QByteArray("x"));
    EXPECT_EQ(m_image.attributes(QStringLiteral("/LOGO.SYS")), QStringLiteral("A"));
}

// With no image file at all, fileExists answers false. readFile fails with an error that still
// starts with the image::path prefix.
TEST(FatImageProgram, MissingImageSaysWhy)
{
    const FatImage volume(QStringLiteral("/nonexistent/disk.img"), 0);
    QString error;
    Bytes data;
    quint32 stamp = 0;
    EXPECT_FALSE(volume.fileExists(QStringLiteral("/LOGO.SYS")));
    EXPECT_FALSE(volume.readFile(QStringLiteral("/LOGO.SYS"), data, stamp, error));
    EXPECT_TRUE(error.startsWith(QLatin1String("/nonexistent/disk.img::/LOGO.SYS: ")))
        << error.toStdString();
}

} // namespace
} // namespace quv
