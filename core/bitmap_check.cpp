// Bitmap checks and their texts.
#include "core/bitmap_check.h"

#include "core/logo_format.h"

namespace quv {

// The readU* helpers give 0 past the end, so short data yields zero fields rather than a failure.
BitmapHeader ReadBitmapHeader(ByteView data)
{
    BitmapHeader h;
    h.fileSize = readU32(data, field::kFileSize);
    h.headerSize = readU32(data, field::kHeaderSize);
    h.width = readI32(data, field::kWidth);
    h.height = readI32(data, field::kHeight);
    h.planes = readU16(data, field::kPlanes);
    h.bitsPerPixel = readU16(data, field::kBitsPerPixel);
    h.compression = readU32(data, field::kCompression);
    h.colorsUsed = readU32(data, field::kColorsUsed);
    return h;
}

int ValidateBitmap(ByteView data)
{
    // The length test comes first, so data[0] and data[1] exist and every field read lies within
    // the checked prefix.
    if (data.size() < kCheckedPrefixSize || data[0] != 'B' || data[1] != 'M')
        return kNotABitmap;
    const BitmapHeader h = ReadBitmapHeader(data);
    // 40 is the size of the Windows BITMAPINFOHEADER.
    if (h.headerSize != 40)
        return kInvalidHeader;
    if (h.planes != 1)
        return kNotOnePlane;
    // 4-bit images pass here too, although the text shown on failure asks for 8 bit.
    if (h.bitsPerPixel != 8 && h.bitsPerPixel != 4)
        return kNot256Colors;
    return kBitmapOk;
}

bool IsValidBitmap(ByteView data)
{
    return ValidateBitmap(data) == kBitmapOk;
}

bool IsRLEBitmap(ByteView data)
{
    // Compression 1 is BI_RLE8 in the Windows bitmap format.
    return IsValidBitmap(data) && ReadBitmapHeader(data).compression == 1;
}

namespace {

bool isSupportedCompression(const BitmapHeader& h)
{
    // Uncompressed works at either depth; RLE8 (1) needs 8 bits and RLE4 (2) needs 4.
    return h.compression == 0 || (h.compression == 1 && h.bitsPerPixel == 8) ||
           (h.compression == 2 && h.bitsPerPixel == 4);
}

} // namespace

CheckResult CheckBitmap(ByteView data)
{
    // Only the four basic failures are handled here; kBitmapOk falls through to the further tests.
    switch (ValidateBitmap(data)) {
    case kNotABitmap:
        return {kNotABitmap, "Not a Bitmap"};
    case kInvalidHeader:
        return {kInvalidHeader, "Invalid Bitmap Header"};
    case kNotOnePlane:
        return {kNotOnePlane,
                "Image planes " + std::to_string(ReadBitmapHeader(data).planes) + ", should be 1"};
    case kNot256Colors:
        return {kNot256Colors, "Image color depth " +
                                   std::to_string(ReadBitmapHeader(data).bitsPerPixel) +
                                   "bit, should be 8 bit (256 color)"};
    default:
        break;
    }
    const BitmapHeader h = ReadBitmapHeader(data);
    if (!isSupportedCompression(h))
        return {kUnsupportedCompression,
                "Unsupported compression " + std::to_string(h.compression)};
    if (h.width <= 0 || h.height <= 0)
        return {kInvalidSize, "Invalid Bitmap Size"};
    // Plain uncompressed 8-bit data is used as it is, so only the formats that expand are bounded.
    const bool expands = h.compression != 0 || h.bitsPerPixel == 4;
    // Expanded rows are padded to four bytes each; that is what an expansion allocates.
    const std::uint64_t stride = (static_cast<std::uint64_t>(h.width) + 3) / 4 * 4;
    // Worked example: width 1001 pads to a stride of 1004; against 2^28 = 268,435,456, height
    // 267,365 passes (268,434,460) and 267,366 fails (268,435,464).
    if (expands && stride * static_cast<std::uint64_t>(h.height) > kMaxExpandedPixels)
        return {kImageTooLarge, "Image too large"};
    // A default CheckResult has code 0 and an empty reason, so ok() is true.
    return {};
}

} // namespace quv
