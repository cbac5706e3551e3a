// The flowing band: gradient, pixel offsets and their place in a logo.
#include "core/logo_band.h"

#include "core/logo_format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace quv {

namespace {

std::uint8_t mix(std::uint8_t a, std::uint8_t b, double f)
{
    // (b - a) is computed as an int, so a falling channel works too; a = 0, b = 16, f = 0.5 rounds
    // to 8.
    return static_cast<std::uint8_t>(std::lround(a + (b - a) * f));
}

Rgb entryColor(std::span<const std::uint8_t> logo, int entry)
{
    // Palette entries are four bytes stored blue, green, red, so red sits at +2. There is no
    // bounds check: callers test logo.size() against kBitmapPartSize first.
    const std::size_t at = kPaletteOffset + 4 * std::size_t(entry);
    return {logo[at + 2], logo[at + 1], logo[at]};
}

void setEntryColor(std::span<std::uint8_t> logo, int entry, Rgb c)
{
    const std::size_t at = kPaletteOffset + 4 * std::size_t(entry);
    logo[at] = c.b;
    logo[at + 1] = c.g;
    logo[at + 2] = c.r;
}

std::uint8_t pixelOf(std::span<const std::uint8_t> logo, int x, int y)
{
    // Rows are stored bottom first, so y 0 (the top) is the last stored row.
    return logo[kPixelOffset + std::size_t(kLogoHeight - 1 - y) * kLogoWidth + std::size_t(x)];
}

std::uint8_t& pixelAt(std::span<std::uint8_t> logo, int x, int y)
{
    return logo[kPixelOffset + std::size_t(kLogoHeight - 1 - y) * kLogoWidth + std::size_t(x)];
}

int brightness(Rgb c)
{
    // The weights sum to 1000, so white stays 255 and black 0.
    return (299 * c.r + 587 * c.g + 114 * c.b) / 1000;
}

bool within(Rgb c, Rgb key, int tolerance)
{
    // Each channel is tested on its own against the tolerance, not as a distance in colour space.
    return std::abs(c.r - key.r) <= tolerance && std::abs(c.g - key.g) <= tolerance &&
           std::abs(c.b - key.b) <= tolerance;
}

// Recolour: each matching picture entry gets the offset of its brightness within the region.
void recolour(std::span<std::uint8_t> logo, std::uint8_t animStart, int entries,
              const BandSettings& band)
{
    // -1 marks an entry outside the region; only those set to 0 or more are remapped.
    std::array<int, 256> offset;
    offset.fill(-1);
    int low = 255;
    int high = 0;
    // Only the picture's entries below animStart are examined, never the cycling ones.
    for (int e = 0; e < animStart; ++e) {
        if (within(entryColor(logo, e), band.key, band.tolerance)) {
            low = std::min(low, brightness(entryColor(logo, e)));
            high = std::max(high, brightness(entryColor(logo, e)));
            offset[e] = 0;
        }
    }
    for (int e = 0; e < animStart; ++e) {
        if (offset[e] >= 0) {
            // The darkest entry of the region takes one end of the range, the brightest the other.
            const int level = brightness(entryColor(logo, e)) - low;
            // Rounds to the nearest step: with low 50, high 150 and 4 entries, brightness 100
            // gives (150 + 50) / 100 = 2. When every match is equally bright, all get step 0.
            const int step =
                high == low ? 0 : (level * (entries - 1) + (high - low) / 2) / (high - low);
            offset[e] = band.reverseFlow ? step : entries - 1 - step;
        }
    }
    // All offsets are known before any pixel is rewritten, so a remapped index is never looked up
    // again.
    for (std::size_t i = kPixelOffset; i < kBitmapPartSize; ++i) {
        if (offset[logo[i]] >= 0)
            logo[i] = static_cast<std::uint8_t>(animStart + offset[logo[i]]);
    }
}

} // namespace

