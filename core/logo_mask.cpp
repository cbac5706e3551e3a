// Mask threshold and application.
#include "core/logo_mask.h"

#include "core/logo_format.h"

namespace quv {

int MaskFirstColor(ByteView mask)
{
    for (int i = 1; i < 256; ++i) {
        for (int k = 0; k < 4; ++k) {
            if (readU8(mask, 53 + 4 * std::uint64_t(i) + k) != 0)
                return i;
        }
    }
    return 0;
}

std::optional<int> MaskThreshold(int firstColor, int animStart)
{
    if (animStart != 0)
        return firstColor >= 5 && firstColor <= animStart ? firstColor : animStart;
    if (firstColor < 10 || firstColor > 254)
        return std::nullopt;
    return firstColor;
}

void ApplyMask(std::span<std::uint8_t> logo, ByteView mask, int threshold)
{
    if (logo.size() < kBitmapPartSize || threshold < 1 || threshold > 255)
        return;
    // 53 + 4t up to 1,077: the reserved byte of entry t - 1, entries t to 254 whole, and the
    // blue, green and red bytes of entry 255.
    for (std::uint64_t at = 53 + 4 * std::uint64_t(threshold); at < kPixelOffset - 1; ++at)
        logo[at] = readU8(mask, at);
    for (std::uint64_t p = kPixelOffset; p < kBitmapPartSize; ++p) {
        const std::uint8_t v = readU8(mask, p);
        if (v >= threshold)
            logo[p] = v;
    }
}

} // namespace quv
