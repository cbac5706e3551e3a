// The saver's drawing functions for logo files kept in memory.
#include "saver_engine/logo_tools.h"

#include "core/logo_format.h"
#include "saver_engine/logo_frame_cache.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>
#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <span>

namespace quv {

namespace {

// One pixel along the inner edge of rect.
void frameRect(QPainter& canvas, const QRect& rect)
{
    if (rect.isEmpty())
        return;
    // The last pixel inside: a rect at x 10 and width 5 gives right 14.
    const int right = rect.x() + rect.width() - 1;
    const int bottom = rect.y() + rect.height() - 1;
    canvas.fillRect(QRect(rect.x(), rect.y(), rect.width(), 1), Qt::black);
    canvas.fillRect(QRect(rect.x(), bottom, rect.width(), 1), Qt::black);
    canvas.fillRect(QRect(rect.x(), rect.y(), 1, rect.height()), Qt::black);
    canvas.fillRect(QRect(right, rect.y(), 1, rect.height()), Qt::black);
}

// The framed drawing of the stream's frame with this shift; the caller has checked the stream.
bool drawFramed(QPainter& canvas, QRect rect, ByteView stream, int shift, LogoFrameCache* cache)
{
    frameRect(canvas, rect);
    // Each ring is one pixel wide, so two rings and two shrinks leave the logo's area inset by 2
    // on every side.
    rect.adjust(1, 1, -1, -1);
    frameRect(canvas, rect);
    rect.adjust(1, 1, -1, -1);
    if (cache) {
        // With a cache, the image is reused while stream, shift and size match; a null frame from
        // an empty area draws nothing but still succeeds.
        const QImage* frame = cache->frame(stream, shift, rect.size());
        if (!frame)
            return false;
        if (!frame->isNull())
            canvas.drawImage(rect.topLeft(), *frame);
        return true;
    }
    if (shift == 0)
        return DrawLogo(canvas, rect, stream);
    // The stream is read-only, so the table is rotated in a copy, which is then decoded.
    QByteArray copy(reinterpret_cast<const char*>(stream.data()), qsizetype(stream.size()));
    RotateToShift(
        std::span(reinterpret_cast<std::uint8_t*>(copy.data()) + kPaletteOffset, kPaletteSize),
        readU8(stream, kAnimStartOffset), shift);
    return DrawLogo(canvas, rect, byteView(copy));
}

// An axis-parallel polyline drawn as the system draws one: every point but the last.
void drawPolyline(QPainter& canvas, std::initializer_list<QPoint> points, const QColor& color)
{
    // Each segment covers its start but not its end: from (5,10) to (5,3), top is 4 and the height
    // 7, filling y 4 to 10.
    for (auto from = points.begin(); from + 1 != points.end(); ++from) {
        const QPoint a = *from;
        const QPoint b = *(from + 1);
        if (a.x() == b.x() && a.y() != b.y()) {
            const int top = a.y() < b.y() ? a.y() : b.y() + 1;
            canvas.fillRect(QRect(a.x(), top, 1, std::abs(b.y() - a.y())), color);
        } else if (a.y() == b.y() && a.x() != b.x()) {
            const int left = a.x() < b.x() ? a.x() : b.x() + 1;
            canvas.fillRect(QRect(left, a.y(), std::abs(b.x() - a.x()), 1), color);
        }
    }
}

} // namespace

QImage decodeLogoPicture(ByteView stream)
{
    // fromRawData wraps the stream without copying it; the buffer and reader are local, so both
    // are gone before the caller's stream can be.
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(stream.data()),
                                               qsizetype(stream.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    // Guessing the format would load every image plugin, a megabyte and more, for a bitmap.
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QImage stretchLogoPicture(const QImage& picture, const QSize& size)
{
    if (size.isEmpty())
        return QImage();
    return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

bool DrawLogo(QPainter& canvas, const QRect& rect, ByteView stream)
{
    // Streams that fail the check are left out, which counts as success.
    if (!IsValidBitmap(stream))
        return true;
    const QImage picture = decodeLogoPicture(stream);
    if (picture.isNull())
        return false;
    if (!rect.isEmpty())
        canvas.drawImage(rect.topLeft(), stretchLogoPicture(picture, rect.size()));
    return true;
}

bool DrawLogoFramed(QPainter& canvas, QRect rect, ByteView stream)
{
    if (!IsValidBitmap(stream))
        return true;
    return drawFramed(canvas, rect, stream, 0, nullptr);
}

std::optional<int> NextLogoShift(ByteView stream, DrawMode mode, std::int32_t& counter)
{
    if (!IsValidBitmap(stream))
        return std::nullopt;
    // In a file of fewer bits per pixel, bytes 54 to 1,077 are not a colour table of 256.
    const bool eightBit = readU16(stream, field::kBitsPerPixel) == 8;
    // Zero is given as the start of the cycling range when bytes 54 to 1,077 are not a 256-entry
    // table.
    const std::uint8_t animStart = eightBit ? readU8(stream, kAnimStartOffset) : 0;
    const SaverFrame frame =
        NextSaverFrame(animStart, readU8(stream, kNoLoopOffset), mode, counter);
    // Written only after the validity check, so a stream left out keeps the counter as it was.
    counter = frame.counter;
    return frame.shift;
}

bool DrawAnimatedLogo(QPainter& canvas, const QRect& rect, ByteView stream, DrawMode mode,
                      std::int32_t& counter, LogoFrameCache* cache)
{
    const std::optional<int> shift = NextLogoShift(stream, mode, counter);
    if (!shift)
        return true;
    const bool cycles =
        readU16(stream, field::kBitsPerPixel) == 8 && readU8(stream, kAnimStartOffset) != 0;
    // A cycling stream beyond its first frame needs its table rotated, so a stream too short for
    // that fails before anything is drawn.
    if (cycles && counter != 0 && stream.size() < kPixelOffset)
        return false;
    return drawFramed(canvas, rect, stream, *shift, cache);
}

void DrawBevel(QPainter& canvas, QRect& rect, int width)
{
    DrawBevel(canvas, rect, width, QGuiApplication::palette());
}

void DrawBevel(QPainter& canvas, QRect& rect, int width, const QPalette& palette)
{
    // Widths outside 1 to 10 are drawn as 1.
    if (width > 10 || width < 1)
        width = 1;
    const int left = rect.x();
    const int top = rect.y();
    // Right and bottom lie one past the rect's last pixel, hence the -1 on the inner points.
    const int right = rect.x() + rect.width();
    const int bottom = rect.y() + rect.height();
    const QColor shadow = palette.color(QPalette::Dark);
    const QColor highlight = palette.color(QPalette::Light);
    // One shadow ring per pixel of width, each inset by i along the left and top edges.
    for (int i = 0; i < width; ++i) {
        drawPolyline(canvas,
                     {{left + i, bottom - i}, {left + i, top + i}, {right - i - 1, top + i}},
                     shadow);
    }
    // The highlight rings on the right and bottom start one pixel further in than the shadow's.
    for (int i = 0; i < width; ++i) {
        drawPolyline(canvas,
                     {{right - i - 1, top + i + 1},
                      {right - i - 1, bottom - i - 1},
                      {left + i + 1, bottom - i - 1}},
                     highlight);
    }
    // The caller's rect shrinks to what lies inside the bevel.
    rect.adjust(width, width, -width, -width);
}

} // namespace quv
