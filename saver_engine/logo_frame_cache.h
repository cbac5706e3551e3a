// The picture of a logo kept between the saver's draws: decoded once per logo and stretched once
// per size, as colour indices, so that a frame of its palette animation is one conversion.
#pragma once

#include "core/byte_io.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <vector>

namespace quv {

// Knows which stream, size and shift the frame it last rendered shows, and starts afresh when
// the stream changes; the stream is compared by content, so callers need not say when they load
// another.
class LogoFrameCache
{
public:
    // The frame of a valid stream for this shift stretched to size, kept in the cache as an RGB32
    // image (null when size is empty); nullptr when the stream cannot be decoded.
    const QImage* frame(ByteView stream, int shift, const QSize& size);

    // Fills `frame`, an RGB32 image, with the picture of a valid stream stretched to the frame's
    // size in the colours of the given shift of its cycling range. False, and the frame
    // untouched, when the stream cannot be decoded.
    bool render(ByteView stream, int shift, QImage& frame);
    // As render(), for a caller that calls clear() whenever its stream changes: the stream is
    // not compared with the one loaded, which spares a pass over it for every frame.
    bool renderSameStream(ByteView stream, int shift, QImage& frame);

    void clear();

private:
    // Whether `frame` holds what render() would put there.
    bool shows(ByteView stream, int shift, const QImage& frame) const;
    bool sameStream(ByteView stream) const;
    bool renderLoaded(ByteView stream, int shift, QImage& frame);
    void loadStream(ByteView stream);
    void stretch(ByteView stream, QSize size);
    // Rewrites the frame's rows, or with `changingOnly` those with pixels that cycle.
    void recolour(ByteView stream, int shift, QImage& frame, bool changingOnly) const;

    QByteArray m_stream;
    bool m_loaded = false;
    // As decoded from the stored stream. When it is an 8-bit picture whose colour table is the
    // 256 entries at 54 to 1,077, the frames of other shifts differ from it only in that table.
    QImage m_picture;
    bool m_swapsTable = false;
    QImage m_stretched;
    // Per row of m_stretched: whether it has pixels whose colour cycles.
    std::vector<bool> m_cyclingRows;
    // What the frame last rendered shows.
    int m_shift = -1;
    const uchar* m_frameBits = nullptr;
    QSize m_frameSize;
    // The frame that frame() hands out.
    QImage m_frame;
};

} // namespace quv
