// quvlogo-tool runs normalize and convert without Qt: what it writes and says must be what the
// full tool, through the document, writes and says for the same command line.
#include "core/logo_save.h"
#include "quvlogo-tool/command_line.h"
#include "tests/support/bitmap_fixture.h"
#include "tests/support/file_bytes.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace quv {
namespace {

// What one run of a program leaves behind: its exit status, its standard output and error decoded
// as UTF-8, and the files in its working folder afterwards, keyed by name. Because the map is
// sorted by name, two outcomes compare equal only if they hold the same names with the same bytes.
struct Outcome
{
    int status = -1;
    QString out;
    QString err;
    // A file that cannot be read is stored as empty bytes, so an unreadable file and an empty one
    // compare equal here.
    std::map<QString, Bytes> files;
};

// The fixtures every command line runs on, made anew in `dir` for each run.
void makeFixtures(const QString& dir)
{
    // ASSERT_TRUE inside the lambda returns only from the lambda, so a failed write is reported
    // but the remaining fixtures are still made.
    const auto write = [&](const char* name, const Bytes& data) {
        ASSERT_TRUE(test::writeBytes(dir + "/" + name, data)) << name;
    };
    // Pixel values run from 0 at (0,0) to 63*3+47 = 236 at (63,47), so none wraps in the uint8_t.
    write("plain.bmp", test::makeBitmap({.width = 64, .height = 48, .importantColors = 236},
                                        [](int x, int row) { return std::uint8_t(x * 3 + row); }));
    // Run-length codes of a 4x2 bitmap: a run of 4, then a literal run of 4.
    write("rle.bmp", test::makeEncodedBitmap({.width = 4, .height = 2, .compression = 1},
                                             {4, 7, 0, 0, 0, 4, 1, 2, 3, 4, 0, 1}));
    // Three texts with bytes above 0x7F and every mix of "\n", "\r", "\r\r\n" and "\r\n" line
    // endings, so both tools must treat the same raw bytes and line breaks alike.
    write("texts.sys",
          ComposeLogoFile(test::makeLogo(200, 3), 200, true,
                          {"Zo\xEB \x80\x81", "one\ntwo\rthree\r\r\nfour\r\n", "1/1/99"}));
    // A logo with no texts composed in, used as an existing logo to normalize onto and as an input
    // to convert with --reverse.
    write("dateless.sys", test::makeLogo(220, 0));
    // Two hundred zero bytes: the input that the Refused cases expect both tools to turn down.
    write("bad.bmp", Bytes(200, 0));
    // A four-byte file that is not a logo, used as the output in the NotOverALogo cases; the file
    // map shows whether each tool left it as it was.
    write("notes.txt", Bytes{'k', 'e', 'e', 'p'});
    write("readonly.sys", test::makeLogo());
    // Owner-read-only, so writing over it fails in NormalizeReadOnly.
    QFile::setPermissions(dir + "/readonly.sys", QFile::ReadOwner);
    // A folder to be given both as an input and as an output.
    QDir(dir).mkdir("folder");
    ::mkfifo(QFile::encodeName(dir + "/pipe").constData(), 0600);
}

// Each call makes a fresh temporary folder with fresh fixtures, so the full tool and the tool
// under test start from the same files and one run's writes never reach the next. The program runs
// in that folder with only LANG setting its locale.
Outcome runIn(const QString& program, const QStringList& args, const QString& locale)
{
    QTemporaryDir dir;
    makeFixtures(dir.path());
    const QStringList before = QDir(dir.path()).entryList(QDir::Files);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL and LC_TIME override LANG for dates, and LANGUAGE can change the message language, so
    // leaving them set would let the machine's own settings decide instead of the case's locale.
    for (const char* name : {"LC_ALL", "LC_TIME", "LANGUAGE"})
        environment.remove(name);
    environment.insert("LANG", locale);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(dir.path());
    process.start(program, args);
    // EXPECT rather than ASSERT, so a run that hangs still yields an Outcome and its comparisons
    // are reported.
    EXPECT_TRUE(process.waitForFinished(60000));
    Outcome outcome{process.exitCode(),
                    QString::fromUtf8(process.readAllStandardOutput()),
                    QString::fromUtf8(process.readAllStandardError()),
                    {}};
    // What the command wrote: new files, and the fixtures as they are after it.
    for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::System)) {
        // The FIFO is left out: opening it for reading would block until a writer opens it.
        if (name != "pipe")
            outcome.files[name] = test::readBytes(dir.filePath(name)).value_or(Bytes{});
    }
    return outcome;
}

