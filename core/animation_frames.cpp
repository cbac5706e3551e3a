// Frame tables by stepping the cycling rules, and nearest-neighbour scaling of the index map.
#include "core/animation_frames.h"

#include "core/logo_format.h"
#include "core/palette_cycling.h"

#include <algorithm>
#include <array>

namespace quv {

namespace {

// The order must match AnimationMode's enumerators (Loop, NoLoop, Reverse, Saver):
// AnimationModeName indexes this array by the enum's value, and AnimationModeNamed casts an index
// back to the enum.
constexpr std::array<std::string_view, 4> kModeNames = {"loop", "no-loop", "reverse", "saver"};

// A table as the rules see it: always 1,024 bytes, missing bytes zero.
Bytes fullTable(ByteView table)
{
    // copyOut fills any bytes the stored table lacks with zero and copies no more than
    // kPaletteSize bytes, so a longer table is cut short.
    Bytes out(kPaletteSize, 0);
    copyOut(table, 0, out);
    return out;
}

// The utility's test animation, started as its button starts it, after 0, 1, ... ticks.
std::vector<Bytes> testAnimationTables(Bytes table, std::uint8_t animStart, AnimationMode mode,
                                       int count)
{
    const int colors = AnimatedColorCount(animStart);
    TestAnimation state{.reverse = mode == AnimationMode::Reverse,
                        .noLoop = mode == AnimationMode::NoLoop};
    StartTestAnimation(state, colors);
    std::vector<Bytes> tables;
    // Each table is pushed before its tick, so entry k is the table after k ticks; the tick after
    // the last push is never recorded.
    for (int k = 0; k < count; ++k) {
        tables.push_back(table);
        TestAnimationTick(table, animStart, colors, state);
    }
    return tables;
}

// The saver's frames from a counter of 0 under repeated advances, until the counter is back.
std::vector<Bytes> saverTables(const Bytes& stored, std::uint8_t animStart, std::uint8_t noLoop)
{
    std::vector<Bytes> tables;
    std::int32_t counter = 0;
    int shift = 0;
    // A do-while, so frame 0 is always pushed even if the first advance already returns a counter
    // of 0; the period ends as soon as the counter is 0 again.
    do {
        Bytes table = stored;
        RotateToShift(table, animStart, shift);
        tables.push_back(std::move(table));
        const SaverFrame next = NextSaverFrame(animStart, noLoop, dmAdvance, counter);
        counter = next.counter;
        shift = next.shift;
    } while (counter != 0);
    return tables;
}

// Logo coordinate for output coordinate `at` of `size`: the pixel under its centre.
int sourceOf(int at, int size, int logoSize)
{
    // Worked example: 640 wide over 320 columns gives x 0 → 1·320/1280 = 0, x 1 → 0, x 2 →
    // 1600/1280 = 1, so each column shows twice; 480 over 400 rows maps y 2 and 3 both to row 2.
    // Since at < size, the result is always below logoSize. The 64-bit product keeps large sizes
    // from overflowing.
    return int((2 * std::int64_t(at) + 1) * logoSize / (2 * std::int64_t(size)));
}

} // namespace

std::string_view AnimationModeName(AnimationMode mode)
{
    return kModeNames[static_cast<std::size_t>(mode)];
}

std::optional<AnimationMode> AnimationModeNamed(std::string_view name)
{
    // An exact, case-sensitive match against each name in enum order.
    for (std::size_t k = 0; k < kModeNames.size(); ++k) {
        if (kModeNames[k] == name)
            return static_cast<AnimationMode>(k);
    }
    return std::nullopt;
}

AnimationMode DefaultAnimationMode(std::uint8_t animStart, std::uint8_t noLoopByte)
{
    // With animStart 0 nothing cycles, so the NoLoop byte is ignored and Loop is chosen.
    return animStart != 0 && noLoopByte != 0 ? AnimationMode::NoLoop : AnimationMode::Loop;
}

std::vector<Bytes> AnimationFrameTables(ByteView storedTable, std::uint8_t animStart,
                                        std::uint8_t noLoopByte, AnimationMode mode)
{
    const Bytes stored = fullTable(storedTable);
    const int n = AnimatedColorCount(animStart);
    // Nothing or only one colour cycles, so every frame would equal the stored table.
    if (n <= 1)
        return {stored};
    switch (mode) {
    case AnimationMode::Loop:
    case AnimationMode::Reverse:
        // Loop and Reverse both take n frames; testAnimationTables tells them apart by `mode`.
        return testAnimationTables(stored, animStart, mode, n);
    case AnimationMode::NoLoop:
        // The swing goes out and back without repeating its ends: n = 4 gives 6 frames.
        return testAnimationTables(stored, animStart, mode, 2 * (n - 1));
    case AnimationMode::Saver:
        return saverTables(stored, animStart, noLoopByte);
    }
    // Reached only for a value outside the four enumerators.
    return {stored};
}

Bytes ScaleLogoPixels(ByteView logo, int width, int height)
{
    if (width < 1 || height < 1)
        return {};
    // The column map is the same for every row, so it is worked out once.
    std::vector<int> columns(std::size_t(width), 0);
    for (int x = 0; x < width; ++x)
        columns[std::size_t(x)] = sourceOf(x, width, kLogoWidth);
    Bytes out(std::size_t(width) * std::size_t(height));
    auto cursor = out.begin();
    for (int y = 0; y < height; ++y) {
        const int logoRow = sourceOf(y, height, kLogoHeight);
        // Stored rows run bottom first: logo row 0 (the top) starts at kPixelOffset + 320 × 399.
        const std::uint64_t rowStart =
            kPixelOffset + std::uint64_t(kLogoWidth) * std::uint64_t(kLogoHeight - 1 - logoRow);
        for (const int column : columns)
            *cursor++ = readU8(logo, rowStart + std::uint64_t(column));
    }
    return out;
}

PixelRect CyclingBounds(ByteView indices, int width, int height, std::uint8_t animStart)
{
    if (animStart == 0 || width < 1 || height < 1 ||
        indices.size() < std::size_t(width) * std::size_t(height))
        return {};
    // The sentinels lie outside the map, so the first cycling pixel found replaces them.
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const auto row = indices.subspan(std::size_t(y) * std::size_t(width), std::size_t(width));
        const auto first = std::find_if(row.begin(), row.end(),
                                        [animStart](std::uint8_t i) { return i >= animStart; });
        if (first == row.end())
            continue;
        const auto last = std::find_if(row.rbegin(), row.rend(),
                                       [animStart](std::uint8_t i) { return i >= animStart; });
        left = std::min(left, int(first - row.begin()));
        // rend() - last is the found index plus one: in a row of 10 whose last cycling pixel is at
        // 7, last is rbegin() + 2, 10 - 2 - 1 = 7.
        right = std::max(right, int(row.rend() - last) - 1);
        top = std::min(top, y);
        // Rows are visited top down, so the last cycling row seen is the bottom.
        bottom = y;
    }
    if (bottom < 0)
        return {};
    // For example, left 3 and right 7 give a width of 5.
    return {left, top, right - left + 1, bottom - top + 1};
}

} // namespace quv
