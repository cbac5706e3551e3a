// Files read in place: their bytes, errors that name them, reads that fail half-way, and the
// conversion of a bitmap file through a mapping.
#include "core/logo_format.h"
#include "platform/file_io.h"
#include "platform/mapped_file.h"
#include "tests/support/bitmap_fixture.h"
#include "tests/support/test_helpers.h"

#include <QTemporaryDir>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quv {
namespace {

// Checks MappedFile, which gives a file's bytes as a ByteView without copying them into a buffer,
// using files written in a temporary folder. It also checks NormaliseFile, which converts a bitmap
// file read that way. The pattern helper makes content that changes with both the offset and the
// 4096-byte block, so a block read from the wrong place or as zeros does not match. openMapped and
// sameBytes adapt MappedFile's std::string interface to the Qt paths and arrays. The cut-short
// tests show that a truncated mapping reads zeros and reports intact() false, while a bus error in
// a mapping made elsewhere still kills the process.
QByteArray pattern(int size)
{
    QByteArray bytes(size, 0);
    for (int k = 0; k < size; ++k)
        bytes[k] = char(k * 7 + k / 4096);
    return bytes;
}

// The mapping of a file named as Qt names it, with an error that names the file.
std::unique_ptr<MappedFile> openMapped(const QString& path, QString& error)
{
    std::string reason;
    std::unique_ptr<MappedFile> file =
        MappedFile::open(QFile::encodeName(path).toStdString(), reason);
    if (!file)
        error = path + ": " + QString::fromStdString(reason);
    return file;
}

bool sameBytes(ByteView view, const QByteArray& bytes)
{
    return view.size() == std::size_t(bytes.size()) &&
           std::equal(view.begin(), view.end(),
                      reinterpret_cast<const std::uint8_t*>(bytes.data()));
}

TEST(MappedFile, ReadsTheFileAlsoWhereItsPagesWereGivenBack)
{
    QTemporaryDir dir;
    const QByteArray content = pattern(3 << 20);
    test::writeFile(dir.filePath("large.bmp"), content);
    test::writeFile(dir.filePath("empty.bmp"), {});
    QString error;
    const auto file = openMapped(dir.filePath("large.bmp"), error);
    ASSERT_TRUE(file) << error.toStdString();
    EXPECT_TRUE(sameBytes(file->bytes(), content));
    // After regions at 2 MB and 1 MB are released, the view must still read the original bytes,
    // and the file must stay intact.
    file->release(2 << 20);
    file->release(1 << 20);
    EXPECT_TRUE(sameBytes(file->bytes(), content));
    EXPECT_TRUE(file->intact());

    const auto empty = openMapped(dir.filePath("empty.bmp"), error);
    ASSERT_TRUE(empty);
    // An empty file maps to an empty view and still counts as intact.
    EXPECT_TRUE(empty->bytes().empty());
    EXPECT_TRUE(empty->intact());
}

TEST(MappedFile, RefusalsNameTheFileAndTheReason)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const std::pair<QString, QString> cases[] = {
        {dir.filePath("missing.bmp"), "No such file or directory"},
        {dir.path(), "Is a directory"},
        // Refused at once, not after waiting for a writer.
        {fifo, "Not a regular file"},
    };
    for (const auto& [path, reason] : cases) {
        QString error;
        EXPECT_FALSE(openMapped(path, error));
        EXPECT_EQ(error, path + ": " + reason);
    }
}

TEST(MappedFile, AFileCutShortMeanwhileReadsZerosAndIsNoLongerIntact)
{
    QTemporaryDir dir;
    const QByteArray content = pattern(1 << 20);
    test::writeFile(dir.filePath("cut.bmp"), content);
    test::writeFile(dir.filePath("whole.bmp"), content);
    QString error;
    const auto cut = openMapped(dir.filePath("cut.bmp"), error);
    const auto whole = openMapped(dir.filePath("whole.bmp"), error);
    ASSERT_TRUE(cut && whole);
    // cut.bmp shrinks to 10,000 bytes after it is mapped. Byte 100 still reads as written, bytes
    // past the new end read 0 instead of faulting, and intact() turns false. whole.bmp is
    // unaffected.
    ASSERT_EQ(::truncate(QFile::encodeName(dir.filePath("cut.bmp")).constData(), 10000), 0);
    EXPECT_EQ(cut->bytes()[100], std::uint8_t(content[100]));
    EXPECT_EQ(cut->bytes()[500000], 0);
    EXPECT_EQ(cut->bytes()[(1 << 20) - 1], 0);
    EXPECT_FALSE(cut->intact());
    EXPECT_TRUE(sameBytes(whole->bytes(), content));
    EXPECT_TRUE(whole->intact());
}

