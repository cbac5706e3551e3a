// Files on the drives of the drive map, kept in a host folder or in a disk image: one set of
// operations for both, with errors that name the Windows path, where it lies and the reason.
#include "platform/drive_files.h"

#include "platform/file_io.h"
#include "platform/file_name.h"
#include "platform/file_stamp.h"
#include "platform/message_number.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace quv {

namespace {

// The context of this file's texts for the translations.
class DriveFiles
{
    // Gives tr() the context "DriveFiles", the one the message constants below are marked under,
    // so their translations are found at run time.
    Q_DECLARE_TR_FUNCTIONS(DriveFiles)
};

// What failed, with the Windows path (%1) and the platform's "place: reason" (%2) below.
const char* const kLookFailed = QT_TRANSLATE_NOOP("DriveFiles", "Could not look for %1.\n%2");
const char* const kReadFailed = QT_TRANSLATE_NOOP("DriveFiles", "Could not read %1.\n%2");
const char* const kWriteFailed = QT_TRANSLATE_NOOP("DriveFiles", "Could not write %1.\n%2");
const char* const kReadAttributesFailed =
    QT_TRANSLATE_NOOP("DriveFiles", "Could not read the attributes of %1.\n%2");
const char* const kSetAttributesFailed =
    QT_TRANSLATE_NOOP("DriveFiles", "Could not set the attributes of %1.\n%2");
const char* const kRestoreAttributesFailed =
    QT_TRANSLATE_NOOP("DriveFiles", "Could not put back the attributes of %1.\n%2");
const char* const kRemoveFailed = QT_TRANSLATE_NOOP("DriveFiles", "Could not remove %1.\n%2");
const char* const kCreateFolderFailed =
    QT_TRANSLATE_NOOP("DriveFiles", "Could not create the folder %1.\n%2");
const char* const kRemoveFolderFailed =
    QT_TRANSLATE_NOOP("DriveFiles", "Could not remove the folder %1.\n%2");

// `what` with the Windows path, then the platform's "place: reason".
bool fail(const char* what, const DriveFile& file, const QString& reason, QString& error)
{
    // The text is translated only here, from the untranslated constant. This always returns false,
    // so callers can end with return fail(...).
    error = DriveFiles::tr(what).arg(file.windowsPath, reason);
    return false;
}

bool unresolved(const DriveFile& file, QString& error)
{
    // Passes on, unchanged, the message the DriveFile carries when ok() is false.
    error = file.error;
    return false;
}

QString systemReason(const QString& path, int code)
{
    // strerror's text is in the locale's encoding, hence fromLocal8Bit; for ENOENT the result
    // reads like "PATH: No such file or directory".
    return QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(code)));
}

// Whether the folder that holds the file lies in the drive's folder once every symbolic link on
// the way is followed; a folder that does not exist fails the write that needs it anyway.
bool staysInsideDrive(const DriveFile& file, QString& reason)
{
    // canonicalFilePath is empty for a path that does not exist, and an empty result on either
    // side lets the check pass.
    const QString root = QFileInfo(file.hostRoot).canonicalFilePath();
    const QString folder = QFileInfo(QFileInfo(file.hostPath).path()).canonicalFilePath();
    // The added slash keeps a root of /data/c from accepting /data/cx; a root that already ends in
    // a slash, such as /, is used as it is.
    if (root.isEmpty() || folder.isEmpty() || folder == root ||
        folder.startsWith(root.endsWith(u'/') ? root : root + u'/'))
        return true;
    reason = DriveFiles::tr("%1: leads to %2, outside the drive's folder %3")
                 .arg(QFileInfo(file.hostPath).path(), folder, root);
    return false;
}

