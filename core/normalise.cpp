// Expansion, palette completion and the resize into the logo frame.
#include "core/normalise.h"

#include "core/logo_format.h"
#include "core/pixel_expand.h"
#include "core/resource_text.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace quv {

namespace {

// Shows a progress window for the life of one step.
class ProgressScope
{
public:
    ProgressScope(Progress* progress, int textId) : m_progress(progress)
    {
        if (m_progress)
            m_progress->show(ResourceText(textId));
    }
    ~ProgressScope()
    {
        if (m_progress)
            m_progress->hide();
    }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

private:
    Progress* m_progress;
};

std::uint64_t rowStride(std::uint64_t width)
{
    return (width + 3) / 4 * 4;
}

// The rows an expansion writes, each padded to four bytes, are what it allocates.
bool hasExpandableSize(const BitmapHeader& h)
{
    return h.width > 0 && h.height > 0 &&
           rowStride(std::uint64_t(h.width)) * std::uint64_t(h.height) <= kMaxExpandedPixels;
}

// Writes one-byte-per-pixel rows back from offset 1,078, each padded to four bytes, behind a
// 256-entry table whose entries from `tableCount` on are black, and marks the stream as a plain
// 8-bit bitmap. Bytes past the written rows stay in place.
void storeExpandedRows(Bytes& stream, const Bytes& rows, std::uint32_t width, std::uint32_t height,
                       std::uint64_t tableCount)
{
    const std::uint64_t stride = rowStride(width);
    const std::uint64_t end = kPixelOffset + stride * height;
    if (stream.size() < end)
        stream.resize(end, 0);
    if (tableCount < 256)
        std::fill(stream.begin() + kPaletteOffset + 4 * tableCount, stream.begin() + kPixelOffset,
                  0);
    for (std::uint64_t row = 0; row < height; ++row) {
        auto target = stream.begin() + static_cast<std::ptrdiff_t>(kPixelOffset + row * stride);
        auto source = rows.begin() + static_cast<std::ptrdiff_t>(row * width);
        std::copy_n(source, width, target);
        std::fill_n(target + width, stride - width, 0);
    }
    const std::uint32_t pixels = width * height;
    writeU16(stream, field::kBitsPerPixel, 8);
    writeU32(stream, field::kCompression, 0);
    writeU32(stream, field::kColorsUsed, 256);
    writeU32(stream, field::kImportantColors, 256);
    writeU32(stream, field::kImageSize, pixels);
    writeU32(stream, field::kFileSize, pixels + kPixelOffset);
    writeU32(stream, field::kPixelDataOffset, kPixelOffset);
}

// The first 1,078 bytes of the stream once its colour table is complete, and where its pixels
// then start in the stream as it is now: the palette completion without moving the pixels.
struct CompletedHead
{
    std::array<std::uint8_t, kPixelOffset> bytes{};
    std::uint64_t pixelStart = kPixelOffset;
};

CompletedHead completeHead(ByteView stream)
{
    CompletedHead head;
    copyOut(stream, 0, head.bytes);
    const BitmapHeader h = ReadBitmapHeader(stream);
    const std::uint64_t pixels = std::uint64_t(std::max(h.width, 0)) * std::max(h.height, 0);
    if (h.colorsUsed >= 1 && h.colorsUsed <= 255 && stream.size() != pixels + kPixelOffset) {
        head.pixelStart = kPaletteOffset + 4 * h.colorsUsed;
        std::fill(head.bytes.begin() + static_cast<std::ptrdiff_t>(head.pixelStart),
                  head.bytes.end(), 0);
        writeU32(head.bytes, field::kColorsUsed, 256);
        writeU32(head.bytes, field::kImportantColors, 256);
        writeU32(head.bytes, field::kImageSize, static_cast<std::uint32_t>(pixels));
        writeU32(head.bytes, field::kFileSize, static_cast<std::uint32_t>(pixels + kPixelOffset));
        writeU32(head.bytes, field::kPixelDataOffset, kPixelOffset);
    } else if (h.colorsUsed > 256) {
        writeU32(head.bytes, field::kColorsUsed, 256);
    }
    return head;
}

long double nearest(long double v)
{
    return std::nearbyintl(v); // the default rounding mode: halves to even
}

} // namespace

