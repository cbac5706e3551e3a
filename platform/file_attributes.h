// The read-only and hidden attributes of a file on this machine: write permissions everywhere,
// and on a mounted FAT (vfat) file system the FAT attributes themselves.
#pragma once

#include <QString>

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

// Whether the file lies on a mounted FAT file system.
bool IsOnFatMount(const QString& path);

} // namespace quv
