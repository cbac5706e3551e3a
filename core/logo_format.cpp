// Trailer reading and writing, the logo-file and overwrite tests, and the cycling count.
#include "core/logo_format.h"

#include "core/bitmap_check.h"

namespace quv {

namespace {

// The bytes from `pos` up to the next zero byte; the end of the data counts as a zero byte.
std::string readZeroTerminated(ByteView data, std::uint64_t& pos)
{
    std::string text;
    while (pos < data.size() && data[pos] != 0)
        text.push_back(static_cast<char>(data[pos++]));
    ++pos;
    return text;
}

void appendZeroTerminated(Bytes& out, const std::string& text)
{
    for (char c : text)
        out.push_back(c == '\0' ? '?' : static_cast<std::uint8_t>(c));
    out.push_back(0);
}

// 129078 as "129,078".
std::string withThousands(std::uint64_t value)
{
    std::string digits = std::to_string(value);
    for (std::size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, 1, ',');
    return digits;
}

} // namespace

std::optional<LogoInfo> ReadLogoInfo(ByteView file)
{
    if (file.size() <= kInfoOffset + 4)
        return std::nullopt;
    if (file[kInfoOffset] != 'Q' || file[kInfoOffset + 1] != 'u' || file[kInfoOffset + 2] != 'v')
        return std::nullopt;
    std::uint64_t pos = kInfoOffset + 7;
    LogoInfo info;
    info.author = readZeroTerminated(file, pos);
    info.description = readZeroTerminated(file, pos);
    info.dateSaved = readZeroTerminated(file, pos);
    return info;
}

Bytes BuildLogoInfo(const LogoInfo& info)
{
    Bytes out = {'Q', 'u', 'v', 0, 0, 0, 0};
    appendZeroTerminated(out, info.author);
    appendZeroTerminated(out, info.description);
    appendZeroTerminated(out, info.dateSaved);
    return out;
}

bool IsReplaceableByLogo(std::uint64_t fileSize, ByteView content)
{
    if (IsLogoSizeToCheck(fileSize) && CheckBitmap(content).ok())
        return true;
    return fileSize == kBitmapPartSize;
}

LogoFileCheck CheckLogoFile(ByteView file)
{
    using Verdict = LogoFileCheck::Verdict;
    if (const CheckResult bitmap = CheckBitmap(file); !bitmap.ok())
        return {Verdict::NotABitmap, bitmap.reason};
    const BitmapHeader h = ReadBitmapHeader(file);
    if (h.width != kLogoWidth || h.height != kLogoHeight || h.bitsPerPixel != 8 ||
        h.compression != 0 || readU32(file, field::kPixelDataOffset) != kPixelOffset)
        return {Verdict::NotALogo, "not a logo: a bitmap of " + std::to_string(h.width) + " x " +
                                       std::to_string(h.height) + " pixels and " +
                                       std::to_string(h.bitsPerPixel) +
                                       " bits, where a logo has 320 x 400 and 8, uncompressed"};
    if (file.size() < kBitmapPartSize)
        return {Verdict::Truncated, "truncated: " + withThousands(file.size()) + " of " +
                                        withThousands(kBitmapPartSize) + " bytes"};
    return {};
}

int AnimatedColorCount(std::uint8_t animStart)
{
    return animStart == 0 ? 0 : 256 - animStart;
}

std::uint8_t AnimStartForCount(int count)
{
    // Only the low eight bits reach the file, whatever the count.
    return count == 0 ? 0 : static_cast<std::uint8_t>((256 - count) & 0xFF);
}

} // namespace quv