std::vector<Rgb> DefaultBandStops()
{
    return {{0, 16, 96}, {24, 88, 216}, {120, 200, 255}};
}

std::vector<Rgb> BandGradient(std::span<const Rgb> stops, int entries, int repeat)
{
    const int count = int(stops.size());
    if (count < kMinBandStops || count > kMaxBandStops || entries < 1 || repeat < 1)
        return {};
    std::vector<Rgb> colors;
    colors.reserve(std::size_t(entries));
    for (int k = 0; k < entries; ++k) {
        // The phase of entry k on the closed path through the stops, in stop lengths.
        const double phase = std::fmod(double(k) * repeat / entries, 1.0) * count;
        // Keeps `from` a valid stop if rounding ever brings the phase up to count.
        const int from = std::min(int(phase), count - 1);
        const Rgb a = stops[std::size_t(from)];
        const Rgb b = stops[std::size_t((from + 1) % count)];
        const double f = phase - from;
        colors.push_back({mix(a.r, b.r, f), mix(a.g, b.g, f), mix(a.b, b.b, f)});
    }
    return colors;
}

const char* BandSettingsError(const BandSettings& band, std::uint8_t animStart)
{
    // 255 leaves one cycling entry and 0 leaves none, so there would be no movement.
    if (animStart == 0 || animStart == 255)
        return "a band needs at least 2 colours to animate";
    if (int(band.stops.size()) < kMinBandStops || int(band.stops.size()) > kMaxBandStops)
        return "a band takes 2 to 8 colours";
    // The repeat can be at most the number of cycling entries, 256 - animStart.
    if (band.repeat < 1 || band.repeat > 256 - animStart)
        return "the repeat count must lie between 1 and the number of colours to animate";
    // A vertical band spans columns, so its limit is the width; a horizontal one spans rows.
    const int limit = band.kind == BandKind::Vertical ? kLogoWidth : kLogoHeight;
    // Writing the test as start > limit - size means start + size is never computed, and every row
    // or column of the band lies inside the logo.
    if (band.kind != BandKind::Recolour &&
        (band.size < 1 || band.start < 0 || band.start > limit - band.size))
        return band.kind == BandKind::Vertical ? "the band's columns lie outside the logo"
                                               : "the band's rows lie outside the logo";
    if (band.kind == BandKind::Recolour && (band.tolerance < 0 || band.tolerance > 255))
        return "the colour tolerance must lie between 0 and 255";
    // An empty text means the settings pass; ApplyBand checks its first character.
    return "";
}

int BandOffset(int position, int length, int entries, bool reverse)
{
    if (length < 1 || entries < 1)
        return 0;
    // Worked example: position 160 of 320 with 16 entries gives 160 × 16 / 320 = 8, so offset 15 -
    // 8 = 7 when not reversed. Positions outside the range are clamped to the ends.
    const int step =
        static_cast<int>(std::int64_t(std::clamp(position, 0, length - 1)) * entries / length);
    // The rotation moves each colour to the next lower entry, so offsets fall along the flow.
    return reverse ? step : entries - 1 - step;
}

