#include "tests/support/bitmap_fixture.h"

#include "core/logo_format.h"

namespace quv::test {

std::uint32_t fixtureColor(int k)
{
    return std::uint32_t(k & 0xFF) | std::uint32_t(255 - (k & 0xFF)) << 8 |
           std::uint32_t((k ^ 0x5A) & 0xFF) << 16;
}

namespace {

Bytes makeHead(const BitmapSpec& spec, std::uint64_t pixelBytes)
{
    const std::uint32_t tableBytes = 4 * spec.colors;
    const std::uint32_t offset = 54 + tableBytes;
    Bytes out(offset, 0);
    out[0] = 'B';
    out[1] = 'M';
    writeU32(out, field::kFileSize, static_cast<std::uint32_t>(offset + pixelBytes));
    writeU32(out, field::kPixelDataOffset, offset);
    writeU32(out, field::kHeaderSize, 40);
    writeU32(out, field::kWidth, static_cast<std::uint32_t>(spec.width));
    writeU32(out, field::kHeight, static_cast<std::uint32_t>(spec.height));
    writeU16(out, field::kPlanes, 1);
    writeU16(out, field::kBitsPerPixel, spec.bitsPerPixel);
    writeU32(out, field::kCompression, spec.compression);
    writeU32(out, field::kImageSize, static_cast<std::uint32_t>(pixelBytes));
    writeU32(out, 38, 2835);
    writeU32(out, 42, 2835);
    writeU32(out, field::kColorsUsed, spec.colors);
    writeU32(out, field::kImportantColors, spec.importantColors);
    for (std::uint32_t k = 0; k < spec.colors; ++k)
        writeU32(out, kPaletteOffset + 4 * k, fixtureColor(int(k)));
    return out;
}

} // namespace

Bytes makeBitmap(const BitmapSpec& spec, const PixelFn& pixel)
{
    const bool fourBit = spec.bitsPerPixel == 4;
    const std::uint64_t rowBytes = fourBit ? (spec.width + 1) / 2 : spec.width;
    const std::uint64_t stride = (rowBytes + 3) / 4 * 4;
    Bytes out = makeHead(spec, stride * spec.height);
    const std::size_t start = out.size();
    out.resize(start + stride * spec.height, 0);
    for (int row = 0; row < spec.height; ++row) {
        for (int x = 0; x < spec.width; ++x) {
            const std::uint8_t v = pixel(x, row);
            std::uint8_t& b = out[start + row * stride + (fourBit ? x / 2 : x)];
            if (!fourBit)
                b = v;
            else
                b |= x % 2 == 0 ? std::uint8_t(v << 4) : std::uint8_t(v & 0x0F);
        }
    }
    return out;
}

Bytes makeEncodedBitmap(const BitmapSpec& spec, const Bytes& codes)
{
    Bytes out = makeHead(spec, codes.size());
    out.insert(out.end(), codes.begin(), codes.end());
    return out;
}

Bytes makeLogo(std::uint8_t animStart, std::uint8_t noLoop)
{
    BitmapSpec spec{.width = 320, .height = 400};
    Bytes logo = makeBitmap(spec, [](int x, int row) { return std::uint8_t(x + row); });
    logo[kAnimStartOffset] = animStart;
    logo[kNoLoopOffset] = noLoop;
    return logo;
}

Bytes pixelRows(ByteView bitmap, std::uint32_t pixelOffset, int width, int height)
{
    const std::uint64_t stride = (std::uint64_t(width) + 3) / 4 * 4;
    Bytes rows;
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x)
            rows.push_back(readU8(bitmap, pixelOffset + row * stride + x));
    }
    return rows;
}

} // namespace quv::test