// One command line. locale is the value given to LANG. quick tells whether the lone copy must
// match the full tool, or must refuse with "cannot start".
struct Case
{
    const char* name;
    QStringList args;
    const char* locale = "C.UTF-8";
    // Run without the full tool: a conversion with everything it needs known.
    bool quick = true;
};

TEST(QuickCommands, WriteAndSayWhatTheFullToolDoes)
{
    // The cases cover option spellings ("--colors=0", a single-dash "-loop", and "--" before the
    // file names), repeated options whose last value is empty, and each kind of refused input and
    // output.
    const Case cases[] = {
        {"NormalizePlain", {"normalize", "plain.bmp", "out.sys"}},
        {"NormalizeRunLength", {"normalize", "rle.bmp", "out.sys"}},
        {"NormalizeLogo", {"normalize", "texts.sys", "out.sys"}},
        {"NormalizeOntoALogo", {"normalize", "plain.bmp", "dateless.sys"}},
        {"NormalizeRefused", {"normalize", "bad.bmp", "out.sys"}},
        {"NormalizeMissing", {"normalize", "missing.bmp", "out.sys"}},
        {"NormalizeFolder", {"normalize", "folder", "out.sys"}},
        {"NormalizeFifo", {"normalize", "pipe", "out.sys"}},
        {"NormalizeIntoFolder", {"normalize", "plain.bmp", "folder"}},
        {"NormalizeNotOverALogo", {"normalize", "plain.bmp", "notes.txt"}},
        {"NormalizeReadOnly", {"normalize", "plain.bmp", "readonly.sys"}},
        {"NormalizeNoFolder", {"normalize", "plain.bmp", "gone/out.sys"}},
        {"ConvertToday", {"convert", "plain.bmp", "out.sys"}},
        {"ConvertTodayPosix", {"convert", "plain.bmp", "out.sys"}, "POSIX"},
        {"ConvertKeepsTexts", {"convert", "texts.sys", "out.sys"}},
        {"ConvertOptions",
         {"convert", "plain.bmp", "out.sys", "--colors", "20", "--no-loop", "--author",
          QString::fromUtf8("Zoë € ő"), "--description", "a\nb\r\nc", "--date", "16/12/2026"}},
        {"ConvertOptionForms",
         {"convert", "--colors=0", "-loop", "-author=A", "--", "texts.sys", "out.sys"}},
        {"ConvertLastValueHolds",
         {"convert", "texts.sys", "out.sys", "--date", "1", "--date", "", "--reverse"}},
        {"ConvertReverse", {"convert", "dateless.sys", "out.sys", "--reverse", "--date=x"}},
        {"ConvertNotOverALogo", {"convert", "texts.sys", "notes.txt"}},
        {"ConvertRefused", {"convert", "bad.bmp", "out.sys"}},
        {"ConvertIntoFolder", {"convert", "texts.sys", "folder"}},
        // What the full tool takes on: today's date in a locale's own format, usage errors, help.
        {"ConvertTodayGerman", {"convert", "plain.bmp", "out.sys"}, "de_DE.UTF-8", false},
        {"ConvertStoredDateGerman", {"convert", "texts.sys", "out.sys"}, "de_DE.UTF-8"},
        {"ConvertBadColors", {"convert", "plain.bmp", "out.sys", "--colors", "300"}, "C", false},
        {"ConvertLoopAndNoLoop",
         {"convert", "plain.bmp", "out.sys", "--loop", "--no-loop"},
         "C",
         false},
        {"ConvertUnknownOption", {"convert", "plain.bmp", "out.sys", "--size", "3"}, "C", false},
        {"ConvertMissingValue", {"convert", "plain.bmp", "out.sys", "--author"}, "C", false},
        {"NormalizeOneFile", {"normalize", "plain.bmp"}, "C", false},
        {"NormalizeHelp", {"normalize", "--help"}, "C", false},
        {"Info", {"info", "texts.sys"}, "C", false},
    };
    // The program alone, without the full tool beside it.
    QTemporaryDir alone;
    // The copy keeps the program's name but sits in a folder of its own, so nothing else the
    // program might look for is beside it.
    const QString lone = alone.filePath("quvlogo-tool");
    ASSERT_TRUE(QFile::copy(QUVLOGO_TOOL, lone));
    // Owner read and execute only, which is enough to start it.
    QFile::setPermissions(lone, QFile::ReadOwner | QFile::ExeOwner);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each of the three runs gets its own fresh fixture folder from runIn, so their outcomes
        // are compared from identical starts.
        const Outcome full = runIn(QUVLOGO_TOOL_FULL, c.args, c.locale);
        const Outcome tool = runIn(QUVLOGO_TOOL, c.args, c.locale);
        EXPECT_EQ(tool.status, full.status);
        // Standard output is compared for the tool but not for the lone copy.
        EXPECT_EQ(tool.out, full.out);
        EXPECT_EQ(tool.err, full.err);
        EXPECT_EQ(tool.files, full.files);
        const Outcome quick = runIn(lone, c.args, c.locale);
        if (c.quick) {
            EXPECT_EQ(quick.status, full.status);
            EXPECT_EQ(quick.err, full.err);
            EXPECT_EQ(quick.files, full.files);
        } else {
            // For cases the lone copy cannot handle alone, it must exit with status 2 and say that
            // it cannot start.
            EXPECT_EQ(quick.status, 2);
            EXPECT_TRUE(quick.err.contains("cannot start")) << quick.err.toStdString();
        }
    }
}

