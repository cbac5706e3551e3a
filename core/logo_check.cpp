// The check that a stream is a whole 320x400 logo.
#include "core/logo_check.h"

#include "core/logo_format.h"

namespace quv {

namespace {

// 129078 as "129,078".
std::string groupedDigits(std::uint64_t value)
{
    std::string digits = std::to_string(value);
    // Commas go in from the right end, so earlier positions stay put: "1234567" takes one at 4,
    // then one at 1, giving "1,234,567"; a position of 0 or less ends the loop.
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), 1, ',');
    return digits;
}

} // namespace

bool HasLogoHeader(ByteView data)
{
    const BitmapHeader h = ReadBitmapHeader(data);
    return h.width == kLogoWidth && h.height == kLogoHeight && h.bitsPerPixel == 8 &&
           h.compression == 0;
}

std::string TruncatedLogoText(std::uint64_t size)
{
    return "truncated: " + groupedDigits(size) + " of " + groupedDigits(kBitmapPartSize) + " bytes";
}

CheckResult CheckLogo(ByteView stream)
{
    CheckResult result = CheckBitmap(stream);
    if (!result.ok())
        return result;
    // Reached only for a stream the bitmap check passed; the header is read again below to name
    // the shape it has.
    if (!HasLogoHeader(stream)) {
        const BitmapHeader h = ReadBitmapHeader(stream);
        return {kNotALogo, "Not a 320x400 logo: " + std::to_string(h.width) + "x" +
                               std::to_string(h.height) + ", " + std::to_string(h.bitsPerPixel) +
                               " bits per pixel, compression " + std::to_string(h.compression)};
    }
    // Longer streams pass, since a trailer may follow the pixels.
    if (stream.size() < kBitmapPartSize)
        return {kTruncatedLogo, TruncatedLogoText(stream.size())};
    return result;
}

} // namespace quv
