// quvlogo-tool thumbnail, run as a program: the picture at 4:3, its size, and what it refuses.
#include "core/logo_format.h"
#include "tests/quvlogo-tool/tool_runner.h"
#include "tests/support/bitmap_fixture.h"
#include "tests/support/file_bytes.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace quv {
namespace {

using test::ToolRun;

// A logo in four quadrants of entries 10 (bottom left) to 13 (top right).
Bytes quadrantLogo()
{
    // Bitmap rows count from the bottom, so row < half is the lower half. The entry is 10, plus 1
    // on the right, plus 2 in the upper half: (0,0) gives 10 and the last column of the last row
    // gives 13.
    return test::makeBitmap({.width = kLogoWidth, .height = kLogoHeight}, [](int x, int row) {
        return std::uint8_t(10 + (x < kLogoWidth / 2 ? 0 : 1) + (row < kLogoHeight / 2 ? 0 : 2));
    });
}

// Splits the 0xRRGGBB value of the fixture colour for entry k into a QRgb, so pixels read back
// from a PNG can be compared with it directly; for example 0x102030 gives red 0x10, green 0x20 and
// blue 0x30.
QRgb fixtureRgb(int k)
{
    const std::uint32_t c = test::fixtureColor(k);
    return qRgb(int(c >> 16 & 0xFF), int(c >> 8 & 0xFF), int(c & 0xFF));
}

// Each test gets its own temporary folder, removed with the fixture, so the file-name checks see
// only that test's files.
class ThumbnailTest : public testing::Test
{
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Writes the bytes and returns the full path. A failed write is reported, but the test goes
    // on.
    QString write(const QString& name, ByteView data) const
    {
        EXPECT_TRUE(test::writeBytes(path(name), data));
        return path(name);
    }
    // The names in the folder, to see that a failed write leaves no temporary file.
    QStringList entries() const { return QDir(m_dir.path()).entryList(QDir::Files); }

    QTemporaryDir m_dir;
};

TEST_F(ThumbnailTest, ShowsTheStoredColoursAtFourToThree)
{
    const QString in = write("LOGO.SYS", quadrantLogo());
    const struct
    {
        int size;
        QSize expected;
    } cases[] = {{256, {256, 192}}, {100, {100, 75}}, {3, {3, 2}}, {1, {1, 1}}};
    for (const auto& c : cases) {
        const QString out = path(QStringLiteral("thumb-%1.png").arg(c.size));
        const ToolRun r = test::runTool({"thumbnail", in, out, QString::number(c.size)});
        ASSERT_EQ(r.status, 0) << c.size << ": " << r.err.toStdString();
        const QImage image(out, "PNG");
        EXPECT_EQ(image.size(), c.expected) << c.size;
        // Colours are checked only from 100 up. At 3x2 and 1x1 the quarter points collapse onto
        // the edges: w/4 is 0 when w is 3.
        if (c.size < 100)
            continue;
        const int w = image.width(), h = image.height();
        // Image y grows downward, so h/4 lies in the upper half, where the bitmap's top rows,
        // entries 12 and 13, appear.
        EXPECT_EQ(image.pixel(w / 4, h / 4), fixtureRgb(12)) << c.size;
        EXPECT_EQ(image.pixel(3 * w / 4, h / 4), fixtureRgb(13)) << c.size;
        EXPECT_EQ(image.pixel(w / 4, 3 * h / 4), fixtureRgb(10)) << c.size;
        EXPECT_EQ(image.pixel(3 * w / 4, 3 * h / 4), fixtureRgb(11)) << c.size;
    }
}

TEST_F(ThumbnailTest, AnyBitmapIsConvertedAsLoadingDoes)
{
    // 64x48 is 4:3 already, so the picture fills the thumbnail with entry 7.
    const QString in = write(
        "small.bmp", test::makeBitmap({.width = 64, .height = 48}, [](int, int) { return 7; }));
    // 64x48 scaled to 128 wide gives 128x96, and (64,48) is its centre.
    ASSERT_EQ(test::runTool({"thumbnail", in, path("t.png"), "128"}).status, 0);
    const QImage image(path("t.png"), "PNG");
    ASSERT_EQ(image.size(), QSize(128, 96));
    EXPECT_EQ(image.pixel(64, 48), fixtureRgb(7));
}

// Each refusal must leave the folder's file names as they were, so no temporary or partial PNG may
// remain, and the text file chosen as output must keep its bytes.
TEST_F(ThumbnailTest, RefusesAndKeepsTheOutputAsItWas)
{
    const QString logo = write("LOGO.SYS", quadrantLogo());
    const QString notBitmap = write("notes.sys", Bytes(200, 'x'));
    const QByteArray text = "my notes\n";
    const QString textOut = write("notes.txt", Bytes(text.begin(), text.end()));
    // A link is replaced by nothing we write: its target is not ours, even when it is a PNG.
    const QString link = path("link.png");
    // other.png is never created, so the link dangles.
    ASSERT_TRUE(QFile::link(path("other.png"), link));
    struct Case
    {
        const char* name;
        QStringList args;
        int status;
        const char* message;
    };
    // In these cases, status 2 goes with bad arguments and paths that cannot be used, and status 1
    // with a file the tool reads or would overwrite but turns down.
    const Case cases[] = {
        {"SizeZero", {logo, path("a.png"), "0"}, 2, "SIZE takes a whole number from 1 to 4096"},
        {"SizeTooLarge", {logo, path("a.png"), "4097"}, 2, "SIZE takes"},
        {"SizeNotANumber", {logo, path("a.png"), "big"}, 2, "SIZE takes"},
        {"MissingSize", {logo, path("a.png")}, 2, "expects 3 file names"},
        {"NotABitmap", {notBitmap, path("a.png"), "128"}, 1, "Invalid File Format: Not a Bitmap"},
        {"MissingInput", {path("none.sys"), path("a.png"), "128"}, 2, "No such file"},
        {"FolderAsInput", {m_dir.path(), path("a.png"), "128"}, 2, "is a folder"},
        {"OutputNotOurs", {logo, textOut, "128"}, 1, "is not a PNG picture"},
        {"OutputIsALink", {logo, link, "128"}, 1, "is not a PNG picture"},
        {"OutputFolderMissing", {logo, path("gone/a.png"), "128"}, 2, "gone/a.png"},
    };
    const QStringList before = entries();
    for (const Case& c : cases) {
        const ToolRun r = test::runTool(QStringList{"thumbnail"} + c.args);
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message)))
            << c.name << ": " << r.err.toStdString();
        EXPECT_EQ(entries(), before) << c.name;
    }
    EXPECT_EQ(test::readBytes(textOut), Bytes(text.begin(), text.end()));
}