// readelf --dynamic lists the shared libraries a program needs as NEEDED entries. Checking that
// some are present first means the absence of libQt cannot come from readelf failing or printing
// nothing.
TEST(QuickCommands, StartWithoutQt)
{
    QProcess readelf;
    readelf.start("readelf", {"--dynamic", QUVLOGO_TOOL});
    ASSERT_TRUE(readelf.waitForFinished(60000));
    const QString needed = QString::fromUtf8(readelf.readAllStandardOutput());
    EXPECT_TRUE(needed.contains("NEEDED")) << needed.toStdString();
    EXPECT_FALSE(needed.contains("libQt")) << needed.toStdString();
}

// The quick tool's date for a load in the C locale is the one Qt's C locale gives the full tool.
TEST(QuickCommands, DateInTheCLocaleIsQts)
{
    // Every month but January and February of 2026, plus a year end, the turn of 2000, a 29
    // February, and single- and double-digit days and months.
    const QDate dates[] = {{2026, 3, 7},  {1999, 12, 31}, {2000, 1, 1},   {2024, 2, 29},
                           {2026, 5, 10}, {2026, 6, 30},  {2026, 7, 4},   {2026, 8, 15},
                           {2026, 9, 9},  {2026, 10, 1},  {2026, 11, 11}, {2026, 4, 20}};
    for (const QDate& date : dates) {
        // tm_mon counts from 0 and tm_year from 1900: 2026-03-07 becomes tm_mon 2 and tm_year 126.
        // The other fields stay 0.
        std::tm tm = {};
        tm.tm_mday = date.day();
        tm.tm_mon = date.month() - 1;
        tm.tm_year = date.year() - 1900;
        EXPECT_EQ(QString::fromStdString(shortDateInCLocale(tm)),
                  QLocale::c().toString(date, QLocale::ShortFormat));
    }
}

} // namespace
} // namespace quv
