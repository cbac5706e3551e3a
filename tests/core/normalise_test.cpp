// Conversion of bitmaps into logos: expansion, palette completion, placement and resampling.
#include "core/logo_format.h"
#include "core/normalise.h"
#include "core/resource_text.h"
#include "tests/support/bitmap_fixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace quv {
namespace {

using test::BitmapFixture;

// The pixel of the normalised logo in file row i and column j, both counted from 1.
std::uint8_t at(const Bytes& logo, int i, int j)
{
    // Row i counts file rows, which run from the bottom of the picture. at() throws on an index
    // past the logo instead of reading beyond it.
    return logo.at(kPixelOffset - 1 + j + 320 * (i - 1));
}

// Fails the calling test, but still returns, when the conversion is refused or its size is wrong.
Bytes normalised(const Bytes& source)
{
    NormalisedLogo result = NormaliseBitmap(source);
    EXPECT_TRUE(result.check.ok()) << result.check.reason;
    EXPECT_EQ(result.logo.size(), kBitmapPartSize);
    return std::move(result.logo);
}

// The expected result of PlaceInLogo: the target size, the blank columns on the left and the blank
// rows at the bottom.
struct PlacementCase
{
    const char* name;
    int width, height;
    int tw, th, ml, mb;
};

class Placement : public testing::TestWithParam<PlacementCase>
{};

TEST_P(Placement, TargetSizeAndMargins)
{
    const PlacementCase& c = GetParam();
    const LogoPlacement p = PlaceInLogo(c.width, c.height);
    EXPECT_EQ(p.targetWidth, c.tw);
    EXPECT_EQ(p.targetHeight, c.th);
    EXPECT_EQ(p.leftMargin, c.ml);
    EXPECT_EQ(p.bottomMargin, c.mb);
}

// The expected sizes follow width × 0.6 and height, scaled by one factor to fit 320x400. For
// example, 160x200 scales by 2 to 192 columns, and 640x3 to 2.5 rows, which rounds to 2. Leftover
// space is split with halves rounded to even: 67 spare rows put 34 below, and 119 or 117 spare
// columns put 60 or 58 on the left.
const PlacementCase kPlacements[] = {
    {"Vga", 640, 480, 320, 400, 0, 0},
    {"Cga", 320, 200, 320, 333, 0, 34},
    {"Tall", 160, 200, 192, 400, 64, 0},
    {"Band", 640, 3, 320, 2, 0, 199},
    {"OddLeftoverRoundsUp", 335, 400, 201, 400, 60, 0},
    {"OddLeftoverRoundsDown", 338, 400, 203, 400, 58, 0},
    // 0.5 x 5 x 0.6 would be 1.5; the extended constant lies just below 0.6.
    {"ConstantBelowSixTenths", 5, 800, 1, 400, 160, 0},
    {"Sliver", 0x7FFFFFFF, 1, 320, 0, 0, 200},
    {"Needle", 1, 0x7FFFFFFF, 0, 400, 160, 0},
};

// Cases are named by their name field, so a failure reports "Cga" instead of an index.
INSTANTIATE_TEST_SUITE_P(Cases, Placement, testing::ValuesIn(kPlacements),
                         [](const auto& info) { return std::string(info.param.name); });

// Target column j shows source value 2j, that is every second column. Row i takes 1-based source
// row 1.2 × i rounded, so row 3 takes 3.6, read as 4, and row 4 takes 4.8, read as 5.
TEST(Resize, VgaTakesEverySecondColumnAndRoundedRows)
{
    const BitmapFixture fixture{.width = 640, .height = 480};
    const Bytes byColumn = normalised(test::makeBitmap(fixture, [](int x, int) { return x + 1; }));
    const Bytes byRow = normalised(test::makeBitmap(fixture, [](int, int row) { return row + 1; }));
    for (int j : {1, 2, 3, 100, 320})
        EXPECT_EQ(at(byColumn, 7, j), std::uint8_t(2 * j)) << j;
    const std::pair<int, int> targetToSourceRow[] = {{1, 1}, {2, 2}, {3, 4}, {4, 5}, {400, 480}};
    for (const auto& [i, y] : targetToSourceRow)
        EXPECT_EQ(at(byRow, i, 10), std::uint8_t(y)) << i;
}

TEST(Resize, LetterboxKeepsMarginsInIndexZero)
{
    // 320x200 becomes 333 rows with 34 blank below and 33 above, so rows 35 to 367 hold the
    // picture.
    const Bytes logo =
        normalised(test::makeBitmap({.width = 320, .height = 200}, [](int, int) { return 7; }));
    for (int i : {1, 34, 368, 400})
        EXPECT_EQ(at(logo, i, 160), 0) << i;
    for (int i : {35, 200, 367})
        EXPECT_EQ(at(logo, i, 160), 7) << i;
}

TEST(Resize, EnlargingLeavesFirstRowBlankAndRoundsHalvesToEven)
{
    const Bytes logo = normalised(
        test::makeBitmap({.width = 160, .height = 200}, [](int, int row) { return row + 1; }));
    const int expectedRows[] = {0, 1, 2, 2, 2, 3, 4, 4, 4, 5};
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(at(logo, i, 100), expectedRows[i - 1]) << i;
    EXPECT_EQ(at(logo, 100, 64), 0);
    EXPECT_EQ(at(logo, 100, 65), 100 / 2);
    EXPECT_EQ(at(logo, 100, 256), 100 / 2);
    EXPECT_EQ(at(logo, 100, 257), 0);
}

TEST(Resize, ThinSourceBecomesTwoRowBand)
{
    // 640x3 becomes 2 rows above a 199-row bottom margin: file rows 200 and 201.
    const Bytes logo =
        normalised(test::makeBitmap({.width = 640, .height = 3}, [](int, int) { return 9; }));
    for (int i = 1; i <= 400; ++i)
        EXPECT_EQ(at(logo, i, 5), i == 200 || i == 201 ? 9 : 0) << i;
}

// The bytes at offset 6 are carried over. Offset 38, the horizontal resolution of the info header,
// is set to 2,835, and an important-colour count of 236 becomes the anim start byte.
TEST(Resize, HeaderOfTheResult)
{
    BitmapFixture fixture{.width = 64, .height = 64, .colors = 256, .importantColors = 236};
    Bytes source = test::makeBitmap(fixture, [](int, int) { return 3; });
    writeU16(source, 6, 0xBEEF);
    const Bytes logo = normalised(source);
    EXPECT_EQ(readU16(logo, 6), 0xBEEF);
    EXPECT_EQ(readU32(logo, field::kFileSize), kBitmapPartSize);
    EXPECT_EQ(readU32(logo, field::kPixelDataOffset), kPixelOffset);
    EXPECT_EQ(readI32(logo, field::kWidth), 320);
    EXPECT_EQ(readI32(logo, field::kHeight), 400);
    EXPECT_EQ(readU32(logo, field::kImageSize), kPixelCount);
    EXPECT_EQ(readU16(logo, field::kBitsPerPixel), 8);
    EXPECT_EQ(readU32(logo, 38), 2835u);
    EXPECT_EQ(logo[kAnimStartOffset], 236);
    EXPECT_EQ(logo[kNoLoopOffset], 0);
    EXPECT_EQ(readU32(logo, kPaletteOffset + 4 * 77), test::fixtureColor(77));
}

TEST(Resize, LogoSizedSourcesStayAsTheyAre)
{
    Bytes logo = test::makeLogo(200, 1);
    writeU32(logo, field::kColorsUsed, 0);
    writeU32(logo, field::kImageSize, 0);
    // A file-size field larger than the stream does not make the conversion pad the stream.
    writeU32(logo, field::kFileSize, 200000); // claims more than it holds: not lengthened
    logo.insert(logo.end(), {'Q', 'u', 'v', 0, 0, 0, 0, 'a', 0, 0, 0});
    const NormalisedLogo same = NormaliseBitmap(logo);
    EXPECT_TRUE(same.check.ok());
    // A logo-sized source comes back byte for byte, trailer and odd header fields included.
    EXPECT_EQ(same.logo, logo);

    Bytes shortLogo = test::makeLogo();
    shortLogo.resize(129000);
    Bytes expected = shortLogo;
    // A logo cut to 129,000 bytes is padded with zeroes up to 129,078.
    expected.resize(kBitmapPartSize, 0);
    const NormalisedLogo lengthened = NormaliseBitmap(shortLogo);
    EXPECT_TRUE(lengthened.check.ok());
    EXPECT_EQ(lengthened.logo, expected);
}

TEST(Resize, NormalisingTwiceChangesNothing)
{
    const Bytes once = normalised(test::makeBitmap({.width = 33, .height = 17, .colors = 40},
                                                   [](int x, int row) { return (x * row) % 40; }));
    // A result that is already a logo passes through unchanged.
    EXPECT_EQ(normalised(once), once);
}

TEST(Resize, RefusedStreamIsUntouched)
{
    Bytes data = test::makeBitmap({}, [](int, int) { return 1; });
    writeU16(data, field::kBitsPerPixel, 24);
    const Bytes before = data;
    // A 24-bit source is refused with kNot256Colors and an empty logo.
    const NormalisedLogo result = NormaliseBitmap(data);
    EXPECT_EQ(result.check.code, kNot256Colors);
    EXPECT_TRUE(result.logo.empty());
    // ResizeToLogo must also leave a refused stream as it was.
    ResizeToLogo(data);
    EXPECT_EQ(data, before);
}

TEST(Resize, ExtremeSizesNeitherCrashNorAllocate)
{
    // Widths and heights of 2^31 - 1 and a negative width must still give a logo-sized result
    // without allocating for the declared size.
    for (const auto& [w, h] : {std::pair{0x7FFFFFFF, 1}, std::pair{1, 0x7FFFFFFF},
                               std::pair{0x7FFFFFFF, 0x7FFFFFFF}, std::pair{-7, 5}}) {
        Bytes data = test::makeBitmap({.width = 4, .height = 4}, [](int, int) { return 5; });
        writeU32(data, field::kWidth, std::uint32_t(w));
        writeU32(data, field::kHeight, std::uint32_t(h));
        ResizeToLogo(data);
        EXPECT_EQ(data.size(), kBitmapPartSize) << w << "x" << h;
    }
}

TEST(Palette, ShortTableMovesPixelsAndTurnsBlack)
{
    // A 16-entry table ends 54 + 64 bytes into the source, where its pixels begin.
    BitmapFixture fixture{.width = 320, .height = 400, .colors = 16};
    const Bytes source = test::makeBitmap(fixture, [](int x, int row) { return (x + row) % 16; });
    const Bytes logo = normalised(source);
    // The table is completed to 256 entries with 16 to 255 black, and the pixels move to
    // kPixelOffset unchanged.
    EXPECT_EQ(readU32(logo, field::kColorsUsed), 256u);
    EXPECT_EQ(readU32(logo, field::kImportantColors), 256u);
    EXPECT_EQ(readU32(logo, field::kPixelDataOffset), kPixelOffset);
    EXPECT_EQ(readU32(logo, kPaletteOffset + 4 * 15), test::fixtureColor(15));
    for (int k = 16; k < 256; ++k)
        EXPECT_EQ(readU32(logo, kPaletteOffset + 4 * k), 0u) << k;
    EXPECT_EQ(test::pixelRows(logo, kPixelOffset, 320, 400),
              test::pixelRows(source, 54 + 64, 320, 400));
}

TEST(Palette, ShortTableWhoseSizeLooksCompleteIsNotMoved)
{
    BitmapFixture fixture{.width = 20, .height = 10, .colors = 16};
    Bytes source = test::makeBitmap(fixture, [](int, int) { return 1; });
    // Padding the stream to exactly 20 × 10 + kPixelOffset bytes makes a 16-entry table look
    // complete, so nothing is moved.
    source.resize(20 * 10 + kPixelOffset, 0xAA);
    Bytes completed = source;
    EXPECT_TRUE(CompletePalette(completed));
    EXPECT_EQ(completed, source);
}

TEST(Palette, OversizedColourCountIsCapped)
{
    Bytes source = test::makeBitmap({.width = 8, .height = 4}, [](int x, int) { return x; });
    // Only the colour count changes, from 300 to 256; writing 300 back must restore the source
    // exactly.
    writeU32(source, field::kColorsUsed, 300);
    Bytes completed = source;
    EXPECT_TRUE(CompletePalette(completed));
    EXPECT_EQ(readU32(completed, field::kColorsUsed), 256u);
    writeU32(completed, field::kColorsUsed, 300);
    EXPECT_EQ(completed, source);
}

TEST(Palette, TableCutShortReadsAsZero)
{
    Bytes source =
        test::makeBitmap({.width = 8, .height = 4, .colors = 200}, [](int x, int) { return x; });
    // Cut at 300 bytes, 246 bytes of table remain, enough for 61 whole entries. Entry 10 survives
    // and entry 199 reads as black.
    source.resize(300);
    const Bytes logo = normalised(source);
    EXPECT_EQ(readU32(logo, kPaletteOffset + 4 * 10), test::fixtureColor(10));
    EXPECT_EQ(readU32(logo, kPaletteOffset + 4 * 199), 0u);
}

// Expanded pixels of a small run-length source, rows in file order.
Bytes expandedRle(int width, int height, const Bytes& codes, std::uint32_t colors = 256)
{
    // Compression 1 is RLE8.
    Bytes data = test::makeEncodedBitmap(
        {.width = width, .height = height, .compression = 1, .colors = colors}, codes);
    EXPECT_TRUE(ExpandRLE(data));
    // After expansion the pixels lie at kPixelOffset, one byte each.
    return test::pixelRows(data, kPixelOffset, width, height);
}

struct RleCase
{
    const char* name;
    Bytes codes;
    // Twelve pixels, all expected values listed in full.
    Bytes pixels; // 4 x 3, rows in file order
};

class Rle8 : public testing::TestWithParam<RleCase>
{};

TEST_P(Rle8, Decodes)
{
    EXPECT_EQ(expandedRle(4, 3, GetParam().codes), GetParam().pixels);
}

// Codes come in pairs. A count n > 0 repeats the next byte n times. Then 0, 0 ends the line, 0, 1
// ends the bitmap, and 0, 2, dx, dy moves right and up. Finally 0, n with n ≥ 3 copies n literal
// bytes padded to even. In "DeltaSkipsPixels" the move (2, 1) from column 1 puts the 9 at row 1,
// column 3, which is index 7.
const RleCase kRleCases[] = {
    {"RunsAndEndOfLine",
     {2, 1, 2, 2, 0, 0, 4, 3, 0, 0, 1, 4, 3, 5, 0, 1},
     {1, 1, 2, 2, 3, 3, 3, 3, 4, 5, 5, 5}},
    {"AbsoluteRunWithPad", {0, 3, 7, 8, 9, 0, 1, 6, 0, 1}, {7, 8, 9, 6, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"EmptyLineStaysBlank", {4, 1, 0, 0, 0, 0, 4, 3, 0, 1}, {1, 1, 1, 1, 0, 0, 0, 0, 3, 3, 3, 3}},
    {"DeltaSkipsPixels", {1, 1, 0, 2, 2, 1, 1, 9, 0, 1}, {1, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0, 0}},
    {"RunPastRowEndIsDropped", {6, 5, 0, 0, 1, 6, 0, 1}, {5, 5, 5, 5, 6, 0, 0, 0, 0, 0, 0, 0}},
    // Encoders that pad each row to the stride write the pad pixels before the end of line.
    {"PaddedRows",
     {4, 1, 4, 0, 0, 0, 4, 2, 4, 0, 0, 0, 4, 3, 4, 0, 0, 1},
     {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3}},
    {"NoEndOfBitmap", {4, 1, 0, 0, 2, 2}, {1, 1, 1, 1, 2, 2, 0, 0, 0, 0, 0, 0}},
    {"CutInsideAbsoluteRun", {0, 5, 7, 8}, {7, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"RowsPastTheLastAreDropped",
     {4, 1, 0, 0, 4, 2, 0, 0, 4, 3, 0, 0, 4, 4, 0, 1},
     {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3}},
    {"EarlyEndOfBitmap", {4, 1, 0, 1, 4, 2}, {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Rle8, testing::ValuesIn(kRleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Rle, LogoSizedRle8IsExpandedNotResized)
{
    Bytes codes;
    for (int row = 0; row < 400; ++row) {
        // Each row is 255 pixels of the row number and 65 of the next, 320 in all, then an end of
        // line.
        codes.insert(codes.end(), {255, std::uint8_t(row), 65, std::uint8_t(row + 1), 0, 0});
    }
    codes.insert(codes.end(), {0, 1});
    const Bytes data = normalised(test::makeEncodedBitmap(
        {.width = 320, .height = 400, .compression = 1, .colors = 256}, codes));
    // A 320x400 RLE8 source is only expanded, not resampled.
    ASSERT_EQ(data.size(), kBitmapPartSize);
    EXPECT_EQ(readU32(data, field::kCompression), 0u);
    EXPECT_EQ(readU32(data, field::kColorsUsed), 256u);
    EXPECT_EQ(readU32(data, field::kImageSize), kPixelCount);
    EXPECT_EQ(readU32(data, field::kFileSize), kBitmapPartSize);
    EXPECT_EQ(data[kAnimStartOffset], 0);
    EXPECT_EQ(data[kNoLoopOffset], 1);
    // File row 10 holds 9 in its first 255 columns and 10 from column 256 on.
    EXPECT_EQ(at(data, 10, 255), 9);
    EXPECT_EQ(at(data, 10, 256), 10);
}

TEST(Rle, ShortTableEntriesTurnBlack)
{
    Bytes data = test::makeEncodedBitmap({.width = 4, .height = 1, .compression = 1, .colors = 12},
                                         {4, 1, 0, 1});
    EXPECT_TRUE(ExpandRLE(data));
    // Only the 12 entries the source declares keep their colours; entries 12 to 255 turn black.
    EXPECT_EQ(readU32(data, kPaletteOffset + 4 * 11), test::fixtureColor(11));
    for (int k = 12; k < 256; ++k)
        EXPECT_EQ(readU32(data, kPaletteOffset + 4 * k), 0u) << k;
    EXPECT_EQ(test::pixelRows(data, kPixelOffset, 4, 1), (Bytes{1, 1, 1, 1}));
}

TEST(Rle, ExpandOnlyTouchesRle8)
{
    Bytes plain = test::makeBitmap({}, [](int, int) { return 1; });
    const Bytes before = plain;
    // Returns false for an uncompressed source and leaves it unchanged.
    EXPECT_FALSE(ExpandRLE(plain));
    EXPECT_EQ(plain, before);
}

// Codes of an RLE8 picture: each row as runs of one pixel, ended by an end of line.
Bytes rle8Codes(int width, int height, const test::PixelFn& pixel)
{
    // Every pixel becomes a run of one, which makes the longest possible encoding of the picture.
    Bytes codes;
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x)
            codes.insert(codes.end(), {1, pixel(x, row)});
        codes.insert(codes.end(), {0, 0});
    }
    codes.insert(codes.end(), {0, 1});
    return codes;
}

struct ExpandedSourceCase
{
    const char* name;
    Bytes source;
};

// Lets gtest print a case by its name instead of dumping the source bytes.
void PrintTo(const ExpandedSourceCase& c, std::ostream* out)
{
    *out << c.name;
}

class ExpandedSource : public testing::TestWithParam<ExpandedSourceCase>
{};

// Decoding only the sampled pixels gives what expanding the whole source first gives.
TEST_P(ExpandedSource, ResizesAsItsFullExpansionDoes)
{
    Bytes expanded = GetParam().source;
    // ExpandRLE runs only when ExpandFourBit returns false, so each source is expanded once, by
    // the right routine.
    ASSERT_TRUE(ExpandFourBit(expanded) || ExpandRLE(expanded));
    ResizeToLogo(expanded);
    Bytes direct = GetParam().source;
    // Resizing straight from the compressed source must give the same bytes as resizing its
    // expansion.
    ResizeToLogo(direct);
    EXPECT_EQ(direct, expanded);
    // The full conversion must agree with both.
    EXPECT_EQ(NormaliseBitmap(GetParam().source).logo, expanded);
}

// Values from 0 to 250, so no pixel index repeats with a short period.
const auto kPattern = [](int x, int row) { return std::uint8_t((x * 7 + row * 3) % 251); };
// Values from 0 to 15, fitting one nibble.
const auto kNibbles = [](int x, int row) { return std::uint8_t((x + 3 * row) % 16); };

// The shapes cover enlarging, narrowing columns, narrowing rows, run-length edge cases and 4-bit
// sources. Some have short colour tables.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExpandedSource,
    testing::Values(
        ExpandedSourceCase{"rle8Enlarged",
                           test::makeEncodedBitmap({.width = 7, .height = 5, .compression = 1},
                                                   rle8Codes(7, 5, kPattern))},
        ExpandedSourceCase{"rle8Wide",
                           test::makeEncodedBitmap({.width = 1000, .height = 3, .compression = 1},
                                                   rle8Codes(1000, 3, kPattern))},
        ExpandedSourceCase{"rle8Tall",
                           test::makeEncodedBitmap({.width = 3, .height = 900, .compression = 1},
                                                   rle8Codes(3, 900, kPattern))},
        // Deltas across rows, an absolute run, a run past the row's end and no end of bitmap.
        ExpandedSourceCase{
            "rle8Deltas",
            test::makeEncodedBitmap({.width = 9, .height = 6, .compression = 1, .colors = 12},
                                    {3, 1, 0,  2,  4, 2,  2, 5, 0, 0, 0, 5, 7,
                                     8, 9, 10, 11, 0, 20, 6, 0, 2, 0, 3, 1, 4})},
        ExpandedSourceCase{
            "rle4",
            test::makeEncodedBitmap(
                {.width = 5, .height = 3, .bitsPerPixel = 4, .compression = 2, .colors = 16},
                {0,    5, 0x01, 0x23, 0x40, 0,    0, 0, 0,    5,    0x56, 0x78,
                 0x90, 0, 0,    0,    2,    0xAB, 0, 3, 0xCD, 0xE0, 0,    1})},
        ExpandedSourceCase{
            "fourBitTall",
            test::makeBitmap({.width = 33, .height = 700, .bitsPerPixel = 4, .colors = 16},
                             kNibbles)},
        ExpandedSourceCase{
            "fourBitWideWithShortTable",
            test::makeBitmap({.width = 641, .height = 9, .bitsPerPixel = 4, .colors = 5},
                             kNibbles)}),
    [](const auto& info) { return std::string(info.param.name); });

// Overwrites what it is told to give back, so that a later read of it changes the result.
class OverwritingRelease : public SourceRelease
{
public:
    // Holds a reference, so the source must outlive this object.
    explicit OverwritingRelease(Bytes& source) : m_source(source) {}

    // Offsets must never decrease. Bytes from the last offset up to this one, capped at the source
    // size, are overwritten once with 0xA5.
    void release(std::uint64_t offset) override
    {
        EXPECT_GE(offset, released);
        const std::uint64_t end = std::min<std::uint64_t>(offset, m_source.size());
        if (end > released)
            std::fill(m_source.begin() + std::ptrdiff_t(released),
                      m_source.begin() + std::ptrdiff_t(end), 0xA5);
        released = std::max(released, offset);
        ++calls;
    }

    // The highest offset given back so far.
    std::uint64_t released = 0;
    int calls = 0;

private:
    Bytes& m_source;
};

// Sources of about 12 MB, so that they are given back in several steps of 4 MiB.
Bytes shortRunCodes(int width, int height, bool fourBit)
{
    Bytes codes;
    for (int row = 0; row < height; ++row) {
        // Runs of two pixels. For RLE8, 3000 / 2 runs of 2 bytes, plus the end of line, give 3,002
        // bytes a row, and 4,000 rows give about 12 MB.
        for (int x = 0; x < width; x += 2)
            codes.insert(codes.end(), {2, std::uint8_t(fourBit ? 0x12 * (row % 8) : x + row)});
        codes.insert(codes.end(), {0, 0});
    }
    codes.insert(codes.end(), {0, 1});
    return codes;
}

// Sources of megabytes are made when their test runs, not when the tests are listed.
struct LargeSourceCase
{
    const char* name;
    // A function pointer; the capture-free lambdas below convert to it.
    Bytes (*make)();
};

void PrintTo(const LargeSourceCase& c, std::ostream* out)
{
    *out << c.name;
}

class SourceGivenBack : public testing::TestWithParam<LargeSourceCase>
{};

// The conversion reads its source front to back: what it has given back, it never reads again.
TEST_P(SourceGivenBack, IsNotReadAgain)
{
    const Bytes source = GetParam().make();
    // The expected logo comes from an untouched copy.
    const Bytes expected = normalised(source);
    Bytes overwritten = source;
    OverwritingRelease release(overwritten);
    // The result can only match if no byte is read after it was given back and overwritten.
    EXPECT_EQ(NormaliseBitmap(overwritten, nullptr, &release).logo, expected);
    // At least two releases, and more than half of the source given back, show that release
    // happens during the conversion.
    EXPECT_GE(release.calls, 2);
    EXPECT_GT(release.released, source.size() / 2);
}

// Each source holds about 12 MB of pixel data. For example, 6000 × 2000 bytes, or 12000 × 2000
// nibbles.
INSTANTIATE_TEST_SUITE_P(
    Cases, SourceGivenBack,
    testing::Values(
        LargeSourceCase{"plain",
                        [] { return test::makeBitmap({.width = 6000, .height = 2000}, kPattern); }},
        LargeSourceCase{"plainWithShortTable",
                        [] {
                            return test::makeBitmap({.width = 4000, .height = 3000, .colors = 16},
                                                    kPattern);
                        }},
        LargeSourceCase{"fourBit",
                        [] {
                            return test::makeBitmap(
                                {.width = 12000, .height = 2000, .bitsPerPixel = 4, .colors = 16},
                                kNibbles);
                        }},
        LargeSourceCase{"rle8",
                        [] {
                            return test::makeEncodedBitmap(
                                {.width = 3000, .height = 4000, .compression = 1},
                                shortRunCodes(3000, 4000, false));
                        }},
        LargeSourceCase{"rle4",
                        [] {
                            return test::makeEncodedBitmap({.width = 6000,
                                                            .height = 2000,
                                                            .bitsPerPixel = 4,
                                                            .compression = 2,
                                                            .colors = 16},
                                                           shortRunCodes(6000, 2000, true));
                        }}),
    [](const auto& info) { return std::string(info.param.name); });

// CompletePalette turns both a plain 4-bit source and an RLE4 source into 8-bit, uncompressed
// pixels, with entry 16 onward black.
TEST(FourBit, PlainAndRle4GiveTheSamePicture)
{
    const BitmapFixture plainFixture{.width = 5, .height = 3, .bitsPerPixel = 4, .colors = 16};
    Bytes plain = test::makeBitmap(plainFixture, [](int x, int row) { return (x + 5 * row) % 16; });
    // Rows 0-1-2-3-4, 5-6-7-8-9, 10-11-12-13-14.
    const Bytes rle4Codes = {0,    5, 0x01, 0x23, 0x40, 0,    0, 0, 0,    5,    0x56, 0x78,
                             0x90, 0, 0,    0,    2,    0xAB, 0, 3, 0xCD, 0xE0, 0,    1};
    BitmapFixture rleFixture = plainFixture;
    // Compression 2 is RLE4.
    rleFixture.compression = 2;
    Bytes rle4 = test::makeEncodedBitmap(rleFixture, rle4Codes);
    const Bytes expected = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    for (Bytes* data : {&plain, &rle4}) {
        EXPECT_TRUE(CompletePalette(*data));
        EXPECT_EQ(readU16(*data, field::kBitsPerPixel), 8);
        EXPECT_EQ(readU32(*data, field::kCompression), 0u);
        EXPECT_EQ(readU32(*data, kPaletteOffset + 4 * 15), test::fixtureColor(15));
        EXPECT_EQ(readU32(*data, kPaletteOffset + 4 * 16), 0u);
        EXPECT_EQ(test::pixelRows(*data, kPixelOffset, 5, 3), expected);
    }
}

TEST(FourBit, ZeroColourCountMeansSixteen)
{
    BitmapFixture fixture{.width = 2, .height = 1, .bitsPerPixel = 4, .colors = 16};
    Bytes data = test::makeBitmap(fixture, [](int x, int) { return 14 + x; });
    // A 4-bit source with colour count 0 keeps all 16 entries.
    writeU32(data, field::kColorsUsed, 0);
    const Bytes logo = normalised(data);
    EXPECT_EQ(readU32(logo, kPaletteOffset + 4 * 15), test::fixtureColor(15));
    // The two source pixels fill the left and right halves of the logo's width.
    EXPECT_EQ(at(logo, 200, 100), 14);
    EXPECT_EQ(at(logo, 200, 320), 15);
}

// Records every call, in order, so the test can check which phases reported.
class RecordingProgress : public Progress
{
public:
    void show(const std::string& text) override { log.push_back("show " + text); }
    void position(int percent) override { positions.push_back(percent); }
    void step() override { ++steps; }
    void hide() override { log.push_back("hide"); }

    std::vector<std::string> log;
    std::vector<int> positions;
    int steps = 0;
};

// A source that is already a logo makes no progress calls at all.
TEST(Progress, LongStepsReportAndShortOnesStayQuiet)
{
    RecordingProgress quiet;
    NormaliseBitmap(test::makeLogo(), &quiet);
    EXPECT_TRUE(quiet.log.empty());

    RecordingProgress progress;
    Bytes codes;
    // Each row is one run of 40 pixels of index 3 and an end of line; there is no end of bitmap.
    for (int row = 0; row < 50; ++row)
        codes.insert(codes.end(), {40, 3, 0, 0});
    NormaliseBitmap(
        test::makeEncodedBitmap({.width = 40, .height = 50, .compression = 1, .colors = 4}, codes),
        &progress);
    // Two phases, each shown and then hidden, in this order.
    const std::vector<std::string> expected = {"show " + ResourceText(1051), "hide",
                                               "show " + ResourceText(1050), "hide"};
    EXPECT_EQ(progress.log, expected);
    EXPECT_EQ(progress.steps, 10);
    ASSERT_FALSE(progress.positions.empty());
    EXPECT_TRUE(std::is_sorted(progress.positions.begin(), progress.positions.end()));
    // Positions never go back and stay below 100 percent.
    EXPECT_LT(progress.positions.back(), 100);
}

} // namespace
} // namespace quv
