// The checks that decide whether a bitmap file can become a logo, with the reasons the
// utility shows when it cannot.
#pragma once

#include "core/byte_io.h"

#include <cstdint>
#include <string>

namespace quv {

// Result codes of the checks; CheckResult carries the text that says why.
enum BitmapCode : int
{
    kBitmapOk = 0,
    kNotABitmap = 1101,
    kInvalidHeader = 1102,
    kNotOnePlane = 1103,
    kNot256Colors = 1104,
    kUnsupportedCompression = 1105,
    kInvalidSize = 1106,
    kImageTooLarge = 1107,
    // A bitmap, but not a whole logo (CheckLogo).
    kNotALogo = 1108,
    kTruncatedLogo = 1109,
};

// Run-length and 4-bit sources are expanded in memory; beyond this many bytes of expanded rows,
// each padded to four bytes, they are refused.
inline constexpr std::uint64_t kMaxExpandedPixels = std::uint64_t{1} << 28;

// The checks read no byte past the first this many, so a file's answer is known from them.
inline constexpr std::size_t kCheckedPrefixSize = 100;

// The fields of the file and information headers that the checks and the normaliser read.
struct BitmapHeader
{
    std::uint32_t fileSize = 0;
    std::uint32_t headerSize = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t planes = 0;
    std::uint16_t bitsPerPixel = 0;
    std::uint32_t compression = 0;
    std::uint32_t colorsUsed = 0;
};

BitmapHeader ReadBitmapHeader(ByteView data);

// 0, or 1101 to 1104 for the first of the four basic tests that fails.
int ValidateBitmap(ByteView data);
bool IsValidBitmap(ByteView data);
// A valid bitmap with 8-bit run-length encoding.
bool IsRLEBitmap(ByteView data);

struct CheckResult
{
    int code = kBitmapOk;
    std::string reason; // the text the utility shows after "Invalid File Format"
    bool ok() const { return code == kBitmapOk; }
};

// The utility's full check: the four basic tests with their user-facing texts, then the
// compression, the size and the memory bound.
CheckResult CheckBitmap(ByteView data);

} // namespace quv