// Closes the descriptor and removes the temporary file unless it was renamed into place.
class TemporaryFile
{
public:
    ~TemporaryFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        // An empty path means nothing to remove: either create failed or keep() was called after
        // the rename.
        if (!m_path.isEmpty())
            ::unlink(m_path.constData());
    }
    // A new file of mode 0666 less the umask beside `target`; never an existing one.
    bool create(const QByteArray& target)
    {
        // The temporary file sits in the target's folder because rename() cannot move a file
        // across file systems.
        const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(target)).path());
        // O_EXCL makes open fail on any existing name, and O_NOFOLLOW on a link. Only a taken name
        // (EEXIST) is retried, up to 100 random names; any other error stops at once.
        for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
            m_path =
                folder + "/.quv-" + QByteArray::number(QRandomGenerator::global()->generate(), 16);
            m_fd = ::open(m_path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          0666);
            if (m_fd < 0 && errno != EEXIST)
                break;
        }
        // A name that was taken belongs to someone else, and stays.
        if (m_fd < 0)
            m_path.clear();
        return m_fd >= 0;
    }
    bool write(ByteView data)
    {
        std::size_t done = 0;
        // ::write may write less than asked, so the loop goes on from where it stopped and retries
        // after EINTR. A return of 0 counts as failure so the loop cannot spin.
        while (done < data.size()) {
            const ssize_t n = ::write(m_fd, data.data() + done, data.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            done += std::size_t(n);
        }
        // fsync puts the data on disk before the rename makes it visible under the target's name.
        return ::fsync(m_fd) == 0;
    }
    bool close()
    {
        // The descriptor is cleared before closing, so the destructor never closes it a second
        // time, even when close fails.
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }
    int fd() const { return m_fd; }
    const QByteArray& path() const { return m_path; }
    // Once renamed, the file is the target and stays.
    void keep() { m_path.clear(); }

private:
    int m_fd = -1;
    QByteArray m_path;
};

// The write of a file in a folder drive: a temporary file beside the target, renamed over it.
// rename() replaces a symbolic link at the target itself, never the file it points to. A new
// file gets `newFileMode` when one is given, else what the umask leaves.
bool writeHostFile(const QString& path, ByteView data, WriteMode mode, QString& reason,
                   std::optional<mode_t> newFileMode = std::nullopt)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info = {};
    // lstat, so a symbolic link at the path is judged as itself; with CreateNew even a dangling
    // link counts as existing.
    const bool exists = ::lstat(name.constData(), &info) == 0;
    if (exists && (mode == WriteMode::CreateNew || S_ISDIR(info.st_mode))) {
        reason = systemReason(path, S_ISDIR(info.st_mode) ? EISDIR : EEXIST);
        return false;
    }
    // A file without write permission is read-only, as the attribute is on FAT, also for root.
    if (exists && S_ISREG(info.st_mode) && (info.st_mode & S_IWUSR) == 0) {
        reason = systemReason(path, EACCES);
        return false;
    }
    TemporaryFile temporary;
    if (!temporary.create(name)) {
        reason = systemReason(path, errno);
        return false;
    }
    // The new file keeps the permissions of the one it replaces.
    const std::optional<mode_t> permissions =
        exists && S_ISREG(info.st_mode) ? std::optional<mode_t>(info.st_mode & 07777) : newFileMode;
    // fchmod sets the exact mode, without the umask that open applied.
    if (permissions && ::fchmod(temporary.fd(), *permissions) != 0) {
        reason = systemReason(path, errno);
        return false;
    }
    if (!temporary.write(data) || !temporary.close()) {
        reason = systemReason(path, errno);
        return false;
    }
    int renamed = -1;
    if (mode == WriteMode::CreateNew) {
        // RENAME_NOREPLACE makes the rename fail with EEXIST when the target has appeared since
        // the lstat above.
        renamed = ::renameat2(AT_FDCWD, temporary.path().constData(), AT_FDCWD, name.constData(),
                              RENAME_NOREPLACE);
        // A file system without the flag: look once more, then rename.
        if (renamed != 0 && errno == EINVAL) {
            // An lstat that finds the target sets errno to EEXIST, so the message says the file
            // exists.
            if (::lstat(name.constData(), &info) == 0)
                errno = EEXIST;
            else
                renamed = ::rename(temporary.path().constData(), name.constData());
        }
    } else {
        // Replace: rename swaps the target in one step, so a reader sees either the old file or
        // the new one.
        renamed = ::rename(temporary.path().constData(), name.constData());
    }
    if (renamed != 0) {
        reason = systemReason(path, errno);
        return false;
    }
    // Called only after a successful rename, so every earlier return removes the temporary file.
    temporary.keep();
    return true;
}

