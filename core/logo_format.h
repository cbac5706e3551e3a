// The logo file: a 320x400 8-bit BMP whose fields sit at fixed offsets, the cycling settings
// in bytes 50 and 51, and the optional information trailer behind the pixels.
#pragma once

#include "core/byte_io.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quv {

inline constexpr int kLogoWidth = 320;
inline constexpr int kLogoHeight = 400;
inline constexpr std::uint32_t kPaletteOffset = 54;
inline constexpr std::uint32_t kPaletteSize = 1024;
inline constexpr std::uint32_t kPixelOffset = 1078;
inline constexpr std::uint32_t kPixelCount = kLogoWidth * kLogoHeight;
inline constexpr std::uint32_t kBitmapPartSize = kPixelOffset + kPixelCount; // 129,078
inline constexpr std::uint32_t kAnimStartOffset = 50;
inline constexpr std::uint32_t kNoLoopOffset = 51;
inline constexpr std::uint32_t kInfoOffset = kBitmapPartSize;

// Header fields at their offsets in the file.
namespace field {
inline constexpr std::uint32_t kFileSize = 2;
inline constexpr std::uint32_t kPixelDataOffset = 10;
inline constexpr std::uint32_t kHeaderSize = 14;
inline constexpr std::uint32_t kWidth = 18;
inline constexpr std::uint32_t kHeight = 22;
inline constexpr std::uint32_t kPlanes = 26;
inline constexpr std::uint32_t kBitsPerPixel = 28;
inline constexpr std::uint32_t kCompression = 30;
inline constexpr std::uint32_t kImageSize = 34;
inline constexpr std::uint32_t kColorsUsed = 46;
inline constexpr std::uint32_t kImportantColors = 50;
} // namespace field

// The author, description and date texts of a logo, as Windows-1252 bytes.
struct LogoInfo
{
    std::string author;
    std::string description;
    std::string dateSaved;
    bool operator==(const LogoInfo&) const = default;
};

// The trailer of a logo file, or nothing when the file carries none. A trailer cut short
// yields the texts present so far and empty texts for the rest.
std::optional<LogoInfo> ReadLogoInfo(ByteView file);

// The trailer bytes for `info`: "Quv", four zero bytes, then the three texts, each ended by a
// zero byte. A zero byte inside a text would end it early, so it is written as '?'.
Bytes BuildLogoInfo(const LogoInfo& info);

// The sizes of existing files whose content the overwrite test looks at: 129,001 to 129,999.
constexpr bool IsLogoSizeToCheck(std::uint64_t fileSize)
{
    return fileSize > 129'000 && fileSize < 130'000;
}

// Whether an existing file may be replaced by a logo save: a file of a size to check that
// passes the bitmap check, or any file of exactly 129,078 bytes. `content` is only looked at
// for sizes to check.
bool IsReplaceableByLogo(std::uint64_t fileSize, ByteView content);

// What a save says when the test refuses the existing file.
inline constexpr char kNonLogoOverwriteText[] =
    "Attempt to overwrite Non-Logo .SYS file, SAVE ABORTED.  If you wish to replace this file "
    "please delete it using another program first.  This is a safety feature to prevent the "
    "overwrite of critical system files.";

// The "Colors to Animate" count for an AnimStart byte, and back: counts 0 and 256 both mean
// no cycling.
int AnimatedColorCount(std::uint8_t animStart);
std::uint8_t AnimStartForCount(int count);

} // namespace quv
