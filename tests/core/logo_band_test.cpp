// The flowing band: its gradient, and that the forward rotation moves its colours the chosen way.
#include "core/logo_band.h"
#include "core/logo_format.h"
#include "core/palette_cycling.h"
#include "tests/support/bitmap_fixture.h"

#include <gtest/gtest.h>

namespace quv {
namespace {

// Maps (x, y), with y counted from the top, to the pixel byte. Rows are stored bottom-up, so y = 0
// is the last row in the file. Each row is kLogoWidth bytes with no padding between rows.
std::uint8_t pixel(const Bytes& logo, int x, int y)
{
    return logo[kPixelOffset + std::size_t(kLogoHeight - 1 - y) * kLogoWidth + std::size_t(x)];
}

// Writes entry's colour in the stored order blue, green, red, and leaves the fourth byte of the
// entry as it was.
void setEntry(Bytes& logo, int entry, Rgb c)
{
    logo[kPaletteOffset + 4 * entry] = c.b;
    logo[kPaletteOffset + 4 * entry + 1] = c.g;
    logo[kPaletteOffset + 4 * entry + 2] = c.r;
}

// Reads entry e from a copy of the palette that starts at entry 0, undoing the blue-green-red
// order.
Rgb entry(ByteView table, int e)
{
    return {table[4 * e + 2], table[4 * e + 1], table[4 * e]};
}

// The colour pixel (x, y) shows in the frame of shift s.
Rgb shown(const Bytes& logo, std::uint8_t animStart, int x, int y, int s)
{
    // The whole table lies between kPaletteOffset and kPixelOffset; it is copied so that rotating
    // it leaves the logo itself unchanged.
    Bytes table(logo.begin() + kPaletteOffset, logo.begin() + kPixelOffset);
    RotateToShift(table, animStart, s);
    // The pixel keeps its index; only the rotated table decides the colour it shows at shift s.
    return entry(table, pixel(logo, x, y));
}

// A Vertical band is a range of columns and any other kind a range of rows, half-open: start 100
// and size 12 cover 100 to 111.
bool inBand(const BandSettings& band, int x, int y)
{
    const int at = band.kind == BandKind::Vertical ? x : y;
    return at >= band.start && at < band.start + band.size;
}

// One band to lay and the motion it must show. In these cases the travel is the band's length over
// the colour count: 320 / 20 = 16 and 400 / 80 = 5.
struct FlowCase
{
    const char* name;
    BandKind kind;
    bool reverse;
    int colors;
    int repeat;
    int dx; // how far the colours travel per forward step
    // Vertical travel per forward step; a positive dy moves colours toward larger y, which is
    // downward.
    int dy;
};

class BandFlow : public testing::TestWithParam<FlowCase>
{};

TEST_P(BandFlow, ForwardStepMovesEveryColourOneCellAlong)
{
    const FlowCase& c = GetParam();
    // Cycling entries run from animStart to 255; 20 colours give 236.
    const std::uint8_t animStart = AnimStartForCount(c.colors);
    Bytes logo = test::makeLogo(animStart);
    // Kept to check that pixels outside the band and the picture's own palette entries stay
    // unchanged.
    const Bytes before = logo;
    // Rows or columns 100 to 111, well inside the logo either way.
    BandSettings band{.kind = c.kind, .start = 100, .size = 12, .reverseFlow = c.reverse};
    band.repeat = c.repeat;
    // A refused setting would return false and leave the logo unchanged, so the checks below would
    // test nothing.
    ASSERT_TRUE(ApplyBand(logo, animStart, band));

    // Becomes true once any band pixel changes colour between shift 0 and shift 1.
    bool moved = false;
    for (int y = 0; y < kLogoHeight; ++y) {
        for (int x = 0; x < kLogoWidth; ++x) {
            // Same offset as pixel(), kept as a raw index to compare with the untouched copy.
            const std::size_t at = kPixelOffset + std::size_t(kLogoHeight - 1 - y) * kLogoWidth + x;
            if (!inBand(band, x, y)) {
                ASSERT_EQ(logo[at], before[at]) << "outside the band at " << x << "," << y;
                continue;
            }
            ASSERT_GE(logo[at], animStart) << "band pixel outside the cycling range";
            // The cell the colour came from one step earlier. With dx = 16, the first 16 columns
            // have no source inside the logo and are skipped.
            const int fromX = x - c.dx;
            const int fromY = y - c.dy;
            if (fromX < 0 || fromY < 0 || fromX >= kLogoWidth || fromY >= kLogoHeight)
                continue;
            // The heart of the test: after one forward step, each band pixel shows what the pixel
            // dx, dy behind it showed before.
            ASSERT_EQ(shown(logo, animStart, x, y, 1), shown(logo, animStart, fromX, fromY, 0))
                << x << "," << y;
            // Without this check, a band of one flat colour would pass the equality above
            // trivially.
            moved = moved || shown(logo, animStart, x, y, 1) != shown(logo, animStart, x, y, 0);
        }
    }
    EXPECT_TRUE(moved) << "the band shows no movement";
    // The picture's own entries keep their colours.
    EXPECT_TRUE(std::equal(logo.begin() + kPaletteOffset,
                           logo.begin() + kPaletteOffset + 4 * animStart,
                           before.begin() + kPaletteOffset));
}

// The reversed cases expect negative travel, so reverseFlow turns the direction along the same
// axis.
INSTANTIATE_TEST_SUITE_P(
    Cases, BandFlow,
    testing::Values(FlowCase{"bottomLeftToRight", BandKind::Horizontal, false, 20, 1, 16, 0},
                    FlowCase{"rightToLeft", BandKind::Horizontal, true, 20, 2, -16, 0},
                    FlowCase{"manyColours", BandKind::Horizontal, false, 64, 3, 5, 0},
                    FlowCase{"topToBottom", BandKind::Vertical, false, 20, 1, 0, 20},
                    FlowCase{"bottomToTop", BandKind::Vertical, true, 80, 4, 0, -5}),
    [](const auto& info) { return std::string(info.param.name); });

// Checks the gradient's length, that it repeats with period entries / repeat, that it wraps
// smoothly and that it meets each stop.
TEST(BandGradient, PassesThroughStopsRepeatsAndClosesTheLoop)
{
    const std::vector<Rgb> stops{{0, 0, 0}, {200, 100, 0}, {40, 40, 240}};
    const int entries = 60;
    // Each repeat count divides 60 evenly, giving periods of 60, 30 and 15 entries.
    for (int repeat : {1, 2, 4}) {
        const std::vector<Rgb> colors = BandGradient(stops, entries, repeat);
        ASSERT_EQ(int(colors.size()), entries);
        const int period = entries / repeat;
        for (int k = 0; k < entries; ++k) {
            // The gradient repeats every period entries, counted round the end of the table.
            EXPECT_EQ(colors[k], colors[(k + period) % entries]) << "repeat " << repeat;
            // Neighbours, the last and the first too, differ by at most one gradient step.
            const Rgb a = colors[k];
            // At k = entries - 1 this compares the last colour with the first, so the loop must
            // close without a jump.
            const Rgb b = colors[(k + 1) % entries];
            // Stop s sits at s * period / 3, so each stop-to-stop segment spans period / 3
            // entries, and no channel moves more than 240 between stops. With period 60 that
            // allows 240 / 20 + 1 = 13 per entry; the 1 absorbs rounding.
            const int step = 240 * 3 / period + 1;
            EXPECT_LE(std::abs(a.r - b.r), step);
            EXPECT_LE(std::abs(a.b - b.b), step);
        }
        // For period 30 the stops fall on entries 0, 10 and 20.
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(colors[s * period / 3], stops[s]) << "repeat " << repeat;
    }
    // Both one stop and nine stops give an empty result instead of a gradient.
    EXPECT_TRUE(BandGradient(std::vector<Rgb>{{1, 2, 3}}, 20, 1).empty());
    EXPECT_TRUE(BandGradient(std::vector<Rgb>(9), 20, 1).empty());
}

TEST(BandRecolour, MatchingEntriesTakeCyclingIndicesByBrightness)
{
    // Cycling entries run from animStart to 255.
    const std::uint8_t animStart = AnimStartForCount(16);
    Bytes logo = test::makeLogo(animStart);
    // Every picture entry gets a red far from the key, so only entries 10 to 19 can match it.
    for (int e = 0; e < animStart; ++e)
        setEntry(logo, e, {200, 40, 40});
    // Entries 10 to 19: blues from dark to light, all near the key.
    for (int e = 10; e < 20; ++e)
        setEntry(logo, e, {20, 20, std::uint8_t(150 + 10 * (e - 10))});
    const Bytes before = logo;
    // Entries 10 to 19 have blue values from 150 to 240, and none of them differs from the key's
    // 200 by more than 50.
    BandSettings band{.kind = BandKind::Recolour, .key = {20, 20, 200}, .tolerance = 50};
    ASSERT_TRUE(ApplyBand(logo, animStart, band));

    // Brighter entries sit lower in the range, so forward cycling flows dark to light.
    int previous = 256;
    // Pixels whose old index was outside 10 to 19 must keep it.
    for (std::size_t i = kPixelOffset; i < kBitmapPartSize; ++i) {
        const int was = before[i];
        if (was < 10 || was >= 20) {
            EXPECT_EQ(logo[i], was);
        }
    }
    for (int e = 10; e < 20; ++e) {
        // Entry e's pixels: makeLogo puts x + row in each pixel, so row 0, column e has e.
        const int now = logo[kPixelOffset + std::size_t(e)];
        // The new index never rises with brightness: the darkest entry, 10, takes 255 and the
        // brightest, 19, takes animStart.
        EXPECT_LE(now, previous) << "entry " << e;
        previous = now;
        if (e == 10) {
            EXPECT_EQ(now, 255);
        }
        if (e == 19) {
            EXPECT_EQ(now, animStart);
        }
    }
}

// Each refused setting returns a reason and false, and changes no byte of the logo.
TEST(BandRefusals, LeaveTheLogoUntouched)
{
    // Among the cases, 390 + 11 = 401 rows pass the 400 rows of the logo. Likewise 310 + 11 = 321
    // columns pass 320. A repeat of 21 exceeds the 20 cycling colours, and a tolerance of 256 is
    // refused.
    const struct
    {
        const char* name;
        int colors;
        BandSettings band;
    } cases[] = {
        {"noCycling", 0, {}},
        {"oneColour", 1, {}},
        {"oneStop", 20, {.stops = {{1, 2, 3}}}},
        {"nineStops", 20, {.stops = std::vector<Rgb>(9)}},
        {"repeatZero", 20, {.repeat = 0}},
        {"repeatAboveColours", 20, {.repeat = 21}},
        {"rowsBelowLogo", 20, {.start = 390, .size = 11}},
        {"negativeStart", 20, {.start = -1}},
        {"emptyBand", 20, {.size = 0}},
        {"columnsRight", 20, {.kind = BandKind::Vertical, .start = 310, .size = 11}},
        {"tolerance", 20, {.kind = BandKind::Recolour, .tolerance = 256}},
    };
    for (const auto& c : cases) {
        // Zero colours give animStart 0 (nothing cycles); one colour gives 255.
        const std::uint8_t animStart = AnimStartForCount(c.colors);
        Bytes logo = test::makeLogo(animStart);
        const Bytes before = logo;
        // A refusal must come with a non-empty reason.
        EXPECT_STRNE(BandSettingsError(c.band, animStart), "") << c.name;
        EXPECT_FALSE(ApplyBand(logo, animStart, c.band)) << c.name;
        EXPECT_EQ(logo, before) << c.name;
    }
    // A stream one byte shorter than the bitmap part is refused even with default settings.
    Bytes shortLogo(kBitmapPartSize - 1);
    EXPECT_FALSE(ApplyBand(shortLogo, 236, BandSettings{}));
}

// A band is found from the pixels it leaves: whole rows or columns of cycling entries.
TEST(FindBand, FindsTheLongestRunOfCyclingRowsOrColumns)
{
    const struct
    {
        const char* name;
        int colors;
        // Bands applied in order before the search; an empty list leaves the fixture as it is.
        std::vector<BandSettings> laid;
        // The band the search must report, or nullopt where none may be found.
        std::optional<BandSettings> found;
    } cases[] = {
        {"none", 20, {}, std::nullopt},
        {"bottomRows", 20, {{.start = 380, .size = 20}}, BandSettings{.start = 380, .size = 20}},
        {"topRow", 20, {{.start = 0, .size = 1}}, BandSettings{.start = 0, .size = 1}},
        {"leftColumns",
         20,
         {{.kind = BandKind::Vertical, .start = 0, .size = 12}},
         BandSettings{.kind = BandKind::Vertical, .start = 0, .size = 12}},
        // Of two bands, the one with more pixels.
        {"longerWins",
         20,
         {{.start = 10, .size = 3}, {.start = 300, .size = 8}},
         BandSettings{.start = 300, .size = 8}},
        {"columnsOverRows",
         20,
         {{.start = 390, .size = 10}, {.kind = BandKind::Vertical, .start = 100, .size = 20}},
         BandSettings{.kind = BandKind::Vertical, .start = 100, .size = 20}},
        // Nothing cycles: no band, whatever the pixels.
        {"noCycling", 0, {}, std::nullopt},
    };
    // In "longerWins", 3 rows hold 960 pixels against 2,560 for 8 rows. In "columnsOverRows", 20
    // columns hold 8,000 pixels against 3,200 for 10 rows.
    for (const auto& c : cases) {
        const std::uint8_t animStart = AnimStartForCount(c.colors);
        Bytes logo = test::makeLogo(animStart);
        for (const BandSettings& band : c.laid)
            ASSERT_TRUE(ApplyBand(logo, animStart, band)) << c.name;
        const std::optional<BandSettings> found = FindBand(logo, animStart);
        // Whether a band is found must match first, since the checks below dereference both
        // optionals.
        ASSERT_EQ(found.has_value(), c.found.has_value()) << c.name;
        if (!found)
            continue;
        // Only kind, start and size are compared; the search is not expected to recover the other
        // settings.
        EXPECT_EQ(found->kind, c.found->kind) << c.name;
        EXPECT_EQ(found->start, c.found->start) << c.name;
        EXPECT_EQ(found->size, c.found->size) << c.name;
        // Cleared, the band is gone and the pixels around it are as they were.
        Bytes cleared = logo;
        // Clearing works on a copy, so the found band can still be compared with the laid logo.
        ClearBand(cleared, *found);
        for (int y = 0; y < kLogoHeight; ++y) {
            for (int x = 0; x < kLogoWidth; ++x) {
                const bool in = inBand(*found, x, y);
                // Cleared band pixels take index 0; every other pixel keeps its index.
                EXPECT_EQ(pixel(cleared, x, y), in ? 0 : pixel(logo, x, y))
                    << c.name << " " << x << "," << y;
                // Stops at the first mismatch instead of reporting up to 128,000 of them. This
                // leaves the remaining cases untested in that run.
                if (::testing::Test::HasFailure())
                    return;
            }
        }
    }
    // A stream one byte short yields no band, even with every byte set to a cycling index.
    EXPECT_FALSE(FindBand(Bytes(kBitmapPartSize - 1, 255), 236));
}

TEST(CyclingPixelCount, CountsThePixelsABandTakes)
{
    const std::uint8_t animStart = AnimStartForCount(20);
    Bytes logo = test::makeLogo(animStart);
    // Every pixel uses picture entry 5, so no pixel cycles yet.
    std::fill(logo.begin() + kPixelOffset, logo.end(), std::uint8_t(5));
    EXPECT_EQ(CyclingPixelCount(logo, animStart), 0);
    // Rows 390 to 399 across the full 320 columns give 3,200 cycling pixels.
    ASSERT_TRUE(ApplyBand(logo, animStart, {.start = 390, .size = 10}));
    EXPECT_EQ(CyclingPixelCount(logo, animStart), 10 * kLogoWidth);
    // Entry 5 near the key: every other pixel joins.
    setEntry(logo, 5, {10, 10, 10});
    // Entry 5 (10, 10, 10) differs from the key (12, 8, 10) by 2, 2 and 0, within the tolerance of
    // 2. Every pixel still on entry 5 therefore joins, and the whole logo cycles.
    ASSERT_TRUE(ApplyBand(logo, animStart,
                          {.kind = BandKind::Recolour, .key = {12, 8, 10}, .tolerance = 2}));
    EXPECT_EQ(CyclingPixelCount(logo, animStart), kLogoWidth * kLogoHeight);
    // With animStart 0 nothing counts as cycling, whatever the pixels hold.
    EXPECT_EQ(CyclingPixelCount(logo, 0), 0);
}

} // namespace
} // namespace quv
