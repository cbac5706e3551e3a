// quvlogo-tool, run as a program on fixture files.
#include "core/logo_format.h"
#include "core/logo_save.h"
#include "core/normalise.h"
#include "core/palette_cycling.h"
#include "tests/quvlogo-tool/tool_runner.h"
#include "tests/support/bitmap_fixture.h"
#include "tests/support/file_bytes.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace quv {
namespace {

using test::ToolRun;

// Each test works in its own temporary folder. Unlike ToolInstallTest, run passes the machine's
// environment on unchanged, and read records a failure when the file cannot be read.
class ToolTest : public testing::Test
{
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }

    QString write(const QString& name, const Bytes& data) const
    {
        EXPECT_TRUE(test::writeBytes(path(name), data)) << name.toStdString();
        return path(name);
    }

    // A missing file is a non-fatal failure that still returns empty Bytes, so the test carries on
    // to its comparisons.
    Bytes read(const QString& name) const
    {
        const std::optional<Bytes> bytes = test::readBytes(path(name));
        EXPECT_TRUE(bytes) << name.toStdString();
        return bytes.value_or(Bytes{});
    }

    static ToolRun run(const QStringList& args) { return test::runTool(args); }

    QTemporaryDir m_dir;
};

// A 64 by 48 bitmap whose pixel at (x, row) is x * 3 + row cut to a byte; for example, x 100 and
// row 5 give 305, stored as 49. importantColors goes into the header.
// ConvertKeepsSettingsAndTextsOfTheSource shows that 236 there gives a logo whose animation starts
// at 236.
Bytes plainBitmap(std::uint32_t importantColors = 0)
{
    return test::makeBitmap({.width = 64, .height = 48, .importantColors = importantColors},
                            [](int x, int row) { return std::uint8_t(x * 3 + row); });
}

// Reads palette entry k as one 32-bit value at kPaletteOffset + 4k; for example, entry 246 sits
// 984 bytes into the palette. Comparing entries compares whole colours, whatever their byte order.
std::uint32_t entry(const Bytes& logo, int k)
{
    return readU32(logo, kPaletteOffset + 4 * k);
}

TEST_F(ToolTest, UsageErrorsAndHelp)
{
    const QString in = write("in.bmp", plainBitmap());
    struct Case
    {
        const char* name;
        QStringList args;
        int status;
        const char* text; // expected in stdout for status 0, else in stderr
    };
    // Usage errors exit with 2 and put their text on stderr; help and version exit with 0 and
    // print on stdout. Every case that names o.sys as output is refused before anything is
    // written.
    const Case cases[] = {
        {"NoArguments", {}, 2, "Usage:"},
        {"Help", {"--help"}, 0, "Commands:"},
        {"Version", {"--version"}, 0, "quvlogo-tool " QUV_VERSION},
        {"CommandHelp", {"convert", "--help"}, 0, "--no-loop"},
        {"UnknownCommand", {"paint"}, 2, "unknown command"},
        {"MissingFile", {"check"}, 2, "expects 1 file name"},
        {"UnknownOption", {"check", "--fast", in}, 2, "Unknown option"},
        {"ColorsOutOfRange", {"convert", in, path("o.sys"), "--colors", "300"}, 2, "--colors"},
        {"LoopAndNoLoop", {"convert", in, path("o.sys"), "--loop", "--no-loop"}, 2, "exclude"},
        {"FrameNeedsOneMode", {"frame", in, path("o.sys")}, 2, "either --counter or --ticks"},
        {"NegativeCounter", {"frame", in, path("o.sys"), "--counter", "-1"}, 2, "--counter"},
        {"ReverseWithCounter",
         {"frame", in, path("o.sys"), "--counter", "1", "--reverse"},
         2,
         "go with --ticks"},
        {"UnreadableInput", {"info", path("missing.bmp")}, 2, "No such file"},
    };
    for (const Case& c : cases) {
        const ToolRun r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_TRUE((c.status == 0 ? r.out : r.err).contains(QString::fromUtf8(c.text)))
            << c.name << ": " << r.out.toStdString() << r.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(path("o.sys")));
}

