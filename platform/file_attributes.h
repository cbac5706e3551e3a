// The read-only and hidden attributes of a file on this machine: write permissions everywhere,
// and on a mounted FAT (vfat) file system the FAT attributes themselves.
#pragma once

#include <QString>
#include <optional>

namespace quv {

// The two states installation gives its files.
enum class FileAttributes
{
    Normal,
    ReadOnlyHidden,
};

// Normal gives the owner write permission back and, on vfat, clears the FAT read-only and hidden
// attributes. ReadOnlyHidden removes every write permission and, on vfat, sets both attributes
// through the kernel's FAT ioctl (the caller must own the file), then reads them back, since
// some mounts drop changes without an error. Elsewhere hidden has no meaning and is skipped.
// On failure returns false with "FILE: reason" in `error`.
bool SetHostFileAttributes(const QString& path, FileAttributes attributes, QString& error);

// A file's permissions and, on FAT, its attributes as they are, to be put back after a failed
// change. A symbolic link has none of its own: its state is that of a link.
struct HostFileState
{
    bool link = false;
    unsigned mode = 0;
    std::optional<quint32> fatAttributes;
};

std::optional<HostFileState> ReadHostFileState(const QString& path, QString& error);
bool RestoreHostFileState(const QString& path, const HostFileState& state, QString& error);

// Whether the file lies on a mounted FAT file system.
bool IsOnFatMount(const QString& path);

} // namespace quv
