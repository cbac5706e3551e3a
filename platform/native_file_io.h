// Whole-file reads, the in-place conversion of a bitmap file and safe writes by native (byte)
// path names, with standard C++ and POSIX only: quvlogo-tool converts through these without
// loading Qt, and the QString forms in file_io.h wrap them. A failure sets `reason` to the
// system's reason alone ("No space left on device"); the caller names the file.
#pragma once

#include "core/byte_io.h"
#include "core/normalise.h"
#include "core/progress.h"

#include <optional>
#include <string>

namespace quv {

enum class OverwriteCheck
{
    Allowed, // no such file, or a logo
    Refused, // an existing file that is not a logo
    Failed,  // the file could not be read; the reason says why
};

namespace native {

bool readWholeFile(const std::string& path, Bytes& data, std::string& reason);

// Checks the bitmap file and converts it into a logo (NormaliseBitmap), reading it through a
// read-only mapping: of a large file only what the conversion samples is read. False when the
// file cannot be read, also when a read fails half-way; otherwise `result` holds the verdict.
bool normaliseFile(const std::string& path, NormalisedLogo& result, std::string& reason,
                   Progress* progress = nullptr);

// A file written through a temporary file beside the target, which replaces the target only when
// the write is committed: dropped before that, it leaves no trace and the old file as it was.
class ReplacingWrite
{
public:
    ReplacingWrite() = default;
    ~ReplacingWrite();
    ReplacingWrite(const ReplacingWrite&) = delete;
    ReplacingWrite& operator=(const ReplacingWrite&) = delete;

    // The temporary file for `path`; false, with the reason, when the target may not be written:
    // a folder, a device or a FIFO, a file without write permission.
    bool open(const std::string& path, std::string& reason);
    // Appends; false once a write has failed.
    bool write(ByteView data);
    // The system's reason of the write that failed; empty while none has.
    std::string writeFailure() const;
    // Syncs the data, gives it the target's permissions and renames it over the target.
    bool commit(std::string& reason);

private:
    void abandon();

    int m_fd = -1;
    int m_error = 0;
    std::string m_target;
    std::string m_temporary;
    std::optional<unsigned> m_mode;
};

// Writes through a temporary file beside the target and a rename, so a failed write leaves the
// old file intact; the target keeps its permissions and a link to it stays a link. An existing
// target that may not be written is refused, as a plain write would be.
bool writeWholeFile(const std::string& path, ByteView data, std::string& reason);

// The overwrite test of a logo save, reading the file only when its size asks.
OverwriteCheck checkLogoOverwrite(const std::string& path, std::string& reason);

} // namespace native

} // namespace quv
