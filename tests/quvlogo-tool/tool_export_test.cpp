// quvlogo-tool export, run as a program; the pictures are read back with Qt's GIF and PNG
// readers and every pixel of every frame is compared with the stored colour of its shift.
#include "core/animation_frames.h"
#include "core/logo_format.h"
#include "core/palette_cycling.h"
#include "tests/quvlogo-tool/tool_runner.h"
#include "tests/support/bitmap_fixture.h"
#include "tests/support/file_bytes.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace quv {
namespace {

using test::ToolRun;

class ToolExportTest : public testing::Test
{
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // A logo with three cycling colours, 253 to 255: pixel x + row reaches them in every row.
    QString writeLogo(std::uint8_t animStart, std::uint8_t noLoop, const QString& name = "l.sys")
    {
        // Keeps the bytes in m_logo, which expectFrame compares against, so a case must write its
        // logo before checking frames; each case overwrites the same file.
        m_logo = test::makeLogo(animStart, noLoop);
        EXPECT_TRUE(test::writeBytes(path(name), m_logo));
        return path(name);
    }

    // Every pixel of `image` shows the stored colour of its index in the frame with `shift`.
    void expectFrame(const QImage& image, int width, int height, int shift,
                     const std::string& where) const
    {
        // An ASSERT here returns only from expectFrame; the caller goes on to the next frame.
        ASSERT_EQ(image.size(), QSize(width, height)) << where;
        // A copy of the stored palette, four bytes per entry in blue, green, red order, rotated to
        // the frame's shift from the logo's stored animation start.
        Bytes table(m_logo.begin() + kPaletteOffset,
                    m_logo.begin() + kPaletteOffset + kPaletteSize);
        RotateToShift(table, m_logo[kAnimStartOffset], shift);
        // Indices scaled to the requested size in row-major order, top row first, matching
        // image.pixel(x, y).
        const Bytes indices = ScaleLogoPixels(m_logo, width, height);
        const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const int k = indices[std::size_t(y) * std::size_t(width) + std::size_t(x)];
                const QRgb expected = qRgb(table[4 * k + 2], table[4 * k + 1], table[4 * k]);
                // ASSERT stops at the first wrong pixel, so one bad frame gives one message rather
                // than one per pixel.
                ASSERT_EQ(rgb.pixel(x, y), expected)
                    << where << " at " << x << "," << y << " index " << k;
            }
        }
    }

    QTemporaryDir m_dir;
    Bytes m_logo;
};

