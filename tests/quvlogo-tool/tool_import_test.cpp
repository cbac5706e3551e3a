// quvlogo-tool import, and the hint of check and info for a picture: run as a program.
#include "core/logo_format.h"
#include "tests/quvlogo-tool/tool_runner.h"
#include "tests/support/file_bytes.h"
#include "tests/support/picture_fixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace quv {
namespace {

using test::ToolRun;

class ToolImportTest : public testing::Test
{
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Returns the full path, so case tables create their files while the table is being built.
    QString write(const QString& name, const QByteArray& bytes) const
    {
        EXPECT_TRUE(test::writeBytes(
            path(name), ByteView(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                 std::size_t(bytes.size()))));
        return path(name);
    }
    // A 400x300 photo-like picture encoded as JPEG, rewritten as photo.jpg on each call.
    QString photo() const
    {
        return write(QStringLiteral("photo.jpg"),
                     test::encodePicture(test::photoLikePicture(400, 300), "jpeg"));
    }
    QTemporaryDir m_dir;
};

// The stored index at (x, y) with y counted from the top. Rows are stored bottom-up, one byte per
// pixel, so y = 0 reads the last stored row.
int pixel(const Bytes& logo, int x, int y)
{
    return logo[kPixelOffset + std::size_t(kLogoHeight - 1 - y) * kLogoWidth + std::size_t(x)];
}

// Palette entry e from its bytes stored blue, green, red; the fourth byte is not read.
QColor entry(const Bytes& logo, int e)
{
    return QColor(logo[kPaletteOffset + 4 * e + 2], logo[kPaletteOffset + 4 * e + 1],
                  logo[kPaletteOffset + 4 * e]);
}

struct ImportCase
{
    const char* name;
    QStringList options;
    // The expected first cycling entry; 0 means nothing cycles.
    int animStart;
    int noLoop;
    // The band's rows or columns: [first, end) of y (horizontal) or x (vertical); none: empty.
    bool vertical;
    int first;
    int end;
};

// Lets gtest name a failing case by its name instead of dumping its fields.
void PrintTo(const ImportCase& c, std::ostream* out)
{
    *out << c.name;
}

class ToolImportOptions : public ToolImportTest, public testing::WithParamInterface<ImportCase>
{};

// Pixels inside the band must use cycling entries, at or above animStart. All others must stay
// below it, or below 256 when nothing cycles. When first equals end no pixel is in the band, so no
// pixel may cycle.
TEST_P(ToolImportOptions, LogoHasTheSettingsAndTheBandItsPlace)
{
    const ImportCase& c = GetParam();
    const ToolRun run = test::runTool(QStringList{"import", photo(), path("out.sys")} + c.options);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const Bytes logo = test::readBytes(path("out.sys")).value_or(Bytes{});
    ASSERT_GE(logo.size(), std::size_t(kBitmapPartSize));
    EXPECT_EQ(logo[kAnimStartOffset], c.animStart);
    EXPECT_EQ(logo[kNoLoopOffset], c.noLoop);
    const int limit = c.animStart == 0 ? 256 : c.animStart;
    for (int y = 0; y < kLogoHeight; ++y) {
        for (int x = 0; x < kLogoWidth; ++x) {
            const int at = c.vertical ? x : y;
            if (at >= c.first && at < c.end)
                ASSERT_GE(pixel(logo, x, y), c.animStart) << x << "," << y;
            else
                ASSERT_LT(pixel(logo, x, y), limit) << x << "," << y;
        }
    }
}

// The animation start is 256 minus --colors: 50 gives 206 and 255 gives 1. The default 236 is 20
// cycling entries. A band of size s covers rows or columns [0, s) at the top or left, and ends at
// 400 or 320 at the bottom or right: a right band of 30 covers columns 290 to 320.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolImportOptions,
    testing::Values(
        ImportCase{"defaults", {}, 236, 0, false, 380, 400},
        ImportCase{"topBand",
                   {"--colors", "50", "--band", "top", "--band-size", "10"},
                   206,
                   0,
                   false,
                   0,
                   10},
        ImportCase{
            "leftBand", {"--band", "left", "--band-size", "8", "--fill"}, 236, 0, true, 0, 8},
        ImportCase{"rightBand",
                   {"--band", "right", "--band-size", "30", "--stretch"},
                   236,
                   0,
                   true,
                   290,
                   320},
        ImportCase{"noBand", {"--band", "none", "--no-loop", "--dither", "0"}, 236, 1, false, 0, 0},
        ImportCase{"noCycling", {"--colors", "0"}, 0, 0, false, 0, 0},
        ImportCase{"allCycling", {"--colors", "255", "--band", "bottom"}, 1, 0, false, 380, 400}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolImportTest, BackgroundBandColoursAndTexts)
{
    const QString wide =
        write("wide.png", test::encodePicture(test::photoLikePicture(800, 200), "png"));
    // An 800x200 picture is wider than the logo's shape, so fitting it leaves a margin, painted
    // with the background in entry 0.
    const ToolRun run =
        test::runTool({"import", wide, path("out.sys"), "--background", "#FF0000", "--band-colors",
                       "blue,#00ff00", "--repeat", "2", "--author", "Ann", "--date", "1998-06-25"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const Bytes logo = test::readBytes(path("out.sys")).value_or(Bytes{});
    EXPECT_EQ(entry(logo, 0), QColor(Qt::red));
    EXPECT_EQ(pixel(logo, 160, 0), 0); // the margin above a wide picture
    // Two turns of blue to green and back over 20 entries: blue at 236 and 246, green at 241.
    EXPECT_EQ(entry(logo, 236), QColor(Qt::blue));
    EXPECT_EQ(entry(logo, 246), QColor(Qt::blue));
    EXPECT_EQ(entry(logo, 241), QColor(Qt::green));
    // The author and date passed on the command line must be readable back from the written logo.
    const std::optional<LogoInfo> info = ReadLogoInfo(logo);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->author, "Ann");
    EXPECT_EQ(info->dateSaved, "1998-06-25");
}

TEST_F(ToolImportTest, ExitStatusForEveryKindOfFailure)
{
    const QString in = photo();
    const QString out = path("out.sys");
    // Status 2 for bad options, wrong file counts and inputs that cannot be opened; status 1 for a
    // file that opens but is refused. In neither case may out.sys be created.
    const struct
    {
        const char* name;
        QStringList args;
        int status;
        const char* says;
    } cases[] = {
        {"twoPlacements", {in, out, "--fit", "--fill"}, 2, "one of --fit"},
        {"ditherAbove1", {in, out, "--dither", "1.5"}, 2, "--dither"},
        {"colors300", {in, out, "--colors", "300"}, 2, "--colors"},
        {"bandMiddle", {in, out, "--band", "middle"}, 2, "--band takes"},
        {"bandTooHigh", {in, out, "--band-size", "401"}, 2, "--band-size"},
        {"oneBandColour", {in, out, "--band-colors", "red"}, 2, "2 to 8"},
        {"notAColour", {in, out, "--band-colors", "red,nocolour"}, 2, "nocolour"},
        {"badBackground", {in, out, "--background", "#12"}, 2, "--background"},
        {"repeat0", {in, out, "--repeat", "0"}, 2, "--repeat"},
        {"bandWithoutCycling", {in, out, "--colors", "0", "--band", "bottom"}, 2, "at least 2"},
        {"oneFile", {in}, 2, "expects 2"},
        {"missingInput", {path("none.png"), out}, 2, "none.png"},
        {"folderInput", {m_dir.path(), out}, 2, "is a folder"},
        {"emptyFile", {write("empty.png", {}), out}, 1, "empty"},
        {"text", {write("words.png", "just words"), out}, 1, "not a picture"},
        {"huge", {write("huge.png", test::pngDeclaring(40000, 40000)), out}, 1, "40000 x 40000"},
        {"cutShort", {write("short.png", test::pngDeclaring(30000, 30000)), out}, 1, "cut short"},
        {"progressiveHuge",
         {write("huge.jpg", test::jpegDeclaring(65500, 65500, true)), out},
         1,
         "65500 x 65500"},
    };
    for (const auto& c : cases) {
        const ToolRun run = test::runTool(QStringList{"import"} + c.args);
        EXPECT_EQ(run.status, c.status) << c.name << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.says)))
            << c.name << ": " << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(out)) << c.name;
        // A refused picture is named by the path given, then the reason.
        if (c.status == 1) {
            EXPECT_TRUE(run.err.startsWith("quvlogo-tool: " + c.args[0] + ": "))
                << c.name << ": " << run.err.toStdString();
        }
    }
    // A file that is not a logo is never replaced.
    const QString notes = write("notes.txt", "keep me");
    EXPECT_EQ(test::runTool({"import", in, notes}).status, 1);
    EXPECT_EQ(test::readBytes(notes).value_or(Bytes{}).size(), 7u);
}

