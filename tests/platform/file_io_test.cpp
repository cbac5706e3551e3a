// Safe writes and file stamps.
#include "platform/file_io.h"
#include "platform/file_stamp.h"
#include "tests/support/test_helpers.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace quv {
namespace {

// Checks writeWholeFile and readWholeFile in a temporary folder per test, and checks PackFileStamp
// and FileStamp against hand-packed DOS date and time words. The write tests check whether the
// target's content and mode are replaced or kept. They also check that a symbolic link is written
// through and stays a link, and that a FIFO is refused. Every error is expected as the path, a
// colon and the system's reason. The failing-write test lowers RLIMIT_FSIZE and ignores SIGXFSZ,
// then restores both right after the write and before any expectation, so later tests run with the
// usual limits.
TEST(FileIo, WriteReplacesAndKeepsPermissions)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("logo.sys");
    test::writeFile(path, "old");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    QString error;
    ASSERT_TRUE(writeWholeFile(path, Bytes{'n', 'e', 'w'}, error)) << error.toStdString();
    EXPECT_EQ(test::readFile(path), "new");
    // The mask 0x7077 keeps Qt's owner, group and other bits and drops its separate user bits,
    // which depend on who runs the test.
    const auto ownerGroupOther = QFile::permissions(path) & QFileDevice::Permissions(0x7077);
    EXPECT_EQ(ownerGroupOther, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
}

TEST(FileIo, RefusalsLeaveTheOldFileAndNameIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("LOGO.SYS");
    test::writeFile(path, "old");
    // With only owner read left, the write must fail with the permission text, and "old" must
    // stay.
    QFile::setPermissions(path, QFile::ReadOwner);
    QString error;
    EXPECT_FALSE(writeWholeFile(path, Bytes{'x'}, error));
    EXPECT_EQ(error, path + ": Permission denied");
    EXPECT_EQ(test::readFile(path), "old");
}

TEST(FileIo, ErrorsNameTheFileAndTheReason)
{
    QTemporaryDir dir;
    QString error;
    Bytes data;
    EXPECT_FALSE(readWholeFile(dir.filePath("missing.bmp"), data, error));
    EXPECT_EQ(error, dir.filePath("missing.bmp") + ": No such file or directory");
    // Reading a folder fails. Only the end of its message is checked.
    EXPECT_FALSE(readWholeFile(dir.path(), data, error));
    EXPECT_TRUE(error.endsWith("Is a directory"));
    // The folder gone does not exist. Only the path prefix of the error is checked.
    EXPECT_FALSE(writeWholeFile(dir.filePath("gone/out.sys"), Bytes{'x'}, error));
    EXPECT_TRUE(error.startsWith(dir.filePath("gone/out.sys") + ": ")) << error.toStdString();
}

TEST(FileIo, WritesThroughALinkAndNeverReplacesAFifo)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("logo.sys");
    const QString link = dir.filePath("link.sys");
    test::writeFile(target, "old");
    ASSERT_TRUE(QFile::link(target, link));
    QString error;
    ASSERT_TRUE(writeWholeFile(link, Bytes{'n', 'e', 'w'}, error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(test::readFile(target), "new");

    const QString fifo = dir.filePath("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(writeWholeFile(fifo, Bytes{'x'}, error));
    EXPECT_EQ(error, fifo + ": Not a regular file");
    struct stat info = {};
    ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// A write that the system stops half-way, as a full disk does: here a limit on the size of the
// files this process writes.
TEST(FileIo, FailedWriteReportsTheSystemsReasonAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("logo.sys");
    test::writeFile(path, "old");
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // The 4096-byte soft limit makes the 100,000-byte write stop part way with EFBIG. SIGXFSZ,
    // which would otherwise end the process, is ignored while the limit stands.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    QString error;
    const bool written = writeWholeFile(path, Bytes(100000, 'x'), error);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(error, path + ": File too large");
    EXPECT_EQ(test::readFile(path), "old");
    // Only logo.sys may remain, so no temporary file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"logo.sys"});
}

TEST(FileStamp, PacksLocalTimeAsDosDateAndTime)
{
    const QDateTime t(QDate(2026, 12, 16), QTime(13, 45, 31), Qt::LocalTime);
    const quint32 stamp = PackFileStamp(t);
    // The date word is years since 1980 from bit 9, the month from bit 5 and the day in the low
    // bits: 46<<9 | 12<<5 | 16.
    EXPECT_EQ(stamp >> 16, quint32((2026 - 1980) << 9 | 12 << 5 | 16));
    // The time word is hours from bit 11, minutes from bit 5 and seconds halved: 31 s packs as 15.
    EXPECT_EQ(stamp & 0xFFFF, quint32(13 << 11 | 45 << 5 | 15));
    // Two-second resolution.
    EXPECT_EQ(PackFileStamp(t.addSecs(-1)), stamp);
    // 30 s and 31 s both pack as 15, but 32 s packs as 16.
    EXPECT_NE(PackFileStamp(t.addSecs(1)), stamp);
    // A date before 1980 packs with a zero year field.
    EXPECT_EQ(PackFileStamp(QDateTime(QDate(1970, 1, 2), QTime(0, 0), Qt::LocalTime)) >> 25, 0u);

    QTemporaryDir dir;
    const QString path = dir.filePath("a.bmp");
    test::writeFile(path, "x");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(t, QFileDevice::FileModificationTime));
    file.close();
    // FileStamp must give the same packed value from the file's modification time. It gives an
    // empty result for a missing path and for a folder.
    EXPECT_EQ(FileStamp(path), stamp);
    EXPECT_FALSE(FileStamp(dir.filePath("missing")));
    EXPECT_FALSE(FileStamp(dir.path()));
}

} // namespace
} // namespace quv
