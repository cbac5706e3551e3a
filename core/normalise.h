// Turns a bitmap of any size, plain or run-length encoded, into a 320x400 logo. Each step works
// on a stream that passed the basic bitmap tests and leaves any other untouched.
#pragma once

#include "core/bitmap_check.h"
#include "core/byte_io.h"
#include "core/progress.h"
#include "core/source_release.h"

namespace quv {

// Expands 8-bit run-length data to plain rows at offset 1,078 with a full 256-entry table
// (entries past the source's table are black). False, stream untouched, when it is not RLE8.
bool ExpandRLE(Bytes& stream, Progress* progress = nullptr);

// Expands a 4-bit source, plain or RLE4, to 8 bits per pixel the same way. False, stream
// untouched, when it is not such a source.
bool ExpandFourBit(Bytes& stream, Progress* progress = nullptr);

// Expands the pixel data, then grows a short colour table to 256 entries (the added entries
// black), moving the pixels behind it. False, stream untouched, when the stream is not valid.
bool CompletePalette(Bytes& stream, Progress* progress = nullptr);

// The whole normalisation in place: CompletePalette, then scaling and centring into 320x400 with
// nearest-neighbour sampling, margins in index 0. Does nothing to a stream that is not valid.
void ResizeToLogo(Bytes& stream, Progress* progress = nullptr);

struct NormalisedLogo
{
    CheckResult check;
    Bytes logo; // empty when the check refused the source
};

// CheckBitmap, then what ResizeToLogo makes of `source`, into a new buffer; the source is only
// read. A 320x400 source is copied whole, trailer included, and completed. Of a source of another
// size only the header, the colour table and the pixels the resize samples are read (of
// run-length data, all codes up to the last row it samples), once and front to back; `release`,
// when given, is told how far, so that a mapped file can give back its pages on the way.
NormalisedLogo NormaliseBitmap(ByteView source, Progress* progress = nullptr,
                               SourceRelease* release = nullptr);

// Where the picture lands inside the 320x400 frame, and the scale from target to source.
struct LogoPlacement
{
    long double targetWidth = 0;  // tw
    long double targetHeight = 0; // th
    long double leftMargin = 0;   // ml
    long double bottomMargin = 0; // mb
};

LogoPlacement PlaceInLogo(std::int32_t width, std::int32_t height);

} // namespace quv
