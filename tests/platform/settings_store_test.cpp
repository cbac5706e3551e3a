// Tests of the settings store: typed values in a REGEDIT4 file, kept in write order, read
// leniently, and changed one value at a time under a lock.
#include "platform/settings_store.h"
#include "tests/support/test_helpers.h"

#include <QTemporaryDir>
#include <climits>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

namespace quv {
namespace {

using test::readFile;
using test::ScopedEnv;
using test::writeFile;

// The key most tests use, written without a root; the file's header lines add HKEY_CURRENT_USER in
// front of it, as the check in CreatedKeyIsWrittenAndOpensWithoutCreate shows.
const QString kKey = QStringLiteral("Software\\Quv\\LogoSaver");

// Each test gets a fresh QTemporaryDir, so no two tests share a file. filePath puts the file one
// folder down, in quv, and that folder does not exist until the store's first write makes it.
class SettingsStoreTest : public ::testing::Test
{
protected:
    QString filePath() const { return m_dir.filePath(QStringLiteral("quv/user.reg")); }
    // A new SettingsStore is built on every call, so a test that reopens a key goes through a
    // store other than the one that wrote it.
    SettingsStore store() const { return SettingsStore(filePath()); }
    QString fileText() const { return QString::fromUtf8(readFile(filePath())); }

    // Opens path with create set. EXPECT is used rather than ASSERT because gtest's ASSERT macros
    // can only be used in functions that return void. On failure the store's error text is added
    // to the message.
    SettingsKey createKey(const QString& path = kKey) const
    {
        QString error;
        const auto key = store().openKey(path, true, &error);
        EXPECT_TRUE(key.has_value()) << error.toStdString();
        return key.value();
    }

