// Tests of the attributes of host files: write permissions given back or taken away. The FAT
// attributes of a vfat mount need root and a loop mount, so they are not tried here.
#include "platform/file_attributes.h"
#include "tests/support/test_helpers.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace quv {
namespace {

mode_t modeOf(const QString& path)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST(FileAttributes, WritePermissions)
{
    struct Case
    {
        const char* name;
        mode_t before;
        FileAttributes attributes;
        mode_t after;
    };
    const Case cases[] = {
        {"normalGivesTheOwnerWrite", 0444, FileAttributes::Normal, 0644},
        {"normalKeepsOthers", 0664, FileAttributes::Normal, 0664},
        {"normalOfAPrivateFile", 0400, FileAttributes::Normal, 0600},
        {"readOnlyTakesEveryWrite", 0666, FileAttributes::ReadOnlyHidden, 0444},
        {"readOnlyKeepsExecute", 0755, FileAttributes::ReadOnlyHidden, 0555},
        {"readOnlyTwice", 0444, FileAttributes::ReadOnlyHidden, 0444},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("LOGO.SYS"));
    test::writeFile(file, "logo");
    EXPECT_FALSE(IsOnFatMount(file));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), c.before), 0);
        QString error;
        EXPECT_TRUE(SetHostFileAttributes(file, c.attributes, error)) << error.toStdString();
        EXPECT_EQ(modeOf(file), c.after);
    }
}

TEST(FileAttributes, MissingFileIsNamed)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("gone.sys"));
    QString error;
    EXPECT_FALSE(SetHostFileAttributes(file, FileAttributes::ReadOnlyHidden, error));
    EXPECT_EQ(error, file + QLatin1String(": No such file or directory"));
}

} // namespace
} // namespace quv
