// Decoders that turn run-length and 4-bit pixel data into rows of one byte per pixel.
#pragma once

#include "core/byte_io.h"
#include "core/logo_format.h"
#include "core/progress.h"
#include "core/source_release.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace quv {

enum class RleKind
{
    Rle8,
    Rle4
};

// Decodes run-length data that starts at `start` into `width` x `height` bytes, rows in file
// order without padding. Pixels the data never writes stay 0; runs past the end of a row and
// rows past the last are dropped; data past the end of `data` reads as zero. Reports the read
// position as a percentage of the data's size.
Bytes DecodeRle(ByteView data, std::uint64_t start, std::uint32_t width, std::uint32_t height,
                RleKind kind, Progress* progress);

// Unpacks uncompressed 4-bit rows (each padded to four bytes) that start at `start`.
Bytes DecodeFourBit(ByteView data, std::uint64_t start, std::uint32_t width, std::uint32_t height);

// The source pixels a resize into the logo reads: the source column of each logo column and the
// source row of each logo row, counted from 0 (rows from the bottom), -1 in a margin. Both never
// decrease from one logo column or row to the next.
struct LogoSamples
{
    std::array<std::int64_t, kLogoWidth> columns{};
    std::array<std::int64_t, kLogoHeight> rows{};
};

// Writes into logo row `i` (counted from the bottom; its 320 bytes at `row`, the row below just
// before them) the source pixels `samples` picks for it; `pixel(y, x)` gives pixel x of source row
// y and the offset it was read from. A row that shows the same source row as the row below is
// copied from it, so that the source is read once, front to back, and `read` follows it.
template <typename Pixel>
void SampleLogoRow(const LogoSamples& samples, std::size_t i, std::uint8_t* row, Pixel pixel,
                   ReadPosition& read)
{
    const std::int64_t y = samples.rows[i];
    if (y < 0)
        return;
    if (i > 0 && samples.rows[i - 1] == y) {
        std::copy_n(row - kLogoWidth, kLogoWidth, row);
        return;
    }
    for (std::size_t j = 0; j < samples.columns.size(); ++j) {
        if (samples.columns[j] < 0)
            continue;
        const auto [value, offset] = pixel(y, samples.columns[j]);
        row[j] = value;
        read.passed(offset);
    }
}

// As DecodeRle and DecodeFourBit, but only the pixels `samples` reads, straight into the logo's
// 320x400 pixels (rows bottom first, margins 0): memory stays that of the logo whatever size
// the source declares, and decoding stops after the last row read. `data` is read front to back
// and `release`, when given, told how far.
Bytes DecodeRleSamples(ByteView data, std::uint64_t start, RleKind kind, const LogoSamples& samples,
                       Progress* progress, SourceRelease* release = nullptr);
Bytes DecodeFourBitSamples(ByteView data, std::uint64_t start, std::uint32_t width,
                           const LogoSamples& samples, SourceRelease* release = nullptr);

} // namespace quv