    // QTemporaryDir removes the folder and everything in it when the fixture is destroyed.
    QTemporaryDir m_dir;
};

// One parameter of SettingsStoreStrings. name becomes the test's suffix through the lambda given
// to INSTANTIATE_TEST_SUITE_P, value is what gets written, and line is the exact text the file
// must hold.
struct StringCase
{
    const char* name;
    QString value;
    // The value's line as the file holds it.
    QString line;
};

// gtest calls PrintTo to show a parameter in its output, so a failure is labelled with the case
// name rather than the QString contents.
void PrintTo(const StringCase& c, std::ostream* out)
{
    *out << c.name;
}

class SettingsStoreStrings : public SettingsStoreTest,
                             public ::testing::WithParamInterface<StringCase>
{};

// Each case is checked three ways. First, the file holds the escaped line. Second, the key that
// wrote the value reads it back. Third, a key opened through a separate store reads it under the
// lowercase name "v", so the name lookup ignores case.
TEST_P(SettingsStoreStrings, IsWrittenEscapedAndReadBack)
{
    SettingsKey key = createKey();
    ASSERT_TRUE(key.writeString(QStringLiteral("V"), GetParam().value))
        << key.errorString().toStdString();
    // Appending "\r\n" to the expected text proves two things: the line ends right after the
    // closing quote, and a file the store creates uses CRLF line ends.
    EXPECT_TRUE(fileText().contains(GetParam().line + QLatin1String("\r\n")));
    EXPECT_EQ(key.readString(QStringLiteral("V")), GetParam().value);
    const auto reopened = store().openKey(kKey, false);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->readString(QStringLiteral("v")), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsStoreStrings,
    ::testing::Values(
        StringCase{"plain", QStringLiteral("hello"), QStringLiteral("\"V\"=\"hello\"")},
        StringCase{"empty", QString(), QStringLiteral("\"V\"=\"\"")},
        StringCase{"backslashes", QStringLiteral("C:\\WINDOWS\\LOGOW.SYS"),
                   QStringLiteral("\"V\"=\"C:\\\\WINDOWS\\\\LOGOW.SYS\"")},
        StringCase{"trailingBackslash", QStringLiteral("C:\\"), QStringLiteral("\"V\"=\"C:\\\\\"")},
        StringCase{"quotes", QStringLiteral("say \"hi\""),
                   QStringLiteral("\"V\"=\"say \\\"hi\\\"\"")},
        StringCase{"nonAscii", QStringLiteral("/home/zoë/логотип.sys"),
                   QStringLiteral("\"V\"=\"/home/zoë/логотип.sys\"")},
        StringCase{"newlines", QStringLiteral("a\nb\r\nc"),
                   QStringLiteral("\"V\"=\"a\\nb\\r\\nc\"")}),
    [](const auto& info) { return std::string(info.param.name); });

// Every case writes to the same name N, so each write replaces the one before. A dword is eight
// lowercase hex digits of the 32-bit two's-complement pattern: -1 gives ffffffff and INT_MIN gives
// 80000000. Reading back returns the signed value.
TEST_F(SettingsStoreTest, IntegersAreWrittenAsDwordsAndReadBack)
{
    struct Case
    {
        qint32 value;
        const char* line;
    };
    const Case cases[] = {{0, "\"N\"=dword:00000000"},
                          {3, "\"N\"=dword:00000003"},
                          {-1, "\"N\"=dword:ffffffff"},
                          {INT_MAX, "\"N\"=dword:7fffffff"},
                          {INT_MIN, "\"N\"=dword:80000000"}};
    SettingsKey key = createKey();
    for (const Case& c : cases) {
        // SCOPED_TRACE adds the expected line to every failure reported inside this iteration, so
        // the failing case can be identified.
        SCOPED_TRACE(c.line);
        ASSERT_TRUE(key.writeInteger(QStringLiteral("N"), c.value));
        EXPECT_TRUE(fileText().contains(QLatin1String(c.line) + QLatin1String("\r\n")));
        EXPECT_EQ(key.readInteger(QStringLiteral("N")), c.value);
    }
}

// The empty name is the key's default value and is written as @=, as regedit writes it. The
// leading "\r\n" in the check shows it starts its own line, right after the key's header.
// valueNames lists it as one empty string.
TEST_F(SettingsStoreTest, EmptyNameIsTheDefaultValue)
{
    SettingsKey key = createKey();
    ASSERT_TRUE(key.writeString(QString(), QStringLiteral("x")));
    EXPECT_TRUE(fileText().contains(QLatin1String("\r\n@=\"x\"\r\n")));
    EXPECT_EQ(key.readString(QString()), QStringLiteral("x"));
    EXPECT_EQ(key.valueNames(), QStringList{QString()});
}

// A value stored as one type reads as nullopt through the other type's reader. That is the same
// result as for a name never written, so a caller cannot tell a type mismatch from a missing
// value.
TEST_F(SettingsStoreTest, ReadOfAnotherTypeFailsLikeAMissingValue)
{
    SettingsKey key = createKey();
    ASSERT_TRUE(key.writeInteger(QStringLiteral("Number"), 7));
    ASSERT_TRUE(key.writeString(QStringLiteral("Text"), QStringLiteral("7")));
    EXPECT_EQ(key.readString(QStringLiteral("Number")), std::nullopt);
    EXPECT_EQ(key.readInteger(QStringLiteral("Text")), std::nullopt);
    EXPECT_EQ(key.readInteger(QStringLiteral("Absent")), std::nullopt);
    EXPECT_EQ(key.readString(QStringLiteral("Absent")), std::nullopt);
}

// Opening without create on a missing file fails. The error names the key path, and the attempt
// does not create the file.
TEST_F(SettingsStoreTest, MissingFileReadsAsEmptyAndIsNotCreatedByReading)
{
    QString error;
    EXPECT_FALSE(store().openKey(kKey, false, &error));
    EXPECT_TRUE(error.contains(QLatin1String("Software\\Quv\\LogoSaver"))) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(filePath()));
}

// Creating a key on its own writes the key's header line, root included, before any value exists.
// Key paths are then matched without regard to case.
TEST_F(SettingsStoreTest, CreatedKeyIsWrittenAndOpensWithoutCreate)
{
    createKey();
    EXPECT_TRUE(fileText().contains(
        QLatin1String("\r\n[HKEY_CURRENT_USER\\Software\\Quv\\LogoSaver]\r\n")));
    EXPECT_TRUE(store().openKey(kKey, false));
    EXPECT_TRUE(store().openKey(QStringLiteral("software\\QUV\\logosaver"), false));
    // Parents exist as soon as a key below them does; siblings do not.
    EXPECT_TRUE(store().openKey(QStringLiteral("Software\\Quv"), false));
    // "Logo" is a prefix of LogoSaver but matches nothing, so lookup compares whole path parts. A
    // child of LogoSaver that was never created does not exist either.
    EXPECT_FALSE(store().openKey(QStringLiteral("Software\\Quv\\Logo"), false));
    EXPECT_FALSE(store().openKey(QStringLiteral("Software\\Quv\\LogoSaver\\Logos"), false));

    // Creating the key again under another spelling adds no second header. The case-insensitive
    // count finds exactly one "LogoSaver]".
    createKey(QStringLiteral("SOFTWARE\\quv\\LOGOSAVER"));
    EXPECT_EQ(fileText().count(QLatin1String("LogoSaver]"), Qt::CaseInsensitive), 1);
}

// A key path containing a newline is refused before anything is written: the error text is set and
// the file is not created.
TEST_F(SettingsStoreTest, KeyNameWithAControlCharacterIsRefused)
{
    QString error;
    EXPECT_FALSE(store().openKey(QStringLiteral("Software\\Bad\nName"), true, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(filePath()));
}

// Rewriting "a" leaves it between b and c instead of moving it to the end, so the order is that of
// first writes, not sorted order. Deleting a name that is already gone fails, and the error quotes
// the name.
TEST_F(SettingsStoreTest, ValuesKeepWriteOrderAndTheirPlaceWhenRewritten)
{
    SettingsKey key = createKey();
    for (const char* name : {"b", "a", "c"})
        ASSERT_TRUE(key.writeInteger(QLatin1String(name), 1));
    ASSERT_TRUE(key.writeInteger(QStringLiteral("a"), 2));
    EXPECT_EQ(key.valueNames(), (QStringList{"b", "a", "c"}));
    EXPECT_EQ(key.readInteger(QStringLiteral("a")), 2);

    ASSERT_TRUE(key.deleteValue(QStringLiteral("b")));
    EXPECT_EQ(key.valueNames(), (QStringList{"a", "c"}));
    EXPECT_FALSE(key.deleteValue(QStringLiteral("b")));
    EXPECT_TRUE(key.errorString().contains(QLatin1String("\"b\"")))
        << key.errorString().toStdString();

    for (const QString& name : key.valueNames())
        ASSERT_TRUE(key.deleteValue(name));
    // Once every value is deleted, new writes start a fresh order. The check shows 0, 1, 2 with no
    // trace of the earlier names.
    for (const char* name : {"0", "1", "2"})
        ASSERT_TRUE(key.writeString(QLatin1String(name), QLatin1String(name)));
    EXPECT_EQ(key.valueNames(), (QStringList{"0", "1", "2"}));
}

// A write under another spelling replaces the existing value, but valueNames keeps the spelling of
// the first write, "LogoSize". Deleting also matches without case.
TEST_F(SettingsStoreTest, ValueNamesCompareWithoutCaseAndKeepTheirFirstSpelling)
{
    SettingsKey key = createKey();
    ASSERT_TRUE(key.writeInteger(QStringLiteral("LogoSize"), 3));
    EXPECT_EQ(key.readInteger(QStringLiteral("logosize")), 3);
    ASSERT_TRUE(key.writeInteger(QStringLiteral("LOGOSIZE"), 4));
    EXPECT_EQ(key.valueNames(), QStringList{QStringLiteral("LogoSize")});
    EXPECT_EQ(key.readInteger(QStringLiteral("LogoSize")), 4);
    ASSERT_TRUE(key.deleteValue(QStringLiteral("logoSIZE")));
    EXPECT_TRUE(key.valueNames().isEmpty());
}

// A file as regedit or a person writes it; continuation lines and hex values must come back
// exactly as they were.
const char* const kExport[] = {
    "Windows Registry Editor Version 5.00",
    "",
    "; made by hand",
    "[HKEY_LOCAL_MACHINE\\Software\\Other]",
    "\"Kept\"=\"elsewhere\"",
    "",
    "[HKEY_CURRENT_USER\\Software\\Quv\\LogoSaver]",
    "\"Speed\"=dword:0000000a",
    "\"Path\"=\"C:\\\\LOGO.SYS\"",
    "\"Blob\"=hex:01,02,03,\\",
    "  04,05",
    "\"Expand\"=hex(2):25,00,00,00",
    "\"Gone\"=-",
    "\"Long\"=\"first \\",
    "    second\"",
    "",
    "[-HKEY_CURRENT_USER\\Software\\Quv\\Old]",
    "\"Orphan\"=dword:00000001",
    "",
    "[HKEY_CURRENT_USER\\Software\\Quv\\Drives]",
    "@=\"default\"",
    "\"C\"=\"/mnt/win98\"",
};

// Joins kExport with the given line end, putting one after the last line as well, so the text
// always ends in a line end.
QByteArray exportText(const char* lineEnd)
{
    QByteArray text;
    for (const char* line : kExport)
        text += QByteArray(line) + lineEnd;
    return text;
}

// The same export is read in four forms: CRLF, LF, CR-only and UTF-16LE with its byte order mark.
// Every form must give the same values, the same names and the same missing keys.
TEST_F(SettingsStoreTest, RegeditExportIsReadInEveryLineEndAndEncoding)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
    };
    // The CRLF text is decoded to a QString so its UTF-16 code units can be copied raw behind the
    // FF FE mark. The byte count is size() times 2 because each unit takes two bytes.
    const QString crlf = QString::fromUtf8(exportText("\r\n"));
    QByteArray utf16("\xff\xfe", 2);
    utf16.append(reinterpret_cast<const char*>(crlf.utf16()), crlf.size() * 2);
    const Case cases[] = {{"crlf", exportText("\r\n")},
                          {"lf", exportText("\n")},
                          {"crOnly", exportText("\r")},
                          {"utf16", utf16}};

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(filePath(), c.bytes);
        const auto key = store().openKey(kKey, false);
        ASSERT_TRUE(key);
        // dword:0000000a reads as 10. Long is joined across its continuation with the next line's
        // leading spaces dropped, giving "first second".
        EXPECT_EQ(key->readInteger(QStringLiteral("Speed")), 10);
        EXPECT_EQ(key->readString(QStringLiteral("Path")), QStringLiteral("C:\\LOGO.SYS"));
        EXPECT_EQ(key->readString(QStringLiteral("Long")), QStringLiteral("first second"));
        // hex and hex(2) values are neither integers nor strings, so both readers give nullopt.
        // "Gone"=- also reads as nothing and, unlike Blob and Expand, is left out of valueNames.
        for (const char* neither : {"Blob", "Expand", "Gone"}) {
            EXPECT_EQ(key->readInteger(QLatin1String(neither)), std::nullopt) << neither;
            EXPECT_EQ(key->readString(QLatin1String(neither)), std::nullopt) << neither;
        }
        EXPECT_EQ(key->valueNames(), (QStringList{"Speed", "Path", "Blob", "Expand", "Long"}));

