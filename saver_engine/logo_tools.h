// The saver's drawing of logo files kept in memory: a logo stretched into a rectangle, framed in
// black, in any frame of its palette animation, and a sunken bevel.
#pragma once

#include "core/bitmap_check.h"
#include "core/byte_io.h"
#include "core/palette_cycling.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <cstdint>
#include <optional>

namespace quv {

class LogoFrameCache;

// Rectangles are QRects whose right and bottom edges lie outside them: the rectangle
// (Left, Top, Right, Bottom) is QRect(Left, Top, Right - Left, Bottom - Top).
inline QRect rectFromEdges(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

inline ByteView byteView(const QByteArray& bytes)
{
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
            static_cast<std::size_t>(bytes.size())};
}

// The drawing functions draw a stream that passes IsValidBitmap: at least 100 bytes, "BM", a
// 40-byte header, one plane, 8 or 4 bits per pixel. Any other they leave out, which is no
// error. They return false when a valid stream cannot be decoded, or is too short for its colour
// table to be rotated; what was drawn before the failure stays.

// Stretches the picture so that it exactly fills rect.
bool DrawLogo(QPainter& canvas, const QRect& rect, ByteView stream);
// Frames rect with two black pixels on its inner edge and stretches the picture into the rest.
bool DrawLogoFramed(QPainter& canvas, QRect rect, ByteView stream);
// Updates the caller's frame counter for `mode` and draws, framed, the frame it selects. A
// stream of other than 8 bits per pixel never animates. A cache, when given, keeps the last
// frame so that drawing it again, also elsewhere, needs no decoding.
bool DrawAnimatedLogo(QPainter& canvas, const QRect& rect, ByteView stream, DrawMode mode,
                      std::int32_t& counter, LogoFrameCache* cache = nullptr);
// DrawAnimatedLogo's counter update alone: for a stream it draws, updates the counter for `mode`
// and gives the shift of the colour table of the frame to draw; nullopt, and the counter
// untouched, for one it leaves out.
std::optional<int> NextLogoShift(ByteView stream, DrawMode mode, std::int32_t& counter);

// A sunken border of 1 to 10 pixels (other widths draw 1) just inside rect, which then shrinks
// by the width on every side: the left and top edges in the palette's Dark (button shadow),
// the right and bottom ones in its Light (button highlight). Without a palette, the
// application's.
void DrawBevel(QPainter& canvas, QRect& rect, int width);
void DrawBevel(QPainter& canvas, QRect& rect, int width, const QPalette& palette);

// The picture of a valid stream as the BMP reader decodes it; a null image when it cannot.
QImage decodeLogoPicture(ByteView stream);
// The picture stretched to size by nearest neighbour, as every drawing function stretches it.
QImage stretchLogoPicture(const QImage& picture, const QSize& size);

} // namespace quv
