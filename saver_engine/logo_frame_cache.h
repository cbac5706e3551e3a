// The last frame that DrawAnimatedLogo drew, kept so that redrawing it costs a copy.
#pragma once

#include "core/byte_io.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace quv {

// Knows which stream, size and shift its frame shows and starts afresh when any changes; the
// stream is compared by content, so callers need not say when they load another.
class LogoFrameCache
{
public:
    // The picture of a valid stream stretched to size in the colours of the given shift of its
    // cycling range, as an RGB32 image (null when size is empty); nullptr when the stream
    // cannot be decoded.
    const QImage* frame(ByteView stream, int shift, const QSize& size);

    void clear();

private:
    void loadStream(ByteView stream);
    bool buildFrame(ByteView stream, int shift);
    void swapTable(ByteView stream, int shift);

    QByteArray m_stream;
    bool m_loaded = false;
    // As decoded from the stored stream. When it is an 8-bit picture whose colour table is the
    // 256 entries at 54 to 1,077, the frames of other shifts differ from it only in that table.
    QImage m_picture;
    bool m_swapsTable = false;
    QSize m_size;
    QImage m_stretched;
    int m_shift = -1;
    QImage m_frame;
};

} // namespace quv
