// Palette editing operations.
#include "core/palette_edit.h"

#include "core/logo_format.h"

#include <cmath>
#include <utility>

namespace quv {

// Keeps an editable copy of the colour table, with each entry's original index. Moving, swapping,
// copying and fading change the copy; StoreGridColors writes its colours back. InverseOrigin and
// RemapPixels then renumber the pixels, so each pixel still shows the colour it showed before the
// entries moved.
PaletteGrid LoadPaletteGrid(ByteView logo)
{
    PaletteGrid grid;
    for (int i = 0; i < 256; ++i) {
        const std::uint64_t at = kPaletteOffset + 4 * std::uint64_t(i);
        grid.colors[i] =
            MakeColorValue(readU8(logo, at + 2), readU8(logo, at + 1), readU8(logo, at));
        grid.origin[i] = i;
    }
    return grid;
}

// Moving 2 to 5 slides entries 3 to 5 down to 2 to 4 and puts the old entry 2 at 5.
void MoveEntry(PaletteGrid& grid, int from, int to)
{
    const ColorValue color = grid.colors[from];
    const int origin = grid.origin[from];
    const int step = from < to ? 1 : -1;
    for (int k = from; k != to; k += step) {
        grid.colors[k] = grid.colors[k + step];
        grid.origin[k] = grid.origin[k + step];
    }
    grid.colors[to] = color;
    grid.origin[to] = origin;
}

void SwapEntries(PaletteGrid& grid, int a, int b)
{
    std::swap(grid.colors[a], grid.colors[b]);
    std::swap(grid.origin[a], grid.origin[b]);
}

void CopyColor(PaletteGrid& grid, int from, int to)
{
    grid.colors[to] = grid.colors[from];
}

bool FadeEntries(PaletteGrid& grid, int a, int b)
{
    const int lo = std::min(a, b);
    const int hi = std::max(a, b);
    const int n = hi - lo;
    if (n < 2)
        return false;
    const ColorValue from = grid.colors[lo];
    const ColorValue to = grid.colors[hi];
    const auto channel = [](ColorValue c, int shift) { return int(c >> shift & 0xFF); };
    for (int k = 1; k < n; ++k) {
        int rgb[3];
        for (int ch = 0; ch < 3; ++ch) {
            // From 0 to 10 across n = 4, the step is 2.5. Entry k = 1 rounds 2.5 to 2, and k = 3
            // rounds 7.5 to 8.
            const double step = double(channel(to, 8 * ch) - channel(from, 8 * ch)) / n;
            // The default rounding mode sends halves to the even neighbour.
            rgb[ch] = channel(from, 8 * ch) + int(std::nearbyint(k * step));
        }
        grid.colors[lo + k] = MakeColorValue(rgb[0], rgb[1], rgb[2]);
    }
    return true;
}

void StoreGridColors(const PaletteGrid& grid, std::span<std::uint8_t> table)
{
    // Stops early at the last whole entry of a table shorter than 1,024 bytes.
    for (int i = 0; i < 256 && 4 * std::size_t(i) + 2 < table.size(); ++i) {
        const ColorValue c = grid.colors[i];
        // Blue goes into the lowest byte, the same layout LoadPaletteGrid reads.
        table[4 * i] = std::uint8_t(c >> 16);
        table[4 * i + 1] = std::uint8_t(c >> 8);
        table[4 * i + 2] = std::uint8_t(c);
    }
}

std::array<std::uint8_t, 256> InverseOrigin(const PaletteGrid& grid)
{
    std::array<std::uint8_t, 256> inverse{};
    for (int i = 0; i < 256; ++i)
        inverse[grid.origin[i] & 0xFF] = std::uint8_t(i);
    return inverse;
}

void RemapPixels(std::span<std::uint8_t> logo, const std::array<std::uint8_t, 256>& inverse,
                 Progress* progress)
{
    const std::size_t end = std::min<std::size_t>(logo.size(), kBitmapPartSize);
    for (std::size_t p = kPixelOffset; p < end; ++p) {
        // Steps the bar each time p reaches a multiple of 12906.
        if (p % 12906 == 0 && progress)
            progress->step();
        const std::uint8_t v = logo[p];
        if (inverse[v] != v)
            logo[p] = inverse[v];
    }
}

} // namespace quv
