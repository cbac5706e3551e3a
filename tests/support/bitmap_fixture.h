// Builds small bitmap files in memory for the tests.
#pragma once

#include "core/byte_io.h"

#include <cstdint>
#include <functional>

namespace quv::test {

// Colour-table entry k of the fixtures: blue k, green 255 - k, red k ^ 0x5A, reserved 0.
std::uint32_t fixtureColor(int k);

struct BitmapFixture
{
    std::int32_t width = 8;
    std::int32_t height = 4;
    std::uint16_t bitsPerPixel = 8;
    std::uint32_t compression = 0;
    // Entries written to the table; the header's colours-used field holds the same number.
    std::uint32_t colors = 256;
    std::uint32_t importantColors = 0;
};

// Pixel of column x (0 = left) in file row `row` (0 = first row in the file, the bottom one).
using PixelFn = std::function<std::uint8_t(int x, int row)>;

// An uncompressed 8- or 4-bit bitmap, rows padded to four bytes.
Bytes makeBitmap(const BitmapFixture& fixture, const PixelFn& pixel);

// A bitmap whose pixel data is the given run-length codes.
Bytes makeEncodedBitmap(const BitmapFixture& fixture, const Bytes& codes);

// A 320x400 logo with pixel x + row (mod 256) and the given cycling bytes.
Bytes makeLogo(std::uint8_t animStart = 0, std::uint8_t noLoop = 0);

// The `width` x `height` pixels of a plain 8-bit bitmap, rows in file order without padding.
Bytes pixelRows(ByteView bitmap, std::uint32_t pixelOffset, int width, int height);

} // namespace quv::test