// Every command is listed by --help, has its own help and runs; the list names no other.
TEST_F(ToolTest, EveryCommandIsListedAndHasItsHelp)
{
    const QStringList commands = {"check", "normalize", "convert", "import",  "info",
                                  "frame", "export",    "install", "extract", "thumbnail"};
    const ToolRun help = run({"--help"});
    ASSERT_EQ(help.status, 0);
    // Cuts out the text between "Commands:\n" and the next blank line. A line indented by exactly
    // two spaces starts a command, and its first word is taken; lines indented further are
    // skipped, so "  check FILE ..." gives check. The result must match commands in the same order
    // with nothing extra.
    const QString list = help.out.section("Commands:\n", 1).section("\n\n", 0, 0);
    QStringList listed;
    for (const QString& line : list.split(u'\n')) {
        if (line.startsWith("  ") && line.at(2) != u' ')
            listed << line.mid(2).section(u' ', 0, 0);
    }
    EXPECT_EQ(listed, commands);
    for (const QString& command : commands) {
        SCOPED_TRACE(command.toStdString());
        const ToolRun r = run({command, "--help"});
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        // Each command's own help opens with its usage line, naming that command and then a space.
        EXPECT_TRUE(r.out.startsWith("Usage: quvlogo-tool " + command + " "))
            << r.out.toStdString();
    }
}

TEST_F(ToolTest, CheckPrintsOkOrTheReason)
{
    EXPECT_EQ(run({"check", write("good.bmp", plainBitmap())}).out, "ok\n");

    Bytes twoPlanes = plainBitmap();
    // Only the planes field changes, so the refusal names that value.
    writeU16(twoPlanes, field::kPlanes, 2);
    const std::pair<Bytes, QString> refusals[] = {
        {Bytes(99, 'B'), "Not a Bitmap"},
        {twoPlanes, "Image planes 2, should be 1"},
    };
    // Each refusal exits with 1, writes Invalid File Format with its reason to stderr, and prints
    // nothing on stdout.
    for (const auto& [data, reason] : refusals) {
        const ToolRun r = run({"check", write("bad.bmp", data)});
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.err.contains("Invalid File Format")) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(reason)) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

// A logo that ends inside its pixels loads padded with zeroes; check says how much is there.
TEST_F(ToolTest, CheckSaysWhenALogoIsCutShort)
{
    struct Case
    {
        const char* name;
        std::size_t size;
        const char* says; // nothing: "ok"
    };
    // The expected texts give the full size as 129,078 bytes, with commas between thousands:
    // oneByteShort is kBitmapPartSize - 1 and reads 129,077 of 129,078.
    const Case cases[] = {
        {"whole", kBitmapPartSize, nullptr},
        {"cutInThePixels", 67584, "truncated: 67,584 of 129,078 bytes"},
        {"oneByteShort", kBitmapPartSize - 1, "truncated: 129,077 of 129,078 bytes"},
        {"headersOnly", 1078, "truncated: 1,078 of 129,078 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes logo = test::makeLogo();
        // Cuts makeLogo's output to the case's size; whole keeps all kBitmapPartSize bytes.
        logo.resize(c.size);
        const QString file = write("cut.sys", logo);
        const ToolRun r = run({"check", file});
        // info --json on the same file must put in its check field either the same text that check
        // prints or ok.
        const QJsonObject info =
            QJsonDocument::fromJson(run({"info", file, "--json"}).out.toUtf8()).object();
        if (!c.says) {
            EXPECT_EQ(r.status, 0);
            EXPECT_EQ(r.out, "ok\n");
            EXPECT_EQ(info["check"].toString(), "ok");
            continue;
        }
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, QString());
        // The whole of stderr is compared: the program name, the file's path, then the text.
        EXPECT_EQ(r.err, "quvlogo-tool: " + file + ": " + c.says + "\n");
        EXPECT_EQ(info["check"].toString(), QString::fromLatin1(c.says));
    }
}