TEST_F(ToolExportTest, GifHoldsOnePeriodOfTheMode)
{
    // shifts lists the palette shift of each frame in order. delay is the expected milliseconds
    // per frame, 50 unless --delay is given.
    struct Case
    {
        const char* name;
        std::uint8_t animStart;
        std::uint8_t noLoop;
        QStringList options;
        std::vector<int> shifts;
        int delay;
    };
    // With three cycling entries the loop period is 0,1,2. The no-loop byte makes it swing 0,1,2,1
    // without repeating the ends. Reverse steps backward, 0,2,1. Saver runs seven frames. --mode
    // loop overrides the stored no-loop byte. An animation start of 0 gives a single still frame.
    const Case cases[] = {
        {"DefaultLoops", 253, 0, {}, {0, 1, 2}, 50},
        {"DefaultSwingsWithNoLoop", 253, 1, {}, {0, 1, 2, 1}, 50},
        {"Reverse", 253, 1, {"--mode", "reverse"}, {0, 2, 1}, 50},
        {"SaverNoLoop", 253, 1, {"--mode", "saver"}, {0, 1, 2, 0, 1, 2, 0}, 50},
        {"LoopOverNoLoopByte", 253, 1, {"--mode", "loop", "--delay", "120"}, {0, 1, 2}, 120},
        {"FramesBeyondThePeriod", 253, 0, {"--frames", "5"}, {0, 1, 2, 0, 1}, 50},
        {"StoredPixels", 253, 0, {"--size", "320x400"}, {0, 1, 2}, 50},
        {"OtherSize", 253, 0, {"--size", "33x17"}, {0, 1, 2}, 50},
        {"NothingCycles", 0, 0, {}, {0}, 50},
    };
    for (const Case& c : cases) {
        const QString out = path(QStringLiteral("%1.gif").arg(c.name));
        const ToolRun r = test::runTool(
            QStringList{"export", writeLogo(c.animStart, c.noLoop), out} + QStringList(c.options));
        ASSERT_EQ(r.status, 0) << c.name << ": " << r.err.toStdString();
        // 640x480 unless --size WIDTHxHEIGHT is given: "33x17" splits into 33 and 17.
        int width = 640, height = 480;
        if (const int at = int(c.options.indexOf("--size")); at >= 0) {
            const QStringList sides = c.options.at(at + 1).split('x');
            width = sides.at(0).toInt();
            height = sides.at(1).toInt();
        }
        QImageReader reader(out, "gif");
        ASSERT_TRUE(reader.canRead()) << c.name;
        EXPECT_EQ(reader.imageCount(), int(c.shifts.size())) << c.name;
        if (c.shifts.size() > 1) {
            // QImageReader reports -1 for a GIF that loops forever; this is checked only when
            // there is more than one frame.
            EXPECT_EQ(reader.loopCount(), -1) << c.name << ": loops forever";
        }
        for (std::size_t k = 0; k < c.shifts.size(); ++k) {
            const std::string where = std::string(c.name) + " frame " + std::to_string(k);
            const QImage frame = reader.read();
            ASSERT_FALSE(frame.isNull()) << where << ": " << reader.errorString().toStdString();
            EXPECT_EQ(reader.nextImageDelay(), c.delay) << where;
            expectFrame(frame, width, height, c.shifts[k], where);
        }
        // Reading past the last frame must give a null image, so the GIF holds exactly the listed
        // frames.
        EXPECT_TRUE(reader.read().isNull()) << c.name << ": no frame after the period";
    }
}

TEST_F(ToolExportTest, PngIsTheFrameAfterTicks)
{
    struct Case
    {
        const char* name;
        std::uint8_t noLoop;
        QStringList options;
        int shift;
    };
    // The shift after n ticks: a loop of 3 at 4 ticks is at 4 mod 3 = 1. The swing 0,1,2,1,0 is at
    // 1 after 3 ticks. Reverse after 1 tick is at 2. Saver after 6 ticks is back at 0.
    const Case cases[] = {
        {"StoredColours", 0, {}, 0},
        {"LoopWraps", 0, {"--ticks", "4"}, 1},
        {"SwingComesBack", 1, {"--ticks", "3"}, 1},
        {"Reverse", 0, {"--mode", "reverse", "--ticks", "1"}, 2},
        {"Saver", 1, {"--mode", "saver", "--ticks", "6", "--size", "320x400"}, 0},
    };
    for (const Case& c : cases) {
        const QString out = path(QStringLiteral("%1.PNG").arg(c.name));
        const ToolRun r = test::runTool(QStringList{"export", writeLogo(253, c.noLoop), out} +
                                        QStringList(c.options));
        ASSERT_EQ(r.status, 0) << c.name << ": " << r.err.toStdString();
        const QImage image(out, "png");
        // Only the Saver case asks for 320x400; the others use the 640x480 default.
        const bool stored = c.options.contains("320x400");
        expectFrame(image, stored ? 320 : 640, stored ? 400 : 480, c.shift, c.name);
    }
}