        // The Drives section comes after a deleted key and its orphan value, yet it still reads.
        // Its @ line is the default value, and "c" finds "C" because names ignore case.
        const auto drives = store().openKey(QStringLiteral("Software\\Quv\\Drives"), false);
        ASSERT_TRUE(drives);
        EXPECT_EQ(drives->readString(QString()), QStringLiteral("default"));
        EXPECT_EQ(drives->readString(QStringLiteral("c")), QStringLiteral("/mnt/win98"));

        // A key under a [- header cannot be opened, and neither can a key that exists only under
        // HKEY_LOCAL_MACHINE.
        EXPECT_FALSE(store().openKey(QStringLiteral("Software\\Quv\\Old"), false));
        EXPECT_FALSE(store().openKey(QStringLiteral("Software\\Other"), false));
    }
}

// Turns UTF-8 text into UTF-16 bytes with the FF FE mark, the same form as the utf16 case above,
// so expected bytes can be built in that encoding too.
QByteArray utf16Le(const QByteArray& utf8)
{
    const QString text = QString::fromUtf8(utf8);
    return QByteArray("\xff\xfe", 2) +
           QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// The expected bytes match the whole file, so the write must touch only two places. Speed's line
// becomes 0000000b, which is 11. New is inserted after the key's last value line. Comments, the
// HKLM section, hex lines, deletion markers, blank lines, line ends and the UTF-16 encoding all
// keep their exact bytes.
TEST_F(SettingsStoreTest, WriteChangesOnlyTheLinesOfTheValuesWritten)
{
    // The export with Speed rewritten and New added after the key's last value.
    QByteArray changed;
    for (const char* line : kExport) {
        // line is the loop's own pointer copy, so pointing it at another string changes only what
        // this iteration appends.
        if (QByteArray(line) == "\"Speed\"=dword:0000000a")
            line = "\"Speed\"=dword:0000000b";
        changed += QByteArray(line) + '\n';
        // New must follow "    second\"", the continuation that ends Long, not Long's first line.
        // The store must therefore treat a value and its continuation lines as one unit.
        if (QByteArray(line) == "    second\"")
            changed += "\"New\"=dword:00000001\n";
    }
    struct Case
    {
        const char* name;
        QByteArray before;
        QByteArray after;
    };
    // The lambda takes text by value, so replace works on a copy and changed itself keeps its LF
    // ends.
    const auto withEnds = [](QByteArray text, const char* end) { return text.replace('\n', end); };
    const Case cases[] = {
        {"crlf", exportText("\r\n"), withEnds(changed, "\r\n")},
        {"lf", exportText("\n"), changed},
        {"crOnly", exportText("\r"), withEnds(changed, "\r")},
        {"utf16", utf16Le(exportText("\r\n")), utf16Le(withEnds(changed, "\r\n"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(filePath(), c.before);
        auto key = store().openKey(kKey, false);
        ASSERT_TRUE(key);
        ASSERT_TRUE(key->writeInteger(QStringLiteral("Speed"), 11));
        ASSERT_TRUE(key->writeInteger(QStringLiteral("New"), 1));
        EXPECT_EQ(readFile(filePath()), c.after);
        // Long still reads as one joined string after the rewrite, so its continuation was kept
        // intact.
        EXPECT_EQ(key->readString(QStringLiteral("Long")), QStringLiteral("first second"));
    }
}

// This file is not valid UTF-8 and holds bytes the code page leaves undefined. The string line is
// read as Windows-1252, and a later write must carry every original byte through unchanged.
TEST_F(SettingsStoreTest, StringsAreWindows1252AndForeignBytesSurviveAWrite)
{
    // As Windows 9x exports: ANSI bytes that are no UTF-8, and bytes no code page defines.
    const QByteArray foreign = "REGEDIT4\r\n"
                               "\r\n"
                               "[HKEY_LOCAL_MACHINE\\Software\\Other]\r\n"
                               "\"Caf\xe9\"=\"na\xefve \x80\"\r\n"
                               "\"Odd\"=hex:\xff\xfe\x81\r\n"
                               "\r\n"
                               "[HKEY_CURRENT_USER\\Software\\Other]\r\n"
                               "\"Name\"=\"Caf\xe9 \x80\"\r\n";
    writeFile(filePath(), foreign);
    const auto other = store().openKey(QStringLiteral("Software\\Other"), false);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->readString(QStringLiteral("Name")), QStringLiteral("Café €"));

    // Logo_Utility does not exist yet, so the store appends it. The prefix check in the loop
    // proves everything written goes after the original text.
    SettingsKey key = createKey(QStringLiteral("Software\\Quv\\Logo_Utility"));
    struct Case
    {
        const char* name;
        QString value;
        QByteArray bytes; // as the value's line holds it
    };
    // What the store writes for a string depends on whether it reads back the same. If every
    // character is in Windows-1252 and those bytes would not read as different UTF-8, it writes
    // Windows-1252. Otherwise it writes UTF-8. Each case checks both the bytes written and the
    // read-back.
    const Case cases[] = {
        {"ascii", QStringLiteral("plain"), "\"plain\""},
        {"windows1252", QStringLiteral("Zoë €"), "\"Zo\xeb \x80\""},
        // Outside the code page: UTF-8, which a line that is valid UTF-8 is read as.
        {"beyondTheCodePage", QStringLiteral("логотип"), "\"логотип\""},
        // In the code page, but its bytes would read as UTF-8 ("é"): UTF-8 keeps it whole.
        {"lookingLikeUtf8", QStringLiteral("Ã©"), "\"\xc3\x83\xc2\xa9\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same name is written in every case, so its line is replaced in place. The foreign
        // text must still be a byte-exact prefix after each write.
        ASSERT_TRUE(key.writeString(QStringLiteral("LastRun"), c.value));
        const QByteArray written = readFile(filePath());
        EXPECT_TRUE(written.startsWith(foreign));
        EXPECT_TRUE(written.contains("\"LastRun\"=" + c.bytes + "\r\n"));
        EXPECT_EQ(key.readString(QStringLiteral("LastRun")), c.value);
    }
}

// Collects the warnings of a scope.
class WarningCatcher
{
public:
    // Installs its own handler and keeps the previous one, which the destructor puts back. Qt
    // message handlers are plain function pointers with no object to reach, so the list lives in a
    // function-local static that all catchers share. Clearing it here drops whatever an earlier
    // catcher collected.
    WarningCatcher() : m_previous(qInstallMessageHandler(&WarningCatcher::handle))
    {
        messages().clear();
    }
    ~WarningCatcher() { qInstallMessageHandler(m_previous); }
    static QStringList& messages()
    {
        static QStringList list;
        return list;
    }

private:
    // Only warnings are kept. Messages of other types are dropped here and are not passed on to
    // the previous handler.
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type == QtWarningMsg)
            messages().append(text);
    }
    QtMessageHandler m_previous;
};

struct HandEditedCase
{
    const char* name;
    QByteArray before;
    // After "X"=dword:00000001 is written under Software\T.
    QByteArray after;
    std::vector<int> skipped;
};

void PrintTo(const HandEditedCase& c, std::ostream* out)
{
    *out << c.name;
}

class SettingsStoreHandEdited : public SettingsStoreTest,
                                public ::testing::WithParamInterface<HandEditedCase>
{};

// The file must come out byte for byte as after, with X placed after T's last value. Every line
// the store could not read is kept where it was.
TEST_P(SettingsStoreHandEdited, KeepsEveryLineAndSaysOnceWhichAreSkipped)
{
    // Each case has a file of its own, so that its warnings are new to this process.
    const QString path = m_dir.filePath(QLatin1String(GetParam().name) + QLatin1String(".reg"));
    writeFile(path, GetParam().before);
    WarningCatcher warnings;
    // Software\T already exists in most cases; in trailingBackslashAtTheEnd the store appends it.
    auto key = SettingsStore(path).openKey(QStringLiteral("Software\\T"), true);
    ASSERT_TRUE(key);
    ASSERT_TRUE(key->writeInteger(QStringLiteral("X"), 1)) << key->errorString().toStdString();
    EXPECT_EQ(readFile(path), GetParam().after);
    EXPECT_EQ(key->readInteger(QStringLiteral("X")), 1);

    QStringList expected;
    // Builds "path:line: skipped " for each expected line number, the form the store's warnings
    // begin with.
    for (const int number : GetParam().skipped)
        expected.append(QStringLiteral("%1:%2: skipped ").arg(path).arg(number));
    QStringList seen = warnings.messages();
    for (QString& message : seen)
        message = message.left(message.indexOf(QLatin1String("skipped ")) + 8);
    EXPECT_EQ(seen, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsStoreHandEdited,
    ::testing::Values(
        HandEditedCase{"keyLineWithoutBracket",
                       "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\T]\n\"A\"=\"1\"\n\n"
                       "[HKEY_CURRENT_USER\\Software\\U\n\"B\"=\"2\"\n\"C\"=\"3\"\n",
                       "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\T]\n\"A\"=\"1\"\n"
                       "\"X\"=dword:00000001\n\n"
                       "[HKEY_CURRENT_USER\\Software\\U\n\"B\"=\"2\"\n\"C\"=\"3\"\n",
                       {6}},
        HandEditedCase{"valueWithoutQuotes",
                       "REGEDIT4\r\n[HKEY_CURRENT_USER\\Software\\Quv\\Drives]\r\nC=/mnt/win98\r\n"
                       "[HKEY_CURRENT_USER\\Software\\T]\r\n\"A\"=\"1\"\r\n",
                       "REGEDIT4\r\n[HKEY_CURRENT_USER\\Software\\Quv\\Drives]\r\nC=/mnt/win98\r\n"
                       "[HKEY_CURRENT_USER\\Software\\T]\r\n\"A\"=\"1\"\r\n"
                       "\"X\"=dword:00000001\r\n",
                       {3}},
        HandEditedCase{"commentsAndDeletions",
                       "REGEDIT4\n; mine\n[-HKEY_CURRENT_USER\\Software\\Old]\n\"O\"=dword:1\n"
                       "[HKEY_CURRENT_USER\\Software\\T]\n\"A\"=\"1\"\n; after A\n\n"
                       "; before U\n[HKEY_CURRENT_USER\\Software\\U]\n",
                       "REGEDIT4\n; mine\n[-HKEY_CURRENT_USER\\Software\\Old]\n\"O\"=dword:1\n"
                       "[HKEY_CURRENT_USER\\Software\\T]\n\"A\"=\"1\"\n\"X\"=dword:00000001\n"
                       "; after A\n\n; before U\n[HKEY_CURRENT_USER\\Software\\U]\n",
                       {}},
        HandEditedCase{"crOnlyLineEnds",
                       "REGEDIT4\r\r[HKEY_CURRENT_USER\\Software\\T]\r\"A\"=\"1\"\r\r",
                       "REGEDIT4\r\r[HKEY_CURRENT_USER\\Software\\T]\r\"A\"=\"1\"\r"
                       "\"X\"=dword:00000001\r\r",
                       {}},
        // The value's line goes on in the next, which is a key line: it is no continuation.
        HandEditedCase{"trailingBackslashBeforeAKey",
                       "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\U]\n\"Dir\"=\"C:\\\\LOGOS\\\\\n"
                       "[HKEY_CURRENT_USER\\Software\\T]\n",
                       "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\U]\n\"Dir\"=\"C:\\\\LOGOS\\\\\n"
                       "[HKEY_CURRENT_USER\\Software\\T]\n\"X\"=dword:00000001\n",
                       {4}},
        // No line end after the last line: the new key's line must not join it.
        HandEditedCase{"trailingBackslashAtTheEnd",
                       "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\U]\r\n"
                       "\"Dir\"=\"C:\\\\LOGOS\\\\",
                       "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\U]\r\n"
                       "\"Dir\"=\"C:\\\\LOGOS\\\\\r\n\r\n[HKEY_CURRENT_USER\\Software\\T]\r\n"
                       "\"X\"=dword:00000001\r\n",
                       {4}},
        HandEditedCase{"valueBeforeAnyKey",
                       "REGEDIT4\n\"V\"=dword:00000001\n[HKEY_CURRENT_USER\\Software\\T]",
                       "REGEDIT4\n\"V\"=dword:00000001\n[HKEY_CURRENT_USER\\Software\\T]\n"
                       "\"X\"=dword:00000001\n",
                       {2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, RepeatedStartsAfterATrailingBackslashAddTheKeyOnce)
{
    writeFile(filePath(), "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Quv\\Logo_Utility]\r\n"
                          "\"Dir\"=\"C:\\\\LOGOS\\\\");
    for (const char* day : {"1/1/99", "2/1/99", "3/1/99"}) {
        SettingsKey key = createKey(QStringLiteral("Software\\Quv\\Logo_Utility"));
        ASSERT_TRUE(key.writeString(QStringLiteral("LastRun"), QLatin1String(day)));
        EXPECT_EQ(key.readString(QStringLiteral("LastRun")), QLatin1String(day));
    }
    EXPECT_EQ(fileText().count(QLatin1String("Logo_Utility]")), 1);
    EXPECT_EQ(fileText().count(QLatin1String("LastRun")), 1);
    EXPECT_TRUE(fileText().endsWith(QLatin1String("\r\n")));
}

// v and w are the expected reads of V and W after the damaged body. nullopt means the line
// carrying that value cannot be parsed.
struct DamagedCase
{
    const char* name;
    const char* body;
    std::optional<qint32> v;
    std::optional<QString> w;
};

void PrintTo(const DamagedCase& c, std::ostream* out)
{
    *out << c.name;
}

class SettingsStoreDamagedFile : public SettingsStoreTest,
                                 public ::testing::WithParamInterface<DamagedCase>
{};

// Each body follows a key line of Software\T; V and W are what reads as far as the file parses.
TEST_P(SettingsStoreDamagedFile, ReadsWhatItCan)
{
    // The body directly follows T's header, so every value line in it would belong to T if it
    // parsed.
    writeFile(filePath(),
              QByteArray("REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\T]\n") + GetParam().body);
    auto key = store().openKey(QStringLiteral("Software\\T"), false);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->readInteger(QStringLiteral("V")), GetParam().v);
    EXPECT_EQ(key->readString(QStringLiteral("W")), GetParam().w);

    // A write into it keeps what could be read.
    ASSERT_TRUE(key->writeInteger(QStringLiteral("X"), 1)) << key->errorString().toStdString();
    EXPECT_EQ(key->readInteger(QStringLiteral("V")), GetParam().v);
    EXPECT_EQ(key->readString(QStringLiteral("W")), GetParam().w);
}

// In these cases, a bad line costs only itself: garbage and "}{" lines are passed over. In
// unterminatedString the broken W does not swallow the V line after it. textAfterString rejects
// the whole W line, while "dword:1" with fewer digits still reads as 1. In badDwordDigits and
// dwordTooLong, a non-hex digit or a ninth digit loses V.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsStoreDamagedFile,
    ::testing::Values(
        DamagedCase{"garbageLines",
                    "\x01\xff\xfe\x7f garbage\n\"V\"=dword:00000005\n}{\n\"W\"=\"ok\"\n", 5,
                    QStringLiteral("ok")},
        DamagedCase{"unterminatedString", "\"W\"=\"abc\n\"V\"=dword:00000001\n", 1, std::nullopt},
        DamagedCase{"textAfterString", "\"W\"=\"abc\" junk\n\"V\"=dword:1\n", 1, std::nullopt},
        DamagedCase{"unterminatedName", "\"V=dword:00000001\n\"W\"=\"ok\"\n", std::nullopt,
                    QStringLiteral("ok")},
        DamagedCase{"badDwordDigits", "\"V\"=dword:0000000g\n\"W\"=\"ok\"\n", std::nullopt,
                    QStringLiteral("ok")},
        DamagedCase{"dwordTooLong", "\"V\"=dword:000000001\n\"W\"=\"ok\"\n", std::nullopt,
                    QStringLiteral("ok")},
        DamagedCase{"keyLineWithoutBracket",
                    "\"W\"=\"ok\"\n[HKEY_CURRENT_USER\\Software\\U\n\"V\"=dword:00000002\n",
                    std::nullopt, QStringLiteral("ok")},
        DamagedCase{"truncatedLastLine", "\"W\"=\"ok\"\n\"V\"=dwo", std::nullopt,
                    QStringLiteral("ok")},
        DamagedCase{"endsInContinuation", "\"W\"=\"ok\"\n\"V\"=hex:01,\\", std::nullopt,
                    QStringLiteral("ok")},
        DamagedCase{"cutInsideUtf8", "\"V\"=dword:00000003\n\"W\"=\"\xd0", 3, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// A value line before any header belongs to no key, so T, which follows it, lists nothing.
TEST_F(SettingsStoreTest, ValueBeforeAnyKeyBelongsToNone)
{
    writeFile(filePath(), "\"V\"=dword:00000001\n[HKEY_CURRENT_USER\\Software\\T]\n");
    const auto key = store().openKey(QStringLiteral("Software\\T"), false);
    ASSERT_TRUE(key);
    EXPECT_TRUE(key->valueNames().isEmpty());
}

// Two store objects on one file write in turns. second was opened before a was written, yet first
// ends with a, b and c, so each write starts from the file as it is now and does not overwrite it
// with an older copy.
TEST_F(SettingsStoreTest, TwoStoresWritingInTurnKeepEachOthersValues)
{
    SettingsKey first = createKey();
    SettingsKey second = SettingsStore(filePath()).openKey(kKey, false).value();
    ASSERT_TRUE(first.writeInteger(QStringLiteral("a"), 1));
    ASSERT_TRUE(second.writeInteger(QStringLiteral("b"), 2));
    ASSERT_TRUE(first.writeString(QStringLiteral("c"), QStringLiteral("3")));
    EXPECT_EQ(first.valueNames(), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(second.readString(QStringLiteral("c")), QStringLiteral("3"));
}

// Three threads, each with its own store, write 20 distinct names at once. After they finish, all
// 60 must be present with their own numbers, so concurrent writes do not overwrite each other.
TEST_F(SettingsStoreTest, ParallelWritersLoseNothing)
{
    constexpr int kWriters = 3;
    constexpr int kValues = 20;
    createKey();
    std::vector<std::thread> writers;
    // Each thread counts failures only at its own index w, so no two threads write the same
    // element.
    std::vector<int> failures(kWriters, 0);
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([&, w] {
            SettingsKey key = SettingsStore(filePath()).openKey(kKey, false).value();
            for (int i = 0; i < kValues; ++i) {
                // w * 1000 + i gives every value its own number; for example, writer 2's value 7
                // is 2007.
                if (!key.writeInteger(QStringLiteral("w%1v%2").arg(w).arg(i), w * 1000 + i))
                    ++failures[w];
            }
        });
    }
    for (std::thread& writer : writers)
        writer.join();

    EXPECT_EQ(failures, std::vector<int>(kWriters, 0));
    // The key already exists, so createKey here only opens it.
    const SettingsKey key = createKey();
    EXPECT_EQ(key.valueNames().size(), kWriters * kValues);
    for (int w = 0; w < kWriters; ++w) {
        for (int i = 0; i < kValues; ++i)
            EXPECT_EQ(key.readInteger(QStringLiteral("w%1v%2").arg(w).arg(i)), w * 1000 + i);
    }
}

// The snapshot copies only the listed keys. A listed key that does not exist, Software\None, is
// not an error. Later writes to the file are not seen through the snapshot.
TEST_F(SettingsStoreTest, SnapshotAnswersFromWhatWasReadAndKeepsOnlyItsKeys)
{
    SettingsKey saver = createKey();
    ASSERT_TRUE(saver.writeInteger(QStringLiteral("LogoSize"), 2));
    SettingsKey logos = createKey(kKey + QStringLiteral("\\Logos"));
    ASSERT_TRUE(logos.writeString(QStringLiteral("0"), QStringLiteral("/a.sys")));
    ASSERT_TRUE(logos.writeString(QStringLiteral("1"), QStringLiteral("/b.sys")));
    SettingsKey other = createKey(QStringLiteral("Software\\Other"));
    ASSERT_TRUE(other.writeInteger(QStringLiteral("N"), 1));

    QString error;
    const SettingsStore snapshot = store().snapshot(
        {kKey, kKey + QStringLiteral("\\Logos"), QStringLiteral("Software\\None")}, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_TRUE(snapshot.isSnapshot());
    // Changes made afterwards are not seen.
    ASSERT_TRUE(saver.writeInteger(QStringLiteral("LogoSize"), 5));
    ASSERT_TRUE(logos.writeString(QStringLiteral("2"), QStringLiteral("/c.sys")));
    EXPECT_EQ(snapshot.openKey(kKey, false)->readInteger(QStringLiteral("LogoSize")), 2);
    const auto list = snapshot.openKey(kKey + QStringLiteral("\\Logos"), false);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->valueNames(), (QStringList{"0", "1"}));
    EXPECT_EQ(list->readString(QStringLiteral("1")), QStringLiteral("/b.sys"));
    // Keys not asked for, and keys that do not exist, are missing.
    EXPECT_FALSE(snapshot.openKey(QStringLiteral("Software\\Other"), false));
    EXPECT_FALSE(snapshot.openKey(QStringLiteral("Software\\None"), false));
}

// Through a snapshot, creating a key fails. Opening an existing key with create set succeeds, but
// its writes fail, and applying a batch fails too. Both errors name the file, and the file's bytes
// stay the same.
TEST_F(SettingsStoreTest, SnapshotRefusesWritesAndNamesTheFile)
{
    createKey();
    const SettingsStore snapshot = store().snapshot({kKey});
    const QByteArray before = readFile(filePath());
    QString error;
    EXPECT_FALSE(snapshot.openKey(QStringLiteral("Software\\New"), true, &error));
    EXPECT_TRUE(error.contains(filePath())) << error.toStdString();
    auto key = snapshot.openKey(kKey, true);
    ASSERT_TRUE(key);
    EXPECT_FALSE(key->writeInteger(QStringLiteral("N"), 1));
    EXPECT_TRUE(key->errorString().contains(filePath())) << key->errorString().toStdString();
    SettingsBatch batch;
    batch.writeInteger(kKey, QStringLiteral("N"), 1);
    EXPECT_FALSE(snapshot.apply(batch, &error));
    EXPECT_EQ(readFile(filePath()), before);
}

// Snapshotting a missing file gives an empty store with no error, and the file is not created.
TEST_F(SettingsStoreTest, SnapshotOfAMissingFileIsEmpty)
{
    QString error;
    const SettingsStore snapshot = store().snapshot({kKey}, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_FALSE(snapshot.openKey(kKey, false));
    EXPECT_FALSE(QFile::exists(filePath()));
}

// clearKey followed by writes replaces a key's whole value list. After the second batch only "0"
// remains, so the clear removed 1 to 4 from the first batch. LogoSize and the separate key
// Software\Other are left untouched.
TEST_F(SettingsStoreTest, BatchReplacesAListAndWritesValuesInOneGo)
{
    SettingsKey other = createKey(QStringLiteral("Software\\Other"));
    ASSERT_TRUE(other.writeInteger(QStringLiteral("N"), 7));
    const QString list = kKey + QStringLiteral("\\Logos");
    SettingsBatch first;
    first.writeInteger(kKey, QStringLiteral("LogoSize"), 3);
    first.clearKey(list);
    for (int i = 0; i < 5; ++i)
        first.writeString(list, QString::number(i), QStringLiteral("/old/%1.sys").arg(i));
    QString error;
    ASSERT_TRUE(store().apply(first, &error)) << error.toStdString();

    SettingsBatch second;
    second.clearKey(list);
    second.writeString(list, QStringLiteral("0"), QStringLiteral("/new.sys"));
    ASSERT_TRUE(store().apply(second, &error)) << error.toStdString();

    const auto logos = store().openKey(list, false);
    ASSERT_TRUE(logos);
    EXPECT_EQ(logos->valueNames(), QStringList{"0"});
    EXPECT_EQ(logos->readString(QStringLiteral("0")), QStringLiteral("/new.sys"));
    EXPECT_EQ(store().openKey(kKey, false)->readInteger(QStringLiteral("LogoSize")), 3);
    EXPECT_EQ(other.readInteger(QStringLiteral("N")), 7);

    // Cleared empty, the key stays.
    SettingsBatch clear;
    clear.clearKey(list);
    ASSERT_TRUE(store().apply(clear));
    ASSERT_TRUE(store().openKey(list, false));
    EXPECT_TRUE(store().openKey(list, false)->valueNames().isEmpty());
}

// Two threads each apply a batch that clears the list and writes 300 entries. After every round
// the list must equal one writer's list exactly and in order, never a mix of the two, so each
// batch is applied as one step. Three rounds give interleaving more chances to show.
TEST_F(SettingsStoreTest, ParallelBatchesLeaveOneWholeList)
{
    constexpr int kWriters = 2;
    constexpr int kEntries = 300;
    const QString list = kKey + QStringLiteral("\\Logos");
    std::vector<QStringList> lists(kWriters);
    for (int w = 0; w < kWriters; ++w) {
        for (int i = 0; i < kEntries; ++i)
            lists[std::size_t(w)] << QStringLiteral("/writer%1/%2.sys").arg(w).arg(i);
    }
    for (int round = 0; round < 3; ++round) {
        std::vector<std::thread> writers;
        std::vector<bool> written(kWriters, false);
        for (int w = 0; w < kWriters; ++w) {
            writers.emplace_back([&, w] {
                SettingsBatch batch;
                batch.clearKey(list);
                for (int i = 0; i < kEntries; ++i)
                    batch.writeString(list, QString::number(i), lists[std::size_t(w)][i]);
                written[std::size_t(w)] = SettingsStore(filePath()).apply(batch);
            });
        }
        for (std::thread& writer : writers)
            writer.join();
        EXPECT_EQ(written, std::vector<bool>(kWriters, true));
        const auto key = store().openKey(list, false);
        ASSERT_TRUE(key);
        QStringList stored;
        // A missing value becomes an empty string, which matches no entry, so the comparison below
        // fails rather than skipping it.
        for (const QString& name : key->valueNames())
            stored << key->readString(name).value_or(QString());
        EXPECT_TRUE(stored == lists[0] || stored == lists[1])
            << "round " << round << ": " << stored.size() << " entries, first "
            << stored.value(0).toStdString();
    }
}

// With QUV_REGISTRY set, defaultPath and a default-built store both use it as given, and creating
// a key makes that file. The braces end the first ScopedEnv before the second is made.
TEST_F(SettingsStoreTest, DefaultPathComesFromTheEnvironment)
{
    const QString named = m_dir.filePath(QStringLiteral("named.reg"));
    {
        ScopedEnv registry("QUV_REGISTRY", QFile::encodeName(named));
        EXPECT_EQ(SettingsStore::defaultPath(), named);
        SettingsStore store;
        EXPECT_EQ(store.filePath(), named);
        ASSERT_TRUE(store.openKey(kKey, true));
        EXPECT_TRUE(QFileInfo::exists(named));
    }
    // With QUV_REGISTRY given an empty value and XDG_CONFIG_HOME set, the default becomes
    // quv/user.reg under that folder.
    ScopedEnv registry("QUV_REGISTRY", QByteArray());
    ScopedEnv config("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path()));
    EXPECT_EQ(SettingsStore::defaultPath(), m_dir.filePath(QStringLiteral("quv/user.reg")));
}

// Both missing folders on the way to the file are created. Masking st_mode with 0777 keeps only
// the permission bits, which must be 0700: read, write and search for the owner alone.
TEST_F(SettingsStoreTest, MissingFoldersAreCreatedPrivate)
{
    const QString path = m_dir.filePath(QStringLiteral("a/b/user.reg"));
    ASSERT_TRUE(SettingsStore(path).openKey(kKey, true));
    for (const char* folder : {"a", "a/b"}) {
        struct stat info = {};
        ASSERT_EQ(
            ::stat(QFile::encodeName(m_dir.filePath(QLatin1String(folder))).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
    }
}

TEST_F(SettingsStoreTest, FailedWriteNamesTheFileAndTheReason)
{
    // A plain file where a folder should be stops even root.
    writeFile(m_dir.filePath(QStringLiteral("blocker")), "x");
    const QString path = m_dir.filePath(QStringLiteral("blocker/quv/user.reg"));
    QString error;
    EXPECT_FALSE(SettingsStore(path).openKey(kKey, true, &error));
    // The error names the plain file that blocks the path and includes the system's text for
    // ENOTDIR.
    EXPECT_TRUE(error.contains(m_dir.filePath(QStringLiteral("blocker")))) << error.toStdString();
    EXPECT_TRUE(error.contains(qt_error_string(ENOTDIR))) << error.toStdString();

    // A folder where the file should be: the rename at the end of a write fails.
    SettingsKey key = createKey();
    // The key was created first, so the file exists. It is then swapped for a folder of the same
    // name before the write.
    ASSERT_TRUE(QFile::remove(filePath()));
    ASSERT_TRUE(QDir().mkdir(filePath()));
    EXPECT_FALSE(key.writeInteger(QStringLiteral("N"), 1));
    EXPECT_TRUE(key.errorString().contains(filePath())) << key.errorString().toStdString();
}

} // namespace
} // namespace quv
