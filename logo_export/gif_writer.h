// Writes an animated GIF whose frames share one index map and differ only in their colours.
#pragma once

#include "core/animation_frames.h"
#include "core/byte_io.h"

#include <QString>
#include <functional>
#include <vector>

namespace quv {

// Called after each frame with the frames done and the frames in all; false stops the work.
using FrameProgress = std::function<bool(int done, int total)>;

struct GifAnimation
{
    int width = 0;
    int height = 0;
    // width x height colour indices, top row first.
    ByteView indices;
    // 1,024-byte colour tables (blue, green, red, reserved per entry); frame k shows table
    // k mod the number of tables.
    const std::vector<Bytes>* tables = nullptr;
    int frameCount = 1;
    int delayCentiseconds = 5;
    // The pixels whose colour a frame may change, inside the picture; frames after the first
    // redraw only these.
    PixelRect changing;
};

// Takes the encoded bytes piece by piece; false stops the encoding as a failed write.
using GifOutput = std::function<bool(ByteView)>;

enum class GifResult
{
    Written,
    Failed,    // `error` says why
    Cancelled, // the progress callback said stop
};

// Encodes the animation into `out` as it goes, so that no whole file is held: frame 0 whole with
// the global colour table, every later frame the changing rectangle with a colour table of its
// own over the frame before (no disposal), looping forever when there is more than one frame.
GifResult EncodeGif(const GifAnimation& animation, const GifOutput& out, QString& error,
                    const FrameProgress& progress = {});

} // namespace quv