// A file the user may not read is an input error in every command, whatever it holds.
TEST_F(ToolTest, AnUnreadableInputExitsWith2InEveryCommand)
{
    // The logo's content does not matter, because every command must fail while reading the file.
    const QString locked = write("locked.sys", test::makeLogo(236));
    // All permission bits are cleared, so only capabilities that override file permissions could
    // still read the file.
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::Permissions()));
    // cat runs with the same capabilities dropped as the tool will have. If it still reads the
    // file, permissions are not enforced for this user, and the test skips.
    QProcess cat;
    cat.setChildProcessModifier(test::dropFileOverride);
    cat.start(QStringLiteral("cat"), {locked});
    ASSERT_TRUE(cat.waitForFinished(60000));
    if (cat.exitCode() == 0)
        GTEST_SKIP() << "this user reads files without read permission";

    // The settings and the Wine prefix point into the test's folder, so install uses the test's
    // own rather than the machine's.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QUV_REGISTRY", path("user.reg"));
    environment.insert("WINEPREFIX", path("wine"));
    const QString out = path("out");
    // Each command is run on the locked file, frame in both modes and export to both .gif and
    // .png. Each must exit with 2 and name the file with Permission denied.
    const QStringList commands[] = {
        {"check", locked},
        {"info", locked},
        {"normalize", locked, out},
        {"convert", locked, out},
        {"import", locked, out},
        {"frame", locked, out, "--counter", "1"},
        {"frame", locked, out, "--ticks", "1"},
        {"export", locked, out + ".gif"},
        {"export", locked, out + ".png"},
        {"install", locked, "--as", "wait"},
        {"thumbnail", locked, out, "64"},
    };
    for (const QStringList& command : commands) {
        SCOPED_TRACE(command.join(u' ').toStdString());
        const ToolRun r = test::runToolAsAnyUser(command, environment);
        EXPECT_EQ(r.status, 2) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(locked + ": Permission denied")) << r.err.toStdString();
    }
    // Afterwards, locked.sys is the only file in the folder: no output, no out.gif or out.png, and
    // no user.reg was written.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"locked.sys"});
}

