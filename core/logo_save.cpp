// Composing the saved file.
#include "core/logo_save.h"

#include <algorithm>

namespace quv {

void MirrorCyclingRange(std::span<std::uint8_t> bitmapPart, std::uint8_t animStart)
{
    if (bitmapPart.size() < kBitmapPartSize)
        return;
    for (std::size_t k = kPixelOffset; k < kBitmapPartSize; ++k) {
        // Pixels below animStart keep their entry, and the range is reversed end to end: with
        // animStart 250, entry 250 becomes 255 and 253 becomes 252.
        if (bitmapPart[k] >= animStart)
            bitmapPart[k] = static_cast<std::uint8_t>(animStart + 255 - bitmapPart[k]);
    }
    // Swap entries A + j and 255 - j, four bytes each.
    for (int low = animStart, high = 255; low < high; ++low, --high) {
        std::swap_ranges(bitmapPart.begin() + kPaletteOffset + 4 * low,
                         bitmapPart.begin() + kPaletteOffset + 4 * low + 4,
                         bitmapPart.begin() + kPaletteOffset + 4 * high);
    }
}

namespace {

void setCyclingBytes(std::span<std::uint8_t> bitmapPart, std::uint8_t animStart, bool noLoop)
{
    bitmapPart[kAnimStartOffset] = animStart;
    bitmapPart[kNoLoopOffset] = noLoop ? 1 : 0;
}

} // namespace

Bytes ComposeLogoFile(ByteView logo, std::uint8_t animStart, bool noLoop, const LogoInfo& info)
{
    const Bytes trailer = BuildLogoInfo(info);
    // One allocation of the whole file: growing it by the trailer would copy the picture again.
    Bytes file(kBitmapPartSize + trailer.size());
    copyOut(logo, 0, std::span(file).first(kBitmapPartSize));
    // Set after the copy, so the given settings replace whatever bytes 50 and 51 of `logo` held.
    setCyclingBytes(file, animStart, noLoop);
    std::copy(trailer.begin(), trailer.end(), file.begin() + kBitmapPartSize);
    return file;
}

void MakeBitmapPart(Bytes& logo, std::uint8_t animStart, bool noLoop)
{
    // Cuts off any trailer or pads a short buffer, so the writes to bytes 50 and 51 stay inside
    // it.
    logo.resize(kBitmapPartSize, 0);
    setCyclingBytes(logo, animStart, noLoop);
}

CyclingSettings ReadCyclingSettings(ByteView logo)
{
    const std::uint8_t animStart = readU8(logo, kAnimStartOffset);
    // A non-zero byte 51 counts only when the logo cycles at all.
    return {animStart, animStart != 0 && readU8(logo, kNoLoopOffset) != 0};
}

} // namespace quv