// Reads a file of a folder drive, never through a symbolic link, with its permissions.
bool readHostFile(const QString& path, Bytes& data, mode_t& permissions, QString& reason)
{
    // O_NONBLOCK: a FIFO put where a file should be must not hold the read up.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // O_NOFOLLOW fails with ELOOP when the last component is a link, and that case gets its
        // own message.
        reason = errno == ELOOP
                     ? DriveFiles::tr("%1 is a symbolic link, which is not read").arg(path)
                     : systemReason(path, errno);
        return false;
    }
    struct stat info = {};
    // fstat on the open descriptor checks the object actually opened. Anything other than a
    // regular file stops with EINVAL before a byte is read.
    int code = ::fstat(fd, &info) == 0 ? 0 : errno;
    if (code == 0 && !S_ISREG(info.st_mode))
        code = EINVAL;
    data.clear();
    std::uint8_t buffer[65536];
    // Reads in 64 KiB chunks until read returns 0 at end of file. EINTR retries, and any other
    // error ends the loop with its code.
    while (code == 0) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            code = errno;
        if (got <= 0)
            break;
        data.insert(data.end(), buffer, buffer + got);
    }
    ::close(fd);
    if (code != 0) {
        reason = systemReason(path, code);
        return false;
    }
    permissions = info.st_mode & 07777;
    return true;
}

// The file as it is now, read afresh: a host file without following a link.
bool readBack(const DriveFile& file, Bytes& data, QString& reason)
{
    quint32 stamp = 0;
    mode_t permissions = 0;
    // The stamp and permissions exist only because the readers require them, and are discarded.
    return file.inImage() ? file.image.readFile(file.imagePath, data, stamp, reason)
                          : readHostFile(file.hostPath, data, permissions, reason);
}

bool removeFile(const DriveFile& file, QString& reason)
{
    if (file.inImage())
        return file.image.removeFile(file.imagePath, reason);
    // unlink removes a symbolic link itself, never what it points to.
    if (::unlink(QFile::encodeName(file.hostPath).constData()) == 0)
        return true;
    reason = systemReason(file.hostPath, errno);
    return false;
}

} // namespace

std::optional<DriveEntry> FindDriveFile(const DriveFile& file, QString& error)
{
    if (!file.ok()) {
        unresolved(file, error);
        return std::nullopt;
    }
    QString reason;
    if (file.inImage()) {
        const std::optional<bool> found = file.image.findFile(file.imagePath, reason);
        if (!found) {
            fail(kLookFailed, file, reason, error);
            return std::nullopt;
        }
        return *found ? DriveEntry::File : DriveEntry::None;
    }
    struct stat info = {};
    if (::lstat(QFile::encodeName(file.hostPath).constData(), &info) != 0) {
        // A missing file, or a path through something that is not a folder (ENOTDIR), is simply
        // not there rather than an error.
        if (errno == ENOENT || errno == ENOTDIR)
            return DriveEntry::None;
        fail(kLookFailed, file, systemReason(file.hostPath, errno), error);
        return std::nullopt;
    }
    // lstat reports a link as a link, so callers can tell it apart from the file it leads to.
    if (S_ISLNK(info.st_mode))
        return DriveEntry::SymbolicLink;
    return S_ISREG(info.st_mode) ? DriveEntry::File : DriveEntry::Other;
}

bool BackUpDriveFile(const DriveFile& original, const DriveFile& backup, QString& error)
{
    if (!original.ok())
        return unresolved(original, error);
    if (!backup.ok())
        return unresolved(backup, error);
    Bytes data;
    QString reason;
    mode_t permissions = 0;
    quint32 stamp = 0;
    // A host original must lie inside its drive's folder before it is read; an image original
    // needs no such check.
    const bool read = original.inImage()
                          ? original.image.readFile(original.imagePath, data, stamp, reason)
                          : staysInsideDrive(original, reason) &&
                                readHostFile(original.hostPath, data, permissions, reason);
    if (!read)
        return fail(kReadFailed, original, reason, error);
    // Never more than the original allows, and never a program.
    const bool written = backup.inImage()
                             ? backup.image.writeFile(backup.imagePath, data, false, reason)
                             : staysInsideDrive(backup, reason) &&
                                   writeHostFile(backup.hostPath, data, WriteMode::CreateNew,
                                                 reason, permissions & 0666);
    if (!written)
        return fail(kWriteFailed, backup, reason, error);
    Bytes copy;
    // The copy is read back from where it was written and compared byte for byte; a failed read
    // leaves its own reason.
    if (readBack(backup, copy, reason) && copy == data)
        return true;
    // An empty reason here means the read back worked but the bytes differ.
    if (reason.isEmpty()) {
        reason = DriveFiles::tr("the copy does not read back as the original (%1 bytes read back, "
                                "%2 in the original); check the disk for errors and try again")
                     .arg(messageNumber(qint64(copy.size())), messageNumber(qint64(data.size())));
    }
    // A backup that is not the original would stand in its place for good.
    QString removeReason;
    const bool removed = removeFile(backup, removeReason);
    // A failed removal is added to the message, so the faulty copy left on the drive is named.
    if (!removed)
        reason +=
            u'\n' + DriveFiles::tr("The faulty copy could not be removed: %1").arg(removeReason);
    error = DriveFiles::tr("Could not back up %1 as %2.\n%3")
                .arg(original.windowsPath, backup.windowsPath, reason);
    return false;
}

