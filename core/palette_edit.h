// The palette editor's working copy of a colour table: each entry's colour and the entry it
// came from, the editing operations on it, and the renumbering of the pixels that keeps the
// picture's look once the entries have moved.
#pragma once

#include "core/byte_io.h"
#include "core/progress.h"

#include <array>
#include <cstdint>
#include <span>

namespace quv {

// A colour as the UI works with it: red in bits 0-7, green 8-15, blue 16-23.
using ColorValue = std::uint32_t;

inline ColorValue MakeColorValue(int red, int green, int blue)
{
    return ColorValue(red & 0xFF) | ColorValue(green & 0xFF) << 8 | ColorValue(blue & 0xFF) << 16;
}

struct PaletteGrid
{
    std::array<ColorValue, 256> colors{};
    // For each entry, the index its colour had in the table when the grid was loaded.
    std::array<int, 256> origin{};
};

// The colours of the table at offset 54 of a logo, every entry at its own place.
PaletteGrid LoadPaletteGrid(ByteView logo);

// Moves entry `from` to `to`; the entries between shift by one place towards `from`.
void MoveEntry(PaletteGrid& grid, int from, int to);
void SwapEntries(PaletteGrid& grid, int a, int b);
// Copies the colour of `from` onto `to`; origins stay.
void CopyColor(PaletteGrid& grid, int from, int to);
// A linear gradient over the entries strictly between a and b, each channel rounded half to
// even; false, and nothing changed, when they are neighbours or the same entry.
bool FadeEntries(PaletteGrid& grid, int a, int b);

// Writes the grid's colours into a 1,024-byte table; the reserved bytes keep their values.
void StoreGridColors(const PaletteGrid& grid, std::span<std::uint8_t> table);

// For each original index, the entry it now sits at.
std::array<std::uint8_t, 256> InverseOrigin(const PaletteGrid& grid);

// Renumbers the 128,000 pixel bytes of a logo through `inverse`, touching only the bytes that
// change; advances `progress` ten times on the way.
void RemapPixels(std::span<std::uint8_t> logo, const std::array<std::uint8_t, 256>& inverse,
                 Progress* progress = nullptr);

} // namespace quv