bool ExpandRLE(Bytes& stream, Progress* progress)
{
    if (!IsRLEBitmap(stream))
        return false;
    const BitmapHeader h = ReadBitmapHeader(stream);
    if (h.bitsPerPixel != 8 || !hasExpandableSize(h))
        return false;
    ProgressScope scope(progress, kTextConvertingRle);
    const std::uint64_t colors = h.colorsUsed == 0 ? 256 : h.colorsUsed;
    const auto width = static_cast<std::uint32_t>(h.width);
    const auto height = static_cast<std::uint32_t>(h.height);
    const Bytes rows =
        DecodeRle(stream, kPaletteOffset + 4 * colors, width, height, RleKind::Rle8, progress);
    storeExpandedRows(stream, rows, width, height, colors);
    return true;
}

bool ExpandFourBit(Bytes& stream, Progress* progress)
{
    if (!IsValidBitmap(stream))
        return false;
    const BitmapHeader h = ReadBitmapHeader(stream);
    if (h.bitsPerPixel != 4 || (h.compression != 0 && h.compression != 2) || !hasExpandableSize(h))
        return false;
    const bool rle = h.compression == 2;
    ProgressScope scope(progress, rle ? kTextConvertingRle : kTextConvertingFourBit);
    // A 4-bit table holds at most 16 entries; 0 means all 16.
    const std::uint64_t colors = h.colorsUsed == 0 || h.colorsUsed > 16 ? 16 : h.colorsUsed;
    const std::uint64_t start = kPaletteOffset + 4 * colors;
    const auto width = static_cast<std::uint32_t>(h.width);
    const auto height = static_cast<std::uint32_t>(h.height);
    const Bytes rows = rle ? DecodeRle(stream, start, width, height, RleKind::Rle4, progress)
                           : DecodeFourBit(stream, start, width, height);
    storeExpandedRows(stream, rows, width, height, colors);
    return true;
}

bool CompletePalette(Bytes& stream, Progress* progress)
{
    if (!IsValidBitmap(stream))
        return false;
    ExpandFourBit(stream, progress);
    ExpandRLE(stream, progress);
    const CompletedHead head = completeHead(stream);
    if (head.pixelStart < kPixelOffset && head.pixelStart < stream.size()) {
        stream.insert(stream.begin() + static_cast<std::ptrdiff_t>(head.pixelStart),
                      kPixelOffset - head.pixelStart, 0);
    }
    const std::size_t headSize = std::min<std::size_t>(stream.size(), kPixelOffset);
    std::copy_n(head.bytes.begin(), headSize, stream.begin());
    return true;
}

LogoPlacement PlaceInLogo(std::int32_t width, std::int32_t height)
{
    // Constants as extended values: a logo pixel's width to its height on a 4:3 display.
    constexpr long double k1 = 1.6666666666666666666L;
    constexpr long double k2 = 0.59999999999999999997L;
    LogoPlacement p;
    if (width <= 0 || height <= 0)
        return p; // no picture: every target pixel keeps index 0
    p.targetWidth = kLogoWidth;
    p.targetHeight = nearest(320.0L / width * height * k1);
    if (p.targetHeight > kLogoHeight)
        p.targetWidth = nearest(400.0L / height * width * k2);
    p.targetWidth = std::min<long double>(p.targetWidth, kLogoWidth);
    p.targetHeight = std::min<long double>(p.targetHeight, kLogoHeight);
    p.leftMargin = p.targetWidth >= kLogoWidth ? 0 : nearest((320 - p.targetWidth) * 0.5L);
    p.bottomMargin = p.targetHeight >= kLogoHeight ? 0 : nearest((400 - p.targetHeight) * 0.5L);
    return p;
}

