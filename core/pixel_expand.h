// Decoders that turn run-length and 4-bit pixel data into rows of one byte per pixel.
#pragma once

#include "core/byte_io.h"
#include "core/progress.h"

#include <cstdint>

namespace quv {

enum class RleKind
{
    Rle8,
    Rle4
};

// Decodes run-length data that starts at `start` into `width` x `height` bytes, rows in file
// order without padding. Pixels the data never writes stay 0; runs past the end of a row and
// rows past the last are dropped; data past the end of `data` reads as zero. Reports the read
// position as a percentage of the data's size.
Bytes DecodeRle(ByteView data, std::uint64_t start, std::uint32_t width, std::uint32_t height,
                RleKind kind, Progress* progress);

// Unpacks uncompressed 4-bit rows (each padded to four bytes) that start at `start`.
Bytes DecodeFourBit(ByteView data, std::uint64_t start, std::uint32_t width, std::uint32_t height);

} // namespace quv
