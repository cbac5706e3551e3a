// The cache behind the saver's draws: decode once per logo, stretch once per size, recolour
// once per frame of the animation.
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
    // The table is copied out so that the stream stays untouched; the cycling range starts at the
    // entry named by the byte at kAnimStartOffset.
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
    // Only when the decoded pixels are indices into exactly those 256 entries, and the pixel data
    // starts at or after kPixelOffset, does recolouring the index picture with a rotated table
    // give what decoding a rotated copy would.
    return picture.format() == QImage::Format_Indexed8 && picture.colorCount() == 256 &&
           readU16(stream, field::kBitsPerPixel) == 8 && (compression == 0 || compression == 1) &&
           (colorsUsed == 0 || colorsUsed == 256) && stream.size() >= kPixelOffset &&
           readU32(stream, field::kPixelDataOffset) >= kPixelOffset;
}

void copyPixels(const QImage& from, QImage& to)
{
    // Copies the overlap of the two images row by row; callers convert to RGB32 first so the bytes
    // mean the same pixels in both.
    const qsizetype bytes = std::min(from.bytesPerLine(), to.bytesPerLine());
    for (int y = 0; y < std::min(from.height(), to.height()); ++y)
        std::memcpy(to.scanLine(y), from.constScanLine(y), std::size_t(bytes));
}

} // namespace

const QImage* LogoFrameCache::frame(ByteView stream, int shift, const QSize& size)
{
    // A reallocated frame has new bits, so shows() fails for it and everything is rendered again.
    if (m_frame.size() != size)
        m_frame = size.isEmpty() ? QImage() : QImage(size, QImage::Format_RGB32);
    // A frame that already shows this stream at this shift comes back without any work.
    if (!shows(stream, shift, m_frame) && !render(stream, shift, m_frame))
        return nullptr;
    return &m_frame;
}

bool LogoFrameCache::shows(ByteView stream, int shift, const QImage& frame) const
{
    // The bits pointer and size identify the image last rendered into; any other image fails here.
    return m_loaded && shift == m_shift && frame.constBits() == m_frameBits &&
           frame.size() == m_frameSize && sameStream(stream);
}

bool LogoFrameCache::render(ByteView stream, int shift, QImage& frame)
{
    if (!m_loaded || !sameStream(stream))
        loadStream(stream);
    return renderLoaded(stream, shift, frame);
}

bool LogoFrameCache::renderSameStream(ByteView stream, int shift, QImage& frame)
{
    // Only the length is compared, so a different stream of equal length keeps the old picture
    // unless clear() was called.
    if (!m_loaded || stream.size() != std::size_t(m_stream.size()))
        loadStream(stream);
    return renderLoaded(stream, shift, frame);
}

bool LogoFrameCache::renderLoaded(ByteView stream, int shift, QImage& frame)
{
    // With no frame to fill, the result still reports whether the stream decoded.
    if (m_picture.isNull() || frame.isNull())
        return !m_picture.isNull();
    // loadStream nulls m_stretched, so a new stream is always stretched again.
    if (m_stretched.size() != frame.size())
        stretch(stream, frame.size());
    if (m_swapsTable) {
        // Entries below the cycling range keep their colours from one shift to another.
        const bool shown =
            m_shift >= 0 && frame.constBits() == m_frameBits && frame.size() == m_frameSize;
        // m_shift is -1 after a load, which forces a full pass over every row.
        recolour(stream, shift, frame, shown);
    } else if (shift == 0) {
        // Shift 0 is the table as stored, so the stretched picture is already the frame.
        copyPixels(m_stretched.convertToFormat(QImage::Format_RGB32), frame);
    } else if (stream.size() < kPixelOffset) {
        // Too short to hold the whole table, so it cannot be rotated.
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
        copyPixels(stretchLogoPicture(picture, frame.size()).convertToFormat(QImage::Format_RGB32),
                   frame);
    }
    // Recorded for shows() and for the next partial recolour.
    m_shift = shift;
    m_frameBits = frame.constBits();
    m_frameSize = frame.size();
    return true;
}

void LogoFrameCache::clear()
{
    *this = LogoFrameCache();
}

bool LogoFrameCache::sameStream(ByteView stream) const
{
    // Compares by content, a full pass over the stream on every call.
    return stream.size() == std::size_t(m_stream.size()) &&
           (stream.empty() || std::memcmp(stream.data(), m_stream.constData(), stream.size()) == 0);
}

void LogoFrameCache::loadStream(ByteView stream)
{
    m_stretched = QImage();
    // No frame shows the new stream yet, so the next render rewrites every row.
    m_shift = -1;
    m_frameBits = nullptr;
    m_stream = QByteArray(reinterpret_cast<const char*>(stream.data()), qsizetype(stream.size()));
    m_loaded = true;
    m_picture = decodeLogoPicture(stream);
    m_swapsTable = tableIsSwappable(stream, m_picture);
}

void LogoFrameCache::stretch(ByteView stream, QSize size)
{
    m_stretched = stretchLogoPicture(m_picture, size);
    m_cyclingRows.assign(std::size_t(m_stretched.height()), true);
    if (!m_swapsTable)
        return;
    const std::uint8_t animStart = readU8(stream, kAnimStartOffset);
    for (int y = 0; y < m_stretched.height(); ++y) {
        const uchar* row = m_stretched.constScanLine(y);
        m_cyclingRows[std::size_t(y)] =
            animStart != 0 && std::any_of(row, row + m_stretched.width(),
                                          [animStart](uchar k) { return k >= animStart; });
    }
}

void LogoFrameCache::recolour(ByteView stream, int shift, QImage& frame, bool changingOnly) const
{
    const std::array<QRgb, 256> colors = rotatedColors(stream, shift);
    const int width = frame.width();
    const int height = frame.height();
    for (int y = 0; y < height; ++y) {
        // Rows without cycling indices already hold the right colours from the last shift.
        if (changingOnly && !m_cyclingRows[std::size_t(y)])
            continue;
        const uchar* from = m_stretched.constScanLine(y);
        auto* to = reinterpret_cast<QRgb*>(frame.scanLine(y));
        for (int x = 0; x < width; ++x)
            to[x] = colors[from[x]];
    }
}

} // namespace quv