bool DriveFileExists(const DriveFile& file)
{
    if (!file.ok())
        return false;
    // Never reports an error: an unresolved file counts as absent. QFileInfo::isFile follows
    // links, so a link to a regular file counts as one.
    return file.inImage() ? file.image.fileExists(file.imagePath)
                          : QFileInfo(file.hostPath).isFile();
}

bool ReadDriveFile(const DriveFile& file, Bytes& data, quint32& stamp, QString& error)
{
    if (!file.ok())
        return unresolved(file, error);
    QString reason;
    if (file.inImage()) {
        if (!file.image.readFile(file.imagePath, data, stamp, reason))
            return fail(kReadFailed, file, reason, error);
        return true;
    }
    if (!readWholeFile(file.hostPath, data, reason))
        return fail(kReadFailed, file, reason, error);
    // A host file whose stamp cannot be read gets 0.
    stamp = FileStamp(file.hostPath).value_or(0);
    return true;
}

bool WriteDriveFile(const DriveFile& file, ByteView data, WriteMode mode, QString& error)
{
    if (!file.ok())
        return unresolved(file, error);
    QString reason;
    if (file.inImage()) {
        // The image's writer takes a replace flag instead of WriteMode, true only for Replace.
        if (!file.image.writeFile(file.imagePath, data, mode == WriteMode::Replace, reason))
            return fail(kWriteFailed, file, reason, error);
        return true;
    }
    // The folder check runs first, so nothing is written when the file's folder resolves outside
    // the drive.
    if (!staysInsideDrive(file, reason) || !writeHostFile(file.hostPath, data, mode, reason))
        return fail(kWriteFailed, file, reason, error);
    return true;
}

bool SetDriveFileAttributes(const DriveFile& file, FileAttributes attributes, QString& error)
{
    if (!file.ok())
        return unresolved(file, error);
    QString reason;
    if (file.inImage()) {
        if (!file.image.setAttributes(file.imagePath, attributes, reason))
            return fail(kSetAttributesFailed, file, reason, error);
        return true;
    }
    if (!staysInsideDrive(file, reason))
        return fail(kSetAttributesFailed, file, reason, error);
    // A link is never followed: Normal is accepted as nothing to do, and any other attribute is
    // refused so the target keeps its own.
    if (QFileInfo(file.hostPath).isSymLink()) {
        if (attributes == FileAttributes::Normal)
            return true;
        return fail("Could not set the attributes of %1.\n%2", file,
                    DriveFiles::tr("%1 is a symbolic link; the file it points to is left alone")
                        .arg(file.hostPath),
                    error);
    }
    if (!SetHostFileAttributes(file.hostPath, attributes, reason))
        return fail(kSetAttributesFailed, file, reason, error);
    return true;
}

std::optional<DriveFileState> ReadDriveFileState(const DriveFile& file, QString& error)
{
    if (!file.ok()) {
        unresolved(file, error);
        return std::nullopt;
    }
    QString reason;
    DriveFileState state;
    // Only the part for the drive's kind is filled; the other keeps its default.
    if (file.inImage()) {
        const std::optional<FatFileFlags> flags = file.image.flags(file.imagePath, reason);
        if (!flags) {
            fail(kReadAttributesFailed, file, reason, error);
            return std::nullopt;
        }
        state.image = *flags;
        return state;
    }
    const std::optional<HostFileState> host = ReadHostFileState(file.hostPath, reason);
    if (!host) {
        fail(kReadAttributesFailed, file, reason, error);
        return std::nullopt;
    }
    state.host = *host;
    return state;
}

