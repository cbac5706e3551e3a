// File names kept byte for byte through QString, and names made lossy by Qt found again.
#include "platform/file_io.h"
#include "platform/file_name.h"
#include "tests/support/file_bytes.h"
#include "tests/support/test_helpers.h"

#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace quv {
namespace {

// Checks that decodeFileName and encodeFileName carry file-name bytes through QString and back
// without loss. Valid UTF-8 decodes as text. Each byte outside valid UTF-8 becomes the lone low
// surrogate U+DC00 plus that byte, which encodes back to the same byte. The other tests use such
// names with the path helpers, writeWholeFile, localFileOf and decodeArguments. They also check
// that a name Qt shows with U+FFFD is accepted only while exactly one native file matches it.
TEST(FileName, EveryByteSurvivesTheRoundTrip)
{
    // The overlong slash, the encoded surrogate and the sequence beyond U+10FFFF are forbidden in
    // UTF-8. Each of their bytes is escaped on its own rather than decoded.
    const struct
    {
        const char* name;
        QByteArray bytes;
        QString text; // what the bytes decode to
    } cases[] = {
        {"ascii", "logo.sys", QStringLiteral("logo.sys")},
        {"utf-8", "caf\xc3\xa9 \xf0\x9f\x98\x80.sys", QStringLiteral(u"café 😀.sys")},
        {"windows-1252", "caf\xe9.sys", QStringLiteral(u"caf\xdce9.sys")},
        {"lone continuation", "\x80", QStringLiteral(u"\xdc80")},
        {"cut sequence", "a\xe2\x82", QStringLiteral(u"a\xdce2\xdc82")},
        {"overlong slash", "\xc0\xaf", QStringLiteral(u"\xdcc0\xdcaf")},
        {"encoded surrogate", "\xed\xb3\xa9", QStringLiteral(u"\xdced\xdcb3\xdca9")},
        {"beyond unicode", "\xf4\x90\x80\x80", QStringLiteral(u"\xdcf4\xdc90\xdc80\xdc80")},
        {"every high byte", QByteArray("\xff\xfe\xc1"), QStringLiteral(u"\xdcff\xdcfe\xdcc1")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decodeFileName(c.bytes), c.text) << c.name;
        EXPECT_EQ(encodeFileName(c.text), c.bytes) << c.name;
    }
    // All 256 byte values after a valid character, and a real pair of surrogates kept whole.
    QByteArray all("x");
    // Bytes 1 to 255 follow the leading "x". Byte 0 is not included.
    for (int b = 1; b < 256; ++b)
        all.append(char(b));
    EXPECT_EQ(encodeFileName(decodeFileName(all)), all);
    // A real pair, U+D83D then U+DC80, must encode as the four UTF-8 bytes of one character, not
    // as an escaped 0x80 after a lone high surrogate.
    EXPECT_EQ(encodeFileName(QStringLiteral(u"\xd83d\xdc80")), QByteArray("\xf0\x9f\x92\x80"));
}

TEST(FileName, FilesOpenByEveryForm)
{
    QTemporaryDir dir;
    test::NativeFiles created;
    const QByteArray folder = encodeFileName(dir.path());
    const QByteArray native = folder + "/caf\xe9.sys";
    ASSERT_TRUE(
        test::writeNativeFile(created.add(native.toStdString()), Bytes{'l', 'o', 'g', 'o'}));
    // lossy is the name as Qt shows the byte 0xE9, with U+FFFD. exact keeps that byte as U+DCE9.
    const QString lossy = dir.filePath(QStringLiteral(u"caf\xfffd.sys"));
    const QString exact = decodeFileName(native);

    for (const QString& path : {exact, lossy}) {
        // Both forms must lead to the same native bytes while only one file could match.
        EXPECT_EQ(nativePath(path), native.toStdString()) << path.toStdString();
        EXPECT_TRUE(isRegularFile(path));
        Bytes data;
        QString error;
        EXPECT_TRUE(readWholeFile(path, data, error)) << error.toStdString();
        EXPECT_EQ(data, (Bytes{'l', 'o', 'g', 'o'}));
    }
    // A URL keeps the byte as a percent escape.
    const QUrl url(QStringLiteral("file://") + QString::fromLatin1(native.toPercentEncoding("/")));
    // The percent escape %E9 must come back as U+DCE9, the same as decodeFileName gives. A
    // non-file URL gives an empty string.
    EXPECT_EQ(localFileOf(url), exact);
    EXPECT_TRUE(localFileOf(QUrl("https://example.org/a.sys")).isEmpty());

    // Written under its exact name, not under U+FFFD.
    QString error;
    created.add((folder + "/new\xe9.sys").toStdString());
    ASSERT_TRUE(writeWholeFile(decodeFileName(folder + "/new\xe9.sys"), Bytes{'x'}, error))
        << error.toStdString();
    EXPECT_EQ(test::readNativeFile((folder + "/new\xe9.sys").toStdString()), Bytes{'x'});

    // Two names that Qt shows alike are not guessed between.
    ASSERT_TRUE(
        test::writeNativeFile(created.add((folder + "/caf\xe8.sys").toStdString()), Bytes{'o'}));
    // After caf\xe8.sys is written, both native names look the same to Qt, so lossy no longer
    // resolves while exact still does.
    EXPECT_FALSE(isRegularFile(lossy));
    EXPECT_TRUE(isRegularFile(exact));
    EXPECT_FALSE(pathExists(dir.filePath("missing")));
    EXPECT_TRUE(isFolder(dir.path()));
}

TEST(FileName, ArgumentsKeepTheirBytes)
{
    const char* argv[] = {"program", "--as", "caf\xe9.sys", ""};
    // The program name is dropped, the Latin-1 byte is kept as U+DCE9, and the empty argument
    // stays an empty QString.
    EXPECT_EQ(decodeArguments(4, argv),
              (QStringList{"--as", QStringLiteral(u"caf\xdce9.sys"), QString()}));
}

} // namespace
} // namespace quv