TEST_F(ToolTest, NormalizeWritesTheConvertedStream)
{
    const Bytes source = plainBitmap();
    // The tool must write exactly what NormaliseBitmap gives, byte for byte.
    const NormalisedLogo expected = NormaliseBitmap(source);
    ASSERT_TRUE(expected.check.ok());
    EXPECT_EQ(run({"normalize", write("in.bmp", source), path("out.sys")}).status, 0);
    EXPECT_EQ(read("out.sys"), expected.logo);

    // 200 zero bytes are refused with 1, and no file is made. Below, a folder that does not exist
    // makes the write fail with 2, and the message names the output path.
    const ToolRun refused = run({"normalize", write("bad.bmp", Bytes(200, 0)), path("bad.sys")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_FALSE(QFile::exists(path("bad.sys")));

    const ToolRun unwritable = run({"normalize", path("in.bmp"), path("no/such/folder/out.sys")});
    EXPECT_EQ(unwritable.status, 2);
    EXPECT_TRUE(unwritable.err.contains("no/such/folder/out.sys")) << unwritable.err.toStdString();
}

TEST_F(ToolTest, ConvertKeepsSettingsAndTextsOfTheSource)
{
    // A plain bitmap has no logo settings of its own. The logo takes its animation start from the
    // important colours, 236 here, and loops. It has an empty author and description and today's
    // date in the system locale's short format.
    ASSERT_EQ(run({"convert", write("in.bmp", plainBitmap(236)), path("a.sys")}).status, 0);
    const Bytes a = read("a.sys");
    EXPECT_EQ(a[kAnimStartOffset], 236);
    EXPECT_EQ(a[kNoLoopOffset], 0);
    const QString today = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    EXPECT_EQ(ReadLogoInfo(a), (LogoInfo{"", "", today.toStdString()}));

    // A logo with its own settings and texts keeps them through a convert.
    Bytes logo = ComposeLogoFile(test::makeLogo(200, 3), 200, true, {"Ann", "x", "1/1/99"});
    ASSERT_EQ(run({"convert", write("logo.sys", logo), path("b.sys")}).status, 0);
    const Bytes b = read("b.sys");
    EXPECT_EQ(b[kAnimStartOffset], 200);
    EXPECT_EQ(b[kNoLoopOffset], 1);
    EXPECT_EQ(ReadLogoInfo(b), (LogoInfo{"Ann", "x", "1/1/99"}));
}

TEST_F(ToolTest, ConvertTakesSettingsAndTextsFromOptions)
{
    // --colors 20 gives an animation start of 236, which is 256 − 20, and --no-loop sets the
    // no-loop byte. The author "Zoë €" is stored as the bytes 0xEB and 0x80, and the newline in
    // the description as CR LF.
    const ToolRun r = run({"convert", write("in.bmp", plainBitmap(236)), path("c.sys"), "--colors",
                           "20", "--no-loop", "--author", QString::fromUtf8("Zoë €"),
                           "--description", "a\nb", "--date", "16/12/2026"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const Bytes c = read("c.sys");
    EXPECT_EQ(c[kAnimStartOffset], 236);
    EXPECT_EQ(c[kNoLoopOffset], 1);
    EXPECT_EQ(ReadLogoInfo(c), (LogoInfo{"Zo\xEB \x80", "a\r\nb", "16/12/2026"}));
    EXPECT_EQ(c.size(), kBitmapPartSize + 7 + 6 + 5 + 11);

    // Converting c.sys again: --colors 0 gives a start of 0 rather than 256, and --loop clears the
    // no-loop byte that was set before.
    ASSERT_EQ(run({"convert", path("c.sys"), path("d.sys"), "--colors", "0", "--loop"}).status, 0);
    const Bytes d = read("d.sys");
    EXPECT_EQ(d[kAnimStartOffset], 0);
    EXPECT_EQ(d[kNoLoopOffset], 0);
}

TEST_F(ToolTest, ConvertWithReverseMirrorsTheRange)
{
    const Bytes logo = test::makeLogo(200, 0);
    ASSERT_EQ(run({"convert", write("in.sys", logo), path("r.sys"), "--reverse"}).status, 0);
    const Bytes r = read("r.sys");
    Bytes expected = logo;
    MirrorCyclingRange(expected, 200);
    // Bytes from offset 52 up to kBitmapPartSize must match what MirrorCyclingRange makes of the
    // source; the first 52 bytes are left out.
    EXPECT_TRUE(
        std::equal(expected.begin() + 52, expected.begin() + kBitmapPartSize, r.begin() + 52));
    // Each of the two sample pixels shows the same colour before and after, so the picture looks
    // unchanged while the file's bytes differ.
    for (const std::size_t k : {kPixelOffset + 199u, kPixelOffset + 210u})
        EXPECT_EQ(entry(r, r[k]), entry(logo, logo[k])) << k; // looks the same
    EXPECT_NE(r, logo);
}

TEST_F(ToolTest, NoCommandReplacesAFileThatIsNotALogo)
{
    const QString in = write("in.bmp", plainBitmap());
    // A bitmap of default size with every pixel 1, standing as a file that must not be
    // overwritten.
    const Bytes precious = test::makeBitmap({}, [](int, int) { return 1; });
    const QStringList commands[] = {{"convert"}, {"normalize"}, {"frame", "--ticks", "1"}};
    for (const QStringList& command : commands) {
        SCOPED_TRACE(command.first().toStdString());
        const QString target = write("IO.SYS", precious);
        const QString text = write("notes.txt", Bytes{'h', 'i', '\n'});
        // Each existing output that is not a logo, whether the bitmap or the three-byte text file,
        // is refused with 1 and SAVE ABORTED, and keeps its bytes.
        for (const QString& out : {target, text}) {
            const ToolRun r = run(QStringList(command) << in << out);
            EXPECT_EQ(r.status, 1);
            EXPECT_TRUE(r.err.contains("SAVE ABORTED")) << r.err.toStdString();
        }
        EXPECT_EQ(read("IO.SYS"), precious);
        EXPECT_EQ(read("notes.txt"), (Bytes{'h', 'i', '\n'}));

        // An existing file of kBitmapPartSize bytes, all 'x', is replaced: after the run it starts
        // with the 'B' that begins a bitmap.
        write("old.sys", Bytes(kBitmapPartSize, 'x'));
        EXPECT_EQ(run(QStringList(command) << in << path("old.sys")).status, 0);
        EXPECT_EQ(read("old.sys").at(0), 'B');
    }
}

TEST_F(ToolTest, InputThatIsNoRegularFileIsRefusedBeforeItIsRead)
{
    // The FIFO has no writer, so opening it to read would block; the test can only finish if the
    // tool refuses it without reading. Reading /dev/zero whole would never end either.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
    struct Case
    {
        const char* name;
        QString input;
        const char* text;
    };
    const Case cases[] = {
        {"folder", m_dir.path(), "is a folder"},
        {"endlessDevice", QStringLiteral("/dev/zero"), "is a device"},
        {"fifoWithoutWriter", path("fifo"), "is a FIFO"},
    };
    for (const Case& c : cases) {
        for (const char* command : {"check", "info", "normalize"}) {
            SCOPED_TRACE(std::string(c.name) + " " + command);
            QStringList args{command, c.input};
            // normalize also needs an output name, and no case may create that file.
            if (QLatin1String(command) == QLatin1String("normalize"))
                args << path("out.sys");
            const ToolRun r = run(args);
            EXPECT_EQ(r.status, 2);
            EXPECT_TRUE(r.err.contains(c.text)) << r.err.toStdString();
        }
    }
    EXPECT_FALSE(QFile::exists(path("out.sys")));
}

TEST_F(ToolTest, CheckReadsNoFurtherThanTheHeader)
{
    // A terabyte that is all hole past a good header: reading it whole could never succeed.
    const QString huge = write("huge.bmp", plainBitmap());
    // Extended to 2^40 bytes, a terabyte, nearly all of it a hole. check still prints ok, so it
    // reads no further than the header.
    ASSERT_TRUE(QFile::resize(huge, qint64(1) << 40));
    EXPECT_EQ(run({"check", huge}).out, "ok\n");

    // 4096 zero bytes followed by the same hole are refused as Not a Bitmap, again without reading
    // the rest.
    const QString zeros = write("zeros.bin", Bytes(4096, 0));
    ASSERT_TRUE(QFile::resize(zeros, qint64(1) << 40));
    const ToolRun r = run({"check", zeros});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("Not a Bitmap")) << r.err.toStdString();
}

// The system stops the write half-way, as on a full disk: a limit on the size of the files the
// tool may write.
TEST_F(ToolTest, FailedWriteSaysTheSystemsReason)
{
    const QString in = write("in.bmp", plainBitmap());
    const Bytes old(kBitmapPartSize, 'o');
    const QString out = write("old.sys", old);
    QProcess process;
    // Runs in the child before the tool starts. The files it writes may not grow past 4096 bytes,
    // and SIGXFSZ is ignored, so a write past the limit fails with "File too large" instead of
    // ending the process.
    process.setChildProcessModifier([] {
        const rlimit small{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &small);
        std::signal(SIGXFSZ, SIG_IGN);
    });
    process.start(QStringLiteral(QUVLOGO_TOOL), {"convert", in, out});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 2);
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardError()),
              "quvlogo-tool: " + out + ": File too large\n");
    // The failed save leaves old.sys with its old bytes.
    EXPECT_EQ(read("old.sys"), old);
}

