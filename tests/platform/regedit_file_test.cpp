// The REGEDIT4 text on its own: files that once broke the promise that a change of one value
// leaves every other key and value as it was read, kept as regression cases.
#include "platform/regedit_file.h"
#include "tests/support/regedit_keys.h"
#include "tests/support/test_helpers.h"

#include <gtest/gtest.h>

namespace quv {
namespace {

// Every key (of `keys`) and value of `before` reads the same in `after`, but for `name` under
// `keyPath`.
void expectUnchanged(const QStringList& keys, const RegeditFile& before, const RegeditFile& after,
                     const QString& keyPath, const QString& name)
{
    const auto others = [&](const QString& path, QStringList names) {
        if (path.compare(keyPath, Qt::CaseInsensitive) == 0)
            names.removeIf(
                [&](const QString& n) { return n.compare(name, Qt::CaseInsensitive) == 0; });
        return names;
    };
    for (const QString& path : keys) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(after.hasKey(path));
        const QStringList names = others(path, before.valueNames(path));
        EXPECT_EQ(names, others(path, after.valueNames(path)));
        for (const QString& value : names)
            EXPECT_EQ(before.valueData(path, value), after.valueData(path, value))
                << value.toStdString();
    }
}

// The bytes of a literal, zero bytes included.
template <std::size_t N> QByteArray bytes(const char (&text)[N])
{
    return QByteArray(text, qsizetype(N - 1));
}

struct FindingCase
{
    const char* name;
    QByteArray bytes;
};

void PrintTo(const FindingCase& c, std::ostream* out)
{
    *out << c.name;
}

class RegeditFileFindings : public ::testing::TestWithParam<FindingCase>
{};

TEST_P(RegeditFileFindings, SetAndRemoveLeaveTheRestAsRead)
{
    const QByteArray& bytes = GetParam().bytes;
    const RegeditFile file = RegeditFile::parse(bytes);
    EXPECT_EQ(file.toBytes(), bytes);
    // The key and the value that regedit_fuzzer chose for the input.
    const QStringList keys = test::regeditKeyPaths(bytes, file);
    const auto size = std::size_t(bytes.size());
    const QString keyPath = keys.isEmpty() || size % 3 == 0
                                ? QStringLiteral("HKEY_CURRENT_USER\\Software\\Quv\\Logo_Utility")
                                : keys.at(qsizetype(size % std::size_t(keys.size())));
    const QStringList names = file.valueNames(keyPath);
    const QString valueName =
        names.isEmpty() || size % 2 == 0 ? QStringLiteral("LastRun") : names.at(0);
    const QString text = RegeditFile::stringData(QStringLiteral("Zo\u00eb \"\\ \u043b"));

    RegeditFile changed = file;
    changed.setValue(keyPath, valueName, text);
    const RegeditFile reread = RegeditFile::parse(changed.toBytes());
    EXPECT_EQ(reread.valueData(keyPath, valueName), text);
    expectUnchanged(keys, file, reread, keyPath, valueName);

    RegeditFile removed = reread;
    ASSERT_TRUE(removed.removeValue(keyPath, valueName));
    const RegeditFile rereadRemoved = RegeditFile::parse(removed.toBytes());
    EXPECT_EQ(rereadRemoved.valueData(keyPath, valueName), std::nullopt);
    expectUnchanged(keys, file, rereadRemoved, keyPath, valueName);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RegeditFileFindings,
    ::testing::Values(
        // Removing LastRun left the line after it to the continuation of Blob's line.
        FindingCase{
            "removalBehindAContinuation",
            bytes("REGED1,0+,\\\r\n\xbeIT\xd0\xff\xff\xff\xff; by i\x00\x00\x00\x00\n"
                  "[tTy]\r\x0e\"Last=u/R\"0\"n1/99\"\r\n\"Blob\"=xex2:01,0+,\\\r\n"
                  " \"LastRun\"=,\"0/1/\"Bl\xbe\xbe\xbe\xbe\xbe\xbe\xbe\xbe\xbe\xbe\xbe \r\n"
                  "ob\"=hex:01,0+,\\\r\n"
                  "\xbe\xbe\xbe\xbe\xbe\xbe\xbe\xbe\xbe\xbe\xbe\xbe\xbe\xbe\xbe\xbe\xbe\xbe\xbe\xbe"
                  " \r\n")},
        // The blank line put in place of a removed value joined the lone CR before it.
        FindingCase{
            "blankLineAfterALoneCr",
            bytes("REG-EDI by i\x00\x00\x00\x00\n[ty]\r\x0e\n\"Blob\xde\xc2\x87\x94x2:01,0+,\\\r"
                  "\"LastRun\"=,EG-EDIT\xd0\xff\xff\xff\xff;R\"0\"n1/99\"\r\n\"B,0+,\\\r\n"
                  " \"LastRunBlob\xde\xc2\x87\x94x2:01,0+,\\\r\"LastRun\"=,EG-EDIT\xd0\xff\xff"
                  "\xff\xff;R\"0\"n1/99\"\r\n\"B,0+,\\\r\"=,\"0obR")},
        // A UTF-16 file cut inside a character: the byte completed for a line end read anew.
        FindingCase{"utf16CutInsideACharacter",
                    bytes("\xff\xfeR\x00"
                          "E\x00G\x00"
                          "E\x00"
                          "D\x00I\x00T\x00"
                          "4\x00\r\x00\n\x00"
                          "[\x00"
                          "A\x00]\x00\r\x00\n\x00@\x00=\x00\"\x00x\x00\"\x00\x8a\r\x00")}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quv