TEST_F(ToolExportTest, RefusalsLeaveNoFile)
{
    // notes.gif is a non-GIF with a .gif name, and text.txt is used both as a non-logo input and
    // as a file where a folder is expected.
    const QString logo = writeLogo(253, 0);
    ASSERT_TRUE(test::writeBytes(path("notes.gif"), Bytes{'k', 'e', 'e', 'p'}));
    ASSERT_TRUE(test::writeBytes(path("text.txt"), Bytes{'n', 'o'}));
    struct Case
    {
        const char* name;
        QStringList args;
        int status;
        QString text;
    };
    const QString out = path("out.gif");
    // TooTall's height is beyond the range of a 32-bit int, and must still get the range message.
    const Case cases[] = {
        {"NotALogo", {path("text.txt"), out}, 1, "Invalid File Format: Not a Bitmap"},
        {"TooWide", {logo, out, "--size", "4097x480"}, 2, "each side takes 1 to 4096"},
        {"TooTall", {logo, out, "--size", "640x99999999999"}, 2, "each side takes 1 to 4096"},
        {"Empty", {logo, out, "--size", "0x480"}, 2, "each side takes 1 to 4096"},
        {"NoSize", {logo, out, "--size", "big"}, 2, "--size takes WIDTHxHEIGHT"},
        {"Mode", {logo, out, "--mode", "bounce"}, 2, "--mode takes loop, no-loop"},
        {"Delay", {logo, out, "--delay", "10"}, 2, "--delay takes a whole number from 20"},
        {"Frames", {logo, out, "--frames", "0"}, 2, "--frames takes a whole number from 1"},
        {"TicksInGif", {logo, out, "--ticks", "1"}, 2, "--ticks goes with a .png"},
        {"DelayInPng", {logo, path("o.png"), "--delay", "60"}, 2, "go with a .gif"},
        {"OtherFormat", {logo, path("o.bmp")}, 2, "OUT must end in .gif or .png"},
        {"NoFolder", {logo, path("none/out.gif")}, 2, path("none/out.gif")},
        {"FolderIsAFile", {logo, path("text.txt/out.gif")}, 2, "Not a directory"},
        {"OutIsAFolder", {logo, m_dir.path() + "/.gif"}, 2, "is a folder"},
        {"ExistingNonGif", {logo, path("notes.gif")}, 1, "is not a GIF picture"},
    };
    // A folder whose name ends in .gif passes the extension check and so reaches the "is a folder"
    // refusal. Listing only files keeps it out of the final name check.
    QDir(m_dir.path()).mkdir(".gif");
    for (const Case& c : cases) {
        const ToolRun r = test::runTool(QStringList{"export"} + QStringList(c.args));
        EXPECT_EQ(r.status, c.status) << c.name << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.text)) << c.name << ": " << r.err.toStdString();
    }
    // Hidden files are listed too, so a dot-named temporary file left behind would show up here.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"l.sys", "notes.gif", "text.txt"}));
    EXPECT_EQ(test::readBytes(path("notes.gif")), (Bytes{'k', 'e', 'e', 'p'}));
}

// The second export, of a logo where nothing cycles, must fully replace the 8x8 animation: one
// frame at the default 640x480.
TEST_F(ToolExportTest, ExistingExportIsReplaced)
{
    const QString out = path("out.gif");
    ASSERT_EQ(test::runTool({"export", writeLogo(253, 0), out, "--size", "8x8"}).status, 0);
    ASSERT_EQ(test::runTool({"export", writeLogo(0, 0), out}).status, 0);
    QImageReader reader(out, "gif");
    EXPECT_EQ(reader.imageCount(), 1);
    EXPECT_EQ(reader.size(), QSize(640, 480));
}

// The system stops the write half-way, as on a full disk: the old picture stays and no
// temporary file is left.
TEST_F(ToolExportTest, FailedWriteLeavesTheOldFile)
{
    const QString logo = writeLogo(253, 0);
    const QString out = path("out.gif");
    ASSERT_EQ(test::runTool({"export", logo, out, "--size", "8x8"}).status, 0);
    const std::optional<Bytes> old = test::readBytes(out);
    QProcess process;
    // The limit of 4096 bytes is set only for the second, full-size export. The first export was
    // written without it and is kept as the file that must survive.
    process.setChildProcessModifier([] {
        const rlimit small{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &small);
        std::signal(SIGXFSZ, SIG_IGN);
    });
    process.start(QStringLiteral(QUVLOGO_TOOL), {"export", logo, out});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 2);
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardError()),
              "quvlogo-tool: " + out + ": File too large\n");
    // The old GIF must keep every byte, and the folder must hold no file beyond the logo and that
    // GIF.
    EXPECT_EQ(test::readBytes(out), old);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"l.sys", "out.gif"}));
}

} // namespace
} // namespace quv
