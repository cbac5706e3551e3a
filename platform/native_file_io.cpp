#include "platform/native_file_io.h"

#include "core/logo_format.h"
#include "platform/mapped_file.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace quv::native {

namespace {

std::string systemReason(int code)
{
    return std::strerror(code);
}

// Creates a file of a fresh name beside `target`, so that the rename stays on one file system;
// the mode 0666 leaves the permissions of a new file to the umask.
int createBeside(const std::string& target, std::string& name)
{
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".quv-%x", static_cast<unsigned>(random()));
        name = target + suffix;
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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

// Reads all of `fd`; the errno of the failure otherwise.
int readAll(int fd, Bytes& data)
{
    data.clear();
    std::uint8_t buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            return 0;
        data.insert(data.end(), buffer, buffer + got);
    }
}

// The file a link leads to, for a write through it; the path itself otherwise.
std::string writtenPath(const std::string& path)
{
    struct stat link = {};
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
        return path;
    const std::unique_ptr<char, decltype(&std::free)> target(::realpath(path.c_str(), nullptr),
                                                             &std::free);
    return target ? std::string(target.get()) : path;
}

} // namespace

bool readWholeFile(const std::string& path, Bytes& data, std::string& reason)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        reason = systemReason(errno);
        return false;
    }
    struct stat info = {};
    int code = ::fstat(fd, &info) == 0 ? 0 : errno;
    if (code == 0 && S_ISDIR(info.st_mode))
        code = EISDIR;
    if (code == 0) {
        if (S_ISREG(info.st_mode))
            data.reserve(static_cast<std::size_t>(info.st_size));
        code = readAll(fd, data);
    }
    ::close(fd);
    if (code != 0) {
        reason = systemReason(code);
        return false;
    }
    return true;
}

bool normaliseFile(const std::string& path, NormalisedLogo& result, std::string& reason,
                   Progress* progress)
{
    const std::unique_ptr<MappedFile> file = MappedFile::open(path, reason);
    if (!file)
        return false;
    result = NormaliseBitmap(file->bytes(), progress, file.get());
    if (!file->intact()) {
        result = {};
        reason = "Read error: the file was cut short or its disk failed while it was being read";
        return false;
    }
    return true;
}

ReplacingWrite::~ReplacingWrite()
{
    abandon();
}

bool ReplacingWrite::open(const std::string& path, std::string& reason)
{
    abandon();
    struct stat existing = {};
    if (::stat(path.c_str(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode)) {
            reason = systemReason(EISDIR);
            return false;
        }
        // A device or a FIFO is no file of ours to replace.
        if (!S_ISREG(existing.st_mode)) {
            reason = "Not a regular file";
            return false;
        }
        // A file without write permission is read-only, as the attribute is on FAT, also for
        // root; otherwise opening it for writing asks the system, since a rename would not.
        if (!(existing.st_mode & S_IWUSR)) {
            reason = systemReason(EACCES);
            return false;
        }
        const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) {
            reason = systemReason(errno);
            return false;
        }
        ::close(fd);
    }
    // A link to a file is written through, as an editor would: the link stays.
    m_target = writtenPath(path);
    m_mode.reset();
    if (struct stat status{}; ::stat(m_target.c_str(), &status) == 0)
        m_mode = status.st_mode & 07777;
    m_fd = createBeside(m_target, m_temporary);
    if (m_fd < 0) {
        reason = systemReason(errno);
        return false;
    }
    m_error = 0;
    return true;
}

bool ReplacingWrite::write(ByteView data)
{
    if (m_fd < 0)
        return false;
    if (m_error == 0)
        m_error = writeAll(m_fd, data);
    return m_error == 0;
}

std::string ReplacingWrite::writeFailure() const
{
    return m_error == 0 ? std::string() : systemReason(m_error);
}

bool ReplacingWrite::commit(std::string& reason)
{
    if (m_fd < 0) {
        reason = systemReason(EBADF);
        return false;
    }
    int code = m_error;
    if (code == 0 && m_mode && ::fchmod(m_fd, *m_mode) != 0)
        code = errno;
    // A file system that cannot sync says EINVAL; the data is written all the same.
    if (code == 0 && ::fsync(m_fd) != 0 && errno != EINVAL)
        code = errno;
    if (::close(m_fd) != 0 && code == 0)
        code = errno;
    m_fd = -1;
    if (code == 0 && ::rename(m_temporary.c_str(), m_target.c_str()) != 0)
        code = errno;
    if (code != 0) {
        ::unlink(m_temporary.c_str());
        reason = systemReason(code);
        return false;
    }
    return true;
}

void ReplacingWrite::abandon()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    ::unlink(m_temporary.c_str());
    m_fd = -1;
}

bool writeWholeFile(const std::string& path, ByteView data, std::string& reason)
{
    ReplacingWrite file;
    if (!file.open(path, reason))
        return false;
    file.write(data);
    return file.commit(reason);
}

OverwriteCheck checkLogoOverwrite(const std::string& path, std::string& reason)
{
    struct stat info = {};
    if (::stat(path.c_str(), &info) != 0)
        return OverwriteCheck::Allowed;
    const auto size = static_cast<std::uint64_t>(info.st_size);
    Bytes content;
    if (IsLogoSizeToCheck(size) && !readWholeFile(path, content, reason))
        return OverwriteCheck::Failed;
    return IsReplaceableByLogo(size, content) ? OverwriteCheck::Allowed : OverwriteCheck::Refused;
}

} // namespace quv::native