namespace {

// The source pixel of each logo pixel by nearest-neighbour sampling, as PlaceInLogo places it.
LogoSamples samplesFor(const BitmapHeader& h)
{
    const LogoPlacement place = PlaceInLogo(h.width, h.height);
    const auto tw = static_cast<std::int64_t>(place.targetWidth);
    const auto th = static_cast<std::int64_t>(place.targetHeight);
    const auto ml = static_cast<std::int64_t>(place.leftMargin);
    const auto mb = static_cast<std::int64_t>(place.bottomMargin);
    const double sx = tw > 0 ? double(h.width) / double(tw) : 0;
    const double sy = th > 0 ? double(h.height) / double(th) : 0;
    LogoSamples samples;
    samples.columns.fill(-1);
    samples.rows.fill(-1);
    for (std::int64_t j = 1; j <= kLogoWidth; ++j) {
        if (j > ml && j <= ml + tw) {
            const auto x = static_cast<std::int64_t>(std::nearbyint(sx * double(j - ml)));
            if (x >= 1 && x <= h.width)
                samples.columns[std::size_t(j - 1)] = x - 1;
        }
    }
    for (std::int64_t i = 1; i <= kLogoHeight; ++i) {
        if (i > mb && i <= mb + th) {
            const auto y = static_cast<std::int64_t>(std::nearbyint(sy * double(i - mb)));
            if (y >= 1 && y <= h.height)
                samples.rows[std::size_t(i - 1)] = y - 1;
        }
    }
    return samples;
}

// A run-length or 4-bit source that expansion would turn into 8-bit rows first.
bool isExpandedSource(const BitmapHeader& h)
{
    return hasExpandableSize(h) &&
           ((h.bitsPerPixel == 8 && h.compression == 1) ||
            (h.bitsPerPixel == 4 && (h.compression == 0 || h.compression == 2)));
}

// The first 1,078 bytes an expansion leaves: the source's table of `colors` entries, black
// after them, and the header of a plain 8-bit bitmap.
std::array<std::uint8_t, kPixelOffset> expandedHead(ByteView stream, std::uint64_t colors)
{
    std::array<std::uint8_t, kPixelOffset> head{};
    copyOut(stream, 0, head);
    if (colors < 256)
        std::fill(head.begin() + std::ptrdiff_t(kPaletteOffset + 4 * colors), head.end(), 0);
    writeU16(head, field::kBitsPerPixel, 8);
    writeU32(head, field::kCompression, 0);
    writeU32(head, field::kColorsUsed, 256);
    writeU32(head, field::kImportantColors, 256);
    return head;
}

// The logo made of a finished head and rows that `fillRow` writes, given the row counted from
// the bottom (from 0) and its 320 bytes.
template <typename FillRow>
Bytes buildLogo(const std::array<std::uint8_t, kPixelOffset>& head, FillRow fillRow,
                Progress* progress)
{
    Bytes logo(kBitmapPartSize, 0);
    std::copy(head.begin(), head.end(), logo.begin());
    for (std::size_t i = 0; i < std::size_t(kLogoHeight); ++i) {
        if ((i + 1) % 40 == 0 && progress)
            progress->step();
        fillRow(i, logo.data() + kPixelOffset + i * kLogoWidth);
    }
    writeU32(logo, field::kWidth, kLogoWidth);
    writeU32(logo, field::kHeight, kLogoHeight);
    writeU32(logo, field::kImageSize, kPixelCount);
    writeU32(logo, field::kFileSize, kBitmapPartSize);
    writeU32(logo, field::kPixelDataOffset, kPixelOffset);
    return logo;
}

// Decodes only the source pixels the resize reads, so that a source of any declared size costs
// no more memory than the logo; the result is that of expanding it first.
Bytes resizeExpandedSource(ByteView source, const BitmapHeader& h, Progress* progress,
                           SourceRelease* release)
{
    const LogoSamples samples = samplesFor(h);
    const bool rle8 = h.bitsPerPixel == 8;
    const bool rle4 = !rle8 && h.compression == 2;
    // A 4-bit table holds at most 16 entries; 0 means all of them.
    const std::uint64_t colors = rle8
                                     ? (h.colorsUsed == 0 ? 256 : h.colorsUsed)
                                     : (h.colorsUsed == 0 || h.colorsUsed > 16 ? 16 : h.colorsUsed);
    const std::uint64_t start = kPaletteOffset + 4 * colors;
    // The head is read before the pixels, which are read once, front to back.
    const std::array<std::uint8_t, kPixelOffset> head = expandedHead(source, colors);
    Bytes pixels;
    {
        ProgressScope scope(progress, rle8 || rle4 ? kTextConvertingRle : kTextConvertingFourBit);
        pixels =
            rle8 || rle4
                ? DecodeRleSamples(source, start, rle8 ? RleKind::Rle8 : RleKind::Rle4, samples,
                                   progress, release)
                : DecodeFourBitSamples(source, start, std::uint32_t(h.width), samples, release);
    }
    ProgressScope scope(progress, kTextResizingBitmap);
    return buildLogo(
        head,
        [&](std::size_t i, std::uint8_t* row) {
            std::copy_n(pixels.begin() + std::ptrdiff_t(i * kLogoWidth), kLogoWidth, row);
        },
        progress);
}

// Samples an 8-bit source where it lies, behind a table that may be short.
Bytes resizePlainSource(ByteView source, const BitmapHeader& h, Progress* progress,
                        SourceRelease* release)
{
    ProgressScope scope(progress, kTextResizingBitmap);
    const CompletedHead head = completeHead(source);
    const LogoSamples samples = samplesFor(h);
    const std::uint64_t stride = rowStride(std::uint64_t(std::max(h.width, 0)));
    ReadPosition read(release);
    return buildLogo(
        head.bytes,
        [&](std::size_t i, std::uint8_t* row) {
            SampleLogoRow(
                samples, i, row,
                [&](std::int64_t y, std::int64_t x) {
                    const std::uint64_t offset =
                        head.pixelStart + std::uint64_t(y) * stride + std::uint64_t(x);
                    return std::pair{readU8(source, offset), offset};
                },
                read);
        },
        progress);
}

bool isLogoSized(const BitmapHeader& h)
{
    return h.width == kLogoWidth && h.height == kLogoHeight;
}

// A valid source of another size than the logo's, resized into a new logo.
Bytes resizedLogo(ByteView source, Progress* progress, SourceRelease* release)
{
    const BitmapHeader h = ReadBitmapHeader(source);
    return isExpandedSource(h) ? resizeExpandedSource(source, h, progress, release)
                               : resizePlainSource(source, h, progress, release);
}

// A valid 320x400 stream is expanded and its table completed in place, and keeps its length
// and what follows its pixels, unless it is shorter than a logo.
void completeLogoSized(Bytes& stream, Progress* progress)
{
    CompletePalette(stream, progress);
    if (stream.size() < kBitmapPartSize)
        stream.resize(kBitmapPartSize, 0);
}

} // namespace

void ResizeToLogo(Bytes& stream, Progress* progress)
{
    if (!IsValidBitmap(stream))
        return;
    if (isLogoSized(ReadBitmapHeader(stream)))
        completeLogoSized(stream, progress);
    else
        stream = resizedLogo(stream, progress, nullptr);
}

NormalisedLogo NormaliseBitmap(ByteView source, Progress* progress, SourceRelease* release)
{
    NormalisedLogo result{CheckBitmap(source), {}};
    if (!result.check.ok())
        return result;
    if (isLogoSized(ReadBitmapHeader(source))) {
        result.logo.assign(source.begin(), source.end());
        completeLogoSized(result.logo, progress);
    } else {
        result.logo = resizedLogo(source, progress, release);
    }
    return result;
}

} // namespace quv