bool ApplyBand(std::span<std::uint8_t> logo, std::uint8_t animStart, const BandSettings& band)
{
    // On failure the logo is left untouched.
    if (*BandSettingsError(band, animStart) != '\0' || logo.size() < kBitmapPartSize)
        return false;
    const int entries = 256 - animStart;
    // The settings passed, so the gradient has exactly `entries` colours, one for each palette
    // entry from animStart to 255.
    const std::vector<Rgb> colors = BandGradient(band.stops, entries, band.repeat);
    for (int k = 0; k < entries; ++k)
        setEntryColor(logo, animStart + k, colors[std::size_t(k)]);

    switch (band.kind) {
    case BandKind::Horizontal:
        // A horizontal band fills whole rows, with its colour flowing along x; a vertical band
        // flows along y.
        for (int y = band.start; y < band.start + band.size; ++y) {
            for (int x = 0; x < kLogoWidth; ++x)
                pixelAt(logo, x, y) = static_cast<std::uint8_t>(
                    animStart + BandOffset(x, kLogoWidth, entries, band.reverseFlow));
        }
        break;
    case BandKind::Vertical:
        for (int y = 0; y < kLogoHeight; ++y) {
            const int offset = BandOffset(y, kLogoHeight, entries, band.reverseFlow);
            for (int x = band.start; x < band.start + band.size; ++x)
                pixelAt(logo, x, y) = static_cast<std::uint8_t>(animStart + offset);
        }
        break;
    case BandKind::Recolour:
        // Recolour ignores start and size and remaps matching colours anywhere in the picture.
        recolour(logo, animStart, entries, band);
        break;
    }
    return true;
}

namespace {

// The longest run of whole lines (rows, or columns when `vertical`) of cycling pixels.
BandSettings longestCyclingRun(std::span<const std::uint8_t> logo, std::uint8_t animStart,
                               bool vertical)
{
    const int lines = vertical ? kLogoWidth : kLogoHeight;
    const int length = vertical ? kLogoHeight : kLogoWidth;
    BandSettings best{.kind = vertical ? BandKind::Vertical : BandKind::Horizontal, .size = 0};
    int runStart = 0;
    // The extra pass with line == lines counts as non-cycling, so it closes a run that reaches the
    // last line.
    for (int line = 0; line <= lines; ++line) {
        bool cycling = line < lines;
        for (int i = 0; cycling && i < length; ++i)
            cycling = (vertical ? pixelOf(logo, line, i) : pixelOf(logo, i, line)) >= animStart;
        if (cycling)
            continue;
        // The strict comparison keeps the earliest of equally long runs.
        if (line - runStart > best.size) {
            best.start = runStart;
            best.size = line - runStart;
        }
        runStart = line + 1;
    }
    return best;
}

} // namespace

std::optional<BandSettings> FindBand(std::span<const std::uint8_t> logo, std::uint8_t animStart)
{
    if (animStart == 0 || logo.size() < kBitmapPartSize)
        return std::nullopt;
    const BandSettings rows = longestCyclingRun(logo, animStart, false);
    const BandSettings columns = longestCyclingRun(logo, animStart, true);
    // The band that covers more pixels.
    const BandSettings& band = columns.size * kLogoHeight > rows.size * kLogoWidth ? columns : rows;
    if (band.size == 0)
        return std::nullopt;
    return band;
}

void ClearBand(std::span<std::uint8_t> logo, const BandSettings& band)
{
    // A recolour band has no rows or columns to clear.
    if (logo.size() < kBitmapPartSize || band.kind == BandKind::Recolour)
        return;
    const bool vertical = band.kind == BandKind::Vertical;
    const int lines = vertical ? kLogoWidth : kLogoHeight;
    const int length = vertical ? kLogoHeight : kLogoWidth;
    // Clamping keeps a band that lies partly or wholly outside within the logo, and a negative
    // size clears nothing.
    const int from = std::clamp(band.start, 0, lines);
    const int to = std::clamp(band.start + band.size, from, lines);
    for (int line = from; line < to; ++line) {
        for (int i = 0; i < length; ++i)
            (vertical ? pixelAt(logo, line, i) : pixelAt(logo, i, line)) = 0;
    }
}

std::int64_t CyclingPixelCount(std::span<const std::uint8_t> logo, std::uint8_t animStart)
{
    if (animStart == 0 || logo.size() < kBitmapPartSize)
        return 0;
    // Counts only pixel bytes, from kPixelOffset up to kBitmapPartSize.
    return std::count_if(logo.begin() + kPixelOffset, logo.begin() + kBitmapPartSize,
                         [animStart](std::uint8_t index) { return index >= animStart; });
}

} // namespace quv
