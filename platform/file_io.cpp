#include "platform/file_io.h"

#include "core/logo_format.h"
#include "platform/mapped_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace quv {

namespace {

QString failure(const QString& path, const QString& reason)
{
    return QStringLiteral("%1: %2").arg(path, reason);
}

QString systemReason(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// Creates a file of a fresh name beside `target`, so that the rename stays on one file system;
// the mode 0666 leaves the permissions of a new file to the umask.
int createBeside(const QByteArray& target, QByteArray& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + ".quv-" + QByteArray::number(QRandomGenerator::global()->generate(), 16);
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Writes all of `data`; the errno of the failure otherwise.
int writeAll(int fd, ByteView data)
{
    const auto* next = reinterpret_cast<const char*>(data.data());
    std::size_t left = data.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    return 0;
}

} // namespace

bool readWholeFile(const QString& path, Bytes& data, QString& error)
{
    if (QFileInfo(path).isDir()) {
        error = failure(path, QStringLiteral("Is a directory"));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = failure(path, file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = failure(path, file.errorString());
        return false;
    }
    data.assign(bytes.begin(), bytes.end());
    return true;
}

bool NormaliseFile(const QString& path, NormalisedLogo& result, QString& error, Progress* progress)
{
    const std::unique_ptr<MappedFile> file = MappedFile::open(path, error);
    if (!file)
        return false;
    result = NormaliseBitmap(file->bytes(), progress, file.get());
    if (!file->intact()) {
        result = {};
        error = failure(path, QStringLiteral("Read error: the file was cut short or its disk "
                                             "failed while it was being read"));
        return false;
    }
    return true;
}

bool writeWholeFile(const QString& path, ByteView data, QString& error)
{
    const QFileInfo info(path);
    if (info.isDir()) {
        error = failure(path, QStringLiteral("Is a directory"));
        return false;
    }
    if (info.exists()) {
        // A file without write permission is read-only, as the attribute is on FAT, also for
        // root; otherwise opening it for writing asks the system, since a rename would not.
        if (!info.permission(QFileDevice::WriteOwner)) {
            error = failure(path, QString::fromLocal8Bit(std::strerror(EACCES)));
            return false;
        }
        QFile existing(path);
        if (!existing.open(QIODevice::WriteOnly | QIODevice::Append)) {
            error = failure(path, existing.errorString());
            return false;
        }
    }
    // A link to a file is written through, as an editor would: the link stays.
    const QString targetPath = info.isSymLink() && info.exists() ? info.canonicalFilePath() : path;
    const QByteArray target = QFile::encodeName(targetPath);
    std::optional<mode_t> mode;
    if (struct stat status{}; ::stat(target.constData(), &status) == 0)
        mode = status.st_mode & 07777;
    QByteArray temporary;
    const int fd = createBeside(target, temporary);
    if (fd < 0) {
        error = failure(path, systemReason(errno));
        return false;
    }
    int code = writeAll(fd, data);
    if (code == 0 && mode && ::fchmod(fd, *mode) != 0)
        code = errno;
    // A file system that cannot sync says EINVAL; the data is written all the same.
    if (code == 0 && ::fsync(fd) != 0 && errno != EINVAL)
        code = errno;
    if (::close(fd) != 0 && code == 0)
        code = errno;
    if (code == 0 && ::rename(temporary.constData(), target.constData()) != 0)
        code = errno;
    if (code != 0) {
        ::unlink(temporary.constData());
        error = failure(path, systemReason(code));
        return false;
    }
    return true;
}

OverwriteCheck CheckLogoOverwrite(const QString& path, QString& error)
{
    const QFileInfo info(path);
    if (!info.exists())
        return OverwriteCheck::Allowed;
    const auto size = static_cast<std::uint64_t>(info.size());
    Bytes content;
    if (IsLogoSizeToCheck(size) && !readWholeFile(path, content, error))
        return OverwriteCheck::Failed;
    return IsReplaceableByLogo(size, content) ? OverwriteCheck::Allowed : OverwriteCheck::Refused;
}

} // namespace quv
