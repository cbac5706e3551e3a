// Files on the drives of the drive map, kept in a host folder or in a disk image: one set of
// operations for both, with errors that name the Windows path, where it lies and the reason.
#pragma once

#include "core/byte_io.h"
#include "platform/drive_map.h"
#include "platform/file_attributes.h"

#include <QString>
#include <optional>

namespace quv {

enum class WriteMode
{
    Replace,
    // Refuses to replace an existing file.
    CreateNew,
};

// Whether a file (not a folder) stands at the path, as FileExists says on Windows.
bool DriveFileExists(const DriveFile& file);

// What stands at a path of a drive, looked at without following a symbolic link.
enum class DriveEntry
{
    None,
    File,
    // Only on a folder drive.
    SymbolicLink,
    // A folder, a device, ...
    Other,
};

// Nothing, with the reason in `error`, when the drive cannot be read.
std::optional<DriveEntry> FindDriveFile(const DriveFile& file, QString& error);
// The whole file and its last-write stamp (see file_stamp.h).
bool ReadDriveFile(const DriveFile& file, Bytes& data, quint32& stamp, QString& error);
// Writes through a temporary file beside the target that is renamed over it, so a failed write
// leaves the old file whole; an existing read-only target is refused, as Windows refuses it.
// On a folder drive nothing is written outside the drive's folder: a folder on the way that
// leads out of it is refused, and a symbolic link at the target is replaced, never followed.
bool WriteDriveFile(const DriveFile& file, ByteView data, WriteMode mode, QString& error);
// Copies the file `original` to `backup`, which must not exist yet, and reads the copy back:
// one that is not the original byte for byte is removed again, and the copy fails. On a folder
// drive the original is never read through a symbolic link (a link is refused), and the backup
// gets no permission that the original lacks.
bool BackUpDriveFile(const DriveFile& original, const DriveFile& backup, QString& error);

// Removes the file; one that is not there is fine. A symbolic link is removed, never followed.
bool RemoveDriveFile(const DriveFile& file, QString& error);
// Creates the folder at the path in its existing parent folder; one that is there is fine. On a
// folder drive it is made only inside the drive's folder.
bool CreateDriveFolder(const DriveFile& folder, QString& error);
// Removes the folder with the files and links in it (a link is never followed); one that is not
// there is fine. On a folder drive, a folder inside it is refused, as is a link in its place.
bool RemoveDriveFolder(const DriveFile& folder, QString& error);

// A symbolic link has no attributes of its own: making it normal does nothing, and its target
// is never changed.
bool SetDriveFileAttributes(const DriveFile& file, FileAttributes attributes, QString& error);

// The attributes of a file as they are, to be put back after a failed change.
struct DriveFileState
{
    HostFileState host;
    FatFileFlags image;
};

std::optional<DriveFileState> ReadDriveFileState(const DriveFile& file, QString& error);
bool RestoreDriveFileState(const DriveFile& file, const DriveFileState& state, QString& error);

} // namespace quv
