/*
 * Builds small bitmap files in memory for the tests. makeHead writes the 54 header bytes and the
 * colour table, and makeBitmap or makeEncodedBitmap append pixel data after them. makeLogo patches
 * two bytes of a built bitmap, and pixelRows reads plain 8-bit pixels back without row padding.
 */
#include "tests/support/bitmap_fixture.h"

#include "core/logo_format.h"

namespace quv::test {

std::uint32_t fixtureColor(int k)
{
    // For example, k = 3 gives blue 3, green 252 and red 0x59.
    return std::uint32_t(k & 0xFF) | std::uint32_t(255 - (k & 0xFF)) << 8 |
           std::uint32_t((k ^ 0x5A) & 0xFF) << 16;
}

namespace {

Bytes makeHead(const BitmapFixture& fixture, std::uint64_t pixelBytes)
{
    const std::uint32_t tableBytes = 4 * fixture.colors;
    // Pixel data begins right after the headers and the table: 256 colours put it at 54 + 1024 =
    // 1078.
    const std::uint32_t offset = 54 + tableBytes;
    Bytes out(offset, 0);
    out[0] = 'B';
    out[1] = 'M';
    writeU32(out, field::kFileSize, static_cast<std::uint32_t>(offset + pixelBytes));
    writeU32(out, field::kPixelDataOffset, offset);
    writeU32(out, field::kHeaderSize, 40);
    writeU32(out, field::kWidth, static_cast<std::uint32_t>(fixture.width));
    writeU32(out, field::kHeight, static_cast<std::uint32_t>(fixture.height));
    writeU16(out, field::kPlanes, 1);
    writeU16(out, field::kBitsPerPixel, fixture.bitsPerPixel);
    writeU32(out, field::kCompression, fixture.compression);
    writeU32(out, field::kImageSize, static_cast<std::uint32_t>(pixelBytes));
    writeU32(out, 38, 2835);
    writeU32(out, 42, 2835);
    writeU32(out, field::kColorsUsed, fixture.colors);
    writeU32(out, field::kImportantColors, fixture.importantColors);
    for (std::uint32_t k = 0; k < fixture.colors; ++k)
        writeU32(out, kPaletteOffset + 4 * k, fixtureColor(int(k)));
    return out;
}

} // namespace

Bytes makeBitmap(const BitmapFixture& fixture, const PixelFn& pixel)
{
    const bool fourBit = fixture.bitsPerPixel == 4;
    // Two 4-bit pixels share a byte, rounded up: width 5 takes 3 bytes.
    const std::uint64_t rowBytes = fourBit ? (fixture.width + 1) / 2 : fixture.width;
    // Rows are padded to a multiple of four bytes: 3 becomes 4, and 8 stays 8.
    const std::uint64_t stride = (rowBytes + 3) / 4 * 4;
    Bytes out = makeHead(fixture, stride * fixture.height);
    const std::size_t start = out.size();
    out.resize(start + stride * fixture.height, 0);
    for (int row = 0; row < fixture.height; ++row) {
        for (int x = 0; x < fixture.width; ++x) {
            const std::uint8_t v = pixel(x, row);
            // The OR below relies on resize having zeroed the buffer. Even columns fill the high
            // nibble and odd columns the low one.
            std::uint8_t& b = out[start + row * stride + (fourBit ? x / 2 : x)];
            if (!fourBit)
                b = v;
            else
                b |= x % 2 == 0 ? std::uint8_t(v << 4) : std::uint8_t(v & 0x0F);
        }
    }
    return out;
}

Bytes makeEncodedBitmap(const BitmapFixture& fixture, const Bytes& codes)
{
    Bytes out = makeHead(fixture, codes.size());
    // The codes go in unchanged, and the header's sizes count exactly these bytes.
    out.insert(out.end(), codes.begin(), codes.end());
    return out;
}

Bytes makeLogo(std::uint8_t animStart, std::uint8_t noLoop)
{
    BitmapFixture fixture{.width = 320, .height = 400};
    Bytes logo = makeBitmap(fixture, [](int x, int row) { return std::uint8_t(x + row); });
    // These bytes are set after the bitmap is built, so they replace whatever makeBitmap wrote at
    // those offsets.
    logo[kAnimStartOffset] = animStart;
    logo[kNoLoopOffset] = noLoop;
    return logo;
}

Bytes pixelRows(ByteView bitmap, std::uint32_t pixelOffset, int width, int height)
{
    // This stride assumes one byte per pixel, so width 5 gives 8.
    const std::uint64_t stride = (std::uint64_t(width) + 3) / 4 * 4;
    Bytes rows;
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x)
            rows.push_back(readU8(bitmap, pixelOffset + row * stride + x));
    }
    return rows;
}

} // namespace quv::test
