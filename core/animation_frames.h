// The frames of an exported animation: the colour tables of one period of a cycling mode, and
// the logo's pixels scaled to the picture's size, the same index map for every frame.
#pragma once

#include "core/byte_io.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace quv {

// How the colours run: the utility's test animation looping, swinging ("No Loop") or running
// backward ("Reverse"), or the saver's frame counter over the file's cycling bytes.
enum class AnimationMode : std::uint8_t
{
    Loop,
    NoLoop,
    Reverse,
    Saver
};

// The names the command line and the settings use: "loop", "no-loop", "reverse", "saver".
std::string_view AnimationModeName(AnimationMode mode);
std::optional<AnimationMode> AnimationModeNamed(std::string_view name);

// The mode the utility's test animation plays for a logo's cycling bytes: No Loop for any
// non-zero NoLoop byte, as loading the logo ticks the box.
AnimationMode DefaultAnimationMode(std::uint8_t animStart, std::uint8_t noLoopByte);

// The 1,024-byte colour tables of one period of `mode`, frame 0 the stored table: N frames
// looping or reversed, 2 (N - 1) for the swing, and for the saver N, or 2N + 1 with a NoLoop
// byte of 1. A logo with nothing that cycles (AnimStart 0 or 255) has the one stored table.
std::vector<Bytes> AnimationFrameTables(ByteView storedTable, std::uint8_t animStart,
                                        std::uint8_t noLoopByte, AnimationMode mode);

// The 320x400 pixels of a logo (at offset 1,078, bottom row first) spread over width x height,
// top row first, by nearest neighbour: output column x shows logo column (2x + 1) * 320 / 2w,
// and rows alike. 640x480 doubles every pixel's width and every fifth row; 320x400 gives the
// stored pixels. Missing pixel bytes read as index 0. Empty for a size below 1 on a side.
Bytes ScaleLogoPixels(ByteView logo, int width, int height);

struct PixelRect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

// The smallest rectangle of a width x height index map that holds every pixel with an index
// from animStart on: the only pixels whose colour a frame changes. Empty (0 x 0) when no pixel
// cycles or animStart is 0.
PixelRect CyclingBounds(ByteView indices, int width, int height, std::uint8_t animStart);

} // namespace quv
