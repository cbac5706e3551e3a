// Run-length (RLE8, RLE4) and 4-bit decoding with a column and a row, as bitmaps define it.
#include "core/pixel_expand.h"

#include <utility>
#include <vector>

namespace quv {

namespace {

// Writes pixels at a column and row of a bottom-up buffer, dropping those outside it.
class PixelCursor
{
public:
    PixelCursor(Bytes& out, std::uint64_t width, std::uint64_t height)
        : m_out(out), m_width(width), m_height(height)
    {}

    void put(std::uint8_t value)
    {
        if (m_col < m_width && m_row < m_height)
            m_out[m_row * m_width + m_col] = value;
        ++m_col;
    }
    // `count` pixels, the k-th of them `value(k)`.
    template <typename Value> void putRun(std::uint64_t count, Value value)
    {
        for (std::uint64_t k = 0; k < count; ++k)
            put(value(k));
    }
    void endOfLine()
    {
        m_col = 0;
        ++m_row;
    }
    void move(std::uint64_t dx, std::uint64_t dy)
    {
        m_col += dx;
        m_row += dy;
    }
    // Rows past the last are dropped, so nothing more can be written.
    bool done() const { return m_row >= m_height; }

private:
    Bytes& m_out;
    std::uint64_t m_width;
    std::uint64_t m_height;
    std::uint64_t m_col = 0;
    std::uint64_t m_row = 0;
};

// A source row or column that the resize reads, and the run of logo rows or columns that show it.
struct SampleRun
{
    std::int64_t source = 0;
    std::int64_t first = 0;
    std::int64_t count = 0;
};

template <std::size_t N>
std::vector<SampleRun> sampleRuns(const std::array<std::int64_t, N>& sources)
{
    std::vector<SampleRun> runs;
    for (std::size_t k = 0; k < N; ++k) {
        if (sources[k] < 0)
            continue;
        if (!runs.empty() && runs.back().source == sources[k])
            ++runs.back().count;
        else
            runs.push_back({sources[k], std::int64_t(k), 1});
    }
    return runs;
}

// Writes the pixels the resize reads into the logo's pixels, dropping the others. The decoder
// moves only forward, through rows and, within a row, through columns, so both runs are followed
// with one index each.
class SampleCursor
{
public:
    SampleCursor(Bytes& out, const LogoSamples& samples)
        : m_out(out), m_rows(sampleRuns(samples.rows)), m_columns(sampleRuns(samples.columns))
    {}

    void put(std::uint8_t value)
    {
        if (onSampledRow()) {
            while (m_column < m_columns.size() &&
                   std::uint64_t(m_columns[m_column].source) < m_srcCol)
                ++m_column;
            if (m_column < m_columns.size() &&
                std::uint64_t(m_columns[m_column].source) == m_srcCol)
                write(m_rows[m_row], m_columns[m_column], value);
        }
        ++m_srcCol;
    }
    // As `count` calls of put; of a row the resize does not read, nothing is decoded.
    template <typename Value> void putRun(std::uint64_t count, Value value)
    {
        if (!onSampledRow()) {
            m_srcCol += count;
            return;
        }
        for (std::uint64_t k = 0; k < count; ++k)
            put(value(k));
    }
    void endOfLine()
    {
        m_srcCol = 0;
        m_column = 0;
        ++m_srcRow;
        followRow();
    }
    void move(std::uint64_t dx, std::uint64_t dy)
    {
        m_srcCol += dx;
        m_srcRow += dy;
        followRow();
    }
    bool done() const { return m_row >= m_rows.size(); }

private:
    bool onSampledRow() const
    {
        return m_row < m_rows.size() && std::uint64_t(m_rows[m_row].source) == m_srcRow;
    }
    void followRow()
    {
        while (m_row < m_rows.size() && std::uint64_t(m_rows[m_row].source) < m_srcRow)
            ++m_row;
    }
    void write(const SampleRun& row, const SampleRun& column, std::uint8_t value)
    {
        for (std::int64_t i = row.first; i < row.first + row.count; ++i) {
            for (std::int64_t j = column.first; j < column.first + column.count; ++j)
                m_out[std::size_t(i * kLogoWidth + j)] = value;
        }
    }

