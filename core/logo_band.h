// The flowing band: a closed gradient in a logo's cycling entries, and pixel indices laid so
// that the forward rotation moves its colours in a chosen direction.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace quv {

struct Rgb
{
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const Rgb&) const = default;
};

inline constexpr int kMinBandStops = 2;
inline constexpr int kMaxBandStops = 8;

// The blues of a classic start-up progress bar.
std::vector<Rgb> DefaultBandStops();

// `entries` colours of a gradient through `stops` and back to the first, gone round `repeat`
// times, so that the last entry leads smoothly into the first. Empty for bad arguments.
std::vector<Rgb> BandGradient(std::span<const Rgb> stops, int entries, int repeat);

enum class BandKind : std::uint8_t
{
    Horizontal, // rows across the full width
    Vertical,   // columns across the full height
    Recolour,   // the pixels of a colour range, by brightness
};

struct BandSettings
{
    BandKind kind = BandKind::Horizontal;
    // First row (horizontal) or column (vertical) from the top or left, and how many.
    int start = 380;
    int size = 20;
    // Forward flow runs left to right, top to bottom, or from dark to light; this turns it.
    bool reverseFlow = false;
    std::vector<Rgb> stops = DefaultBandStops();
    int repeat = 1;
    // Recolour: the picture entries within `tolerance` of `key` in every channel.
    Rgb key = {};
    int tolerance = 32;
};

// Why a band cannot be laid, or nothing (empty text) when it can.
const char* BandSettingsError(const BandSettings& band, std::uint8_t animStart);

// The cycling offset (0 to entries - 1) of the pixel at `position` of a band `length` long,
// so that the forward rotation moves the colours towards higher positions (lower with
// `reverse`).
int BandOffset(int position, int length, int entries, bool reverse);

// Lays the band into a normalised logo: the gradient into entries animStart to 255 and the
// cycling indices into the band's pixels. False, logo untouched, when BandSettingsError
// objects or the buffer is shorter than a logo's bitmap part.
bool ApplyBand(std::span<std::uint8_t> logo, std::uint8_t animStart, const BandSettings& band);

// The band a logo shows: the longest run of whole rows (or columns) whose pixels all take
// cycling entries (animStart and above), as a horizontal (or vertical) band. Nothing when no
// whole row or column does, when nothing cycles, or the buffer is shorter than a logo.
std::optional<BandSettings> FindBand(std::span<const std::uint8_t> logo, std::uint8_t animStart);

// Takes a horizontal or vertical band out of a logo: its pixels take entry 0.
void ClearBand(std::span<std::uint8_t> logo, const BandSettings& band);

// How many pixels take cycling entries (animStart and above): after a band is laid, those of
// the band and of any band before it.
std::int64_t CyclingPixelCount(std::span<const std::uint8_t> logo, std::uint8_t animStart);

} // namespace quv
