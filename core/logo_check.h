// Whether a stream is a logo as every reader takes it: the check a save and an install make before
// they write, so that nothing but a logo ever lands in a logo's place.
#pragma once

#include "core/bitmap_check.h"
#include "core/byte_io.h"

#include <cstdint>
#include <string>

namespace quv {

// A header of the logo's shape: 320x400 pixels, 8 bits per pixel, uncompressed. Only the first
// kCheckedPrefixSize bytes are read.
bool HasLogoHeader(ByteView data);

// "truncated: 67,584 of 129,078 bytes", for a logo of `size` bytes.
std::string TruncatedLogoText(std::uint64_t size);

// The bitmap check, then a logo's shape (kNotALogo) and the whole bitmap part of 129,078 bytes
// (kTruncatedLogo); a trailer may follow. The reason names what is wrong.
CheckResult CheckLogo(ByteView stream);

} // namespace quv
