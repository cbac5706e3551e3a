// A file mapped read-only, to be read in place by a conversion without a copy in memory.
#pragma once

#include "core/byte_io.h"
#include "core/source_release.h"

#include <memory>
#include <string>

namespace quv {

// Pages the reader has passed are given back as it tells (SourceRelease), so a file of any size
// costs little memory. A read that fails — the file cut short by another program meanwhile, or a
// disk error — reads zeros instead of ending the program, and intact() turns false.
class MappedFile : public SourceRelease
{
public:
    // The regular file at the native `path`, mapped; nothing, with the system's `reason`, when it
    // cannot be opened or is not a regular file. A file that cannot be mapped is read instead.
    static std::unique_ptr<MappedFile> open(const std::string& path, std::string& reason);

    ~MappedFile() override;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    ByteView bytes() const { return m_bytes; }
    void release(std::uint64_t offset) override;
    // False once a read of the mapping has failed: what was read is not the file.
    bool intact() const;

private:
    MappedFile() = default;

    ByteView m_bytes;
    std::size_t m_mappedLength = 0; // the mapping's length in whole pages; 0 when not mapped
    std::size_t m_released = 0;     // the pages before this offset are given back
    int m_guard = -1;               // the slot that guards the mapping against failed reads
    Bytes m_read;                   // the content of a file that could not be mapped
};

} // namespace quv
