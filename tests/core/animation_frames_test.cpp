// Exported animations: the frame tables of each mode, the scaled index map, the cycling bounds.
#include "core/animation_frames.h"
#include "core/logo_format.h"
#include "core/palette_cycling.h"
#include "tests/support/bitmap_fixture.h"

#include <gtest/gtest.h>

namespace quv {
namespace {

Bytes storedTable()
{
    Bytes t(kPaletteSize);
    for (int k = 0; k < 256; ++k)
        writeU32(t, 4 * k, test::fixtureColor(k));
    return t;
}

// The shift of each table, checked against the rotation rule over the whole table.
std::vector<int> shiftsOf(const std::vector<Bytes>& tables, std::uint8_t animStart)
{
    const Bytes stored = storedTable();
    const int n = AnimatedColorCount(animStart);
    std::vector<int> shifts;
    for (const Bytes& table : tables) {
        int found = -1;
        for (int s = 0; s < std::max(n, 1) && found < 0; ++s) {
            Bytes rotated = stored;
            RotateToShift(rotated, animStart, s);
            if (rotated == table)
                found = s;
        }
        shifts.push_back(found);
    }
    return shifts;
}

TEST(AnimationFrameTables, OnePeriodOfEachMode)
{
    using M = AnimationMode;
    struct Case
    {
        const char* name;
        std::uint8_t animStart;
        std::uint8_t noLoop;
        AnimationMode mode;
        std::vector<int> shifts;
    };
    const Case cases[] = {
        {"Loop", 253, 0, M::Loop, {0, 1, 2}},
        {"Reverse", 253, 0, M::Reverse, {0, 2, 1}},
        {"SwingOfThree", 253, 1, M::NoLoop, {0, 1, 2, 1}},
        {"SwingOfTen", 246, 1, M::NoLoop, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
        {"SwingOfTwo", 254, 1, M::NoLoop, {0, 1}},
        {"SaverNoLoop", 253, 1, M::Saver, {0, 1, 2, 0, 1, 2, 0}},
        {"SaverLooping", 253, 0, M::Saver, {0, 1, 2}},
        // The saver takes only the byte 1 as No Loop.
        {"SaverOtherByte", 253, 2, M::Saver, {0, 1, 2}},
        {"NothingCycles", 0, 1, M::NoLoop, {0}},
        {"OneEntryLoop", 255, 0, M::Loop, {0}},
        {"OneEntrySwing", 255, 1, M::NoLoop, {0}},
        {"OneEntrySaver", 255, 1, M::Saver, {0}},
    };
    for (const Case& c : cases) {
        const std::vector<Bytes> tables =
            AnimationFrameTables(storedTable(), c.animStart, c.noLoop, c.mode);
        EXPECT_EQ(shiftsOf(tables, c.animStart), c.shifts) << c.name;
    }
}

TEST(AnimationFrameTables, TwentyColoursAndAShortTable)
{
    // 20 colours: 20 frames looping, 38 swinging, 41 in the saver's No Loop.
    const std::pair<AnimationMode, std::size_t> counts[] = {
        {AnimationMode::Loop, 20}, {AnimationMode::NoLoop, 38}, {AnimationMode::Saver, 41}};
    for (const auto& [mode, count] : counts)
        EXPECT_EQ(AnimationFrameTables(storedTable(), 236, 1, mode).size(), count)
            << AnimationModeName(mode);

    // Bytes missing from a cut table are black, and every table is whole.
    const Bytes whole = storedTable();
    const Bytes cut(whole.begin(), whole.begin() + 1000);
    const std::vector<Bytes> tables = AnimationFrameTables(cut, 250, 0, AnimationMode::Loop);
    ASSERT_EQ(tables.size(), 6u);
    EXPECT_EQ(tables[0].size(), kPaletteSize);
    EXPECT_EQ(readU32(tables[0], 4 * 255), 0u);
    EXPECT_EQ(readU32(tables[1], 4 * 254), 0u);
}

TEST(AnimationModes, NamesAndTheDefaultOfTheFile)
{
    for (const AnimationMode mode :
         {AnimationMode::Loop, AnimationMode::NoLoop, AnimationMode::Reverse, AnimationMode::Saver})
        EXPECT_EQ(AnimationModeNamed(AnimationModeName(mode)), mode);
    EXPECT_EQ(AnimationModeNamed("no-loop"), AnimationMode::NoLoop);
    EXPECT_EQ(AnimationModeNamed("bounce"), std::nullopt);

    EXPECT_EQ(DefaultAnimationMode(246, 0), AnimationMode::Loop);
    EXPECT_EQ(DefaultAnimationMode(246, 1), AnimationMode::NoLoop);
    EXPECT_EQ(DefaultAnimationMode(246, 7), AnimationMode::NoLoop);
    EXPECT_EQ(DefaultAnimationMode(0, 1), AnimationMode::Loop);
}

// A logo whose top-down pixel (x, y) is x + 7y (mod 256).
Bytes patternLogo()
{
    Bytes logo = test::makeLogo();
    for (int y = 0; y < kLogoHeight; ++y) {
        for (int x = 0; x < kLogoWidth; ++x)
            logo[kPixelOffset + kLogoWidth * (kLogoHeight - 1 - y) + x] = std::uint8_t(x + 7 * y);
    }
    return logo;
}

std::uint8_t patternAt(int x, int y)
{
    return std::uint8_t(x + 7 * y);
}

TEST(ScaleLogoPixels, FourThreeScreenDoublesColumnsAndEveryFifthRow)
{
    const Bytes out = ScaleLogoPixels(patternLogo(), 640, 480);
    ASSERT_EQ(out.size(), 640u * 480u);
    // Each group of six output rows shows five logo rows, the middle one twice.
    const int rowInGroup[6] = {0, 1, 2, 2, 3, 4};
    for (int y = 0; y < 480; ++y) {
        const int logoRow = 5 * (y / 6) + rowInGroup[y % 6];
        for (int x = 0; x < 640; ++x)
            ASSERT_EQ(out[640 * y + x], patternAt(x / 2, logoRow)) << x << "," << y;
    }
}

TEST(ScaleLogoPixels, OtherSizes)
{
    const Bytes logo = patternLogo();
    Bytes stored;
    for (int y = 0; y < kLogoHeight; ++y) {
        for (int x = 0; x < kLogoWidth; ++x)
            stored.push_back(patternAt(x, y));
    }
    EXPECT_EQ(ScaleLogoPixels(logo, 320, 400), stored);
    // Centres of three columns and two rows: columns 53, 160, 266; rows 100, 300.
    EXPECT_EQ(ScaleLogoPixels(logo, 3, 2),
              (Bytes{patternAt(53, 100), patternAt(160, 100), patternAt(266, 100),
                     patternAt(53, 300), patternAt(160, 300), patternAt(266, 300)}));
    EXPECT_EQ(ScaleLogoPixels(logo, 1, 1), (Bytes{patternAt(160, 200)}));
    EXPECT_TRUE(ScaleLogoPixels(logo, 0, 480).empty());
    EXPECT_TRUE(ScaleLogoPixels(logo, 640, -1).empty());
    // A file cut inside its pixels: the missing top rows read as index 0.
    const Bytes cut(logo.begin(), logo.begin() + kPixelOffset + kLogoWidth * 399);
    const Bytes top = ScaleLogoPixels(cut, 320, 400);
    EXPECT_EQ(top[0], 0);
    EXPECT_EQ(top[320 + 5], patternAt(5, 1));
}

TEST(CyclingBounds, SmallestRectangleOfCyclingPixels)
{
    // A 5x4 map; 200 and up cycle with AnimStart 200.
    const Bytes map = {
        0, 0,   0, 0,   0, //
        0, 0,   0, 250, 0, //
        0, 201, 0, 0,   0, //
        0, 0,   0, 0,   0, //
    };
    struct Case
    {
        const char* name;
        std::uint8_t animStart;
        PixelRect bounds;
    };
    const Case cases[] = {
        {"TwoPixels", 200, {1, 1, 3, 2}},
        {"OnlyTheHigher", 210, {3, 1, 1, 1}},
        {"NoneInRange", 251, {}},
        {"NothingCycles", 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CyclingBounds(map, 5, 4, c.animStart), c.bounds) << c.name;
    EXPECT_EQ(CyclingBounds(map, 5, 5, 200), PixelRect{}) << "map shorter than its size";
}

} // namespace
} // namespace quv