// A run that failed or printed no JSON gives an empty object, so the field checks that follow
// fail.
QJsonObject infoOf(const ToolRun& r)
{
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    return QJsonDocument::fromJson(r.out.toUtf8()).object();
}

TEST_F(ToolTest, InfoDescribesTheFile)
{
    // The expected values describe a 320 by 400, 8-bit, uncompressed logo. Its animation starts at
    // 236, which gives 20 cycling colours (256 − 236); it does not loop and has its own texts.
    Bytes logo = ComposeLogoFile(test::makeLogo(236, 1), 236, true, {"Ann", "a\r\nb", "today"});
    const QJsonObject json = infoOf(run({"info", write("logo.sys", logo), "--json"}));
    EXPECT_EQ(json["size"].toInt(), int(logo.size()));
    EXPECT_EQ(json["width"].toInt(), 320);
    EXPECT_EQ(json["height"].toInt(), 400);
    EXPECT_EQ(json["bitsPerPixel"].toInt(), 8);
    EXPECT_EQ(json["compression"].toInt(), 0);
    EXPECT_EQ(json["animStart"].toInt(), 236);
    EXPECT_EQ(json["noLoop"].toInt(), 1);
    EXPECT_EQ(json["cyclingColors"].toInt(), 20);
    EXPECT_EQ(json["check"].toString(), "ok");
    EXPECT_TRUE(json["saverDraws"].toBool());
    EXPECT_TRUE(json["saverLists"].toBool());
    EXPECT_EQ(json["author"].toString(), "Ann");
    EXPECT_EQ(json["description"].toString(), "a\r\nb");
    EXPECT_EQ(json["date"].toString(), "today");

    // Grown with zeroes to 129,600 bytes, the logo is no longer listed, although nothing else
    // about it changed.
    logo.resize(129600, 0);
    EXPECT_FALSE(infoOf(run({"info", write("long.sys", logo), "--json"}))["saverLists"].toBool());

    // A plain bitmap can be drawn but is not listed, and it has no author field.
    const QJsonObject bmp = infoOf(run({"info", write("in.bmp", plainBitmap()), "--json"}));
    EXPECT_TRUE(bmp["saverDraws"].toBool());
    EXPECT_FALSE(bmp["saverLists"].toBool());
    EXPECT_FALSE(bmp.contains("author"));

    // 300 bytes of 'x' are not a bitmap and cannot be drawn.
    const QJsonObject junk = infoOf(run({"info", write("junk", Bytes(300, 'x')), "--json"}));
    EXPECT_EQ(junk["check"].toString(), "Not a Bitmap");
    EXPECT_FALSE(junk["saverDraws"].toBool());

    // Without --json, info prints one line per label with values aligned in a column.
    const ToolRun text = run({"info", path("logo.sys")});
    EXPECT_TRUE(text.out.contains("cycling colors:  20")) << text.out.toStdString();
    EXPECT_TRUE(text.out.contains("author:          Ann"));
}

