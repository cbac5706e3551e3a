// Run-length (RLE8, RLE4) and 4-bit decoding with a column and a row, as bitmaps define it.
#include "core/pixel_expand.h"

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

private:
    Bytes& m_out;
    std::uint64_t m_width;
    std::uint64_t m_height;
    std::uint64_t m_col = 0;
    std::uint64_t m_row = 0;
};

std::uint8_t nibble(std::uint8_t byte, std::uint64_t index)
{
    return index % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

} // namespace

Bytes DecodeRle(ByteView data, std::uint64_t start, std::uint32_t width, std::uint32_t height,
                RleKind kind, Progress* progress)
{
    Bytes out(std::uint64_t{width} * height, 0);
    PixelCursor cursor(out, width, height);
    const bool fourBit = kind == RleKind::Rle4;
    const std::uint64_t size = data.size();
    int shownPercent = -1;
    std::uint64_t pos = start;
    while (pos < size) {
        const int percent = static_cast<int>(pos * 100 / size);
        if (progress && percent != shownPercent) {
            progress->position(percent);
            shownPercent = percent;
        }
        const std::uint8_t count = readU8(data, pos++);
        if (count != 0) {
            const std::uint8_t value = readU8(data, pos++);
            for (std::uint64_t k = 0; k < count; ++k)
                cursor.put(fourBit ? nibble(value, k) : value);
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
            for (std::uint64_t k = 0; k < escape; ++k)
                cursor.put(fourBit ? nibble(readU8(data, pos + k / 2), k) : readU8(data, pos + k));
            pos += fourBit ? (escape + 1) / 2 : escape;
            // Absolute runs end on an even offset.
            if (pos % 2 != 0)
                ++pos;
        }
    }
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

} // namespace quv