// A failed read of a mapping that is not ours still ends the program as it would without us.
TEST(MappedFileDeathTest, OtherBusErrorsStillEndTheProgram)
{
    QTemporaryDir dir;
    test::writeFile(dir.filePath("guarded.bmp"), pattern(8192));
    test::writeFile(dir.filePath("other.bmp"), pattern(8192));
    const QByteArray other = QFile::encodeName(dir.filePath("other.bmp"));
    // other.bmp is mapped with mmap directly, not through MappedFile, and then truncated to 0.
    // Reading byte 5000 therefore faults while guarded.bmp's mapping is open. The process must die
    // by SIGBUS, not exit. exit(1) is reached only if the truncation fails.
    EXPECT_EXIT(
        {
            QString error;
            [[maybe_unused]] const auto guarded = openMapped(dir.filePath("guarded.bmp"), error);
            const int fd = ::open(other.constData(), O_RDONLY);
            const auto* bytes = static_cast<volatile std::uint8_t*>(
                ::mmap(nullptr, 8192, PROT_READ, MAP_PRIVATE, fd, 0));
            if (::ftruncate(::open(other.constData(), O_WRONLY), 0) == 0)
                std::exit(bytes[5000]);
            std::exit(1);
        },
        testing::KilledBySignal(SIGBUS), "");
}

// Cuts the file short as the conversion begins, as another program might.
class CuttingProgress : public Progress
{
public:
    explicit CuttingProgress(QString path) : m_path(std::move(path)) {}
    // Truncates the input to 4096 bytes when the conversion calls show. The bitmap's pixels then
    // lie past the file's end while they are being read.
    void show(const std::string&) override
    {
        ::truncate(QFile::encodeName(m_path).constData(), 4096);
    }
    void position(int) override {}
    void step() override {}
    void hide() override {}

private:
    QString m_path;
};

TEST(NormaliseFile, ConvertsAsTheCoreDoesAndReportsReadsThatFail)
{
    QTemporaryDir dir;
    // The bitmap is 3000 by 2000, with the pixel at x, row set to x * 3 + row cut to a byte.
    const Bytes source = test::makeBitmap({.width = 3000, .height = 2000},
                                          [](int x, int row) { return std::uint8_t(x * 3 + row); });
    const QString path = dir.filePath("in.bmp");
    test::writeFile(
        path, QByteArray(reinterpret_cast<const char*>(source.data()), qsizetype(source.size())));
    NormalisedLogo result;
    QString error;
    ASSERT_TRUE(NormaliseFile(path, result, error)) << error.toStdString();
    // The logo made from the file must equal the one NormaliseBitmap makes from the same bytes in
    // memory.
    EXPECT_EQ(result.logo, NormaliseBitmap(source).logo);

    test::writeFile(dir.filePath("short.bmp"), "BM");
    // A two-byte file is not a read failure. NormaliseFile succeeds and reports kNotABitmap in
    // result.check.
    ASSERT_TRUE(NormaliseFile(dir.filePath("short.bmp"), result, error));
    EXPECT_EQ(result.check.code, kNotABitmap);

    CuttingProgress cutting(path);
    // The file is cut during the read, so the call fails with the read-error text and leaves
    // result.logo empty.
    EXPECT_FALSE(NormaliseFile(path, result, error, &cutting));
    EXPECT_EQ(error, path + ": Read error: the file was cut short or its disk failed while it "
                            "was being read");
    EXPECT_TRUE(result.logo.empty());
}

} // namespace
} // namespace quv
