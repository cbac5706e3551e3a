// The read-only and hidden attributes of a file on this machine: write permissions everywhere,
// and on a mounted FAT (vfat) file system the FAT attributes themselves.
#include "platform/file_attributes.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/magic.h>
#include <linux/msdos_fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace quv {

namespace {

// Joins the path and the reason as "path: reason" into `error` and returns false, so that every
// failing step can end with a single return.
bool fail(const QString& path, const QString& reason, QString& error)
{
    error = QStringLiteral("%1: %2").arg(path, reason);
    return false;
}

// Puts the errno `code` into words with strerror, decoded from the local 8-bit encoding.
bool failErrno(const QString& path, int code, QString& error)
{
    return fail(path, QString::fromLocal8Bit(std::strerror(code)), error);
}

// Closes the descriptor on every path.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        // A failed open leaves a negative descriptor, which is never closed.
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Reads the FAT attribute word, sets or clears the read-only and hidden bits together while
// keeping every other bit, and then reads the word back to confirm the change.
bool setFatAttributes(const QString& path, FileAttributes attributes, QString& error)
{
    const Descriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0)
        return failErrno(path, errno, error);
    __u32 current = 0;
    if (::ioctl(file.get(), FAT_IOCTL_GET_ATTRIBUTES, &current) != 0)
        return failErrno(path, errno, error);
    const __u32 both = ATTR_RO | ATTR_HIDDEN;
    // For example, if `current` holds only ATTR_ARCHIVE, ReadOnlyHidden gives
    // ATTR_ARCHIVE|ATTR_RO|ATTR_HIDDEN; any other value clears both bits and leaves ATTR_ARCHIVE.
    const __u32 wanted =
        attributes == FileAttributes::ReadOnlyHidden ? current | both : current & ~both;
    // The set ioctl is skipped when nothing would change.
    if (wanted != current && ::ioctl(file.get(), FAT_IOCTL_SET_ATTRIBUTES, &wanted) != 0)
        return failErrno(path, errno, error);
    // Some mounts accept the change and drop it; only the attributes read back count.
    __u32 after = 0;
    if (::ioctl(file.get(), FAT_IOCTL_GET_ATTRIBUTES, &after) != 0)
        return failErrno(path, errno, error);
    // Only the two bits this function manages are compared, so other bits the mount alters don't
    // count as a failure.
    if ((after & both) != (wanted & both)) {
        return fail(path,
                    QStringLiteral("the file system did not keep the read-only and hidden "
                                   "attributes"),
                    error);
    }
    return true;
}

} // namespace

// Also false when statfs fails, for example for a path that does not exist.
bool IsOnFatMount(const QString& path)
{
    struct statfs info = {};
    return ::statfs(QFile::encodeName(path).constData(), &info) == 0 &&
           info.f_type == MSDOS_SUPER_MAGIC;
}

bool SetHostFileAttributes(const QString& path, FileAttributes attributes, QString& error)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info = {};
    if (::stat(name.constData(), &info) != 0)
        return failErrno(path, errno, error);
    // On FAT the write permissions are the read-only attribute, which the ioctl sets as well.
    if (IsOnFatMount(path))
        return setFatAttributes(path, attributes, error);
    // Keeps all permission bits, setuid and sticky included. Normal adds only the owner's write
    // bit, and the other value clears all three write bits: 0664 becomes 0444, and 0444 made
    // Normal becomes 0644.
    const mode_t before = info.st_mode & 07777;
    const mode_t after = attributes == FileAttributes::Normal
                             ? before | S_IWUSR
                             : before & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH);
    if (after != before && ::chmod(name.constData(), after) != 0)
        return failErrno(path, errno, error);
    return true;
}

// Uses lstat so that a symbolic link is recorded as a link and never followed. Only a non-link on
// a FAT mount also records its raw attribute word. On failure, `error` is set and nothing is
// returned.
std::optional<HostFileState> ReadHostFileState(const QString& path, QString& error)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info = {};
    if (::lstat(name.constData(), &info) != 0) {
        failErrno(path, errno, error);
        return std::nullopt;
    }
    HostFileState state;
    state.link = S_ISLNK(info.st_mode);
    state.mode = info.st_mode & 07777;
    if (state.link || !IsOnFatMount(path))
        return state;
    // O_NOFOLLOW makes the open fail instead of following the path if it has become a link since
    // the lstat.
    const Descriptor file(::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    __u32 attributes = 0;
    if (file.get() < 0 || ::ioctl(file.get(), FAT_IOCTL_GET_ATTRIBUTES, &attributes) != 0) {
        failErrno(path, errno, error);
        return std::nullopt;
    }
    state.fatAttributes = attributes;
    return state;
}

// Links are left as they are. A recorded FAT attribute word is written back whole in place of the
// mode, and otherwise the saved permission bits are restored.
bool RestoreHostFileState(const QString& path, const HostFileState& state, QString& error)
{
    if (state.link)
        return true;
    const QByteArray name = QFile::encodeName(path);
    if (state.fatAttributes) {
        const Descriptor file(::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
        __u32 attributes = *state.fatAttributes;
        if (file.get() < 0 || ::ioctl(file.get(), FAT_IOCTL_SET_ATTRIBUTES, &attributes) != 0)
            return failErrno(path, errno, error);
        return true;
    }
    if (::fchmodat(AT_FDCWD, name.constData(), mode_t(state.mode), AT_SYMLINK_NOFOLLOW) != 0)
        return failErrno(path, errno, error);
    return true;
}

} // namespace quv
