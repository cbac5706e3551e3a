// The cache behind the saver's redraws: decode once per logo, stretch once per size, recolour
// once per frame.
#include "saver_engine/logo_frame_cache.h"

#include "core/logo_format.h"
#include "core/palette_cycling.h"
#include "saver_engine/logo_tools.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>

namespace quv {

namespace {

// The colour table of `stream` rotated to shift, as the BMP reader would read it.
std::array<QRgb, 256> rotatedColors(ByteView stream, int shift)
{
    std::array<std::uint8_t, kPaletteSize> table{};
    copyOut(stream, kPaletteOffset, table);
    RotateToShift(table, readU8(stream, kAnimStartOffset), shift);
    std::array<QRgb, 256> colors{};
    for (std::size_t k = 0; k < colors.size(); ++k)
        colors[k] = qRgb(table[4 * k + 2], table[4 * k + 1], table[4 * k]);
    return colors;
}

// Whether the reader took its table from bytes 54 to 1,077 and its pixels from elsewhere.
bool tableIsSwappable(ByteView stream, const QImage& picture)
{
    const std::uint32_t colorsUsed = readU32(stream, field::kColorsUsed);
    const std::uint32_t compression = readU32(stream, field::kCompression);
    return picture.format() == QImage::Format_Indexed8 && picture.colorCount() == 256 &&
           readU16(stream, field::kBitsPerPixel) == 8 && (compression == 0 || compression == 1) &&
           (colorsUsed == 0 || colorsUsed == 256) && stream.size() >= kPixelOffset &&
           readU32(stream, field::kPixelDataOffset) >= kPixelOffset;
}

bool sameBytes(ByteView stream, const QByteArray& bytes)
{
    return stream.size() == std::size_t(bytes.size()) &&
           (stream.empty() || std::memcmp(stream.data(), bytes.constData(), stream.size()) == 0);
}

} // namespace

const QImage* LogoFrameCache::frame(ByteView stream, int shift, const QSize& size)
{
    if (!m_loaded || !sameBytes(stream, m_stream))
        loadStream(stream);
    if (m_picture.isNull())
        return nullptr;
    if (size != m_size) {
        m_size = size;
        m_stretched = stretchLogoPicture(m_picture, size);
        m_shift = -1;
    }
    if (shift != m_shift) {
        if (!buildFrame(stream, shift))
            return nullptr;
        m_shift = shift;
    }
    return &m_frame;
}

void LogoFrameCache::clear()
{
    *this = LogoFrameCache();
}

void LogoFrameCache::loadStream(ByteView stream)
{
    clear();
    m_stream = QByteArray(reinterpret_cast<const char*>(stream.data()), qsizetype(stream.size()));
    m_loaded = true;
    m_picture = decodeLogoPicture(stream);
    m_swapsTable = tableIsSwappable(stream, m_picture);
}

bool LogoFrameCache::buildFrame(ByteView stream, int shift)
{
    if (m_stretched.isNull()) {
        m_frame = QImage();
    } else if (shift == 0) {
        m_frame = m_stretched.convertToFormat(QImage::Format_RGB32);
    } else if (m_swapsTable) {
        swapTable(stream, shift);
    } else if (stream.size() < kPixelOffset) {
        return false;
    } else {
        // The reader may have taken more than the table from bytes 54 to 1,077: decode a copy.
        QByteArray copy(reinterpret_cast<const char*>(stream.data()), qsizetype(stream.size()));
        RotateToShift(
            std::span(reinterpret_cast<std::uint8_t*>(copy.data()) + kPaletteOffset, kPaletteSize),
            readU8(stream, kAnimStartOffset), shift);
        const QImage picture = decodeLogoPicture(byteView(copy));
        if (picture.isNull())
            return false;
        m_frame = stretchLogoPicture(picture, m_size).convertToFormat(QImage::Format_RGB32);
    }
    return true;
}

void LogoFrameCache::swapTable(ByteView stream, int shift)
{
    const std::array<QRgb, 256> colors = rotatedColors(stream, shift);
    if (m_frame.size() != m_size || m_frame.format() != QImage::Format_RGB32)
        m_frame = QImage(m_size, QImage::Format_RGB32);
    for (int y = 0; y < m_size.height(); ++y) {
        const uchar* from = m_stretched.constScanLine(y);
        auto* to = reinterpret_cast<QRgb*>(m_frame.scanLine(y));
        for (int x = 0; x < m_size.width(); ++x)
            to[x] = colors[from[x]];
    }
}

} // namespace quv
