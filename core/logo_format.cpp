// Trailer reading and writing, the overwrite test, and the cycling count.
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
