// The saved file: cycling bytes, trailer, and the mirrored range of a reversed save.
#include "core/logo_save.h"
#include "core/palette_cycling.h"
#include "tests/support/bitmap_fixture.h"

#include <gtest/gtest.h>

namespace quv {
namespace {

// Reads palette entry k's four bytes as one value, so two entries can be compared whole.
std::uint32_t entry(const Bytes& logo, int k)
{
    return readU32(logo, kPaletteOffset + 4 * k);
}

TEST(LogoSave, ComposesBitmapPartBytesAndTrailer)
{
    // Judging by the settings test below, the second argument fills the no-loop byte, here 7.
    Bytes logo = test::makeLogo(10, 7);
    // An old trailer, which the composed file must replace rather than keep.
    logo.insert(logo.end(), {'Q', 'u', 'v', 0, 0, 0, 0, 'o', 'l', 'd', 0, 0, 0});
    const Bytes file = ComposeLogoFile(logo, 236, true, {"A", "B", "C"});
    // The new trailer is 3 + 4 + 6 = 13 bytes ("A", "B" and "C" each with a NUL), taking the place
    // of the old one.
    ASSERT_EQ(file.size(), kBitmapPartSize + 13);
    // The given animStart and no-loop flag overwrite the 10 and 7 that makeLogo stored.
    EXPECT_EQ(file[kAnimStartOffset], 236);
    EXPECT_EQ(file[kNoLoopOffset], 1);
    // From offset 52 to the end of the bitmap part, every byte is copied unchanged.
    EXPECT_TRUE(std::equal(file.begin() + 52, file.begin() + kBitmapPartSize, logo.begin() + 52));
    EXPECT_EQ(ReadLogoInfo(file), (LogoInfo{"A", "B", "C"}));
    EXPECT_EQ(ComposeLogoFile(logo, 0, false, {})[kNoLoopOffset], 0);
}

TEST(LogoSave, MirroringKeepsThePictureAndTurnsTheCycle)
{
    // With animStart 200, index v in 200 to 255 maps to 455 - v, so 200 and 255 swap. With
    // animStart 0, every index maps to 255 - v.
    for (const int animStart : {200, 0}) {
        const Bytes stored = test::makeLogo();
        Bytes mirrored = stored;
        MirrorCyclingRange(mirrored, std::uint8_t(animStart));
        // Checks every 97th pixel instead of all 128,000.
        for (std::size_t k = kPixelOffset; k < kBitmapPartSize; k += 97) {
            const int v = stored[k];
            EXPECT_EQ(mirrored[k], v >= animStart ? animStart + 255 - v : v);
            // The pixel shows the same colour as before.
            EXPECT_EQ(entry(mirrored, mirrored[k]), entry(stored, v));
        }
        if (animStart == 0)
            continue; // nothing cycles
        // One forward step over the mirrored table shows what a backward step showed before.
        Bytes forward(mirrored.begin() + kPaletteOffset, mirrored.begin() + kPixelOffset);
        Bytes backward(stored.begin() + kPaletteOffset, stored.begin() + kPixelOffset);
        // Forward over the mirrored table against backward over the stored one; entry m in the
        // first must equal entry v in the second.
        RotateToShift(forward, std::uint8_t(animStart), 1);
        RotateToShift(backward, std::uint8_t(animStart), -1);
        for (int v = animStart; v < 256; ++v) {
            const int m = animStart + 255 - v;
            EXPECT_EQ(readU32(forward, 4 * m), readU32(backward, 4 * v)) << v;
        }
    }
}

TEST(LogoSave, ReadsCyclingSettingsAsTheLoaderShowsThem)
{
    // Any non-zero no-loop byte reads as true, 2 as well as 1.
    EXPECT_EQ(ReadCyclingSettings(test::makeLogo(236, 2)).noLoop, true);
    EXPECT_EQ(ReadCyclingSettings(test::makeLogo(236, 0)).noLoop, false);
    // With animStart 0 nothing cycles, so the no-loop byte is read as false even when it is set.
    EXPECT_EQ(ReadCyclingSettings(test::makeLogo(0, 1)).noLoop, false);
    EXPECT_EQ(ReadCyclingSettings(test::makeLogo(236, 1)).animStart, 236);
}

} // namespace
} // namespace quv
