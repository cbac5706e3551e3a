// What a save of the current logo writes: the bitmap part with its cycling bytes and a fresh
// trailer, and the mirroring that stores the "Reverse" direction in the file.
#pragma once

#include "core/byte_io.h"
#include "core/logo_format.h"

#include <cstdint>

namespace quv {

// Mirrors the cycling range of a bitmap part in place: every pixel v >= animStart becomes
// animStart + 255 - v and the range's colour-table entries swap ends, so the picture looks the
// same but its colours cycle the other way. With animStart 0 the whole table is mirrored.
void MirrorCyclingRange(std::span<std::uint8_t> bitmapPart, std::uint8_t animStart);

// The file that a save writes: the first 129,078 bytes of `logo`, bytes 50 and 51 set from the
// cycling settings, then the trailer built from `info`.
Bytes ComposeLogoFile(ByteView logo, std::uint8_t animStart, bool noLoop, const LogoInfo& info);

// The same bitmap part made in the bytes of `logo` itself: cut or padded with zeros to 129,078
// bytes, bytes 50 and 51 set. With BuildLogoInfo's trailer after it, it is ComposeLogoFile's file.
void MakeBitmapPart(Bytes& logo, std::uint8_t animStart, bool noLoop);

// The cycling settings a loaded logo shows: its AnimStart, and "No Loop" ticked when byte 51
// is not 0 and the logo cycles at all.
struct CyclingSettings
{
    std::uint8_t animStart = 0;
    bool noLoop = false;
};

CyclingSettings ReadCyclingSettings(ByteView logo);

} // namespace quv
