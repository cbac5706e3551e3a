// The palette editor's operations and the mask's threshold and copies.
#include "core/logo_format.h"
#include "core/logo_mask.h"
#include "core/palette_edit.h"
#include "tests/support/bitmap_fixture.h"

#include <gtest/gtest.h>

namespace quv {
namespace {

PaletteGrid identityGrid()
{
    // Every origin entry starts equal to its own index. The move, swap and remap checks below read
    // changes against this.
    return LoadPaletteGrid(test::makeLogo());
}

TEST(PaletteEdit, LoadsColoursAsTheUiWorksWithThem)
{
    const PaletteGrid grid = identityGrid();
    // Fixture entry k: blue k, green 255 - k, red k ^ 0x5A.
    EXPECT_EQ(grid.colors[3], MakeColorValue(3 ^ 0x5A, 252, 3));
    EXPECT_EQ(grid.origin[200], 200);
}

TEST(PaletteEdit, MoveRotatesTheRangeBetween)
{
    PaletteGrid grid = identityGrid();
    // The entry at 3 is taken out and put at 7. Entries 4..7 each slide down one place, and origin
    // records which loaded entry each slot now holds.
    MoveEntry(grid, 3, 7);
    const int forward[] = {0, 1, 2, 4, 5, 6, 7, 3, 8};
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(grid.origin[k], forward[k]) << k;
    EXPECT_EQ(grid.colors[7], identityGrid().colors[3]);

    PaletteGrid back = identityGrid();
    // Moving the other way slides entries 3..6 up one place instead.
    MoveEntry(back, 7, 3);
    const int backward[] = {0, 1, 2, 7, 3, 4, 5, 6, 8};
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(back.origin[k], backward[k]) << k;
}

TEST(PaletteEdit, SwapAndCopy)
{
    PaletteGrid grid = identityGrid();
    SwapEntries(grid, 10, 250);
    EXPECT_EQ(grid.origin[10], 250);
    EXPECT_EQ(grid.colors[250], identityGrid().colors[10]);
    // Copying moves only the colour, so entry 2 still reports its own origin.
    CopyColor(grid, 1, 2);
    EXPECT_EQ(grid.colors[2], grid.colors[1]);
    EXPECT_EQ(grid.origin[2], 2);
}

TEST(PaletteEdit, FadeRoundsHalvesToEven)
{
    struct Case
    {
        const char* name;
        int a, b;
        ColorValue ca, cb;
        std::vector<std::pair<int, int>> expectedRed;
    };
    // Only entries strictly between the two ends are faded. The cases fix how halves round: 0.5
    // gives 0, 1.5 gives 2, and 127.5 gives 127. Swapping which end is the anchor gives the same
    // result.
    const Case cases[] = {
        {"UpByHalves",
         10,
         14,
         MakeColorValue(0, 9, 9),
         MakeColorValue(2, 9, 9),
         {{11, 0}, {12, 1}, {13, 2}}},
        {"DownAcrossAHalf",
         20,
         22,
         MakeColorValue(255, 0, 0),
         MakeColorValue(0, 0, 0),
         {{21, 127}}},
        {"AnchorBelow",
         14,
         10,
         MakeColorValue(2, 9, 9),
         MakeColorValue(0, 9, 9),
         {{11, 0}, {12, 1}, {13, 2}}},
    };
    for (const Case& c : cases) {
        PaletteGrid grid = identityGrid();
        grid.colors[c.a] = c.ca;
        grid.colors[c.b] = c.cb;
        EXPECT_TRUE(FadeEntries(grid, c.a, c.b)) << c.name;
        for (const auto& [entry, red] : c.expectedRed)
            EXPECT_EQ(int(grid.colors[entry] & 0xFF), red) << c.name << " " << entry;
        // Green is checked against the first end's green only. In every case the two ends share
        // that green.
        EXPECT_EQ(grid.colors[std::min(c.a, c.b) + 1] >> 8 & 0xFF, c.ca >> 8 & 0xFF) << c.name;
        EXPECT_EQ(grid.colors[c.a], c.ca);
        EXPECT_EQ(grid.origin[std::min(c.a, c.b) + 1], std::min(c.a, c.b) + 1);
    }
    PaletteGrid neighbours = identityGrid();
    // Neighbouring or equal ends leave nothing between them. The fade then reports false and
    // changes no colour.
    EXPECT_FALSE(FadeEntries(neighbours, 5, 6));
    EXPECT_FALSE(FadeEntries(neighbours, 5, 5));
    EXPECT_EQ(neighbours.colors, identityGrid().colors);
}

TEST(PaletteEdit, ApplyRenumbersPixelsSoThePictureKeepsItsLook)
{
    const Bytes logo = test::makeLogo();
    PaletteGrid grid = LoadPaletteGrid(logo);
    MoveEntry(grid, 3, 7);
    Bytes applied = logo;
    // The colours are stored before the pixels are remapped, so each pixel index points into the
    // new palette order.
    StoreGridColors(grid, std::span(applied).subspan(kPaletteOffset, kPaletteSize));
    // InverseOrigin maps each old index to its new slot. After the move 3 → 7, old 3 is at 7, old
    // 4 at 3 and old 7 at 6, which is what the pairs below check.
    RemapPixels(applied, InverseOrigin(grid));
    for (std::size_t p = kPixelOffset; p < kBitmapPartSize; p += 37) {
        const int before = logo[p];
        // Same colour, new index.
        EXPECT_EQ(readU32(applied, kPaletteOffset + 4 * applied[p]) & 0xFFFFFF,
                  readU32(logo, kPaletteOffset + 4 * before) & 0xFFFFFF);
    }
    const std::pair<int, int> moved[] = {{3, 7}, {4, 3}, {7, 6}, {8, 8}};
    for (const auto& [from, to] : moved)
        EXPECT_EQ(InverseOrigin(grid)[from], to);

    Bytes unchanged = logo;
    const PaletteGrid untouched = LoadPaletteGrid(logo);
    StoreGridColors(untouched, std::span(unchanged).subspan(kPaletteOffset, kPaletteSize));
    // An unedited grid round-trips to the exact bytes it was loaded from.
    RemapPixels(unchanged, InverseOrigin(untouched));
    EXPECT_EQ(unchanged, logo);
}

Bytes maskWithColorsFrom(int first, std::uint8_t animStart)
{
    Bytes mask = test::makeLogo(animStart);
    // Entries 1..first-1 are cleared so the first coloured entry is `first`. A `first` of 256
    // clears every entry from 1 up.
    for (int k = 1; k < first; ++k)
        writeU32(mask, kPaletteOffset + 4 * k, 0);
    writeU32(mask, kPaletteOffset, 0x00ABCDEF); // entry 0 is free
    return mask;
}

TEST(LogoMask, FirstColourAndThreshold)
{
    struct Case
    {
        const char* name;
        int first;
        int animStart;
        std::optional<int> threshold;
    };
    const Case cases[] = {
        {"NoCyclingFrom20", 20, 0, 20},    {"CyclingFrom20", 20, 200, 20},
        {"BelowFive", 3, 200, 200},        {"AboveAnimStart", 230, 200, 200},
        {"FromNine", 9, 0, std::nullopt},  {"FromTen", 10, 0, 10},
        {"Only255", 255, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        const Bytes mask = maskWithColorsFrom(c.first, std::uint8_t(c.animStart));
        EXPECT_EQ(MaskFirstColor(mask), c.first) << c.name;
        // A first colour of 10 or more is the threshold. Below that, AnimStart is used if one is
        // set, and otherwise there is none. A first colour past AnimStart also gives AnimStart,
        // and 255 alone with no AnimStart gives none.
        EXPECT_EQ(MaskThreshold(MaskFirstColor(mask), c.animStart), c.threshold) << c.name;
    }
    Bytes allBlack = maskWithColorsFrom(256, 0);
    EXPECT_EQ(MaskFirstColor(allBlack), 0);
    EXPECT_EQ(MaskThreshold(0, 0), std::nullopt);
    // The reserved byte of the entry before counts too.
    allBlack[kPaletteOffset + 4 * 41 + 3] = 1;
    // A nonzero reserved byte in entry 41 alone moves the first colour to 42.
    EXPECT_EQ(MaskFirstColor(allBlack), 42);
}

TEST(LogoMask, CopiesUpperEntriesAndOpaquePixels)
{
    Bytes logo(kBitmapPartSize, 0x11);
    Bytes mask(kBitmapPartSize, 0);
    for (std::size_t k = kPaletteOffset; k < kPixelOffset; ++k)
        mask[k] = 0xEE;
    mask[kPixelOffset] = 19;
    mask[kPixelOffset + 1] = 20;
    mask[kPixelOffset + 2] = 255;
    // With threshold 20, the copied palette bytes begin at byte 53 + 4 × 20 and stop one byte
    // before the pixel data. Pixels copy only where the mask value is at least 20, so the mask's 0
    // and 19 leave the logo's pixel in place.
    ApplyMask(logo, mask, 20);
    EXPECT_EQ(logo[53 + 4 * 20 - 1], 0x11);  // green of entry 19... kept
    EXPECT_EQ(logo[53 + 4 * 20], 0xEE);      // reserved byte of entry 19 taken
    EXPECT_EQ(logo[kPixelOffset - 2], 0xEE); // red of entry 255
    EXPECT_EQ(logo[kPixelOffset - 1], 0x11); // reserved byte of entry 255 kept
    EXPECT_EQ(logo[kPixelOffset], 0x11);
    EXPECT_EQ(logo[kPixelOffset + 1], 20);
    EXPECT_EQ(logo[kPixelOffset + 2], 255);
    EXPECT_EQ(logo[kPixelOffset + 3], 0x11);
}

} // namespace
} // namespace quv
