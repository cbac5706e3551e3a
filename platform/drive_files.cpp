// Files on the drives of the drive map, kept in a host folder or in a disk image: one set of
// operations for both, with errors that name the Windows path, where it lies and the reason.
#include "platform/drive_files.h"

#include "platform/file_io.h"
#include "platform/file_stamp.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace quv {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("DriveFiles", text);
}

// The Windows path, then the platform's "place: reason".
bool fail(const char* what, const DriveFile& file, const QString& reason, QString& error)
{
    error = tr(what).arg(file.windowsPath, reason);
    return false;
}

bool unresolved(const DriveFile& file, QString& error)
{
    error = file.error;
    return false;
}

} // namespace

bool DriveFileExists(const DriveFile& file)
{
    if (!file.ok())
        return false;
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
            return fail("Could not read %1.\n%2", file, reason, error);
        return true;
    }
    if (!readWholeFile(file.hostPath, data, reason))
        return fail("Could not read %1.\n%2", file, reason, error);
    stamp = FileStamp(file.hostPath).value_or(0);
    return true;
}

bool WriteDriveFile(const DriveFile& file, ByteView data, WriteMode mode, QString& error)
{
    if (!file.ok())
        return unresolved(file, error);
    QString reason;
    if (file.inImage()) {
        if (!file.image.writeFile(file.imagePath, data, mode == WriteMode::Replace, reason))
            return fail("Could not write %1.\n%2", file, reason, error);
        return true;
    }
    if (mode == WriteMode::CreateNew && QFileInfo::exists(file.hostPath)) {
        return fail("Could not write %1.\n%2", file,
                    QStringLiteral("%1: %2").arg(file.hostPath,
                                                 QString::fromLocal8Bit(std::strerror(EEXIST))),
                    error);
    }
    if (!writeWholeFile(file.hostPath, data, reason))
        return fail("Could not write %1.\n%2", file, reason, error);
    return true;
}

bool SetDriveFileAttributes(const DriveFile& file, FileAttributes attributes, QString& error)
{
    if (!file.ok())
        return unresolved(file, error);
    QString reason;
    const bool done = file.inImage() ? file.image.setAttributes(file.imagePath, attributes, reason)
                                     : SetHostFileAttributes(file.hostPath, attributes, reason);
    if (!done)
        return fail("Could not set the attributes of %1.\n%2", file, reason, error);
    return true;
}

} // namespace quv
