// Whether a disk image may be written without damage.
#include "platform/disk_image_guard.h"

#include "platform/fat_image.h"
#include "platform/file_name.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quv {

namespace {

// qemu takes a shared lock on byte 100 + N of an image while it holds permission N on it; 1 is
// the permission to write.
constexpr off_t kQemuWriteLockByte = 101;
// More files than a virtual machine's folder holds: a folder not worth searching for snapshots.
constexpr qsizetype kMaxFolderEntries = 500;

// The context of this file's texts for the translations.
class DiskWriteGuard
{
    // Gives the refusal texts below their own translation context, apart from the one the header's
    // DiskImage uses.
    Q_DECLARE_TR_FUNCTIONS(DiskWriteGuard)
};

// Whether a running qemu holds the file with permission to write.
bool qemuHoldsForWriting(const QString& file)
{
    // A file that cannot be opened counts as not held, so a missing or unreadable file never
    // blocks writing on this ground.
    const int fd = ::open(nativePath(file).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Zero-filling leaves l_pid at 0, which F_OFD_GETLK requires.
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kQemuWriteLockByte;
    lock.l_len = 1;
    // The probe asks whether a write lock could be placed on the one byte; the kernel reports back
    // the first conflicting lock, so any shared lock qemu holds there turns l_type from F_UNLCK
    // into its own type. A failing fcntl counts as not held.
    const bool held = ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

// Who holds a file: the name from /proc/<pid>/comm, empty when that cannot be read, and the
// process id as decimal text.
struct Holder
{
    QString program;
    QString pid;
};

// A process other than this one that has the file open for writing, as far as /proc shows the
// processes of this user.
std::optional<Holder> openForWritingBy(const QString& file)
{
    // The file is matched by device and inode rather than by path, so a descriptor opened through
    // a link or another name for the same file still matches.
    struct stat target = {};
    if (::stat(nativePath(file).c_str(), &target) != 0)
        return std::nullopt;
    const QString self = QString::number(::getpid());
    const QStringList processes = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& pid : processes) {
        // Only all-digit entries of /proc are processes; this process is skipped so that its own
        // open descriptors never count.
        if (pid.isEmpty() || !pid.front().isDigit() || pid == self)
            continue;
        const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
        // The entries of /proc/<pid>/fd are links to the open files; listing them needs more than
        // QDir::Files, which alone would leave some of those links out.
        for (const QString& fd : QDir(fds).entryList(QDir::Files | QDir::System)) {
            struct stat opened = {};
            // stat follows the link to the opened file; descriptors that cannot be followed, such
            // as those of other users' processes, are passed over.
            if (::stat(QFile::encodeName(fds + u'/' + fd).constData(), &opened) != 0 ||
                opened.st_dev != target.st_dev || opened.st_ino != target.st_ino)
                continue;
            QFile info(QStringLiteral("/proc/%1/fdinfo/%2").arg(pid, fd));
            if (!info.open(QIODevice::ReadOnly))
                continue;
            // "flags:\t0100002": the open flags, in octal.
            for (const QByteArray& line : info.readAll().split('\n')) {
                if (!line.startsWith("flags:"))
                    continue;
                bool ok = false;
                // For "flags:\t0100002", mid(6) leaves "\t0100002", which reads as octal 0100002;
                // masked with O_ACCMODE that is 2, O_RDWR, not O_RDONLY, so the file counts as
                // open for writing, as O_WRONLY would too.
                const int flags = line.mid(6).trimmed().toInt(&ok, 8);
                if (ok && (flags & O_ACCMODE) != O_RDONLY) {
                    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
                    const QString name = comm.open(QIODevice::ReadOnly)
                                             ? QString::fromLocal8Bit(comm.readAll()).trimmed()
                                             : QString();
                    // The first matching descriptor ends the search; other processes are not
                    // looked at.
                    return Holder{name, pid};
                }
            }
        }
    }
    return std::nullopt;
}

// Each file of the image is checked in turn for a VMware lock folder, then a qemu write lock, then
// a writing process in /proc; the first finding is the refusal, and empty means nothing holds any
// of the files.
QString heldOpen(const DiskImage& image)
{
    for (const QString& file : image.files()) {
        const QString lockFolder = file + QLatin1String(".lck");
        if (QFileInfo(lockFolder).isDir()) {
            return DiskWriteGuard::tr(
                       "VMware holds the disk image %1 (the lock folder %2 is there): shut Windows "
                       "down and power the virtual machine off in VMware, then try again. If "
                       "VMware is closed, the folder was left behind by a crash: delete it")
                .arg(image.path(), lockFolder);
        }
        if (qemuHoldsForWriting(file)) {
            return DiskWriteGuard::tr(
                       "the disk image %1 is open for writing in a running qemu (its image lock "
                       "on %2 says so): shut Windows down and power the virtual machine off, then "
                       "try again")
                .arg(image.path(), file);
        }
        if (const std::optional<Holder> holder = openForWritingBy(file)) {
            return DiskWriteGuard::tr(
                       "the disk image %1 is open for writing in %2 (process %3): shut Windows "
                       "down, power the virtual machine off and close the emulator, then try "
                       "again")
                .arg(image.path(), holder->program, holder->pid);
        }
    }
    return {};
}

QString notWritable(const DiskImage& image)
{
    for (const QString& file : image.files()) {
        // Opening each file read-write proves permission without writing anything; the first
        // failure's reason comes from FatImage with that open's errno.
        const int fd = ::open(nativePath(file).c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            return FatImage::unwritableReason(file, errno);
        ::close(fd);
    }
    return {};
}

// The reason an image holding only changes over a parent cannot be used: a differencing VHD has
// its own text, and every other differencing image is described as a VirtualBox snapshot; empty
// for any image that is not differencing.
QString changesOnly(const DiskImage& image)
{
    if (image.format() == DiskFormat::Vhd && image.isDifferencing()) {
        return DiskWriteGuard::tr(
                   "the disk image %1 is a differencing VHD, which holds only the changes made "
                   "over its parent %2 and cannot be written by itself: merge it into its parent "
                   "in the program that made it (in VirtualBox, delete the snapshot), then choose "
                   "the parent")
            .arg(image.path(), image.parent());
    }
    if (image.isDifferencing()) {
        return DiskWriteGuard::tr(
                   "the disk image %1 is a VirtualBox snapshot, which holds only the changes made "
                   "over the disk %2 and cannot be written by itself: delete the machine's "
                   "snapshots in VirtualBox (which merges them into its disk), then choose that "
                   "disk")
            .arg(image.path(), image.parent());
    }
    return {};
}

// After changesOnly, an image with a parent passes only when that parent is named by a host path
// that opens for reading; an image with no parent passes at once.
QString differencing(const DiskImage& image)
{
    if (const QString reason = changesOnly(image); !reason.isEmpty())
        return reason;
    if (image.parent().isEmpty())
        return {};
    if (image.parentFile().isEmpty()) {
        return DiskWriteGuard::tr(
                   "the disk image %1 is made over %2, which is not a file that can be looked "
                   "for: choose a disk image that names its parent by its file")
            .arg(image.path(), image.parent());
    }
    QFile parent(image.parentFile());
    if (!parent.open(QIODevice::ReadOnly)) {
        return DiskWriteGuard::tr(
                   "the disk image %1 is made over its parent %2, which cannot be read (%3): put "
                   "the parent back beside it, then try again")
            .arg(image.path(), image.parentFile(), parent.errorString());
    }
    return {};
}

// Whether `child` is made over `image`.
bool isMadeOver(const DiskImage& child, const DiskImage& image)
{
    // A parent named by path decides on its own: both sides are canonicalized so that links and
    // relative names agree, and the UUID is not consulted.
    if (!child.parentFile().isEmpty())
        return QFileInfo(child.parentFile()).canonicalFilePath() ==
               QFileInfo(image.path()).canonicalFilePath();
    if (child.parent().isEmpty())
        return false;
    // Otherwise the UUID decides when the image has one; for a VHD the parent's recorded path is
    // compared by file name alone, so a path written down on another host still matches.
    return (!image.uuid().isEmpty() && child.parent() == image.uuid()) ||
           (child.format() == DiskFormat::Vhd &&
            QFileInfo(child.parent()).fileName() == QFileInfo(image.path()).fileName());
}

// The advice added to a snapshot refusal: VDI children are VirtualBox snapshots, VHD children must
// be merged, and any other child is named as the disk to write instead.
QString childAdvice(const DiskImage& child, const DiskImage& image)
{
    switch (child.format()) {
    case DiskFormat::Vdi:
        return DiskWriteGuard::tr(
                   "Delete the machine's snapshots in VirtualBox (which merges them into %1), "
                   "then try again")
            .arg(image.path());
    case DiskFormat::Vhd:
        return DiskWriteGuard::tr("Merge %1 into %2 first, then try again")
            .arg(child.path(), image.path());
    default:
        break;
    }
    return DiskWriteGuard::tr("Install into %1, which holds the machine's current state, instead")
        .arg(child.path());
}

QString hasChildren(const DiskImage& image)
{
    // Candidates are the files of the image's own folder and of its Snapshots subfolder; a folder
    // of more than 500 files is skipped entirely, so a child kept there goes unnoticed.
    const QDir folder = QFileInfo(image.path()).absoluteDir();
    QStringList candidates;
    for (const QDir& dir : {folder, QDir(folder.filePath(QStringLiteral("Snapshots")))}) {
        const QStringList names = dir.entryList(QDir::Files, QDir::Name);
        if (names.size() > kMaxFolderEntries)
            continue;
        for (const QString& name : names)
            candidates << dir.absoluteFilePath(name);
    }
    const QString own = QFileInfo(image.path()).canonicalFilePath();
    for (const QString& candidate : candidates) {
        // The image itself and its own extent files are not candidates, so the image is never
        // reported as its own child.
        if (QFileInfo(candidate).canonicalFilePath() == own || image.files().contains(candidate))
            continue;
        QString ignored;
        // Open errors are dropped: folders hold many files that are not disk images, and those are
        // simply passed over.
        const std::optional<DiskImage> child = DiskImage::open(candidate, ignored);
        if (!child || !isMadeOver(*child, image))
            continue;
        return DiskWriteGuard::tr(
                   "the disk image %1 has a snapshot made over it, %2 (%3): writing %1 would "
                   "corrupt that snapshot and every one after it. %4")
            .arg(image.path(), child->path(), child->description(), childAdvice(*child, image));
    }
    return {};
}

} // namespace

// Reading is refused only for an image that holds just changes over a parent; locks, permissions
// and children do not matter for reading.
QString DiskReadRefusal(const DiskImage& image)
{
    return changesOnly(image);
}

QString DiskWriteRefusal(const DiskImage& image)
{
    // The image's own reason comes first, then the checks run in order, and the first non-empty
    // reason wins; the process scan and the folder scan therefore run only when the earlier checks
    // pass.
    if (!image.unwritableReason().isEmpty())
        return image.unwritableReason();
    for (const auto check : {differencing, notWritable, heldOpen, hasChildren}) {
        if (const QString reason = check(image); !reason.isEmpty())
            return reason;
    }
    return {};
}

} // namespace quv
