// Which files go on the saver's list of logos. It needs the core only, so that the command-line
// tool gives the options dialog's answer.
#pragma once

#include "core/bitmap_check.h"
#include "core/logo_format.h"

#include <cstdint>

namespace quv {

// A 320x400 logo at 8 bits, with room for an information trailer.
inline constexpr std::uint64_t kSmallestListedLogo = kBitmapPartSize;
inline constexpr std::uint64_t kLargestListedLogo = 129'599;

// Whether a file of this size may go on the list; asked before the file is read.
constexpr bool IsListableLogoSize(std::uint64_t size)
{
    return size >= kSmallestListedLogo && size <= kLargestListedLogo;
}

// Whether the options dialog lists the file: of a listed size, and one the saver draws.
inline bool IsListableLogo(ByteView file)
{
    return IsListableLogoSize(file.size()) && IsValidBitmap(file);
}

} // namespace quv