bool RestoreDriveFileState(const DriveFile& file, const DriveFileState& state, QString& error)
{
    if (!file.ok())
        return unresolved(file, error);
    QString reason;
    // A host restore passes the folder check first, as a write does.
    const bool done = file.inImage() ? file.image.setFlags(file.imagePath, state.image, reason)
                                     : staysInsideDrive(file, reason) &&
                                           RestoreHostFileState(file.hostPath, state.host, reason);
    if (!done)
        return fail(kRestoreAttributesFailed, file, reason, error);
    return true;
}

bool RemoveDriveFile(const DriveFile& file, QString& error)
{
    // Looking first makes removing a missing file succeed, and lets an unresolved path or a failed
    // look report its own error.
    const std::optional<DriveEntry> entry = FindDriveFile(file, error);
    if (!entry)
        return false;
    if (*entry == DriveEntry::None)
        return true;
    QString reason;
    // Any entry found, links included, goes to removeFile.
    return removeFile(file, reason) || fail(kRemoveFailed, file, reason, error);
}

bool CreateDriveFolder(const DriveFile& folder, QString& error)
{
    if (!folder.ok())
        return unresolved(folder, error);
    QString reason;
    if (folder.inImage()) {
        return folder.image.makeFolder(folder.imagePath, reason) ||
               fail(kCreateFolderFailed, folder, reason, error);
    }
    if (!staysInsideDrive(folder, reason))
        return fail(kCreateFolderFailed, folder, reason, error);
    const std::string path = nativePath(folder.hostPath);
    // Created with mode 0777 less the umask.
    if (::mkdir(path.c_str(), 0777) == 0)
        return true;
    const int code = errno;
    struct stat info = {};
    // An existing folder counts as created. Because of lstat, a link to a folder, or a file, is
    // reported as ENOTDIR.
    if (code == EEXIST && ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return true;
    return fail(kCreateFolderFailed, folder,
                systemReason(folder.hostPath, code == EEXIST ? ENOTDIR : code), error);
}

bool RemoveDriveFolder(const DriveFile& folder, QString& error)
{
    if (!folder.ok())
        return unresolved(folder, error);
    QString reason;
    if (folder.inImage()) {
        return folder.image.removeFolder(folder.imagePath, reason) ||
               fail(kRemoveFolderFailed, folder, reason, error);
    }
    const std::string path = nativePath(folder.hostPath);
    struct stat info = {};
    if (::lstat(path.c_str(), &info) != 0) {
        // A folder that is already gone counts as removed.
        if (errno == ENOENT)
            return true;
        return fail(kRemoveFolderFailed, folder, systemReason(folder.hostPath, errno), error);
    }
    // A link in its place leads elsewhere: what it leads to is not ours to remove.
    if (!S_ISDIR(info.st_mode) || !staysInsideDrive(folder, reason)) {
        // When the entry is not a folder, staysInsideDrive is not called and the reason is
        // ENOTDIR; otherwise its own reason is used.
        return fail(kRemoveFolderFailed, folder,
                    reason.isEmpty() ? systemReason(folder.hostPath, ENOTDIR) : reason, error);
    }
    // The deleter closes the directory stream on every return below.
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(path.c_str()), &::closedir);
    if (!dir) {
        return fail(kRemoveFolderFailed, folder, systemReason(folder.hostPath, errno), error);
    }
    // Only one level is emptied: a subfolder stops the removal with EISDIR, and entries unlinked
    // before a failure stay removed.
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        const std::string inside = path + '/' + name;
        if (::lstat(inside.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
            return fail(kRemoveFolderFailed, folder,
                        systemReason(decodeFileName(inside.c_str()), EISDIR), error);
        }
        if (::unlink(inside.c_str()) != 0) {
            return fail(kRemoveFolderFailed, folder,
                        systemReason(decodeFileName(inside.c_str()), errno), error);
        }
    }
    // rmdir removes only an empty folder, so an entry added during the loop makes it fail.
    if (::rmdir(path.c_str()) == 0)
        return true;
    return fail(kRemoveFolderFailed, folder, systemReason(folder.hostPath, errno), error);
}

} // namespace quv
