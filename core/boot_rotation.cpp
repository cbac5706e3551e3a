// The rotation's batch file and its line in AUTOEXEC.BAT.
#include "core/boot_rotation.h"

#include <algorithm>

namespace quv {

namespace {

constexpr char kLineEnd[] = "\r\n";

std::string threeDigits(int index)
{
    const std::string digits = std::to_string(static_cast<unsigned>(index) % 1000);
    return std::string(3 - digits.size(), '0') + digits;
}

// A label of the first pass ('A') or the second ('B'); the second pass runs only when the logos
// from the marker's to the last are all gone, and ends where the first began.
std::string label(char pass, int index)
{
    return pass + threeDigits(index);
}

std::string inFolder(const RotationPaths& paths, const std::string& name)
{
    return paths.folder + '\\' + name;
}

// The block that installs logo `index`, or passes on to `next` when it is gone.
void appendBlock(std::string& batch, const RotationPaths& paths, char pass, int index, int count,
                 const std::string& next)
{
    const std::string logo = inFolder(paths, RotationLogoName(index));
    const std::string markers = inFolder(paths, "NEXT.*");
    const std::string following = inFolder(paths, RotationMarkerName(index % count + 1));
    const std::string lines[] = {
        ":" + label(pass, index),
        "@IF NOT EXIST " + logo + " GOTO " + next,
        "@IF EXIST " + paths.attrib + " " + paths.attrib + " -R -H -S " + paths.target + " >NUL",
        "@COPY /Y " + logo + " " + paths.target + " >NUL",
        "@IF EXIST " + paths.attrib + " " + paths.attrib + " +R +H " + paths.target + " >NUL",
        "@IF EXIST " + markers + " DEL " + markers + " >NUL",
        "@ECHO.>" + following,
        "@GOTO END",
    };
    for (const std::string& line : lines)
        batch += line + kLineEnd;
}

} // namespace

std::string RotationLogoName(int index)
{
    return "L" + threeDigits(index) + ".SYS";
}

std::string RotationMarkerName(int index)
{
    return "NEXT." + threeDigits(index);
}

std::string RotationBatch(const RotationPaths& paths, int count)
{
    if (count < 2 || count > kMaxRotationLogos)
        return {};
    std::string batch;
    for (int k = 1; k <= count; ++k) {
        batch += "@IF EXIST " + inFolder(paths, RotationMarkerName(k)) + " GOTO " + label('A', k) +
                 kLineEnd;
    }
    batch += std::string("@GOTO ") + label('A', 1) + kLineEnd;
    for (int k = 1; k <= count; ++k)
        appendBlock(batch, paths, 'A', k, count, k < count ? label('A', k + 1) : label('B', 1));
    for (int k = 1; k <= count; ++k)
        appendBlock(batch, paths, 'B', k, count, k < count ? label('B', k + 1) : "END");
    batch += std::string(":END") + kLineEnd;

    std::size_t start = 0;
    while (start < batch.size()) {
        const std::size_t end = batch.find(kLineEnd, start);
        if (end - start > kMaxBatchLineLength)
            return {};
        start = end + 2;
    }
    return batch;
}

std::string RotationCallLine(const RotationPaths& paths)
{
    const std::string batch = inFolder(paths, kRotationBatchName);
    return "@IF EXIST " + batch + " CALL " + batch;
}

Bytes AddAutoexecLine(ByteView autoexec, std::string_view line)
{
    if (RemoveAutoexecLine(autoexec, line))
        return Bytes(autoexec.begin(), autoexec.end());
    Bytes result(line.begin(), line.end());
    result.push_back('\r');
    result.push_back('\n');
    result.insert(result.end(), autoexec.begin(), autoexec.end());
    return result;
}

std::optional<Bytes> RemoveAutoexecLine(ByteView autoexec, std::string_view line)
{
    std::size_t start = 0;
    while (start < autoexec.size()) {
        const auto lineEnd =
            std::find(autoexec.begin() + std::ptrdiff_t(start), autoexec.end(), std::uint8_t('\n'));
        std::size_t end = std::size_t(lineEnd - autoexec.begin());
        // The text of the line, without its CR LF (or a lone LF a hand editor left).
        std::size_t textEnd = end;
        if (textEnd > start && autoexec[textEnd - 1] == '\r')
            --textEnd;
        const bool same =
            textEnd - start == line.size() &&
            std::equal(line.begin(), line.end(), autoexec.begin() + std::ptrdiff_t(start));
        const std::size_t next = end < autoexec.size() ? end + 1 : end;
        if (same) {
            std::size_t cutFrom = start;
            // The last line, without a line end of its own: the one before it goes with it.
            if (next == autoexec.size() && end == autoexec.size() && start >= 2 &&
                autoexec[start - 2] == '\r' && autoexec[start - 1] == '\n')
                cutFrom = start - 2;
            Bytes result(autoexec.begin(), autoexec.begin() + std::ptrdiff_t(cutFrom));
            result.insert(result.end(), autoexec.begin() + std::ptrdiff_t(next), autoexec.end());
            return result;
        }
        start = next;
    }
    return std::nullopt;
}

} // namespace quv