// Only the first frame of a GIF is decoded: a 1x1 frame on a 65535x65535 screen imports, and
// the screen around it takes the background.
TEST_F(ToolImportTest, TinyFrameOnAHugeScreen)
{
    // A 65535x65535 logical screen with a single 1x1 frame at its corner. Stretched, that frame
    // covers under 1/200 of a logo column, so even logo pixel (0,0) takes the background in entry
    // 0.
    const QString gif = write("screen.gif", test::gifFrame(QSize(65535, 65535), QRect(0, 0, 1, 1),
                                                           [](int, int) { return 1; }));
    const ToolRun run = test::runTool(
        {"import", gif, path("out.sys"), "--background", "#102030", "--band", "none", "--stretch"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const Bytes logo = test::readBytes(path("out.sys")).value_or(Bytes{});
    ASSERT_GE(logo.size(), std::size_t(kBitmapPartSize));
    EXPECT_EQ(entry(logo, 0), QColor(0x10, 0x20, 0x30));
    for (const QPoint p : {QPoint(0, 0), QPoint(160, 200), QPoint(319, 399)})
        EXPECT_EQ(pixel(logo, p.x(), p.y()), 0) << p.x() << "," << p.y();
}

// An SVG is drawn, with fonts for its text, though other pictures are imported without them.
TEST_F(ToolImportTest, ImportsAnSvg)
{
    // A 40x30 red rectangle with text near its left side. Stretched over the logo, pixel (310,5)
    // maps to about (38.75, 0.4) in the SVG, clear of the text, so it must be red.
    const QString svg = write("red.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" )"
                                         R"(height="30"><rect width="40" height="30" fill="red"/>)"
                                         R"(<text x="2" y="20">Quv</text></svg>)");
    const ToolRun run =
        test::runTool({"import", svg, path("out.sys"), "--band", "none", "--stretch"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const Bytes logo = test::readBytes(path("out.sys")).value_or(Bytes{});
    ASSERT_GE(logo.size(), std::size_t(kBitmapPartSize));
    EXPECT_EQ(entry(logo, pixel(logo, 310, 5)).red(), 255);
}

TEST_F(ToolImportTest, HelpNamesEveryOption)
{
    const ToolRun run = test::runTool({"import", "--help"});
    EXPECT_EQ(run.status, 0);
    // "--band " carries a trailing space so that it cannot be matched inside "--band-size" or
    // "--band-colors".
    for (const char* option :
         {"--fit", "--fill", "--stretch", "--background", "--dither", "--colors", "--band ",
          "--band-size", "--band-colors", "--repeat", "--reverse-flow", "--no-loop", "--author",
          "--description", "--date"})
        EXPECT_TRUE(run.out.contains(QLatin1String(option))) << option;
    // The top-level help must list import with its two file names.
    EXPECT_TRUE(test::runTool({"--help"}).out.contains(QLatin1String("import IN OUT")));
}

TEST_F(ToolImportTest, CheckAndInfoPointAPictureToImport)
{
    QImage deep = test::photoLikePicture(64, 48);
    const struct
    {
        const char* name;
        QByteArray bytes;
        bool importable;
    } cases[] = {
        {"png", test::encodePicture(deep, "png"), true},
        {"bmp24", test::encodePicture(deep.convertToFormat(QImage::Format_RGB888), "bmp"), true},
        {"words", "neither a bitmap nor a picture", false},
    };
    // None of these is a logo, so check exits 1 for each. Only the pictures get the hint to import
    // them, and info --json reports the same answer in "importable".
    for (const auto& c : cases) {
        const QString file = write(QString::fromUtf8(c.name), c.bytes);
        const ToolRun check = test::runTool({"check", file});
        EXPECT_EQ(check.status, 1) << c.name;
        EXPECT_EQ(check.err.contains(QLatin1String("'quvlogo-tool import'")), c.importable)
            << c.name << ": " << check.err.toStdString();
        const ToolRun info = test::runTool({"info", file, "--json"});
        EXPECT_EQ(QJsonDocument::fromJson(info.out.toUtf8()).object().value("importable").toBool(),
                  c.importable)
            << c.name;
    }
}

} // namespace
} // namespace quv