// Both an empty file and an existing 8x8 PNG must be overwritten with the new 64x48 thumbnail.
TEST_F(ThumbnailTest, ReplacesAnEmptyFileOrAnOlderThumbnail)
{
    const QString in = write("LOGO.SYS", quadrantLogo());
    const QString empty = write("empty.png", Bytes{});
    const QString older = path("older.png");
    ASSERT_TRUE(QImage(8, 8, QImage::Format_RGB32).save(older, "PNG"));
    for (const QString& out : {empty, older}) {
        const ToolRun r = test::runTool({"thumbnail", in, out, "64"});
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(QImage(out, "PNG").size(), QSize(64, 48)) << out.toStdString();
    }
}

// The system stops the write, as a full disk does: a limit on the size of the files the tool may
// write. The message gives the system's reason, and no part of a picture is left.
TEST_F(ThumbnailTest, AFailedWriteSaysTheSystemsReason)
{
    const QString in = write("LOGO.SYS", quadrantLogo());
    const QString out = path("thumb.png");
    const QStringList before = entries();
    QProcess process;
    // Runs in the child before the tool starts. RLIMIT_FSIZE of 64 bytes makes any write past 64
    // bytes fail. Ignoring SIGXFSZ makes that write return EFBIG instead of killing the process,
    // so the tool sees the error and must report the system's text for it.
    process.setChildProcessModifier([] {
        const rlimit small{64, 64};
        setrlimit(RLIMIT_FSIZE, &small);
        std::signal(SIGXFSZ, SIG_IGN);
    });
    process.start(QStringLiteral(QUVLOGO_TOOL), {"thumbnail", in, out, "256"});
    ASSERT_TRUE(process.waitForFinished(60000));
    // Status 2, with the message "quvlogo-tool: PATH: reason" and nothing else on standard error.
    EXPECT_EQ(process.exitCode(), 2);
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardError()),
              "quvlogo-tool: " + out + ": File too large\n");
    // The failed write must leave no partial picture and no temporary file.
    EXPECT_EQ(entries(), before);
}

} // namespace
} // namespace quv