TEST_F(ToolTest, FrameOfTheSaver)
{
    const QString in = write("in.sys", test::makeLogo(246, 0));
    const Bytes stored = read("in.sys");
    // --counter 1 turns the range 246 to 255 by one step: entry 246 shows stored 247, and entry
    // 255 shows stored 246. Everything from kPixelOffset to the end stays the same.
    ASSERT_EQ(run({"frame", in, path("f1.sys"), "--counter", "1"}).status, 0);
    const Bytes f1 = read("f1.sys");
    EXPECT_EQ(entry(f1, 246), entry(stored, 247));
    EXPECT_EQ(entry(f1, 255), entry(stored, 246));
    EXPECT_TRUE(std::equal(f1.begin() + kPixelOffset, f1.end(), stored.begin() + kPixelOffset));

    // A looping logo's counter past its range redraws the stored colours.
    ASSERT_EQ(run({"frame", in, path("f15.sys"), "--counter", "15"}).status, 0);
    EXPECT_EQ(read("f15.sys"), stored);

    // 50 zero bytes are refused with 1.
    const ToolRun refused = run({"frame", write("bad", Bytes(50, 0)), path("x"), "--counter", "1"});
    EXPECT_EQ(refused.status, 1);
}

TEST_F(ToolTest, FrameOfTheTestAnimation)
{
    const QString in = write("in.sys", test::makeLogo(246, 0));
    const Bytes stored = read("in.sys");
    // No Loop: shifts 1 to 9, then 8 at tick 10.
    ASSERT_EQ(run({"frame", in, path("t10.sys"), "--ticks", "10", "--no-loop"}).status, 0);
    // After the eighth shift, entry 246 shows stored 254. With looping, 10 ticks over the 10
    // colours bring the palette back to stored. One reversed tick makes entry 246 show stored 255,
    // one step the other way.
    EXPECT_EQ(entry(read("t10.sys"), 246), entry(stored, 254));
    ASSERT_EQ(run({"frame", in, path("l10.sys"), "--ticks", "10"}).status, 0);
    EXPECT_EQ(read("l10.sys"), stored);
    ASSERT_EQ(run({"frame", in, path("r1.sys"), "--ticks", "1", "--reverse"}).status, 0);
    EXPECT_EQ(entry(read("r1.sys"), 246), entry(stored, 255));

    // Long runs give what ticking one by one gives.
    for (const auto& [ticks, noLoop] : {std::pair{1003, true}, std::pair{1003, false},
                                        std::pair{27, true}, std::pair{28, true}}) {
        // The expected file is built by calling TestAnimationTick once per tick on a copy of the
        // stored palette, over the 10 colours from 246. The tool's single run must give the same
        // bytes for 1,003 ticks with and without looping, and for 27 and 28 ticks without.
        Bytes expected = stored;
        auto table = std::span(expected).subspan(kPaletteOffset, kPaletteSize);
        TestAnimation state{.noLoop = noLoop};
        StartTestAnimation(state, 10);
        for (int k = 0; k < ticks; ++k)
            TestAnimationTick(table, 246, 10, state);
        QStringList args{"frame", in, path("long.sys"), "--ticks", QString::number(ticks)};
        if (noLoop)
            args << "--no-loop";
        ASSERT_EQ(run(args).status, 0);
        EXPECT_EQ(read("long.sys"), expected) << ticks << (noLoop ? " no loop" : " loop");
    }
}

} // namespace
} // namespace quv