    Bytes& m_out;
    std::vector<SampleRun> m_rows;
    std::vector<SampleRun> m_columns;
    std::size_t m_row = 0;
    std::size_t m_column = 0;
    std::uint64_t m_srcRow = 0;
    std::uint64_t m_srcCol = 0;
};

std::uint8_t nibble(std::uint8_t byte, std::uint64_t index)
{
    return index % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

template <typename Cursor>
void decodeRle(ByteView data, std::uint64_t start, RleKind kind, Cursor& cursor, Progress* progress,
               SourceRelease* release)
{
    const bool fourBit = kind == RleKind::Rle4;
    const std::uint64_t size = data.size();
    ReadPosition read(release);
    // The percentage is shown anew from the first position where it changes.
    std::uint64_t nextPercentAt = 0;
    std::uint64_t pos = start;
    while (pos < size && !cursor.done()) {
        read.passed(pos);
        if (progress && pos >= nextPercentAt) {
            const std::uint64_t percent = pos * 100 / size;
            progress->position(static_cast<int>(percent));
            nextPercentAt = ((percent + 1) * size + 99) / 100;
        }
        const std::uint8_t count = readU8(data, pos++);
        if (count != 0) {
            const std::uint8_t value = readU8(data, pos++);
            cursor.putRun(count,
                          [&](std::uint64_t k) { return fourBit ? nibble(value, k) : value; });
            continue;
        }
        const std::uint8_t escape = readU8(data, pos++);
        if (escape == 0) {
            cursor.endOfLine();
        } else if (escape == 1) {
            break;
        } else if (escape == 2) {
            const std::uint8_t dx = readU8(data, pos++);
            const std::uint8_t dy = readU8(data, pos++);
            cursor.move(dx, dy);
        } else {
            cursor.putRun(escape, [&](std::uint64_t k) {
                return fourBit ? nibble(readU8(data, pos + k / 2), k) : readU8(data, pos + k);
            });
            pos += fourBit ? (escape + 1) / 2 : escape;
            // Absolute runs end on an even offset.
            if (pos % 2 != 0)
                ++pos;
        }
    }
}

} // namespace

Bytes DecodeRle(ByteView data, std::uint64_t start, std::uint32_t width, std::uint32_t height,
                RleKind kind, Progress* progress)
{
    Bytes out(std::uint64_t{width} * height, 0);
    PixelCursor cursor(out, width, height);
    decodeRle(data, start, kind, cursor, progress, nullptr);
    return out;
}

Bytes DecodeRleSamples(ByteView data, std::uint64_t start, RleKind kind, const LogoSamples& samples,
                       Progress* progress, SourceRelease* release)
{
    Bytes out(kPixelCount, 0);
    SampleCursor cursor(out, samples);
    decodeRle(data, start, kind, cursor, progress, release);
    return out;
}

Bytes DecodeFourBit(ByteView data, std::uint64_t start, std::uint32_t width, std::uint32_t height)
{
    Bytes out(std::uint64_t{width} * height, 0);
    const std::uint64_t stride = ((std::uint64_t{width} + 1) / 2 + 3) / 4 * 4;
    for (std::uint64_t row = 0; row < height; ++row) {
        const std::uint64_t rowStart = start + row * stride;
        if (rowStart >= data.size())
            break;
        std::uint8_t* target = out.data() + row * width;
        for (std::uint64_t x = 0; x < width; ++x)
            target[x] = nibble(readU8(data, rowStart + x / 2), x);
    }
    return out;
}

Bytes DecodeFourBitSamples(ByteView data, std::uint64_t start, std::uint32_t width,
                           const LogoSamples& samples, SourceRelease* release)
{
    Bytes out(kPixelCount, 0);
    const std::uint64_t stride = ((std::uint64_t{width} + 1) / 2 + 3) / 4 * 4;
    ReadPosition read(release);
    for (std::size_t i = 0; i < samples.rows.size(); ++i) {
        SampleLogoRow(
            samples, i, out.data() + i * kLogoWidth,
            [&](std::int64_t y, std::int64_t x) {
                const std::uint64_t offset =
                    start + std::uint64_t(y) * stride + std::uint64_t(x) / 2;
                return std::pair{nibble(readU8(data, offset), std::uint64_t(x)), offset};
            },
            read);
    }
    return out;
}

} // namespace quv
