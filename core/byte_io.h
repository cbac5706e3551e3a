// Little-endian reads and writes at absolute offsets of a byte buffer.
// Reads past the end give zero; writes past the end are dropped, so no caller ever touches
// memory outside the buffer.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace quv {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

inline std::uint8_t readU8(ByteView data, std::uint64_t offset)
{
    return offset < data.size() ? data[offset] : 0;
}

inline std::uint16_t readU16(ByteView data, std::uint64_t offset)
{
    return static_cast<std::uint16_t>(readU8(data, offset) | readU8(data, offset + 1) << 8);
}

inline std::uint32_t readU32(ByteView data, std::uint64_t offset)
{
    return static_cast<std::uint32_t>(readU16(data, offset)) |
           static_cast<std::uint32_t>(readU16(data, offset + 2)) << 16;
}

inline std::int32_t readI32(ByteView data, std::uint64_t offset)
{
    return static_cast<std::int32_t>(readU32(data, offset));
}

inline void writeU8(std::span<std::uint8_t> data, std::uint64_t offset, std::uint8_t value)
{
    if (offset < data.size())
        data[offset] = value;
}

inline void writeU16(std::span<std::uint8_t> data, std::uint64_t offset, std::uint16_t value)
{
    writeU8(data, offset, static_cast<std::uint8_t>(value));
    writeU8(data, offset + 1, static_cast<std::uint8_t>(value >> 8));
}

inline void writeU32(std::span<std::uint8_t> data, std::uint64_t offset, std::uint32_t value)
{
    writeU16(data, offset, static_cast<std::uint16_t>(value));
    writeU16(data, offset + 2, static_cast<std::uint16_t>(value >> 16));
}

// Copies `count` bytes from `from` at `offset` into `to`; bytes past the end of `from` are zero.
inline void copyOut(ByteView from, std::uint64_t offset, std::span<std::uint8_t> to)
{
    std::size_t available = 0;
    // Only an offset inside `from` may be added to its start: any other is no pointer at all.
    if (offset < from.size()) {
        available = std::min<std::size_t>(from.size() - offset, to.size());
        std::ranges::copy(from.subspan(offset, available), to.begin());
    }
    std::ranges::fill(to.subspan(available), 0);
}

} // namespace quv
